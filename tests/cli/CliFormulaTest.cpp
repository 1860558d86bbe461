/*
 * Runs the tool's check, translate, eval and const verbs and compares the exit status and printed
 * text: 0 for success, 1 for an invalid formula or value, 2 for a usage error.
 */
#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

using kurvex::test::RunCases;
using kurvex::test::RunCli;

TEST(CliFormula, Check)
{
    // check prints the verdict, then the rewritten formula: |x-1| becomes abs(x-1), pi is expanded
    // and --param a=2 substitutes (2). A variable outside --vars makes the formula invalid.
    RunCases({
        {{"check", "2x+|x-1|"}, 0, "valid\n2*x+abs(x-1)\n"},
        {{"check", "sinx"}, 1, "invalid\nsinx\n"},
        {{"check", "--vars", "y", "x"}, 1, "invalid\nx\n"},
        {{"check", "--vars", "none", "2pi"}, 0, "valid\n2*(3.14159265358979)\n"},
        {{"check", "--param", "a=2", "a*x"}, 0, "valid\n(2)*x\n"},
        {{"check", "--vars", "z", "x"}, 2, ""},
    });
}

TEST(CliFormula, TranslateKeepsLeadingBlanksAndSigns)
{
    // Without --keep-minus, a subtraction becomes adding (-1) times the term, and -- lets a
    // formula that starts with a minus pass as an argument.
    RunCases({
        {{"translate", "x-2"}, 0, "x+(-1)*2\n"},
        {{"translate", "--keep-minus", "x-2"}, 0, "x-2\n"},
        {{"translate", "--", "-x"}, 0, "(-1)*x\n"},
        {{"translate", "exp(x)+2x"}, 0, "exp(x)+2*x\n"},
    });
}

TEST(CliFormula, EvalAndConst)
{
    // eval prints with a leading blank and no zero before the point. A division by zero prints
    // Error yet exits 0, and a comma decimal is refused.
    RunCases({
        {{"eval", "--x", "2", "x^2-2x+|x-1|"}, 0, " 1\n"},
        {{"eval", "--x", "-2", "x^2"}, 0, " 4\n"},
        {{"eval", "--x", "pi/2", "sin(x)"}, 0, " 1\n"},
        {{"eval", "1/3"}, 0, " .333333333333\n"},
        {{"eval", "--x", "0", "1/x"}, 0, "Error\n"},
        {{"eval", "sinx"}, 1, "invalid\n"},
        {{"eval", "--x", "3,5", "x"}, 1, ""},
        {{"eval", "--t", "2", "--y", "3", "x+y*t"}, 0, " 6\n"},
        {{"eval", "--param", "a=3", "--x", "1", "a*x^2"}, 0, " 3\n"},
        {{"const", "--", "-pi/2"}, 0, "-1.5707963267949\n"},
        {{"const", "2pi"}, 0, "6.28318530717958\n"},
        {{"const", "3,5"}, 1, "3\n"},
        {{"const", "x+1"}, 1, "0\n"},
        {{"const", "1/0"}, 1, "0\n"},
    });
}

TEST(CliFormula, UsageErrors)
{
    RunCases({
        {{"nosuchverb"}, 2, ""},
        {{"eval"}, 2, ""},
        {{"eval", "--bogus", "x"}, 2, ""},
        {{"eval", "--x"}, 2, ""},
        {{"const", "1", "2"}, 2, ""},
        {{"eval", "--param", "noequals", "x"}, 1, ""},
    });
    const auto help = RunCli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("eval"), std::string::npos);
}

TEST(CliFormula, PositionalsEndOptions)
{
    // After the formula, everything is a value even when it starts with "--".
    RunCases({
        {{"const", "--", "--1"}, 0, "1\n"},
    });
}
