#pragma once
// Which addresses the checker may hand to the desktop to open. The download
// link comes from the network, so it is read strictly: only an https address
// on one of the maker's hosts (a setting) is ever opened. Anything else -- a
// local file, a program, a script, plain http, another host, an address with
// a user name in it -- is shown as text and refused.

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kurvex::update {

/// The longest link accepted.
inline constexpr qsizetype MaxLinkLength = 2048;

struct LinkCheck {
    bool allowed = false;
    QUrl url;        ///< the parsed address, when allowed
    QString reason;  ///< why it was refused (for the report)
};

/// Checks a link against the allowed hosts (compared without regard to case).
LinkCheck CheckLink(const QString& link, const QStringList& allowedHosts);

/// Checks an address given for the update information: https only.
LinkCheck CheckInfoAddress(const QString& address);

} // namespace kurvex::update
