// kurvex-cli geometry and transform.

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

using kurvex::test::RunCases;
using kurvex::test::RunCli;

// Whole outputs are compared. For the segment from (0,0) to (3,0) the default division point is K
// = (1;0), which gives AK = 1 and BK = 2, while --k 1 prints # for K and both lengths. The ellipse
// with centre (0,0) and semi-axes 5 and 3 has c = sqrt(25-9) = 4, so the foci are at ±4, the focal
// distance is 8, e = 4/5 = 0.8 and the area is pi*5*3 = 47.12389.
TEST(CliGeometry, FiguresPrintTheWindowsLines)
{
    RunCases({
        {{"geometry", "--round", "6", "--no-exact", "segment", "0", "0", "3", "0"},
         0,
         "Độ dài AB = 3\nTrung điểm M = ( 1.5 ; 0 )\nĐiểm chia K = ( 1 ; 0 )\nĐộ dài AK = 1\nĐộ dài BK = 2\n"},
        {{"geometry", "--no-exact", "--k", "1", "segment", "0", "0", "3", "0"},
         0,
         "Độ dài AB = 3\nTrung điểm M = ( 1.5 ; 0 )\nĐiểm chia K = #\nĐộ dài AK = #\nĐộ dài BK = #\n"},
        {{"geometry", "--no-exact", "ellipse", "0", "0", "5", "3"},
         0,
         "Tiêu điểm F1 = ( -4 ; 0 )\nTiêu điểm F2 = ( 4 ; 0 )\nTiêu cự = 8\nTâm sai e = 0.8\nChu vi P = 25.526986\n"
         "Diện tích S = 47.12389\n"},
    });
    // The legs AB and AC both have length 1 and meet at A, so only the angle line and the property
    // line are searched for, not the whole output.
    const auto triangle = RunCli({"geometry", "--no-exact", "triangle", "0", "0", "1", "0", "0", "1"});
    EXPECT_EQ(triangle.status, 0);
    EXPECT_NE(triangle.out.find("Góc đỉnh A = 90 °\n"), std::string::npos) << triangle.out;
    EXPECT_NE(triangle.out.find("Tính chất tam giác Tam giác vuông cân tại đỉnh A\n"), std::string::npos);
    // Coordinates may be negative and constant expressions.
    const auto polygon = RunCli({"geometry", "--no-exact", "polygon", "0", "0", "4", "0", "4", "4", "2", "1", "0", "4"});
    EXPECT_EQ(polygon.status, 0);
    EXPECT_NE(polygon.out.find("Lồi/lõm? Lõm\n"), std::string::npos) << polygon.out;
    EXPECT_NE(polygon.out.find("Trọng tâm đa giác ( 2 ; 1.4 )\n"), std::string::npos) << polygon.out;
    // -pi/pi evaluates to -1, so the points (-1,-1) and (1,1) have their midpoint at (0;0).
    const auto negative = RunCli({"geometry", "--no-exact", "segment", "-1", "-pi/pi", "1", "1"});
    EXPECT_EQ(negative.status, 0);
    EXPECT_NE(negative.out.find("Trung điểm M = ( 0 ; 0 )"), std::string::npos) << negative.out;
}

TEST(CliGeometry, FiguresThatCannotBeFormedExitOne)
{
    // Coincident end points, a triangle given only two points, three collinear points, a polygon
    // of three vertices, an ellipse with a zero or negative semi-axis, and a coordinate holding x
    // are all refusals with status 1. Each must write to standard error and leave standard output
    // empty.
    const std::vector<std::vector<std::string>> refused = {
        {"geometry", "segment", "1", "1", "1", "1"},
        {"geometry", "triangle", "0", "0", "1", "1"},
        {"geometry", "triangle", "0", "0", "1", "1", "2", "2"},
        {"geometry", "polygon", "0", "0", "1", "0", "1", "1"},
        {"geometry", "ellipse", "0", "0", "0", "3"},
        {"geometry", "ellipse", "0", "0", "-5", "3"},
        {"geometry", "segment", "0", "0", "x", "1"},
    };
    for (const auto& args : refused) {
        const auto r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args[1] << " " << args.back();
        EXPECT_TRUE(r.out.empty());
        EXPECT_FALSE(r.err.empty());
    }
    // refused[2] is the collinear triangle, and its message must contain 27.
    EXPECT_NE(RunCli(refused[2]).err.find("27"), std::string::npos);
    // An unknown figure and a segment with one coordinate missing are usage errors with status 2.
    EXPECT_EQ(RunCli({"geometry", "circle", "0", "0", "1"}).status, 2);
    EXPECT_EQ(RunCli({"geometry", "segment", "0", "0", "1"}).status, 2);
}

// The value -1/2 is evaluated before it is put in, which gives x/(-0.5). With --param m=2, the
// --value m is replaced by 2 in the shift, while the formula keeps its own m, which gives m*x+2.
TEST(CliTransform, FormulasOfEachKind)
{
    RunCases({
        {{"transform", "--option", "tt1", "--value", "1", "y=f(x)", "x^2"}, 0, "(x-1)^2\n"},
        {{"transform", "--option", "tt4", "--value", "1", "--value", "2", "x=f(y)", "y^2"}, 0, "(y-2)^2+1\n"},
        {{"transform", "--option", "tt0", "--value", "1", "y=f(x)", "exp(x)+x"}, 0, "exp((x+1))+(x+1)\n"},
        {{"transform", "--option", "vitu1", "--value", "-1", "--value", "0", "--value", "2", "y=f(x)", "x"},
         0,
         "((0.5*x+(1-0.5)*(-1))-(1-0.5)*0)/(0.5)\n"},
        {{"transform", "--option", "truc0", "Thamso", "cos(t)", "sin(t)"}, 0, "cos(t)\n-(sin(t))\n"},
        {{"transform", "--option", "cd2", "--value", "-1/2", "y=f(x)", "x^2"}, 0, "(x/(-0.5))^2\n"},
        {{"transform", "--option", "tt2", "--param", "m=2", "--value", "m", "y=f(x)", "m*x"}, 0, "m*x+2\n"},
    });
}

TEST(CliTransform, RefusedInputs)
{
    // The status and a piece of standard error that each refusal must show.
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;  ///< a part of the message on standard error
    };
    const Case cases[] = {
        {{"transform", "--option", "vitu0", "--value", "0", "y=f(x)", "x"}, 1, "16"},
        {{"transform", "--option", "cd0", "--value", "x", "y=f(x)", "x"}, 1, "16"},
        {{"transform", "--option", "tt0", "--value", "x", "y=f(x)", "x"}, 1, "5"},
        {{"transform", "--option", "tt0", "--value", "1", "y=f(x)", "x+"}, 1, "5"},
        {{"transform", "--option", "ttd0", "Thamso", "cos(t)", "sin(t)"}, 1, "9"},
        {{"transform", "--option", "tt9", "y=f(x)", "x"}, 2, "unknown option"},
        {{"transform", "--option", "tt4", "--value", "1", "y=f(x)", "x"}, 2, "takes 2"},
        {{"transform", "--option", "tt0", "--value", "1", "Toadocuc", "t"}, 2, "KIND"},
        {{"transform", "--option", "tt0", "--value", "1", "Thamso", "t"}, 2, "Thamso"},
        {{"transform", "y=f(x)", "x"}, 2, "--option"},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << c.args[2];
        // A refusal must print nothing on standard output.
        EXPECT_TRUE(r.out.empty()) << r.out;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}
