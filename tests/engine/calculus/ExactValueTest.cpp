/*
 * Tests RestoreExactValue, which turns a displayed number text into a closed form (multiples of
 * pi, square roots written "[2]b", logarithms, fractions, sums such as 1+pi/3) or falls back to
 * half-to-even decimal rounding. Input values pass through DisplayNumber first, so the tests cover
 * the same text path the display uses. Forms found for random values are checked by evaluating
 * them back with an EvaluatorContext. Further tests cover tolerance levels, the text helpers, and
 * a cache whose key holds every argument.
 */
#include "engine/calculus/ExactValue.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <regex>
#include <string>

using namespace kurvex;

namespace {

// Restores the display text of a value with N = 30 and 6 digits, no cache.
std::string Restore(double value, bool enabled = true, int tolerance = 30)
{
    return RestoreExactValue(DisplayNumber(value), enabled, tolerance, 6, nullptr);
}

// The value of a written form: "[2]b" is the square root of b.
double FormValue(const std::string& form, bool& valid)
{
    // The evaluator cannot read "[2]b", so it is rewritten as sqrt(b), e.g. "2*[2]3" becomes
    // "2*sqrt(3)"; "pi", "ln(8)" and fractions are already formulas.
    const std::string formula = std::regex_replace(form, std::regex(R"(\[2\](\d+))"), "sqrt($1)");
    EvaluatorContext context;
    return context.EvaluateConstant(formula, &valid);
}

const double Pi = 3.14159265358979;

} // namespace

TEST(ExactValue, Forms)
{
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {Pi, "pi"},
        {Pi / 2, "pi/2"},
        {-Pi / 2, "-pi/2"},
        {2 * Pi / 3, "2*pi/3"},
        {std::sqrt(2.0), "[2]2"},
        {2 * std::sqrt(3.0), "2*[2]3"},
        {-std::sqrt(2.0), "-[2]2"},
        {std::sqrt(2.0) / 2, "([2]2)/2"},
        {std::log(2.0), "ln(2)"},
        {3 * std::log(2.0), "ln(8)"},
        {2.5, "5/2"},
        {0.4, "2/5"},
        {1 + Pi / 3, "1+pi/3"},
        {10 + Pi / 3, "10+pi/3"},
        {2, "2"},
        {0, "0"},
        {1.9999999999994, "[2]4"},
    };
    // A value just short of 2 is expected as "[2]4", while exactly 2 gives "2".
    for (const auto& c : cases)
        EXPECT_EQ(Restore(c.value), c.text) << DisplayNumber(c.value);
    // A leading space and no digit before the point still parse; twelve threes come back as 1/3.
    EXPECT_EQ(RestoreExactValue(" .333333333333", true, 30, 6, nullptr), "1/3");
    // With forms disabled only the fallback rounding to 6 digits remains.
    EXPECT_EQ(Restore(Pi, false), "3.141593");
}

TEST(ExactValue, TextsThatAreNotNumbers)
{
    // Texts that are not finite numbers come back unchanged, including the empty text and "1e999",
    // which overflows a double.
    for (const char* text : {"+∞", "-∞", "#", "inf", "-inf", "nan", "NaN", "", " ", "abc", "1.2.3", "2x", "1e999"})
        EXPECT_EQ(RestoreExactValue(text, true, 30, 6, nullptr), text) << text;
    // "Error" is the one such text that is replaced, by "#".
    EXPECT_EQ(RestoreExactValue("Error", true, 30, 6, nullptr), "#");
}

// Half to even on the decimal digits of the text, never "-0", never exponent form.
TEST(ExactValue, FallbackRounding)
{
    const struct {
        const char* text;
        int digits;
        const char* rounded;
    } cases[] = {
        {"2.5", 0, "2"},         {"3.5", 0, "4"},         {"-2.5", 0, "-2"},     {"0.125", 2, "0.12"},
        {"0.135", 2, "0.14"},    {"0.1251", 2, "0.13"},   {"-0", 6, "0"},        {"-.0000001", 6, "0"},
        {"-0.4", 0, "0"},        {"9.9999996", 6, "10"},  {" 1.5E+20", 6, "150000000000000000000"},
        {"1E-05", 6, "0.00001"}, {"1E-05", 4, "0"},       {" .25", 6, "0.25"},   {"-1.2345675", 6, "-1.234568"},
    };
    // With forms disabled RestoreExactValue must give exactly the fallback rounding, e.g. "0.125"
    // to 2 digits is a tie and goes to the even "0.12", while "0.1251" is no tie and gives "0.13".
    for (const auto& c : cases) {
        std::string out;
        ASSERT_TRUE(RoundDecimalText(c.text, c.digits, out)) << c.text;
        EXPECT_EQ(out, c.rounded) << c.text << " to " << c.digits;
        EXPECT_EQ(RestoreExactValue(c.text, false, 30, c.digits, nullptr), c.rounded) << c.text;
    }
}

// Forms that the plain rounding windows accepted although they misstate the value.
TEST(ExactValue, FormsAreVerified)
{
    // An exponent-form input comes back as a plain decimal, not as a fraction.
    EXPECT_EQ(RestoreExactValue("5E-05", true, 30, 6, nullptr), "0.00005");
    EXPECT_EQ(Restore(0.00005), "0.00005");
    EXPECT_EQ(Restore(-1.55766848834565), "-1.557668");
    EXPECT_EQ(Restore(std::exp(1.0)), "2.718282");
    EXPECT_EQ(Restore(1e-9), "0");

    // Random values: a form is rare, and any form given equals the value.
    std::mt19937_64 rng(11);
    int forms = 0;
    const int count = 400;
    for (int n = 0; n < count; ++n) {
        // Even n draw from [-1, 1], odd n from [-100, 100].
        const double scale = n % 2 == 0 ? 1.0 : 100.0;
        const double value = std::uniform_real_distribution<double>(-scale, scale)(rng);
        const std::string text = DisplayNumber(value);
        const std::string restored = RestoreExactValue(text, true, 30, 6, nullptr);
        std::string rounded;
        RoundDecimalText(text, 6, rounded);
        // Equal to the plain rounding means no form was given.
        if (restored == rounded)
            continue;
        ++forms;
        bool valid = false;
        const double back = FormValue(restored, valid);
        ASSERT_TRUE(valid) << restored;
        // Bound 1e-9*min(1, |value|): relative for |value| below 1, absolute 1e-9 above; a form
        // must also never evaluate to 0.
        EXPECT_LE(std::fabs(back - value), 1e-9 * std::min(1.0, std::fabs(value))) << text << " -> " << restored;
        EXPECT_NE(back, 0.0) << text << " -> " << restored;
    }
    // At most 8 of the 400 random values may get a form.
    EXPECT_LE(forms, count / 50);
}

// Generated exact values come back as forms with the same value.
TEST(ExactValue, GeneratedFormsRoundTrip)
{
    std::mt19937 rng(5);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    for (int n = 0; n < 200; ++n) {
        double value = 0;
        switch (n % 4) {
        case 0: value = pick(-9, 9) * Pi / pick(2, 12); break;
        case 1: value = pick(1, 5) * std::sqrt(static_cast<double>(pick(2, 20))) / pick(1, 3); break;
        case 2: value = pick(1, 3) * std::log(static_cast<double>(pick(2, 9))); break;
        default: value = static_cast<double>(pick(-40, 40)) / pick(2, 29); break;
        }
        // Whole values are skipped: they display as integers, so the restored and rounded texts
        // would match and the EXPECT_NE below would fail.
        if (value == std::trunc(value))
            continue;
        const std::string text = DisplayNumber(value);
        const std::string restored = RestoreExactValue(text, true, 30, 6, nullptr);
        bool valid = false;
        const double back = FormValue(restored, valid);
        ASSERT_TRUE(valid) << text << " -> " << restored;
        EXPECT_NEAR(back, value, 1e-9 * std::max(1.0, std::fabs(value))) << text << " -> " << restored;
        std::string rounded;
        RoundDecimalText(text, 6, rounded);
        EXPECT_NE(restored, rounded) << text << ": no form found";
    }
}

TEST(ExactValue, LevelsAndAuxiliaries)
{
    // Levels 1, 2 and 3 map to tolerances 10, 30 and 50.
    EXPECT_EQ(RestoreTolerance(1), 10);
    EXPECT_EQ(RestoreTolerance(2), 30);
    EXPECT_EQ(RestoreTolerance(3), 50);
    // 1/37 needs a denominator above 30.
    EXPECT_EQ(Restore(1.0 / 37, true, 50), "1/37");
    EXPECT_EQ(Restore(1.0 / 37, true, 30), "0.027027");
    // At tolerance 10, pi/20 comes out split as (pi/10)/2 instead of pi/20.
    EXPECT_EQ(Restore(Pi / 20, true, 10), "(pi/10)/2");
    EXPECT_EQ(Restore(Pi / 20, true, 30), "pi/20");

    // The helpers keep a "1*" factor, and when no form fits they return the decimal text, as with
    // 1.5.
    EXPECT_EQ(PiText(Pi / 2), "1*pi/2");
    EXPECT_EQ(PiText(3 * Pi), "3*pi");
    EXPECT_EQ(PiText(1.5), "1.5");
    EXPECT_EQ(RootText(2 * std::sqrt(3.0)), "2*[2]3");
    EXPECT_EQ(RootText(1.5), "1.5");
    EXPECT_EQ(LnText(3 * std::log(2.0)), "1*ln(8)");
    // The fraction is reduced: 15/30 gives 1/2, and -20/30 with "pi" gives -2*pi/3.
    EXPECT_EQ(FractionText(15, 30, ""), "1/2");
    EXPECT_EQ(FractionText(30, 30, "pi"), "1*pi");
    EXPECT_EQ(FractionText(-20, 30, "pi"), "-2*pi/3");
    EXPECT_EQ(FractionText(1, 3, ""), "1/3");
    EXPECT_EQ(FractionText(62, 31, "", 30), "62/31");
}

TEST(ExactValue, Cache)
{
    ExactValueCache cache(2);
    const std::string first = RestoreExactValue(" 1.5707963267949", true, 30, 6, &cache);
    EXPECT_EQ(first, "pi/2");
    EXPECT_EQ(RestoreExactValue(" 1.5707963267949", true, 30, 6, &cache), "pi/2");
    // The key holds every argument.
    EXPECT_EQ(RestoreExactValue(" 1.5707963267949", false, 30, 6, &cache), "1.570796");
    EXPECT_EQ(RestoreExactValue(" 1.5707963267949", false, 30, 2, &cache), "1.57");
    // Three distinct keys were used but only 2 entries remain, the bound given at construction;
    // the next call must still give pi/2.
    EXPECT_EQ(cache.Size(), 2u);
    EXPECT_EQ(RestoreExactValue(" 1.5707963267949", true, 30, 6, &cache), "pi/2");
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);

    // The call without a cache argument is made twice and must agree; ClearExactValueCache at the
    // end leaves no entry behind for later tests.
    EXPECT_EQ(RestoreExactValue(" 2.5", true), "5/2");
    EXPECT_EQ(RestoreExactValue(" 2.5", true), "5/2");
    ClearExactValueCache();
}
