#pragma once
// Progress reporting and cancelling of long engine loops. The engine never
// pumps window events: a caller that shows progress passes a callback, and
// the user interface decides how often it really repaints.

#include <functional>

namespace kurvex {

/// Called with the fraction done (0 to 1); returning false stops the work,
/// which then ends cleanly with what it had.
using Progress = std::function<bool(double fraction)>;

/// Reports progress when a callback is set; true means go on.
inline bool ReportProgress(const Progress& progress, double fraction)
{
    return !progress || progress(fraction);
}

} // namespace kurvex
