#pragma once
// The values window: the value of the selected function at a typed (or
// picked) value of its variable, the derivative there, and the two-sided and
// one-sided limits; for polar and parametric curves the point's coordinates.
//
// The typed value is a constant expression (decimal comma accepted), or "++"
// and "--" for +∞ and −∞. At ±∞ only the limits mean something: the value
// and derivative rows show "#" (reading "++" as a number would give 0, and
// f(0) is no value at infinity). The derivative row is the value of the
// derivative as a textbook writes it (Differentiate), which has no value at
// a corner or a jump («|x|» at 0, «int(x)» at 2, «sgn(x)» at 0): "#" there,
// as it is wherever the function itself is undefined.

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"

#include <optional>
#include <string>
#include <vector>

namespace kurvex {

struct ValuesQuery {
    CurveKind kind = CurveKind::YofX;
    std::string formula;   ///< in the function's variable
    std::string formula2;  ///< y(t) of a "Thamso" curve
    std::string point;     ///< the typed value of the variable, "++" or "--"
    /// The derivative of a Cartesian formula written in x, when the caller
    /// already has it (computed once per window); empty: computed here.
    std::string derivative;
};

struct ValuesResult {
    CurveKind kind = CurveKind::YofX;
    bool valid = true;     ///< the formula passed the check
    bool computed = false; ///< false: the typed text is no value; the result boxes are emptied
    /// The rows of the window: `gt1` (the typed value) and `gt2` … (as the
    /// kind has them), each with its label as caption.
    std::vector<ResultLine> rows;
    /// The point, when both of its coordinates are numbers (marked and placed).
    std::optional<ResultPoint> point;
    /// The derivative used (Cartesian kinds), for the next computation.
    std::string derivative;

    std::vector<ResultLine> Lines() const { return rows; }
};

/// The rows of a kind with their labels and empty values, as the window
/// opens: four to six rows.
std::vector<ResultLine> ValueRows(CurveKind kind);

/// Computes the rows for the typed value. Loads slots 0 to 2.
ValuesResult ComputeValues(EvaluatorContext& context, const ValuesQuery& query, const ResultFormat& format);

/// The caption of the values window.
inline constexpr const char* ValuesCaption = "Luong gia, gioi han, dao ham ham so ";

} // namespace kurvex
