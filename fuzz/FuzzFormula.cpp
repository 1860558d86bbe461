#include "fuzz/FuzzFormula.h"

#include "engine/calculus/Differentiate.h"
#include "engine/calculus/ExactValue.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kurvex::fuzz {

namespace {

[[noreturn]] void Fail(const char* what, const std::string& text)
{
    std::fprintf(stderr, "formula path check failed: %s\nformula: %.400s\n", what, text.c_str());
    std::abort();
}

// Parameters as a document may have them: one-letter names that make
// implied products, a negative value and one that is written with many digits.
const ParameterList Parameters = {{"a", 2}, {"b", -0.5}, {"m", 1}, {"k", 1e-5}};

// Points where curves are sampled, poles and domain edges of the usual
// functions among them.
constexpr std::array<double, 12> Samples = {-1e6, -3.5, -1, -0.5, 0, 1e-9, 0.5, 1, 2, 3.14159265358979, 10, 1e300};

bool SameValue(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b));
}

/// One sample through the one-sample path: the value, or NaN for a failure.
double OneSample(EvaluatorContext& context, int slot, double x)
{
    context.Math.Error = false;
    const double v = context.EvaluateSlot(x, 0, 0, slot, false);
    return context.Math.Error ? std::nan("") : v;
}

/// Translates and checks as the editors do; the translated text in `translated`.
bool Accepted(const std::string& text, std::string& translated)
{
    translated = TranslateFormula(text, false, Parameters);
    std::string checked = translated;
    return CheckFormula(checked, true, false, false, Parameters);
}

} // namespace

bool CheckFormulaPath(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Translation and the two forms of the check.
    const std::string translated = TranslateFormula(text, false, Parameters);
    std::string checked = translated;
    const CheckResult detailed = CheckFormulaDetailed(checked, true, false, false, Parameters);
    std::string again = translated;
    if (CheckFormula(again, true, false, false, Parameters) != detailed.valid)
        Fail("the short and the detailed check disagree", text);
    if (!detailed.valid && (detailed.position < -1 || detailed.position >= static_cast<int>(checked.size())))
        Fail("a fault's position lies outside the checked text", text);
    (void)TranslateFormula(text, true, Parameters);

    // Whatever the check says, display and exact forms of any leading number.
    EvaluatorContext context;
    context.parameters = Parameters;
    bool constant = false;
    const double value = context.EvaluateConstant(text, &constant);
    (void)RestoreExactValue(std::to_string(value), true, 30, 6);

    if (!detailed.valid)
        return false;

    // An accepted formula compiles, and the block path agrees with the
    // one-sample path sample by sample.
    context.LoadEvaluator(translated, 0);
    if (!context.Slot(0).loaded)
        Fail("the check accepts a formula that does not compile", text);
    std::array<double, Samples.size()> block{};
    context.Math.Error = false;
    context.EvaluateBlock(0, Samples.data(), block.data(), static_cast<int>(Samples.size()));
    const bool blockError = context.Math.Error;
    bool anyFailed = false;
    std::array<double, Samples.size()> single{};
    for (std::size_t i = 0; i < Samples.size(); ++i) {
        single[i] = OneSample(context, 0, Samples[i]);
        anyFailed = anyFailed || std::isnan(single[i]);
        if (!SameValue(single[i], block[i]))
            Fail("the block path differs from the one-sample path", text);
    }
    if (blockError != anyFailed)
        Fail("the block path's error flag differs from its samples", text);

    // Display texts and their exact forms.
    for (double x : {0.5, 2.0}) {
        const std::string shown = context.EvaluateToText(x, 0, 0, 0);
        if (shown.empty() || RestoreExactValue(shown, true, 30, 6).empty() ||
            RestoreExactValue(shown, false, 10, 2).empty())
            Fail("an empty display text", text);
    }

    // The stored form (implied products explicit, as the function editor
    // keeps it) means the same formula.
    const std::string stored = InsertImplicitProducts(LowerAscii(text), Parameters);
    std::string storedTranslated;
    if (!Accepted(stored, storedTranslated))
        Fail("the stored form of an accepted formula is refused", text);
    EvaluatorContext storedContext;
    storedContext.LoadEvaluator(storedTranslated, 0);
    for (std::size_t i = 0; i < Samples.size(); ++i)
        if (!SameValue(OneSample(storedContext, 0, Samples[i]), single[i]))
            Fail("the stored form has other values", text);

    // Derivatives: one that was built passes the check and compiles.
    auto checkDerivative = [&](const DerivativeResult& d, const char* what) {
        if (!d.ok())
            return;
        std::string dTranslated;
        if (!Accepted(d.text, dTranslated))
            Fail(what, text);
        EvaluatorContext dContext;
        dContext.LoadEvaluator(dTranslated, 1);
        if (!dContext.Slot(1).loaded)
            Fail(what, text);
        for (double x : Samples)
            (void)OneSample(dContext, 1, x);
    };
    checkDerivative(DifferentiateDetailed(text, Parameters), "a derivative does not pass the check");
    if (size <= 64)
        checkDerivative(DifferentiateTimesDetailed(text, 2, Parameters), "a second derivative does not pass the check");
    return true;
}

} // namespace kurvex::fuzz
