// kurvex-cli analyze domain, asymptotes, table, extrema, maxmin, convexity.

#include "tests/cli/CliRun.h"

#include <gtest/gtest.h>

#include <algorithm>

using kurvex::test::CliCase;
using kurvex::test::RunCases;
using kurvex::test::RunCli;

// Each entry pairs a command line with the exit status and output it should produce. Worked check:
// x^3-3x has f' = 3x^2-3, which is zero at ±1 and gives (-1; 2) and (1; -2); its inflection angle
// is atan(f'(0)) = atan(-3) = -71.565051 degrees. For x^4-2x^2, f'' = 12x^2-4 vanishes at ±0.577,
// printed as 0.58 under --round 2, and f' = 4x^3-4x splits the monotone parts at -1, 0 and 1.
TEST(CliAnalyzeShape, PrintsTheWindowsLines)
{
    // The table of 1/x with step 1 has rows x = -1, 0 and 1, with # where f is undefined. The
    // maximum of x^2 on [-2; 2] is reached at both ends, so its count is 2.
    RunCases({
        {{"analyze", "domain", "--from", "-10", "--to", "10", "1/x"},
         0,
         "Tập xác định:\n\tD = [-10 ; 0) U (0 ; 10]\n\t-10 ≤ x < 0 ; 0 < x ≤ 10\n\nMiền giá trị: (-∞;+∞)\n"
         "Các điểm gián đoạn:\n\tx = 0\t<Gián đoạn loại 2>\n"},
        {{"analyze", "domain", "--from", "-1", "--to", "1", "sqrt(-1-x^2)"}, 0, "Tập xác định:\n\tD = ∅\n"},
        {{"analyze", "asymptotes", "--from", "-10", "--to", "10", "1/(x-1)+2"},
         0,
         "vertical: x = 1\nhorizontal: y = 2\n"},
        {{"analyze", "asymptotes", "--from", "-10", "--to", "10", "(x^2+1)/(3x)"},
         0,
         "vertical: x = 0\noblique: y = (1/3)x\n"},
        {{"analyze", "asymptotes", "--from", "-10", "--to", "10", "x+1+sin(x)"}, 0, ""},
        {{"analyze", "table", "--from", "-1", "--to", "1", "--step", "1", "1/x"},
         0,
         "x\t\ty\t\tf'(x)\t\tlim f(x)\t\t\n-1\t\t-1\t\t-1\t\t-1\t\t\n0\t\t#\t\t-∞\t\t∞\t\t\n1\t\t1\t\t-1\t\t1\t\t\n"},
        {{"analyze", "table", "--kind", "Toadocuc", "--from", "0", "--to", "2", "--step", "pi/2", "2"},
         0,
         "t\t\tx\t\ty\t\tBán kính r\t\t\n0\t\t2\t\t0\t\t2\t\t\npi/2\t\t0\t\t2\t\t2\t\t\n"},
        {{"analyze", "extrema", "--from", "-10", "--to", "10", "x^3-3x"},
         0,
         "Cực trị (2)\nCực đại ( -1 ; 2 )\nCực tiểu ( 1 ; -2 )\nĐiểm uốn (1)\n"
         "Điểm uốn ( 0 ; 0 ), góc uốn: -71.565051 độ\n"},
        {{"analyze", "extrema", "--from", "-5", "--to", "5", "1/x^2"}, 0, "Cực trị (0)\nĐiểm uốn (0)\n"},
        {{"analyze", "maxmin", "--from", "-2", "--to", "2", "x^2"},
         0,
         "Giá trị lớn nhất (2)\nmax f(x) = 4\ntại x = -2\ntại x = 2\nGiá trị nhỏ nhất (1)\nmin f(x) = 0\n"
         "tại x = 0\n"},
        {{"analyze", "convexity", "--from", "-10", "--to", "10", "x^3"},
         0,
         "- Khoảng lồi ( -10 ; 0 )\n- Khoảng lõm ( 0 ; 10 )\n\n- Đồng biến trên ( -10 ; 0 )\n"
         "- Đồng biến trên ( 0 ; 10 )\n"},
        {{"analyze", "convexity", "--round", "2", "--no-exact", "--from", "-2", "--to", "2", "x^4-2x^2"},
         0,
         "- Khoảng lõm ( -2 ; -0.58 )\n- Khoảng lồi ( -0.58 ; 0.58 )\n- Khoảng lõm ( 0.58 ; 2 )\n\n"
         "- Nghịch biến trên ( -2 ; -1 )\n- Đồng biến trên ( -1 ; 0 )\n- Nghịch biến trên ( 0 ; 1 )\n"
         "- Đồng biến trên ( 1 ; 2 )\n"},
    });
}

TEST(CliAnalyzeShape, MaxMinSaysWhenThereIsNoneAndWarns)
{
    // ln(x) on [0; 1] has its maximum 0 at x = 1 but falls to -∞ near 0, so no minimum value is
    // printed and a warning containing 30 goes to standard error.
    const auto r = RunCli({"analyze", "maxmin", "--from", "0", "--to", "1", "ln(x)"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out,
              "Giá trị lớn nhất (1)\nmax f(x) = 0\ntại x = 1\nGiá trị nhỏ nhất (0)\n"
              "Không có giá trị nhỏ nhất (f(x) → -∞)\n");
    EXPECT_NE(r.err.find("30"), std::string::npos) << r.err;
    // x^2 on [-1; 2] reaches both extremes, so standard error stays empty.
    EXPECT_TRUE(RunCli({"analyze", "maxmin", "--from", "-1", "--to", "2", "x^2"}).err.empty());
}

TEST(CliAnalyzeShape, RefusesBadInput)
{
    // Each analysis must refuse a malformed formula with status 1, no standard output and a
    // message containing 5, and must refuse reversed bounds with a message containing 11; these
    // checks only find the digits somewhere in the text.
    for (const std::string verb : {"domain", "asymptotes", "table", "extrema", "maxmin", "convexity"}) {
        SCOPED_TRACE(verb);
        const auto bad = RunCli({"analyze", verb, "--from", "-1", "--to", "1", "x+*"});
        EXPECT_EQ(bad.status, 1);
        EXPECT_TRUE(bad.out.empty());
        EXPECT_NE(bad.err.find("5"), std::string::npos);
        const auto reversed = RunCli({"analyze", verb, "--from", "2", "--to", "1", "x"});
        EXPECT_EQ(reversed.status, 1);
        EXPECT_NE(reversed.err.find("11"), std::string::npos);
    }
    // A step of 0 or one that leads away from the end: message 11, no rows.
    for (const char* step : {"0", "-0.5"}) {
        const auto r = RunCli({"analyze", "table", "--from", "0", "--to", "1", "--step", step, "x"});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.out.empty());
    }
    // A step that is not a number fails as input with status 1, while --kind Thamso for extrema is
    // refused as usage with status 2.
    EXPECT_EQ(RunCli({"analyze", "table", "--from", "0", "--to", "1", "--step", "abc", "x"}).status, 1);
    EXPECT_EQ(RunCli({"analyze", "extrema", "--kind", "Thamso", "x"}).status, 2);

    // A cut table says so on standard error, beside its 255 rows.
    const auto cut = RunCli({"analyze", "table", "--from", "-10", "--to", "10", "--step", "0.05", "x"});
    EXPECT_EQ(cut.status, 0);
    // From -10 to 10 by 0.05 is 400 steps, or 401 rows; the output keeps a header line and 255
    // rows, which is 256 newlines, and names 401 on standard error.
    EXPECT_EQ(std::count(cut.out.begin(), cut.out.end(), '\n'), 256);
    EXPECT_NE(cut.err.find("401"), std::string::npos);
}
