// The main window's response on the busy space of the render benchmark, in
// a 1920 x 1080 window: the time from one wheel step to the finished redraw
// and repaint of the picture, and the time of one drag frame that really
// draws the space afresh for the moved view (the mouse moves while the
// button is held; moves are a frame apart, so that every one redraws), also
// on a space of one hundred functions. Times are elapsed times: the
// machine's other work inflates them.
//
// kurvex-bench-window [--long]

#include "bench/BusySpace.h"
#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "ui/window/F_Dothi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

using namespace kurvex;
using kurvex::bench::BusyDocument;
using kurvex::bench::HundredFunctionsDocument;

namespace {


double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

/// The processor time of the whole program, every thread: less sensitive
/// to the machine's other work than elapsed time.
double ProcessMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Percentile90(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() * 9 / 10];
}

/// Drag frames on the window's graph: each move a frame after the last, so
/// that each one draws the space afresh. Prints the median and 90% time of
/// a move to its finished redraw and repaint, and how many moves redrew.
void DragFrames(GraphView* graph, int frames, const char* what)
{
    const QPoint press(700, 500);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), graph->mapToGlobal(QPointF(press)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &down);
    std::vector<double> drag, cpu;
    int redrawn = 0;
    QPointF at(press);
    for (int i = 1; i <= frames; ++i) {
        // Wait out the frame, so that the move is drawn at once.
        QElapsedTimer wait;
        wait.start();
        while (wait.elapsed() <= graph->FrameIntervalMs())
            QApplication::processEvents(QEventLoop::AllEvents, 2);
        at = QPointF(press.x() + (i * 7) % 300 - 150, press.y() + (i * 5) % 200 - 100);
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        const int before = graph->RedrawCount();
        const double start = NowMs();
        const double cpuStart = ProcessMs();
        QApplication::sendEvent(graph, &move);
        graph->repaint();
        const double ms = NowMs() - start;
        if (graph->RedrawCount() > before) {
            ++redrawn;
            drag.push_back(ms);
            cpu.push_back(ProcessMs() - cpuStart);
        }
    }
    QMouseEvent up(QEvent::MouseButtonRelease, at, graph->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(graph, &up);
    const double median = Median(drag);
    std::printf("drag frame that redraws the %s: median %.2f ms (%.0f frames/s), 90%% %.2f ms; %d of %d moves "
                "redrew  %s\n",
                what, median, median > 0 ? 1000 / median : 0.0, Percentile90(drag), redrawn, frames,
                median < 1000.0 / 60 ? "(60 frames/s reached)" : "(under 60 frames/s)");
    std::printf("  processor time of such a frame, all threads together: median %.2f ms\n", Median(cpu));
}

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = longRun ? 200 : 30;

    QTemporaryDir folder;
    const QString busyPath = folder.filePath(QStringLiteral("busy.dths"));
    const QString hundredPath = folder.filePath(QStringLiteral("hundred.dths"));
    Document busy = BusyDocument();
    Document hundredFunctions = HundredFunctionsDocument();
    if (!WriteDocument(busy, busyPath, true) || !WriteDocument(hundredFunctions, hundredPath, true))
        return 1;
    F_Dothi window(MainWindowPaths{folder.path(), folder.path()});
    window.resize(1920, 1080);
    window.show();
    window.StartUp(busyPath);
    QApplication::processEvents();
    GraphView* graph = window.Graph();
    std::printf("window 1920 x 1080, picture %d x %d pixels (elapsed times, noisy on a shared machine)\n",
                graph->PictureSize().width(), graph->PictureSize().height());

    std::vector<double> wheel;
    for (int i = 0; i < steps; ++i) {
        const int delta = (i % 2 == 0) ? 120 : -120;
        QWheelEvent e(QPointF(600, 400), graph->mapToGlobal(QPointF(600, 400)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        const double start = NowMs();
        QApplication::sendEvent(graph, &e);
        graph->repaint();
        wheel.push_back(NowMs() - start);
    }
    std::printf("wheel step to finished redraw: median %.1f ms, 90%% %.1f ms (%d steps)\n", Median(wheel),
                Percentile90(wheel), steps);

    DragFrames(graph, steps * 2, "busy space");
    window.Doc().savedChangeId = window.Doc().changeId;

    F_Dothi hundred(MainWindowPaths{folder.path(), folder.path()});
    hundred.resize(1920, 1080);
    hundred.show();
    hundred.StartUp(hundredPath);
    QApplication::processEvents();
    DragFrames(hundred.Graph(), steps, "space of 100 functions");
    hundred.Doc().savedChangeId = hundred.Doc().changeId;
    return 0;
}
