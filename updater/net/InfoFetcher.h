#pragma once
// Fetches the update information into memory over https. The certificate of
// the server is verified (errors are never ignored), the whole transfer,
// redirects included, has one time limit, redirects are followed only to
// https addresses (at most five, each one looked at here rather than inside
// the network library), and a reply bigger than MaxInfoBytes is cut off and
// refused. Nothing is written to disk and no cache is used, so every check
// sees the server's present answer.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace kurvex::update {

/// Why a fetch failed.
enum class FetchFailure {
    None,
    NoTls,            ///< no TLS support on this system
    Network,          ///< connection refused, host not found, reset...
    Tls,              ///< the certificate could not be verified
    Timeout,          ///< the time limit passed
    HttpStatus,       ///< the server answered with something else than 200
    TooLarge,         ///< the reply is bigger than the limit
    RefusedRedirect,  ///< a redirect to something else than https
};

struct FetchResult {
    FetchFailure failure = FetchFailure::None;
    QByteArray body;    ///< the reply, when failure is None
    QString detail;     ///< what went wrong, in English, for the report
    QUrl finalUrl;      ///< the address that answered (after redirects)
};

class InfoFetcher : public QObject {
    Q_OBJECT
public:
    /// `extraCa`: certificates trusted beside the system's.
    InfoFetcher(int timeoutMs, QList<QSslCertificate> extraCa, QObject* parent = nullptr);
    ~InfoFetcher() override;

    /// Starts a fetch of `url`; finished() follows exactly once.
    void Start(const QUrl& url);

signals:
    /// A redirect was followed to `url`.
    void redirected(const QUrl& url);
    /// A redirect to `url` was refused.
    void redirectRefused(const QUrl& url);
    void finished(const kurvex::update::FetchResult& result);

private:
    /// Sends one request (the first, or one after a redirect).
    void Request(const QUrl& url);
    void Finish(FetchFailure failure, const QString& detail);
    void OnFinished();

    int m_timeoutMs;
    QList<QSslCertificate> m_extraCa;
    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QString m_sslErrors;
    FetchFailure m_abortReason = FetchFailure::None;
    QString m_abortDetail;
    int m_redirects = 0;
    bool m_done = true;
};

} // namespace kurvex::update
