// The roots, intersections and fixed-points windows' results, checked against
// values worked out by hand.

#include "engine/analysis/FixedPoints.h"
#include "engine/analysis/Intersections.h"
#include "engine/analysis/Roots.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kurvex;

namespace {

const ResultFormat Exact{6, true, 30};

AnalysisInterval View(double from, double to)
{
    AnalysisInterval i;
    i.from = from;
    i.to = to;
    i.source = IntervalSource::View;
    return i;
}

AnalysisInterval Own(double from, double to)
{
    AnalysisInterval i = View(from, to);
    i.source = IntervalSource::Restricted;
    return i;
}

std::vector<std::string> Texts(const std::vector<ResultLine>& lines)
{
    std::vector<std::string> out;
    for (const ResultLine& l : lines)
        out.push_back(l.caption + l.value);
    return out;
}

RootsResult Roots(const std::string& formula, AnalysisInterval interval, CurveKind kind = CurveKind::YofX,
                  const ResultFormat& format = Exact)
{
    EvaluatorContext context;
    return FindRoots(context, {kind, formula, interval, 2}, format);
}

} // namespace

// ---- Roots ---------------------------------------------------------------------

TEST(RootsWindow, RootsAndInterceptAgainstHandValues)
{
    struct Case {
        const char* formula;
        AnalysisInterval interval;
        std::vector<std::string> lines;
    };
    const double pi = std::numbers::pi;
    (void)pi;
    const Case cases[] = {
        {"x^2-1", View(-10, 10), {"Nghie65m Ox (2)", "x = -1", "x = 1", "Giao d9ie63m Oy (1)", "y = -1"}},
        // A pole is no root, and 1/x has no value at 0: no intercept.
        {"1/x", View(-10, 10), {"Nghie65m Ox (0)", "Giao d9ie63m Oy (0)"}},
        // The root at the interval's start is found by the Newton pass.
        {"sin(x)", Own(0, 5), {"Nghie65m Ox (2)", "x = 0", "x = pi", "Giao d9ie63m Oy (1)", "y = 0"}},
        // The hole at 0 is no point of the graph: no intercept (0; 1).
        {"sin(x)/x", View(-10, 10),
         {"Nghie65m Ox (6)", "x = -3*pi", "x = -2*pi", "x = -pi", "x = pi", "x = 2*pi", "x = 3*pi",
          "Giao d9ie63m Oy (0)"}},
        {"x^2-2", View(-10, 10), {"Nghie65m Ox (2)", "x = -[2]2", "x = [2]2", "Giao d9ie63m Oy (1)", "y = -2"}},
        {"2x-1", View(-10, 10), {"Nghie65m Ox (1)", "x = 1/2", "Giao d9ie63m Oy (1)", "y = -1"}},
        {"(x-1)^2", View(-10, 10), {"Nghie65m Ox (1)", "x = 1", "Giao d9ie63m Oy (1)", "y = 1"}},
        {"x^3", View(-10, 10), {"Nghie65m Ox (1)", "x = 0", "Giao d9ie63m Oy (1)", "y = 0"}},
        {"exp(x)", View(-10, 10), {"Nghie65m Ox (0)", "Giao d9ie63m Oy (1)", "y = 1"}},
        {"ln(x)", View(-10, 10), {"Nghie65m Ox (1)", "x = 1", "Giao d9ie63m Oy (0)"}},
        // Undefined everywhere: empty lists, no hang.
        {"sqrt(-1-x^2)", View(-255, 255), {"Nghie65m Ox (0)", "Giao d9ie63m Oy (0)"}},
        // A restricted function meets the other axis only inside its interval.
        {"x-2", Own(1, 5), {"Nghie65m Ox (1)", "x = 2", "Giao d9ie63m Oy (0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const RootsResult r = Roots(c.formula, c.interval);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(Texts(r.Lines()), c.lines);
    }
}

TEST(RootsWindow, AnXofYFunctionIsSolvedAlongY)
{
    const RootsResult r = Roots("y^2-4", View(-10, 10), CurveKind::XofY);
    EXPECT_EQ(Texts(r.Lines()),
              (std::vector<std::string>{"Nghie65m Oy (2)", "y = -2", "y = 2", "Giao d9ie63m Ox (1)", "x = -4"}));
    // The roots lie on the y axis, the intercept on the x axis.
    EXPECT_EQ(r.rootList.points[0], (ResultPoint{0, -2, 1, ""}));
    EXPECT_EQ(r.interceptList.points[0], (ResultPoint{-4, 0, 2, ""}));
}

TEST(RootsWindow, EveryRootIsKeptBeyond255)
{
    // sin(x) on ±255: kπ for |k| ≤ 81; sin(2x): kπ/2 for |k| ≤ 162.
    const RootsResult sine = Roots("sin(x)", View(-255, 255));
    ASSERT_EQ(sine.roots.size(), 163u);
    EXPECT_EQ(sine.rootList.items.front(), "x = -81*pi");
    EXPECT_EQ(sine.rootList.caption.value, "x (163)");
    const RootsResult twice = Roots("sin(2x)", View(-255, 255));
    ASSERT_EQ(twice.roots.size(), 325u);
    EXPECT_EQ(twice.rootList.items.size(), 325u);
    EXPECT_EQ(twice.rootList.points.size(), 325u);
    EXPECT_NEAR(twice.roots.back(), 162 * std::numbers::pi / 2, 1e-9);
    EXPECT_EQ(twice.rootList.caption.value, "x (325)");
}

TEST(RootsWindow, RelistingFollowsTheFormatWithoutComputing)
{
    RootsResult r = Roots("x^2-2", View(-10, 10));
    ListRoots(r, ResultFormat{2, false, 30});
    EXPECT_EQ(r.rootList.items, (std::vector<std::string>{"x = -1.41", "x = 1.41"}));
    // Placed points are rounded to 6 decimals whatever is shown.
    EXPECT_EQ(r.rootList.points[1], (ResultPoint{1.414214, 0, 1, ""}));
    ListRoots(r, ResultFormat{0, false, 30});
    EXPECT_EQ(r.rootList.items[0], "x = -1");
    EXPECT_EQ(r.interceptList.items[0], "y = -2");
}

TEST(RootsWindow, BadFormulaAndStop)
{
    EXPECT_FALSE(Roots("x^", View(-10, 10)).valid);
    EXPECT_FALSE(Roots("y+1", View(-10, 10)).valid);  // a y=f(x) formula in y
    EvaluatorContext context;
    int calls = 0;
    const RootsResult stopped = FindRoots(context, {CurveKind::YofX, "sin(x)", View(-1e6, 1e6), 2}, Exact,
                                          [&calls](double) { return ++calls < 3; });
    EXPECT_TRUE(stopped.cancelled);
    EXPECT_FALSE(stopped.intercept.has_value());
    EXPECT_EQ(RootsCaption(CurveKind::YofX, "x^2-1"), "Tim nghiem ham so y=x^2-1");
}

// ---- Intersections ---------------------------------------------------------------

namespace {

IntersectionsResult Meet(IntersectionCurve a, IntersectionCurve b)
{
    EvaluatorContext context;
    return FindIntersections(context, {a, b, 2}, Exact);
}

} // namespace

TEST(IntersectionsWindow, AgainstHandValues)
{
    using K = CurveKind;
    struct Case {
        IntersectionCurve a, b;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Different kinds: x = (x)^2, the points (0, 0) and (1, 1).
        {{K::YofX, "x", View(-10, 10)}, {K::XofY, "y^2", View(-10, 10)},
         {"So61 giao d9ie63m (2)", "x = 0 ; y = 0", "x = 1 ; y = 1"}},
        // The same pair chosen the other way round.
        {{K::XofY, "y^2", View(-10, 10)}, {K::YofX, "x", View(-10, 10)},
         {"So61 giao d9ie63m (2)", "x = 0 ; y = 0", "x = 1 ; y = 1"}},
        {{K::YofX, "x^2", View(-10, 10)}, {K::YofX, "x+2", View(-10, 10)},
         {"So61 giao d9ie63m (2)", "x = -1 ; y = 1", "x = 2 ; y = 4"}},
        // Two x=f(y) functions: y^2 = y + 2 at y = -1 and 2; x is the value.
        {{K::XofY, "y^2", View(-10, 10)}, {K::XofY, "y+2", View(-10, 10)},
         {"So61 giao d9ie63m (2)", "x = 1 ; y = -1", "x = 4 ; y = 2"}},
        // sin = cos at π/4 + kπ, k = -3 … 2 on [-10, 10], where sin is ±√2/2
        // (the exact form of -√2/2 is written «(-[2]2)/2»).
        {{K::YofX, "sin(x)", View(-10, 10)}, {K::YofX, "cos(x)", View(-10, 10)},
         {"So61 giao d9ie63m (6)", "x = -11*pi/4 ; y = (-[2]2)/2", "x = -7*pi/4 ; y = ([2]2)/2",
          "x = -3*pi/4 ; y = (-[2]2)/2", "x = pi/4 ; y = ([2]2)/2", "x = 5*pi/4 ; y = (-[2]2)/2",
          "x = 9*pi/4 ; y = ([2]2)/2"}},
        {{K::YofX, "1/x", View(-10, 10)}, {K::YofX, "-x", View(-10, 10)}, {"So61 giao d9ie63m (0)"}},
        // A restricted function has no point outside its interval: (1, 1) is off y = x on [0, 0.5].
        {{K::YofX, "x", Own(0, 0.5)}, {K::XofY, "y^2", View(-10, 10)},
         {"So61 giao d9ie63m (1)", "x = 0 ; y = 0"}},
        // ... whichever of the two is restricted: x = y^2 for y in [0.5, 3] holds (1, 1) only.
        {{K::YofX, "x", View(-10, 10)}, {K::XofY, "y^2", Own(0.5, 3)},
         {"So61 giao d9ie63m (1)", "x = 1 ; y = 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a.formula + " / " + c.b.formula);
        const IntersectionsResult r = Meet(c.a, c.b);
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(Texts(r.Lines()), c.lines);
        EXPECT_EQ(r.list.points.size(), r.list.items.size());
    }
    EXPECT_FALSE(Meet({K::YofX, "x", View(-1, 1)}, {K::YofX, "x+*", View(-1, 1)}).valid);
    EXPECT_EQ(IntersectionsCaption(K::YofX, "x^2"), "Khao sat tuong giao ham so y=x^2 va...");
}

// ---- Fixed points -----------------------------------------------------------------

namespace {

FixedPointsResult Fixed(const std::string& formula, std::vector<FamilyParameter> parameters, double from = -10,
                        double to = 10, CurveKind kind = CurveKind::YofX)
{
    EvaluatorContext context;
    return FindFixedPoints(context, {kind, formula, std::move(parameters), from, to}, Exact);
}

} // namespace

TEST(FixedPointsWindow, AgainstHandValues)
{
    const FamilyParameter m{"m", 1, -1, 1};
    struct Case {
        const char* formula;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // m = -1, -0.6, -0.2, 0.2, 0.6: every line passes through (0, 1).
        {"m*x+1", {"So61 d9ie63m co61 d9i5nh (1)", "( 0 ; 1 )"}},
        {"m*x^2+(1-m)*x", {"So61 d9ie63m co61 d9i5nh (2)", "( 0 ; 0 )", "( 1 ; 1 )"}},
        {"m*(x-2)+3", {"So61 d9ie63m co61 d9i5nh (1)", "( 2 ; 3 )"}},
        {"mx+1", {"So61 d9ie63m co61 d9i5nh (1)", "( 0 ; 1 )"}},  // the implied product
        {"m*x^2+1+m", {"So61 d9ie63m co61 d9i5nh (0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        const FixedPointsResult r = Fixed(c.formula, {m});
        EXPECT_TRUE(r.valid);
        EXPECT_EQ(r.varied, std::vector<std::string>{"m"});
        EXPECT_EQ(Texts(r.Lines()), c.lines);
    }
    // Placed points are named "DCD".
    EXPECT_EQ(Fixed("m*x+1", {m}).list.points[0], (ResultPoint{0, 1, 1, "DCD"}));
}

TEST(FixedPointsWindow, ParameterValuesArePastedAsPlainDecimals)
{
    // m = 0, 1e-6, 2e-6, 3e-6, 4e-6 gives the lines x + k(x-3), k = 0 … 4,
    // all through (3, 3). Written «1E-06», a value would read as e − 6.
    const FixedPointsResult r = Fixed("x+m*1000000*(x-3)", {{"m", 0, 0, 0.000005}});
    EXPECT_EQ(Texts(r.Lines()), (std::vector<std::string>{"So61 d9ie63m co61 d9i5nh (1)", "( 3 ; 3 )"}));
}

TEST(FixedPointsWindow, AnXofYFamilyRunsAlongY)
{
    // x = m*y + 1 passes through (1, 0).
    const FixedPointsResult r = Fixed("m*y+1", {{"m", 1, -1, 1}}, -10, 10, CurveKind::XofY);
    EXPECT_EQ(Texts(r.Lines()), (std::vector<std::string>{"So61 d9ie63m co61 d9i5nh (1)", "( 1 ; 0 )"}));
    EXPECT_EQ(r.list.points[0], (ResultPoint{1, 0, 1, "DCD"}));
}

TEST(FixedPointsWindow, EveryPointIsKeptAndACutGridIsSaid)
{
    // Without a parameter every defined grid point stays: 2001 on [-10, 10].
    const FixedPointsResult all = Fixed("x^2", {{"m", 1, -1, 1}});
    EXPECT_TRUE(all.varied.empty());
    ASSERT_EQ(all.x.size(), 2001u);
    EXPECT_EQ(all.list.items.size(), 2001u);
    EXPECT_EQ(all.x[1000], 0.0);  // the grid is exact: 0 is 0
    EXPECT_EQ(all.list.items[1000], "( 0 ; 0 )");
    EXPECT_FALSE(all.gridCut);
    // sqrt on [-1, 1]: the 101 grid points from 0 on.
    EXPECT_EQ(Fixed("sqrt(x)", {}, -1, 1).x.size(), 101u);

    const FixedPointsResult wide = Fixed("m*x+1", {{"m", 1, -1, 1}}, -255, 255);
    EXPECT_TRUE(wide.gridCut);
    EXPECT_DOUBLE_EQ(wide.gridEnd, 72.65);
    const std::vector<std::string> lines = Texts(wide.Lines());
    EXPECT_EQ(lines.back(), "Lu7o71i d9ie63m chi3 xe1t d9e61n x = 72.65");
    EXPECT_EQ(lines[1], "( 0 ; 1 )");
}

TEST(FixedPointsWindow, BadFormulaAndStop)
{
    EXPECT_FALSE(Fixed("m*x+", {{"m", 1, -1, 1}}).valid);
    EXPECT_FALSE(Fixed("k*x", {{"m", 1, -1, 1}}).valid);  // k is no parameter
    EvaluatorContext context;
    const FixedPointsResult r = FindFixedPoints(context, {CurveKind::YofX, "m*x+1", {{"m", 1, -1, 1}}, -10, 10},
                                                Exact, [](double done) { return done < 0.3; });
    EXPECT_TRUE(r.cancelled);
    EXPECT_TRUE(r.x.empty());
    // The caller's evaluator keeps its parameters.
    EXPECT_TRUE(context.parameters.empty());
}
