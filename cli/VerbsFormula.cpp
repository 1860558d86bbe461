// Verbs of the formula engine: check, translate, eval, const.

#include "cli/Cli.h"

#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

namespace kurvex::cli {

namespace {

int RunCheck(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    // --vars defaults to x. "none" sets all three flags false, so only constant formulas pass.
    const std::string vars = args.Value("vars").value_or("x");
    if (vars != "x" && vars != "y" && vars != "t" && vars != "none")
        throw UsageError("--vars takes x, y, t or none");
    std::string text = TranslateFormula(args.Positional(0), false, context.parameters);
    // text is given to CheckFormula as it comes from translation. The second printed line is text
    // as it stands after the check.
    const bool valid = CheckFormula(text, vars == "x", vars == "y", vars == "t", context.parameters);
    PrintLine(valid ? "valid" : "invalid");
    PrintLine(text);
    // An invalid formula still prints both lines on standard output and returns 1 without a
    // message on standard error.
    return valid ? 0 : 1;
}

int RunTranslate(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    PrintLine(TranslateFormula(args.Positional(0), args.Has("keep-minus"), context.parameters));
    return 0;
}

int RunEval(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    // Any variable not given on the command line is evaluated at 0.
    double at[3] = {0, 0, 0};
    const char* names[3] = {"x", "y", "t"};
    for (int i = 0; i < 3; ++i) {
        if (auto text = args.Value(names[i])) {
            if (!ReadConstant(context, *text, at[i]))
                return Refuse(std::string("--") + names[i] + " is not a valid constant: " + *text);
        }
    }
    const std::string translated = TranslateFormula(args.Positional(0), false, context.parameters);
    std::string checked = translated;
    // The check runs on a copy with x, y and t all allowed. The evaluator is loaded from the
    // untouched translation.
    if (!CheckFormula(checked, true, true, true, context.parameters)) {
        PrintLine("invalid");
        return 1;
    }
    context.LoadEvaluator(translated, 0);
    // "Error" is a result like any other value.
    PrintLine(context.EvaluateToText(at[0], at[1], at[2], 0));
    return 0;
}

int RunConst(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    bool valid = false;
    const double value = context.EvaluateConstant(args.Positional(0), &valid);
    // The value is printed even when it is not valid. The refusal then follows on standard error
    // with status 1.
    PrintLine(Number(value));
    if (!valid)
        return Refuse("not a valid constant expression");
    return 0;
}

const bool registered = RegisterVerbs({
    {"check", "[--vars x|y|t|none] [--param NAME=VALUE]... FORMULA",
     "checks a formula: prints valid or invalid, then the checked text",
     {{"vars", true}, ParamOption()}, 1, 1, RunCheck},
    {"translate", "[--keep-minus] [--param NAME=VALUE]... FORMULA",
     "prints the evaluator's form of a formula",
     {{"keep-minus", false}, ParamOption()}, 1, 1, RunTranslate},
    {"eval", "[--x V] [--y V] [--t V] [--param NAME=VALUE]... FORMULA",
     "evaluates a formula and prints its display value (or Error)",
     {{"x", true}, {"y", true}, {"t", true}, ParamOption()}, 1, 1, RunEval},
    {"const", "[--param NAME=VALUE]... FORMULA",
     "evaluates a constant expression, 15 significant digits",
     {ParamOption()}, 1, 1, RunConst},
});

} // namespace

} // namespace kurvex::cli
