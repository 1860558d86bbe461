#pragma once
// Compiles an evaluator expression text into a Program: parse with the
// precedence of the script notation, fold constant subtrees, strength-reduce
// small integer powers, emit flat code.

#include "engine/formula/Program.h"

#include <string>
#include <string_view>

namespace kurvex {

struct CompileResult {
    bool ok = false;
    Program program;
    int errorPosition = -1;  ///< 0-based position of the first fault in the text
    std::string error;       ///< what went wrong, in English, for developers and the CLI
};

/// Compiles an expression in the evaluator notation (case-insensitive names,
/// variables x, y, t, the constant e, "^" left-associative and above unary minus).
CompileResult Compile(std::string_view expression);

} // namespace kurvex
