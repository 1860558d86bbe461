#pragma once
// The derivatives window: the first, second and n-th derivative (n from 1
// to 255) of a "y=f(x)" or "x=f(y)" formula, written as a textbook writes
// them (Differentiate).
//
// A derivative whose text passes the size the formula check accepts (or one
// with a coefficient past what a number holds) ends the
// search with a line that says so, as does a stop; the orders found before
// stay shown.

#include "engine/analysis/CurveKind.h"
#include "engine/analysis/ResultLine.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <array>
#include <string>
#include <vector>

namespace kurvex {

/// Why the derivatives window stopped, when it did.
enum class DerivativesStatus {
    Ok,
    InvalidFormula,  ///< message 5
    BadOrder,        ///< the order is outside 1 to 255: message 13
    TooComplex,      ///< a derivative passed the size bound, or a coefficient what a number holds
    Failed,          ///< a derivative could not be written
    Cancelled,       ///< stopped by the user
};

struct DerivativesQuery {
    CurveKind kind = CurveKind::YofX;
    std::string formula;  ///< in the function's variable
    int order = 3;        ///< the order of the third box, 1 to 255
};

struct DerivativesResult {
    CurveKind kind = CurveKind::YofX;
    DerivativesStatus status = DerivativesStatus::Ok;
    int order = 3;
    /// `kq(0)` … `kq(2)`: the first, second and n-th derivative, in the
    /// function's variable ("" where it was not found).
    std::array<std::string, 3> formulas;
    /// The three rows: the check-box captions ("f'(x)=", "f''(x)=",
    /// "f^(n)(x)=") with the formulas.
    std::array<ResultLine, 3> rows;
    /// Why the search ended early (empty when it did not).
    ResultLine message;
    int failedOrder = 0;  ///< the order that passed the size bound or failed

    /// The rows, then the message when there is one.
    std::vector<ResultLine> Lines() const;
};

/// The three check-box captions of a kind and order.
std::array<std::string, 3> DerivativeCaptions(CurveKind kind, int order);

/// Computes the three derivatives; the progress is asked before each order
/// and now and then during one.
DerivativesResult FindDerivatives(EvaluatorContext& context, const DerivativesQuery& query,
                                  const Progress& progress = {});

/// The caption of the derivatives window.
inline constexpr const char* DerivativesCaption = "Tim dao ham ham so y=f(x) va x=f(y)";

} // namespace kurvex
