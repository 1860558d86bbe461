// analyze extrema: the extrema window's two tabs.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "engine/analysis/Extrema.h"

namespace kurvex::cli {

namespace {

// Works the same way as domain and convexity: kind, formula check, then FindExtrema on the
// interval. Print writes the lines of both tabs in order.
int RunExtrema(AnalyzeSession& s)
{
    const CurveKind kind = SubverbKind(s.args, false);
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const ExtremaResult r = FindExtrema(s.context, {kind, formula, s.Interval(), s.settings.precisionStep}, s.format);
    return s.Print(r.Lines());
}

// Takes exactly one formula and the --kind option beside the shared ones.
const bool registered = RegisterSubverb({
    "extrema", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the extrema (tab \"Cực trị\"), then the inflection points with the tangent's angle (tab \"Điểm uốn\")",
    {{"kind", true}}, 1, 1, RunExtrema});

} // namespace

} // namespace kurvex::cli
