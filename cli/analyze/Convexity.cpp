// analyze convexity: the convexity window's text.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "engine/analysis/Convexity.h"

namespace kurvex::cli {

namespace {

// Only y=f(x) and x=f(y) pass SubverbKind here. The interval is --from/--to or the wide interval's
// ends, and the search step is the settings' precision step.
int RunConvexity(AnalyzeSession& s)
{
    const CurveKind kind = SubverbKind(s.args, false);
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const ConvexityResult r =
        FindConvexity(s.context, {kind, formula, s.Interval(), s.settings.precisionStep}, s.format);
    return s.Print(r.Lines());
}

// Registered while static objects are initialised, before main looks the sub-verb up. Exactly one
// formula is taken.
const bool registered = RegisterSubverb({
    "convexity", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the intervals of convexity (\"lồi\", \"lõm\"), an empty line, then those of increase and decrease",
    {{"kind", true}}, 1, 1, RunConvexity});

} // namespace

} // namespace kurvex::cli
