// The table of values: rows, cells by kind, the cap at 255 rows, the
// clipboard text and the points placed.

#include "engine/analysis/ValueTable.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

ResultFormat Exact() { return {6, true, 30}; }

TableResult Build(CurveKind kind, const char* formula, double from, double to, double step,
                  const char* formula2 = "")
{
    EvaluatorContext context;
    return BuildTable(context, {kind, formula, formula2, from, to, step}, Exact());
}

} // namespace

TEST(ValueTable, RowsOfTextbookCases)
{
    // x^2 from -2 to 2 by 0.5: nine rows; x = 1 shows 1, 1, 2, 1.
    TableResult square = Build(CurveKind::YofX, "x^2", -2, 2, 0.5);
    ASSERT_EQ(square.shown.size(), 9u);
    EXPECT_EQ(square.shown[6], (TableRow{"1", "1", "2", "1"}));
    EXPECT_EQ(square.shown[0], (TableRow{"-2", "4", "-4", "4"}));
    EXPECT_FALSE(square.cut);

    // 1/x reaching 0 exactly: the value "#", the derivative -∞, the limit ∞.
    TableResult inverse = Build(CurveKind::YofX, "1/x", -2, 2, 0.5);
    ASSERT_EQ(inverse.shown.size(), 9u);
    EXPECT_EQ(inverse.cells[4][1], "Error");
    EXPECT_EQ(inverse.shown[4], (TableRow{"0", "#", "-\xE2\x88\x9E", "\xE2\x88\x9E"}));

    // Ten additions of 0.1 stay below the end mark: the row for 1 is there.
    TableResult tenths = Build(CurveKind::YofX, "x", 0, 1, 0.1);
    ASSERT_EQ(tenths.shown.size(), 11u);
    EXPECT_EQ(tenths.shown[10][0], "1");

    // x=f(y): the row for y = 2 of y^2, and its point (4, 2).
    TableResult sideways = Build(CurveKind::XofY, "y^2", 0, 3, 1);
    ASSERT_EQ(sideways.shown.size(), 4u);
    EXPECT_EQ(sideways.shown[2], (TableRow{"2", "4", "4", "4"}));
    ResultPoint p;
    ASSERT_TRUE(sideways.RowPoint(2, p));
    EXPECT_EQ(p, (ResultPoint{4, 2, 1, ""}));

    // A polar circle of radius 2 by quarter turns: 2·cos(π/2) restores to 0.
    TableResult polar = Build(CurveKind::Polar, "2", 0, 2, std::numbers::pi / 2);
    ASSERT_EQ(polar.shown.size(), 2u);
    EXPECT_EQ(polar.shown[1], (TableRow{"pi/2", "0", "2", "2"}));
    EXPECT_EQ(polar.headers[3], "B\xC3\xA1n k\xC3\xADnh r");
}

TEST(ValueTable, TheFirst255RowsAndALineSayingSo)
{
    TableResult r = Build(CurveKind::YofX, "x", -10, 10, 0.05);
    ASSERT_EQ(r.shown.size(), 255u);
    EXPECT_EQ(r.shown.back()[0], "27/10");
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(r.rowsInSpan, 401);
    ASSERT_EQ(r.CutLines().size(), 1u);
    EXPECT_EQ(r.CutLines()[0].value, "401");
    EXPECT_TRUE(Build(CurveKind::YofX, "x", 0, 1, 0.5).CutLines().empty());
}

TEST(ValueTable, ClipboardText)
{
    // Each header and cell followed by two tabs, lines ended by CR LF.
    const TableResult curve = Build(CurveKind::Parametric, "t", 0, 1, 1, "2t");
    EXPECT_EQ(curve.columns, 3);
    EXPECT_EQ(curve.CopyText(), "t\t\tx(t)\t\ty(t)\t\t\r\n0\t\t0\t\t0\t\t\r\n1\t\t1\t\t2\t\t\r\n");
    const TableResult square = Build(CurveKind::YofX, "x^2", 1, 1, 1);
    EXPECT_EQ(square.CopyLines(),
              (std::vector<std::string>{"x\t\ty\t\tf'(x)\t\tlim f(x)\t\t", "1\t\t1\t\t2\t\t1\t\t"}));
}

TEST(ValueTable, PointsSkipRowsWithoutNumbers)
{
    const TableResult r = Build(CurveKind::YofX, "1/x", -1, 1, 1);
    const std::vector<ResultPoint> points = r.Points();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], (ResultPoint{-1, -1, 1, ""}));
    EXPECT_EQ(points[1], (ResultPoint{1, 1, 1, ""}));
    ResultPoint p;
    EXPECT_FALSE(r.RowPoint(1, p));
    EXPECT_FALSE(r.RowPoint(7, p));
}

TEST(ValueTable, BadSpansAndFormulas)
{
    EXPECT_EQ(CheckTableSpan(0, 1, 0), TableSpan::ZeroStep);
    EXPECT_EQ(CheckTableSpan(0, 1, -0.5), TableSpan::WrongDirection);
    EXPECT_EQ(CheckTableSpan(1, 0, 0.5), TableSpan::WrongDirection);
    EXPECT_EQ(CheckTableSpan(1, 0, -0.5), TableSpan::Ok);
    EXPECT_EQ(CheckTableSpan(0, INFINITY, 1), TableSpan::NotFinite);
    EXPECT_EQ(TableRowsInSpan(-10, 10, 0.05), 401);
    EXPECT_EQ(TableRowsInSpan(2, -2, -0.5), 9);

    // Nothing is tabulated for a bad span or a bad formula.
    EXPECT_TRUE(Build(CurveKind::YofX, "x", 0, 1, 0).cells.empty());
    EXPECT_FALSE(Build(CurveKind::YofX, "x+*", 0, 1, 0.5).valid);
    EXPECT_FALSE(Build(CurveKind::Parametric, "t", 0, 1, 0.5, "t)").valid);
    const TableResult data = Build(CurveKind::Data, "", 0, 1, 0.5);
    EXPECT_EQ(data.columns, 0);
    EXPECT_TRUE(data.CopyLines().empty());
}
