#pragma once
// What a run of the checker is told: the maker's addresses (from
// UpdateKurvex.ini beside the program, else the defaults below), then the
// command line. Options come before the one positional word "startup", which
// alone selects the silent mode that Kurvex uses at its own start-up.
//
// The maker's addresses are not built into the logic: the defaults are
// placeholders under the reserved ".example" domain, to be replaced in the
// settings file of a real installation.

#include <QString>
#include <QStringList>

namespace kurvex::update {

/// Placeholder addresses (reserved domain, never resolved) until an
/// installation sets its own in UpdateKurvex.ini.
inline constexpr char DefaultInfoUrl[] = "https://www.kurvex.example/updateinfo.txt";
inline constexpr char DefaultProductPage[] = "https://www.kurvex.example/";
inline constexpr char DefaultHistoryPage[] = "https://www.kurvex.example/history.html";
inline constexpr char DefaultAllowedHost[] = "www.kurvex.example";

/// The settings file of the checker, read from the program folder.
inline constexpr char SettingsFileName[] = "UpdateKurvex.ini";
/// The file in which Kurvex publishes its version, beside the program.
inline constexpr char VersionFileName[] = "Kurvex.version";

enum class NetState { Auto, Online, Offline };
enum class Answer { None, Yes, No };

struct UpdateOptions {
    QString infoUrl = QString::fromLatin1(DefaultInfoUrl);
    QString productPage = QString::fromLatin1(DefaultProductPage);
    QString historyPage = QString::fromLatin1(DefaultHistoryPage);
    /// Hosts whose https links may be opened (the download link included).
    QStringList allowedHosts = {QString::fromLatin1(DefaultAllowedHost)};

    QString programDir;             ///< where Kurvex.version is read; empty: the checker's folder
    int retryMs = 60000;            ///< pause between the silent mode's retries
    int maxRetries = 20;            ///< retries of the silent mode before it gives up
    int timeoutMs = 30000;          ///< the whole transfer, connection included
    NetState netState = NetState::Auto;
    QString caFile;                 ///< an extra trusted certificate (PEM)
    QString reportFile;             ///< where events are appended as JSON lines
    Answer answer = Answer::None;   ///< test hook: press a button of the window at once
    bool silent = false;            ///< started by Kurvex with "startup"
};

/// The outcome of reading the command line.
struct ParseResult {
    enum Kind { Run, Help, UsageError } kind = Run;
    QString message;   ///< the usage error, for standard error
    QString refusedUrl; ///< an information address refused for not being https
};

/// Reads UpdateKurvex.ini in `folder` over the defaults; a missing file or
/// key keeps the default. Keys of section [Update]: InfoUrl, ProductPage,
/// HistoryPage, AllowedHosts (comma-separated).
void LoadUpdateSettings(const QString& folder, UpdateOptions& options);

/// Applies the command line (without the program name) to `options`.
ParseResult ParseCommandLine(const QStringList& args, UpdateOptions& options);

/// The text of --help.
QString UsageText();

} // namespace kurvex::update
