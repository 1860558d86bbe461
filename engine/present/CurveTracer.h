#pragma once
// The curve drawn step by step, as a pen would draw it: one sample per
// step, in the direction asked for, with the sampling and joining rules of
// the curve plotter (the step adapts to the slope, the pen lifts at invalid
// samples and at jumps, segments wholly above or below the picture are not
// drawn). y=f(x) and x=f(y) curves take the adaptive step; polar and
// parametric curves a fixed number of steps; a data set its points in order.
//
// The tracer works in world units; the window converts the segments it
// hands out to pixels. It evaluates on a context of its own, so nothing
// between two steps can load another formula under it.

#include "engine/formula/EvaluatorContext.h"

#include <string>
#include <utility>
#include <vector>

namespace kurvex {

/// The visible part of the plane and its scale, which the step and the
/// visibility rules follow.
struct TraceView {
    double xMin = -15.0;
    double xMax = 15.0;
    double yMin = -15.0;
    double yMax = 15.0;
    double kx = 33.3;          ///< pixels per world unit along x
    double ky = 33.3;
    double sampleStep = 0.5;   ///< the drawing quality's sampling factor
};

/// The four drawing directions, numbered as their list: from the start of
/// the range to its end, from the end back, from both ends inwards, from
/// the middle outwards.
enum class TraceDirection { Forward = 1, Backward = 2, Inwards = 3, Outwards = 4 };

/// One step of the pen.
struct TraceStep {
    bool valid = false;      ///< the sample could be evaluated
    double parameter = 0.0;  ///< x, y or t of the sample (the index of a data point)
    double x = 0.0;          ///< the sample's point
    double y = 0.0;
    double value = 0.0;      ///< f at the parameter: y, x, or the radius of a polar curve
    bool joined = false;     ///< a segment from (fromX, fromY) to (x, y) is drawn
    double fromX = 0.0;
    double fromY = 0.0;
    double progress = 0.0;   ///< 0 to 1 over the whole drawing
};

/// The most samples one drawing takes.
constexpr int MaxTraceSamples = 200000;

class CurveTracer {
public:
    /// y=f(x) (xOfY false) or x=f(y) over [a, b], adaptive.
    static CurveTracer Cartesian(const std::string& formula, bool xOfY, double a, double b,
                                 TraceDirection direction, const TraceView& view,
                                 const ParameterList& parameters);
    /// r = f(t) (polar) over [a, b] in round(800 × sampleStep) equal steps.
    static CurveTracer Polar(const std::string& formula, double a, double b,
                             TraceDirection direction, const TraceView& view,
                             const ParameterList& parameters);
    /// (x(t), y(t)) over [a, b] in round(800 × sampleStep) equal steps.
    static CurveTracer Parametric(const std::string& formulaX, const std::string& formulaY, double a,
                                  double b, TraceDirection direction, const TraceView& view,
                                  const ParameterList& parameters);
    /// The points of a data set in order, each joined to the one before.
    static CurveTracer Polyline(std::vector<std::pair<double, double>> points);

    /// The next step; false when the drawing is complete.
    bool Next(TraceStep& step);
    /// Steps taken so far.
    int Steps() const { return m_samples; }

private:
    enum class Kind { Cartesian, Polar, Parametric, Polyline };
    /// One stretch of the curve drawn without lifting the pen between runs'
    /// rules: a Cartesian run from `start` toward `end`, or a fixed-step run
    /// over indexes from `first` toward `last`.
    struct Run {
        double start = 0.0;
        double end = 0.0;
        long long first = 0;
        long long last = 0;
    };

    CurveTracer() = default;
    void StartRun();
    bool NextCartesian(TraceStep& step);
    bool NextFixed(TraceStep& step);
    bool NextPolyline(TraceStep& step);
    bool Evaluate(int slot, double v, double& value);
    double Progress(double covered) const;

    Kind m_kind = Kind::Cartesian;
    bool m_xOfY = false;
    bool m_trig = false;
    TraceView m_view;
    EvaluatorContext m_context;
    std::vector<Run> m_runs;
    std::size_t m_run = 0;
    bool m_runStarted = false;
    double m_total = 0.0;      ///< the length of all runs (Cartesian) or their steps
    double m_doneBefore = 0.0; ///< the length of the runs already drawn
    int m_samples = 0;

    // A Cartesian run in progress.
    double m_from = 0.0;       ///< the run's first value (before widening)
    double m_sign = 1.0;       ///< +1 running up, -1 running down
    double m_first = 0.0;      ///< the first sample (widened)
    double m_last = 0.0;       ///< the last allowed sample (widened)
    double m_offset = 0.0;     ///< distance of the next sample from m_first
    double m_step = 0.0;
    double m_slope = 0.0;      ///< the latest slope
    double m_prevSlope = 0.0;
    bool m_prevValid = false;
    double m_vP = 0.0;
    double m_uP = 0.0;

    // Fixed steps.
    long long m_steps = 1;     ///< N equal steps over [a, b]
    double m_a = 0.0;
    double m_b = 0.0;
    long long m_index = 0;
    double m_prevX = 0.0;
    double m_prevY = 0.0;

    // A data set.
    std::vector<std::pair<double, double>> m_points;
};

} // namespace kurvex
