#pragma once
// Translation of a formula in school notation into the expression text that
// the evaluator compiles.

#include "engine/formula/Parameters.h"

#include <string>
#include <string_view>

namespace kurvex {

/// School notation to evaluator notation. keepMinus=false is the form for
/// evaluation; true keeps minus signs as written (used before differentiation).
/// Never fails: any text passes through.
std::string TranslateFormula(std::string_view text, bool keepMinus,
                             const ParameterList& parameters = {});

} // namespace kurvex
