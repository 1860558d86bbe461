// The domain, range and discontinuities, and the asymptotes, checked against
// answers worked out by hand for textbook functions.

#include "engine/analysis/Asymptotes.h"
#include "engine/analysis/Domain.h"
#include "engine/formula/EvaluatorContext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

using namespace kurvex;

namespace {

AnalysisInterval Interval(double from, double to, bool wide = false)
{
    AnalysisInterval i;
    i.from = from;
    i.to = to;
    i.fromIsWide = i.toIsWide = wide;
    i.source = wide ? IntervalSource::Wide : IntervalSource::View;
    return i;
}

ResultFormat Exact() { return {6, true, 30}; }
ResultFormat Plain() { return {6, false, 30}; }

std::vector<std::string> Texts(const std::vector<ResultLine>& lines)
{
    std::vector<std::string> out;
    for (const ResultLine& l : lines)
        out.push_back(l.lead + l.caption + l.value);
    return out;
}

} // namespace

// ---- Domain and range ---------------------------------------------------------

TEST(Domain, TextbookDomainsAndRanges)
{
    struct Case {
        const char* formula;
        double from, to;
        bool wide;
        const char* domain;
        const char* range;  // nullptr: no range line (empty domain)
    };
    const std::vector<Case> cases = {
        {"1/x", -10, 10, false, "[-10 ; 0) U (0 ; 10]", "(-\xE2\x88\x9E;+\xE2\x88\x9E)"},
        {"x^2", -10, 10, false, "[-10 ; 10]", "[0;100]"},
        // Bounds given with decimals stay as given: nothing rounds them.
        {"x^2", 0.5, 2.5, false, "[1/2 ; 5/2]", "[1/4;25/4]"},
        // At an edge the value where defined: [0 ; √10], not two "#" limits.
        {"sqrt(x)", -10, 10, false, "[0 ; 10]", "[0;[2]10]"},
        // An undefined start: the limit from inside, no endless walk.
        {"ln(x)", 0, 5, false, "(0 ; 5]", "(-\xE2\x88\x9E;ln(5)]"},
        {"sqrt(-1-x^2)", -10, 10, false, "\xE2\x88\x85", nullptr},
        // A pole where rounding computes a value is still no point of the domain.
        {"tan(x)", -3, 3, false, "[-3 ; -pi/2) U (-pi/2 ; pi/2) U (pi/2 ; 3]", "(-\xE2\x88\x9E;+\xE2\x88\x9E)"},
        {"1/x", -255, 255, true, "(-\xE2\x88\x9E ; 0) U (0 ; +\xE2\x88\x9E)", "(-\xE2\x88\x9E;+\xE2\x88\x9E)"},
        // The wide ends give the limits toward ±∞: exp takes every value above 0.
        {"exp(x)", -255, 255, true, "(-\xE2\x88\x9E ; +\xE2\x88\x9E)", "(0;+\xE2\x88\x9E)"},
        {"sqrt(4-x^2)", -10, 10, false, "[-2 ; 2]", "[0;2]"},
        // 1 is only tended to at the hole; the least value is taken near 4.4934.
        {"sin(x)/x", -10, 10, false, "[-10 ; 0) U (0 ; 10]", "[-0.217234;1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EvaluatorContext context;
        const DomainResult r = FindDomain(context, {CurveKind::YofX, c.formula, Interval(c.from, c.to, c.wide)}, Exact());
        ASSERT_TRUE(r.valid);
        EXPECT_EQ(DomainText(r.facts, Exact()), c.domain);
        if (c.range) {
            EXPECT_EQ(RangeText(r.facts, Exact()), c.range);
        } else {
            EXPECT_TRUE(r.facts.Empty());
            // "D = ∅" and nothing after it: no range sentinels.
            const auto lines = Texts(r.Lines());
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines[1], "\tD = \xE2\x88\x85");
        }
    }
}

TEST(Domain, TheWindowTextForOneOverX)
{
    EvaluatorContext context;
    DomainResult r = FindDomain(context, {CurveKind::YofX, "1/x", Interval(-10, 10)}, Exact());
    const std::vector<std::string> expected = {
        "T\xE1\xBA\xAD" "p x\xC3\xA1" "c \xC4\x91\xE1\xBB\x8Bnh:",
        "\tD = [-10 ; 0) U (0 ; 10]",
        "\t-10 \xE2\x89\xA4 x < 0 ; 0 < x \xE2\x89\xA4 10",
        "",
        "Mie62n gia1 tri5: (-\xE2\x88\x9E;+\xE2\x88\x9E)",
        "Ca1c d9ie63m gia1n d9oa5n:",
        "\tx = 0\t<Gia1n d9oa5n loa5i 2>",
    };
    // Captions are in their typed form here; the first is compared converted
    // by ResultText elsewhere, so compare the raw caption for it.
    auto lines = Texts(r.Lines());
    ASSERT_EQ(lines.size(), expected.size());
    EXPECT_EQ(r.Lines()[0].caption, "Ta65p xa1c d9i5nh:");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;

    // Another format lists the same facts again without computing.
    ListDomain(r, Plain());
    EXPECT_EQ(Texts(r.Lines())[1], "\tD = [-10 ; 0) U (0 ; 10]");
}

TEST(Domain, DiscontinuitiesByKind)
{
    EvaluatorContext context;
    // A hole: kind 1 with its jump, 0 for a removable gap.
    DomainFacts hole = ComputeDomain(context, "sin(x)/x", Interval(-10, 10), 2);
    ASSERT_EQ(hole.discontinuities.size(), 1u);
    EXPECT_EQ(hole.discontinuities[0].kind, SpecialKind::Isolated);
    EXPECT_TRUE(hole.discontinuities[0].jumpKnown);
    EXPECT_NEAR(hole.discontinuities[0].jump, 0.0, 1e-9);
    EXPECT_NEAR(hole.maximum.value, 1.0, 1e-9);
    EXPECT_NEAR(hole.minimum.value, -0.217233628, 1e-6);  // at x ≈ 4.4934, tan x = x

    // A jump of 2: sign(x) written as x/|x|.
    DomainFacts jump = ComputeDomain(context, "x/abs(x)", Interval(-10, 10), 2);
    ASSERT_EQ(jump.discontinuities.size(), 1u);
    EXPECT_TRUE(jump.discontinuities[0].jumpKnown);
    EXPECT_NEAR(jump.discontinuities[0].jump, 2.0, 1e-9);

    // Edges of the domain are no discontinuities.
    EXPECT_TRUE(ComputeDomain(context, "sqrt(x)", Interval(-10, 10), 2).discontinuities.empty());
}

TEST(Domain, ABadFormulaComputesNothing)
{
    EvaluatorContext context;
    const DomainResult r = FindDomain(context, {CurveKind::YofX, "x+", Interval(-10, 10)}, Exact());
    EXPECT_FALSE(r.valid);
    EXPECT_TRUE(r.Lines().empty());
}

TEST(Domain, XofYIsWrittenInY)
{
    EvaluatorContext context;
    const DomainResult r = FindDomain(context, {CurveKind::XofY, "1/y", Interval(-10, 10)}, Exact());
    const auto lines = Texts(r.Lines());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[2], "\t-10 \xE2\x89\xA4 y < 0 ; 0 < y \xE2\x89\xA4 10");
    EXPECT_EQ(lines.back(), "\ty = 0\t<Gia1n d9oa5n loa5i 2>");
}

// ---- Asymptotes ---------------------------------------------------------------

TEST(Asymptotes, OnlyTrueAsymptotesAreOffered)
{
    struct Case {
        const char* formula;
        std::vector<std::string> vertical, horizontal, oblique;
    };
    const std::vector<Case> cases = {
        {"1/(x-1)+2", {"x = 1"}, {"y = 2"}, {}},
        {"x+1/x", {"x = 0"}, {}, {"y = 1x"}},
        {"2x+1", {}, {}, {}},              // a line is not its own asymptote
        {"sqrt(x)", {}, {}, {}},           // an edge is no vertical asymptote
        {"sin(x)/x", {}, {"y = 0"}, {}},   // nor is a hole
        {"(x^2+1)/(3x)", {"x = 0"}, {}, {"y = (1/3)x"}},  // the slope at full precision
        {"x+1+sin(x)", {}, {}, {}},        // no intercept: no asymptote
        {"x^3/(x^2+1)", {}, {}, {"y = 1x"}},  // passes through (0, f(0)) and is one
        {"sqrt(x^2+1)", {}, {}, {"y = 1x", "y = -1x"}},
        {"(2x^2-3x+1)/(x+2)", {"x = -2"}, {}, {"y = 2x-7"}},
        {"exp(x)", {}, {"y = 0"}, {}},
        {"ln(x)", {"x = 0"}, {}, {}},
        {"1/(x^2-4)", {"x = -2", "x = 2"}, {"y = 0"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EvaluatorContext context;
        const AsymptotesResult r =
            FindAsymptotes(context, {CurveKind::YofX, c.formula, Interval(-10, 10)}, Exact());
        EXPECT_EQ(r.vertical.items, c.vertical);
        EXPECT_EQ(r.horizontal.items, c.horizontal);
        EXPECT_EQ(r.oblique.items, c.oblique);
    }
}

TEST(Asymptotes, ListsCountsAndTheFunctionsTheyAdd)
{
    EvaluatorContext context;
    const AsymptotesResult r =
        FindAsymptotes(context, {CurveKind::YofX, "(x^2+1)/(3x)", Interval(-10, 10)}, Exact());
    EXPECT_EQ(r.vertical.caption.value, "1)");
    EXPECT_EQ(r.horizontal.caption.value, "0)");
    ASSERT_EQ(r.verticalLines.size(), 1u);
    EXPECT_EQ(r.verticalLines[0], (LineFunction{"x=f(y)", "0"}));
    ASSERT_EQ(r.obliqueLines.size(), 1u);
    EXPECT_EQ(r.obliqueLines[0].kind, "y=f(x)");
    // The formula added must be the line: its value at 3 is 1.
    bool valid = false;
    std::string formula = r.obliqueLines[0].formula;
    for (std::size_t at = formula.find('x'); at != std::string::npos; at = formula.find('x'))
        formula.replace(at, 1, "(3)");
    EXPECT_NEAR(context.EvaluateConstant(formula, &valid), 1.0, 1e-12);
    EXPECT_TRUE(valid) << formula;
}

TEST(Asymptotes, XofYTurnsTheLines)
{
    EvaluatorContext context;
    const AsymptotesResult r = FindAsymptotes(context, {CurveKind::XofY, "1/(y-1)+2", Interval(-10, 10)}, Exact());
    EXPECT_EQ(r.horizontal.items, std::vector<std::string>{"y = 1"});
    EXPECT_EQ(r.vertical.items, std::vector<std::string>{"x = 2"});
    ASSERT_EQ(r.horizontalLines.size(), 1u);
    EXPECT_EQ(r.horizontalLines[0], (LineFunction{"y=f(x)", "1"}));
    EXPECT_EQ(r.verticalLines[0], (LineFunction{"x=f(y)", "2"}));
}

TEST(Asymptotes, EveryPoleIsKeptOverTheWideInterval)
{
    // tan(x) over ±255 has 162 poles, more than a byte counts.
    EvaluatorContext context;
    const AsymptotesResult r = FindAsymptotes(context, {CurveKind::YofX, "tan(x)", Interval(-255, 255, true)}, Plain());
    int expected = 0;
    for (int k = -200; k < 200; ++k)
        if (std::fabs(std::numbers::pi / 2 + k * std::numbers::pi) <= 255)
            ++expected;
    EXPECT_EQ(static_cast<int>(r.vertical.items.size()), expected);
    EXPECT_EQ(r.vertical.caption.value, std::to_string(expected) + ")");
}
