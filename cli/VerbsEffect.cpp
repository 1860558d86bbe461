// Verbs of the presentation effects: the formulas of the frames of a
// stretch, a morph and a moving function, one per line, as the effects draw
// them.
//
//   effect stretch [--kind KIND] [--reverse] --type 1..4 --step H --count N FORMULA
//   effect morph [--kind KIND] [--reverse] [--round D] --vary NAME=FROM:TO... --count N FORMULA
//   effect move [--kind KIND] --direction 1..4 --step H --from A --to B FORMULA

#include "cli/Cli.h"

#include "document/text/Messages.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"
#include "engine/present/EffectFormulas.h"

#include <cmath>
#include <iostream>

namespace kurvex::cli {

namespace {

/// A coded message on standard error, on one line; returns 1.
int RefuseWith(int code, const std::string& detail)
{
    QString message = ComposeMessage(code);
    message.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // simplified() also trims the ends and folds runs of spaces left after the line breaks are
    // replaced.
    return Refuse(message.simplified().toStdString() + " (" + detail + ")");
}

// The kind defaults to y=f(x). Only morph passes anyKind, which adds Toadocuc and Thamso. Any
// other text throws a usage error rather than refusing.
std::string Kind(const Args& args, bool anyKind)
{
    const std::string kind = args.Value("kind").value_or("y=f(x)");
    if (kind == "y=f(x)" || kind == "x=f(y)")
        return kind;
    if (anyKind && (kind == "Toadocuc" || kind == "Thamso"))
        return kind;
    throw UsageError(anyKind ? "--kind takes y=f(x), x=f(y), Toadocuc or Thamso"
                             : "--kind takes y=f(x) or x=f(y)");
}

/// The one-digit choice 1 to 4 of an option that must be given.
int Choice(const Args& args, const char* name)
{
    const auto text = args.Value(name);
    if (!text)
        throw UsageError(std::string("--") + name + " is missing");
    // Exactly one character from '1' to '4' is taken, so "04", "5" and "" are usage errors.
    // Subtracting '0' gives the number 1 to 4.
    if (text->size() != 1 || (*text)[0] < '1' || (*text)[0] > '4')
        throw UsageError(std::string("--") + name + " takes 1, 2, 3 or 4");
    return (*text)[0] - '0';
}

std::string Required(const Args& args, const char* name)
{
    // A missing option is a usage error, unlike a value that is present but bad, which each caller
    // refuses in its own way.
    const auto text = args.Value(name);
    if (!text)
        throw UsageError(std::string("--") + name + " is missing");
    return *text;
}

/// The formula of a kind, checked with the variable the kind allows.
bool ValidFormula(EvaluatorContext& context, const std::string& formula, const std::string& kind)
{
    std::string text = TranslateFormula(formula, false, context.parameters);
    // Both Toadocuc and Thamso are checked with the third variable flag, which the check verb uses
    // for t. y=f(x) allows only x and x=f(y) only y.
    const bool polar = kind == "Toadocuc" || kind == "Thamso";
    return CheckFormula(text, kind == "y=f(x)", kind == "x=f(y)", polar, context.parameters);
}

/// Reads a number option; false after a message when it is no constant.
bool ReadNumber(EvaluatorContext& context, const Args& args, const char* name, double& value)
{
    // A missing option throws a usage error through Required, while a present but non-constant
    // value prints a refusal and returns false. Those are two different exits.
    const std::string text = Required(args, name);
    if (ReadConstant(context, text, value))
        return true;
    Refuse(std::string("--") + name + " is not a valid constant: " + text);
    return false;
}

/// Prints the frames after checking each; a frame that does not pass the
/// check (one grown past the length a formula may have) is refused.
int PrintFrames(EvaluatorContext& context, const std::vector<EffectFrame>& frames, const std::string& kind)
{
    // Every frame is checked before any is printed. A refusal therefore leaves standard output
    // empty rather than holding some of the frames.
    for (const EffectFrame& frame : frames)
        if (!ValidFormula(context, frame.formula, kind))
            return RefuseWith(5, "a frame does not pass the formula check: " + frame.formula);
    for (const EffectFrame& frame : frames)
        PrintLine(frame.formula);
    return 0;
}

int RunStretch(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    // The order of the steps fixes which error is reported first: bad --kind or --type, then step
    // and count, then the formula. The frames are built last.
    const std::string kind = Kind(args, false);
    const int type = Choice(args, "type");
    const std::string& formula = args.Positional(0);
    double h = 0.0, n = 0.0;
    // The count is read as a double, because ReadConstant yields one. CheckCount then has to
    // accept it before the cast to long long below.
    if (!ReadNumber(context, args, "step", h) || !ReadNumber(context, args, "count", n))
        return 1;
    // A step of 0 or below is refused, as the message says.
    if (CheckStep(h) != EffectInput::Ok)
        return RefuseWith(5, "the step must be greater than 0");
    if (CheckCount(n) != EffectInput::Ok)
        return RefuseWith(5, "the count must be a whole number from 1 to " + std::to_string(MaxEffectSteps));
    if (!ValidFormula(context, formula, kind))
        return RefuseWith(5, "not a valid formula: " + formula);
    return PrintFrames(context,
                       StretchFrames(formula, kind == "x=f(y)", static_cast<StretchType>(type), h,
                                     static_cast<long long>(n), args.Has("reverse"), context.parameters),
                       kind);
}

int RunMorph(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string kind = Kind(args, true);
    const std::string& formula = args.Positional(0);
    int decimals = 6;
    if (const auto text = args.Value("round")) {
        // --round is one digit from 0 to 6. Without it 6 decimals are used.
        if (text->size() != 1 || (*text)[0] < '0' || (*text)[0] > '6')
            throw UsageError("--round takes 0 to 6");
        decimals = (*text)[0] - '0';
    }
    // Every --vary is kept in command-line order; at least one is required.
    const std::vector<std::string> varies = args.Values("vary");
    if (varies.empty())
        throw UsageError("--vary is missing");
    std::vector<VariedParameter> varied;
    for (const std::string& text : varies) {
        const auto eq = text.find('=');
        // The colon is searched for from the '=' onwards. In "a=1:2" the name is "a", FROM is "1"
        // and TO is "2". In "a=1:2:3" TO is "2:3", which fails as a constant. When there is no '='
        // the search starts at 0, but the text is refused anyway.
        const auto colon = text.find(':', eq == std::string::npos ? 0 : eq);
        // eq == 0 refuses an empty name such as "=1:2".
        if (eq == std::string::npos || eq == 0 || colon == std::string::npos)
            throw UsageError("--vary takes NAME=FROM:TO");
        VariedParameter v;
        v.name = text.substr(0, eq);
        // The range ends are read with the context as it stands. A later --vary may therefore use
        // a name added by an earlier one, which then has its FROM value.
        if (!ReadConstant(context, text.substr(eq + 1, colon - eq - 1), v.from) ||
            !ReadConstant(context, text.substr(colon + 1), v.to))
            return RefuseWith(22, "not a constant range: " + text);
        // A varied parameter is a parameter of the formula even when no
        // --param names it.
        bool known = false;
        // The name is added only once even when it is repeated. A name set by --param keeps its
        // --param value in the context, while a new one starts at FROM.
        for (const Parameter& p : context.parameters)
            known = known || p.name == v.name;
        if (!known)
            context.parameters.push_back({v.name, v.from});
        // Each --vary goes into varied, so a repeated name appears twice there.
        varied.push_back(v);
    }
    double n = 0.0;
    if (!ReadNumber(context, args, "count", n))
        return 1;
    if (CheckCount(n) != EffectInput::Ok)
        return RefuseWith(5, "the count must be a whole number from 1 to " + std::to_string(MaxEffectSteps));
    // The formula is checked only after the varied names have joined the parameters, so a formula
    // that uses them passes.
    if (!ValidFormula(context, formula, kind))
        return RefuseWith(5, "not a valid formula: " + formula);
    return PrintFrames(context,
                       MorphFrames(formula, varied, static_cast<long long>(n), args.Has("reverse"), decimals,
                                   context.parameters),
                       kind);
}

int RunMove(const Args& args)
{
    EvaluatorContext context;
    if (!ApplyParameters(context, args))
        return 1;
    const std::string kind = Kind(args, false);
    const int direction = Choice(args, "direction");
    const std::string& formula = args.Positional(0);
    double h = 0.0, a = 0.0, b = 0.0;
    if (!ReadNumber(context, args, "step", h) || !ReadNumber(context, args, "from", a) ||
        !ReadNumber(context, args, "to", b))
        return 1;
    // The step is checked before the range, so a bad step is reported even when the range is also
    // reversed.
    if (CheckStep(h) != EffectInput::Ok)
        return RefuseWith(5, "the step must be greater than 0");
    // Only FROM greater than TO is refused, with message 11. FROM equal to TO goes on to the frame
    // count.
    if (a > b)
        return RefuseWith(11, "the range is reversed");
    // A negative pass count stands for too many frames, as the message says.
    if (MovePassCount(h, a, b) < 0)
        return RefuseWith(5, "more than " + std::to_string(MaxEffectSteps) + " frames");
    if (!ValidFormula(context, formula, kind))
        return RefuseWith(5, "not a valid formula: " + formula);
    return PrintFrames(context,
                       MoveFrames(formula, kind == "x=f(y)", static_cast<MoveDirection>(direction), h, a, b,
                                  context.parameters),
                       kind);
}

/// The sub-verbs of "effect", each parsed by the common rules.
const std::vector<Verb>& Subverbs()
{
    // The table is built once on the first call. Each name carries the "effect " prefix that
    // Dispatch matches against.
    static const std::vector<Verb> subverbs = {
        {"effect stretch", "[--kind KIND] [--reverse] [--param NAME=VALUE]... --type 1..4 --step H --count N FORMULA",
         "the formulas of a stretch, one frame per line (types: shrink across, shrink up, stretch across, stretch up)",
         {{"kind", true}, {"reverse", false}, ParamOption(), {"type", true}, {"step", true}, {"count", true}},
         1, 1, RunStretch},
        {"effect morph",
         "[--kind KIND] [--reverse] [--round D] [--param NAME=VALUE]... --vary NAME=FROM:TO... --count N FORMULA",
         "the formulas of a morph while parameters run through ranges, one frame per line",
         {{"kind", true}, {"reverse", false}, {"round", true}, ParamOption(), {"vary", true}, {"count", true}},
         1, 1, RunMorph},
        {"effect move", "[--kind KIND] [--param NAME=VALUE]... --direction 1..4 --step H --from A --to B FORMULA",
         "the formulas of a moving function, one frame per line (left to right, right to left, up, down)",
         {{"kind", true}, ParamOption(), {"direction", true}, {"step", true}, {"from", true}, {"to", true}},
         1, 1, RunMove},
    };
    return subverbs;
}

void PrintSubverbs(std::ostream& out)
{
    out << "Usage: kurvex-cli effect stretch|morph|move [OPTIONS] FORMULA\n\nSub-verbs:\n";
    // Each sub-verb takes two lines: the full name with its usage, then its summary, indented
    // further.
    for (const Verb& verb : Subverbs())
        out << "  " << verb.name << ' ' << verb.usage << "\n      " << verb.summary << '\n';
}

int Dispatch(int argc, char** argv, int first)
{
    // With no sub-verb the list goes to standard error and status 2 is returned. An explicit help
    // request below prints it on standard output with status 0.
    if (first >= argc) {
        PrintSubverbs(std::cerr);
        return 2;
    }
    const std::string name = argv[first];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintSubverbs(std::cout);
        return 0;
    }
    for (const Verb& verb : Subverbs())
        if (verb.name == "effect " + name)
            return verb.run(ParseArgs(verb, argc, argv, first + 1));
    throw UsageError("unknown effect \"" + name + "\"; see kurvex-cli effect --help");
}

// run is left empty, and the 0, 0 positional limits do not apply, because this verb's dispatch
// gets the raw command line.
const bool Registered = RegisterVerbs({
    {"effect", "stretch|morph|move [OPTIONS] FORMULA",
     "the formulas of the frames of an effect, one per line; \"kurvex-cli effect --help\" lists them",
     {}, 0, 0, {}, Dispatch},
});

} // namespace

} // namespace kurvex::cli
