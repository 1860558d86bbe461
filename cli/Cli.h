#pragma once
// The frame every kurvex-cli verb shares: registration, argument parsing by the
// common conventions (options first, "--" ends them, values may begin with a
// minus), constant reading and number output.

#include "engine/formula/EvaluatorContext.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace kurvex::cli {

/// Raised for a usage error (exit status 2).
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct OptionSpec {
    std::string name;      ///< without the leading "--"
    bool takesValue = false;
};

/// The parsed command line of one verb.
struct Args {
    std::vector<std::pair<std::string, std::string>> options;  ///< in order; flags have ""
    std::vector<std::string> positionals;

    bool Has(const std::string& name) const;
    /// The last value given for an option.
    std::optional<std::string> Value(const std::string& name) const;
    /// Every value given for a repeatable option, in order.
    std::vector<std::string> Values(const std::string& name) const;
    /// The i-th positional argument; a usage error when missing.
    const std::string& Positional(std::size_t i) const;
};

struct Verb {
    std::string name;
    std::string usage;     ///< the argument synopsis after the verb's name
    std::string summary;   ///< one line for --help
    std::vector<OptionSpec> options;
    std::size_t minPositionals = 0;
    std::size_t maxPositionals = 0;
    std::function<int(const Args&)> run;
    /// A verb with sub-verbs of its own ("analyze roots ..."): it gets the
    /// whole command line and the index of its first argument, and parses
    /// the rest itself; `run` is then not used.
    std::function<int(int argc, char** argv, int first)> dispatch = {};
};

/// Adds verbs to the table; returns true so that a file can register at start-up.
bool RegisterVerbs(std::vector<Verb> verbs);
const std::vector<Verb>& RegisteredVerbs();

/// Parses argv[first..] for a verb; throws UsageError.
Args ParseArgs(const Verb& verb, int argc, char** argv, int first);

/// A message for people on standard error; returns 1 (input refused).
int Refuse(const std::string& message);

/// Numbers that are not operation texts: 15 significant digits, never "-0".
std::string Number(double value);

/// Prints one result line on standard output.
void PrintLine(const std::string& text);

/// Reads a constant expression with EvaluateConstant; false when it is not a valid constant.
bool ReadConstant(EvaluatorContext& context, const std::string& text, double& value);

/// Applies every --param NAME=VALUE (in order) to the context; false with a
/// message on standard error when one is malformed or its value is not a constant.
bool ApplyParameters(EvaluatorContext& context, const Args& args);

/// The description of --param, shared by the verbs that take parameters.
OptionSpec ParamOption();

/// Starts the offscreen GUI application that drawing text needs (once).
void EnsureGui();

} // namespace kurvex::cli
