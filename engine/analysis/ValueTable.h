#pragma once
// The table of values: the function selected tabulated from a start to an
// end with a fixed step. For an explicit function the variable, the value,
// the derivative and the limit; for a polar curve the angle, the Cartesian
// coordinates and the radius; for a parametric curve the parameter and both
// coordinates.
//
// The variable grows by repeated addition of the step and rows are made
// while it stays within a tenth of a step past the end, so that ten steps of
// 0.1 from 0 still reach 1. At most 255 rows are made: a table whose
// interval holds more keeps the first 255 and says so. Each cell keeps the
// raw text of its value ("Error", a number, a limit text); the display texts
// are written once per listing and both the grid and the clipboard copy read
// them.

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <array>
#include <string>
#include <vector>

namespace kurvex {

/// The most rows a table holds.
inline constexpr int MaxTableRows = 255;

struct TableQuery {
    CurveKind kind = CurveKind::YofX;
    std::string formula;
    std::string formula2;  ///< y(t) of a parametric curve
    double from = 0.0;
    double to = 0.0;
    double step = 0.5;
};

/// Whether a start, end and step make a table.
enum class TableSpan {
    Ok,
    NotFinite,      ///< a bound or the step is not a finite number
    ZeroStep,       ///< a step of 0 never leaves the start
    WrongDirection, ///< the step leads away from the end
};

/// The check of a start, end and step (message 11 for the last two).
TableSpan CheckTableSpan(double from, double to, double step);

/// The number of rows the interval holds (all of them, beyond the cap too).
long long TableRowsInSpan(double from, double to, double step);

using TableRow = std::array<std::string, 4>;

struct TableResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;       ///< the formulas passed the check (else message 5)
    bool cancelled = false;
    int columns = 4;         ///< 4, or 3 for a parametric curve, 0 for other kinds
    std::array<std::string, 4> headers;
    std::vector<TableRow> cells;  ///< the raw texts
    std::vector<TableRow> shown;  ///< their display texts (ListTable)
    long long rowsInSpan = 0;     ///< the rows the interval holds
    bool cut = false;             ///< more than MaxTableRows: only the first are made

    /// The clipboard text, line by line: each header followed by two tabs,
    /// then each row's shown cells each followed by two tabs.
    std::vector<std::string> CopyLines() const;
    /// The whole clipboard text, each line ended by CR LF.
    std::string CopyText() const;
    /// The line that says the table was cut («Bảng đã bị cắt: chỉ lập 255
    /// dòng đầu tiên trên tổng số 401»); none when it was not.
    std::vector<ResultLine> CutLines() const;
    /// The point of row `row` (0-based) in the plane: (x, y) rounded to 6
    /// decimals, from the stored cells; false when a coordinate is no number.
    bool RowPoint(std::size_t row, ResultPoint& point) const;
    /// The points of every row whose coordinates are numbers, in mark colour 1.
    std::vector<ResultPoint> Points() const;
};

/// Builds the table (the caller has checked the span). Loads slots 0 to 2.
TableResult BuildTable(EvaluatorContext& context, const TableQuery& query, const ResultFormat& format,
                       const Progress& progress = {});

/// Writes the display texts again in another format.
void ListTable(TableResult& result, const ResultFormat& format);

/// "Lap bang gia tri ham so " and the function («y=x^2», «x = cos(t); y=sin(t)»).
std::string TableCaption(CurveKind kind, const std::string& formula, const std::string& formula2);

} // namespace kurvex
