/*
 * Builds random formula text by recursive descent: Sum joins Products with + or -, Product joins
 * Factors with * or /, and Factor picks a leaf, a function call, a bracketed sum, a power or an
 * exponential. Each nested Sum gets depth-1, and at depth 0 Factor picks only leaves, which ends
 * the recursion. All choices come from one mt19937 seeded in the constructor, so a seed always
 * yields the same sequence of formulas.
 */
#pragma once
// Random formulas for the differentiation tests.

#include <random>
#include <string>

namespace kurvex::test {

// Random formulas in school notation: sums of products of powers, calls and
// bracketed sums, written with implied products and minus signs as users do.
class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : m_rng(seed) {}

    std::string Sum(int depth)
    {
        // One sum in four starts with a minus; 0 to 2 further terms follow.
        std::string text = (Pick(4) == 0 ? "-" : "") + Product(depth);
        const int terms = Pick(3);
        for (int k = 0; k < terms; ++k)
            text += (Pick(2) == 0 ? "+" : "-") + Product(depth);
        return text;
    }

private:
    std::string Product(int depth)
    {
        std::string text = Factor(depth);
        const int factors = Pick(3);
        for (int k = 0; k < factors; ++k)
            text += (Pick(3) == 0 ? "/" : "*") + Factor(depth);
        return text;
    }

    std::string Factor(int depth)
    {
        static const char* const Functions[] = {
            "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan", "acsc", "asec", "acot",
            "sinh", "cosh", "tanh", "sech", "csch", "coth", "asinh", "acosh", "atanh", "acsch", "asech", "acoth",
            "log", "lg", "ln", "abs", "sgn", "int", "sqrt", "exp"};
        // At depth 0 or below only kinds 0 to 2, the leaves, can be drawn.
        const int kind = depth <= 0 ? Pick(3) : Pick(9);
        switch (kind) {
        case 0: return "x";
        case 1: return std::to_string(1 + Pick(5));
        case 2: return Pick(2) == 0 ? "pi" : "0.5";
        case 3:
        // Pick(32) covers exactly the 32 names in Functions.
        case 4: return std::string(Functions[Pick(32)]) + "(" + Sum(depth - 1) + ")";
        case 5: return "(" + Sum(depth - 1) + ")";
        case 6: return Factor(depth - 1) + "^" + std::to_string(2 + Pick(2));
        case 7: return "(" + Sum(depth - 1) + ")^(" + (Pick(2) == 0 ? "-1" : "0.5") + ")";
        default: return (Pick(2) == 0 ? "e" : "2") + std::string("^(") + Sum(depth - 1) + ")";
        }
    }

    // Uniform in [0, n-1]; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    std::mt19937 m_rng;
};

} // namespace kurvex::test
