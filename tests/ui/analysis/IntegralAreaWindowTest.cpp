// The integral window and the area and volume window on a small document:
// the results as shown, the hatching and the dimming on the graph, the
// messages of bad bounds, a divergent integral, the area window opened from
// the integral window and from a region, and a label placed and undone.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/file/LabelText.h"
#include "ui/analysis/FDientich.h"
#include "ui/analysis/FTichphan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// Triggers the integral command, finds the window among the main window's children and waits until
// its runner is idle, so a caller reads settled bound lists (such as the root 0 offered as a
// bound). It returns null when no window was found, which each caller then asserts against.
FTichphan* OpenIntegral(test::AnalysisWindow& w)
{
    QAction* command = w.window->Command(QStringLiteral("Tichphan"));
    EXPECT_TRUE(command->isEnabled());
    command->trigger();
    auto* dialog = w.window->findChild<FTichphan*>();
    if (dialog) {
        // Only waited for when the window exists; a failed wait is recorded by EXPECT_TRUE but the
        // window is still returned.
        EXPECT_TRUE(test::AnalysisWindow::WaitFor([dialog] { return !dialog->Runner().Running(); }));
    }
    return dialog;
}

// Types both bounds as edit text, clicks the compute button and reports whether the runner went
// idle in time. Message boxes raised by bad bounds are seen by callers through MessagesOf, where
// this return value is ignored.
bool Compute(FTichphan* dialog, const char* from, const char* to)
{
    dialog->LowerBound()->setEditText(QString::fromUtf8(from));
    dialog->UpperBound()->setEditText(QString::fromUtf8(to));
    // The button is looked up by its object name "Tim"; if that name changed, findChild would
    // return null and the click would dereference it.
    dialog->findChild<QPushButton*>(QStringLiteral("Tim"))->click();
    return test::AnalysisWindow::WaitFor([dialog] { return !dialog->Runner().Running(); });
}

} // namespace

TEST(IntegralWindow, TheResultTheMarksAndBadBounds)
{
    test::AnalysisWindow w;
    // Six digits give 0.333333 for 1/3, and restoring exact values adds the "1/3" form shown
    // beside it.
    w.window->Config().roundingDigits = 6;
    w.window->Config().restoreExactValues = true;
    w.AddFunction(QStringLiteral("x^2"));
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    FTichphan* dialog = OpenIntegral(w);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tinh tich phan ham so y=x^2"));
    // The root 0 is offered as a bound.
    EXPECT_NE(dialog->LowerBound()->findText(QStringLiteral("0")), -1);

    // Integral of x^2 from 0 to 1 is 1/3, all of it above the axis, so the area above and the
    // integral agree.
    ASSERT_TRUE(Compute(dialog, "0", "1"));
    EXPECT_EQ(dialog->FormulaBox()->text(), QStringLiteral("x^2 = 1/3 = 0.333333"));
    const QString kq = dialog->ResultBox()->toPlainText();
    EXPECT_TRUE(kq.startsWith(QStringLiteral("Diện tích miền trên trục hoành: ∫+ = 1/3\n"))) << kq.toStdString();
    EXPECT_TRUE(kq.endsWith(QStringLiteral("\n\nTích phân: ∫f(x) = 1/3"))) << kq.toStdString();
    // The dimming outside [0, 1] and the hatching, until the next redraw.
    ASSERT_EQ(w.window->Graph()->TemporaryMarks().size(), 2u);
    // Mark 0 is the dimming outside [0, 1] and mark 1 the hatched region between the bounds.
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[0].shape, TemporaryMark::Shape::Shade);
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[1].shape, TemporaryMark::Shape::Region);

    // A settings change lists the same result again in the new format.
    dialog->ExactCheck()->setChecked(false);
    // Unchecking the exact box reformats the stored result at once, so only the decimal remains.
    EXPECT_EQ(dialog->FormulaBox()->text(), QStringLiteral("x^2 = 0.333333"));

    // Equal bounds (1 to 1) give message 11; a bound that is no value ("x") gives message 5.
    EXPECT_EQ(test::MessagesOf([&] { Compute(dialog, "1", "1"); }), std::vector<int>{11});
    EXPECT_EQ(test::MessagesOf([&] { Compute(dialog, "0", "x"); }), std::vector<int>{5});
    // Only closed: the window is a child of the main window and goes with it at the end of the
    // test.
    dialog->close();
}

TEST(IntegralWindow, ADivergentIntegralShowsNoNumber)
{
    test::AnalysisWindow w;
    w.AddFunction(QStringLiteral("1/x"));
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    FTichphan* dialog = OpenIntegral(w);
    ASSERT_NE(dialog, nullptr);
    // 1/x is unbounded at x = 0, which lies inside [-1, 2], so no value is shown and the formula
    // box ends in "#".
    ASSERT_TRUE(Compute(dialog, "-1", "2"));
    EXPECT_EQ(dialog->ResultBox()->toPlainText(),
              QStringLiteral("Tích phân suy rộng phân kỳ: hàm số không bị chặn tại x = 0"));
    EXPECT_EQ(dialog->FormulaBox()->text(), QStringLiteral("1/x = #"));
    dialog->close();
}

TEST(AreaWindow, FromTheIntegralWindowAndFromARegionWithALabelPlacedAndUndone)
{
    test::AnalysisWindow w;
    w.window->Config().restoreExactValues = true;
    w.AddFunction(QStringLiteral("x"));
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    FTichphan* integral = OpenIntegral(w);
    ASSERT_NE(integral, nullptr);
    integral->LowerBound()->setEditText(QStringLiteral("-1"));
    integral->UpperBound()->setEditText(QStringLiteral("1"));
    // This button closes the integral window and opens the area window with the typed bounds; the
    // deferred delete is flushed so the closed integral window is gone before findChild runs.
    integral->findChild<QPushButton*>(QStringLiteral("Dientich"))->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* area = w.window->findChild<FDientich*>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(w.window->findChild<FTichphan*>(), nullptr);  // the integral window closed
    // Waits on the result text rather than a runner: |x| over [-1, 1] is two triangles of 1/2,
    // giving 1.
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([area] { return !area->ResultBox()->text().isEmpty(); }));
    EXPECT_EQ(area->windowTitle(), QStringLiteral("Dien tich mien phang: y=x_y=0"));
    EXPECT_EQ(area->ResultBox()->text(), QStringLiteral("1 (dvdt)"));
    area->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With a function selected the region command does not read it as a region.
    EXPECT_EQ(test::MessagesOf([&] { w.window->Command(QStringLiteral("DTvaTT"))->trigger(); }),
              std::vector<int>{-1});
    EXPECT_EQ(w.window->findChild<FDientich*>(), nullptr);

    // A solid: the volume and its label.
    RegionRecord r;
    // The region between y = x and y = -x over [0, 1]; with solid set, the window reports a volume
    // instead of an area.
    r.space = w.Doc().currentSpace;
    r.solid = 1;
    r.boundKind = 1;
    r.formula1 = QStringLiteral("x");
    r.formula2 = QStringLiteral("-x");
    r.rangeKind = 1;
    r.rangeFrom = 0;
    r.rangeTo = 1;
    ASSERT_TRUE(AddRegion(w.Doc(), r, true));
    // The tree is rebuilt so the new region is listed and "1g" can be selected.
    w.window->RebuildTree();
    ASSERT_TRUE(w.Select(QStringLiteral("1g")));
    w.window->Command(QStringLiteral("DTvaTT"))->trigger();
    area = w.window->findChild<FDientich*>();
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([area] { return !area->ResultBox()->text().isEmpty(); }));
    EXPECT_EQ(area->windowTitle(), QStringLiteral("The tich khoi tron xoay: y=x_y=-x"));
    // Curves on both sides of the axis: the cone, not 0.
    EXPECT_EQ(area->ResultBox()->text(), QStringLiteral("1/3*pi (dvtt)"));
    EXPECT_TRUE(area->BoundsBox()->toPlainText().startsWith(QStringLiteral("Cận đầu: 0\nCận cuối: 1")));

    const int labels = w.Doc().labelCount();
    const int undo = w.Doc().undoCount();
    // The label button hides the window and waits for a pick with LabelPickCode; the delivered
    // pick (2, 3) becomes the label's position.
    area->LabelButton()->click();
    EXPECT_EQ(w.window->PickMode(), FDientich::LabelPickCode);
    EXPECT_FALSE(area->isVisible());
    w.window->DeliverPick(FDientich::LabelPickCode, 2, 3, false);
    ASSERT_EQ(w.Doc().labelCount(), labels + 1);
    const LabelRecord& label = w.Doc().labels[labels + 1];
    EXPECT_EQ(LoadLabelText(label.text), QStringLiteral("V=1/3*pi (dvtt)"));
    EXPECT_EQ(label.x, 2);
    EXPECT_EQ(label.y, 3);
    EXPECT_TRUE(label.fillBackground);
    EXPECT_EQ(label.backColour, w.Doc().current().backColour1);
    // The text colour is derived from the space's background so the filled label stays readable.
    EXPECT_EQ(label.textColour, ContrastColour(w.Doc().current().backColour1));
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    QCoreApplication::processEvents();
    // Once the label is placed the area window deletes itself, which needs the deferred delete to
    // be flushed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(w.window->findChild<FDientich*>(), nullptr);
    w.window->Tick();  // the undo button follows the history on the timer
    w.window->Command(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(w.Doc().labelCount(), labels);
}

TEST(AreaWindow, ALabelInAFullSpaceGivesMessage20AndAddsNothing)
{
    test::AnalysisWindow w;
    LabelRecord filler;
    filler.space = w.Doc().currentSpace;
    // Fills the current space with exactly MaxObjectsPerSpace labels, so the label from the area
    // window is one too many.
    for (int i = 0; i < MaxObjectsPerSpace; ++i)
        ASSERT_TRUE(AddLabel(w.Doc(), filler, false));
    RegionRecord r;
    r.space = w.Doc().currentSpace;
    r.formula1 = QStringLiteral("x^2");
    r.rangeKind = 1;
    r.rangeFrom = 0;
    r.rangeTo = 1;
    // Built directly from a region record rather than through the command; QDialog::open shows it
    // without blocking the test.
    auto* area = new FDientich(*w.window, r);
    area->open();
    area->Open();
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([area] { return !area->ResultBox()->text().isEmpty(); }));
    // Area under x^2 over [0, 1] is 1/3.
    EXPECT_EQ(area->ResultBox()->text(), QStringLiteral("1/3 (dvdt)"));
    const int undo = w.Doc().undoCount();
    area->LabelButton()->click();
    // A full space gives message 20 before anything is added, so neither the label count nor the
    // undo history changes.
    EXPECT_EQ(test::MessagesOf([&] { w.window->DeliverPick(FDientich::LabelPickCode, 1, 1, false); }),
              std::vector<int>{20});
    EXPECT_EQ(w.Doc().labelCount(), MaxObjectsPerSpace);
    EXPECT_EQ(w.Doc().undoCount(), undo);
    EXPECT_TRUE(area->isVisible());  // the window stays, with its result
    area->close();
}
