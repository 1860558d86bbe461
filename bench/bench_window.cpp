// The main window's response on the busy space of the render benchmark, in
// a 1600 x 900 window: the time from one wheel step to the finished redraw
// and repaint of the picture, and the time of one pan frame (a mouse move
// while dragging, which moves the cached picture and repaints it).
//
// kurvex-bench-window [--long]

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/LabelText.h"
#include "ui/F_Dothi.h"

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

namespace {

void AddCurve(Document& doc, const QString& kind, const char* formula, std::int32_t colour,
              const char* formula2 = "", double from = 0, double to = 0, int join = 0)
{
    FunctionRecord f;
    f.kind = kind;
    f.formula = QString::fromLatin1(formula);
    f.formula2 = QString::fromLatin1(formula2);
    f.colour = colour;
    f.lineWidth = 2;
    f.restricted = from != to;
    f.domainFrom = from;
    f.domainTo = to;
    f.dataJoin = join;
    AddFunction(doc, f, false);
}

Document BusyDocument()
{
    Document doc;
    const double twoPi = 2 * 3.14159265358979;
    AddCurve(doc, KindYofX, "tan(x)", 255);
    AddCurve(doc, KindYofX, "1/x", 0xC00000);
    AddCurve(doc, KindYofX, "sin(1/x)", 0x008000);
    AddCurve(doc, KindYofX, "x^3/10-x", 0x0080FF);
    AddCurve(doc, KindYofX, "sqrt(abs(x))*2", 0x808000);
    AddCurve(doc, KindXofY, "sin(y)*3+2", 0x800080);
    AddCurve(doc, KindPolar, "4*sin(4t)", 0xFF00FF, "", 0, twoPi);
    AddCurve(doc, KindParametric, "6*sin(3t)", 0x00A0A0, "5*cos(2t)", 0, twoPi);
    AddCurve(doc, KindData, "-6_1_-3_-2_0_2_3_0_6_3_", 0x404040, "", 0, 0, 2);
    AddCurve(doc, KindYofX, "exp(x/4)-3", 0x2060C0);
    for (int i = 0; i < 50; ++i) {
        PointRecord p;
        p.x = -12 + (i % 10) * 2.6;
        p.y = -6 + (i / 10) * 2.9;
        p.name = QStringLiteral("P%1").arg(i + 1);
        p.colour = 0x0000C0;
        p.projectionLines = true;
        AddPoint(doc, p, false);
    }
    for (int i = 0; i < 10; ++i) {
        LabelRecord l;
        l.x = -10 + i * 2;
        l.y = 7 - i;
        l.text = StoreLabelText(QStringLiteral("Nhãn số %1: đồ thị").arg(i + 1));
        l.anchor = i % 5;
        l.fillBackground = i % 2 == 0;
        l.backColour = 0xE0FFFF;
        l.rotation = i == 7 ? 30 : 0;
        AddLabel(doc, l, false);
    }
    RegionRecord region;
    region.formula1 = QStringLiteral("x^2/4");
    region.boundKind = 0;
    region.rangeKind = 1;
    region.rangeFrom = -3;
    region.rangeTo = 4;
    region.colour = 0x00A000;
    AddRegion(doc, region, false);
    RegionRecord solid = region;
    solid.solid = 1;
    solid.formula1 = QStringLiteral("sqrt(x)");
    solid.rangeFrom = 0;
    solid.rangeTo = 8;
    solid.colour = 0xA00000;
    AddRegion(doc, solid, false);
    doc.spaces[1].detailedGrid = true;
    return doc;
}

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
