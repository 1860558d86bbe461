/*
 * Runs one update check through to an exit status. Start reads the installed version and vets the
 * information address, Check sends the request through the InfoFetcher, and OnFetched either ends
 * the check or shows the details window and waits for Download or Decline. Fetch and address
 * failures go through CouldNotCheck, which in silent mode re-arms a single-shot timer up to
 * maxRetries times and otherwise shows one error box. Finish runs once and sets m_finished, which
 * every entry point tests. The showBox, showWindow, openUrl and isOnline hooks start as no-ops and
 * are replaced by the caller.
 */
#include "updater/check/UpdateChecker.h"

#include "updater/info/LinkPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>

namespace kurvex::update {

namespace {

// Texts are composed with CR LF breaks; Shown turns these into LF just before a box or the window
// receives them.
const QString CrLf = QStringLiteral("\r\n");

// Shown for a missing or unreadable version file, in every mode, silent included.
QString NoVersionText()
{
    return QStringLiteral("Xin loi! Khong tim thay tap tin thuc thi ''Kurvex.exe'' cung thu muc voi "
                          "trinh cap nhat. Khong the khoi dong tien trinh Update");
}

// Shown only outside silent mode, when the fetched information lists nothing newer than the
// installed version.
QString UpToDateText(const QString& productPage)
{
    return QStringLiteral("Hay ghe tham ") + productPage + QStringLiteral(" de biet them thong tin chi tiet") +
           CrLf + CrLf + QStringLiteral("Xin loi! Hien tai chua co ban cap nhat nao cho Kurvex moi hon!");
}

// The reason is a FailureReason text or a fixed text from Start or Check, followed by a full stop;
// the technical detail never enters it.
QString CouldNotCheckText(const QString& reason, const QString& productPage)
{
    return QStringLiteral("Xin loi! Khong the kiem tra ban cap nhat moi cho Kurvex luc nay: ") + reason +
           QStringLiteral(".") + CrLf + CrLf +
           QStringLiteral("Vui long kiem tra ket noi Internet roi thu lai sau, hoac ghe tham ") + productPage +
           QStringLiteral(" de biet them thong tin chi tiet");
}

// The refused link appears on a line of its own, exactly as the update information gave it.
QString RefusedLinkText(const QString& link, const QString& productPage)
{
    return QStringLiteral("Lien ket tai ve duoi day khong phai la dia chi an toan cua Kurvex nen khong "
                          "duoc mo:") +
           CrLf + link + CrLf + CrLf + QStringLiteral("Hay ghe tham ") + productPage +
           QStringLiteral(" de tai ve phien ban moi.");
}

/// What the user is told about a failed fetch.
QString FailureReason(FetchFailure failure)
{
    // Network and None share the generic text below; the TooLarge text is also what OnFetched
    // shows for information it cannot read.
    switch (failure) {
    case FetchFailure::NoTls: return QStringLiteral("may tinh khong ho tro ket noi bao mat (TLS)");
    case FetchFailure::Tls: return QStringLiteral("chung chi bao mat cua may chu khong hop le");
    case FetchFailure::Timeout: return QStringLiteral("may chu khong tra loi trong thoi gian cho phep");
    case FetchFailure::HttpStatus: return QStringLiteral("may chu cap nhat bao loi");
    case FetchFailure::TooLarge: return QStringLiteral("thong tin cap nhat nhan ve khong hop le");
    case FetchFailure::RefusedRedirect:
        return QStringLiteral("may chu chuyen huong den mot dia chi khong an toan");
    case FetchFailure::Network:
    case FetchFailure::None: break;
    }
    return QStringLiteral("khong ket noi duoc voi may chu cap nhat");
}

/// The short name of a failure in the report.
QString FailureName(FetchFailure failure)
{
    switch (failure) {
    case FetchFailure::NoTls: return QStringLiteral("no-tls");
    case FetchFailure::Tls: return QStringLiteral("tls");
    case FetchFailure::Timeout: return QStringLiteral("timeout");
    case FetchFailure::HttpStatus: return QStringLiteral("http-status");
    case FetchFailure::TooLarge: return QStringLiteral("too-large");
    case FetchFailure::RefusedRedirect: return QStringLiteral("refused-redirect");
    case FetchFailure::Network:
    case FetchFailure::None: break;
    }
    return QStringLiteral("network");
}

/// Kurvex's version from the file it publishes beside itself; the file is
/// only read (a few bytes), never run or written.
std::optional<ReleaseVersion> ReadVersionFile(const QString& folder)
{
    const QString path = QDir(folder).filePath(QString::fromLatin1(VersionFileName));
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for 65 bytes tells a 64-byte file, which passes, from a longer one, which is refused
    // without reading the rest.
    const QByteArray text = file.read(65);
    if (text.size() > 64)
        return std::nullopt;
    return ParseInstalledVersion(text);
}

/// CR LF as the boxes and the window show it.
QString Shown(QString text)
{
    return text.replace(CrLf, QStringLiteral("\n"));
}

} // namespace

// m_fetcher reads m_options.timeoutMs, which is set only if m_options is declared before m_fetcher
// in the class; reordering those members would read it unset.
UpdateChecker::UpdateChecker(UpdateOptions options, Report report, QList<QSslCertificate> extraCa,
                             QObject* parent)
    : QObject(parent), m_options(std::move(options)), m_report(std::move(report)),
      m_fetcher(m_options.timeoutMs, std::move(extraCa))
{
    // One shot per failure: CouldNotCheck arms the timer again after each failed attempt, and
    // Finish stops it.
    m_retryTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, [this] {
        // Counted before Check runs, so CouldNotCheck compares the retries already made: with
        // maxRetries 3 there are four attempts, and the fourth failure exits with
        // ExitCouldNotCheck.
        ++m_retries;
        m_report.Event(QStringLiteral("retry"), {{QStringLiteral("count"), m_retries}});
        Check();
    });
    connect(&m_fetcher, &InfoFetcher::finished, this, &UpdateChecker::OnFetched);
    // Redirects reach only the report; the user sees none of them.
    connect(&m_fetcher, &InfoFetcher::redirected, this, [this](const QUrl& url) {
        m_report.Event(QStringLiteral("redirect"), {{QStringLiteral("url"), url.toString()}});
    });
    connect(&m_fetcher, &InfoFetcher::redirectRefused, this, [this](const QUrl& url) {
        m_report.Event(QStringLiteral("refused"), {{QStringLiteral("url"), url.toString()},
                                                  {QStringLiteral("reason"), QStringLiteral("redirect")}});
    });
    // With these no-op defaults the checker runs without any interface; until isOnline is
    // replaced, Auto network state counts as online.
    showBox = [](BoxKind, const QString&, const QString&) {};
    showWindow = [](const QString&) {};
    openUrl = [](const QUrl&) {};
    isOnline = [] { return true; };
}

void UpdateChecker::Start()
{
    const QString folder =
        m_options.programDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_options.programDir;
    const auto version = ReadVersionFile(folder);
    // Without a version there is nothing to compare with: no request is made, and the exit is
    // ExitNoVersion.
    if (!version) {
        Box(BoxKind::Error, NoVersionText());
        Finish(ExitNoVersion);
        return;
    }
    m_installed = *version;
    m_report.Event(QStringLiteral("version"), {{QStringLiteral("installed"), m_installed.ToText()}});
    const LinkCheck address = CheckInfoAddress(m_options.infoUrl);
    if (!address.allowed) {
        // A settings file that names anything but an https address: no
        // connection is made, and no retry would change that.
        m_report.Event(QStringLiteral("refused"), {{QStringLiteral("url"), m_options.infoUrl},
                                                  {QStringLiteral("reason"), address.reason}});
        // retry is false, so silent mode exits at once, and otherwise the error box is shown.
        CouldNotCheck(QStringLiteral("dia chi thong tin cap nhat khong phai la dia chi https"),
                      address.reason, false);
        return;
    }
    // The default address is a placeholder under a reserved domain that can
    // never answer: until an installation names the real one, say so at once
    // rather than retrying for twenty minutes.
    const QString host = address.url.host();
    if (host.endsWith(QLatin1String(".example")) || host.endsWith(QLatin1String(".invalid"))) {
        m_report.Event(QStringLiteral("refused"), {{QStringLiteral("url"), m_options.infoUrl},
                                                  {QStringLiteral("reason"), QStringLiteral("placeholder")}});
        CouldNotCheck(QStringLiteral("dia chi thong tin cap nhat chua duoc thiet lap"), QStringLiteral("placeholder"),
                      false);
        return;
    }
    Check();
}

void UpdateChecker::Check()
{
    if (m_finished)
        return;
    // Offline fails without asking, Auto asks the isOnline hook, and any other state goes straight
    // to the request; being offline is retryable.
    if (m_options.netState == NetState::Offline || (m_options.netState == NetState::Auto && !isOnline())) {
        CouldNotCheck(QStringLiteral("may tinh chua ket noi Internet"), QStringLiteral("offline"), true);
        return;
    }
    m_report.Event(QStringLiteral("request"), {{QStringLiteral("url"), m_options.infoUrl}});
    m_fetcher.Start(QUrl(m_options.infoUrl, QUrl::StrictMode));
}

void UpdateChecker::OnFetched(const FetchResult& result)
{
    // A result that arrives after Finish is dropped, so only one exit is ever reported.
    if (m_finished)
        return;
    if (result.failure != FetchFailure::None) {
        m_report.Event(QStringLiteral("failed"), {{QStringLiteral("reason"), FailureName(result.failure)},
                                                 {QStringLiteral("detail"), result.detail}});
        CouldNotCheck(FailureReason(result.failure), result.detail, true);
        return;
    }
    const UpdateInfo info = ReadUpdateInfo(result.body, m_installed);
    if (!info.Decided()) {
        // When the information is undecided and names no problem, the report's detail falls back
        // to "no release is listed"; both cases are reported as "malformed".
        const QString detail = info.problem.isEmpty() ? QStringLiteral("no release is listed") : info.problem;
        m_report.Event(QStringLiteral("failed"), {{QStringLiteral("reason"), QStringLiteral("malformed")},
                                                 {QStringLiteral("detail"), detail}});
        CouldNotCheck(FailureReason(FetchFailure::TooLarge), detail, true);
        return;
    }
    // A newer release: the window is shown even in silent mode, and the check stays open until
    // Download or Decline calls Finish.
    if (info.newest) {
        m_newest = info.newest;
        m_details = Shown(UpdateDetailsText(m_installed, *info.newest, info.notes));
        showWindow(m_details);
        return;
    }
    // Up to date: the silent mode has nothing to show and ends at once.
    if (!m_options.silent)
        Box(BoxKind::Information, UpToDateText(m_options.productPage));
    Finish(ExitChecked);
}

void UpdateChecker::CouldNotCheck(const QString& reason, const QString& detail, bool retry)
{
    // Silent mode never shows a box from here: a retryable failure below maxRetries re-arms the
    // timer, and anything else exits.
    if (m_options.silent) {
        if (retry && m_retries < m_options.maxRetries) {
            m_retryTimer.start(m_options.retryMs);
            return;
        }
        Finish(ExitCouldNotCheck);
        return;
    }
    // Outside silent mode there is no retry, and the detail is not shown to the user.
    Q_UNUSED(detail);
    Box(BoxKind::Error, CouldNotCheckText(reason, m_options.productPage));
    Finish(ExitCouldNotCheck);
}

void UpdateChecker::Download()
{
    if (m_finished)
        return;
    // With no newer release or an empty link nothing is opened, yet the exit is still ExitChecked.
    if (m_newest && !m_newest->downloadLink.isEmpty()) {
        // Download links must pass the allowedHosts list from the options; the settings pages go
        // through CheckInfoAddress instead.
        const LinkCheck check = CheckLink(m_newest->downloadLink, m_options.allowedHosts);
        if (check.allowed) {
            m_report.Event(QStringLiteral("open"), {{QStringLiteral("url"), check.url.toString()}});
            openUrl(check.url);
        } else {
            m_report.Event(QStringLiteral("refused"), {{QStringLiteral("url"), m_newest->downloadLink},
                                                      {QStringLiteral("reason"), check.reason}});
            // The report keeps the link as given, not a parsed URL, and the exit that follows is
            // still ExitChecked.
            Box(BoxKind::Error, RefusedLinkText(m_newest->downloadLink, m_options.productPage));
        }
    }
    Finish(ExitChecked);
}

void UpdateChecker::Decline()
{
    Finish(ExitChecked);
}

void UpdateChecker::OpenHistoryPage()
{
    // Opening a page does not finish the check, so the window stays open.
    OpenSettingsPage(m_options.historyPage);
}

void UpdateChecker::OpenProductPage()
{
    OpenSettingsPage(m_options.productPage);
}

void UpdateChecker::OpenSettingsPage(const QString& page)
{
    // The pages come from the settings, not from the network, but they are
    // opened by the desktop all the same: https only.
    const LinkCheck check = CheckInfoAddress(page);
    // A refused page is only reported; the user sees no box.
    if (!check.allowed) {
        m_report.Event(QStringLiteral("refused"),
                       {{QStringLiteral("url"), page}, {QStringLiteral("reason"), check.reason}});
        return;
    }
    m_report.Event(QStringLiteral("open"), {{QStringLiteral("url"), check.url.toString()}});
    openUrl(check.url);
}

void UpdateChecker::Box(BoxKind kind, const QString& text)
{
    // Every box gets the same Latin-1 caption.
    showBox(kind, QString::fromLatin1(BoxCaption), Shown(text));
}

void UpdateChecker::Finish(int status)
{
    // Only the first call counts: its status is the one reported and emitted, and later calls from
    // the window or from late events do nothing.
    if (m_finished)
        return;
    m_finished = true;
    // Stopping the timer keeps a pending retry from sending a request after the exit.
    m_retryTimer.stop();
    m_report.Event(QStringLiteral("exit"), {{QStringLiteral("code"), status}});
    emit finished(status);
}

} // namespace kurvex::update
