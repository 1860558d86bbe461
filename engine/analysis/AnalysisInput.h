#pragma once
// Reading what a user gives an analysis: formulas in a function's variable
// and typed values of a variable or of an interval's ends.

#include "engine/analysis/CurveKind.h"
#include "engine/formula/EvaluatorContext.h"

#include <string>
#include <string_view>
#include <vector>

namespace kurvex {

/// Whether a formula in user notation passes the check with only `variable`
/// ('x', 'y' or 't') allowed, the context's parameters substituted. Message 5
/// is due when it does not.
bool FormulaIsValid(EvaluatorContext& context, std::string_view formula, char variable);

/// The formula of a Cartesian function written in x, the variable the
/// toolkit solves and differentiates in: an "x=f(y)" formula has every y
/// replaced by x (whole words only, so that names such as "exp" stay);
/// other kinds come back unchanged.
std::string FormulaInX(std::string_view formula, CurveKind kind);

/// A formula in x written back in the variable of an "x=f(y)" function.
std::string FormulaFromX(std::string_view formula, CurveKind kind);

/// The parameters a formula depends on, in list order: those whose value,
/// substituted in brackets, changes the formula's text («m*x+1» depends on m;
/// «exp(x)» does not depend on a parameter e).
std::vector<std::string> ParametersIn(std::string_view formula, const ParameterList& parameters);

/// The value of a typed constant expression («pi/2», «sqrt(2)», «-3»), with
/// the decimal comma of a Vietnamese keyboard accepted («1,5» is 1.5). False
/// when the text is empty, no constant, or not a finite number.
bool ReadTypedConstant(EvaluatorContext& context, std::string_view text, double& value);

} // namespace kurvex
