#pragma once
// The shape of a Cartesian function on an interval, as the studies read it:
// its special points inside the interval, its local extrema and its
// inflection points. The domain and range, the extrema, the greatest and
// least values, the convexity and the study report all build on these, so
// that each is computed once, by one rule.
//
// The rules that keep the answers honest:
//  - the special-point walk rounds its ends to whole numbers; it is given
//    whole numbers that cover the interval and its points are then kept
//    inside the interval, so that [0.5, 2.5] is searched as [0.5, 2.5];
//  - a critical point is a local extremum only where f is defined, its
//    two-sided limit is a number, f' changes sign across it, and it is not
//    next to a pole or to a point where f is undefined: the sign change of f'
//    at a pole of f («1/x^2» at 0) is no extremum.
// Every formula here is in x (an "x=f(y)" function has its y written as x).

#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/LimitSequence.h"
#include "engine/numeric/NumericToolkit.h"
#include "engine/numeric/Progress.h"

#include <string>
#include <vector>

namespace kurvex {

/// Slots the analyses keep their own formulas in, beside those the toolkit
/// loads (0 and 1 for equations and special points, 2 for limits, 4 for
/// constants): f in one, a derivative in the other.
inline constexpr int ShapeFunctionSlot = 3;
inline constexpr int ShapeDerivativeSlot = 5;

/// A formula loaded into one evaluator slot and read with its definedness.
/// A toolkit call that loads the same slot spoils it: Load() again after one.
class SlotFormula {
public:
    SlotFormula(EvaluatorContext& context, std::string formula, int slot);

    /// Loads the formula into its slot again.
    void Load();
    const std::string& Text() const { return m_formula; }
    int Slot() const { return m_slot; }
    /// The formula was given and compiled.
    bool Usable() const;

    /// The value at x when the formula is defined there. A value too large
    /// for a double is a huge value of its sign (±infinity), as the toolkit
    /// reads it, not a gap in the domain.
    bool At(double x, double& value);
    bool Defined(double x);
    /// The value at x when it is defined and finite.
    bool Finite(double x, double& value);
    /// The one-sided limit at x (side < 0 from the left), the value at x
    /// taken when the side tends to it.
    LimitVerdict Side(double x, int side);
    /// The limit toward +∞ (sign > 0) or −∞.
    LimitVerdict TowardInfinity(int sign);

private:
    EvaluatorContext& m_context;
    std::string m_formula;
    int m_slot;
};

/// A sub-range of a progress callback: `progress` sees `from` + fraction × (`to` − `from`).
Progress ProgressStage(const Progress& progress, double from, double to);

/// The special points of f in [a, b], ends included, ascending; `cancelled`
/// when the walk was stopped. The ends are never rounded.
SpecialPointList SpecialPointsIn(EvaluatorContext& context, const std::string& f, double a, double b,
                                 const Progress& progress = {});

/// True when x lies next to (within a millionth, relative) a special point
/// where f is undefined or grows without bound. `f` must be loaded.
bool NextToGap(SlotFormula& f, double x, const std::vector<SpecialPoint>& specials);

/// A local extremum of f.
struct LocalExtremum {
    double x = 0.0;
    double value = 0.0;    ///< f(x), snapped to a whole number when within 5e-5 of one
    bool maximum = false;  ///< f' changes from + to − ("CD"); else a minimum ("CT")
};

/// An inflection point of f: f'' changes sign there.
struct InflectionPoint {
    double x = 0.0;
    double value = 0.0;  ///< f(x), snapped as for extrema
    double angle = 0.0;  ///< the angle of the tangent in degrees (NaN where f' is undefined)
};

/// What the shape searches found: the lists, and whether a search was stopped
/// or could not run because a derivative could not be built.
struct ShapeSearch {
    std::vector<LocalExtremum> extrema;
    std::vector<InflectionPoint> inflections;
    bool cancelled = false;
    bool derivativeMissing = false;
};

/// The roots of f' in [a, b] (sign changes at poles of f' included, as at
/// a corner), each once, ascending.
RootList CriticalCandidates(EvaluatorContext& context, const std::string& df, double a, double b, int precision,
                            const Progress& progress = {});

/// The local extrema of f in [a, b] among the roots of f' (`df` its
/// derivative, as Differentiate writes it), by the rules above.
ShapeSearch LocalExtrema(EvaluatorContext& context, const std::string& f, const std::string& df, double a, double b,
                         const std::vector<SpecialPoint>& specials, int precision, const Progress& progress = {});

/// The inflection points of f in [a, b]: the roots of f'' (`d2f`) across
/// which it changes sign, where f is defined and not next to a gap.
ShapeSearch InflectionPoints(EvaluatorContext& context, const std::string& f, const std::string& df,
                             const std::string& d2f, double a, double b, const std::vector<SpecialPoint>& specials,
                             int precision, const Progress& progress = {});

/// f(x) snapped as the studies show values: a value within 5e-5 of a whole
/// number (rounded to 4 decimals it is whole) becomes that whole number.
double SnapToWhole(double value);

} // namespace kurvex
