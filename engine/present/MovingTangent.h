#pragma once
// The moving tangent (or normal): the line of a curve at a parameter that
// runs across the view, one pass per step. For y=f(x) it watches the sign
// of f' on the way: where f' changes sign it finds the extremum between the
// last two passes, where the change of f' changes sign the inflection point,
// and reports them as marks so that the window can show them and wait.
//
// A pass is computed from the formulas alone, on evaluation contexts of its
// own: nothing between two passes (a redraw, another window) can load
// other formulas under it.

#include "engine/formula/EvaluatorContext.h"
#include "engine/numeric/NumericToolkit.h"

#include <string>
#include <vector>

namespace kurvex {

/// Where the running parameter starts before the range: just off the grid
/// of round numbers, so that a pass rarely falls exactly on a pole.
constexpr double TangentStartOffset = 0.012354;

/// What a moving tangent draws and how.
struct MovingTangentSettings {
    std::string formula;    ///< user notation
    std::string formula2;   ///< y(t) of "Thamso"
    std::string kind = "y=f(x)";
    bool tangent = true;    ///< false: the normal
    double from = -15.0;    ///< the range of the parameter (x, or y for x=f(y), or t)
    double to = 15.0;
    double step = 0.1;      ///< greater than 0
    bool findMarks = true;  ///< look for extrema and inflection points (y=f(x) only)
    int decimals = 6;       ///< rounding of the numbers shown
};

/// A point found on the way.
struct TangentMark {
    enum class Kind { Minimum, Maximum, Inflection };
    Kind kind = Kind::Minimum;
    double x = 0.0;  ///< rounded to the settings' decimals
    double y = 0.0;

    /// The name the point is drawn with: "Cuc tieu", "Cuc dai" or "Diem uon".
    const char* Name() const;
};

/// One pass of the moving tangent.
struct TangentPass {
    double p = 0.0;              ///< the parameter of this pass
    TangentResult line;          ///< the line; text "#" when there is none here
    bool pointShown = false;     ///< the current point is drawn (y=f(x) and x=f(y) where defined)
    double x = 0.0;              ///< the current point, rounded
    double y = 0.0;
    int sign = 0;                ///< the sign of f' here: +1, -1, 0 when it cannot be evaluated
    std::vector<TangentMark> marks;
    std::vector<std::string> info;  ///< the lines of the information box
};

class MovingTangent {
public:
    MovingTangent(const MovingTangentSettings& settings, const ParameterList& parameters);

    /// The number of passes over the range, as the progress bar counts them:
    /// (to - from) / step rounded (at least 1).
    long long PassCount() const { return m_passCount; }
    /// Passes made so far.
    long long PassesDone() const { return m_index; }
    /// True once the parameter has passed the end of the range.
    bool Done() const;
    /// The next pass.
    TangentPass Next();

    /// The zero of f' between a and b where f'(a) = ya and f'(b) = yb have
    /// opposite signs, to 1e-7; false when the change of sign is a pole
    /// (|f'| grows toward it) or f' cannot be evaluated on the way.
    bool DerivativeRoot(double a, double b, double ya, double yb, double& root);
    /// The zero of f'' (by differences) between a and b, to 1e-4, likewise.
    bool SecondDerivativeRoot(double a, double b, double& root);

private:
    bool Value(int slot, double at, double& value);
    double ParameterAt(long long i) const;
    std::string Shown(double value) const;

    MovingTangentSettings m_settings;
    EvaluatorContext m_lines;   ///< TangentLine's slots
    EvaluatorContext m_values;  ///< f (0), f' (1), f'' (2), all as functions of x
    bool m_cartesian = false;
    bool m_xOfY = false;
    bool m_haveFirst = false;
    bool m_haveSecond = false;
    long long m_passCount = 1;
    long long m_index = 0;
    // The previous pass: its parameter, f' and change of f'.
    bool m_havePrevious = false;
    double m_pPrev = 0.0;
    double m_y1 = 0.0;
    bool m_haveD = false;
    double m_dPrev = 0.0;
};

} // namespace kurvex
