// The verb "analyze": finds the sub-verb, parses the shared options, reads the
// settings and the interval, and runs it.

#include "cli/analyze/Analyze.h"

#include "document/analysis/AnalysisSettings.h"
#include "document/analysis/ResultText.h"
#include "document/settings/AppPaths.h"
#include "engine/analysis/AnalysisInput.h"

#include <QFileInfo>

#include <filesystem>
#include <iostream>
#include <system_error>

namespace kurvex::cli {

namespace {

// The function-local static exists before its first use, so sub-verbs registering from other
// files' static initialisers never meet an unbuilt table.
std::vector<AnalyzeSubverb>& Table()
{
    static std::vector<AnalyzeSubverb> table;
    return table;
}

std::vector<OptionSpec> SharedOptions()
{
    return {{"from", true}, {"to", true}, {"round", true}, {"no-exact", false}, {"settings", true}, ParamOption()};
}

// The sub-verbs are known only once every file has registered, so they are
// listed at run time ("kurvex-cli analyze --help").
void PrintSubverbs(std::ostream& out)
{
    out << "Usage: kurvex-cli analyze SUBVERB [--from A --to B] [--round D] [--no-exact] [--settings FILE]\n"
           "                          [--param NAME=VALUE]... [OPTIONS] ARGUMENTS\n\nSub-verbs:\n";
    for (const AnalyzeSubverb& s : Table())
        out << "  " << s.name << ' ' << s.usage << "\n      " << s.summary << '\n';
}

int Dispatch(int argc, char** argv, int first)
{
    // No sub-verb lists them on stderr and exits with 2; the help forms list them on stdout and
    // exit with 0.
    if (first >= argc) {
        PrintSubverbs(std::cerr);
        return 2;
    }
    const std::string name = argv[first];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintSubverbs(std::cout);
        return 0;
    }
    const AnalyzeSubverb* found = nullptr;
    // There is no break, so if two entries share a name, the last one registered wins.
    for (const AnalyzeSubverb& s : Table())
        if (s.name == name)
            found = &s;
    if (!found)
        throw UsageError("unknown analysis \"" + name + "\"");

    Verb verb;
    verb.name = "analyze " + name;
    verb.options = SharedOptions();
    // The shared options come first, then the sub-verb's own. Arguments are parsed from the word
    // after the sub-verb's name.
    verb.options.insert(verb.options.end(), found->options.begin(), found->options.end());
    verb.minPositionals = found->minPositionals;
    verb.maxPositionals = found->maxPositionals;

    AnalyzeSession session;
    session.args = ParseArgs(verb, argc, argv, first + 1);
    const Args& args = session.args;

    // Settings first: everything below may depend on them.
    std::optional<QString> file;
    if (auto given = args.Value("settings")) {
        file = QString::fromStdString(*given);
        // A given --settings path must be a file. The default may be absent, and then nothing is
        // loaded and the defaults hold.
        if (!QFileInfo(*file).isFile())
            return Refuse("cannot read the settings file " + *given);
    } else {
        file = DefaultSettingsFile();
    }
    if (file)
        LoadSetting(session.settings, *file);
    // The format starts from the settings; --round and --no-exact then override it.
    session.format = ResultFormatOf(session.settings);
    if (auto round = args.Value("round")) {
        // Exactly one digit from 0 to 6 is accepted, so "7" and "10" are usage errors.
        if (round->size() != 1 || (*round)[0] < '0' || (*round)[0] > '6')
            throw UsageError("--round takes a number of decimals from 0 to 6");
        session.format.decimals = (*round)[0] - '0';
    }
    if (args.Has("no-exact"))
        session.format.exact = false;

    if (!ApplyParameters(session.context, args))
        return 1;
    // Each end is optional. An unreadable one is refused with message 5 before the other is read.
    for (const char* end : {"from", "to"}) {
        if (auto text = args.Value(end)) {
            double value = 0.0;
            if (!ReadTypedValue(session.context, *text, value))
                return session.RefuseWith(5);
            (std::string(end) == "from" ? session.from : session.to) = value;
        }
    }
    // Checked only once both ends are read, because a missing end takes the settings' infinity.
    if (session.Interval().Reversed())
        return session.RefuseWith(11);
    return found->run(session);
}

const bool registered = RegisterVerbs({
    {"analyze", "SUBVERB [OPTIONS] ARGUMENTS", "the analyses of the windows as their result lines, one per line; \"kurvex-cli analyze --help\" lists them",
     {}, 0, 0, {}, Dispatch},
});

} // namespace

// The Settings.ini the program itself reads: beside the executable when the
// two are installed together (portable use), else in the user's
// configuration folder. None when neither exists: the defaults hold.
std::optional<QString> DefaultSettingsFile()
{
    std::error_code error;
    // Any error reading /proc/self/exe skips the search beside the executable and goes to the user
    // folder.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const QString beside = QString::fromStdString((exe.parent_path() / "Settings.ini").string());
        if (QFileInfo(beside).isFile())
            return beside;
    }
    const QString user = UserConfigFolder() + QStringLiteral("/Settings.ini");
    if (QFileInfo(user).isFile())
        return user;
    return std::nullopt;
}

AnalysisInterval AnalyzeSession::Interval() const
{
    AnalysisInterval interval;
    interval.from = from.value_or(settings.negativeInfinity);
    interval.to = to.value_or(settings.positiveInfinity);
    interval.fromIsWide = !from;
    interval.toIsWide = !to;
    // The interval is Given when either end was given, and Wide only when neither was.
    interval.source = (from || to) ? IntervalSource::Given : IntervalSource::Wide;
    return interval;
}

int AnalyzeSession::Print(const std::vector<ResultLine>& lines) const
{
    for (const QString& line : LineTexts(lines))
        PrintLine(line.toStdString());
    return 0;
}

int AnalyzeSession::RefuseWith(int code) const
{
    return Refuse(MessageLine(code).toStdString());
}

bool AnalyzeSession::CheckFormula(const std::string& formula, char variable)
{
    if (FormulaIsValid(context, formula, variable))
        return true;
    // The message is printed here, so callers only return 1 on false.
    RefuseWith(5);
    return false;
}

bool RegisterSubverb(AnalyzeSubverb subverb)
{
    Table().push_back(std::move(subverb));
    // Returns true so a registration can initialise a static bool.
    return true;
}

const std::vector<AnalyzeSubverb>& RegisteredSubverbs()
{
    return Table();
}

bool ReadTypedValue(EvaluatorContext& context, const std::string& text, double& value)
{
    return ReadTypedConstant(context, text, value);
}

} // namespace kurvex::cli
