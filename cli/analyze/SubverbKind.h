#pragma once
// The --kind option of the analysis sub-verbs of the domain, asymptotes,
// table, extrema, maximum and minimum and convexity windows.

#include "cli/Cli.h"

#include "engine/analysis/CurveKind.h"

#include <string>

namespace kurvex::cli {

/// The kind given with --kind (default "y=f(x)"): "y=f(x)" or "x=f(y)", and
/// also "Toadocuc" and "Thamso" when `curves` is set; a usage error for any other.
inline CurveKind SubverbKind(const Args& args, bool curves)
{
    const std::string text = args.Value("kind").value_or("y=f(x)");
    const std::optional<CurveKind> kind = CurveKindOf(text);
    if (!kind || *kind == CurveKind::Data || (!curves && !IsCartesian(*kind)))
        throw UsageError(curves ? "--kind takes y=f(x), x=f(y), Toadocuc or Thamso"
                                : "--kind takes y=f(x) or x=f(y)");
    return *kind;
}

} // namespace kurvex::cli
