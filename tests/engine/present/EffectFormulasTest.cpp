// The frame formulas of the stretching, moving and morphing effects; the
// expected frames are worked out by hand.

#include "engine/present/EffectFormulas.h"

#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace kurvex {
namespace {

// Collects the formula text of each frame in order, so that a whole list of frames can be compared
// in one EXPECT_EQ; no frames give an empty vector.
std::vector<std::string> Formulas(const std::vector<EffectFrame>& frames)
{
    std::vector<std::string> out;
    for (const EffectFrame& f : frames)
        out.push_back(f.formula);
    return out;
}

// Translates the formula with the given parameters, then checks the translated text with only the
// variables whose flags are true allowed. The parameters go to both steps, so names such as m are
// known to each.
bool Passes(const std::string& formula, bool x, bool y, bool t, const ParameterList& parameters = {})
{
    std::string text = TranslateFormula(formula, false, parameters);
    return CheckFormula(text, x, y, t, parameters);
}

// ReplaceToken swaps each whole occurrence of a name for the bracketed replacement and writes out
// implied products, so "2x" becomes "2*(x/2)" and "xx" becomes two bracketed factors. Letters
// inside exp, sin, sqrt, abs and pi are not tokens and stay as they are.
TEST(EffectFormulasTest, TokensAreReplacedWholeWithTheirProductsWrittenOut)
{
    // A formula, the token to replace, its replacement and the text expected back.
    struct Case {
        const char* formula;
        const char* name;
        const char* replacement;
        const char* expected;
    };
    const Case cases[] = {
        {"x^3-2x", "x", "x/2", "(x/2)^3-2*(x/2)"},       // never «2(x/2)»
        {"2X+1", "x", "x-1", "2*(x-1)+1"},               // stored lower case
        {"exp(x)+x", "x", "x/2", "exp((x/2))+(x/2)"},    // the x of exp stays
        {"xx", "x", "x+1", "(x+1)*(x+1)"},
        {"x(x+1)", "x", "2*x", "(2*x)*((2*x)+1)"},
        {"xsin(x)", "x", "x-3", "(x-3)*sin((x-3))"},
        {"sqrt(x)+abs(x)", "x", "x+1", "sqrt((x+1))+abs((x+1))"},
        {"pix", "x", "x-1", "pi*(x-1)"},
        {"y^2+y", "y", "y/3", "(y/3)^2+(y/3)"},
        {"e^x", "x", "x+1", "e^(x+1)"},
        {"x - 1", "x", "x+2", "(x+2)-1"},                // blanks go as when stored
        {"m*x^2", "m", "-0.5", "(-0.5)*x^2"},
        {"2m+x", "m", "3", "2*(3)+x"},
        {"sin(x)", "y", "y+1", "sin(x)"},                // nothing to replace
    };
    // The trace names the input formula, because every case fails on the same assertion line.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(ReplaceToken(c.formula, c.name, c.replacement), c.expected);
    }
    // With the document's parameters «mx» is m times x.
    const ParameterList m{{"m", 1.0}};
    EXPECT_EQ(ReplaceToken("mx^2", "x", "x-1", m), "m*(x-1)^2");
    EXPECT_EQ(ReplaceToken("mx^2", "m", "0.25", m), "(0.25)*x^2");
    // UsesToken tells whether ReplaceToken would find the name. "2m" counts even with no parameter
    // list, the e of exp does not, and sin(x) contains no m.
    EXPECT_TRUE(UsesToken("mx^2", "m", m));
    EXPECT_TRUE(UsesToken("2m", "m"));
    EXPECT_FALSE(UsesToken("exp(x)", "e"));
    EXPECT_FALSE(UsesToken("sin(x)", "m", m));
}

TEST(EffectFormulasTest, StretchesOfBothKinds)
{
    struct Case {
        const char* formula;
        bool xOfY;
        StretchType type;
        double k;
        const char* expected;
    };
    const Case cases[] = {
        {"x^3-2x", false, StretchType::ShrinkX, 2, "(2*x)^3-2*(2*x)"},
        {"x^3-2x", false, StretchType::ShrinkY, 2, "(x^3-2*x)/2"},
        {"x^3-2x", false, StretchType::StretchX, 2, "(x/2)^3-2*(x/2)"},
        {"x^3-2x", false, StretchType::StretchY, 2, "(x^3-2*x)*2"},
        {"sin(x)", false, StretchType::ShrinkX, 1.1, "sin((1.1*x))"},
        {"y^2", true, StretchType::ShrinkX, 1.5, "(y^2)/1.5"},
        {"y^2", true, StretchType::ShrinkY, 1.5, "(1.5*y)^2"},
        {"y^2", true, StretchType::StretchX, 1.5, "(y^2)*1.5"},
        {"y^2", true, StretchType::StretchY, 1.5, "(y/1.5)^2"},
    };
    for (const Case& c : cases) {
        // The trace shows the expected text, since one formula appears under several types.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(StretchFormula(c.formula, c.xOfY, c.type, c.k), c.expected);
    }
}

TEST(EffectFormulasTest, StretchFramesGoOutAndBack)
{
    // x^2 shrunk horizontally, step 0.1, 20 passes: factors 1, 1.1, ... 2.9;
    // the way back shows 3, 2.9, ... 1.1, and the next run starts at 1 again.
    const char* out[] = {"1", "1.1", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7", "1.8", "1.9",
                         "2", "2.1", "2.2", "2.3", "2.4", "2.5", "2.6", "2.7", "2.8", "2.9"};
    std::vector<std::string> expected;
    // Each factor is wrapped as "(k*x)^2", the ShrinkX rewriting of x^2.
    for (const char* k : out)
        expected.push_back(std::string("(") + k + "*x)^2");
    EXPECT_EQ(Formulas(StretchFrames("x^2", false, StretchType::ShrinkX, 0.1, 20, false)), expected);

    const char* back[] = {"3", "2.9", "2.8", "2.7", "2.6", "2.5", "2.4", "2.3", "2.2", "2.1",
                          "2", "1.9", "1.8", "1.7", "1.6", "1.5", "1.4", "1.3", "1.2", "1.1"};
    // The way back is appended to the same vector, so the back-and-forth run is 40 frames: the 20
    // outward ones followed by the 20 returning ones.
    for (const char* k : back)
        expected.push_back(std::string("(") + k + "*x)^2");
    EXPECT_EQ(Formulas(StretchFrames("x^2", false, StretchType::ShrinkX, 0.1, 20, true)), expected);
    // Pass 40 is one full cycle of 2 * 20, so the factor starts again at 1 and pass 41 gives 1 +
    // 0.1.
    EXPECT_DOUBLE_EQ(StretchFactor(40, 0.1, 20), 1.0);
    EXPECT_DOUBLE_EQ(StretchFactor(41, 0.1, 20), 1.1);

    // Refused numbers make no frames.
    EXPECT_TRUE(StretchFrames("x^2", false, StretchType::ShrinkX, 0, 20, false).empty());
    // A negative step is refused just as zero is.
    EXPECT_TRUE(StretchFrames("x^2", false, StretchType::ShrinkX, -0.5, 20, false).empty());
    // A count of zero passes is refused too.
    EXPECT_TRUE(StretchFrames("x^2", false, StretchType::ShrinkX, 0.1, 0, false).empty());
}

// For y=f(x), horizontal moves replace x with x-sigma (LeftToRight) or x+sigma (RightToLeft), and
// vertical moves append +sigma (BottomToTop) or -sigma (TopToBottom). For x=f(y) the roles swap:
// y^2 moved TopToBottom by -3 becomes (y-3)^2. A negative sigma folds the sign at the seam, so
// -1.5 gives (x+1.5)^2. A zero sigma is still written out, as "x-0".
TEST(EffectFormulasTest, MovesInEveryDirection)
{
    struct Case {
        const char* formula;
        bool xOfY;
        MoveDirection direction;
        double sigma;
        const char* expected;
    };
    const Case cases[] = {
        {"x^2", false, MoveDirection::LeftToRight, 2, "(x-2)^2"},
        {"x^2", false, MoveDirection::LeftToRight, -1.5, "(x+1.5)^2"},
        {"x^2", false, MoveDirection::RightToLeft, 2, "(x+2)^2"},
        {"x^2", false, MoveDirection::RightToLeft, -2, "(x-2)^2"},
        {"x^2", false, MoveDirection::BottomToTop, -1, "x^2-1"},
        {"x^2", false, MoveDirection::BottomToTop, 1, "x^2+1"},
        {"x^2", false, MoveDirection::TopToBottom, -1, "x^2+1"},
        {"x^2", false, MoveDirection::TopToBottom, 0.25, "x^2-0.25"},
        {"y^2", true, MoveDirection::LeftToRight, 1, "y^2+1"},
        {"y^2", true, MoveDirection::RightToLeft, 1, "y^2-1"},
        {"y^2", true, MoveDirection::BottomToTop, 1, "(y-1)^2"},
        {"y^2", true, MoveDirection::TopToBottom, -3, "(y-3)^2"},
        {"3x", false, MoveDirection::LeftToRight, 0, "3*(x-0)"},
        // Only the seam is folded: the formula's own signs stay as written.
        {"-x^2+x", false, MoveDirection::TopToBottom, -2, "-x^2+x+2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(MoveFormula(c.formula, c.xOfY, c.direction, c.sigma), c.expected);
    }
}

TEST(EffectFormulasTest, MoveFramesRunThroughTheRange)
{
    // The shifts run from -1 to 1 in steps of 0.5, both ends included: -1, -0.5, 0, 0.5, 1 give
    // five frames.
    EXPECT_EQ(Formulas(MoveFrames("x^2", false, MoveDirection::LeftToRight, 0.5, -1, 1)),
              (std::vector<std::string>{"(x+1)^2", "(x+0.5)^2", "(x-0)^2", "(x-0.5)^2", "(x-1)^2"}));
    // The shift is rounded to 3 decimals; the end is reached up to rounding.
    const auto frames = MoveFrames("x", false, MoveDirection::BottomToTop, 0.1, -0.30004, 0);
    // The shifts are -0.30004, -0.20004, -0.10004 and -0.00004. Rounded to 3 decimals they are
    // -0.3, -0.2, -0.1 and 0, and the last is written "x+0".
    ASSERT_EQ(frames.size(), 4u);
    EXPECT_EQ(frames[0].formula, "x-0.3");
    EXPECT_EQ(frames[1].formula, "x-0.2");
    EXPECT_EQ(frames[3].formula, "x+0");
    // Both ends count: 0 to 1 by 0.1 is 10 steps, so 11 passes, and a range of one point gives a
    // single pass.
    EXPECT_EQ(MovePassCount(0.1, 0, 1), 11);
    EXPECT_EQ(MovePassCount(0.2, 3, 3), 1);
    EXPECT_EQ(MovePassCount(0.2, 3, 2), 0);                // a reversed range has no pass
    EXPECT_EQ(MovePassCount(0, 0, 1), 0);
    EXPECT_EQ(MovePassCount(1e-9, 0, 1), -1);              // too many passes
}

TEST(EffectFormulasTest, MorphFramesRunTheParametersOutAndBack)
{
    const ParameterList m{{"m", 1.0}};
    // The fifth argument is the number of decimals. With the way back, the frame count is twice
    // the passes: the step is (1-(-1))/4 = 0.5, five values go out to 1, and three come back,
    // stopping before -1 begins the next run.
    EXPECT_EQ(Formulas(MorphFrames("mx^2", {{"m", -1, 1}}, 4, true, 6, m)),
              (std::vector<std::string>{"(-1)*x^2", "(-0.5)*x^2", "(0)*x^2", "(0.5)*x^2", "(1)*x^2",
                                        "(0.5)*x^2", "(0)*x^2", "(-0.5)*x^2"}));
    // m from -1 to 1 in 100 passes goes through the flat curve halfway.
    const auto hundred = MorphFrames("m*x^2", {{"m", -1, 1}}, 100, false, 6, m);
    ASSERT_EQ(hundred.size(), 100u);
    EXPECT_EQ(hundred[50].formula, "(0)*x^2");
    EXPECT_EQ(hundred[1].formula, "(-0.98)*x^2");
    // Two parameters vary together; one that is not varied keeps its name.
    const ParameterList abc{{"a", 1.0}, {"b", 2.0}, {"c", 3.0}};
    // a goes 0, 0.5 and b goes 2, 1 over the same two frames. Each value replaces its name in
    // brackets, with the implied product written out, while c is left alone.
    EXPECT_EQ(Formulas(MorphFrames("ax^2+bx+c", {{"a", 0, 1}, {"b", 2, 0}}, 2, false, 6, abc)),
              (std::vector<std::string>{"(0)*x^2+(2)*x+c", "(0.5)*x^2+(1)*x+c"}));
    // Values are rounded to the decimals shown.
    EXPECT_EQ(MorphFrames("m*x", {{"m", 0, 1}}, 3, false, 2, m)[1].formula, "(0.33)*x");
    EXPECT_EQ(MorphFrames("m*x", {{"m", 0, -1}}, 3, false, 0, m)[1].formula, "(0)*x");  // never -0
}

// Every frame of every effect passes the formula check with the variables
// its kind allows.
TEST(EffectFormulasTest, EveryFramePassesTheCheck)
{
    // m and a are declared so that formulas such as "mx^2+ax" pass the check, and so that
    // MorphFrames can vary them.
    const ParameterList parameters{{"m", 2.0}, {"a", -1.0}};
    // Formulas in x with implied products, absolute bars, roots, logs, a blank between pi and x
    // and a power of 2.
    const char* ofX[] = {"x^3-2x", "2x^2-3x+1", "exp(x)-x", "sqrt(4-x^2)", "|x-1|+2|x|", "xsin(x)",
                         "(x+1)(x-1)", "mx^2+ax", "ln(x)/x", "1/x", "-x", "pi x", "2^x-x^2"};
    const StretchType types[] = {StretchType::ShrinkX, StretchType::ShrinkY, StretchType::StretchX,
                                 StretchType::StretchY};
    const MoveDirection directions[] = {MoveDirection::LeftToRight, MoveDirection::RightToLeft,
                                        MoveDirection::BottomToTop, MoveDirection::TopToBottom};
    for (const char* f : ofX) {
        SCOPED_TRACE(f);
        // Each input must pass the check on its own first; ASSERT ends the whole test, since every
        // frame of a failing input would fail as well.
        ASSERT_TRUE(Passes(f, true, false, false, parameters));
        for (StretchType type : types)
            for (const EffectFrame& frame : StretchFrames(f, false, type, 0.5, 3, true, parameters))
                EXPECT_TRUE(Passes(frame.formula, true, false, false, parameters)) << frame.formula;
        for (MoveDirection d : directions)
            for (const EffectFrame& frame : MoveFrames(f, false, d, 0.75, -1.5, 1.5, parameters))
                EXPECT_TRUE(Passes(frame.formula, true, false, false, parameters)) << frame.formula;
        // m rises while a falls over the same passes, out and back.
        for (const EffectFrame& frame : MorphFrames(f, {{"m", -1, 1}, {"a", 3, -3}}, 3, true, 6, parameters))
            EXPECT_TRUE(Passes(frame.formula, true, false, false, parameters)) << frame.formula;
    }
    // Formulas in y are checked with only y allowed, so a frame that brought in x would fail.
    for (const char* f : {"y^2-2y", "sin(y)+y", "my"}) {
        SCOPED_TRACE(f);
        for (StretchType type : types)
            for (const EffectFrame& frame : StretchFrames(f, true, type, 0.5, 2, false, parameters))
                EXPECT_TRUE(Passes(frame.formula, false, true, false, parameters)) << frame.formula;
        for (MoveDirection d : directions)
            for (const EffectFrame& frame : MoveFrames(f, true, d, 1, -1, 1, parameters))
                EXPECT_TRUE(Passes(frame.formula, false, true, false, parameters)) << frame.formula;
    }
    // A polar formula in t morphs too.
    for (const EffectFrame& frame : MorphFrames("m sin(4t)", {{"m", 1, 3}}, 2, false, 6, parameters))
        EXPECT_TRUE(Passes(frame.formula, false, false, true, parameters)) << frame.formula;
}

TEST(EffectFormulasTest, StepsAndCountsAreChecked)
{
    // CheckStep accepts only finite positive steps, so zero, negatives, infinity and NaN are
    // refused. CheckCount takes a double so that a fraction can be tried: only whole counts from 1
    // up to MaxEffectSteps pass.
    EXPECT_EQ(CheckStep(0.1), EffectInput::Ok);
    EXPECT_EQ(CheckStep(0), EffectInput::BadStep);
    EXPECT_EQ(CheckStep(-2), EffectInput::BadStep);
    EXPECT_EQ(CheckStep(std::numeric_limits<double>::infinity()), EffectInput::BadStep);
    EXPECT_EQ(CheckStep(std::numeric_limits<double>::quiet_NaN()), EffectInput::BadStep);
    EXPECT_EQ(CheckCount(20), EffectInput::Ok);
    EXPECT_EQ(CheckCount(1), EffectInput::Ok);
    EXPECT_EQ(CheckCount(0), EffectInput::BadCount);
    EXPECT_EQ(CheckCount(-3), EffectInput::BadCount);
    EXPECT_EQ(CheckCount(2.5), EffectInput::BadCount);
    EXPECT_EQ(CheckCount(double(MaxEffectSteps) + 1), EffectInput::BadCount);
}

} // namespace
} // namespace kurvex
