// The frame time of every presentation effect on the busy space of the
// render benchmark, in a 1920 x 1080 main window: one frame is one step of
// the effect (what it computes and draws on the canvas) and the repaint of
// what changed on the screen. A frame must stay well under 33 ms for
// 30 frames per second at the normal speed.
//
// kurvex-bench-present [--long]

#include "bench/BusySpace.h"
#include "document/file/DocumentFile.h"
#include "document/model/Document.h"
#include "ui/present/EffectCanvas.h"
#include "ui/present/EffectDialog.h"
#include "ui/present/FHUBiendoihs.h"
#include "ui/present/FHUCodanhs.h"
#include "ui/present/FHUHamcd.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/present/Playbox.h"
#include "ui/present/Presenter.h"
#include "ui/window/F_Dothi.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace kurvex;
using kurvex::bench::AddCurve;
using kurvex::bench::BusyDocument;

namespace {

double NowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

struct Case {
    const char* name;
    EffectKind kind;
    int function;  ///< index in the busy document
    std::function<void(EffectDialog&)> prepare;
};

} // namespace

int main(int argc, char** argv)
{
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int frames = longRun ? 1000 : 150;

    // The busy space, with a family m*x^2 - 2 for the morph (function 11).
    QTemporaryDir folder;
    Document busy = BusyDocument();
    ParameterRecord m;
    m.symbol = QStringLiteral("m");
    m.value = 1;
    m.rangeFrom = -1;
    m.rangeTo = 1;
    AddParameter(busy, m, false);
    AddCurve(busy, KindYofX, "m*x^2-2", 0x804000);
    const QString path = folder.filePath(QStringLiteral("busy.dths"));
    if (!WriteDocument(busy, path, true))
        return 1;
    F_Dothi window(MainWindowPaths{folder.path(), folder.path()});
    window.resize(1920, 1080);
    window.show();
    window.StartUp(path);
    QApplication::processEvents();

    // Runs that last at least `frames` steps: a small step, no return trip
    // needed, the pauses at marks are the timer's and cost no frame time.
    const std::vector<Case> cases = {
        {"drawing the curve", EffectKind::Drawing, 4, {}},
        {"moving point", EffectKind::MovingPoint, 4, {}},
        {"moving tangent", EffectKind::MovingTangent, 4,
         [](EffectDialog& d) { static_cast<FHUTieptuyencd&>(d).Step()->setCurrentText(QStringLiteral("0.01")); }},
        {"moving normal", EffectKind::MovingNormal, 6,
         [](EffectDialog& d) { static_cast<FHUTieptuyencd&>(d).Step()->setCurrentText(QStringLiteral("0.01")); }},
        {"moving function", EffectKind::MovingFunction, 4,
         [](EffectDialog& d) { static_cast<FHUHamcd&>(d).Step()->setCurrentText(QStringLiteral("0.01")); }},
        {"stretching", EffectKind::Stretching, 4,
         [](EffectDialog& d) { static_cast<FHUCodanhs&>(d).Count()->setText(QStringLiteral("100")); }},
        {"morphing", EffectKind::Morphing, 11, {}},
    };

    Presenter& presenter = window.Presentation();
    bool sizeShown = false;
    for (const Case& c : cases) {
        presenter.Open(c.kind, c.function);
        EffectDialog* dialog = presenter.Dialog();
        if (!dialog) {
            std::printf("%s: does not play on function %d\n", c.name, c.function);
            continue;
        }
        // The bar slides in and the graph moves under it before the run.
        while (presenter.Bar().Sliding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 30);
        if (c.prepare)
            c.prepare(*dialog);
        dialog->PlayButton()->click();
        QApplication::processEvents();
        EffectCanvas& canvas = presenter.Canvas();
        if (!sizeShown) {
            // The picture under the bar, the library pane hidden while a presentation plays.
            std::printf("window 1920 x 1080, picture %d x %d pixels, %d frames per effect\n",
                        canvas.PictureSize().width(), canvas.PictureSize().height(), frames);
            sizeShown = true;
        }
        std::vector<double> times;
        for (int i = 0; i < frames && presenter.Running(); ++i) {
            const double start = NowMs();
            if (!presenter.StepNow())
                break;
            canvas.Flush();
            times.push_back(NowMs() - start);
        }
        presenter.Close();
        while (presenter.Bar().Sliding())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 30);
        if (times.empty()) {
            std::printf("%s: no frame\n", c.name);
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("%s: median %.1f ms, worst %.1f ms (%zu frames)\n", c.name, times[times.size() / 2],
                    times.back(), times.size());
    }
    window.Doc().savedChangeId = window.Doc().changeId;
    return 0;
}
