#pragma once
// The display text of an analysis result line (engine/analysis/ResultLine.h):
// the caption, a typed text of the program, converted with VniToUnicode and
// its runs of blanks made single, then the value as it stands. The windows
// show these texts and kurvex-cli prints them.

#include "engine/analysis/ResultLine.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace kurvex {

/// The caption of a line for display: converted, runs of blanks made single
/// (the typed captions were padded with blanks to line up in the old forms).
QString CaptionText(const ResultLine& line);

/// The whole line: lead, caption and value, then " (below)" when there is a
/// text under the caption.
QString LineText(const ResultLine& line);

/// Every line of a result.
QStringList LineTexts(const std::vector<ResultLine>& lines);

/// A coded message on one line, for standard error: the box's text with its
/// line breaks made blanks.
QString MessageLine(int code);

} // namespace kurvex
