#pragma once
// The formulas of the frames of the presentation effects: a function
// stretched or shrunk by a factor, moved across the view, or changed while
// some of the document's parameters run through ranges. Each frame is a
// formula in user notation that the curve plotter draws like any other.
//
// A variable or a parameter is replaced as a whole token, in brackets, with
// the products around it written out: «x^3-2x» stretched by 2 along x is
// «(x/2)^3-2*(x/2)», never «2(x/2)», and «mx^2» with m = 0.5 is
// «(0.5)*x^2». The letters of function names stay whole (the x of «exp»).
// Every frame of a valid formula passes the formula check (unless the
// replacement makes it longer than a formula may be).

#include "engine/formula/Parameters.h"

#include <string>
#include <string_view>
#include <vector>

namespace kurvex {

/// The most passes of one run of an effect (and the most frames the
/// generators below make for one pass through a range).
constexpr long long MaxEffectSteps = 100000;

/// The four stretches, numbered as the entries of their list.
enum class StretchType {
    ShrinkX = 1,   ///< "Co ngang": the curve narrows horizontally
    ShrinkY = 2,   ///< "Co dọc": it flattens vertically
    StretchX = 3,  ///< "Dãn ngang"
    StretchY = 4,  ///< "Dãn dọc"
};

/// The four directions of the moving function, numbered as their list.
enum class MoveDirection {
    LeftToRight = 1,
    RightToLeft = 2,
    BottomToTop = 3,
    TopToBottom = 4,
};

/// One frame: the number that made it (the factor, the shift, or the pass
/// number of a morph) and its formula.
struct EffectFrame {
    double value = 0.0;
    std::string formula;
};

/// A parameter that runs from `from` to `to` during a morph.
struct VariedParameter {
    std::string name;
    double from = 0.0;
    double to = 0.0;
};

/// A number as it is written into a frame formula: plain decimal, at most
/// 15 significant digits, never "-0".
std::string FrameNumber(double value);

/// `formula` (user notation) with every token `name` (a variable "x", "y"
/// or a parameter's name) replaced by `replacement` in brackets, the
/// products around it written with "*". Function names, "pi" and other
/// names keep their letters. The formula's own implied products are made
/// explicit first (with `parameters`, so that «ax» reads as a times x).
std::string ReplaceToken(std::string_view formula, std::string_view name,
                         std::string_view replacement, const ParameterList& parameters = {});

/// Whether `formula` holds the token `name` (a variable or a parameter) as
/// ReplaceToken finds it.
bool UsesToken(std::string_view formula, std::string_view name, const ParameterList& parameters = {});

/// The formula of a function of kind "y=f(x)" (xOfY false) or "x=f(y)"
/// stretched by the factor k.
std::string StretchFormula(std::string_view formula, bool xOfY, StretchType type, double k,
                           const ParameterList& parameters = {});

/// The formula moved by sigma (already rounded as the effect shows it).
std::string MoveFormula(std::string_view formula, bool xOfY, MoveDirection direction, double sigma,
                        const ParameterList& parameters = {});

/// The formula with each parameter of `values` replaced by its value (as
/// given) in brackets.
std::string MorphFormula(std::string_view formula, const ParameterList& values,
                         const ParameterList& parameters = {});

/// The factor of pass i (from 0) of a stretch of n passes with step h: 1,
/// 1 + h, ... 1 + (n-1)h forward, then 1 + nh, ... 1 + h back, and again.
double StretchFactor(long long pass, double h, long long n);

/// The value of a varied parameter at pass i of a morph of n passes: from,
/// ... moving by (to - from)/n, then back from `to`, and again.
double MorphValue(long long pass, const VariedParameter& varied, long long n);

/// The frames of a stretch: n passes, and with `reverse` the n of the way back.
std::vector<EffectFrame> StretchFrames(std::string_view formula, bool xOfY, StretchType type,
                                       double h, long long n, bool reverse,
                                       const ParameterList& parameters = {});

/// The frames of a moving function: s = from, from + h, ... while s does not
/// pass `to`; the shift written is s rounded to 3 decimals (the frame's value).
std::vector<EffectFrame> MoveFrames(std::string_view formula, bool xOfY, MoveDirection direction,
                                    double h, double from, double to,
                                    const ParameterList& parameters = {});

/// The frames of a morph: n passes (and the way back with `reverse`), the
/// values rounded to `decimals` places. The frame's value is the pass number.
std::vector<EffectFrame> MorphFrames(std::string_view formula,
                                     const std::vector<VariedParameter>& varied, long long n,
                                     bool reverse, int decimals,
                                     const ParameterList& parameters = {});

/// The passes of a moving function from `from` to `to` with step h
/// (h > 0, from <= to), or -1 when there would be more than MaxEffectSteps.
long long MovePassCount(double h, double from, double to);

/// Why the numbers of an effect are refused (message 5 in the windows).
enum class EffectInput {
    Ok,
    BadStep,   ///< the step is not a number greater than 0
    BadCount,  ///< the count is not a whole number from 1 to MaxEffectSteps
};

/// A step h must be a finite number greater than 0.
EffectInput CheckStep(double h);
/// A count n must be a whole number from 1 to MaxEffectSteps.
EffectInput CheckCount(double n);

} // namespace kurvex
