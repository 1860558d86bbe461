// The presentations offscreen: the player bar and its protocol with every
// effect (play, pause, resume, stop, close mid-way, the document untouched),
// closing the window or the document under a running effect, the numbers
// the dialogs refuse, and the commands each kind of function enables.

#include "tests/ui/EditorTestSupport.h"

#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "ui/present/EffectCanvas.h"
#include "ui/present/EffectDialog.h"
#include "ui/present/Effects.h"
#include "ui/present/FHUBiendoihs.h"
#include "ui/present/FHUCodanhs.h"
#include "ui/present/FHUHamcd.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/present/FHUVehs.h"
#include "ui/present/Playbox.h"
#include "ui/present/Presenter.h"
#include "ui/window/F_Dothi.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace kurvex;

namespace {

/// Lets the event loop run for a while, timers included.
void Wait(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class PresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ASSERT_TRUE(m_data.isValid());
    }

    std::unique_ptr<F_Dothi> MakeWindow()
    {
        auto w = std::make_unique<F_Dothi>(MainWindowPaths{m_data.path(), m_data.path()});
        w->resize(1000, 700);
        w->show();
        QCoreApplication::processEvents();
        w->StartUp(QString());
        w->askSave = [](bool) { return QMessageBox::No; };
        return w;
    }

    /// Adds a function and returns its index.
    static int Add(F_Dothi& w, const QString& kind, const char* formula, const char* formula2 = "")
    {
        FunctionRecord f;
        f.kind = kind;
        f.formula = QString::fromLatin1(formula);
        f.formula2 = QString::fromLatin1(formula2);
        f.lineWidth = 2;
        EXPECT_TRUE(AddFunction(w.Doc(), f, false));
        w.RebuildTree();
        return w.Doc().functionCount();
    }

    /// Selects a node of the object tree by its key ("2h", "1d").
    static void Select(F_Dothi& w, const QString& key)
    {
        QTreeWidget* tree = w.ObjectTree();
        for (int g = 0; g < tree->topLevelItemCount(); ++g)
            for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c)
                if (tree->topLevelItem(g)->child(c)->data(0, Qt::UserRole + 1).toString() == key)
                    tree->setCurrentItem(tree->topLevelItem(g)->child(c));
        ASSERT_EQ(w.SelectedKey(), key);
    }

    /// Opens a presentation command on function `index`.
    static void Open(F_Dothi& w, int index, const char* command)
    {
        Select(w, QString::number(index) + QLatin1Char('h'));
        QAction* a = w.Command(QString::fromLatin1(command));
        ASSERT_TRUE(a->isEnabled()) << command;
        a->trigger();
        ASSERT_TRUE(w.Presentation().Shown());
        ASSERT_NE(w.Presentation().Dialog(), nullptr);
    }

    /// Waits until the bar has slid in and the graph has moved under it.
    static void SlidIn(F_Dothi& w)
    {
        for (int i = 0; i < 50 && w.Presentation().Bar().Sliding(); ++i)
            Wait(30);
        ASSERT_FALSE(w.Presentation().Bar().Sliding());
    }

    /// Chooses "Chậm" where the dialog has a speed, so that a run lasts.
    static void Slow(EffectDialog& dialog)
    {
        if (dialog.SpeedBox())
            dialog.SpeedBox()->setCurrentIndex(2);
    }

    static QString Info(F_Dothi& w)
    {
        return w.Presentation().Bar().Info()->toPlainText();
    }

    QTemporaryDir m_data;
};

struct EffectCase {
    const char* command;
    QString kind;
    const char* formula;
    const char* formula2;
    /// Settings of the dialog for a run that lasts.
    std::function<void(EffectDialog&)> prepare;
};

std::vector<EffectCase> EveryEffect()
{
    return {
        {"Vehamso", KindYofX, "x^3/10-x", "", {}},
        {"Vehamso", KindPolar, "4*sin(4t)", "", {}},
        {"Diemchuyendong", KindYofX, "sin(x)", "", {}},
        {"Diemchuyendong", KindParametric, "6cos(t)", "4sin(t)", {}},
        {"Tieptuyenchuyendong", KindYofX, "x^3-3x", "", {}},
        {"Phaptuyenchuyendong", KindXofY, "y^2/4", "", {}},
        {"Hamsochuyendong", KindYofX, "x^2-3",  "",
         [](EffectDialog& d) { static_cast<FHUHamcd&>(d).Step()->setCurrentText(QStringLiteral("0.01")); }},
        {"Codanhs", KindXofY, "y^2", "", {}},
        {"Biendoihamso", KindYofX, "m*x^2+1", "", {}},
        {"Biendoihamso", KindParametric, "m*cos(t)", "sin(t)", {}},
    };
}

// Every effect plays, pauses, resumes, stops and comes back, plays again
// and is closed mid-way; the document is as it was before.
TEST_F(PresentationTest, EveryEffectPlaysPausesResumesStopsAndCloses)
{
    for (const EffectCase& c : EveryEffect()) {
        SCOPED_TRACE(std::string(c.command) + " " + c.kind.toStdString());
        auto w = MakeWindow();
        const int index = Add(*w, c.kind, c.formula, c.formula2);
        MarkSaved(w->Doc());
        const Document before = w->Doc();
        const int undos = w->Doc().undoCount();
        Open(*w, index, c.command);
        SlidIn(*w);
        Presenter& player = w->Presentation();
        Playbox& bar = player.Bar();
        EffectDialog* dialog = player.Dialog();
        // Startplay: the window is locked, the bar slides in, the dialog is modal.
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->isModal());
        EXPECT_TRUE(bar.In());
        EXPECT_EQ(w->StatusText(1), QStringLiteral("Locked"));
        EXPECT_FALSE(w->Command(QStringLiteral("Themhs"))->isEnabled());
        EXPECT_TRUE(bar.Button(3)->isEnabled());
        EXPECT_FALSE(bar.Button(2)->isEnabled());
        Slow(*dialog);
        if (c.prepare)
            c.prepare(*dialog);

        // Play: the dialog hides, the effect runs on its timer.
        dialog->PlayButton()->click();
        ASSERT_TRUE(player.Running());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_TRUE(bar.Button(2)->isEnabled());
        EXPECT_TRUE(player.Ticking());
        Wait(120);
        ASSERT_TRUE(player.Running()) << "ended before it could be paused";
        EXPECT_FALSE(Info(*w).isEmpty() && bar.Process()->value() == 0) << "no step was taken";

        // Pause: no timer runs and nothing moves.
        bar.Button(1)->click();
        EXPECT_TRUE(bar.Paused());
        EXPECT_FALSE(player.Ticking());
        const QString frozenInfo = Info(*w);
        const int frozenProgress = bar.Process()->value();
        const QImage frozenFrame = player.Canvas().Frame();
        Wait(250);
        EXPECT_EQ(Info(*w), frozenInfo);
        EXPECT_EQ(bar.Process()->value(), frozenProgress);
        EXPECT_EQ(player.Canvas().Frame(), frozenFrame);

        // Resume: it goes on from the same step.
        bar.Button(0)->click();
        EXPECT_FALSE(bar.Paused());
        EXPECT_TRUE(player.Ticking());
        EXPECT_TRUE(player.StepNow());

        // Stop: the run ends and the dialog comes back, ready for another.
        bar.Button(2)->click();
        EXPECT_FALSE(player.Running());
        EXPECT_FALSE(player.Ticking());
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->PlayButton()->isEnabled());
        EXPECT_FALSE(bar.Button(2)->isEnabled());
        EXPECT_TRUE(player.Shown());

        // Again, then the bar's close button mid-way.
        dialog->PlayButton()->click();
        ASSERT_TRUE(player.Running());
        for (int i = 0; i < 5; ++i)
            player.StepNow();
        bar.Button(3)->click();
        EXPECT_FALSE(player.Shown());
        EXPECT_FALSE(player.Running());
        EXPECT_FALSE(player.Ticking());
        QCoreApplication::processEvents();
        EXPECT_EQ(player.Dialog(), nullptr);
        EXPECT_FALSE(player.Canvas().isVisible());
        EXPECT_EQ(w->StatusText(1), QStringLiteral("Ready"));
        EXPECT_TRUE(w->Command(QStringLiteral("Themhs"))->isEnabled());

        // The effects draw on their own picture: the document is untouched.
        EXPECT_TRUE(SameContent(before, w->Doc()));
        EXPECT_TRUE(w->Doc().saved());
        EXPECT_EQ(w->Doc().undoCount(), undos);
    }
}

TEST_F(PresentationTest, TheBarSlidesInAndTheGraphMovesUnderIt)
{
    auto w = MakeWindow();
    const int index = Add(*w, KindYofX, "x^2");
    QWidget* graph = w->Graph();
    ASSERT_EQ(graph->y(), 0);
    Open(*w, index, "Diemchuyendong");
    Playbox& bar = w->Presentation().Bar();
    EXPECT_TRUE(bar.Sliding());
    EXPECT_LT(bar.y(), 0);                // it starts behind the toolbar
    EXPECT_EQ(graph->y(), 0);             // the graph waits until the bar is in
    Wait(600);                            // 13 ticks of 30 ms
    EXPECT_FALSE(bar.Sliding());
    EXPECT_EQ(bar.y(), 0);
    EXPECT_EQ(graph->y(), Playbox::BarHeight());
    EXPECT_EQ(bar.height(), Playbox::BarHeight());
    // The dialog's "Đóng": the graph goes back at once, the bar slides away.
    w->Presentation().Dialog()->CloseButton()->click();
    EXPECT_FALSE(w->Presentation().Shown());
    EXPECT_EQ(graph->y(), 0);
    EXPECT_TRUE(bar.Sliding());
    Wait(600);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(w->StatusText(1), QStringLiteral("Ready"));
}

// Closing the main window, or the document going, while an effect runs or
// is paused ends it cleanly; nothing touches the closed window afterwards.
TEST_F(PresentationTest, ClosingTheWindowOrTheDocumentStopsTheEffect)
{
    for (const char* command : {"Tieptuyenchuyendong", "Vehamso", "Diemchuyendong", "Codanhs"}) {
        for (bool paused : {false, true}) {
            SCOPED_TRACE(std::string(command) + (paused ? " paused" : " running"));
            auto w = MakeWindow();
            const int index = Add(*w, KindYofX, "x^2-1");
            Open(*w, index, command);
            w->Presentation().Dialog()->PlayButton()->click();
            Wait(50);
            if (paused)
                w->Presentation().Bar().Button(1)->click();
            EXPECT_TRUE(w->close());
            EXPECT_FALSE(w->Presentation().Shown());
            EXPECT_FALSE(w->Presentation().Ticking());
            w.reset();
            Wait(100);  // no timer is left to fire into the closed window
        }
    }
    // The document replaced or the function removed under a running effect.
    for (int change = 0; change < 2; ++change) {
        SCOPED_TRACE(change);
        auto w = MakeWindow();
        const int index = Add(*w, KindYofX, "sin(x)");
        Open(*w, index, "Diemchuyendong");
        w->Presentation().Dialog()->PlayButton()->click();
        Wait(50);
        if (change == 0)
            ResetDocument(w->Doc());
        else
            DeleteObjectCommand(w->Doc(), ObjectKind::Function, index);
        Wait(100);
        EXPECT_FALSE(w->Presentation().Shown());
        EXPECT_FALSE(w->Presentation().Running());
        EXPECT_EQ(w->StatusText(1), QStringLiteral("Ready"));
    }
}

// The moving tangent on x^2 marks the minimum at 0 and waits a second there.
TEST_F(PresentationTest, TheMovingTangentWaitsAtTheMinimum)
{
    auto w = MakeWindow();
    const int index = Add(*w, KindYofX, "x^2");
    Open(*w, index, "Tieptuyenchuyendong");
    Presenter& player = w->Presentation();
    player.Dialog()->PlayButton()->click();
    auto* effect = dynamic_cast<MovingTangentEffect*>(player.Current());
    ASSERT_NE(effect, nullptr);
    player.Bar().Button(1)->click();  // stepped by hand from here
    EXPECT_EQ(effect->Interval(0), 0);  // "Nhanh": no pause between passes
    EXPECT_EQ(effect->Interval(1), 10);
    EXPECT_EQ(effect->Interval(2), 160);
    int passes = 0;
    while (effect->Marks().empty() && player.StepNow() && ++passes < 1000) {
    }
    ASSERT_EQ(effect->Marks().size(), 1u);
    EXPECT_STREQ(effect->Marks()[0].Name(), "Cuc tieu");
    EXPECT_EQ(effect->Marks()[0].x, 0.0);
    EXPECT_EQ(effect->Interval(0), 1000);
    EXPECT_TRUE(Info(*w).startsWith(QStringLiteral("x = ")));
    EXPECT_TRUE(Info(*w).contains(QStringLiteral("\nHamso: y = ")));
    player.StepNow();
    EXPECT_EQ(effect->Interval(0), 0);  // the wait was for that pass only
    // The run ends by itself past the view; the dialog comes back.
    while (player.StepNow() && ++passes < 2000) {
    }
    EXPECT_FALSE(player.Running());
    EXPECT_TRUE(player.Dialog()->isVisible());
    EXPECT_EQ(player.Bar().Process()->value(), player.Bar().Process()->maximum());
    // Closed: the next presentation finds the bar empty.
    player.Dialog()->CloseButton()->click();
    EXPECT_EQ(player.Bar().Process()->value(), 0);
    EXPECT_EQ(player.Bar().Process()->maximum(), 100);
    EXPECT_TRUE(Info(*w).isEmpty());
}

// The moving point hides its trace lines where the function is undefined
// and shows "Error"; the progress bar moves it by hand while paused.
TEST_F(PresentationTest, TheMovingPointSeeksAndHidesWhereUndefined)
{
    auto w = MakeWindow();
    const int index = Add(*w, KindYofX, "sqrt(x)");
    Open(*w, index, "Diemchuyendong");
    Presenter& player = w->Presentation();
    player.Dialog()->PlayButton()->click();
    auto* effect = dynamic_cast<MovingPointEffect*>(player.Current());
    ASSERT_NE(effect, nullptr);
    player.Bar().Button(1)->click();
    QSlider* process = player.Bar().Process();
    EXPECT_TRUE(process->isEnabled());
    process->setValue(0);  // the left edge: x < 0
    EXPECT_FALSE(effect->LastFrame().valid);
    EXPECT_TRUE(Info(*w).endsWith(QStringLiteral("y = Error")));
    const QImage undefined = player.Canvas().Frame();
    process->setValue(process->maximum());  // the right edge
    EXPECT_TRUE(effect->LastFrame().valid);
    EXPECT_EQ(effect->LastFrame().sign, 1);
    EXPECT_NE(player.Canvas().Frame(), undefined);  // marker, lines and sign shown
    // Its interval follows the speed: 10, 40, 90 ms.
    EXPECT_EQ(effect->Interval(0), 10);
    EXPECT_EQ(effect->Interval(1), 40);
    EXPECT_EQ(effect->Interval(2), 90);
    // Stopped: the marker and the lines go.
    player.Stop();
    EXPECT_FALSE(player.Running());
}

// A frame repaints only the region its effect names: everything the moving
// objects paint (the line, the point with its coordinates, the sign label
// below it, the marks, the pen) lies inside it, else pieces of earlier
// frames would stay on the screen.
TEST_F(PresentationTest, WhatMovesIsPaintedInsideTheRegionItNames)
{
    struct Case {
        const char* command;
        const char* formula;
    };
    const Case cases[] = {
        {"Tieptuyenchuyendong", "x^2-2x-1"},   // the sign label below the point, a minimum
        {"Phaptuyenchuyendong", "x^3/10-x"},   // steep normals, a maximum, an inflection
        {"Diemchuyendong", "sin(x)"},
        {"Vehamso", "x^3/10-x"},               // the pen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        auto w = MakeWindow();
        const int index = Add(*w, KindYofX, c.formula);
        Open(*w, index, c.command);
        Presenter& player = w->Presentation();
        player.Dialog()->PlayButton()->click();
        player.Bar().Button(1)->click();  // stepped by hand
        EffectCanvas& canvas = player.Canvas();
        int outside = 0, painted = 0;
        for (int step = 0; step < 400 && outside == 0 && player.StepNow(); ++step) {
            if (step % 3 != 0)
                continue;
            const QImage overlay = canvas.OverlayOnly();
            const QRegion& region = canvas.OverlayRegion();
            for (int y = 0; y < overlay.height(); ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
                for (int x = 0; x < overlay.width(); ++x) {
                    if (qAlpha(line[x]) == 0)
                        continue;
                    ++painted;
                    if (!region.contains(QPoint(x, y)) && ++outside == 1)
                        ADD_FAILURE() << "step " << step << ": pixel (" << x << ", " << y
                                      << ") painted outside the named region";
                }
            }
        }
        EXPECT_GT(painted, 0);
        EXPECT_EQ(outside, 0);
        player.Close();
    }
}

TEST_F(PresentationTest, TheDrawingEffectDrawsADataSetSegmentBySegment)
{
    auto w = MakeWindow();
    FunctionRecord f;
    f.kind = KindData;
    f.formula = QStringLiteral("0_0_2_3_4_0_");
    f.dataJoin = 1;  // closed: a triangle
    ASSERT_TRUE(AddFunction(w->Doc(), f, false));
    w->RebuildTree();
    const int index = w->Doc().functionCount();
    // A data set enables the drawing effect only.
    Select(*w, QString::number(index) + QLatin1Char('h'));
    for (const char* other : {"Diemchuyendong", "Tieptuyenchuyendong", "Phaptuyenchuyendong",
                              "Hamsochuyendong", "Codanhs", "Biendoihamso"})
        EXPECT_FALSE(w->Command(QString::fromLatin1(other))->isEnabled()) << other;
    Open(*w, index, "Vehamso");
    Presenter& player = w->Presentation();
    player.Dialog()->PlayButton()->click();
    auto* effect = dynamic_cast<DrawingEffect*>(player.Current());
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->Interval(0), 200);  // a segment every 200, 400, 600 ms
    EXPECT_EQ(effect->Interval(2), 600);
    player.Bar().Button(1)->click();
    int steps = 0;
    while (player.StepNow() && ++steps < 100) {
    }
    EXPECT_FALSE(player.Running());
    EXPECT_EQ(steps, 4);  // three corners and the first again
    EXPECT_TRUE(player.Dialog()->isVisible());
}

// Steps h <= 0, counts that are not whole numbers from 1 up and constants
// that hold a variable are refused with message 5 before anything plays;
// a parameter's range that is not a constant with message 22.
TEST_F(PresentationTest, RefusedNumbers)
{
    auto w = MakeWindow();
    const int index = Add(*w, KindYofX, "m*x^2");
    auto refused = [&w](const std::function<void()>& type) {
        type();
        const auto codes = test::MessagesOf([&w] { w->Presentation().Dialog()->PlayButton()->click(); });
        EXPECT_FALSE(w->Presentation().Running());
        return codes;
    };
    Open(*w, index, "Tieptuyenchuyendong");
    auto* tangent = static_cast<FHUTieptuyencd*>(w->Presentation().Dialog());
    for (const char* step : {"0", "-0.5", "x+1", "abc", ""}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(refused([&] { tangent->Step()->setCurrentText(QString::fromLatin1(step)); }), std::vector<int>{5});
    }
    tangent->CloseButton()->click();

    Open(*w, index, "Hamsochuyendong");
    auto* moving = static_cast<FHUHamcd*>(w->Presentation().Dialog());
    for (const char* step : {"0", "1e-9"}) {
        SCOPED_TRACE(step);
        EXPECT_EQ(refused([&] { moving->Step()->setCurrentText(QString::fromLatin1(step)); }), std::vector<int>{5});
    }
    moving->CloseButton()->click();

    Open(*w, index, "Codanhs");
    auto* stretch = static_cast<FHUCodanhs*>(w->Presentation().Dialog());
    for (const char* count : {"0", "-3", "2.5", "x", "1000000"}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(refused([&] { stretch->Count()->setText(QString::fromLatin1(count)); }), std::vector<int>{5});
    }
    stretch->Count()->setText(QStringLiteral("20"));
    EXPECT_EQ(refused([&] { stretch->Step()->setCurrentText(QStringLiteral("0")); }), std::vector<int>{5});
    stretch->CloseButton()->click();

    Open(*w, index, "Biendoihamso");
    auto* morph = static_cast<FHUBiendoihs*>(w->Presentation().Dialog());
    EXPECT_EQ(refused([&] { morph->Count()->setText(QStringLiteral("0")); }), std::vector<int>{5});
    // The grid: m is ticked (the formula uses it), with its range -1 .. 1.
    QTableWidget* grid = morph->Grid();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->checkState(), Qt::Checked);
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("m"));
    EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("-1"));
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("1"));
    // «x+1» is no constant: refused, not read as 0.
    EXPECT_EQ(test::MessagesOf([&] { grid->item(0, 3)->setText(QStringLiteral("x+1")); }), std::vector<int>{22});
    EXPECT_EQ(grid->item(0, 3)->text(), QStringLiteral("1"));
    EXPECT_EQ(w->Doc().parameters[1].rangeTo, 1.0);
    // A constant is kept in the document, as an edit that can be undone.
    const int undos = w->Doc().undoCount();
    EXPECT_TRUE(test::MessagesOf([&] { grid->item(0, 3)->setText(QStringLiteral("2*2")); }).empty());
    EXPECT_EQ(w->Doc().parameters[1].rangeTo, 4.0);
    EXPECT_EQ(w->Doc().undoCount(), undos + 1);
    // The morph then runs m from -1 to 4.
    morph->Count()->setText(QStringLiteral("5"));
    morph->Reverse()->setChecked(false);
    morph->PlayButton()->click();
    auto* frames = dynamic_cast<FormulaFramesEffect*>(w->Presentation().Current());
    ASSERT_NE(frames, nullptr);
    w->Presentation().Bar().Button(1)->click();
    QStringList seen;
    while (w->Presentation().StepNow())
        seen << QString::fromStdString(frames->LastFormula());
    EXPECT_EQ(seen, (QStringList{"(-1)*x^2", "(0)*x^2", "(1)*x^2", "(2)*x^2", "(3)*x^2"}));
    w->Presentation().Close();
}

// The commands of the "Trình diễn" menu follow the kind of the selected
// function; nothing selected, or a point, enables none.
TEST_F(PresentationTest, CommandsFollowTheSelectedFunction)
{
    auto w = MakeWindow();
    const char* commands[] = {"Vehamso", "Diemchuyendong", "Tieptuyenchuyendong", "Phaptuyenchuyendong",
                              "Hamsochuyendong", "Codanhs", "Biendoihamso"};
    struct Case {
        QString kind;
        const char* formula;
        const char* formula2;
        bool enabled[7];
    };
    const Case cases[] = {
        {KindYofX, "x^2", "", {true, true, true, true, true, true, false}},
        {KindYofX, "m*x^2", "", {true, true, true, true, true, true, true}},
        {KindXofY, "y^2+m", "", {true, true, true, true, true, true, true}},
        {KindPolar, "2", "", {true, true, true, true, false, false, false}},
        {KindPolar, "m*t", "", {true, true, true, true, false, false, true}},
        {KindParametric, "cos(t)", "m*sin(t)", {true, true, true, true, false, false, true}},
        {KindData, "0_0_1_1_", "", {true, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + " " + c.formula);
        const int index = Add(*w, c.kind, c.formula, c.formula2);
        Select(*w, QString::number(index) + QLatin1Char('h'));
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(w->Command(QString::fromLatin1(commands[i]))->isEnabled(), c.enabled[i]) << commands[i];
    }
    PointRecord p;
    ASSERT_TRUE(AddPoint(w->Doc(), p, false));
    w->RebuildTree();
    Select(*w, QStringLiteral("1d"));
    for (const char* command : commands)
        EXPECT_FALSE(w->Command(QString::fromLatin1(command))->isEnabled()) << command;
}

// While a presentation plays, a click on the lock panel asks whether to
// stop it: "no" keeps the lock and the run, "yes" ends both.
TEST_F(PresentationTest, TheLockPanelAsksBeforeStoppingAPresentation)
{
    auto w = MakeWindow();
    const int index = Add(*w, KindYofX, "x^2");
    Open(*w, index, "Diemchuyendong");
    w->Presentation().Dialog()->PlayButton()->click();
    auto* panel = w->statusBar()->findChild<QLabel*>(QStringLiteral("Khoa"));
    ASSERT_NE(panel, nullptr);
    auto click = [panel] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(panel, &press);
    };
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        int seen = 0;
        test::OnNextModal(
            [answer](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Locked"));
                box->button(answer)->click();
            },
            &seen);
        click();
        EXPECT_EQ(seen, 1);
        const bool stopped = answer == QMessageBox::Yes;
        EXPECT_EQ(w->Presentation().Shown(), !stopped);
        EXPECT_EQ(w->StatusText(1), stopped ? QStringLiteral("Ready") : QStringLiteral("Locked"));
    }
}

} // namespace
