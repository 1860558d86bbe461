// The table of values.

#include "engine/analysis/ValueTable.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/calculus/Differentiate.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

constexpr int ValueSlotHere = 0;
constexpr int SecondSlotHere = 1;  // y(t) of a parametric curve

// The end mark: rows are made while the variable stays within a tenth of a
// step past the end, so that accumulated rounding never drops the last row.
bool WithinEnd(double v, double end, double step)
{
    // The comparison flips with the step's sign, so a table may run downward: from 2 to 0 with
    // step -0.5 continues while v ≥ end.
    return step >= 0 ? v <= end : v >= end;
}

std::string CellNumber(double v)
{
    // A value that is not finite becomes "Error", which FormatResultText later shows as "#";
    // finite values keep 15 significant digits as the raw cell text.
    return std::isfinite(v) ? Significant15(v) : std::string("Error");
}

std::string Header(const char* utf8) { return utf8; }

} // namespace

TableSpan CheckTableSpan(double from, double to, double step)
{
    // This test must come first: with a NaN bound, the sign test below compares false and would
    // pass the span.
    if (!std::isfinite(from) || !std::isfinite(to) || !std::isfinite(step))
        return TableSpan::NotFinite;
    if (step == 0.0)
        return TableSpan::ZeroStep;
    // The sign of (to − from)·step catches a step pointing away from the end: 0 to 1 with step
    // -0.1 gives -0.1, WrongDirection; from equal to to gives 0, which is accepted with one row.
    if ((to - from) * step < 0.0)
        return TableSpan::WrongDirection;
    return TableSpan::Ok;
}

long long TableRowsInSpan(double from, double to, double step)
{
    if (CheckTableSpan(from, to, step) != TableSpan::Ok)
        return 0;
    // Adding 0.1 before the floor absorbs rounding in the quotient: 0 to 1 by 0.1 gives
    // floor(10.1) + 1 = 11 rows, even when the quotient comes out as 9.999….
    const double n = std::floor((to - from) / step + 0.1) + 1.0;
    // Counts above 10^18 are capped there so the cast cannot overflow; any count below 1 is raised
    // to 1.
    return n > 1e18 ? 1'000'000'000'000'000'000LL : std::max(1LL, static_cast<long long>(n));
}

std::string TableCaption(CurveKind kind, const std::string& formula, const std::string& formula2)
{
    // The parametric caption has spaces around its first "="; a data kind gets only the prefix.
    std::string out = "Lap bang gia tri ham so ";
    switch (kind) {
    case CurveKind::YofX: return out + "y=" + formula;
    case CurveKind::XofY: return out + "x=" + formula;
    case CurveKind::Polar: return out + "r=" + formula;
    case CurveKind::Parametric: return out + "x = " + formula + "; y=" + formula2;
    case CurveKind::Data: break;
    }
    return out;
}

TableResult BuildTable(EvaluatorContext& context, const TableQuery& query, const ResultFormat& format,
                       const Progress& progress)
{
    TableResult result;
    result.kind = query.kind;
    switch (query.kind) {
    case CurveKind::YofX:
        result.headers = {Header("x"), Header("y"), Header("f'(x)"), Header("lim f(x)")};
        break;
    case CurveKind::XofY:
        result.headers = {Header("y"), Header("x"), Header("f'(y)"), Header("lim f(y)")};
        break;
    case CurveKind::Polar:
        result.headers = {Header("t"), Header("x"), Header("y"), Header("B\xC3\xA1n k\xC3\xADnh r")};  // Bán kính r
        break;
    case CurveKind::Parametric:
        result.headers = {Header("t"), Header("x(t)"), Header("y(t)"), ""};
        result.columns = 3;
        break;
    case CurveKind::Data:
        // A data kind makes no table: zero columns, no cells, and CopyLines returns nothing.
        result.columns = 0;
        return result;
    }
    const char variable = VariableOf(query.kind);
    // For a parametric curve, both x(t) and y(t) must pass; either failing leaves the result
    // invalid, with no cells and no shown texts.
    if (!FormulaIsValid(context, query.formula, variable) ||
        (query.kind == CurveKind::Parametric && !FormulaIsValid(context, query.formula2, 't'))) {
        result.valid = false;
        return result;
    }
    // A bad span gives an empty table, still listed so that `shown` matches `cells`.
    if (CheckTableSpan(query.from, query.to, query.step) != TableSpan::Ok) {
        ListTable(result, format);
        return result;
    }

    const bool cartesian = IsCartesian(query.kind);
    // A Cartesian function is tabulated in x: an "x=f(y)" formula has its y
    // written as x, which gives the same values at y = v.
    const std::string f = cartesian ? FormulaInX(query.formula, query.kind) : query.formula;
    // The derivative is built only for Cartesian kinds; polar and parametric rows use none.
    const std::string df = cartesian ? Differentiate(f, context.parameters) : std::string();
    // f goes in slot 0 for every kind; only a parametric curve also fills slot 1, with y(t).
    context.LoadEvaluator(TranslateFormula(f, false, context.parameters), ValueSlotHere);
    if (query.kind == CurveKind::Parametric)
        context.LoadEvaluator(TranslateFormula(query.formula2, false, context.parameters), SecondSlotHere);

    // The end is moved on by a tenth of a step: ten additions of 0.1 to 0 give 0.9999999999999999,
    // and with end 1.01 that last row is still made. A negative step moves the end down by the
    // same rule.
    const double end = query.to + query.step / 10.0;
    double v = query.from;
    for (int row = 0; WithinEnd(v, end, query.step); ++row) {
        // The cap is tested before a row is made, so exactly MaxTableRows rows are kept and `cut`
        // is set only when one more row would still lie in the span.
        if (row == MaxTableRows) {
            result.cut = true;
            break;
        }
        // Progress is measured against the cap, not the span; a false return stops the loop with
        // the rows made so far.
        if (!ReportProgress(progress, static_cast<double>(row) / MaxTableRows)) {
            result.cancelled = true;
            break;
        }
        TableRow cells;
        cells[0] = CellNumber(v);
        switch (query.kind) {
        case CurveKind::YofX:
        case CurveKind::XofY:
            // For "x=f(y)", v is the y value passed in the x position, because f was rewritten in
            // x.
            cells[1] = context.EvaluateToText(v, 0, 0, ValueSlotHere);
            // The derivative cell is the two-sided limit of f' at v and the last cell the limit of
            // f; without a derivative text the cell gets UndecidedText.
            cells[2] = df.empty() ? std::string(UndecidedText) : LimitAt(context, df, v).twoSided;
            cells[3] = LimitAt(context, f, v).twoSided;
            break;
        case CurveKind::Polar: {
            // The angle goes in the t position; the radius text decides whether x and y can be
            // computed.
            cells[3] = context.EvaluateToText(0, 0, v, ValueSlotHere);
            if (cells[3] == "Error") {
                cells[1] = cells[2] = UndecidedText;
            } else {
                // The flag is cleared before the numeric evaluation; r = 2 at t = 0 gives x = 2
                // and y = 0.
                context.Math.Error = false;
                const double r = context.EvaluateSlot(0, 0, v, ValueSlotHere, false);
                cells[1] = CellNumber(r * std::cos(v));
                cells[2] = CellNumber(r * std::sin(v));
            }
            break;
        }
        case CurveKind::Parametric:
            // Both coordinates take t in the third position, x(t) from slot 0 and y(t) from slot
            // 1.
            cells[1] = context.EvaluateToText(0, 0, v, ValueSlotHere);
            cells[2] = context.EvaluateToText(0, 0, v, SecondSlotHere);
            break;
        case CurveKind::Data: break;
        }
        result.cells.push_back(std::move(cells));
        v += query.step;
    }
    // When the table is cut, the reported total is at least 256, even if the floor-based count
    // gives fewer; otherwise it is the number of rows made, which after a cancel is fewer than the
    // span holds.
    result.rowsInSpan = result.cut ? std::max<long long>(MaxTableRows + 1, TableRowsInSpan(query.from, query.to, query.step))
                                   : static_cast<long long>(result.cells.size());
    ListTable(result, format);
    return result;
}

void ListTable(TableResult& result, const ResultFormat& format)
{
    result.shown.clear();
    result.shown.reserve(result.cells.size());
    for (const TableRow& row : result.cells) {
        TableRow shown;
        for (std::size_t c = 0; c < row.size(); ++c)
            shown[c] = row[c].empty() ? std::string() : FormatResultText(row[c], format);
        result.shown.push_back(std::move(shown));
    }
}

std::vector<std::string> TableResult::CopyLines() const
{
    std::vector<std::string> lines;
    if (columns == 0)
        return lines;
    std::string head;
    for (int c = 0; c < columns; ++c)
        head += headers[static_cast<std::size_t>(c)] + "\t\t";
    lines.push_back(head);
    for (const TableRow& row : shown) {
        std::string line;
        for (int c = 0; c < columns; ++c)
            line += row[static_cast<std::size_t>(c)] + "\t\t";
        lines.push_back(line);
    }
    return lines;
}

std::string TableResult::CopyText() const
{
    std::string out;
    for (const std::string& line : CopyLines())
        out += line + "\r\n";
    return out;
}

std::vector<ResultLine> TableResult::CutLines() const
{
    if (!cut)
        return {};
    // "Bảng đã bị cắt: chỉ lập 255 dòng đầu tiên trên tổng số N"
    return {{"Ba3ng d9a4 bi5 ca81t: chi3 la65p 255 do2ng d9a62u tie6n tre6n to63ng so61 ", std::to_string(rowsInSpan), ""}};
}

bool TableResult::RowPoint(std::size_t row, ResultPoint& point) const
{
    if (row >= cells.size() || columns == 0)
        return false;
    const TableRow& r = cells[row];
    // By default x and y are read from cells 1 and 2, where polar and parametric rows hold them;
    // "y=f(x)" uses cells 0 and 1, and "x=f(y)" reads x from cell 1 and y from cell 0.
    const std::string* x = &r[1];
    const std::string* y = &r[2];
    if (kind == CurveKind::YofX) {
        x = &r[0];
        y = &r[1];
    } else if (kind == CurveKind::XofY) {
        x = &r[1];
        y = &r[0];
    }
    double u = 0.0;
    double v = 0.0;
    // The raw cells are read, not the shown ones, so the point does not depend on the display
    // format; an "Error" cell does not read and the row gives no point.
    if (!ReadDecimal(*x, u) || !ReadDecimal(*y, v) || !std::isfinite(u) || !std::isfinite(v))
        return false;
    point = {RoundToDecimals(u, 6), RoundToDecimals(v, 6), 1, ""};
    return true;
}

std::vector<ResultPoint> TableResult::Points() const
{
    std::vector<ResultPoint> out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ResultPoint p;
        // Rows without a point are skipped, so an index in the output need not match the row
        // number.
        if (RowPoint(i, p))
            out.push_back(p);
    }
    return out;
}

} // namespace kurvex
