#pragma once
// Symbolic differentiation of formulas, written as a textbook writes the
// result.
//
// A formula is read into an expression tree (the grammar the evaluator
// compiles), differentiated there by the plain rules, simplified as a
// teacher simplifies (numbers folded, like terms collected, common factors
// taken out, one fraction over a common denominator with its numerator
// expanded, factors cancelled only where that keeps the domain) and written
// back in school notation: «x^4-2x^2» gives "4*x^3-4*x", «(2x+1)/(x-1)»
// gives "-3/(x-1)^2", «x*e^(-x)» gives "(1-x)*e^(-x)". The result is a
// formula that TranslateFormula and CheckFormula accept, so it can be shown,
// stored and differentiated again; it is undefined exactly where the plain
// derivative is, and at the corners of |u| and the jumps of sgn and int,
// where no derivative exists. The variable is always "x".
//
// The earlier textual method (DifferentiateTextually) applies the rules to
// the text itself and glues the pieces together with little simplification;
// it is kept as the reference the benchmark compares with.
//
// Every operation stops with DerivativeStatus::TooComplex instead of
// exhausting memory or the stack: once a result would be refused by the
// check for its length or nesting (MaxFormulaLength, MaxNestingDepth after
// translation), once a tree or a piece under construction passes its limit,
// or once the input is nested deeper than the reader follows
// (MaxParseNesting; MaxDerivativeDepth for the textual method).

#include "engine/formula/Parameters.h"

#include <functional>
#include <string>
#include <string_view>

namespace kurvex {

/// Longest text (input or piece under construction) the differentiator handles.
constexpr std::size_t MaxDerivativeLength = 100000;
/// Deepest recursion of one textual differentiation (about four levels per bracket).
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

/// A derivative with the way it ended. Unless it is Ok the text is empty
/// (the textual method keeps on Unrecognized what it could build).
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

/// How a derivative is written.
enum class DerivativeForm {
    Textbook,  ///< simplified as a textbook writes it (what every caller gets)
    Plain,     ///< the plain rules on the tree, nothing simplified
    Automatic, ///< the plain rules and only what a computer algebra system does on
               ///< its own (numbers folded, like terms and equal bases collected)
};

/// The derivative with respect to x of a formula in user notation, written in
/// the given form, with its status.
DerivativeResult DifferentiateAs(std::string_view text, DerivativeForm form, const ParameterList& parameters = {},
                                 const DerivativeProgress& progress = {});

/// The n-th derivative in the given form, each order written in that form
/// and read back for the next one.
DerivativeResult DifferentiateTimesAs(std::string_view text, int n, DerivativeForm form,
                                      const ParameterList& parameters = {}, const DerivativeProgress& progress = {});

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

/// The derivative by the earlier textual method: the rules applied to the
/// text, pieces glued together with little simplification.
DerivativeResult DifferentiateTextually(std::string_view text, const ParameterList& parameters = {},
                                        const DerivativeProgress& progress = {});

/// The n-th derivative by the earlier textual method.
DerivativeResult DifferentiateTimesTextually(std::string_view text, int n, const ParameterList& parameters = {},
                                             const DerivativeProgress& progress = {});

/// The recursive core of the textual method on a text already translated with keepMinus = true.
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
