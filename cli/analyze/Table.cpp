// analyze table: the table of values as its clipboard copy.

#include "cli/analyze/Analyze.h"
#include "cli/analyze/SubverbKind.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/ValueTable.h"

#include <iostream>

namespace kurvex::cli {

namespace {

// Checks the formulas, reads the step, checks the span, then prints the table rows on standard
// output and any notice of a cut on standard error.
int RunTable(AnalyzeSession& s)
{
    // Passing true also admits Toadocuc and Thamso, unlike the other sub-verbs' --kind.
    const CurveKind kind = SubverbKind(s.args, true);
    const std::string& formula = s.args.Positional(0);
    std::string formula2;
    // Only Thamso takes a second formula: y(t), beside x(t). Every other kind refuses it.
    if (kind == CurveKind::Parametric) {
        if (s.args.positionals.size() < 2)
            throw UsageError("a Thamso table takes two formulas, x(t) and y(t)");
        formula2 = s.args.Positional(1);
    } else if (s.args.positionals.size() > 1) {
        throw UsageError("only a Thamso table takes a second formula");
    }
    // formula2 is non-empty only for Thamso, so the second check runs only then, in t.
    if (!s.CheckFormula(formula, VariableOf(kind)) || (!formula2.empty() && !s.CheckFormula(formula2, 't')))
        return 1;
    // 0.5 is used when --step is absent. A given step is read as a typed constant, so a decimal
    // comma is accepted; text that is no constant gets message 5.
    double step = 0.5;
    if (auto text = s.args.Value("step"); text && !ReadTypedValue(s.context, *text, step))
        return s.RefuseWith(5);
    const AnalysisInterval interval = s.Interval();
    // Any span verdict other than Ok is refused with message 11.
    if (CheckTableSpan(interval.from, interval.to, step) != TableSpan::Ok)
        return s.RefuseWith(11);
    const TableResult r = BuildTable(s.context, {kind, formula, formula2, interval.from, interval.to, step}, s.format);
    for (const std::string& line : r.CopyLines())
        PrintLine(line);
    // The cut is said to people, beside the rows.
    for (const QString& line : LineTexts(r.CutLines()))
        std::cerr << line.toStdString() << '\n';
    return 0;
}

const bool registered = RegisterSubverb({
    "table", "[--kind y=f(x)|x=f(y)|Toadocuc|Thamso] [--step H] FORMULA [FORMULA2]",
    "the table of values from --from to --to by H (default 0.5) as its clipboard copy: tab-separated, headers "
    "first, at most 255 rows (a cut table is said on standard error); FORMULA2 is y(t) of a Thamso curve",
    {{"kind", true}, {"step", true}}, 1, 2, RunTable});

} // namespace

} // namespace kurvex::cli
