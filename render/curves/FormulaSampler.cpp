/*
 * Samples one formula, loaded into an evaluator slot, at many values of a single variable x, y or
 * t. The constructor translates the formula and, when it can, rewrites y or t into x so whole
 * arrays go through the block entry; otherwise each value is evaluated alone through At. Either
 * way every non-finite or erroring result comes back as NaN, the one invalid mark callers test.
 */
#include "render/curves/FormulaSampler.h"

#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <cmath>
#include <limits>

namespace kurvex {

namespace {

constexpr double Invalid = std::numeric_limits<double>::quiet_NaN();

const char* NameOf(SampleVariable variable)
{
    switch (variable) {
    case SampleVariable::X: return "x";
    case SampleVariable::Y: return "y";
    case SampleVariable::T: return "t";
    }
    return "x";
}

// The symbol is present exactly when replacing it with "#" changes the text.
bool HasSymbol(std::string_view text, std::string_view symbol)
{
    return SubstituteSymbol(text, symbol, "#") != text;
}

} // namespace

FormulaSampler::FormulaSampler(EvaluatorContext& evaluator, std::string_view formula,
                               SampleVariable variable, int slot)
    : m_evaluator(evaluator), m_variable(variable), m_slot(slot)
{
    const ParameterList& parameters = evaluator.parameters;
    m_translated = TranslateFormula(formula, false, parameters);
    std::string loaded = m_translated;
    // The block entry takes x values, so an x formula uses it as it stands.
    m_block = variable == SampleVariable::X;
    if (!m_block) {
        // Rewriting y or t into x keeps the meaning only when the formula has
        // no x of its own and no parameter carries the variable's name.
        const char* name = NameOf(variable);
        bool safe = !HasSymbol(formula, "x");
        for (const Parameter& p : parameters)
            if (LowerAscii(p.name) == name || LowerAscii(p.name) == "x")
                safe = false;
        if (safe) {
            loaded = TranslateFormula(SubstituteSymbol(formula, name, "x"), false, parameters);
            m_block = true;
        }
    }
    // m_translated keeps the unrewritten translation even when the rewritten one is loaded.
    evaluator.LoadEvaluator(loaded, slot);
}

void FormulaSampler::Sample(const double* v, double* out, int n)
{
    if (m_block) {
        m_evaluator.EvaluateBlock(m_slot, v, out, n);
        // Infinities from the block become NaN too, so callers need only test isnan.
        for (int i = 0; i < n; ++i)
            if (!std::isfinite(out[i]))
                out[i] = Invalid;
        return;
    }
    for (int i = 0; i < n; ++i)
        out[i] = At(v[i]);
}

double FormulaSampler::At(double v)
{
    // Cleared first so that an error left by an earlier evaluation does not void this value.
    m_evaluator.Math.Error = false;
    double value = 0.0;
    // A formula rewritten for the block entry is a formula in x.
    switch (m_block ? SampleVariable::X : m_variable) {
    case SampleVariable::X: value = m_evaluator.EvaluateSlot(v, 0, 0, m_slot); break;
    case SampleVariable::Y: value = m_evaluator.EvaluateSlot(0, v, 0, m_slot); break;
    case SampleVariable::T: value = m_evaluator.EvaluateSlot(0, 0, v, m_slot); break;
    }
    if (m_evaluator.Math.Error || !std::isfinite(value))
        return Invalid;
    return value;
}

} // namespace kurvex
