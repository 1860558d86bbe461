#pragma once
// The syntax check that decides whether a translated formula is accepted.

#include "engine/formula/Parameters.h"

#include <string>

namespace kurvex {

/// Why a formula was refused, for editors that point at the fault.
enum class CheckFault {
    None,
    Empty,            ///< no token at all
    TooLong,          ///< longer than MaxFormulaLength
    TooDeep,          ///< brackets nested deeper than MaxNestingDepth
    BadCharacter,     ///< a character or word the vocabulary does not know
    BadNumber,        ///< a second decimal point, a point without digits, or a number too large
    VariableNotAllowed,
    UnbalancedClose,  ///< a ")" without its "("
    UnbalancedOpen,   ///< a "(" never closed
    BadNeighbour,     ///< two tokens that may not stand side by side
    BadOperatorPair,  ///< one of the forbidden two-character operator pairs
    BadStart,         ///< the text starts with "*", "/" or "^"
};

/// The outcome of a check with the place of the first fault.
struct CheckResult {
    bool valid = false;
    CheckFault fault = CheckFault::Empty;
    int position = -1;   ///< 0-based index in the checked text, -1 when not tied to a character
};

/// Checks a translated formula. `text` is rewritten into its checked form
/// (lower case, bars converted, parameters substituted). The flags say which of
/// the variables x, y, t may appear.
bool CheckFormula(std::string& text, bool allowX, bool allowY, bool allowT,
                  const ParameterList& parameters = {});

/// The same check, also telling where it failed.
CheckResult CheckFormulaDetailed(std::string& text, bool allowX, bool allowY, bool allowT,
                                 const ParameterList& parameters = {});

} // namespace kurvex
