// analyze maxmin: the greatest and least values on --from .. --to.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/MaxMin.h"

#include <iostream>

namespace kurvex::cli {

namespace {

int RunMaxMin(AnalyzeSession& s)
{
    const CurveKind kind = SubverbKind(s.args, false);
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const AnalysisInterval interval = s.Interval();
    const MaxMinResult r =
        FindMaxMin(s.context, {kind, formula, interval.from, interval.to, s.settings.precisionStep}, s.format);
    s.Print(r.Lines());
    // The warning the window shows after its listing: a result, not a refusal.
    if (r.warnPoles)
        std::cerr << MessageLine(30).toStdString() << '\n';
    return 0;
}

const bool registered = RegisterSubverb({
    "maxmin", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the greatest and the least value on --from .. --to and where they are reached, or that there is none; "
    "message 30 on standard error when the interval holds a pole or an edge of the domain",
    {{"kind", true}}, 1, 1, RunMaxMin});

} // namespace

} // namespace kurvex::cli
