// analyze domain: the domain window's text.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "engine/analysis/Domain.h"

namespace kurvex::cli {

namespace {

// The kind is limited to y=f(x) or x=f(y). The formula is checked in that kind's variable before
// FindDomain runs on the interval with the settings' step.
int RunDomain(AnalyzeSession& s)
{
    const CurveKind kind = SubverbKind(s.args, false);
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const DomainResult r = FindDomain(s.context, {kind, formula, s.Interval(), s.settings.precisionStep}, s.format);
    return s.Print(r.Lines());
}

// Takes exactly one formula and the --kind option beside the shared ones.
const bool registered = RegisterSubverb({
    "domain", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the domain, the range and the discontinuities, as the window's text (ends of the wide interval are ±∞)",
    {{"kind", true}}, 1, 1, RunDomain});

} // namespace

} // namespace kurvex::cli
