#include "render/view/FunctionBands.h"

#include "render/curves/StrokeRaster.h"
#include "render/view/DrawContext.h"
#include "render/view/SpaceRenderer.h"

#include "document/model/Document.h"
#include "engine/formula/EvaluatorContext.h"

#include <QImage>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <latch>
#include <memory>
#include <vector>

namespace kurvex {

namespace {

/// The most bands a picture is cut into, whatever the machine.
constexpr int MaxBands = 8;

/// The pool the bands run on: its own, so that other work queued on the
/// program's global pool never holds a redraw up.
QThreadPool& BandPool()
{
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(MaxBands - 1);
        p->setExpiryTimeout(60000);  // keep the threads (and their stroke buffers) between redraws
        return p;
    }();
    return *pool;
}

/// One band's drawing: a picture over rows top..top+height-1 of the whole
/// picture's memory, a painter on it placed as the whole picture's painter
/// is, and the functions drawn into it.
void DrawBand(const DrawContext& context, Document& doc, int space, uchar* bits, const QImage& whole,
              int top, int height, EvaluatorContext& evaluator)
{
    QImage band(bits + qsizetype(top) * whole.bytesPerLine(), whole.width(), height, whole.bytesPerLine(),
                whole.format());
    // The band's painter works in device pixels and carries the whole
    // painter's own transform (the ratio included), moved up by `top`.
    QPainter painter(&band);
    painter.setWorldTransform(context.painter.deviceTransform() * QTransform::fromTranslate(0, -top));
    if (context.painter.hasClipping()) {
        painter.setClipRect(context.painter.clipRegion().boundingRect());
    }
    DrawContext bandContext(painter, context.view, evaluator);
    bandContext.sampleStep = context.sampleStep;
    bandContext.space = context.space;
    bandContext.numberFont = context.numberFont;
    bandContext.info = context.info;
    bandContext.restoreTolerance = context.restoreTolerance;
    bandContext.selectMode = context.selectMode;
    DrawFunctions(bandContext, doc, space, 0);
}

} // namespace

bool DrawFunctionsInBands(DrawContext& context, Document& doc, int space, int threads)
{
    QPainter& painter = context.painter;
    if (!StrokeRaster::Usable(painter))
        return false;
    int curves = 0;
    for (int i = 1; i <= doc.functionCount(); ++i) {
        const FunctionRecord& f = doc.functions[i];
        if (f.space != space || !f.visible)
            continue;
        if (f.kind == KindData)
            return false;
        ++curves;
    }
    if (curves < FunctionBandsMinCurves)
        return false;
    const int cores = threads > 0 ? threads : QThread::idealThreadCount();
    auto* whole = static_cast<QImage*>(painter.device());
    const int bands = std::clamp(std::min(cores, whole->height() / 16), 1, MaxBands);
    if (bands < 2)
        return false;

    // The whole painter has written the base into the picture already (a
    // picture's painter writes at once); the bands write beside it, each
    // into its own rows. The memory is taken here, once: an image being
    // painted is never shared, so this does not copy it.
    uchar* bits = whole->bits();

    std::vector<std::unique_ptr<EvaluatorContext>> evaluators;
    std::latch done(bands - 1);
    const int rows = whole->height();
    auto rangeOf = [&](int b) { return std::pair{rows * b / bands, rows * (b + 1) / bands}; };
    for (int b = 1; b < bands; ++b) {
        evaluators.push_back(std::make_unique<EvaluatorContext>());
        EvaluatorContext& evaluator = *evaluators.back();
        evaluator.parameters = context.evaluator.parameters;
        const auto [top, bottom] = rangeOf(b);
        auto job = [&, top = top, bottom = bottom] {
            DrawBand(context, doc, space, bits, *whole, top, bottom - top, evaluator);
            done.count_down();
        };
        // A pool with no free thread leaves the band to this one.
        if (!BandPool().tryStart(job))
            job();
    }
    const auto [top, bottom] = rangeOf(0);
    DrawBand(context, doc, space, bits, *whole, top, bottom - top, context.evaluator);
    done.wait();
    return true;
}

} // namespace kurvex
