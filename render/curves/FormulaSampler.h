#pragma once
// Samples one formula of a curve, region or solid at many values of its
// variable. The formula is translated afresh (with the document's parameters)
// and loaded into an evaluator slot; samples go through the evaluator's block
// entry, which only varies x, so a formula in y or t is rewritten in x first
// when that cannot change its meaning. Invalid samples come back as NaN.

#include <string>
#include <string_view>

namespace kurvex {

class EvaluatorContext;

/// The variable a formula is sampled in.
enum class SampleVariable { X, Y, T };

class FormulaSampler {
public:
    FormulaSampler(EvaluatorContext& evaluator, std::string_view formula, SampleVariable variable,
                   int slot);

    /// out[i] = f(v[i]), NaN where the evaluation failed or was not finite.
    void Sample(const double* v, double* out, int n);
    /// One sample; NaN when invalid.
    double At(double v);

    /// The translated formula (for IsTrigonometric).
    const std::string& Translated() const { return m_translated; }
    /// True when samples go through the block entry.
    bool UsesBlock() const { return m_block; }

private:
    EvaluatorContext& m_evaluator;
    SampleVariable m_variable;
    int m_slot;
    bool m_block = false;
    std::string m_translated;
};

} // namespace kurvex
