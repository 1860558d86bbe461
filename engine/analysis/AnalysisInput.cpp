// Reading formulas and typed values for the analyses.

#include "engine/analysis/AnalysisInput.h"

#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

bool FormulaIsValid(EvaluatorContext& context, std::string_view formula, char variable)
{
    std::string text = TranslateFormula(formula, false, context.parameters);
    return CheckFormula(text, variable == 'x', variable == 'y', variable == 't', context.parameters);
}

std::string FormulaInX(std::string_view formula, CurveKind kind)
{
    if (kind != CurveKind::XofY)
        return std::string(formula);
    return SubstituteSymbol(formula, "y", "x");
}

std::string FormulaFromX(std::string_view formula, CurveKind kind)
{
    if (kind != CurveKind::XofY)
        return std::string(formula);
    return SubstituteSymbol(formula, "x", "y");
}

std::vector<std::string> ParametersIn(std::string_view formula, const ParameterList& parameters)
{
    // Products such as «mx» are made explicit first, as the translation does.
    const std::string explicitForm = InsertParameterProducts(formula, parameters);
    std::vector<std::string> out;
    for (const Parameter& p : parameters) {
        if (SubstituteSymbol(explicitForm, p.name, "(" + FormulaNumber(p.value) + ")") != explicitForm)
            out.push_back(p.name);
    }
    return out;
}

bool ReadTypedConstant(EvaluatorContext& context, std::string_view text, double& value)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    const auto last = text.find_last_not_of(" \t");
    std::string trimmed(text.substr(first, last - first + 1));
    bool valid = false;
    double v = context.EvaluateConstant(trimmed, &valid);
    // No function of the formula language takes two arguments, so a comma
    // can only be the decimal comma.
    if (!valid && trimmed.find(',') != std::string::npos) {
        std::replace(trimmed.begin(), trimmed.end(), ',', '.');
        v = context.EvaluateConstant(trimmed, &valid);
    }
    if (!valid || !std::isfinite(v))
        return false;
    value = v == 0.0 ? 0.0 : v;
    return true;
}

} // namespace kurvex
