// The integral window's and the area and volume window's results, and the
// automatic range of regions, against values worked out by hand.

#include "engine/analysis/Integral.h"
#include "engine/analysis/RegionMeasure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace kurvex {
namespace {

const double Pi = std::numbers::pi;

// ∫ f, its positive and negative parts, worked by hand; every number must be
// right to 1e-9 and its text as the window shows it.
TEST(IntegralAnswerTest, ProperAndImproperIntegralsAgainstHandValues)
{
    struct Case {
        const char* formula;
        CurveKind kind;
        double from, to;
        double integral, positive, negative;
        IntegralStatus status;
        const char* shown;  ///< the integral as the last line shows it
    };
    const double e = std::exp(1.0);
    const Case cases[] = {
        {"x^2", CurveKind::YofX, 0, 1, 1.0 / 3, 1.0 / 3, 0, IntegralStatus::Proper, "1/3"},
        {"x", CurveKind::YofX, -1, 1, 0, 0.5, 0.5, IntegralStatus::Proper, "0"},
        {"sin(x)", CurveKind::YofX, 0, 2 * Pi, 0, 2, 2, IntegralStatus::Proper, "0"},
        {"x^3-x", CurveKind::YofX, -2, 2, 0, 2.5, 2.5, IntegralStatus::Proper, "0"},
        {"exp(x)", CurveKind::YofX, 0, 1, e - 1, e - 1, 0, IntegralStatus::Proper, "1.718282"},
        {"1/x", CurveKind::YofX, 1, e, 1, 1, 0, IntegralStatus::Proper, "1"},
        // Simpson gives 5 digits here; the adaptive rule all of them.
        {"sqrt(x)", CurveKind::YofX, 0, 1, 2.0 / 3, 2.0 / 3, 0, IntegralStatus::Proper, "2/3"},
        // The half disc of radius 2.
        {"sqrt(4-x^2)", CurveKind::YofX, -2, 2, 2 * Pi, 2 * Pi, 0, IntegralStatus::Proper, "2*pi"},
        // Removable holes take their limit: 4, and the sine integral Si(π).
        {"(x^2-1)/(x-1)", CurveKind::YofX, 0, 2, 4, 4, 0, IntegralStatus::Proper, "4"},
        {"sin(x)/x", CurveKind::YofX, 0, Pi, 1.8519370519824662, 1.8519370519824662, 0, IntegralStatus::Proper,
         "1.851937"},
        // A jump at an undefined point: −1 on [−1, 0], 2 on [0, 2].
        {"abs(x)/x", CurveKind::YofX, -1, 2, 1, 2, 1, IntegralStatus::Proper, "1"},
        // Steep and oscillating integrands.
        {"1/(1+100x^2)", CurveKind::YofX, -1, 1, 0.2 * std::atan(10.0), 0.2 * std::atan(10.0), 0,
         IntegralStatus::Proper, "0.294226"},
        {"sin(50x)", CurveKind::YofX, 0, 1, (1 - std::cos(50.0)) / 50, NAN, NAN, IntegralStatus::Proper, "0.0007"},
        // Improper and convergent.
        {"1/sqrt(x)", CurveKind::YofX, 0, 1, 2, 2, 0, IntegralStatus::Improper, "2"},
        {"ln(x)", CurveKind::YofX, 0, 1, -1, 0, 1, IntegralStatus::Improper, "-1"},
        {"1/sqrt(abs(x))", CurveKind::YofX, -1, 1, 4, 4, 0, IntegralStatus::Improper, "4"},
        // "x=f(y)": the same integral in y.
        {"y^2", CurveKind::XofY, 0, 3, 9, 9, 0, IntegralStatus::Proper, "9"},
        {"y", CurveKind::XofY, -2, 1, -1.5, 0.5, 2, IntegralStatus::Proper, "-3/2"},
    };
    EvaluatorContext context;
    const ResultFormat format;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const IntegralAnswer a = ComputeIntegral(context, {c.kind, c.formula, c.from, c.to, 2}, format);
        ASSERT_TRUE(a.valid);
        EXPECT_EQ(a.value.status, c.status);
        EXPECT_NEAR(a.value.integral, c.integral, 1e-9);
        if (!std::isnan(c.positive)) {
            EXPECT_NEAR(a.value.Positive(), c.positive, 1e-9);
            EXPECT_NEAR(a.value.Negative(), c.negative, 1e-9);
        }
        ASSERT_GE(a.lines.size(), 4u);
        const std::string last = a.lines[3].value;
        EXPECT_EQ(last.substr(last.find("= ") + 2).substr(0, std::string(c.shown).size()), c.shown) << last;
        EXPECT_EQ(a.lines.size(), c.status == IntegralStatus::Improper ? 5u : 4u);
    }
}

TEST(IntegralAnswerTest, TheWindowsLinesAndTheFormulaBox)
{
    EvaluatorContext context;
    ResultFormat format;
    IntegralAnswer a = ComputeIntegral(context, {CurveKind::YofX, "x^2", 0, 1, 2}, format);
    ASSERT_EQ(a.lines.size(), 4u);
    EXPECT_EQ(a.lines[0].caption, "Die65n ti1ch mie62n tre6n tru5c hoa2nh:   ");
    EXPECT_EQ(a.lines[0].value, "\xE2\x88\xAB+ = 1/3");
    EXPECT_EQ(a.lines[1].value, "\xE2\x88\xAB- = 0");
    EXPECT_EQ(a.lines[2].value, "\xE2\x88\x91\xE2\x88\xAB = 1/3");
    EXPECT_EQ(a.lines[3].value, "\xE2\x88\xAB" "f(x) = 1/3");
    EXPECT_EQ(a.formulaText, "x^2 = 1/3 = 0.333333");
    EXPECT_EQ(a.lowerText, "0");
    EXPECT_EQ(a.upperText, "1");
    format.exact = false;
    format.decimals = 3;
    ListIntegral(a, format);
    EXPECT_EQ(a.lines[3].value, "\xE2\x88\xAB" "f(x) = 0.333");
    EXPECT_EQ(a.formulaText, "x^2 = 0.333");
    // "x=f(y)": the right and left of the vertical axis.
    const IntegralAnswer y = ComputeIntegral(context, {CurveKind::XofY, "y", -1, 1, 2}, ResultFormat{});
    EXPECT_EQ(y.lines[0].caption, "Die65n ti1ch mie62n be6n pha3i tru5c tung:  ");
    EXPECT_EQ(IntegralCaption(CurveKind::XofY, "y^2+1"), "Tinh tich phan ham so x=y^2+1");
    // The parts never show "-0".
    const IntegralAnswer odd = ComputeIntegral(context, {CurveKind::YofX, "x^3", -1, 1, 2}, ResultFormat{});
    for (const ResultLine& line : odd.lines)
        EXPECT_EQ(line.value.find("-0"), std::string::npos) << line.value;
}

// Divergent integrals and integrands undefined on part of [a, b] give no
// number, and say why.
TEST(IntegralAnswerTest, DivergentAndUndefinedIntegralsShowNoNumber)
{
    struct Case {
        const char* formula;
        double from, to;
        IntegralStatus status;
        const char* value;
    };
    const Case cases[] = {
        {"1/x", -1, 2, IntegralStatus::Divergent, "x = 0"},
        {"1/x^2", -1, 1, IntegralStatus::Divergent, "x = 0"},
        {"tan(x)", 0, 2, IntegralStatus::Divergent, "x = pi/2"},
        {"1/(x^2-1)", 0, 2, IntegralStatus::Divergent, "x = 1"},
        {"1/x", 0, 1, IntegralStatus::Divergent, "x = 0"},
        {"1/(x-1)^2", 0, 1, IntegralStatus::Divergent, "x = 1"},
        {"sqrt(4-x^2)", -3, 3, IntegralStatus::UndefinedOnPart, "[-3; 3]"},
        {"ln(x)", -1, 1, IntegralStatus::UndefinedOnPart, "[-1; 1]"},
        {"sqrt(-1-x^2)", 0, 1, IntegralStatus::UndefinedOnPart, "[0; 1]"},
    };
    EvaluatorContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const IntegralAnswer a = ComputeIntegral(context, {CurveKind::YofX, c.formula, c.from, c.to, 2}, ResultFormat{});
        EXPECT_EQ(a.value.status, c.status);
        ASSERT_EQ(a.lines.size(), 1u);
        EXPECT_EQ(a.lines[0].value, c.value);
        EXPECT_EQ(a.formulaText, std::string(c.formula) + " = #");
    }
}

TEST(IntegralAnswerTest, BadInputAndBoundChoices)
{
    EvaluatorContext context;
    EXPECT_FALSE(ComputeIntegral(context, {CurveKind::YofX, "x+", 0, 1, 2}, ResultFormat{}).valid);
    EXPECT_FALSE(ComputeIntegral(context, {CurveKind::YofX, "y", 0, 1, 2}, ResultFormat{}).valid);
    EXPECT_TRUE(ComputeIntegral(context, {CurveKind::YofX, "x", 1, 1, 2}, ResultFormat{}).reversed);
    EXPECT_TRUE(ComputeIntegral(context, {CurveKind::YofX, "x", 2, 1, 2}, ResultFormat{}).reversed);
    // The roots offered as bounds keep one on an end (π for sin on [0, π]).
    const std::vector<double> roots = IntegralBoundChoices(context, CurveKind::YofX, "sin(x)", 0, Pi, 2);
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0], 0.0);
    EXPECT_EQ(roots[1], 3.141593);
    const std::vector<double> y = IntegralBoundChoices(context, CurveKind::XofY, "y^2-1", -10, 10, 2);
    EXPECT_EQ(y, (std::vector<double>{-1, 1}));
    EXPECT_EQ(SimpsonSubintervals(1), 100);
    EXPECT_EQ(SimpsonSubintervals(3), 10000);
}

TEST(IntegralAnswerTest, DigitsShownAreSure)
{
    const ResultFormat format;
    EXPECT_EQ(FormatMeasured(1.0 / 3, 1e-14, format), "1/3");
    EXPECT_EQ(FormatMeasured(1.0 / 3, 1e-8, format), "0.333333");       // no exact form from 8 digits
    EXPECT_EQ(FormatMeasured(1.0 / 3, 4e-5, format), "0.3333");          // four decimals are sure
    EXPECT_EQ(FormatMeasured(1234.5, 3.0, format), "");                  // not even the units
    EXPECT_EQ(FormatMeasured(-1e-13, 1e-12, format), "0");               // within its error of 0
    EXPECT_EQ(FormatMeasured(NAN, 0, format), "");
}

TEST(RegionAnswerTest, AreasAndVolumesOfBothAxesAgainstHandValues)
{
    struct Case {
        CurveKind kind;
        bool solid;
        const char* f1;
        const char* f2;
        double from, to;
        double value;  ///< the area, or the volume over π
        const char* shown;
    };
    const Case cases[] = {
        {CurveKind::YofX, false, "x^2", "x", 0, 1, 1.0 / 6, "1/6 (dvdt)"},
        {CurveKind::YofX, false, "x", "x^2", 1, 0, 1.0 / 6, "1/6 (dvdt)"},  // a range typed backwards
        {CurveKind::YofX, true, "x", "0", 0, 1, 1.0 / 3, "1/3*pi (dvtt)"},
        // Curves on opposite sides: the cone, π/3 (|f1² − f2²| would give 0).
        {CurveKind::YofX, true, "x", "-x", 0, 1, 1.0 / 3, "1/3*pi (dvtt)"},
        {CurveKind::YofX, true, "x^2", "x", 0, 1, 2.0 / 15, "2/15*pi (dvtt)"},
        {CurveKind::YofX, true, "sin(x)", "0", 0, Pi, Pi / 2, "pi/2*pi (dvtt)"},
        // Partly on opposite sides: 7/12 on [0, 1] and 2 on [1, 2].
        {CurveKind::YofX, true, "x", "x-1", 0, 2, 31.0 / 12, "31/12*pi (dvtt)"},
        // About Oy: x = y² and x = sqrt(y) over y.
        {CurveKind::XofY, true, "y^2", "0", 0, 1, 0.2, "1/5*pi (dvtt)"},
        {CurveKind::XofY, true, "sqrt(y)", "0", 0, 4, 8, "8*pi (dvtt)"},
        {CurveKind::XofY, false, "y^2", "y+2", -1, 2, 4.5, "9/2 (dvdt)"},
        // An improper area that converges.
        {CurveKind::YofX, false, "1/sqrt(x)", "0", 0, 1, 2, "2 (dvdt)"},
    };
    EvaluatorContext context;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.f1) + " / " + c.f2);
        const RegionAnswer a = MeasureRegion(context, {c.kind, c.solid, c.f1, c.f2, c.from, c.to, 2}, ResultFormat{});
        ASSERT_TRUE(a.valid);
        EXPECT_NEAR(a.value.integral, c.value, 1e-9);
        EXPECT_EQ(a.resultText, c.shown);
        EXPECT_EQ(a.labelText, std::string(c.solid ? "V=" : "S=") + c.shown);
    }
}

TEST(RegionAnswerTest, LinesCaptionAndMeasuresThatDoNotExist)
{
    EvaluatorContext context;
    const RegionAnswer a = MeasureRegion(context, {CurveKind::YofX, false, "x^2", "x", 0, 1, 2}, ResultFormat{});
    EXPECT_EQ(a.caption, "Dien tich mien phang: y=x^2_y=x");
    ASSERT_EQ(a.lines.size(), 4u);
    EXPECT_EQ(a.lines[0].value, "abs(x^2-x)");
    EXPECT_EQ(a.lines[1].value, "0");
    EXPECT_EQ(a.lines[2].value, "1");
    EXPECT_EQ(a.lines[3].value, "1/6 (dvdt)");
    const RegionAnswer cone = MeasureRegion(context, {CurveKind::XofY, true, "y", "-y", 0, 1, 2}, ResultFormat{});
    EXPECT_EQ(cone.caption, "The tich khoi tron xoay: x=y_x=-y");
    EXPECT_EQ(cone.integrandText, "max((x)^2,(-x)^2)");
    // 1/sqrt(x) sweeps a solid of infinite volume about Ox.
    const RegionAnswer infinite = MeasureRegion(context, {CurveKind::YofX, true, "1/sqrt(x)", "0", 0, 1, 2}, ResultFormat{});
    EXPECT_EQ(infinite.value.status, IntegralStatus::Divergent);
    EXPECT_EQ(infinite.resultText, "+\xE2\x88\x9E (dvtt)");
    EXPECT_TRUE(infinite.labelText.empty());
    const RegionAnswer undefined = MeasureRegion(context, {CurveKind::YofX, false, "sqrt(x)", "0", -1, 1, 2}, ResultFormat{});
    EXPECT_EQ(undefined.value.status, IntegralStatus::UndefinedOnPart);
    EXPECT_EQ(undefined.resultText, "#");
    EXPECT_FALSE(MeasureRegion(context, {CurveKind::YofX, false, "x^", "0", 0, 1, 2}, ResultFormat{}).valid);
}

TEST(RegionRangeTest, AutomaticRangeBetweenTheIntersections)
{
    EvaluatorContext context;
    const RegionRange parabola = FindRegionRange(context, {CurveKind::YofX, "x^2", "2x", -5, 5, 2});
    EXPECT_TRUE(parabola.found);
    EXPECT_EQ(parabola.from, 0.0);
    EXPECT_EQ(parabola.to, 2.0);
    // More than ten intersections: the two around the origin.
    const RegionRange sine = FindRegionRange(context, {CurveKind::YofX, "sin(x)", "0", -5, 5, 2});
    EXPECT_GT(sine.intersections.size(), 10u);
    EXPECT_EQ(sine.from, -3.142);
    EXPECT_EQ(sine.to, 3.142);
    // One double intersection, or none: the previous range stays.
    const RegionRange touch = FindRegionRange(context, {CurveKind::YofX, "x^2", "0", -1, 4, 2});
    EXPECT_FALSE(touch.found);
    EXPECT_EQ(touch.from, -1.0);
    EXPECT_EQ(touch.to, 4.0);
    EXPECT_FALSE(FindRegionRange(context, {CurveKind::YofX, "x^2+1", "0", 0, 0, 2}).found);
    // A curve that starts on the other: the domain edge is an intersection.
    const RegionRange root = FindRegionRange(context, {CurveKind::YofX, "sqrt(x)", "x/2", 0, 0, 2});
    EXPECT_EQ(root.intersections, (std::vector<double>{0, 4}));
    EXPECT_EQ(root.from, 0.0);
    EXPECT_EQ(root.to, 4.0);
    // An edge where the curves do not meet is none.
    EXPECT_EQ(FindRegionRange(context, {CurveKind::YofX, "sqrt(x)+1", "x/2", 0, 0, 2}).intersections.size(), 1u);
    // "x=f(y)" curves meet at values of y.
    const RegionRange y = FindRegionRange(context, {CurveKind::XofY, "y^2", "y+2", 0, 0, 2});
    EXPECT_EQ(y.from, -1.0);
    EXPECT_EQ(y.to, 2.0);
    int calls = 0;
    EXPECT_TRUE(FindRegionRange(context, {CurveKind::YofX, "sin(x)", "0", 0, 0, 3}, [&](double) { return ++calls < 2; })
                    .cancelled);
}

} // namespace
} // namespace kurvex
