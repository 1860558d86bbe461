// The values and derivatives windows' results, checked against values worked
// out by hand.

#include "engine/analysis/Derivatives.h"
#include "engine/analysis/Values.h"
#include "engine/calculus/Differentiate.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

const ResultFormat Exact{6, true, 30};
const std::string Inf = "\xE2\x88\x9E";

// The values of rows gt2 … as the window shows them.
std::vector<std::string> Values(const ValuesResult& r)
{
    std::vector<std::string> out;
    for (std::size_t i = 1; i < r.rows.size(); ++i)
        out.push_back(r.rows[i].value);
    return out;
}

ValuesResult At(const std::string& formula, const std::string& point, CurveKind kind = CurveKind::YofX,
                const std::string& formula2 = {})
{
    EvaluatorContext context;
    return ComputeValues(context, {kind, formula, formula2, point, {}}, Exact);
}

} // namespace

TEST(ValuesWindow, ValueDerivativeAndLimitsAgainstHandValues)
{
    struct Case {
        const char* formula;
        const char* point;
        std::vector<std::string> rows;  // value, derivative, two-sided, right, left
    };
    const Case cases[] = {
        {"x^2", "3", {"9", "6", "9", "9", "9"}},
        {"1/x", "0", {"#", "#", Inf, "+" + Inf, "-" + Inf}},
        {"sin(x)", "pi/2", {"1", "0", "1", "1", "1"}},
        {"sin(x)", "pi/6", {"1/2", "([2]3)/2", "1/2", "1/2", "1/2"}},
        {"x^2", "1,5", {"9/4", "3", "9/4", "9/4", "9/4"}},          // the decimal comma
        {"x^2", "1-1", {"0", "0", "0", "0", "0"}},                  // an expression whose value is 0
        {"sin(x)/x", "0", {"#", "#", "1", "1", "1"}},               // a hole: only the limits
        // No derivative at a corner or a jump, whatever the neighbours say.
        {"abs(x)", "0", {"0", "#", "0", "0", "0"}},
        {"|x|", "0", {"0", "#", "0", "0", "0"}},
        {"int(x)", "2", {"2", "#", "#", "2", "1"}},
        {"sgn(x)", "0", {"0", "#", "#", "1", "-1"}},
        {"abs(x)", "2", {"2", "1", "2", "2", "2"}},
        // At ±∞ the value and derivative rows have no meaning.
        {"1/x", "++", {"#", "#", "0", "0", "0"}},
        {"x^2", "++", {"#", "#", "+" + Inf, "#", "#"}},
        {"exp(x)", "--", {"#", "#", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " at " + c.point);
        const ValuesResult r = At(c.formula, c.point);
        EXPECT_TRUE(r.valid);
        EXPECT_TRUE(r.computed);
        EXPECT_EQ(Values(r), c.rows);
        EXPECT_EQ(r.rows[0].value, c.point);
    }
}

TEST(ValuesWindow, ThePointOnlyWhereBothCoordinatesAreNumbers)
{
    EXPECT_EQ(At("x^2", "3").point, (ResultPoint{3, 9, 1, ""}));
    EXPECT_FALSE(At("1/x", "0").point.has_value());
    EXPECT_FALSE(At("1/x", "++").point.has_value());
    EXPECT_EQ(At("sqrt(2)*x", "1").point, (ResultPoint{1, 1.414214, 1, ""}));
}

TEST(ValuesWindow, TextThatIsNoValueEmptiesTheRows)
{
    for (const char* text : {"abc", "", "x+1", "1/0", "+++"}) {
        SCOPED_TRACE(text);
        const ValuesResult r = At("x^2", text);
        EXPECT_TRUE(r.valid);
        EXPECT_FALSE(r.computed);
        EXPECT_EQ(Values(r), std::vector<std::string>(5, ""));
        EXPECT_FALSE(r.point.has_value());
    }
    EXPECT_FALSE(At("x^", "1").valid);
}

TEST(ValuesWindow, EveryKindWithItsRows)
{
    // x = exp(y) at y0 = 0: x = 1, dx/dy = 1, the limits 1; the point (1, 0).
    ValuesResult r = At("exp(y)", "0", CurveKind::XofY);
    EXPECT_EQ(Values(r), (std::vector<std::string>{"1", "1", "1", "1", "1"}));
    EXPECT_EQ(r.point, (ResultPoint{1, 0, 1, ""}));
    EXPECT_EQ(r.rows[1].caption, "Gia1 tri5 ha2m so61    x=f(y0)=");
    EXPECT_EQ(r.rows[5].below, "y-\xE2\x80\xBAy0-");

    // r = 2 at t0 = π/2: (0, 2).
    r = At("2", "pi/2", CurveKind::Polar);
    EXPECT_EQ(Values(r), (std::vector<std::string>{"0", "2", "2"}));
    EXPECT_EQ(r.point, (ResultPoint{0, 2, 1, ""}));
    EXPECT_EQ(r.rows[3].caption, "Gia1 tri5 ba1n ki1nh   r=f(t0)=");
    // r = 1/t at 0 is undefined: every row "#", no point.
    r = At("1/t", "0", CurveKind::Polar);
    EXPECT_EQ(Values(r), (std::vector<std::string>{"#", "#", "#"}));
    EXPECT_FALSE(r.point.has_value());
    // The unit circle at π/3: (1/2, √3/2).
    r = At("cos(t)", "pi/3", CurveKind::Parametric, "sin(t)");
    EXPECT_EQ(Values(r), (std::vector<std::string>{"1/2", "([2]3)/2"}));
    EXPECT_EQ(r.point, (ResultPoint{0.5, 0.866025, 1, ""}));
    EXPECT_EQ(At("cos(t)", "++", CurveKind::Parametric, "sin(t)").point, std::nullopt);

    // The rows by kind, as the window labels them on opening.
    EXPECT_EQ(ValueRows(CurveKind::YofX).size(), 6u);
    EXPECT_EQ(ValueRows(CurveKind::Polar).size(), 4u);
    EXPECT_EQ(ValueRows(CurveKind::Parametric).size(), 3u);
    EXPECT_EQ(ValueRows(CurveKind::YofX)[3].below, "x-\xE2\x80\xBAx0");
}

TEST(ValuesWindow, AGivenDerivativeIsUsed)
{
    EvaluatorContext context;
    const ValuesResult r = ComputeValues(context, {CurveKind::YofX, "x^3", "", "2", "3*x^2"}, Exact);
    EXPECT_EQ(r.rows[2].value, "12");
    EXPECT_EQ(r.derivative, "3*x^2");
}

// ---- Derivatives ----------------------------------------------------------------

namespace {

DerivativesResult Derive(const std::string& formula, int order, CurveKind kind = CurveKind::YofX,
                         const Progress& progress = {})
{
    EvaluatorContext context;
    return FindDerivatives(context, {kind, formula, order}, progress);
}

std::vector<std::string> Formulas(const DerivativesResult& r)
{
    return {r.formulas.begin(), r.formulas.end()};
}

} // namespace

TEST(DerivativesWindow, AgainstHandValues)
{
    DerivativesResult r = Derive("x^3", 3);
    EXPECT_EQ(r.status, DerivativesStatus::Ok);
    EXPECT_EQ(Formulas(r), (std::vector<std::string>{"3*x^2", "6*x", "6"}));
    EXPECT_EQ(r.rows[2].caption, "f^(3)(x)=");
    EXPECT_TRUE(r.message.caption.empty());

    // x = exp(y): exp(y) in all three boxes, written in y.
    r = Derive("exp(y)", 7, CurveKind::XofY);
    EXPECT_EQ(Formulas(r), (std::vector<std::string>{"exp(y)", "exp(y)", "exp(y)"}));
    EXPECT_EQ(r.rows[0].caption, "f'(y)=");

    // The 40th derivative of e^x·sin x is 2^20·e^x·sin(x + 10π) = 2^20·e^x·sin x.
    r = Derive("exp(x)*sin(x)", 40);
    EXPECT_EQ(r.status, DerivativesStatus::Ok);
    EXPECT_EQ(r.formulas[2], "1048576*sin(x)*exp(x)");
    EXPECT_EQ(r.formulas[1], "2*cos(x)*exp(x)");

    // Orders 1 and 2 repeat a box.
    r = Derive("x^2", 1);
    EXPECT_EQ(Formulas(r), (std::vector<std::string>{"2*x", "2", "2*x"}));
}

TEST(DerivativesWindow, OrderFormulaAndSizeBound)
{
    EXPECT_EQ(Derive("x^2", 0).status, DerivativesStatus::BadOrder);
    EXPECT_EQ(Derive("x^2", 256).status, DerivativesStatus::BadOrder);
    EXPECT_EQ(Derive("x^2", 255).status, DerivativesStatus::Ok);
    EXPECT_EQ(Derive("x^", 3).status, DerivativesStatus::InvalidFormula);
    EXPECT_EQ(Derive("y^2", 3).status, DerivativesStatus::InvalidFormula);

    // tan(x): the derivatives grow until one passes the size the check takes;
    // the search ends there with a line that says so, the first two stay.
    const DerivativesResult r = Derive("tan(x)", 255);
    EXPECT_EQ(r.status, DerivativesStatus::TooComplex);
    EXPECT_GT(r.failedOrder, 2);
    EXPECT_LE(r.failedOrder, 255);
    EXPECT_FALSE(r.formulas[0].empty());
    EXPECT_TRUE(r.formulas[2].empty());
    EXPECT_EQ(r.message.caption, "D9a5o ha2m qua1 phu71c ta5p (da2i ho7n 20000 ki1 tu75 hoa85c he65 so61 qua1 lo71n) tu72 ca61p ");
    EXPECT_EQ(r.message.value, std::to_string(r.failedOrder));
    EXPECT_EQ(r.Lines().size(), 4u);
    // The order before it was still within the bound.
    const std::string last = DifferentiateTimes("tan(x)", r.failedOrder - 1);
    EXPECT_FALSE(last.empty());
    EXPECT_LE(last.size(), MaxFormulaLength);

    // The n-th derivative of x^40·ln(x) is ±40!·(n−41)!/x^(n−40) for n > 40:
    // its coefficient passes what a double holds before n = 200. It was
    // written «0/x»; the search ends there instead.
    DerivativesResult big = Derive("x^40*ln(x)", 150);
    EXPECT_EQ(big.status, DerivativesStatus::Ok);
    EXPECT_NE(big.formulas[2].find("/x^110"), std::string::npos) << big.formulas[2];
    big = Derive("x^40*ln(x)", 200);
    EXPECT_EQ(big.status, DerivativesStatus::TooComplex);
    EXPECT_GT(big.failedOrder, 150);
    EXPECT_TRUE(big.formulas[2].empty());
}

TEST(DerivativesWindow, AStopEndsTheSearch)
{
    int asked = 0;
    const DerivativesResult r = Derive("tan(x)", 200, CurveKind::YofX, [&asked](double) { return ++asked < 5; });
    EXPECT_EQ(r.status, DerivativesStatus::Cancelled);
    EXPECT_EQ(r.message.caption, "D9a4 du72ng ti1m d9a5o ha2m");
    EXPECT_TRUE(r.formulas[2].empty());
}
