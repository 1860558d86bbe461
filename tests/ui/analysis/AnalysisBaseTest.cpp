// The base of the analysis windows: the settings controls, the help button,
// the worker runs with their stop, temporary marks, placing results and picks.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/settings/Settings.h"
#include "ui/analysis/AnalysisDialog.h"
#include "ui/window/FWait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

using namespace kurvex;

namespace {

// The smallest analysis window: it counts its relistings, runs what the test
// gives it and takes picks.
class ProbeDialog : public AnalysisDialog, public PickReceiver {
public:
    explicit ProbeDialog(F_Dothi& window)
        : AnalysisDialog(window, QStringLiteral("FProbe"), QStringLiteral("Probe"), QStringLiteral("HTML\\probe.html"))
    {
        button = new QPushButton(QStringLiteral("Run"), this);
        Body()->addWidget(button);
    }
    void Relist() override { ++relists; }
    void ReceivePick(int mode, double x, double y) override
    {
        pickMode = mode;
        picked = QPointF(x, y);
    }
    using AnalysisDialog::MarkCurves;
    using AnalysisDialog::MarkPoints;
    using AnalysisDialog::PlacePoints;
    using AnalysisDialog::RedrawSpace;
    using AnalysisDialog::SetOpened;
    using AnalysisDialog::StartPick;

    QPushButton* button = nullptr;
    int relists = 0;
    int pickMode = 0;
    QPointF picked{-1, -1};
};

// A computation that goes on until it is asked to stop (or for ten seconds).
int Endless(EvaluatorContext&, const Progress& progress)
{
    const auto start = std::chrono::steady_clock::now();
    while (progress(0.5)) {
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(10))
            return -1;
        QThread::msleep(1);
    }
    return 7;
}

} // namespace

TEST(AnalysisDialogBase, SettingsControlsStoreTheSettingsAndRelist)
{
    test::AnalysisWindow w;
    w.window->Config().roundingDigits = 4;
    w.window->Config().restoreExactValues = false;
    auto* d = new ProbeDialog(*w.window);
    EXPECT_EQ(d->RoundingCombo()->objectName(), QStringLiteral("Chonlamtron"));
    EXPECT_EQ(d->RoundingCombo()->count(), 7);
    EXPECT_EQ(d->RoundingCombo()->currentIndex(), 4);
    EXPECT_EQ(d->ExactCheck()->objectName(), QStringLiteral("Check1"));
    EXPECT_FALSE(d->ExactCheck()->isChecked());

    // Before the window has finished opening a change is stored only.
    d->ExactCheck()->setChecked(true);
    EXPECT_TRUE(w.window->Config().restoreExactValues);
    EXPECT_EQ(d->relists, 0);
    d->SetOpened();
    d->RoundingCombo()->setCurrentIndex(2);
    EXPECT_EQ(w.window->Config().roundingDigits, 2);
    EXPECT_EQ(d->relists, 1);
    // The file follows, so that the next run (and kurvex-cli) sees it.
    Settings saved;
    LoadSetting(saved, w.window->SettingsPath());
    EXPECT_EQ(saved.roundingDigits, 2);
    EXPECT_TRUE(saved.restoreExactValues);
    delete d;
}

TEST(AnalysisDialogBase, HelpWithoutTheGuideIsMessage24)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    EXPECT_EQ(d->HelpButton()->objectName(), QStringLiteral("HelpButton"));
    EXPECT_EQ(test::MessagesOf([&] { d->HelpButton()->click(); }), std::vector<int>{24});
    delete d;
}

TEST(AnalysisDialogBase, ARunDeliversItsResultWithTheControlsDisabledMeanwhile)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    d->open();
    std::atomic<bool> release{false};
    int result = 0;
    d->Runner().Start<int>(
        {{"m", 3}},
        std::function<int(EvaluatorContext&, const Progress&)>([&release](EvaluatorContext& c, const Progress&) {
            while (!release)
                QThread::msleep(1);
            // The worker's own evaluator with the parameters copied in.
            return static_cast<int>(c.EvaluateConstant("m*2"));
        }),
        std::function<void(int&)>([&result](int& r) { result = r; }));
    EXPECT_TRUE(d->Runner().Running());
    EXPECT_FALSE(d->button->isEnabled());
    EXPECT_FALSE(d->RoundingCombo()->isEnabled());
    release = true;
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([&] { return result != 0; }));
    EXPECT_EQ(result, 6);
    EXPECT_FALSE(d->Runner().Running());
    EXPECT_TRUE(d->button->isEnabled());
    EXPECT_TRUE(d->RoundingCombo()->isEnabled());
    delete d;
}

TEST(AnalysisDialogBase, TheStopButtonAnswersAtOnceAndTheResultIsDropped)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    d->open();
    d->Runner().SetWaitDelay(0);
    int delivered = 0;
    d->Runner().Start<int>({}, std::function<int(EvaluatorContext&, const Progress&)>(Endless),
                           std::function<void(int&)>([&delivered](int&) { ++delivered; }));
    // The wait window shows, with its stop button.
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([&] { return d->Runner().WaitWindow()->isVisible(); }));
    QPushButton* stop = d->Runner().WaitWindow()->StopButton();
    ASSERT_TRUE(stop->isVisible());
    stop->click();
    // Usable again without waiting for the worker.
    EXPECT_FALSE(d->Runner().Running());
    EXPECT_FALSE(d->Runner().WaitWindow()->isVisible());
    EXPECT_TRUE(d->button->isEnabled());
    // The worker saw the stop and ended; its result never arrives.
    d->Runner().WaitForWorkers();
    QCoreApplication::processEvents();
    EXPECT_EQ(delivered, 0);
    delete d;
}

TEST(AnalysisDialogBase, AClosedWindowGetsNoResult)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    d->open();
    bool delivered = false;
    d->Runner().Start<int>({}, std::function<int(EvaluatorContext&, const Progress&)>(Endless),
                           std::function<void(int&)>([&delivered](int&) { delivered = true; }));
    d->close();  // deleted on close: the runner stops the worker and waits for it
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

TEST(AnalysisDialogBase, MarksLastUntilTheNextRedrawAndSurvivePlacing)
{
    test::AnalysisWindow w;
    GraphView* graph = w.window->Graph();
    auto* d = new ProbeDialog(*w.window);
    d->MarkPoints({{1, 0, 1, ""}, {-1, 0, 2, "A"}});
    d->MarkCurves({TemporaryMark::Curve("y=f(x)", "3*x^2", 255, 2)});
    EXPECT_EQ(graph->TemporaryMarks().size(), 3u);
    EXPECT_FALSE(graph->TemporaryLayer().isNull());
    // The marks are drawn in their own layer, over the picture.
    const QPointF at = graph->WidgetAt(1, 0) - QPointF(graph->width() - graph->PictureSize().width(),
                                                       graph->height() - graph->PictureSize().height());
    EXPECT_GT(qAlpha(graph->TemporaryLayer().pixel(at.toPoint())), 0);

    // Placing keeps them; one undo takes the batch back.
    const int undo = w.Doc().undoCount();
    ASSERT_TRUE(d->PlacePoints({{1, 0, 1, ""}, {-1, 0, 2, "A"}}));
    EXPECT_EQ(w.Doc().pointCount(), 2);
    EXPECT_EQ(w.Doc().points[2].name, QStringLiteral("A"));
    EXPECT_EQ(w.Doc().points[2].colour, w.window->Config().markColour2);
    EXPECT_FALSE(w.Doc().points[1].contrastColour);
    EXPECT_TRUE(w.Doc().points[1].projectionLines);
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    EXPECT_EQ(graph->TemporaryMarks().size(), 3u);

    // The next redraw of the space drops them.
    w.window->RedrawSpace();
    EXPECT_TRUE(graph->TemporaryMarks().empty());
    EXPECT_TRUE(graph->TemporaryLayer().isNull());
    delete d;
}

TEST(AnalysisDialogBase, PlacingMoreThanFitsIsMessage20AndAddsNothing)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    std::vector<ResultPoint> many(256, ResultPoint{0, 0, 1, ""});
    std::vector<int> codes = test::MessagesOf([&] { EXPECT_FALSE(d->PlacePoints(many)); });
    EXPECT_EQ(codes, std::vector<int>{20});
    EXPECT_EQ(w.Doc().pointCount(), 0);
    many.resize(255);
    codes = test::MessagesOf([&] { EXPECT_TRUE(d->PlacePoints(many)); });
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(w.Doc().pointCount(), 255);
    delete d;
}

TEST(AnalysisDialogBase, APickHidesTheWindowWithoutEndingIt)
{
    test::AnalysisWindow w;
    auto* d = new ProbeDialog(*w.window);
    bool finished = false;
    QObject::connect(d, &QDialog::finished, [&finished] { finished = true; });
    d->open();
    ASSERT_TRUE(d->isVisible());
    d->StartPick(28, true, false);
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.window->Graph()->Picking());
    EXPECT_TRUE(w.window->Graph()->PickLineForX());
    EXPECT_FALSE(w.window->Graph()->PickLineForY());
    w.window->DeliverPick(28, 2.5, -1, false);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(finished);
    EXPECT_EQ(d->pickMode, 28);
    EXPECT_EQ(d->picked, QPointF(2.5, -1));

    // A cancelled pick shows it again as it was.
    d->StartPick(28, true, false);
    w.window->DeliverPick(28, 0, 0, true);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(finished);
    EXPECT_EQ(d->picked, QPointF(2.5, -1));
    d->close();
}
