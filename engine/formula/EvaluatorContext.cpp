#include "engine/formula/EvaluatorContext.h"

#include "engine/formula/Compiler.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace kurvex {

namespace {
// Above this order the 2^order evaluations of the difference quotient cost
// more than the result is worth: the step noise has long swamped the value.
constexpr int MaxDerivativeOrder = 12;
// A script text longer than this is not compiled (derivatives can grow large).
constexpr std::size_t MaxScriptLength = 2'000'000;
} // namespace

void EvaluatorContext::LoadEvaluator(std::string_view scriptText, int slot)
{
    if (slot < 0 || slot >= SlotCount)
        return;
    EvaluatorSlot& target = m_slots[static_cast<std::size_t>(slot)];
    target.loaded = false;
    target.program = Program{};
    if (scriptText.size() > MaxScriptLength)
        return;
    CompileResult compiled = Compile(scriptText);
    if (!compiled.ok)
        return;
    target.program = std::move(compiled.program);
    target.loaded = true;
}

double EvaluatorContext::SlotFailure(double value, Outcome outcome, bool quick)
{
    // A library member that met a domain error has set the flag itself.
    if (outcome == Outcome::Caught)
        Math.Error = true;
    // The error value is the error, whatever produced it.
    if (outcome == Outcome::Raised || value == ErrorValue) {
        if (quick)
            return ErrorValue;
        Math.Error = true;
        return 0.0;
    }
    return value;
}

void EvaluatorContext::EvaluateBlock(int slot, const double* x, double* out, int n, double y, double t)
{
    if (n <= 0)
        return;
    if (slot < 0 || slot >= SlotCount || !m_slots[static_cast<std::size_t>(slot)].loaded) {
        std::fill(out, out + n, std::nan(""));
        Math.Error = true;
        return;
    }
    const Program& program = m_slots[static_cast<std::size_t>(slot)].program;
    Outcome outcomes[Program::BlockSize];
    for (int base = 0; base < n; base += Program::BlockSize) {
        const int m = std::min(Program::BlockSize, n - base);
        program.RunBlock(x + base, y, t, out + base, outcomes, m);
        for (int i = 0; i < m; ++i) {
            if (outcomes[i] != Outcome::Ok || out[base + i] == ErrorValue) {
                out[base + i] = std::nan("");
                Math.Error = true;
            }
        }
    }
}

std::string EvaluatorContext::EvaluateToText(double x, double y, double t, int slot)
{
    Math.Error = false;
    const double v = EvaluateSlot(x, y, t, slot, false);
    if (Math.Error)
        return "Error";
    double rounded = v;
    if (std::fabs(v) < 1e15) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.12f", v);
        rounded = std::strtod(buf, nullptr);
    }
    return DisplayNumber(rounded);
}

double EvaluatorContext::EvaluateConstant(std::string_view text, bool* valid)
{
    const std::string translated = TranslateFormula(text, false, parameters);
    std::string checked = translated;
    if (!CheckFormula(checked, false, false, false)) {
        if (valid)
            *valid = false;
        return LeadingNumber(translated);
    }
    LoadEvaluator(translated, 4);
    const bool before = Math.Error;
    Math.Error = false;
    const double v = EvaluateSlot(0, 0, 0, 4, false);
    const bool failed = Math.Error || !m_slots[4].loaded;
    Math.Error = before || failed;
    if (valid)
        *valid = !failed;
    return v;
}

double EvaluatorContext::NumericDerivative(double x, int order)
{
    if (order <= 0)
        return EvaluateSlot(x, 0, 0, 0, false);
    if (order > MaxDerivativeOrder) {
        Math.Error = true;
        return 0.0;
    }
    // The step follows the size of x: a fixed 1e-6 vanishes against large x.
    const double h = 1e-6 * std::max(1.0, std::fabs(x));
    const double a = x - h;
    const double b = x + h;
    return (NumericDerivative(b, order - 1) - NumericDerivative(a, order - 1)) / (b - a);
}

double PiValue()
{
    return 4.0 * std::atan(1.0);
}

double EulerValue()
{
    return 2.71828182845905;
}

double LargerOf(double a, double b)
{
    return a > b ? a : b;
}

double SmallerOf(double a, double b)
{
    return a < b ? a : b;
}

} // namespace kurvex
