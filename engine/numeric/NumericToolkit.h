#pragma once
// The numeric toolkit that the analysis dialogs and the studies share: values
// at a point, limits, the solutions of an equation, the special points of a
// function, Simpson integrals and tangent lines. Every operation works on the
// evaluator slots of the context it is given and loads the slots it uses, so a
// call destroys what those slots held before. Results are plain values owned
// by the caller; nothing is kept between calls.
//
// Texts shown to the user: "Error" (cannot be evaluated there), "#" (does not
// exist or cannot be decided), "+∞", "-∞" and "∞" (infinite limits).

#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/Progress.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kurvex {

/// The infinite limit texts, with U+221E in UTF-8.
inline constexpr const char* PlusInfinityText = "+\xE2\x88\x9E";
inline constexpr const char* MinusInfinityText = "-\xE2\x88\x9E";
inline constexpr const char* InfinityText = "\xE2\x88\x9E";
/// The text of a quantity that does not exist or cannot be decided.
inline constexpr const char* UndecidedText = "#";

/// Slots the operations load (callers must not keep formulas there across a call).
inline constexpr int ValueSlot = 2;       ///< ValueIfContinuous, LimitAt
inline constexpr int FunctionSlot = 0;    ///< SolveEquation, FindSpecialPoints, IntegrateSimpson, TangentLine
inline constexpr int DerivativeSlot = 1;  ///< SolveEquation, FindSpecialPoints, TangentLine

/// The two-sided, left and right limit texts, in this order.
struct LimitResult {
    std::string twoSided;
    std::string left;
    std::string right;
};

/// The solutions of one SolveEquation call.
struct RootList {
    std::vector<double> roots;  ///< in scan order, or ascending after the refine pass
    double step = 0.1;          ///< the scan step used (wider than asked only for very wide intervals)
    bool cancelled = false;     ///< the progress callback stopped the search; `roots` holds what was found
};

/// What kind of special point a SpecialPoint is.
enum class SpecialKind : std::uint8_t {
    Edge = 0,      ///< an edge of the domain: defined on one side, undefined on the other
    Isolated = 1,  ///< an isolated point where the function is undefined
    Pole = 2,      ///< the function grows without bound there
};

struct SpecialPoint {
    double x = 0.0;
    SpecialKind kind = SpecialKind::Edge;
};

/// The special points of one FindSpecialPoints call, ascending by x.
struct SpecialPointList {
    std::vector<SpecialPoint> points;
    double a = 0.0;          ///< the searched interval after rounding its ends to whole numbers
    double b = 0.0;
    double step = 0.2;       ///< the walk step used (wider than 0.2 only for very wide intervals)
    bool cancelled = false;  ///< the progress callback stopped the walk; `points` holds what was found
};

/// A Simpson integral split into its positive and negative parts.
struct IntegralResult {
    double integral = 0.0;  ///< the signed integral
    double positive = 0.0;  ///< ∫ max(f, 0)
    double negative = 0.0;  ///< ∫ max(−f, 0), as a positive number
    long long n = 0;        ///< the number of subintervals used (even)
    long long undefinedSamples = 0;  ///< samples that could not be evaluated and counted as 0
    bool valid = true;      ///< false for bounds that are not finite numbers
    bool cancelled = false; ///< stopped by the progress callback; the numbers are then meaningless
};

/// A tangent or normal line.
struct TangentResult {
    std::string text;        ///< the line as a formula, the x value of a vertical line, or "#"
    bool vertical = false;   ///< the line is x = text
    double x0 = 0.0;         ///< the point of contact (NaN where it cannot be evaluated)
    double y0 = 0.0;
};

// ---- Values and limits (Limits.cpp) ----

/// The value of a formula at x0 if it is continuous there (also the value that
/// fills a removable gap), else "Error". Loads slot 2.
std::string ValueIfContinuous(EvaluatorContext& context, std::string_view text, double x0);

/// The limits of a formula at a point given as text: a number, "++" for +∞ or
/// "--" for −∞. A text that is none of these gives "#" three times. Loads slot 2.
LimitResult LimitAt(EvaluatorContext& context, std::string_view text, std::string_view point);

/// The limits at a finite point.
LimitResult LimitAt(EvaluatorContext& context, std::string_view text, double x0);

/// The limit at +∞ (sign > 0) or −∞ (sign < 0): all three texts agree when the
/// limit is finite; an infinite limit fills only the two-sided text.
LimitResult LimitAtInfinity(EvaluatorContext& context, std::string_view text, int sign);

// ---- Equations (EquationSolver.cpp) ----

/// The scan step of SolveEquation for the setting "Buoc nhay tinh toan chinh
/// xac" (k = 1, 2, 3; other values are clamped): 10^(1 − k).
double ScanStep(int precision);

/// The solutions of left = right in [a, b] (formulas in user notation). Poles
/// are reported as solutions only when allowPoles is set (sign changes of a
/// derivative at a corner are wanted there). refine adds Newton's method from
/// every half unit and sorts the list. A solution is a sign change or a zero
/// confirmed against the function's size nearby (an underflow to 0 is none);
/// roots the function cannot tell apart are listed once, multiple roots
/// polished. Loads slots 0 and 1.
RootList SolveEquation(EvaluatorContext& context, std::string_view left, double a, double b,
                       std::string_view right, bool allowPoles, bool refine,
                       int precision = 2, const Progress& progress = {});

/// Where a bisection for a sign change ended.
struct BisectResult {
    double x = 0.0;
    bool pole = false;  ///< the sign change is not a zero (a pole, a jump or an undefined point)
};

/// A sign change of the formula in `slot` between a and b (fa, fb its values
/// there, of opposite signs), to full double precision. Without allowPoles a
/// change where |f| does not shrink toward the point is marked as a pole.
BisectResult BisectSignChange(EvaluatorContext& context, double a, double b, double fa, double fb,
                              bool allowPoles, int slot);

// ---- Special points (SpecialPoints.cpp) ----

/// The poles, isolated undefined points and domain edges of a formula in
/// [a, b], whose ends are first rounded to whole numbers (half to even).
/// A value too large for a double counts as a huge value, not as a gap; only
/// where it runs to an end of the interval does it end the domain there.
/// Loads slots 0 and 1.
SpecialPointList FindSpecialPoints(EvaluatorContext& context, std::string_view text, double a, double b,
                                   const Progress& progress = {});

/// Where the evaluability of the slot-0 formula changes between a and b;
/// errorAtA says whether it is undefined at a. An overflow counts as
/// evaluable (a huge value).
double BisectDomainEdge(EvaluatorContext& context, double a, double b, bool errorAtA);

// ---- Integrals (Simpson.cpp) ----

/// The composite Simpson integral over n subintervals (made even, at least 2),
/// with ∫ max(f, 0) and ∫ max(−f, 0). An undefined sample counts as 0 and sets
/// Math.Error. Loads slot 0.
IntegralResult IntegrateSimpson(EvaluatorContext& context, std::string_view text, double a, double b,
                                long long n, const Progress& progress = {});

// ---- Tangent lines (TangentLine.cpp) ----

/// The tangent (tangent = true) or normal of a curve of the given kind text
/// ("y=f(x)", "x=f(y)", "Toadocuc", "Thamso") at t0; text2 is the y(t)
/// formula of "Thamso". Where a function is continuous and its slope infinite
/// with one sign on both sides, the tangent is vertical (horizontal for
/// "x=f(y)"). Loads slots 0 and 1 (and 2 through ValueIfContinuous).
TangentResult TangentLine(EvaluatorContext& context, std::string_view text, std::string_view text2,
                          std::string_view kind, double t0, bool tangent);

} // namespace kurvex
