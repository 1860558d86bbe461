// The effect verbs of kurvex-cli: the frames of a stretch, a morph and a
// moving function, and the numbers they refuse.

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

using kurvex::test::RunCases;
using kurvex::test::RunCli;

namespace {

TEST(CliEffect, Frames)
{
    RunCases({
        {{"effect", "stretch", "--type", "3", "--step", "1", "--count", "2", "x^3-2x"}, 0,
         "(x/1)^3-2*(x/1)\n(x/2)^3-2*(x/2)\n"},
        {{"effect", "stretch", "--reverse", "--type", "4", "--step", "0.5", "--count", "2", "sin(x)"}, 0,
         "(sin(x))*1\n(sin(x))*1.5\n(sin(x))*2\n(sin(x))*1.5\n"},
        {{"effect", "stretch", "--kind", "x=f(y)", "--type", "1", "--step", "1/4", "--count", "1", "y^2"}, 0,
         "(y^2)/1\n"},
        {{"effect", "stretch", "--param", "a=2", "--type", "2", "--step", "1", "--count", "1", "ax"}, 0,
         "(a*x)/1\n"},
        {{"effect", "morph", "--vary", "m=-1:1", "--count", "4", "mx^2"}, 0,
         "(-1)*x^2\n(-0.5)*x^2\n(0)*x^2\n(0.5)*x^2\n"},
        {{"effect", "morph", "--round", "1", "--param", "b=5", "--vary", "a=0:1", "--count", "3", "--reverse",
          "ax+b"}, 0, "(0)*x+b\n(0.3)*x+b\n(0.7)*x+b\n(1)*x+b\n(0.7)*x+b\n(0.3)*x+b\n"},
        {{"effect", "morph", "--kind", "Toadocuc", "--vary", "k=1:3", "--count", "2", "sin(kt)"}, 0,
         "sin((1)*t)\nsin((2)*t)\n"},
        {{"effect", "move", "--direction", "1", "--step", "0.5", "--from", "-1", "--to", "1", "x^2"}, 0,
         "(x+1)^2\n(x+0.5)^2\n(x-0)^2\n(x-0.5)^2\n(x-1)^2\n"},
        {{"effect", "move", "--direction", "4", "--step", "1", "--from", "-1", "--to", "0", "2x"}, 0,
         "2*x+1\n2*x-0\n"},
        {{"effect", "move", "--kind", "x=f(y)", "--direction", "3", "--step", "2", "--from", "-2", "--to", "2",
          "y^2"}, 0, "(y+2)^2\n(y-0)^2\n(y-2)^2\n"},
        // A value may begin with a minus.
        {{"effect", "move", "--direction", "2", "--step", "1", "--from", "-pi/pi", "--to", "-1", "x"}, 0,
         "(x-1)\n"},
    });
}

// Status 1 is for values the tool parses and then refuses, and status 2 is for usage errors such
// as type 5, a missing --type or --vary, a --vary with no range, the Thamso kind for move, no verb
// or an unknown effect. Standard output must stay empty in every case.
TEST(CliEffect, RefusedInput)
{
    RunCases({
        // Step h <= 0 and counts that are not whole numbers from 1 up: message 5.
        {{"effect", "stretch", "--type", "1", "--step", "0", "--count", "20", "x^2"}, 1, ""},
        {{"effect", "stretch", "--type", "1", "--step", "-0.1", "--count", "20", "x^2"}, 1, ""},
        {{"effect", "stretch", "--type", "1", "--step", "0.1", "--count", "0", "x^2"}, 1, ""},
        {{"effect", "stretch", "--type", "1", "--step", "0.1", "--count", "2.5", "x^2"}, 1, ""},
        {{"effect", "morph", "--vary", "m=0:1", "--count", "-3", "mx"}, 1, ""},
        {{"effect", "move", "--direction", "1", "--step", "0", "--from", "0", "--to", "1", "x"}, 1, ""},
        {{"effect", "move", "--direction", "1", "--step", "1e-9", "--from", "0", "--to", "1", "x"}, 1, ""},
        {{"effect", "move", "--direction", "1", "--step", "1", "--from", "1", "--to", "0", "x"}, 1, ""},
        // A constant that holds a variable is no constant.
        {{"effect", "stretch", "--type", "1", "--step", "x+1", "--count", "2", "x^2"}, 1, ""},
        {{"effect", "morph", "--vary", "m=x+1:2", "--count", "2", "mx"}, 1, ""},
        // Formulas that fail the check, also for the kind's variable.
        {{"effect", "stretch", "--type", "1", "--step", "1", "--count", "2", "x+"}, 1, ""},
        {{"effect", "stretch", "--type", "1", "--step", "1", "--count", "2", "y^2"}, 1, ""},
        // Usage errors.
        {{"effect", "stretch", "--type", "5", "--step", "1", "--count", "2", "x"}, 2, ""},
        {{"effect", "stretch", "--step", "1", "--count", "2", "x"}, 2, ""},
        {{"effect", "move", "--kind", "Thamso", "--direction", "1", "--step", "1", "--from", "0", "--to", "1",
          "t"}, 2, ""},
        {{"effect", "morph", "--count", "2", "mx"}, 2, ""},
        {{"effect", "morph", "--vary", "m", "--count", "2", "mx"}, 2, ""},
        {{"effect"}, 2, ""},
        {{"effect", "spin", "x"}, 2, ""},
    });
    // The refusal names message 5 on standard error.
    const auto refused = RunCli({"effect", "stretch", "--type", "1", "--step", "0", "--count", "20", "x^2"});
    EXPECT_NE(refused.err.find("5:"), std::string::npos) << refused.err;
    // The first newline must be the last character, so the message has no earlier line break.
    EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1);  // one line
}

} // namespace
