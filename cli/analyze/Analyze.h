#pragma once
// "kurvex-cli analyze SUBVERB ...": the analyses of the windows on the
// command line. Each sub-verb lives in its own file of this folder and
// registers itself with RegisterSubverb; the verb "analyze" finds it there,
// so a new analysis adds a file and touches nothing shared.
//
// Every sub-verb takes the shared options (CLI.md, "Analyses and studies"):
//   --from A --to B   the interval, constant expressions (default: the wide
//                     interval "Vo cuc am" to "Vo cuc duong" of the settings);
//                     not a constant: message 5, reversed: message 11, exit 1
//   --round D         decimals 0 to 6 (default the setting "Lam tron")
//   --no-exact        no exact forms (default the setting "Khoi phuc so lieu khao sat")
//   --settings FILE   another Settings.ini
//   --param NAME=VALUE  a parameter of the formula (repeatable)
// and prints the result lines of its window, one per line, in Unicode.

#include "cli/Cli.h"

#include "document/settings/Settings.h"
#include "engine/analysis/AnalysisInterval.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kurvex::cli {

/// What a sub-verb works with: its arguments, an evaluator with the
/// parameters applied, the settings, the result format and the interval.
struct AnalyzeSession {
    Args args;
    EvaluatorContext context;
    Settings settings;
    ResultFormat format;
    std::optional<double> from;  ///< --from, when given
    std::optional<double> to;    ///< --to, when given

    /// --from/--to, each end defaulting to the wide interval's.
    AnalysisInterval Interval() const;
    /// Prints the lines of a result; returns 0.
    int Print(const std::vector<ResultLine>& lines) const;
    /// Coded message `code` on standard error, one line; returns 1.
    int RefuseWith(int code) const;
    /// Checks a formula in `variable`; false after message 5 on standard error.
    bool CheckFormula(const std::string& formula, char variable);
};

struct AnalyzeSubverb {
    std::string name;
    std::string usage;    ///< its own options and arguments, after the shared ones
    std::string summary;
    std::vector<OptionSpec> options;  ///< beside the shared ones
    std::size_t minPositionals = 0;
    std::size_t maxPositionals = 0;
    std::function<int(AnalyzeSession&)> run;
};

/// Adds a sub-verb; returns true so that a file can register at start-up.
bool RegisterSubverb(AnalyzeSubverb subverb);
const std::vector<AnalyzeSubverb>& RegisteredSubverbs();

/// The Settings.ini the program itself reads (beside the executable, else in
/// the user's configuration folder); none when neither exists.
std::optional<QString> DefaultSettingsFile();

/// Reads a typed constant (decimal comma accepted); false when it is none.
bool ReadTypedValue(EvaluatorContext& context, const std::string& text, double& value);

} // namespace kurvex::cli
