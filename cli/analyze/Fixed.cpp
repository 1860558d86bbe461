// analyze fixed: the fixed points of a family of curves.

#include "cli/analyze/Analyze.h"

#include "engine/analysis/FixedPoints.h"

namespace kurvex::cli {

CurveKind CartesianKindOption(const Args& args, const char* option);

namespace {

int RunFixed(AnalyzeSession& s)
{
    const CurveKind kind = CartesianKindOption(s.args, "kind");
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    // Each parameter given is varied as the window varies a document
    // parameter, over the range a new parameter gets: -1 to 1.
    std::vector<FamilyParameter> family;
    for (const Parameter& p : s.context.parameters)
        family.push_back({p.name, p.value, -1.0, 1.0});
    // The grid is capped, so the search runs on [-10, 10] unless told otherwise.
    const double from = s.from.value_or(-10.0);
    const double to = s.to.value_or(10.0);
    if (from > to)
        return s.RefuseWith(11);
    const FixedPointsResult r = FindFixedPoints(s.context, {kind, formula, family, from, to}, s.format);
    return s.Print(r.Lines());
}

const bool registered = RegisterSubverb({
    "fixed", "[--kind KIND] --param NAME=VALUE... FORMULA",
    "the fixed points of the family, each parameter varied over [-1, 1], on the 0.01 grid of [A, B] "
    "(default [-10, 10])",
    {{"kind", true}}, 1, 1, RunFixed});

} // namespace

} // namespace kurvex::cli
