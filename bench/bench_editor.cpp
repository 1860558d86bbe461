// The program's central path, timed: the user has typed a formula in the
// function editor and confirms; the editor checks and stores the function
// and the main window redraws the space. Measured on the same busy space as
// kurvex-bench-render (ten curves, fifty points, ten labels, a region and a
// solid on a detailed grid) at 1920 x 1080, from Confirm to the finished
// redraw. Also the cost of one live-preview picture, which follows the typing.
//
// kurvex-bench-editor [--long]

#include "bench/BusySpace.h"
#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/export/ImageExport.h"
#include "render/view/SpaceRenderer.h"
#include "ui/editors/DefaultColour.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FormulaField.h"

#include <QApplication>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace kurvex;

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

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = longRun ? 200 : 30;

    Document doc = bench::BusyDocument();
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
