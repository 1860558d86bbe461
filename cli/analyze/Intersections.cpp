// analyze intersections: the common points of two functions.

#include "cli/analyze/Analyze.h"

#include "engine/analysis/Intersections.h"

namespace kurvex::cli {

// Declared here and defined in Roots.cpp.
CurveKind CartesianKindOption(const Args& args, const char* option);

namespace {

int RunIntersections(AnalyzeSession& s)
{
    const CurveKind first = CartesianKindOption(s.args, "kind");
    // Each formula has its own kind: --kind for the first, --kind2 for the second, both defaulting
    // to y=f(x). For example, y=f(x) can be met with x=f(y).
    const CurveKind second = CartesianKindOption(s.args, "kind2");
    const std::string& f = s.args.Positional(0);
    const std::string& g = s.args.Positional(1);
    if (!s.CheckFormula(f, VariableOf(first)) || !s.CheckFormula(g, VariableOf(second)))
        return 1;
    const AnalysisInterval interval = s.Interval();
    // Both curves are searched on the same interval, whatever their kinds, with the settings'
    // precision step.
    const IntersectionsResult r =
        FindIntersections(s.context, {{first, f, interval}, {second, g, interval}, s.settings.precisionStep}, s.format);
    return s.Print(r.Lines());
}

// Exactly two formulas are required, one per curve.
const bool registered = RegisterSubverb({
    "intersections", "[--kind KIND] [--kind2 KIND] FORMULA1 FORMULA2",
    "the count line, then the common points «x = … ; y = …» (kinds y=f(x) or x=f(y))",
    {{"kind", true}, {"kind2", true}}, 2, 2, RunIntersections});

} // namespace

} // namespace kurvex::cli
