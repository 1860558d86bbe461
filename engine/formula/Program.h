#pragma once
// A compiled formula: a flat instruction vector over a constant pool, run by a
// small stack machine, one sample at a time or a block of samples at once.
//
// Errors are values: an evaluation that raises (division by zero, log of a
// non-positive number, overflow, ...) yields Outcome::Raised, never an
// exception; a caught domain error inside a library member yields 0 for that
// call, lets the formula go on and reports Outcome::Caught.

#include <cstdint>
#include <string>
#include <vector>

namespace kurvex {

class MathFunctions;

enum class OpCode : std::uint8_t {
    Const,     ///< push constants[arg]
    VarX, VarY, VarT,
    Add, Sub, Mul, Div, Pow,
    AddC, SubC, MulC, DivC, PowC, ///< top op constants[arg]
    CSub, CDiv,                   ///< constants[arg] op top
    AddX, SubX, MulX, DivX,       ///< top op x (the variable of every curve)
    XSub, XDiv,                   ///< x op top
    Square,    ///< top^2 (the same correctly rounded value as the general power)
    Cube,      ///< top^3 as top*top*top
    PowInt,    ///< top^arg for a small whole arg, by repeated multiplication
    Neg,
    Call1,     ///< top = function arg (Builtin) of top
    Call2,     ///< two arguments
    Fail,      ///< raise: a call of an unknown function
};

/// Functions a program can call; built-ins and library members alike.
enum class Builtin : std::uint8_t {
    Sin, Cos, Tan, Exp, Log, Sqr, Abs, Sgn, Int, Atn, Fix,
    Cot, Csc, Sec, Asin, Acos, Asec, Acsc, Acot, Atan,
    Sinh, Cosh, Tanh, Sech, Csch, Coth,
    Asinh, Acosh, Atanh, Asech, Acsch, Acoth,
    Frac, Lg, Ln,
    LogN, // two arguments
};

struct Instruction {
    OpCode op;
    std::int32_t arg = 0;
};

/// What an evaluation came to.
enum class Outcome : std::uint8_t {
    Ok = 0,
    Caught = 1,  ///< a library member met a domain error and returned 0 for it
    Raised = 2,  ///< the evaluation raised; the value is meaningless
};

class Program {
public:
    /// Samples a block entry processes per inner pass.
    static constexpr int BlockSize = 256;

    std::vector<Instruction> code;
    std::vector<double> constants;
    int maxDepth = 0;

    /// True when the program is a single literal (a constant formula).
    bool IsConstant() const { return code.size() == 1 && code[0].op == OpCode::Const; }

    /// Evaluates one sample. When it raised, `raw` (optional) receives what
    /// plain IEEE arithmetic made of it (NaN after an invalid operation or a
    /// library member's error, an infinity after an overflow or a division
    /// by zero, ...).
    double Run(double x, double y, double t, Outcome& outcome, double* raw = nullptr) const;

    /// Evaluates n samples of x at fixed y and t. out[i] receives the value and
    /// outcomes[i] what the sample came to (a raised sample's value is NaN).
    void RunBlock(const double* x, double y, double t, double* out, Outcome* outcomes, int n) const;

    /// For a sample whose evaluation raised: true when the only trouble was a
    /// result too large for a double (no division by zero, no argument out of
    /// a domain, no library member's error). `value` then receives what IEEE
    /// arithmetic makes of the huge value: ±infinity, or a finite number where
    /// the formula goes on with it (1/exp(1000) is 0). False on machines
    /// whose floating-point flags the evaluator cannot read.
    bool OverflowOnly(double x, double y, double t, double& value) const;

    /// One sample where a result too large for a double counts as a huge
    /// value: true with the value (±infinity, or what the formula makes of
    /// it) when the sample is defined or only overflowed, false when it is
    /// undefined. Costs one evaluation unless it overflowed.
    bool RunAllowingOverflow(double x, double y, double t, double& value) const;

    /// OverflowOnly over a run of samples in order (a scan): every NaN in
    /// out[0..n) whose sample x[i] only overflowed is replaced by its huge
    /// value. Overflow sets in next to computed values and spreads from
    /// there, so only failed samples beside a computed or an overflowing one
    /// (and the two ends) are looked at: a stretch where the formula is
    /// undefined costs two looks, not one per sample.
    void ResolveOverflow(const double* x, double y, double t, double* out, int n) const;

    /// True when the sample evaluates to exactly 0 only because some value in
    /// it fell below the smallest double (exp(-1000) is 0): a tiny value of
    /// unknown size, not a zero. False on machines whose floating-point flags
    /// the evaluator cannot read.
    bool ZeroFromUnderflow(double x, double y, double t) const;
};

/// Human-readable listing, for tests and debugging.
std::string Disassemble(const Program& program);

} // namespace kurvex
