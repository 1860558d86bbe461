#pragma once
// Reads a translated formula into an expression tree, with the grammar the
// evaluator compiles: "^" binds tightest and groups from the left («2^3^2» is
// (2^3)^2), a sign binds below it («-x^2» is -(x^2)), then "*" and "/", then
// "+" and "-".

#include "engine/calculus/Expression.h"

#include <string_view>

namespace kurvex::tree {

/// How a reading ended.
enum class ParseFault {
    None,
    Syntax,  ///< not a formula of the vocabulary
    TooDeep, ///< nested deeper than MaxParseNesting
};

struct ParseResult {
    ExprPtr tree;  ///< null unless fault is None
    ParseFault fault = ParseFault::None;
};

/// Deepest nesting of brackets, signs and powers a reading follows.
constexpr int MaxParseNesting = 600;

/// Reads a formula translated by TranslateFormula (either minus form):
/// "log(" is the natural logarithm there, "lg(" the common one, "sqr(" the
/// square root. The number 3.14159265358979 that the translation writes
/// for pi is read back as pi. The variables y and t are read as constants.
ParseResult ParseExpression(std::string_view translated);

} // namespace kurvex::tree
