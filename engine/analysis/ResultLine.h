#pragma once
// The pieces a result is shown in, shared by every analysis: its lines (as a
// window shows them and kurvex-cli prints them), its check-box lists and the
// points a window marks on the graph and places in the document.

#include <string>
#include <utility>
#include <vector>

namespace kurvex {

/// One line of a result. `caption` is the program's own text in its typed
/// form (VNI: "Nghie65m O") and is converted for display; `value` is shown as
/// it stands and is never converted (numbers, formulas, names the user typed,
/// where a digit after a vowel is no diacritic). `below` is a small text the
/// window writes under the caption ("x-›x0" under "lim"); kurvex-cli writes it
/// in brackets after the value. `lead` is a value written before the caption
/// (a position before its kind: "\tx = 0\t<Gián đoạn loại 2>"), never
/// converted either. The display text is the lead, the converted caption with
/// its runs of blanks made single, then the value (see
/// document/analysis/ResultText.h).
struct ResultLine {
    ResultLine() = default;
    ResultLine(std::string captionText, std::string valueText = {}, std::string belowText = {},
               std::string leadText = {})
        : caption(std::move(captionText)), value(std::move(valueText)), below(std::move(belowText)),
          lead(std::move(leadText))
    {
    }

    std::string caption;
    std::string value;
    std::string below;
    std::string lead;

    bool operator==(const ResultLine&) const = default;
};

/// A point a result marks on the graph (and places, when the user keeps it):
/// world coordinates, the mark colour 1 to 3 ("Mau ve 1" to "Mau ve 3") and
/// the name the placed point gets.
struct ResultPoint {
    double x = 0.0;
    double y = 0.0;
    int colour = 1;
    std::string name;

    bool operator==(const ResultPoint&) const = default;
};

/// A check-box list of results: its caption (a tab caption or a count line),
/// its items as shown, and for each item the point it stands for. Every item
/// is kept: a window that shows only part of a long list says so in a line.
struct ResultList {
    ResultLine caption;
    std::vector<std::string> items;
    std::vector<ResultPoint> points;  ///< points[i] belongs to items[i]

    /// The caption line, then one line per item.
    void AppendLines(std::vector<ResultLine>& lines) const
    {
        lines.push_back(caption);
        for (const std::string& item : items)
            lines.push_back({std::string(), item, std::string()});
    }
};

} // namespace kurvex
