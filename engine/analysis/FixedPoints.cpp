// The fixed-points window's computation.

#include "engine/analysis/FixedPoints.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/formula/Translate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

// Grid values are evaluated in blocks of this many, and progress is asked once per block.
constexpr int Block = 4096;

} // namespace

FixedPointsResult FindFixedPoints(EvaluatorContext& context, const FixedPointsQuery& query,
                                  const ResultFormat& format, const Progress& progress)
{
    FixedPointsResult result;
    result.kind = query.kind;

    // The parameters as the formula sees them: the evaluator's, with the
    // family's values where the family names them.
    ParameterList base = context.parameters;
    // A family parameter overrides the evaluator parameter of the same name, or is appended when
    // there is none.
    for (const FamilyParameter& p : query.parameters) {
        auto it = std::find_if(base.begin(), base.end(), [&p](const Parameter& q) { return q.name == p.name; });
        if (it == base.end())
            base.push_back({p.name, p.value});
        else
            it->value = p.value;
    }
    // The evaluator's own parameters are restored on every return below, including after invalid
    // input and after a stop.
    const ParameterList saved = context.parameters;
    context.parameters = base;
    // Invalid input or a non-finite end still lists, giving an empty list with a count of 0.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind)) ||
        !std::isfinite(query.from) || !std::isfinite(query.to)) {
        context.parameters = saved;
        result.valid = false;
        ListFixedPoints(result, format);
        return result;
    }
    const std::string f = FormulaInX(query.formula, query.kind);
    result.varied = ParametersIn(f, base);

    // The grid: round(from, 2), then steps of 0.01 up to round(to, 2). Each
    // grid value is k/100 computed afresh, never a running sum, so that 0 is 0.
    const double k0 = std::nearbyint(RoundToDecimals(query.from, 2) * 100.0);
    // Example: from -1.234 rounds to -1.23, so k0 is -123; to 2 gives kEnd 200, and count is 324,
    // the values -1.23, -1.22, … 2.00.
    const double kEnd = std::nearbyint(RoundToDecimals(query.to, 2) * 100.0);
    // A reversed interval gives an empty grid; the 1e18 cap keeps the conversion to long long in
    // range.
    long long count = kEnd >= k0 ? static_cast<long long>(std::min(kEnd - k0 + 1.0, 1e18)) : 0;
    // Past MaxFixedPointGrid values the grid is cut, and gridEnd keeps the last value kept, for
    // the grid line.
    if (count > MaxFixedPointGrid) {
        count = MaxFixedPointGrid;
        result.gridCut = true;
        result.gridEnd = (k0 + static_cast<double>(count - 1)) / 100.0;
    }
    std::vector<double> grid(static_cast<std::size_t>(count));
    for (long long j = 0; j < count; ++j)
        grid[static_cast<std::size_t>(j)] = (k0 + static_cast<double>(j)) / 100.0;
    std::vector<double> first(grid.size());
    // alive marks grid values that are still candidates; once cleared, a value is never checked
    // again.
    std::vector<char> alive(grid.size(), 1);
    std::vector<double> values(Block);

    // Each round evaluates one member of the family. In round r every varied parameter is
    // rangeFrom + r·step, so rangeTo itself is never used: with 5 rounds, 0 to 10 gives 0, 2, 4, 6
    // and 8.
    for (int round = 0; round < FixedPointRounds && !result.cancelled; ++round) {
        ParameterList member = base;
        for (const FamilyParameter& p : query.parameters) {
            if (std::find(result.varied.begin(), result.varied.end(), p.name) == result.varied.end())
                continue;
            const double step = (p.rangeTo - p.rangeFrom) / FixedPointRounds;
            for (Parameter& q : member)
                if (q.name == p.name)
                    q.value = p.rangeFrom + round * step;
        }
        // The member's formula with the values pasted as plain decimals.
        context.LoadEvaluator(TranslateFormula(f, false, member), 0);
        for (std::size_t start = 0; start < grid.size(); start += Block) {
            // The fraction done is (round + share of the grid done) / FixedPointRounds.
            if (!ReportProgress(progress, (round + static_cast<double>(start) / static_cast<double>(grid.size())) /
                                              FixedPointRounds)) {
                result.cancelled = true;
                // The break ends this round's blocks, and the cancelled flag ends the rounds.
                break;
            }
            const int n = static_cast<int>(std::min<std::size_t>(Block, grid.size() - start));
            context.EvaluateBlock(0, grid.data() + start, values.data(), n);
            for (int i = 0; i < n; ++i) {
                const std::size_t j = start + static_cast<std::size_t>(i);
                if (!alive[j])
                    continue;
                const double v = values[static_cast<std::size_t>(i)];
                // A non-finite value in any round drops the point. Round 0 stores the value, and a
                // later round drops the point when its value differs at 6 decimals, so what is
                // left gives the same value for every member.
                if (!std::isfinite(v))
                    alive[j] = 0;
                else if (round == 0)
                    first[j] = v;
                else if (RoundToDecimals(first[j], 6) != RoundToDecimals(v, 6))
                    alive[j] = 0;
            }
        }
    }
    context.parameters = saved;
    // After a stop no points are listed, not even those that held in every round done.
    if (!result.cancelled) {
        const bool alongY = query.kind == CurveKind::XofY;
        for (std::size_t j = 0; j < grid.size(); ++j) {
            if (!alive[j])
                continue;
            // -0.0 is stored as 0.0.
            const double value = first[j] == 0.0 ? 0.0 : first[j];
            // For "x=f(y)" the grid runs along y and the value is x.
            result.x.push_back(alongY ? value : grid[j]);
            result.y.push_back(alongY ? grid[j] : value);
        }
    }
    ListFixedPoints(result, format);
    return result;
}

void ListFixedPoints(FixedPointsResult& result, const ResultFormat& format)
{
    result.list.items.clear();
    result.list.points.clear();
    for (std::size_t i = 0; i < result.x.size(); ++i) {
        result.list.items.push_back("( " + FormatNumber(result.x[i], format) + " ; " +
                                    FormatNumber(result.y[i], format) + " )");
        // The points keep full precision, unlike the item text, and are all colour 1 "DCD".
        result.list.points.push_back({result.x[i], result.y[i], 1, "DCD"});
    }
    result.list.caption = {"So61 d9ie63m co61 d9i5nh (", std::to_string(result.x.size()) + ")", ""};
    result.gridLine = {};
    // The grid line is set only when the grid was cut, and names the last grid value kept.
    if (result.gridCut)
        result.gridLine = {"Lu7o71i d9ie63m chi3 xe1t d9e61n ",
                           std::string(result.kind == CurveKind::XofY ? "y" : "x") + " = " + PlainNumber(result.gridEnd),
                           ""};
}

std::vector<ResultLine> FixedPointsResult::Lines() const
{
    std::vector<ResultLine> lines;
    list.AppendLines(lines);
    // The grid line follows the list.
    if (gridCut)
        lines.push_back(gridLine);
    return lines;
}

} // namespace kurvex
