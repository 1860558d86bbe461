// The main window's response on the busy space of the render benchmark, in
// a 1600 x 900 window: the time from one wheel step to the finished redraw
// and repaint of the picture, and the time of one pan frame (a mouse move
// while dragging, which moves the cached picture and repaints it).
//
// kurvex-bench-window [--long]

#include "bench/BusySpace.h"
#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "ui/window/F_Dothi.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace kurvex;
using kurvex::bench::BusyDocument;

namespace {


double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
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

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int steps = longRun ? 200 : 30;

    QTemporaryDir folder;
    Document busy = BusyDocument();
    const QString path = folder.filePath(QStringLiteral("busy.dths"));
    if (!WriteDocument(busy, path, true))
        return 1;
    F_Dothi window(MainWindowPaths{folder.path(), folder.path()});
    window.resize(1600, 900);
    window.show();
    window.StartUp(path);
    QApplication::processEvents();
    GraphView* graph = window.Graph();
    std::printf("picture %d x %d pixels\n", graph->PictureSize().width(), graph->PictureSize().height());

    std::vector<double> wheel;
    for (int i = 0; i < steps; ++i) {
        const int delta = (i % 2 == 0) ? 120 : -120;
        QWheelEvent e(QPointF(400, 300), graph->mapToGlobal(QPointF(400, 300)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        const double start = NowMs();
        QApplication::sendEvent(graph, &e);
        graph->repaint();
        wheel.push_back(NowMs() - start);
    }

    std::vector<double> pan;
    const QPoint press(500, 400);
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(press), graph->mapToGlobal(QPointF(press)),
                     Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(graph, &down);
    for (int i = 1; i <= steps * 4; ++i) {
        const QPointF at(press.x() + i % 200, press.y() + (i * 3) % 150);
        QMouseEvent move(QEvent::MouseMove, at, graph->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        const double start = NowMs();
        QApplication::sendEvent(graph, &move);
        graph->repaint();
        pan.push_back(NowMs() - start);
    }
    const double releaseStart = NowMs();
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(press + QPoint(60, 40)),
                   graph->mapToGlobal(QPointF(press + QPoint(60, 40))), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(graph, &up);
    graph->repaint();
    const double release = NowMs() - releaseStart;

    std::printf("wheel step to finished redraw: median %.1f ms, 90%% %.1f ms (%d steps)\n", Median(wheel),
                Percentile90(wheel), steps);
    std::printf("pan frame (move the cached picture): median %.2f ms, 90%% %.2f ms (%zu frames)\n",
                Median(pan), Percentile90(pan), pan.size());
    std::printf("release of a pan (full redraw): %.1f ms\n", release);
    window.Doc().savedChangeId = window.Doc().changeId;
    return 0;
}
