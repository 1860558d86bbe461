// Verbs of the numeric toolkit: continuous, limit, solve, special, integrate, tangent.

#include "cli/Cli.h"

#include "engine/formula/FormulaCheck.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"
#include "engine/numeric/NumericToolkit.h"

#include <cmath>

namespace kurvex::cli {

namespace {

// A formula the toolkit can work on: valid with the one variable it may use.
bool Valid(EvaluatorContext& context, const std::string& formula, char variable = 'x')
{
    // Checking runs on the translated text, and the context's parameters are passed to both the
    // translation and the check.
    std::string text = TranslateFormula(formula, false, context.parameters);
    // Exactly one variable flag is set: 'x' allows only x, 'y' only y, 't' only t, and any other
    // letter allows none of them.
    return CheckFormula(text, variable == 'x', variable == 'y', variable == 't', context.parameters);
}

// Passes on the exit code Refuse gives, so a verb can return it directly.
int RefuseFormula(const std::string& formula)
{
    return Refuse("not a valid formula: " + formula);
}

// A coordinate that could not be evaluated prints as "#".
std::string Coordinate(double value)
{
    // Both NaN and infinities count as not evaluated, since isfinite is false for all of them.
    return std::isfinite(value) ? Number(value) : std::string(UndecidedText);
}

// The message names the bound through what, such as "X0 is not a valid constant: abc". The caller
// then returns 1 without printing anything more.
bool ReadBound(EvaluatorContext& context, const std::string& text, double& value, const char* what)
{
    if (ReadConstant(context, text, value))
        return true;
    Refuse(std::string(what) + " is not a valid constant: " + text);
    return false;
}

// The interval A B that follows the formula of solve, special and integrate.
bool ReadInterval(EvaluatorContext& context, const Args& args, double& a, double& b)
{
    // Positional 0 is the formula. Because && short-circuits, B is not read and gets no message of
    // its own when A already failed.
    return ReadBound(context, args.Positional(1), a, "A") && ReadBound(context, args.Positional(2), b, "B");
}

int RunContinuous(const Args& args)
{
    EvaluatorContext context;
    // Parameters are applied first because ReadConstant takes the context, so the bounds that
    // follow can use --param values.
    if (!ApplyParameters(context, args))
        return 1;
    const std::string& formula = args.Positional(0);
    double x0 = 0.0;
    // The point is read before the formula is checked, so a bad X0 is reported even when the
    // formula is also bad.
    if (!ReadBound(context, args.Positional(1), x0, "X0"))
        return 1;
    if (!Valid(context, formula))
        return RefuseFormula(formula);
    PrintLine(ValueIfContinuous(context, formula, x0));
    return 0;
}

int RunLimit(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string& formula = args.Positional(0);
    const std::string& point = args.Positional(1);
    if (!Valid(context, formula))
        return RefuseFormula(formula);
    LimitResult result;
    // The literal texts "++" and "--" go to the text overload of LimitAt. Anything else must read
    // as a constant.
    if (point == "++" || point == "--") {
        result = LimitAt(context, formula, point);
    } else {
        double x0 = 0.0;
        if (!ReadBound(context, point, x0, "POINT"))
            return 1;
        result = LimitAt(context, formula, x0);
    }
    // Three lines in a fixed order: two-sided, left, then right.
    PrintLine(result.twoSided);
    PrintLine(result.left);
    PrintLine(result.right);
    return 0;
}

int RunSolve(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    int precision = 2;
    if (auto text = args.Value("precision")) {
        // Only the exact one-character strings pass, so " 2" and "02" are usage errors. The digit
        // minus '0' then gives 1 to 3, so "3" gives 3.
        if (*text != "1" && *text != "2" && *text != "3")
            throw UsageError("--precision takes 1, 2 or 3");
        precision = (*text)[0] - '0';
    }
    const std::string& left = args.Positional(0);
    // RIGHT is the optional fourth positional. When it is absent, the equation is LEFT = 0.
    const std::string right = args.positionals.size() > 3 ? args.positionals[3] : std::string("0");
    double a = 0.0;
    double b = 0.0;
    if (!ReadInterval(context, args, a, b))
        return 1;
    if (!Valid(context, left))
        return RefuseFormula(left);
    if (!Valid(context, right))
        return RefuseFormula(right);
    // Pole handling is on unless --no-poles is given, while refinement is off unless --refine is
    // given.
    const RootList roots = SolveEquation(context, left, a, b, right, !args.Has("no-poles"), args.Has("refine"), precision);
    // An empty root list prints nothing and still exits with 0.
    for (double r : roots.roots)
        PrintLine(Number(r));
    return 0;
}

int RunSpecial(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string& formula = args.Positional(0);
    double a = 0.0;
    double b = 0.0;
    if (!ReadInterval(context, args, a, b))
        return 1;
    if (!Valid(context, formula))
        return RefuseFormula(formula);
    const SpecialPointList list = FindSpecialPoints(context, formula, a, b);
    for (const SpecialPoint& p : list.points)
        PrintLine(Number(p.x) + " " + std::to_string(static_cast<int>(p.kind)));
    return 0;
}

int RunIntegrate(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string& formula = args.Positional(0);
    double a = 0.0;
    double b = 0.0;
    if (!ReadInterval(context, args, a, b))
        return 1;
    long long n = 1000;
    if (args.positionals.size() > 3) {
        double value = 0.0;
        // N is read with ReadDecimal rather than ReadConstant, so it must be a plain number. "2.5"
        // fails the floor test, "0" fails the lower bound, and anything above 2e9 is refused.
        // Every accepted value fits a long long exactly.
        if (!ReadDecimal(args.positionals[3], value) || value != std::floor(value) || value < 1 || value > 2e9)
            return Refuse("N must be a whole number from 1 to 2000000000: " + args.positionals[3]);
        n = static_cast<long long>(value);
    }
    if (!Valid(context, formula))
        return RefuseFormula(formula);
    const IntegralResult r = IntegrateSimpson(context, formula, a, b, n);
    // An invalid result is always reported as an interval too wide to integrate.
    if (!r.valid)
        return Refuse("the interval is too wide to integrate");
    PrintLine(Number(r.integral));
    PrintLine(Number(r.positive));
    PrintLine(Number(r.negative));
    return 0;
}

int RunTangent(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string& kind = args.Positional(0);
    char variable = 'x';
    // The kind picks the variable: x=f(y) uses y, Toadocuc and Thamso use t, y=f(x) keeps x, and
    // any other kind is a usage error.
    if (kind == "x=f(y)")
        variable = 'y';
    else if (kind == "Toadocuc" || kind == "Thamso")
        variable = 't';
    else if (kind != "y=f(x)")
        throw UsageError("KIND is one of y=f(x), x=f(y), Toadocuc, Thamso");
    // Thamso needs FORMULA2 as a fourth positional. This is checked before T0 is read.
    if (kind == "Thamso" && args.positionals.size() < 4)
        throw UsageError("Thamso needs the formulas of x(t) and y(t)");
    double t0 = 0.0;
    if (!ReadBound(context, args.Positional(1), t0, "T0"))
        return 1;
    const std::string& formula = args.Positional(2);
    // FORMULA2 is empty when it is not given, and it is only validated for Thamso.
    const std::string formula2 = args.positionals.size() > 3 ? args.positionals[3] : std::string();
    if (!Valid(context, formula, variable))
        return RefuseFormula(formula);
    if (kind == "Thamso" && !Valid(context, formula2, variable))
        return RefuseFormula(formula2);
    // The last argument is true for the tangent and false when --normal asks for the normal.
    const TangentResult r = TangentLine(context, formula, formula2, kind, t0, !args.Has("normal"));
    PrintLine(r.text);
    PrintLine(Coordinate(r.x0) + " " + Coordinate(r.y0));
    return 0;
}

// The entries are registered at static initialisation. Each usage string agrees with the two
// numbers that follow, the fewest and most positionals.
const bool registered = RegisterVerbs({
    {"continuous", "[--param NAME=VALUE]... FORMULA X0",
     "the value at X0 if the function is continuous there (or fills a removable gap), else Error",
     {ParamOption()}, 2, 2, RunContinuous},
    {"limit", "[--param NAME=VALUE]... FORMULA POINT",
     "the two-sided, left and right limits at POINT (a constant, ++ or --), one per line",
     {ParamOption()}, 2, 2, RunLimit},
    {"solve", "[--refine] [--no-poles] [--precision 1|2|3] [--param NAME=VALUE]... LEFT A B [RIGHT]",
     "the solutions of LEFT = RIGHT (default 0) in [A, B], one per line",
     {{"refine", false}, {"no-poles", false}, {"precision", true}, ParamOption()}, 3, 4, RunSolve},
    {"special", "[--param NAME=VALUE]... FORMULA A B",
     "the special points in [A, B] as \"x kind\" (2 pole, 1 isolated point, 0 domain edge)",
     {ParamOption()}, 3, 3, RunSpecial},
    {"integrate", "[--param NAME=VALUE]... FORMULA A B [N]",
     "the Simpson integral over N subintervals (default 1000), then its positive and negative parts",
     {ParamOption()}, 3, 4, RunIntegrate},
    {"tangent", "[--normal] [--param NAME=VALUE]... KIND T0 FORMULA [FORMULA2]",
     "the tangent (or normal) line at T0 (or #), then \"x0 y0\"",
     {{"normal", false}, ParamOption()}, 3, 4, RunTangent},
});

} // namespace

} // namespace kurvex::cli
