// Settings and records as the engine's analysis inputs.

#include "document/analysis/AnalysisSettings.h"

#include <algorithm>

namespace kurvex {

ResultFormat ResultFormatOf(const Settings& settings)
{
    ResultFormat format;
    // Rounding digits are held to 0 to 6. For example, 9 gives 6 and -1 gives 0.
    format.decimals = std::clamp(settings.roundingDigits, 0, 6);
    format.exact = settings.restoreExactValues;
    format.tolerance = settings.restoreTolerance;
    return format;
}

CurveKind KindOf(const FunctionRecord& function)
{
    // A kind text that CurveKindOf cannot read falls back to y=f(x).
    return CurveKindOf(function.kind.toStdString()).value_or(CurveKind::YofX);
}

IntervalInputs IntervalInputsOf(const FunctionRecord& function, const Settings& settings, const VisibleRange& view)
{
    IntervalInputs in;
    in.restricted = function.restricted;
    in.domainFrom = function.domainFrom;
    in.domainTo = function.domainTo;
    in.wideMode = settings.studyInfinityMode;
    in.wideFrom = settings.negativeInfinity;
    in.wideTo = settings.positiveInfinity;
    // For x=f(y), the variable runs along y, so the visible y range is taken instead of the x
    // range. With view x -10..10 and y -3..3, an x=f(y) function gets -3..3.
    const bool alongY = KindOf(function) == CurveKind::XofY;
    in.visibleFrom = alongY ? view.yMin : view.xMin;
    in.visibleTo = alongY ? view.yMax : view.xMax;
    return in;
}

ParameterList EvaluatorParameters(const Document& doc)
{
    ParameterList out;
    // Reserved from parameterCount, which is cast to size_t.
    out.reserve(static_cast<std::size_t>(doc.parameterCount()));
    for (const ParameterRecord& p : doc.parameters)
        out.push_back({p.symbol.toStdString(), p.value});
    return out;
}

std::vector<FamilyParameter> FamilyParametersOf(const Document& doc)
{
    std::vector<FamilyParameter> out;
    out.reserve(static_cast<std::size_t>(doc.parameterCount()));
    for (const ParameterRecord& p : doc.parameters)
        out.push_back({p.symbol.toStdString(), p.value, p.rangeFrom, p.rangeTo});
    return out;
}

} // namespace kurvex
