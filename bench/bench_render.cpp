// A full redraw of a busy space at 1920 x 1080, quality 2: ten curves of all
// five kinds (tan, 1/x, sin(1/x), a polar rose, a Lissajous curve, an
// interpolated data set among them), fifty named points with projection
// lines, ten labels, a region and a solid, on a detailed grid; then the same
// after each zoom step through the 25 levels. Pan and zoom redraw the whole
// space, so 60 frames a second need a redraw well under 16 ms.
//
// kurvex-bench-render [--long] [--hundred] [picture.png]
//   --hundred: only the space of one hundred functions

#include "bench/BusySpace.h"
#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/export/ImageExport.h"
#include "render/view/SpaceRenderer.h"

#include <QGuiApplication>
#include <QThread>
#include <QPainter>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace kurvex;
using kurvex::bench::BusyDocument;
using kurvex::bench::HundredFunctionsDocument;

namespace {


/// The processor time of this thread: the machine's other work does not count.
double ThreadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// The processor time of the whole program, every thread.
double ProcessMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// Elapsed time: what the user waits for when several cores draw.
double WallMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

/// Median milliseconds of `frames` full redraws at a zoom level: processor
/// time of this thread on one core (threads 1), elapsed time otherwise.
double FrameMs(Document& doc, EvaluatorContext& evaluator, QImage& image, int level, int frames,
               int threads = 1)
{
    doc.spaces[1].zoomLevel = level;
    RenderOptions options;
    options.threads = threads;
    auto now = threads == 1 ? ThreadMs : WallMs;
    std::vector<double> ms;
    for (int i = 0; i < frames; ++i) {
        const double start = now();
        QPainter painter(&image);
        RedrawSpace(doc, 1, painter, image.size(), evaluator, options);
        painter.end();
        ms.push_back(now() - start);
    }
    return Median(ms);
}

/// The space of one hundred curves at the standard view, and its curves
/// alone: on one core (processor time) and on every core (elapsed time,
/// which the machine's other work inflates).
void HundredFunctions(EvaluatorContext& evaluator, QImage& image, int frames)
{
    Document hundred = HundredFunctionsDocument();
    for (const int threads : {1, 0}) {
        hundred.spaces[1].showKind[0] = true;
        const double cpuStart = ProcessMs();
        const double full = FrameMs(hundred, evaluator, image, 8, frames, threads);
        const double cpuPerFrame = (ProcessMs() - cpuStart) / frames;
        hundred.spaces[1].showKind[0] = false;
        const double plain = FrameMs(hundred, evaluator, image, 8, frames, threads);
        std::printf("a space of 100 functions, 1920 x 1080, %s: %.2f ms/frame (the functions %.2f ms)  %s\n",
                    threads == 1 ? "one core, processor time" : "every core, elapsed time", full,
                    full - plain, full < 16 ? "(under 16 ms)" : "(over 16 ms)");
        if (threads == 0) {
            // Elapsed time counts the waits for a core on a busy machine; the
            // processor time of all the bands shows what an idle one needs.
            const int cores = std::max(1, QThread::idealThreadCount());
            std::printf("  processor time of all %d bands: %.2f ms/frame, %.2f ms per core\n", cores,
                        cpuPerFrame, cpuPerFrame / cores);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    bool longRun = false, hundredOnly = false;
    const char* output = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--long") == 0)
            longRun = true;
        else if (std::strcmp(argv[i], "--hundred") == 0)
            hundredOnly = true;
        else
            output = argv[i];
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int frames = longRun ? 100 : 15;

    Document doc = BusyDocument();
    EvaluatorContext evaluator;
    QImage image = NewPicture(QSize(1920, 1080));
    FrameMs(doc, evaluator, image, 8, 3);  // warm the font and glyph caches
    if (hundredOnly) {
        HundredFunctions(evaluator, image, frames * 4);
        return 0;
    }

    std::printf("full redraw of a busy space, 1920 x 1080, quality 2 (median processor time of %d frames)\n", frames);
    const double standard = FrameMs(doc, evaluator, image, 8, frames * 2);
    std::printf("  standard view (level 8): %7.2f ms/frame  %s\n", standard,
                standard < 16 ? "(under 16 ms)" : "(over 16 ms)");
    // Where the time goes at the standard view: each layer alone over the base.
    const std::array<bool, 4> allLayers = doc.spaces[1].showKind;
    const char* names[4] = {"functions", "points", "labels", "regions and solids"};
    doc.spaces[1].showKind = {false, false, false, false};
    const double base = FrameMs(doc, evaluator, image, 8, frames);
    std::printf("    base alone (background, detailed grid, axes, numbers): %6.2f ms\n", base);
    for (int layer = 0; layer < 4; ++layer) {
        doc.spaces[1].showKind = {false, false, false, false};
        doc.spaces[1].showKind[static_cast<std::size_t>(layer)] = true;
        std::printf("    + %-20s %6.2f ms\n", names[layer], FrameMs(doc, evaluator, image, 8, frames) - base);
    }
    doc.spaces[1].showKind = {true, false, false, false};
    const RecordArray<FunctionRecord> functions = doc.functions;
    for (const FunctionRecord& f : functions) {
        doc.functions.Clear();
        doc.functions.Append(f);
        std::printf("      %-10s %-24s %6.2f ms\n", f.kind.toUtf8().constData(),
                    f.formula.toUtf8().constData(), FrameMs(doc, evaluator, image, 8, frames) - base);
    }
    doc.functions = functions;
    doc.spaces[1].showKind = allLayers;
    std::vector<double> all;
    double worst = 0;
    int worstLevel = 0;
    for (int level = 0; level < 25; ++level) {
        const double ms = FrameMs(doc, evaluator, image, level, frames);
        all.push_back(ms);
        if (ms > worst) {
            worst = ms;
            worstLevel = level;
        }
        std::printf("  zoom level %2d (factor %9.7g): %7.2f ms/frame\n", level, ZoomTable[level], ms);
    }
    std::printf("  median over the 25 levels: %.2f ms/frame; slowest: level %d, %.2f ms\n",
                Median(all), worstLevel, worst);

    HundredFunctions(evaluator, image, frames);
    if (output)
        image.save(QString::fromLocal8Bit(output));
    return 0;
}
