#pragma once
// Character classes, the function vocabulary and the text rewrites shared by
// checking, translation, differentiation and the editors.
//
// Formulas are byte strings (UTF-8 from the user); only ASCII letters count as
// letters, so any other character makes a formula invalid rather than being
// misread. Positions in the interfaces below are 1-based where the text rules
// count from 1 (ReplaceSpan), 0-based everywhere else.

#include "engine/formula/Parameters.h"

#include <string>
#include <string_view>

namespace kurvex {

/// Longest formula text the engine accepts; longer texts are refused by the check.
constexpr std::size_t MaxFormulaLength = 20000;
/// Deepest bracket nesting the engine accepts.
constexpr int MaxNestingDepth = 200;

/// "a" to "z" by character code; anything else (also "" and non-ASCII) is not a letter.
bool IsLetter(std::string_view ch);
/// "0" to "9" or ".".
bool IsDigitOrPoint(std::string_view ch);
/// One of "+", "-", "*", "/", "^".
bool IsOperatorChar(std::string_view ch);
/// True for exactly the 32 names of the function vocabulary.
bool IsFunctionName(std::string_view name);

/// Every occurrence of `from` (non-empty) replaced by `to`, in one pass that
/// never rescans what it wrote.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// ASCII lower case; other bytes are kept.
std::string LowerAscii(std::string_view text);

/// Absolute-value bars to "abs(" ... ")" (lower-cases the text).
std::string ConvertBars(std::string_view text);
/// Every whole-word occurrence of `symbol` (not next to a letter) replaced; case-insensitive.
std::string SubstituteSymbol(std::string_view text, std::string_view symbol, std::string_view replacement);
/// Makes the products of one-letter parameters explicit: where a letter that
/// is a parameter stands next to a variable letter (x, y, t), to pi or to
/// another parameter letter, a "*" goes between them, as «2x» is a product
/// («ax^2» → «a*x^2» with the parameter a). Function names keep their meaning
/// («atan», «exp», «asin» are never cut), and a word that is itself a
/// parameter's name stays whole. Without one-letter parameters the text is
/// returned as it is.
std::string InsertParameterProducts(std::string_view text, const ParameterList& parameters);
/// Each parameter replaced by its value in brackets, in list order (after
/// InsertParameterProducts, so that «ax» reads as a times x).
std::string SubstituteParameters(std::string_view text, const ParameterList& parameters);
/// The first `before` characters, then `insertion`, then the text from position before+count+1 on.
std::string ReplaceSpan(std::string_view text, int before, int count, std::string_view insertion);
/// Folds runs of "+" and "-" (ten replace-all passes).
std::string FoldSigns(std::string_view text);
/// Makes products with the variables explicit for storing: «2x» → «2*x», «)x» → «)*x»,
/// and, given the document's parameters, «ax» → «a*x» (InsertParameterProducts),
/// so that the stored formula names its variable on its own wherever it stands.
std::string InsertImplicitProducts(std::string_view text, const ParameterList& parameters = {});

/// A number written for pasting into a formula: plain positional decimal, point
/// separator, at most 15 significant digits, never exponent form, never "-0".
std::string FormulaNumber(double value);

} // namespace kurvex
