// The program's central path, timed: the user has typed a formula in the
// function editor and confirms; the editor checks and stores the function
// and the main window redraws the space. Measured on the same busy space as
// kurvex-bench-render (ten curves, fifty points, ten labels, a region and a
// solid on a detailed grid) at 1920 x 1080, from Confirm to the finished
// redraw. Also the cost of one live-preview picture, which follows the typing.
//
// kurvex-bench-editor [--long]

#include "document/Document.h"
#include "document/LabelText.h"
#include "document/Settings.h"
#include "engine/EvaluatorContext.h"
#include "render/ImageExport.h"
#include "render/SpaceRenderer.h"
#include "ui/DefaultColour.h"
#include "ui/FThemhs.h"
#include "ui/FormulaField.h"

#include <QApplication>
#include <QPainter>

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

// The same space as the render benchmark's.
void FillBusySpace(Document& doc)
{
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
    region.rangeKind = 1;
    region.rangeFrom = -3;
    region.rangeTo = 4;
    AddRegion(doc, region, false);
    RegionRecord solid = region;
    solid.solid = 1;
    solid.formula1 = QStringLiteral("sqrt(x)");
    solid.rangeFrom = 0;
    solid.rangeTo = 8;
    AddRegion(doc, solid, false);
    doc.spaces[1].detailedGrid = true;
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

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = longRun ? 200 : 30;

    Document doc;
    FillBusySpace(doc);
    EvaluatorContext evaluator;
    Settings settings;
    DefaultColour colours;
    FThemhs editor(doc, evaluator, settings, colours);
    QImage image = NewPicture(QSize(1920, 1080));
    const RenderOptions options;
    auto* formula = editor.findChild<FormulaField*>(QStringLiteral("cartesianFormula"));

    std::vector<double> confirm, redraw, total, preview;
    for (int i = 0; i < runs + 3; ++i) {
        editor.OpenForAdding();
        editor.SetTemplate(FThemhs::Cartesian);
        formula->setText(QStringLiteral("x^2/3-2sin(x)+%1").arg(i % 7));
        const double p0 = NowMs();
        editor.UpdatePreview();
        const double p1 = NowMs();
        const int before = doc.functionCount();
        const double start = NowMs();
        editor.Confirm();
        const double stored = NowMs();
        if (doc.functionCount() != before + 1) {
            std::fprintf(stderr, "the editor refused the formula\n");
            return 1;
        }
        QPainter painter(&image);
        RedrawSpace(doc, 1, painter, image.size(), evaluator, options);
        painter.end();
        const double done = NowMs();
        RemoveFunction(doc, doc.functionCount(), false);
        if (i < 3)
            continue;  // warm the caches
        preview.push_back(p1 - p0);
        confirm.push_back(stored - start);
        redraw.push_back(done - stored);
        total.push_back(done - start);
    }
    std::printf("function editor on the busy space, 1920 x 1080, quality 2 (median of %d runs, wall clock)\n",
                runs);
    std::printf("  confirm (compose, check, store with undo): %7.2f ms\n", Median(confirm));
    std::printf("  redraw of the space with the new curve:    %7.2f ms\n", Median(redraw));
    std::printf("  confirm to finished redraw:                %7.2f ms\n", Median(total));
    std::printf("  one live-preview picture (300 x 200):      %7.2f ms\n", Median(preview));
    return 0;
}
