// The numeric verbs of kurvex-cli, run as a user runs them.

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

using kurvex::test::RunCases;
using kurvex::test::RunCli;

namespace {

TEST(CliNumeric, ContinuousAndLimit)
{
    RunCases({
        {{"continuous", "sin(x)/x", "0"}, 0, "1\n"},
        {{"continuous", "x^2", "3"}, 0, " 9\n"},
        {{"continuous", "1/x", "0"}, 0, "Error\n"},
        {{"continuous", "x", "pi/0"}, 1, ""},                 // X0 is not a valid constant
        {{"continuous", "sinx", "0"}, 1, ""},
        {{"limit", "1/x", "0"}, 0, "\xE2\x88\x9E\n-\xE2\x88\x9E\n+\xE2\x88\x9E\n"},
        {{"limit", "sgn(x)", "0"}, 0, "#\n-1\n1\n"},
        {{"limit", "(1-cos(x))/x^2", "0"}, 0, "0.5\n0.5\n0.5\n"},
        {{"limit", "exp(x)", "++"}, 0, "+\xE2\x88\x9E\n#\n#\n"},
        {{"limit", "ln(x)", "--"}, 0, "#\n#\n#\n"},           // "--" after the formula is a value
        {{"limit", "x^2", "2*1"}, 0, "4\n4\n4\n"},
        {{"limit", "x", "abc"}, 1, ""},
        {{"limit", "x"}, 2, ""},
    });
}

TEST(CliNumeric, Solve)
{
    RunCases({
        {{"solve", "x^2-1", "-5", "5"}, 0, "-1\n1\n"},
        {{"solve", "x^2", "-10", "10", "x+2"}, 0, "-1\n2\n"},
        {{"solve", "--refine", "sin(x)", "0", "pi"}, 0, "0\n3.14159265358979\n"},
        {{"solve", "1/x", "-5", "5"}, 0, ""},                 // poles allowed, but undefined at 0
        {{"solve", "--no-poles", "tan(x)", "-2", "2"}, 0, "0\n"},
        {{"solve", "--precision", "3", "(x-0.3)*(x-0.31)", "-1", "1"}, 0, "0.3\n0.31\n"},
        {{"solve", "--param", "a=4", "x^2-a", "-5", "5"}, 0, "-2\n2\n"},
        {{"solve", "x", "5", "-5"}, 0, ""},                   // reversed interval: no solution
        {{"solve", "--precision", "4", "x", "0", "1"}, 2, ""},
        {{"solve", "x", "0", "abc"}, 1, ""},
        {{"solve", "x+*", "0", "1"}, 1, ""},
    });
}

TEST(CliNumeric, SpecialIntegrateTangent)
{
    RunCases({
        {{"special", "1/(x-1)", "-5", "5"}, 0, "1 2\n"},
        {{"special", "sqrt(x)", "-5", "5"}, 0, "0 0\n"},
        {{"special", "sin(x)/x", "-5", "5"}, 0, "0 1\n"},
        {{"special", "x", "-5", "x"}, 1, ""},
        {{"integrate", "x^2", "0", "3", "10"}, 0, "9\n9\n0\n"},
        {{"integrate", "x", "0", "1", "0.5"}, 1, ""},
        {{"integrate", "x", "0", "1", "ten"}, 1, ""},
        {{"tangent", "y=f(x)", "1", "x^2"}, 0, "2*x-1\n1 1\n"},
        {{"tangent", "--normal", "y=f(x)", "1", "x^2"}, 0, "-0.5*x+1.5\n1 1\n"},
        {{"tangent", "--normal", "y=f(x)", "pi/2", "sin(x)"}, 0, "1.570796\n1.5707963267949 1\n"},
        {{"tangent", "y=f(x)", "13", "x^3"}, 0, "507*x-4394\n13 2197\n"},
        {{"tangent", "y=f(x)", "20", "abs(x-20)"}, 0, "#\n20 0\n"},
        {{"tangent", "x=f(y)", "1", "y^2"}, 0, "0.5*x+0.5\n1 1\n"},
        {{"tangent", "Thamso", "1", "t", "t^2"}, 0, "2*x-1\n1 1\n"},
        {{"tangent", "Thamso", "1", "t"}, 2, ""},
        {{"tangent", "polar", "1", "t"}, 2, ""},
        {{"tangent", "y=f(x)", "1", "y^2"}, 1, ""},           // y is not the variable of y=f(x)
    });
}

TEST(CliNumeric, TextbookExercisesThatUsedToGoWrong)
{
    RunCases({
        // A double root shared by numerator and denominator: 1/2, not "+∞".
        {{"limit", "(x^3-3x+2)/(x^4-4x+3)", "1"}, 0, "0.5\n0.5\n0.5\n"},
        {{"continuous", "(x^3-3x+2)/(x^2-2x+1)", "1"}, 0, "3\n"},
        {{"special", "(x^2-2x+1)/(x^3-x^2-x+1)", "-3", "3"}, 0, "-1 2\n1 1\n"},
        // Enough digits for the exact value.
        {{"limit", "(x^(1/3)-1)/(x-1)", "1"}, 0, "0.3333333333\n0.3333333333\n0.3333333333\n"},
        {{"limit", "(2^x-1)/x", "0"}, 0, "0.6931471806\n0.6931471806\n0.6931471806\n"},
        // Overflow is no gap: only the pole at 0.
        {{"special", "e^(1/x)", "-3", "3"}, 0, "0 2\n"},
        {{"special", "x*e^(1/x)", "-3", "3"}, 0, "0 2\n"},
        // arcsin and arccos at the ends of [-1, 1].
        {{"eval", "asin(1)"}, 0, " 1.570796326795\n"},
        {{"const", "acos(-1)"}, 0, "3.14159265358979\n"},
        {{"special", "asin(x)", "-3", "3"}, 0, "-1 0\n1 0\n"},
        // A double root once; no root where exp(1/x) only underflows.
        {{"solve", "--refine", "sin(x)^2", "-4", "4"}, 0, "-3.14159265358979\n0\n3.14159265358979\n"},
        {{"solve", "--refine", "x^3-3x+2", "-3", "3"}, 0, "-2\n1\n"},
        {{"solve", "e^(1/x)*(1-1/x)", "-3", "3"}, 0, "1\n"},
        // The vertical tangent x = 0.
        {{"tangent", "y=f(x)", "0", "sgn(x)*abs(x)^(1/3)"}, 0, "0\n0 0\n"},
    });
}

} // namespace
