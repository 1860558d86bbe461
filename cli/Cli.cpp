/*
 * Parses command lines for verbs kept in one process-wide table, and offers the small helpers the
 * verbs share. ParseArgs checks each word against the chosen verb's OptionSpec list and fills an
 * Args with options as ordered name/value pairs plus positionals, throwing UsageError on any
 * misuse. Args then answers queries by scanning those pairs, so repeated options stay available in
 * order. ApplyParameters reads every --param into the EvaluatorContext in command-line order,
 * after which formulas can use those names.
 */
#include "cli/Cli.h"

#include "engine/formula/NumberText.h"

#include <cstdio>
#include <iostream>

namespace kurvex::cli {

namespace {
// A function-local static is built on its first call, so verbs can be registered from other static
// initializers whatever their order.
std::vector<Verb>& Table()
{
    static std::vector<Verb> table;
    return table;
}
} // namespace

bool Args::Has(const std::string& name) const
{
    for (const auto& [key, value] : options)
        if (key == name)
            return true;
    return false;
}

// Scans every pair, so a repeated option yields its last value; a flag yields an empty string.
std::optional<std::string> Args::Value(const std::string& name) const
{
    std::optional<std::string> found;
    for (const auto& [key, value] : options)
        if (key == name)
            found = value;
    return found;
}

std::vector<std::string> Args::Values(const std::string& name) const
{
    std::vector<std::string> found;
    for (const auto& [key, value] : options)
        if (key == name)
            found.push_back(value);
    return found;
}

// Asking past the end throws UsageError instead of indexing out of range.
const std::string& Args::Positional(std::size_t i) const
{
    if (i >= positionals.size())
        throw UsageError("missing argument");
    return positionals[i];
}

// Always returns true.
bool RegisterVerbs(std::vector<Verb> verbs)
{
    for (auto& verb : verbs)
        Table().push_back(std::move(verb));
    return true;
}

const std::vector<Verb>& RegisteredVerbs()
{
    return Table();
}

// first is the index of the first word after the verb. Options are read only before the first
// positional and before a bare "--", which is dropped. Example: "--param a=2 f x" gives option
// param "a=2" and positionals f, x, while "f --param a=2" gives three positionals.
Args ParseArgs(const Verb& verb, int argc, char** argv, int first)
{
    Args args;
    bool optionsEnded = false;
    for (int i = first; i < argc; ++i) {
        const std::string word = argv[i];
        // Once a positional argument has been read, everything after it is a value.
        if (!optionsEnded && args.positionals.empty()) {
            if (word == "--") {
                optionsEnded = true;
                continue;
            }
            // Words such as "-3" or "-" are not options and fall through as positionals;
            // "--from=-3" splits at the first '=' into name from and value "-3".
            if (word.size() > 2 && word.compare(0, 2, "--") == 0) {
                std::string name = word.substr(2);
                std::optional<std::string> inlineValue;
                if (auto eq = name.find('='); eq != std::string::npos) {
                    inlineValue = name.substr(eq + 1);
                    name.resize(eq);
                }
                const OptionSpec* option = nullptr;
                // If two specs share a name, the last one is used.
                for (const auto& candidate : verb.options)
                    if (candidate.name == name)
                        option = &candidate;
                if (!option)
                    throw UsageError("unknown option --" + name + " for " + verb.name);
                if (option->takesValue) {
                    if (inlineValue) {
                        args.options.emplace_back(name, *inlineValue);
                    } else {
                        if (i + 1 >= argc)
                            throw UsageError("option --" + name + " needs a value");
                        // The next word is taken as the value even if it begins with "--".
                        args.options.emplace_back(name, argv[++i]);
                    }
                } else {
                    if (inlineValue)
                        throw UsageError("option --" + name + " takes no value");
                    args.options.emplace_back(name, "");
                }
                continue;
            }
        }
        args.positionals.push_back(word);
    }
    // Counts are checked only after every word is read, so "missing" wins over "too many" only
    // when there are fewer than verb.minPositionals.
    if (args.positionals.size() < verb.minPositionals)
        throw UsageError("missing argument for " + verb.name + ": " + verb.usage);
    if (args.positionals.size() > verb.maxPositionals)
        throw UsageError("too many arguments for " + verb.name + ": " + verb.usage);
    return args;
}

// Returns 1 so callers can return it directly as an exit status.
int Refuse(const std::string& message)
{
    std::cerr << "kurvex-cli: " << message << '\n';
    return 1;
}

std::string Number(double value)
{
    return Significant15(value);
}

void PrintLine(const std::string& text)
{
    std::cout << text << '\n';
}

bool ReadConstant(EvaluatorContext& context, const std::string& text, double& value)
{
    bool valid = false;
    value = context.EvaluateConstant(text, &valid);
    return valid;
}

OptionSpec ParamOption()
{
    return {"param", true};
}

// A value is split at the first '=', so "a=b=c" gives value "b=c"; "=5" is refused because the
// name would be empty. Returns false at the first bad entry, and entries before it stay in the
// context.
bool ApplyParameters(EvaluatorContext& context, const Args& args)
{
    for (const std::string& assignment : args.Values("param")) {
        const auto eq = assignment.find('=');
        if (eq == std::string::npos || eq == 0) {
            Refuse("--param needs NAME=VALUE, got \"" + assignment + "\"");
            return false;
        }
        const std::string name = assignment.substr(0, eq);
        double value = 0;
        // Earlier parameters may be used in the value of a later one.
        if (!ReadConstant(context, assignment.substr(eq + 1), value)) {
            Refuse("the value of parameter " + name + " is not a valid constant");
            return false;
        }
        context.parameters.push_back({name, value});
    }
    return true;
}

} // namespace kurvex::cli
