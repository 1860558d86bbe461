// Function transformations: the formula texts of the worked examples, and
// every option on every kind checked against the geometric map it stands
// for, evaluated at several points.

#include "engine/analysis/FunctionTransform.h"

#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace kurvex;

namespace {

TransformOption Opt(const char* name)
{
    const auto o = TransformOptionOf(name);
    EXPECT_TRUE(o.has_value()) << name;
    return o.value_or(TransformOption{});
}

std::string Image(CurveKind kind, const std::string& f, const char* option, std::vector<double> values)
{
    EvaluatorContext context;
    const TransformedFunction r = TransformFunction(context, kind, f, "", Opt(option), values);
    EXPECT_TRUE(r.ok) << option << " " << f << " message " << r.message;
    return r.formula;
}

double Evaluate(EvaluatorContext& context, const std::string& formula, double x, double y, double t, bool& ok)
{
    context.LoadEvaluator(TranslateFormula(formula, false, context.parameters), 0);
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, y, t, 0);
    ok = !context.Math.Error;
    return v;
}

using PointMap = std::function<std::pair<double, double>(double, double)>;

struct MapCase {
    const char* option;
    std::vector<double> values;
    PointMap map;  ///< the geometric image of a point; empty for the absolute-value transforms
};

// Each option with inputs that lead a careless writer astray: negative
// numbers (which must not give "*-" or "/-"), a negative ratio, a centre off
// the axes.
std::vector<MapCase> MapCases()
{
    return {
        {"tt0", {2.5}, [](double x, double y) { return std::pair{x - 2.5, y}; }},
        {"tt1", {-1.5}, [](double x, double y) { return std::pair{x - 1.5, y}; }},
        {"tt2", {3}, [](double x, double y) { return std::pair{x, y + 3}; }},
        {"tt3", {-2}, [](double x, double y) { return std::pair{x, y + 2}; }},
        {"tt4", {1, -2}, [](double x, double y) { return std::pair{x + 1, y - 2}; }},
        {"truc0", {}, [](double x, double y) { return std::pair{x, -y}; }},
        {"truc1", {}, [](double x, double y) { return std::pair{-x, y}; }},
        {"truc2", {-1}, [](double x, double y) { return std::pair{-2 - x, y}; }},
        {"truc3", {0.5}, [](double x, double y) { return std::pair{x, 1 - y}; }},
        {"tam0", {}, [](double x, double y) { return std::pair{-x, -y}; }},
        {"tam1", {-1, 2}, [](double x, double y) { return std::pair{-2 - x, 4 - y}; }},
        {"tam2", {0.5, -0.25}, [](double x, double y) { return std::pair{1 - x, -0.5 - y}; }},
        {"vitu0", {2}, [](double x, double y) { return std::pair{2 * x, 2 * y}; }},
        {"vitu1", {-1, 0, -2}, [](double x, double y) { return std::pair{-1 - 2 * (x + 1), -2 * y}; }},
        {"vitu2", {1, 2, 0.5}, [](double x, double y) { return std::pair{1 + 0.5 * (x - 1), 2 + 0.5 * (y - 2)}; }},
        {"vitu0", {-3}, [](double x, double y) { return std::pair{-3 * x, -3 * y}; }},
        {"cd0", {2}, [](double x, double y) { return std::pair{x / 2, y}; }},
        {"cd1", {-2}, [](double x, double y) { return std::pair{x, y / -2}; }},
        {"cd2", {-0.5}, [](double x, double y) { return std::pair{-0.5 * x, y}; }},
        {"cd3", {3}, [](double x, double y) { return std::pair{x, 3 * y}; }},
    };
}

} // namespace

TEST(FunctionTransform, OptionNamesAndInputs)
{
    const char* names[] = {"tt0", "tt4", "truc0", "truc3", "tam0", "tam2", "vitu0", "vitu2", "cd0", "cd3", "ttd0", "ttd1"};
    const int inputs[] = {1, 2, 0, 1, 0, 2, 1, 3, 1, 1, 0, 0};
    for (int i = 0; i < 12; ++i) {
        const TransformOption o = Opt(names[i]);
        EXPECT_EQ(TransformOptionName(o), names[i]);
        EXPECT_EQ(TransformInputCount(o), inputs[i]) << names[i];
    }
    for (const char* bad : {"tt5", "ttd2", "truc", "x1", "", "tt10", "cd-1"})
        EXPECT_FALSE(TransformOptionOf(bad).has_value()) << bad;
}

TEST(FunctionTransform, WorkedExamples)
{
    struct Case {
        CurveKind kind;
        const char* f;
        const char* option;
        std::vector<double> values;
        const char* expected;
    };
    const Case cases[] = {
        {CurveKind::YofX, "x^2", "tt1", {1}, "(x-1)^2"},
        {CurveKind::YofX, "x^2", "tt2", {1}, "x^2+1"},
        {CurveKind::YofX, "x^2", "truc2", {1}, "(2-x)^2"},
        {CurveKind::YofX, "x^2", "tt4", {1, 2}, "(x-1)^2+2"},
        {CurveKind::XofY, "y^2", "tt4", {1, 2}, "(y-2)^2+1"},
        // The x of exp stays: exp(x)+x to the left by 1.
        {CurveKind::YofX, "exp(x)+x", "tt0", {1}, "exp((x+1))+(x+1)"},
        // Oy twice gives back the curve, the text growing.
        {CurveKind::YofX, "(-x)^2", "truc1", {}, "(-(-x))^2"},
        // Negative numbers are bracketed: no "*-", "+-" or "/-".
        {CurveKind::YofX, "x^2", "tt0", {-1}, "(x+(-1))^2"},
        {CurveKind::YofX, "x", "vitu1", {-1, 0, 2}, "((0.5*x+(1-0.5)*(-1))-(1-0.5)*0)/(0.5)"},
        {CurveKind::YofX, "x", "cd0", {-2}, "((-2)*x)"},
        {CurveKind::YofX, "x", "cd1", {-2}, "(x)/(-2)"},
        {CurveKind::YofX, "x^2-x", "ttd0", {}, "|x|^2-|x|"},
        {CurveKind::YofX, "x^2-x", "ttd1", {}, "|x^2-x|"},
        // Tiny numbers are plain decimals, never exponent form.
        {CurveKind::YofX, "x", "tt2", {2e-6}, "x+0.000002"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Image(c.kind, c.f, c.option, c.values), c.expected) << c.option << " " << c.f;
}

TEST(FunctionTransform, HomothetyAboutOKeepsLinesAndHalvesParabolas)
{
    EvaluatorContext context;
    const std::string line = Image(CurveKind::YofX, "x", "vitu0", {2});
    const std::string parabola = Image(CurveKind::YofX, "x^2", "vitu0", {2});
    for (double x : {-3.0, -0.5, 0.0, 1.0, 4.0}) {
        bool ok = false;
        EXPECT_NEAR(Evaluate(context, line, x, 0, 0, ok), x, 1e-12);
        EXPECT_NEAR(Evaluate(context, parabola, x, 0, 0, ok), x * x / 2, 1e-12);
    }
}

TEST(FunctionTransform, EveryOptionOnEveryKindIsItsGeometricMap)
{
    // f(x) = exp(x)/5 + x^2 - x; for x=f(y) the same in y; a parametric
    // curve x = t + sin(t), y = exp(t)/4 - t.
    auto f = [](double v) { return std::exp(v) / 5 + v * v - v; };
    EvaluatorContext context;
    for (const MapCase& c : MapCases()) {
        const TransformOption o = Opt(c.option);
        SCOPED_TRACE(c.option);
        // y=f(x): the image of (x0; f(x0)) lies on the new curve.
        const TransformedFunction yx = TransformFunction(context, CurveKind::YofX, "exp(x)/5+x^2-x", "", o, c.values);
        ASSERT_TRUE(yx.ok) << yx.message;
        EXPECT_EQ(yx.formula.find("*-"), std::string::npos) << yx.formula;
        EXPECT_EQ(yx.formula.find("/-"), std::string::npos) << yx.formula;
        // x=f(y): the image of (f(y0); y0).
        const TransformedFunction xy = TransformFunction(context, CurveKind::XofY, "exp(y)/5+y^2-y", "", o, c.values);
        ASSERT_TRUE(xy.ok) << xy.message;
        // Thamso: the image of (x(t); y(t)) is (x'(t); y'(t)).
        const TransformedFunction pt =
            TransformFunction(context, CurveKind::Parametric, "t+sin(t)", "exp(t)/4-t", o, c.values);
        ASSERT_TRUE(pt.ok) << pt.message;
        for (double s : {-1.3, -0.2, 0.4, 1.1, 2.0}) {
            bool ok = false;
            auto [X, Y] = c.map(s, f(s));
            EXPECT_NEAR(Evaluate(context, yx.formula, X, 0, 0, ok), Y, 1e-9) << yx.formula << " at " << s;
            EXPECT_TRUE(ok);
            // x=f(y) stretches act on its variable y for "ngang" and on its
            // value x for "doc": the map with the axes exchanged.
            const bool exchanged = o.group == TransformGroup::Stretch;
            auto [X2, Y2] = exchanged ? c.map(s, f(s)) : c.map(f(s), s);
            if (exchanged)
                std::swap(X2, Y2);
            EXPECT_NEAR(Evaluate(context, xy.formula, 0, Y2, 0, ok), X2, 1e-9) << xy.formula << " at " << s;
            auto [X3, Y3] = c.map(s + std::sin(s), std::exp(s) / 4 - s);
            EXPECT_NEAR(Evaluate(context, pt.formula, 0, 0, s, ok), X3, 1e-9) << pt.formula;
            EXPECT_NEAR(Evaluate(context, pt.formula2, 0, 0, s, ok), Y3, 1e-9) << pt.formula2;
        }
        // A point moves by the same map (it has no stretches).
        if (o.group == TransformGroup::Stretch)
            continue;
        const TransformedPoint p = TransformPoint(1.5, -0.75, o, c.values);
        ASSERT_TRUE(p.ok);
        auto [px, py] = c.map(1.5, -0.75);
        EXPECT_NEAR(p.x, px, 1e-12);
        EXPECT_NEAR(p.y, py, 1e-12);
    }
}

TEST(FunctionTransform, AbsoluteValueTransforms)
{
    auto f = [](double v) { return v * v * v - 2 * v - 1; };
    EvaluatorContext context;
    const std::string even = Image(CurveKind::YofX, "x^3-2*x-1", "ttd0", {});
    const std::string folded = Image(CurveKind::YofX, "x^3-2*x-1", "ttd1", {});
    const std::string evenY = Image(CurveKind::XofY, "y^3-2*y-1", "ttd0", {});
    for (double x : {-2.0, -0.7, 0.3, 1.6}) {
        bool ok = false;
        EXPECT_NEAR(Evaluate(context, even, x, 0, 0, ok), f(std::fabs(x)), 1e-12);
        EXPECT_NEAR(Evaluate(context, folded, x, 0, 0, ok), std::fabs(f(x)), 1e-12);
        EXPECT_NEAR(Evaluate(context, evenY, 0, x, 0, ok), f(std::fabs(x)), 1e-12);
    }
    // A parametric curve folds its lower half up, but has no y=f(|x|) image.
    const TransformedFunction p =
        TransformFunction(context, CurveKind::Parametric, "cos(t)", "sin(t)", Opt("ttd1"), {});
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.formula2, "|sin(t)|");
    EXPECT_EQ(TransformFunction(context, CurveKind::Parametric, "cos(t)", "sin(t)", Opt("ttd0"), {}).message, 9);
    // Points have no absolute-value or stretch rule.
    EXPECT_EQ(TransformPoint(1, 2, Opt("ttd0"), {}).message, 9);
    EXPECT_EQ(TransformPoint(1, 2, Opt("cd0"), {2}).message, 9);
}

TEST(FunctionTransform, RatioZeroAndBadInputsChangeNothing)
{
    EvaluatorContext context;
    for (const char* option : {"vitu0", "cd0", "cd1", "cd2", "cd3"}) {
        const TransformedFunction r = TransformFunction(context, CurveKind::YofX, "x^2", "", Opt(option), {0});
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.message, 16) << option;
        EXPECT_TRUE(r.formula.empty());
    }
    EXPECT_EQ(TransformFunction(context, CurveKind::YofX, "x", "", Opt("vitu1"), {1, 1, 0}).message, 16);
    EXPECT_EQ(TransformPoint(1, 1, Opt("vitu2"), {1, 1, 0}).message, 16);
    // Too few inputs, or an infinite one.
    EXPECT_EQ(TransformFunction(context, CurveKind::YofX, "x", "", Opt("tt4"), {1}).message, 5);
    EXPECT_EQ(TransformFunction(context, CurveKind::YofX, "x", "", Opt("tt0"), {INFINITY}).message, 5);
    // A formula that does not pass the check is not written over anything.
    EXPECT_EQ(TransformFunction(context, CurveKind::YofX, "(x", "", Opt("tt2"), {1}).message, 5);
    // Polar and data functions have no image formula here.
    EXPECT_EQ(TransformFunction(context, CurveKind::Polar, "t", "", Opt("tt2"), {1}).message, 9);
}

TEST(FunctionTransform, SubstitutionKeepsNamesWhole)
{
    EXPECT_EQ(SubstituteVariable("exp(x)+x", 'x', "(x+1)"), "exp((x+1))+(x+1)");
    EXPECT_EQ(SubstituteVariable("xexp(x)", 'x', "X"), "Xexp(X)");
    EXPECT_EQ(SubstituteVariable("sqrt(x)*pi+e^x", 'x', "u"), "sqrt(u)*pi+e^u");
    EXPECT_EQ(SubstituteVariable("y*sinh(y)", 'y', "(2-y)"), "(2-y)*sinh((2-y))");
    EXPECT_EQ(SubstituteVariable("2*x^2", 'y', "z"), "2*x^2");
}

TEST(FunctionTransform, QuickToolbarKeys)
{
    EvaluatorContext context;
    const char* yx[] = {"(x+1)^2", "(x-1)^2", "x^2+1", "x^2-1", "-(x^2)", "(-x)^2", "-((-x)^2)"};
    const char* xy[] = {"y^2-1", "y^2+1", "(y-1)^2", "(y+1)^2", "(-y)^2", "-(y^2)", "-((-y)^2)"};
    const std::pair<double, double> points[] = {{0, 2}, {2, 2}, {1, 3}, {1, 1}, {1, -2}, {-1, 2}, {-1, -2}};
    for (int key = 1; key <= 7; ++key) {
        TransformOption o;
        std::vector<double> v;
        ASSERT_TRUE(QuickTransformOption(key, o, v));
        EXPECT_EQ(TransformFunction(context, CurveKind::YofX, "x^2", "", o, v).formula, yx[key - 1]);
        EXPECT_EQ(TransformFunction(context, CurveKind::XofY, "y^2", "", o, v).formula, xy[key - 1]);
        const TransformedPoint p = TransformPoint(1, 2, o, v);
        EXPECT_EQ(std::pair(p.x, p.y), points[key - 1]) << key;
    }
    TransformOption o;
    std::vector<double> v;
    EXPECT_FALSE(QuickTransformOption(8, o, v));
}
