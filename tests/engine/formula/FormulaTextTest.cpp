/*
 * Exercises the text helpers that rewrite a typed formula before it is translated:
 * single-character classes, the function-name vocabulary, bars to abs(), symbol and parameter
 * substitution, number formatting, span replacement, sign folding and implicit products. Each
 * helper is tested on its own with literal input and output pairs, so a failure names the exact
 * string that changed. The implicit-product tests also pin how parameter letters, blanks and
 * function names interact, since later substitution depends on that stored form.
 */
#include "engine/formula/FormulaText.h"

#include <gtest/gtest.h>

using namespace kurvex;

// Each class accepts exactly one ASCII character: IsLetter takes only lowercase a to z, and the
// empty string, two letters, an uppercase letter and a two-byte non-ASCII string are all refused.
TEST(CharacterClasses, OnlyOneAsciiCharacterCounts)
{
    EXPECT_TRUE(IsLetter("a"));
    EXPECT_TRUE(IsLetter("z"));
    for (const char* no : {"", "A", "1", "(", " ", "ab", "\xC3\xA1"})
        EXPECT_FALSE(IsLetter(no)) << no;
    for (const char* yes : {"0", "9", "."})
        EXPECT_TRUE(IsDigitOrPoint(yes)) << yes;
    EXPECT_FALSE(IsDigitOrPoint(","));
    for (const char* yes : {"+", "-", "*", "/", "^"})
        EXPECT_TRUE(IsOperatorChar(yes)) << yes;
    for (const char* no : {"", "(", "=", "+-"})
        EXPECT_FALSE(IsOperatorChar(no)) << no;
}

// The vocabulary has 32 entries. Near misses such as "sqrt" and "atn" are not in it;
// TranslateFormula renames them to sqr and atan. Uppercase is refused, so callers must lowercase
// first.
TEST(CharacterClasses, TheVocabularyHasExactlyItsNames)
{
    const char* names[] = {"sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan", "acsc", "asec",
                           "acot", "sinh", "cosh", "tanh", "sech", "csch", "coth", "asinh", "acosh", "atanh",
                           "acsch", "asech", "acoth", "log", "lg", "ln", "abs", "sgn", "int", "sqr", "exp"};
    for (const char* name : names)
        EXPECT_TRUE(IsFunctionName(name)) << name;
    for (const char* no : {"sqrt", "atn", "frac", "logn", "pi", "e", "x", "SIN", ""})
        EXPECT_FALSE(IsFunctionName(no)) << no;
}

// Input is lowercased ("|X|" gives abs(x)). For "|x||y|" the first bar opens abs(, and each later
// bar becomes a closing bracket, so the expected text is "abs(x))y)".
TEST(ConvertBars, BarsOpenAndCloseAbsoluteValues)
{
    const std::pair<const char*, const char*> cases[] = {
        {"|x-1|+2", "abs(x-1)+2"},
        {"||x|-1|", "abs(abs(x)-1)"},
        {"|X|", "abs(x)"},
        // A bar after a digit opens when none is open...
        {"2|x|", "2abs(x)"},
        {"2|x-1|", "2abs(x-1)"},
        {"2|x|+3|x-1|", "2abs(x)+3abs(x-1)"},
        // ...and closes when one is.
        {"|x-2|", "abs(x-2)"},
        {"|x||y|", "abs(x))y)"},
        {"|x|*|y|", "abs(x)*abs(y)"},
        {"sin(|x|)", "sin(abs(x))"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ConvertBars(in), out) << in;
}

// Matching ignores case on both sides and takes whole symbols only, so the a in tan and the t in
// sqrt are kept. The inserted text is never scanned again: a becomes a+a in "a+a" once per
// occurrence, giving four a's.
TEST(SubstituteSymbol, ReplacesWholeSymbolsOnlyAndNeverRescans)
{
    EXPECT_EQ(SubstituteSymbol("a*x+tan(x)", "a", "(2)"), "(2)*x+tan(x)");
    EXPECT_EQ(SubstituteSymbol("A*x", "a", "(2)"), "(2)*x");
    EXPECT_EQ(SubstituteSymbol("a*x", "A", "(2)"), "(2)*x");
    EXPECT_EQ(SubstituteSymbol("a+a", "a", "a+a"), "a+a+a+a");
    EXPECT_EQ(SubstituteSymbol("t^2+sqrt(t)", "t", "x"), "x^2+sqrt(x)");
}

TEST(SubstituteParameters, WritesPlainDecimalsInBrackets)
{
    // The values are written in brackets as positional decimals: 1e-5 becomes 0.00001 and 1.5e20
    // becomes 150000000000000000000.
    const ParameterList params = {{"a", 2}, {"b", -0.5}, {"c", 1e-5}, {"d", 1.5e20}};
    EXPECT_EQ(SubstituteParameters("a*x+b", params), "(2)*x+(-0.5)");
    // Exponent form would read as the constant e: «1E-05» is e minus 5.
    EXPECT_EQ(SubstituteParameters("c*x", params), "(0.00001)*x");
    EXPECT_EQ(SubstituteParameters("d", params), "(150000000000000000000)");
}

// Fifteen significant digits are kept. For example, 123456789012345678 rounds to 123456789012346
// and is then padded with zeros to its integer length. Also, -0.0 prints as 0.
TEST(FormulaNumber, FifteenDigitsPositionalNeverNegativeZero)
{
    const std::pair<double, const char*> cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {1.0 / 3.0, "0.333333333333333"}, {-2.5, "-2.5"},
        {1e-7, "0.0000001"}, {123456789012345678.0, "123456789012346000"}, {3.14159265358979, "3.14159265358979"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormulaNumber(value), text) << value;
}

// The arguments are text, start, length and insert text. A length of 0 inserts; a start past the
// end appends, so ("abc", 5, 3) gives "abcX".
TEST(ReplaceSpan, InsertsAndReplaces)
{
    EXPECT_EQ(ReplaceSpan("abcdef", 2, 0, "X"), "abXcdef");
    EXPECT_EQ(ReplaceSpan("abcdef", 2, 1, "X"), "abXdef");
    EXPECT_EQ(ReplaceSpan("abcdef", 0, 6, ""), "");
    EXPECT_EQ(ReplaceSpan("abc", 5, 3, "X"), "abcX");
}

// Each minus flips the sign: two give +, three give -, so "x-+-+-+2" with three minuses folds to
// "x-2".
TEST(FoldSigns, FoldsRunsOfSigns)
{
    EXPECT_EQ(FoldSigns("x+-+-2"), "x+2");
    EXPECT_EQ(FoldSigns("x--2"), "x+2");
    EXPECT_EQ(FoldSigns("x---2"), "x-2");
    EXPECT_EQ(FoldSigns("x-+-+-+2"), "x-2");
}

// Blanks, tabs and line breaks are removed. A star goes between a digit or ')' and a variable, and
// between a variable and '('. A digit before '(' or before a function name stays as typed.
TEST(InsertImplicitProducts, MakesVariableProductsExplicit)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2x + 3(x)", "2*x+3(x)"},
        {"(x+1)x", "(x+1)*x"},
        {"x(x+1)", "x*(x+1)"},
        {"pix", "pi*x"},
        {"2y-3t", "2*y-3*t"},
        {"x\r\n+\t1", "x+1"},
        // Function names that end in a variable letter stay whole.
        {"sqrt(x)+cot(x)+acot(x)", "sqrt(x)+cot(x)+acot(x)"},
        {"2sqrt(x)", "2sqrt(x)"},
        {"t(t+1)", "t*(t+1)"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(InsertImplicitProducts(in), out) << in;
}

TEST(InsertParameterProducts, ParameterLettersNextToFactorsAreProducts)
{
    // "x" and the longer names "k1" and "ab" are in the list but are never split off, and "c" is
    // not a parameter.
    const ParameterList params = {{"a", 2}, {"b", 3}, {"s", 1}, {"k1", 4}, {"ab", 5}, {"x", 9}};
    const std::pair<const char*, const char*> cases[] = {
        {"ax^2-3", "a*x^2-3"},
        {"AX+bx", "A*X+b*x"},
        {"bat", "b*a*t"},
        {"2ay+ta", "2a*y+t*a"},
        {"api+pia", "a*pi+pi*a"},
        // Function names stay whole, even where a parameter letter could start them.
        {"tan(x)+atan(x)+asin(x)+sin(sx)", "tan(x)+atan(x)+asin(x)+sin(s*x)"},
        {"exp(ax)+sqrt(bx)+atn(x)", "exp(a*x)+sqrt(b*x)+atn(x)"},
        {"xsin(x)", "xsin(x)"},
        // Not parameters: a longer name, x (always the variable), other letters.
        {"ab*x", "ab*x"}, {"k1x", "k1x"}, {"xy", "xy"}, {"cx", "cx"}, {"ae", "ae"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(InsertParameterProducts(in, params), out) << in;
    EXPECT_EQ(InsertParameterProducts("ax", {}), "ax");
    // Substitution then finds each parameter on its own.
    EXPECT_EQ(SubstituteParameters("ax^2-3", {{"a", 2}}), "(2)*x^2-3");
    // The stored form is explicit too, so that renaming the variable finds it.
    EXPECT_EQ(InsertImplicitProducts("a t^2+2bt", {{"a", 2}, {"b", 1}}), "a*t^2+2b*t");
    // With no parameters, the blank is dropped and the letters are glued together.
    EXPECT_EQ(InsertImplicitProducts("a t^2", {}), "at^2");
    // A parameter alone between blanks is not glued into another word (found
    // by the fuzz target): «a sinh(x)» stays a times sinh(x).
    const ParameterList ab = {{"a", 2}, {"b", 1}};
    EXPECT_EQ(InsertImplicitProducts("a sinh(x)+b\tcos(x)", ab), "a*sinh(x)+b*cos(x)");
    // A function name followed by a lone parameter gets brackets around that parameter. In "sin
    // ax" only the a goes inside, giving sin(a)*x.
    EXPECT_EQ(InsertImplicitProducts("sin a+ln a (x)+sin ax", ab), "sin(a)+ln(a)(x)+sin(a)*x");
    // Without the blank, "si n" joins into sin. The variable x before sin gets no star.
    EXPECT_EQ(InsertImplicitProducts("si n(x)+x sin(x)", ab), "sin(x)+xsin(x)");
}
