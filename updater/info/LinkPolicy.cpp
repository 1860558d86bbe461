#include "updater/info/LinkPolicy.h"

namespace kurvex::update {

namespace {

LinkCheck Refuse(const QString& reason) { return LinkCheck{false, QUrl(), reason}; }

/// The parts every address must pass: a plain https address with a host and
/// no user name, password, blanks or control characters.
LinkCheck CheckHttps(const QString& link)
{
    if (link.isEmpty())
        return Refuse(QStringLiteral("empty"));
    if (link.size() > MaxLinkLength)
        return Refuse(QStringLiteral("too long"));
    for (QChar c : link) {
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return Refuse(QStringLiteral("blank or control character"));
    }
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return Refuse(QStringLiteral("not an address"));
    if (url.scheme() != QLatin1String("https"))
        return Refuse(QStringLiteral("scheme %1 is not https").arg(url.scheme()));
    if (url.host().isEmpty())
        return Refuse(QStringLiteral("no host"));
    // "https://maker@other.host/" reads as the maker's address to a person.
    if (!url.userInfo().isEmpty())
        return Refuse(QStringLiteral("user name in the address"));
    return LinkCheck{true, url, QString()};
}

} // namespace

LinkCheck CheckLink(const QString& link, const QStringList& allowedHosts)
{
    LinkCheck check = CheckHttps(link);
    if (!check.allowed)
        return check;
    if (check.url.port() != -1 && check.url.port() != 443)
        return Refuse(QStringLiteral("port %1").arg(check.url.port()));
    const QString host = check.url.host();  // lower case, international names decoded
    for (const QString& allowed : allowedHosts) {
        if (!allowed.isEmpty() && host.compare(allowed.trimmed(), Qt::CaseInsensitive) == 0)
            return check;
    }
    return Refuse(QStringLiteral("host %1 is not the maker's").arg(host));
}

LinkCheck CheckInfoAddress(const QString& address)
{
    return CheckHttps(address);
}

} // namespace kurvex::update
