#pragma once
// Symbolic differentiation of formulas, purely as text.
//
// The differentiator splits a formula at its top-level operators, applies the
// sum, difference, product, quotient and power rules and a rule table for the
// 32 functions of the vocabulary, and glues the pieces back together as text
// with little simplification. The result is a formula in user notation that
// TranslateFormula and CheckFormula accept, so it can be shown, stored and
// differentiated again. The variable is always "x".
//
// Derivative texts grow quickly (about eight-fold per order for a quotient), so
// every operation here stops with DerivativeStatus::TooComplex instead of
// exhausting memory or the stack: once a result would be refused by the check
// for its length or nesting (MaxFormulaLength, MaxNestingDepth after
// translation), once a piece under construction passes MaxDerivativeLength,
// or once the recursion passes MaxDerivativeDepth.

#include "engine/formula/Parameters.h"

#include <functional>
#include <string>
#include <string_view>

namespace kurvex {

/// Longest text (input or piece under construction) the differentiator handles.
constexpr std::size_t MaxDerivativeLength = 100000;
/// Deepest recursion of one differentiation (about four levels per bracket).
constexpr int MaxDerivativeDepth = 2000;
/// Highest order DifferentiateTimes accepts.
constexpr int MaxDerivativeOrder = 255;

/// How a differentiation ended.
enum class DerivativeStatus {
    Ok,
    Unrecognized, ///< a piece was neither variable, number, operation, call nor group, or the result
                  ///< does not pass the check (the input was not a valid formula)
    TooComplex,   ///< the result or a piece grew past the limits, or the recursion went too deep
    Cancelled,    ///< the caller's progress callback asked to stop
    BadOrder,     ///< the order is outside 0 … MaxDerivativeOrder
};

/// A derivative with the way it ended. On TooComplex, Cancelled and BadOrder
/// the text is empty; on Unrecognized it holds what could be built.
struct DerivativeResult {
    std::string text;
    DerivativeStatus status = DerivativeStatus::Ok;
    int ordersDone = 0; ///< orders completed (DifferentiateTimes)

    bool ok() const { return status == DerivativeStatus::Ok; }
};

/// Asked before each order and now and then during one with the order being
/// computed; returning false cancels the differentiation.
using DerivativeProgress = std::function<bool(int order)>;

/// A short English description of a status, for messages.
const char* DerivativeStatusText(DerivativeStatus status);

/// The derivative with respect to x of a formula in user notation, with its status.
DerivativeResult DifferentiateDetailed(std::string_view text, const ParameterList& parameters = {},
                                       const DerivativeProgress& progress = {});

/// The n-th derivative (n = 0 gives the text unchanged), with its status.
/// Stops early once a derivative is "0"; all later ones are "0" too.
DerivativeResult DifferentiateTimesDetailed(std::string_view text, int n,
                                            const ParameterList& parameters = {},
                                            const DerivativeProgress& progress = {});

/// The derivative with respect to x of a formula in user notation ("" when it
/// could not be built; `status`, when given, says why).
std::string Differentiate(std::string_view text, const ParameterList& parameters = {},
                          DerivativeStatus* status = nullptr);

/// The n-th derivative: Differentiate applied n times ("" on failure, see `status`).
std::string DifferentiateTimes(std::string_view text, int n, const ParameterList& parameters = {},
                               DerivativeStatus* status = nullptr);

/// The recursive core on a text already translated with keepMinus = true.
/// `inner` is true only for the contents of a bracketed group. The result is
/// in the same translated notation ("log(" is the natural logarithm).
std::string DifferentiateExpression(std::string_view text, bool inner,
                                    DerivativeStatus* status = nullptr);

/// True when `ch` occurs outside all brackets (depth counted from the left).
bool HasTopLevel(std::string_view text, char ch);
/// The text, bracketed unless it is one group, "x", or a number ≥ 0.
std::string WrapOperand(std::string_view text);
/// As WrapOperand, and also unchanged when it has no top-level "+" or "-".
std::string WrapSum(std::string_view text);
/// The text without one top-level factor "1" («1*x» → "x", "*1" → "").
std::string DropUnitFactor(std::string_view text);
/// "" for "^1" or "^ 1", else the text.
std::string DropFirstPower(std::string_view text);

} // namespace kurvex
