// The interval an analysis searches.

#include "engine/analysis/AnalysisInterval.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

// An interval of zero width, where from equals to, counts as usable. A NaN or infinite end, or
// reversed ends, do not.
bool AnalysisInterval::Usable() const
{
    return std::isfinite(from) && std::isfinite(to) && from <= to;
}

double RoundToDecimals(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    // Decimals are held between 0 and 15, so the scale never exceeds 10^15.
    decimals = std::clamp(decimals, 0, 15);
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    // Beyond 2^52 a double holds no fraction: it is already rounded.
    if (!(std::fabs(scaled) < 4503599627370496.0))
        return value;
    // nearbyint rounds halves to even in the default rounding mode.
    const double r = std::nearbyint(scaled) / scale;
    // A negative-zero result, such as -0.004 at 2 decimals produces, is returned as plain 0.
    return r == 0.0 ? 0.0 : r;
}

double WholeTowardZero(double value)
{
    const double r = std::trunc(value);
    // trunc cuts toward zero, so -2.7 gives -2. -0.3 gives plain 0 rather than negative zero.
    return r == 0.0 ? 0.0 : r;
}

AnalysisInterval ComputeAnalysisInterval(const IntervalInputs& inputs, IntervalRounding rounding, int decimals)
{
    AnalysisInterval out;
    // A restricted domain wins over wide mode, and wide mode wins over the view. Only the view
    // case rounds its ends, and only wide mode marks both ends as wide.
    if (inputs.restricted) {
        out.from = inputs.domainFrom;
        out.to = inputs.domainTo;
        out.source = IntervalSource::Restricted;
        return out;
    }
    if (inputs.wideMode) {
        out.from = inputs.wideFrom;
        out.to = inputs.wideTo;
        out.source = IntervalSource::Wide;
        out.fromIsWide = true;
        out.toIsWide = true;
        return out;
    }
    out.source = IntervalSource::View;
    if (rounding == IntervalRounding::WholeTowardZero) {
        out.from = WholeTowardZero(inputs.visibleFrom);
        out.to = WholeTowardZero(inputs.visibleTo);
    } else {
        out.from = RoundToDecimals(inputs.visibleFrom, decimals);
        out.to = RoundToDecimals(inputs.visibleTo, decimals);
    }
    return out;
}

} // namespace kurvex
