// analyze roots: the roots window's two tabs.

#include "cli/analyze/Analyze.h"

#include "engine/analysis/Roots.h"

namespace kurvex::cli {

/// The kind given with --kind (y=f(x) or x=f(y)); a usage error for any other.
CurveKind CartesianKindOption(const Args& args, const char* option)
{
    const std::string kind = args.Value(option).value_or("y=f(x)");
    const std::optional<CurveKind> k = CurveKindOf(kind);
    if (!k || !IsCartesian(*k))
        throw UsageError(std::string("--") + option + " takes y=f(x) or x=f(y)");
    return *k;
}

namespace {

int RunRoots(AnalyzeSession& s)
{
    const CurveKind kind = CartesianKindOption(s.args, "kind");
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const RootsResult r = FindRoots(s.context, {kind, formula, s.Interval(), s.settings.precisionStep}, s.format);
    return s.Print(r.Lines());
}

const bool registered = RegisterSubverb({
    "roots", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the roots (tab \"Nghiệm\"), then the intercept with the other axis (tab \"Giao điểm\")",
    {{"kind", true}}, 1, 1, RunRoots});

} // namespace

} // namespace kurvex::cli
