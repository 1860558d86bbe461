#pragma once
// The five kinds of function, as the analyses see them: the kind text a
// FunctionRecord stores ("y=f(x)", "x=f(y)", "Thamso", "Toadocuc",
// "Thucnghiem") and the variable each kind's formula is written in.

#include <optional>
#include <string_view>

namespace kurvex {

enum class CurveKind {
    YofX,        ///< "y=f(x)"
    XofY,        ///< "x=f(y)"
    Parametric,  ///< "Thamso": x(t), y(t)
    Polar,       ///< "Toadocuc": r(t)
    Data,        ///< "Thucnghiem": a list of data points
};

/// The kind of a kind text; nothing for a text that names no kind.
std::optional<CurveKind> CurveKindOf(std::string_view text);

/// The kind text a FunctionRecord stores.
std::string_view KindText(CurveKind kind);

/// The letter of the variable a formula of this kind is written in: x, y or t.
char VariableOf(CurveKind kind);

/// "y=f(x)" and "x=f(y)": the kinds whose roots, limits and derivatives are read.
inline bool IsCartesian(CurveKind kind)
{
    return kind == CurveKind::YofX || kind == CurveKind::XofY;
}

} // namespace kurvex
