#pragma once
// The evaluation context the main window owns and passes on: six evaluator
// slots, the function library with its shared Error flag, and the document's
// parameters. There is no global state: tests build as many contexts as they like.

#include "engine/formula/MathFunctions.h"
#include "engine/formula/Parameters.h"
#include "engine/formula/Program.h"

#include <array>
#include <string>
#include <string_view>

namespace kurvex {

/// The value an evaluation returns when it raised an error, and nothing else.
constexpr double ErrorValue = 987654321.020507;

/// One slot: the program last loaded into it, if it compiled.
struct EvaluatorSlot {
    bool loaded = false;
    Program program;
};

class EvaluatorContext {
public:
    static constexpr int SlotCount = 6;

    /// The shared function library ("Math") and its Error flag.
    MathFunctions Math;
    /// The document's parameters, substituted into every translated formula.
    ParameterList parameters;

    /// Compiles a translated formula into a slot; a text that does not compile
    /// leaves the slot empty. Reports nothing.
    void LoadEvaluator(std::string_view scriptText, int slot);

    /// Evaluates a slot at (x, y, t). quick=false: an error sets Math.Error and
    /// returns 0. quick=true: the raw result, ErrorValue for a raised error,
    /// and Error left alone. An empty slot counts as a raised error.
    double EvaluateSlot(double x, double y, double t, int slot, bool quick = false)
    {
        // The common case inline: a loaded slot and a clean result.
        if (static_cast<unsigned>(slot) < SlotCount) {
            const EvaluatorSlot& s = m_slots[static_cast<std::size_t>(slot)];
            if (s.loaded) {
                Outcome outcome;
                const double v = s.program.Run(x, y, t, outcome);
                if (outcome == Outcome::Ok && v != ErrorValue)
                    return v;
                return SlotFailure(v, outcome, quick);
            }
        }
        return SlotFailure(0.0, Outcome::Raised, quick);
    }

    /// The block entry: evaluates a slot at n values of x (y and t fixed).
    /// Valid samples get exactly what EvaluateSlot returns; a sample that raised
    /// or met a caught domain error gets NaN, and Math.Error is set if any did.
    void EvaluateBlock(int slot, const double* x, double* out, int n, double y = 0.0, double t = 0.0);

    /// For a sample that failed: true when the only trouble was a value too
    /// large for a double, which the numeric toolkit reads as a huge value of
    /// its sign rather than a gap in the domain; `value` receives ±infinity or
    /// the finite value the formula makes of it. Math.Error is left alone.
    bool OverflowOnly(int slot, double x, double& value, double y = 0.0, double t = 0.0) const
    {
        if (static_cast<unsigned>(slot) >= SlotCount || !m_slots[static_cast<std::size_t>(slot)].loaded)
            return false;
        return m_slots[static_cast<std::size_t>(slot)].program.OverflowOnly(x, y, t, value);
    }

    /// The value of a slot at x where a value too large for a double counts
    /// as a huge value (±infinity, or what the formula makes of it); false
    /// where the formula is undefined. Math.Error is left alone.
    bool EvaluateAllowingOverflow(int slot, double x, double& value, double y = 0.0, double t = 0.0) const
    {
        if (static_cast<unsigned>(slot) >= SlotCount || !m_slots[static_cast<std::size_t>(slot)].loaded)
            return false;
        double v = 0.0;
        if (!m_slots[static_cast<std::size_t>(slot)].program.RunAllowingOverflow(x, y, t, v) || v == ErrorValue)
            return false;
        value = v;
        return true;
    }

    /// OverflowOnly over a scan evaluated with EvaluateBlock (samples in
    /// order): each NaN in out[0..n) whose sample only overflowed becomes its
    /// huge value. Only failed samples beside computed or overflowing ones
    /// are looked at, so a long undefined stretch stays cheap.
    void ResolveOverflow(int slot, const double* x, double* out, int n, double y = 0.0, double t = 0.0) const
    {
        if (static_cast<unsigned>(slot) >= SlotCount || !m_slots[static_cast<std::size_t>(slot)].loaded)
            return;
        m_slots[static_cast<std::size_t>(slot)].program.ResolveOverflow(x, y, t, out, n);
    }

    /// True when the slot evaluates to exactly 0 at x only because a value in
    /// it fell below the smallest double: a tiny value, not a zero.
    bool ZeroFromUnderflow(int slot, double x, double y = 0.0, double t = 0.0) const
    {
        if (static_cast<unsigned>(slot) >= SlotCount || !m_slots[static_cast<std::size_t>(slot)].loaded)
            return false;
        return m_slots[static_cast<std::size_t>(slot)].program.ZeroFromUnderflow(x, y, t);
    }

    /// The value for display (rounded to 12 decimals), or "Error".
    std::string EvaluateToText(double x, double y, double t, int slot);

    /// The value of a formula without variables, in user notation. Loads slot 4.
    /// When the text is not a valid constant the value is the text's leading
    /// number (0 if none); `valid` (optional) tells the two apart and is also
    /// false when the evaluation failed.
    double EvaluateConstant(std::string_view text, bool* valid = nullptr);

    /// The order-th derivative at x of the formula in slot 0, by central
    /// differences with a step relative to |x|.
    double NumericDerivative(double x, int order);

    const EvaluatorSlot& Slot(int slot) const { return m_slots.at(static_cast<std::size_t>(slot)); }

private:
    std::array<EvaluatorSlot, SlotCount> m_slots;

    /// What EvaluateSlot returns when the evaluation did not simply succeed.
    double SlotFailure(double value, Outcome outcome, bool quick);
};

/// 4·arctan(1).
double PiValue();
/// 2.71828182845905, the unit of axes numbered in multiples of e.
double EulerValue();
/// a if a > b, else b.
double LargerOf(double a, double b);
/// a if a < b, else b.
double SmallerOf(double a, double b);

} // namespace kurvex
