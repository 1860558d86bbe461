// Verbs of differentiation and exact values: diff, exact.

#include "cli/Cli.h"

#include "engine/calculus/Differentiate.h"
#include "engine/calculus/ExactValue.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <charconv>

namespace kurvex::cli {

namespace {

// A whole number option within [low, high]; false when it is anything else.
bool ReadWhole(const std::string& text, int low, int high, int& value)
{
    // std::from_chars takes an optional leading minus but no plus sign or leading spaces, so "+3"
    // and " 3" fail; a number too large for int sets the error code and also fails.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop == end test refuses trailing text: "3x" parses 3 and stops at 'x', so false is
    // returned. The bounds are checked only after a full parse.
    return error == std::errc() && stop == end && value >= low && value <= high;
}

int RunDiff(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    int times = 1;
    // Without --times the first derivative is printed; --times 0 passes the range check.
    if (auto text = args.Value("times"); text && !ReadWhole(*text, 0, MaxDerivativeOrder, times))
        return Refuse("--times takes a whole number from 0 to 255, got \"" + *text + "\"");
    const std::string& formula = args.Positional(0);
    // Only the translated copy is checked, with x as the one allowed variable; the differentiator
    // below gets the formula as typed.
    std::string checked = TranslateFormula(formula, false, context.parameters);
    if (!CheckFormula(checked, true, false, false, context.parameters))
        return Refuse("invalid formula: " + formula);
    const DerivativeResult result = DifferentiateTimesDetailed(formula, times, context.parameters);
    // ordersDone counts the orders finished before the failure, so ordersDone 2 is reported as
    // "(order 3)".
    if (!result.ok())
        return Refuse(std::string(DerivativeStatusText(result.status)) + " (order "
                      + std::to_string(result.ordersDone + 1) + ")");
    PrintLine(result.text);
    return 0;
}

int RunExact(const Args& args)
{
    int level = 2;
    if (auto text = args.Value("level"); text && !ReadWhole(*text, 1, 3, level))
        return Refuse("--level takes 1, 2 or 3, got \"" + *text + "\"");
    int digits = 6;
    if (auto text = args.Value("digits"); text && !ReadWhole(*text, 0, 15, digits))
        return Refuse("--digits takes a whole number from 0 to 15, got \"" + *text + "\"");
    // Exact restoring is on unless --off is given. Level 2 and 6 digits apply when their options
    // are absent.
    PrintLine(RestoreExactValue(args.Positional(0), !args.Has("off"), RestoreTolerance(level), digits));
    return 0;
}

const bool registered = RegisterVerbs({
    {"diff", "[--times N] [--param NAME=VALUE]... FORMULA",
     "prints the N-th derivative of a formula in x (N from 0 to 255, default 1)",
     {{"times", true}, ParamOption()}, 1, 1, RunDiff},
    {"exact", "[--level 1|2|3] [--digits D] [--off] TEXT",
     "writes a number in exact form (pi/2, 2*[2]3, ln(8), 5/2) or rounds it to D decimals",
     {{"level", true}, {"digits", true}, {"off", false}}, 1, 1, RunExact},
});

} // namespace

} // namespace kurvex::cli
