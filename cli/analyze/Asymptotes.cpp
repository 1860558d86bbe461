// analyze asymptotes: the asymptotes window's three lists.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/Asymptotes.h"

namespace kurvex::cli {

namespace {

int RunAsymptotes(AnalyzeSession& s)
{
    const CurveKind kind = SubverbKind(s.args, false);
    const std::string& formula = s.args.Positional(0);
    if (!s.CheckFormula(formula, VariableOf(kind)))
        return 1;
    const AsymptotesResult r = FindAsymptotes(s.context, {kind, formula, s.Interval()}, s.format);
    // One line per asymptote, vertical lines first; the kind says which list.
    for (const auto& [word, list] : {std::pair{"vertical: ", &r.vertical}, std::pair{"horizontal: ", &r.horizontal},
                                     std::pair{"oblique: ", &r.oblique}})
        for (const std::string& item : list->items)
            PrintLine(word + item);
    return 0;
}

const bool registered = RegisterSubverb({
    "asymptotes", "[--kind y=f(x)|x=f(y)] FORMULA",
    "the asymptotes, one per line: \"vertical: x = …\", then \"horizontal: y = …\", then \"oblique: y = …\"",
    {{"kind", true}}, 1, 1, RunAsymptotes});

} // namespace

} // namespace kurvex::cli
