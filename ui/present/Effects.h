#pragma once
// The six presentation effects as steppers: the moving point, the moving
// tangent or normal, the moving function (MovingEffects.cpp), the curve
// drawn by a pen, and the frames of a stretch or a morph
// (DrawingEffects.cpp). What they compute comes from engine/present; here
// they draw it on the canvas over the graph.

#include "ui/present/Effect.h"

#include "engine/formula/EvaluatorContext.h"
#include "engine/present/CurveTracer.h"
#include "engine/present/EffectFormulas.h"
#include "engine/present/MovingPoint.h"
#include "engine/present/MovingTangent.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPainter;

namespace kurvex {

struct DrawContext;

/// Draws the effect's space on a fresh base of the canvas: with `layers`
/// every layer as a redraw draws it, else only the plane (background, grid
/// and axes) and, when `function` is given, that function over it.
void DrawEffectBase(EffectCanvas& canvas, Document& doc, int space, EvaluatorContext& evaluator,
                    const RenderOptions& options, bool layers, const FunctionRecord* function);

/// Plots a formula as a curve of the kind of `f` over f's range (its
/// restriction, or the view, kept to the view for the Cartesian kinds).
void PlotAs(DrawContext& context, const FunctionRecord& f, const std::string& formula,
            const std::string& formula2, std::int32_t colour, int width);

/// The moving point ("Điểm chuyển động").
class MovingPointEffect : public Effect {
public:
    struct Options {
        bool backward = false;   ///< start at the high end of the range
        bool onlyThis = true;    ///< show only this function while it runs
    };
    MovingPointEffect(const EffectTarget& target, const Options& options);

    void Begin(EffectCanvas& canvas) override;
    bool Step(EffectCanvas& canvas) override;
    int Interval(int speed) const override;
    void Finish(EffectCanvas& canvas) override;
    void Seek(EffectCanvas& canvas, int position) override;
    bool Seekable() const override { return true; }

    /// The frame shown last (tests).
    const PointFrame& LastFrame() const { return m_frame; }

private:
    void Show(EffectCanvas& canvas);

    Options m_options;
    MovingPoint m_point;
    bool m_forward = true;
    PointFrame m_frame;
};

/// The moving tangent or normal ("Tiếp tuyến chuyển động", "Pháp tuyến chuyển động").
class MovingTangentEffect : public Effect {
public:
    struct Options {
        bool tangent = true;
        double step = 0.1;
        bool findMarks = true;    ///< "Xét cực trị, điểm uốn"
        bool showSign = true;     ///< "Xét tính đồng biến, nghịch biến"
        bool keepTrace = false;   ///< "Để lại vết mỗi khi biến đổi"
    };
    MovingTangentEffect(const EffectTarget& target, const Options& options, const CurrentView& view);

    void Begin(EffectCanvas& canvas) override;
    bool Step(EffectCanvas& canvas) override;
    int Interval(int speed) const override;

    /// The pass shown last (tests).
    const TangentPass& LastPass() const { return m_pass; }
    /// Every mark found so far.
    const std::vector<TangentMark>& Marks() const { return m_marks; }

private:
    /// Draws one pass: the line, the marks, the point and its sign.
    void DrawPass(QPainter& painter, EffectCanvas& canvas);
    /// The region a pass covers on the picture.
    QRegion PassRegion(const EffectCanvas& canvas) const;

    Options m_options;
    std::unique_ptr<MovingTangent> m_tangent;
    EvaluatorContext m_draw;
    EvaluatorContext m_line;
    TangentPass m_pass;
    bool m_haveLine = false;
    QPointF m_lineA, m_lineB;  ///< the line's ends in picture pixels
    std::vector<TangentMark> m_marks;
    int m_pause = 0;
};

/// The moving function ("Hàm số chuyển động"): the curve moved step by step.
class MovingFunctionEffect : public Effect {
public:
    struct Options {
        MoveDirection direction = MoveDirection::LeftToRight;
        double step = 0.2;
        bool keepTrace = false;
    };
    MovingFunctionEffect(const EffectTarget& target, const Options& options, const CurrentView& view);

    void Begin(EffectCanvas& canvas) override;
    bool Step(EffectCanvas& canvas) override;
    int Interval(int speed) const override;

    /// The formula of the last frame (tests).
    const std::string& LastFormula() const { return m_formula; }

private:
    Options m_options;
    EvaluatorContext m_draw;
    double m_from = 0.0;
    long long m_count = 0;
    long long m_pass = 0;
    std::string m_formula;
};

/// The frames of a stretch ("Co dãn hàm số") or a morph ("Biến đổi hàm số"):
/// one formula per pass, n passes, then back when asked.
class FormulaFramesEffect : public Effect {
public:
    /// The formula (and the second formula of a parametric curve) of pass i
    /// (0 to 2n - 1: the way out, then the way back).
    using Frame = std::function<std::pair<std::string, std::string>(long long pass)>;
    struct Options {
        long long count = 20;
        bool reverse = true;     ///< "Tự động đổi chiều"
        bool keepTrace = false;
    };
    FormulaFramesEffect(const EffectTarget& target, const Options& options, Frame frame);

    void Begin(EffectCanvas& canvas) override;
    bool Step(EffectCanvas& canvas) override;
    int Interval(int speed) const override;

    const std::string& LastFormula() const { return m_formula; }
    long long Passes() const { return m_pass; }

private:
    Options m_options;
    Frame m_frame;
    EvaluatorContext m_draw;
    long long m_pass = 0;
    std::string m_formula;
    std::string m_formula2;
};

/// The curve drawn by a pen ("Vẽ hàm số").
class DrawingEffect : public Effect {
public:
    struct Options {
        TraceDirection direction = TraceDirection::Forward;
        bool showPen = true;    ///< "Hiện bút minh họa trong lúc vẽ"
    };
    DrawingEffect(const EffectTarget& target, const Options& options);

    void Begin(EffectCanvas& canvas) override;
    bool Step(EffectCanvas& canvas) override;
    int Interval(int speed) const override;
    void Finish(EffectCanvas& canvas) override;

    /// Samples drawn so far (tests).
    int Samples() const { return m_samples; }

private:
    void Info(const TraceStep& step);

    Options m_options;
    EvaluatorContext m_draw;
    std::optional<CurveTracer> m_tracer;
    bool m_data = false;
    bool m_polyline = false;
    std::vector<std::pair<double, double>> m_points;
    int m_samples = 0;
    bool m_done = false;
};

} // namespace kurvex
