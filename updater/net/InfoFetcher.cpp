/*
 * Fetches the update information into memory over https, one request after another along
 * redirects. Start resets the state of the last fetch, arms one deadline for the whole transfer
 * and calls Request, which sends a GET and hooks the reply's signals; the size watchers and the
 * deadline only record an abort reason and abort. OnFinished sorts each completed reply in a fixed
 * order: recorded abort, TLS errors, redirects (sent back through Request), cancellation, HTTP
 * status, network error, then body size. Finish ignores calls once m_done is set.
 */
#include "updater/net/InfoFetcher.h"

#include "updater/info/UpdateInfo.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>

namespace kurvex::update {

namespace {

// Counts followed redirects: five are followed, and a sixth redirect answer ends the fetch,
// because the check comes before the increment.
constexpr int MaxRedirects = 5;

bool IsRedirect(int status)
{
    // Other 3xx answers such as 300 or 304 are not followed; they fall through to the status check
    // and fail as HttpStatus.
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

InfoFetcher::InfoFetcher(int timeoutMs, QList<QSslCertificate> extraCa, QObject* parent)
    : QObject(parent), m_timeoutMs(timeoutMs), m_extraCa(std::move(extraCa)),
      m_manager(new QNetworkAccessManager(this))
{
    m_deadline.setSingleShot(true);
    // The timer only records Timeout and aborts; the abort makes the reply finish, and OnFinished
    // reports this reason because it checks m_abortReason first. With no reply in flight nothing
    // else happens.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        m_abortReason = FetchFailure::Timeout;
        m_abortDetail = QStringLiteral("no complete answer within %1 ms").arg(m_timeoutMs);
        if (m_reply)
            m_reply->abort();
    });
}

InfoFetcher::~InfoFetcher()
{
    if (m_reply) {
        // Disconnecting first keeps the abort from reaching OnFinished while this object is being
        // destroyed, so no finished() is emitted then.
        m_reply->disconnect(this);
        m_reply->abort();
    }
}

void InfoFetcher::Start(const QUrl& url)
{
    // Clearing m_done is what lets Finish emit again for this fetch.
    m_done = false;
    m_redirects = 0;
    m_sslErrors.clear();
    m_abortReason = FetchFailure::None;
    m_abortDetail.clear();
    // Failures found before any transfer are still delivered from the event
    // loop, as every other result is.
    if (!QSslSocket::supportsSsl()) {
        QTimer::singleShot(0, this, [this] {
            Finish(FetchFailure::NoTls, QStringLiteral("TLS is not available on this system"));
        });
        return;
    }
    if (url.scheme() != QLatin1String("https")) {
        QTimer::singleShot(0, this, [this] {
            Finish(FetchFailure::RefusedRedirect, QStringLiteral("not an https address"));
        });
        return;
    }
    // Armed here and not in Request, so every redirect shares this one limit.
    m_deadline.start(m_timeoutMs);
    Request(url);
}

void InfoFetcher::Request(const QUrl& url)
{
    QNetworkRequest request(url);
    // Starting from the default configuration keeps the system's certificates; the extra ones are
    // added beside them, and VerifyPeer makes the handshake fail on any certificate that cannot be
    // verified.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    tls.setProtocol(QSsl::SecureProtocols);
    if (!m_extraCa.isEmpty())
        tls.addCaCertificates(m_extraCa);
    request.setSslConfiguration(tls);
    // Redirects come back here (OnFinished) to be looked at before they are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // No cached answer is read or stored, and no cookie is kept between requests.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    // A per-request limit on top of the deadline; a reply cancelled this way arrives without a
    // recorded reason and is reported as Timeout below.
    request.setTransferTimeout(m_timeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("UpdateKurvex"));

    m_reply = m_manager->get(request);
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError>& errors) {
        // Noted for the report only: the errors are never ignored, so the
        // connection fails.
        for (const QSslError& e : errors)
            m_sslErrors += (m_sslErrors.isEmpty() ? QString() : QStringLiteral("; ")) + e.errorString();
    });
    // Headers are checked as soon as they arrive, redirect answers included: an announced length
    // of 70000 is over 65536 and aborts before any body. The None test keeps a reason already
    // recorded, such as Timeout, from being replaced.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > MaxInfoBytes && m_abortReason == FetchFailure::None) {
            m_abortReason = FetchFailure::TooLarge;
            m_abortDetail = QStringLiteral("the reply announces %1 bytes").arg(length.toLongLong());
            reply->abort();
        }
    });
    // The size is watched as it arrives (a reply that announces no length
    // is cut off at the limit); the data is taken when the reply is complete.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64) {
        // Catches a reply with no announced length: at 65537 received bytes it is aborted.
        if (received > MaxInfoBytes && m_abortReason == FetchFailure::None) {
            m_abortReason = FetchFailure::TooLarge;
            m_abortDetail = QStringLiteral("the reply is larger than %1 bytes").arg(MaxInfoBytes);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::finished, this, &InfoFetcher::OnFinished);
}

void InfoFetcher::OnFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared before anything else so a second call finds nothing; deleteLater keeps the reply
    // readable until this call returns.
    m_reply = nullptr;
    reply->deleteLater();

    const QNetworkReply::NetworkError error = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString errorText = reply->errorString();
    // First, because every abort also leaves a cancelled error that would otherwise be reported as
    // Timeout with the network library's text.
    if (m_abortReason != FetchFailure::None) {
        Finish(m_abortReason, m_abortDetail);
        return;
    }
    // A failed handshake has no HTTP status, so TLS is decided before redirects and status.
    if (!m_sslErrors.isEmpty() || error == QNetworkReply::SslHandshakeFailedError) {
        Finish(FetchFailure::Tls, m_sslErrors.isEmpty() ? errorText : m_sslErrors);
        return;
    }
    if (IsRedirect(status)) {
        const QUrl location = reply->header(QNetworkRequest::LocationHeader).toUrl();
        const QUrl target = reply->url().resolved(location);
        if (location.isEmpty() || !target.isValid()) {
            Finish(FetchFailure::HttpStatus, QStringLiteral("HTTP status %1 without a location").arg(status));
            return;
        }
        if (target.scheme() != QLatin1String("https")) {
            // Emitted before Finish, so listeners learn the refused address before the result.
            emit redirectRefused(target);
            Finish(FetchFailure::RefusedRedirect,
                   QStringLiteral("redirect to %1 refused: only https is followed").arg(target.toString()));
            return;
        }
        if (m_redirects == MaxRedirects) {
            Finish(FetchFailure::RefusedRedirect, QStringLiteral("more than %1 redirects").arg(MaxRedirects));
            return;
        }
        ++m_redirects;
        emit redirected(target);
        Request(target);
        return;
    }
    if (error == QNetworkReply::OperationCanceledError || error == QNetworkReply::TimeoutError) {
        Finish(FetchFailure::Timeout, errorText);
        return;
    }
    // A 404 is reported as "HTTP status 404" rather than the network library's error text, since
    // such answers also carry an error.
    if (status != 0 && status != 200) {
        Finish(FetchFailure::HttpStatus, QStringLiteral("HTTP status %1").arg(status));
        return;
    }
    if (error != QNetworkReply::NoError) {
        Finish(FetchFailure::Network, errorText);
        return;
    }
    // Reached with no error and status 0: the answer carried no HTTP status at all.
    if (status != 200) {
        Finish(FetchFailure::HttpStatus, QStringLiteral("no HTTP status"));
        return;
    }
    // One byte more than the limit is read, so exactly 65536 bytes is accepted and 65537 refused
    // even if progress never crossed the limit.
    QByteArray body = reply->read(MaxInfoBytes + 1);
    if (body.size() > MaxInfoBytes) {
        Finish(FetchFailure::TooLarge, QStringLiteral("the reply is larger than %1 bytes").arg(MaxInfoBytes));
        return;
    }
    // Marks the fetch done and stops the deadline as Finish does, but hands over the body and the
    // final address.
    m_done = true;
    m_deadline.stop();
    FetchResult result;
    result.body = std::move(body);
    result.finalUrl = reply->url();
    emit finished(result);
}

void InfoFetcher::Finish(FetchFailure failure, const QString& detail)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    FetchResult result;
    result.failure = failure;
    result.detail = detail;
    emit finished(result);
}

} // namespace kurvex::update
