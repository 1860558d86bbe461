#pragma once
// The moving point: a point that runs along a curve across the view and
// back, one frame per step. A frame is the point at step p of n, the sign
// of the derivative there (y=f(x) and x=f(y)) and the lines of the
// information box.

#include "engine/formula/EvaluatorContext.h"

#include <string>
#include <vector>

namespace kurvex {

/// The visible range a frame is placed in.
struct VisibleRange {
    double xMin = -15.0;
    double xMax = 15.0;
    double yMin = -15.0;
    double yMax = 15.0;
};

/// One frame of the moving point.
struct PointFrame {
    bool valid = false;   ///< the point could be evaluated (the trace lines show)
    double x = 0.0;       ///< the point
    double y = 0.0;
    double parameter = 0.0;  ///< x, y or t at this step
    int sign = 0;         ///< the sign of the derivative: +1, -1, 0 for none shown
    std::vector<std::string> info;
};

/// The decimals of the numbers in the moving point's information box.
constexpr int MovingPointDecimals = 5;

class MovingPoint {
public:
    /// `kind` is one of "y=f(x)", "x=f(y)", "Toadocuc", "Thamso";
    /// `formula2` is y(t) of "Thamso".
    MovingPoint(const std::string& formula, const std::string& formula2, const std::string& kind,
                const ParameterList& parameters);

    /// The frame at step p of n (0 <= p <= n, n >= 1) over the range.
    PointFrame At(long long p, long long n, const VisibleRange& range);

    /// The step after p running back and forth between 0 and n: the
    /// direction turns forward at 0 and backward at n.
    static long long NextStep(long long p, long long n, bool& forward);

private:
    bool Evaluate(int slot, double x, double y, double t, double& value);

    std::string m_kind;
    EvaluatorContext m_context;
    bool m_haveDerivative = false;
};

} // namespace kurvex
