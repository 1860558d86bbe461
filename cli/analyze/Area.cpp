// analyze area: the area and volume window's lines for a region given by its curves.

#include "cli/analyze/Analyze.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/RegionMeasure.h"

#include <iostream>

namespace kurvex::cli {

namespace {

// Validates the options, settles the range, then measures the region. Each refusal happens before
// any measuring: message 6 for equal formulas, message 5 from CheckFormula for a bad one.
int RunArea(AnalyzeSession& s)
{
    const std::string axis = s.args.Value("axis").value_or("x");
    if (axis != "x" && axis != "y")
        throw UsageError("--axis takes x or y");
    // Exactly one of --from and --to is refused. The range comes either wholly from the options or
    // wholly from the intersections.
    if (s.from.has_value() != s.to.has_value())
        throw UsageError("give both --from and --to, or neither for the range between the intersections");
    // --axis y makes both formulas x=f(y) curves in y. The default x makes them y=f(x) curves in
    // x.
    const CurveKind kind = axis == "y" ? CurveKind::XofY : CurveKind::YofX;
    const char variable = VariableOf(kind);
    const std::string formula1 = s.args.Positional(0);
    // With one formula, the second is the constant "0". That is the axis: y = 0 for --axis x, x =
    // 0 for --axis y.
    const std::string formula2 = s.args.positionals.size() > 1 ? s.args.Positional(1) : std::string("0");
    // The comparison is on the text only. "x^2" and "x^2" are refused, but "x^2" and "x*x" reach
    // the measuring.
    if (formula1 == formula2)
        return s.RefuseWith(6);
    // CheckFormula has already printed message 5, so only the exit code is left to give.
    if (!s.CheckFormula(formula1, variable) || !s.CheckFormula(formula2, variable))
        return 1;
    double from = 0.0;
    double to = 0.0;
    if (s.from) {
        from = *s.from;
        to = *s.to;
    } else {
        // The region editor's automatic range; without two intersections it
        // says so and takes −5 to 5, as the editor does.
        const RegionRange range =
            FindRegionRange(s.context, {kind, formula1, formula2, 0.0, 0.0, s.settings.precisionStep});
        if (range.found) {
            from = range.from;
            to = range.to;
        } else {
            // Message 8 goes to standard error, so standard output keeps only the caption and the
            // result lines.
            std::cerr << "kurvex-cli: " << MessageLine(8).toStdString() << '\n';
            from = -5.0;
            to = 5.0;
        }
    }
    RegionQuery query;
    query.kind = kind;
    // "solid" is declared without a value, so only its presence is tested.
    query.solid = s.args.Has("solid");
    query.formula1 = formula1;
    query.formula2 = formula2;
    query.from = from;
    query.to = to;
    query.precision = s.settings.precisionStep;
    const RegionAnswer answer = MeasureRegion(s.context, query, s.format);
    // The caption comes first on standard output, before the lines that Print writes.
    PrintLine(answer.caption);
    return s.Print(answer.Lines());
}

const bool registered = RegisterSubverb({
    "area", "[--solid] [--axis x|y] FORMULA1 [FORMULA2]",
    "the area and volume window: the region between FORMULA1 and FORMULA2 (default the axis), over [A, B] or "
    "between their intersections; --solid for the volume of the solid it sweeps about the axis; --axis y for "
    "curves x=f(y) in y turned about Oy",
    {{"solid", false}, {"axis", true}}, 1, 2, RunArea});

} // namespace

} // namespace kurvex::cli
