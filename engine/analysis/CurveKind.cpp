// The kind texts of functions.

#include "engine/analysis/CurveKind.h"

namespace kurvex {

std::optional<CurveKind> CurveKindOf(std::string_view text)
{
    // Texts are matched exactly, case included, and any other text gives nothing.
    if (text == "y=f(x)")
        return CurveKind::YofX;
    if (text == "x=f(y)")
        return CurveKind::XofY;
    if (text == "Thamso")
        return CurveKind::Parametric;
    if (text == "Toadocuc")
        return CurveKind::Polar;
    if (text == "Thucnghiem")
        return CurveKind::Data;
    return std::nullopt;
}

std::string_view KindText(CurveKind kind)
{
    switch (kind) {
    case CurveKind::YofX: return "y=f(x)";
    case CurveKind::XofY: return "x=f(y)";
    case CurveKind::Parametric: return "Thamso";
    case CurveKind::Polar: return "Toadocuc";
    // Data leaves the switch, so every path ends at the return below, which gives "Thucnghiem".
    case CurveKind::Data: break;
    }
    return "Thucnghiem";
}

char VariableOf(CurveKind kind)
{
    // Only "x=f(y)" uses y, and the two parameter kinds use t. "y=f(x)", data and any other value
    // fall through to x.
    switch (kind) {
    case CurveKind::XofY: return 'y';
    case CurveKind::Parametric:
    case CurveKind::Polar: return 't';
    case CurveKind::YofX:
    case CurveKind::Data: break;
    }
    return 'x';
}

} // namespace kurvex
