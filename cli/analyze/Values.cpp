// analyze values: the value, derivative and limit rows at a point.

#include "cli/analyze/Analyze.h"

#include "engine/analysis/Values.h"

namespace kurvex::cli {

namespace {

// Unlike SubverbKind(…, false), every kind except Data is accepted here. Thamso needs two
// formulas.
int RunValues(AnalyzeSession& s)
{
    const std::string kindText = s.args.Value("kind").value_or("y=f(x)");
    const std::optional<CurveKind> kind = CurveKindOf(kindText);
    if (!kind || *kind == CurveKind::Data)
        throw UsageError("--kind takes y=f(x), x=f(y), Toadocuc or Thamso");
    if (*kind == CurveKind::Parametric && s.args.positionals.size() < 2)
        throw UsageError("Thamso needs the formulas of x(t) and y(t)");
    const auto point = s.args.Value("x");
    // --x is mandatory. Its text goes to the engine as typed, so "++" and "--" reach ComputeValues
    // unchanged.
    if (!point)
        throw UsageError("--x X0 is needed (a constant, ++ or --)");
    const std::string& formula = s.args.Positional(0);
    // Read straight from positionals, so it stays empty when only one formula is given.
    const std::string formula2 = s.args.positionals.size() > 1 ? s.args.positionals[1] : std::string();
    if (!s.CheckFormula(formula, VariableOf(*kind)))
        return 1;
    // Only Thamso gets its second formula checked, in its kind's variable.
    if (*kind == CurveKind::Parametric && !s.CheckFormula(formula2, VariableOf(*kind)))
        return 1;
    const ValuesResult r = ComputeValues(s.context, {*kind, formula, formula2, *point, {}}, s.format);
    // A text that is no value empties the window's boxes; here it is refused.
    if (!r.computed)
        return s.RefuseWith(5);
    return s.Print(r.Lines());
}

const bool registered = RegisterSubverb({
    "values", "--x X0 [--kind KIND] FORMULA [FORMULA2]",
    "the rows of the values window at X0 (a constant, ++ or --): value, derivative, limits; "
    "coordinates for Toadocuc and Thamso",
    {{"x", true}, {"kind", true}}, 1, 2, RunValues});

} // namespace

} // namespace kurvex::cli
