// The extrema window's computation.

#include "engine/analysis/Extrema.h"

#include "engine/analysis/AnalysisInput.h"
#include "engine/calculus/Differentiate.h"

#include <cmath>

namespace kurvex {

namespace {

// The line shown when f' or f'' cannot be built ("Không tính được đạo hàm").
constexpr const char* NoDerivative = "Kho6ng ti1nh d9u7o75c d9a5o ha2m";

// Where a point of the function lies in the plane: (variable, value) for
// "y=f(x)", (value, variable) for "x=f(y)".
void PlanePoint(CurveKind kind, double variable, double value, double& x, double& y)
{
    // For "x=f(y)" the function's value is the plane's x and its variable is y; every other kind
    // keeps variable as x.
    x = kind == CurveKind::XofY ? value : variable;
    y = kind == CurveKind::XofY ? variable : value;
}

} // namespace

std::string ExtremaCaption(CurveKind kind, const std::string& formula)
{
    return "Cac diem cuc tri, diem uon ham so " + std::string(KindText(kind).substr(0, 2)) + formula;
}

ExtremaResult FindExtrema(EvaluatorContext& context, const ExtremaQuery& query, const ResultFormat& format,
                          const Progress& progress)
{
    ExtremaResult result;
    result.kind = query.kind;
    // Invalid input returns valid false without calling ListExtrema, so both lists stay empty.
    if (!IsCartesian(query.kind) || !FormulaIsValid(context, query.formula, VariableOf(query.kind))) {
        result.valid = false;
        return result;
    }
    // An unusable interval skips the search but still lists, giving both tabs with a count of 0.
    if (query.interval.Usable()) {
        const std::string f = FormulaInX(query.formula, query.kind);
        const std::string df = Differentiate(f, context.parameters);
        // An empty text stands for a derivative that could not be built, so f'' is tried only when
        // f' exists.
        const std::string d2f = df.empty() ? std::string() : Differentiate(df, context.parameters);
        const double a = query.interval.from;
        const double b = query.interval.to;
        // Progress is split into three stages: special points 0 to 0.3, extrema 0.3 to 0.65,
        // inflections 0.65 to 1.
        const SpecialPointList specials = SpecialPointsIn(context, f, a, b, ProgressStage(progress, 0.0, 0.3));
        result.cancelled = specials.cancelled;
        // A stop while finding special points skips both searches.
        if (!result.cancelled) {
            ShapeSearch extrema = LocalExtrema(context, f, df, a, b, specials.points, query.precision,
                                               ProgressStage(progress, 0.3, 0.65));
            result.extrema = std::move(extrema.extrema);
            result.cancelled = extrema.cancelled;
            result.derivativeMissing = extrema.derivativeMissing;
        }
        // Inflections are searched only when the extrema search neither stopped nor lacked f'; its
        // flags then replace the earlier ones.
        if (!result.cancelled && !result.derivativeMissing) {
            ShapeSearch inflections = InflectionPoints(context, f, df, d2f, a, b, specials.points, query.precision,
                                                       ProgressStage(progress, 0.65, 1.0));
            result.inflections = std::move(inflections.inflections);
            result.cancelled = inflections.cancelled;
            result.derivativeMissing = inflections.derivativeMissing;
        }
    }
    ListExtrema(result, format);
    return result;
}

void ListExtrema(ExtremaResult& result, const ResultFormat& format)
{
    // Items and points are cleared first, so listing again in another format replaces them.
    ResultList& e = result.extremaList;
    e.items.clear();
    e.points.clear();
    for (const LocalExtremum& m : result.extrema) {
        double x = 0.0;
        double y = 0.0;
        PlanePoint(result.kind, m.x, m.value, x, y);
        e.items.push_back(std::string(m.maximum ? MaximumWord : MinimumWord) + " ( " + FormatNumber(x, format) +
                          " ; " + FormatNumber(y, format) + " )");
        // The points are rounded to 6 decimals whatever the display format; a maximum is colour 1
        // "CD", a minimum colour 2 "CT".
        e.points.push_back({RoundToDecimals(x, 6), RoundToDecimals(y, 6), m.maximum ? 1 : 2, m.maximum ? "CD" : "CT"});
    }
    // The caption's second part is the item count in parentheses.
    e.caption = {"Cu75c tri5 (", std::to_string(e.items.size()) + ")", ""};

    ResultList& u = result.inflectionList;
    u.items.clear();
    u.points.clear();
    for (const InflectionPoint& p : result.inflections) {
        double x = 0.0;
        double y = 0.0;
        PlanePoint(result.kind, p.x, p.value, x, y);
        u.items.push_back(std::string(InflectionWord) + " ( " + FormatNumber(x, format) + " ; " +
                          FormatNumber(y, format) + " ), " + InflectionAngleWord + ": " +
                          FormatNumber(p.angle, format) + " " + DegreeWord);
        // Each inflection point becomes a point in colour 3.
        u.points.push_back({RoundToDecimals(x, 6), RoundToDecimals(y, 6), 3, "DU"});
    }
    u.caption = {"D9ie63m uo61n (", std::to_string(u.items.size()) + ")", ""};
}

std::vector<ResultLine> ExtremaResult::Lines() const
{
    std::vector<ResultLine> lines;
    extremaList.AppendLines(lines);
    inflectionList.AppendLines(lines);
    // The derivative line comes after both tabs.
    if (derivativeMissing)
        lines.push_back({NoDerivative, "", ""});
    return lines;
}

} // namespace kurvex
