/*
 * Reports the network as down only when a loaded reachability backend says Disconnected.
 */
#include "updater/net/Reachability.h"

#include <QNetworkInformation>

namespace kurvex::update {

bool SeemsOnline()
{
    // Loaded once per process; later calls reuse the result.
    static const bool loaded =
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    if (!loaded || !QNetworkInformation::instance())
        return true;
    return QNetworkInformation::instance()->reachability() != QNetworkInformation::Reachability::Disconnected;
}

} // namespace kurvex::update
