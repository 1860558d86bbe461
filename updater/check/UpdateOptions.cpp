/*
 * Fills an UpdateOptions in two passes: LoadUpdateSettings lays the [Update] keys of the settings
 * file over the built-in defaults, then ParseCommandLine lays the command line over that, so a
 * command-line value wins over the file. Both read host lists through SplitHosts, and
 * ParseCommandLine also passes each --info-url through the link policy's https check. Numbers are
 * read by ReadNumber, which takes digits only. UsageText gives --help the same options and exit
 * statuses.
 */
#include "updater/check/UpdateOptions.h"

#include "updater/info/LinkPolicy.h"

#include <QDir>
#include <QFile>

namespace kurvex::update {

namespace {

/// A whole number from `low` to `high`, digits only.
bool ReadNumber(const QString& text, int low, int high, int& value)
{
    // Nine digits at most keep toInt inside an int, since 999999999 fits; the loop then refuses a
    // sign, a blank or any other non-digit, as in "+5" or " 5".
    if (text.isEmpty() || text.size() > 9)
        return false;
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    const int n = text.toInt();
    // Both bounds are inclusive: with 1 and 600000, "600000" is taken and "0" refused, and a
    // refusal leaves value untouched.
    if (n < low || n > high)
        return false;
    value = n;
    return true;
}

// " A.Example, ,b.example" gives a.example and b.example: the lone blank piece survives
// SkipEmptyParts but is dropped once trimmed.
QStringList SplitHosts(const QString& text)
{
    QStringList hosts;
    for (const QString& h : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString host = h.trimmed().toLower();
        if (!host.isEmpty())
            hosts << host;
    }
    return hosts;
}

} // namespace

void LoadUpdateSettings(const QString& folder, UpdateOptions& options)
{
    QFile file(QDir(folder).filePath(QString::fromLatin1(SettingsFileName)));
    if (!file.open(QIODevice::ReadOnly))
        return;
    // A settings file is a few lines; a huge one is not ours.
    const QByteArray data = file.read(64 * 1024);
    // Only keys inside [Update] count; keys before any header or under another header are skipped.
    bool inSection = false;
    for (const QByteArray& raw : data.split('\n')) {
        // Trimming also removes the '\r' left by Windows line ends after splitting on '\n'.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            // The whole trimmed line must match, in any case: "[update]" opens the section, while
            // "[Update] ; note" ends it like any other header.
            inSection = line.compare(QLatin1String("[Update]"), Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq <= 0 skips lines with no '=' and lines that start with '=', which have no key.
        if (!inSection || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // An empty value keeps the earlier one, so "InfoUrl =" cannot blank the default; a key
        // given twice keeps its last non-empty value.
        if (value.isEmpty())
            continue;
        // AllowedHosts replaces the whole default list rather than adding to it, and unknown keys
        // fall through unused.
        if (key.compare(QLatin1String("InfoUrl"), Qt::CaseInsensitive) == 0)
            options.infoUrl = value;
        else if (key.compare(QLatin1String("ProductPage"), Qt::CaseInsensitive) == 0)
            options.productPage = value;
        else if (key.compare(QLatin1String("HistoryPage"), Qt::CaseInsensitive) == 0)
            options.historyPage = value;
        else if (key.compare(QLatin1String("AllowedHosts"), Qt::CaseInsensitive) == 0)
            options.allowedHosts = SplitHosts(value);
    }
}

ParseResult ParseCommandLine(const QStringList& args, UpdateOptions& options)
{
    const auto usage = [](const QString& message) { return ParseResult{ParseResult::UsageError, message, QString()}; };
    bool hostsGiven = false;
    // A refused address does not stop the reading, so that a --report given
    // after it still receives the refusal.
    ParseResult refused;
    // i outlives the loop and marks the first positional word: for "--retry-ms 500 startup" it
    // stops at 2.
    qsizetype i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After a bare "--" everything is positional, even words that begin with "--".
        if (arg == QLatin1String("--")) {
            ++i;
            break;
        }
        if (!arg.startsWith(QLatin1String("--")))
            break;
        if (arg == QLatin1String("--help"))
            return ParseResult{ParseResult::Help, QString(), QString()};
        // Every option but --help takes the next argument as its value, so "--report --help" names
        // a report file called "--help".
        if (i + 1 >= args.size())
            return usage(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = args[++i];
        int number = 0;
        if (arg == QLatin1String("--info-url")) {
            const LinkCheck check = CheckInfoAddress(value);
            // Only the first refused address is kept, yet options.infoUrl still takes each value;
            // any later usage error returns at once in its place.
            if (!check.allowed && refused.kind == ParseResult::Run) {
                refused = usage(QStringLiteral("--info-url must be an https address (%1)").arg(check.reason));
                refused.refusedUrl = value;
            }
            options.infoUrl = value;
        } else if (arg == QLatin1String("--program-dir")) {
            options.programDir = value;
        } else if (arg == QLatin1String("--retry-ms")) {
            if (!ReadNumber(value, 1, 24 * 3600 * 1000, number))
                return usage(QStringLiteral("--retry-ms takes a number of milliseconds from 1 to 86400000"));
            options.retryMs = number;
        } else if (arg == QLatin1String("--timeout-ms")) {
            if (!ReadNumber(value, 1, 600000, number))
                return usage(QStringLiteral("--timeout-ms takes a number of milliseconds from 1 to 600000"));
            options.timeoutMs = number;
        } else if (arg == QLatin1String("--net-state")) {
            if (value == QLatin1String("online"))
                options.netState = NetState::Online;
            else if (value == QLatin1String("offline"))
                options.netState = NetState::Offline;
            else if (value == QLatin1String("auto"))
                options.netState = NetState::Auto;
            else
                return usage(QStringLiteral("--net-state takes online, offline or auto"));
        } else if (arg == QLatin1String("--ca-file")) {
            options.caFile = value;
        } else if (arg == QLatin1String("--allow-host")) {
            // Hosts given here replace those of the settings file.
            if (!hostsGiven)
                options.allowedHosts.clear();
            // With settings host a.example, "--allow-host b.example --allow-host c.example" leaves
            // b.example and c.example.
            hostsGiven = true;
            const QStringList hosts = SplitHosts(value);
            if (hosts.isEmpty())
                return usage(QStringLiteral("--allow-host needs a host name"));
            options.allowedHosts << hosts;
        } else if (arg == QLatin1String("--report")) {
            options.reportFile = value;
        } else if (arg == QLatin1String("--answer")) {
            if (value == QLatin1String("yes"))
                options.answer = Answer::Yes;
            else if (value == QLatin1String("no"))
                options.answer = Answer::No;
            else
                return usage(QStringLiteral("--answer takes yes or no"));
        } else {
            return usage(QStringLiteral("unknown option %1").arg(arg));
        }
    }
    // The refusal is returned only after the whole line is read, so options.reportFile is already
    // set when the caller handles it.
    if (refused.kind != ParseResult::Run)
        return refused;
    const QStringList positional = args.mid(i);
    // No word leaves the shown check; one word must be "startup"; two or more are refused.
    if (positional.size() > 1)
        return usage(QStringLiteral("only one word may follow the options"));
    if (positional.size() == 1) {
        if (positional[0] != QLatin1String("startup"))
            return usage(QStringLiteral("unknown word %1 (only \"startup\" is known)").arg(positional[0]));
        options.silent = true;
    }
    return ParseResult{};
}

QString UsageText()
{
    // The defaults quoted here repeat those of UpdateOptions, and the exit numbers repeat
    // ExitStatus, so a change there needs the same change here.
    return QStringLiteral(
        "Usage: UpdateKurvex [options] [startup]\n"
        "Checks whether a newer release of Kurvex exists and offers its download link.\n"
        "With the word \"startup\" the check is silent: nothing is shown unless a newer\n"
        "release exists.\n"
        "\n"
        "Options:\n"
        "  --info-url URL        the update information (https only)\n"
        "  --program-dir DIR     the folder of Kurvex (its Kurvex.version file)\n"
        "  --retry-ms N          pause between the silent retries (default 60000)\n"
        "  --timeout-ms N        limit of one transfer (default 30000)\n"
        "  --net-state STATE     online, offline or auto (default auto)\n"
        "  --ca-file PEM         one more trusted certificate authority\n"
        "  --allow-host HOST     a host whose https links may be opened (repeatable)\n"
        "  --report FILE         append one JSON line per event to FILE\n"
        "  --answer yes|no       press a button of the window at once, close boxes (tests)\n"
        "  --help                this text\n"
        "\n"
        "Exit status: 0 checked, 1 Kurvex's version not found, 2 usage error,\n"
        "3 the check could not be done.\n");
}

} // namespace kurvex::update
