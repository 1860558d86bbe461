#pragma once
// The course of one run of the checker, without widgets: read the installed
// version, fetch and read the update information, then either offer the
// newer release (the window), tell the user (a box), retry later (silent
// mode), or end. What the user sees goes through the functions below, which
// the program connects to its window and message boxes and tests replace.
//
// A check that could not be done (no connection, a server or certificate
// error, a time-out, a reply that is too big or says nothing) is never told
// as "no newer version": that text appears only after a check that
// succeeded. The silent mode ends as soon as its check is done, and after
// its last retry.

#include "updater/check/Report.h"
#include "updater/check/UpdateOptions.h"
#include "updater/info/UpdateInfo.h"
#include "updater/net/InfoFetcher.h"

#include <QObject>
#include <QSslCertificate>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace kurvex::update {

/// Exit statuses of the program.
enum ExitStatus {
    ExitChecked = 0,        ///< the check was done (whatever the user chose)
    ExitNoVersion = 1,      ///< Kurvex's version could not be read
    ExitUsage = 2,          ///< a bad command line
    ExitCouldNotCheck = 3,  ///< the check failed (after the last retry when silent)
};

enum class BoxKind { Information, Error };

/// The caption of the checker's message boxes.
inline constexpr char BoxCaption[] = "Cap nhat Kurvex";

class UpdateChecker : public QObject {
    Q_OBJECT
public:
    UpdateChecker(UpdateOptions options, Report report, QList<QSslCertificate> extraCa,
                  QObject* parent = nullptr);

    /// Shows the window with the details of the newer release (reported
    /// there, as the window shows it).
    std::function<void(const QString& details)> showWindow;
    /// Shows a message box and returns when it is closed (reported there).
    std::function<void(BoxKind kind, const QString& caption, const QString& text)> showBox;
    /// Hands an address to the desktop (a browser).
    std::function<void(const QUrl& url)> openUrl;
    /// Whether the computer seems connected (asked before every check).
    std::function<bool()> isOnline;

    /// The start of the run: version, then the first check.
    void Start();
    /// "Vang. Tai ve bay gio!": opens the download link when it is allowed,
    /// otherwise shows it and refuses; then the run ends.
    void Download();
    /// "Khong, cam on!" (or closing the window): the run ends.
    void Decline();
    /// The window's links: the version-history page and the product page.
    void OpenHistoryPage();
    void OpenProductPage();

    int RetryCount() const { return m_retries; }
    bool Finished() const { return m_finished; }
    /// The details shown in the window (empty until a newer release is found).
    const QString& Details() const { return m_details; }

signals:
    /// The run is over; the program ends with `status`.
    void finished(int status);

private:
    void Check();
    void OnFetched(const FetchResult& result);
    void CouldNotCheck(const QString& reason, const QString& detail, bool retry);
    void OpenSettingsPage(const QString& page);
    void Box(BoxKind kind, const QString& text);
    void Finish(int status);

    UpdateOptions m_options;
    Report m_report;
    InfoFetcher m_fetcher;
    QTimer m_retryTimer;
    ReleaseVersion m_installed;
    std::optional<OfferedRelease> m_newest;
    QString m_details;
    int m_retries = 0;
    bool m_finished = false;
};

} // namespace kurvex::update
