#include "document/model/ZoomTable.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

// Looks up levels and factors in ZoomTable: an exact-match search, a nearest level on a ratio
// scale, and a level-to-factor conversion that rounds and clamps.
int ZoomLevelOfFactor(double factor)
{
    for (std::size_t p = 0; p < ZoomTable.size(); ++p)
        if (ZoomTable[p] == factor)
            return static_cast<int>(p);
    return -1;
}

int NearestZoomLevel(double factor)
{
    if (!(factor > 0) || !std::isfinite(factor))
        return StandardZoomLevel;
    int best = 0;
    double bestDistance = INFINITY;
    for (std::size_t p = 0; p < ZoomTable.size(); ++p) {
        // Distance is the absolute log of the ratio, so 2.5 is nearer 3 (0.18) than 2 (0.22) and
        // gives level 11; on a tie the lower level stays.
        const double distance = std::fabs(std::log(factor / ZoomTable[p]));
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(p);
        }
    }
    return best;
}

double ZoomFactorOf(double zoomLevel)
{
    if (!std::isfinite(zoomLevel))
        return 1.0;
    const long level = std::clamp(std::lround(zoomLevel), 0L, static_cast<long>(ZoomTable.size()) - 1);
    return ZoomTable[static_cast<std::size_t>(level)];
}

} // namespace kurvex
