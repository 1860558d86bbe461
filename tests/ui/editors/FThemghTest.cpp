// The region editor through the main window: adding a planar region and a
// solid between the intersections, editing, the messages of bad input, the
// kind switch, the quick region commands with their undo, and an editor
// closed while its range search runs.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/model/UndoStack.h"
#include "ui/editors/ColourButton.h"
#include "ui/editors/FThemgh.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// Triggers a window command by name and returns the FThemgh it opened, or null when none appeared;
// an editor that did open is first waited on until its search stops.
FThemgh* OpenEditor(test::AnalysisWindow& w, const char* command)
{
    w.window->Command(QString::fromLatin1(command))->trigger();
    auto* editor = w.window->findChild<FThemgh*>();
    if (editor) {
        EXPECT_TRUE(test::AnalysisWindow::WaitFor([editor] { return !editor->Scanning(); }));
    }
    return editor;
}

// Waits for the editor's pending search to end; a false result, when the wait gives up, becomes a
// failed ASSERT in the callers.
bool Settle(FThemgh* editor)
{
    return test::AnalysisWindow::WaitFor([editor] { return !editor->Scanning(); });
}

} // namespace

TEST(RegionEditor, AddsARegionBetweenTheIntersectionsAndUndoTakesItBack)
{
    test::AnalysisWindow w;
    w.AddFunction(QStringLiteral("x^2"));
    w.AddFunction(QStringLiteral("2x"));
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    FThemgh* editor = OpenEditor(w, "Mienphang");
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Dung mien phang va khoi tron xoay..."));
    EXPECT_EQ(editor->KindList()->currentText(), KindYofX);
    // The selected function is offered first; the lists hold the space's curves.
    EXPECT_EQ(editor->FirstCurve()->currentText(), QStringLiteral("x^2"));
    EXPECT_EQ(editor->FirstCurve()->count(), 2);
    // Until a bound option is chosen the second curve and the range boxes stay disabled.
    EXPECT_FALSE(editor->SecondCurve()->isEnabled());
    EXPECT_FALSE(editor->RangeFrom()->isEnabled());
    // A planar region shows its first colour and hides the cover box, which the solid test shows
    // ticked.
    EXPECT_TRUE(editor->ColourOf(0)->isVisibleTo(editor));
    EXPECT_FALSE(editor->CoverBox()->isVisibleTo(editor));

    editor->BoundOption(1)->setChecked(true);
    EXPECT_TRUE(editor->SecondCurve()->isEnabled());
    // Typing a second curve starts a search at once, so Scanning is already true before Settle.
    editor->SecondCurve()->setEditText(QStringLiteral("2x"));
    EXPECT_TRUE(editor->Scanning());
    ASSERT_TRUE(Settle(editor));
    EXPECT_TRUE(editor->ConfirmButton()->isEnabled());
    // Worked case: x^2 = 2x at x = 0 and x = 2, so the range list holds these two values with 0
    // and 2 preselected.
    EXPECT_EQ(editor->RangeFrom()->currentText(), QStringLiteral("0"));
    EXPECT_EQ(editor->RangeTo()->currentText(), QStringLiteral("2"));
    EXPECT_EQ(editor->RangeFrom()->count(), 2);

    const int undo = w.Doc().undoCount();
    EXPECT_TRUE(test::MessagesOf([&] { editor->ConfirmButton()->click(); }).empty());
    ASSERT_EQ(w.Doc().regionCount(), 1);
    const RegionRecord& r = w.Doc().regions[1];
    EXPECT_EQ(r.formula1, QStringLiteral("x^2"));
    EXPECT_EQ(r.formula2, QStringLiteral("2x"));
    // boundKind 1 is the bound option picked above, rangeKind 0 the range found between
    // intersections, solid 0 a planar region.
    EXPECT_EQ(r.boundKind, 1);
    EXPECT_EQ(r.rangeKind, 0);
    EXPECT_EQ(r.rangeFrom, 0);
    EXPECT_EQ(r.rangeTo, 2);
    EXPECT_EQ(r.solid, 0);
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    EXPECT_TRUE(w.Select(QStringLiteral("1g")));
    ASSERT_TRUE(Undo(w.Doc()));
    EXPECT_EQ(w.Doc().regionCount(), 0);
}

TEST(RegionEditor, ConfirmingRightAfterTypingSearchesFirst)
{
    test::AnalysisWindow w;
    FThemgh* editor = OpenEditor(w, "Mienphang");
    ASSERT_NE(editor, nullptr);
    editor->FirstCurve()->setEditText(QStringLiteral("x^2-1"));
    EXPECT_TRUE(editor->Scanning());
    // The click lands while the search runs: the button disables itself and the confirmation waits
    // for the search to end.
    editor->ConfirmButton()->click();
    // "Đồng ý" waits while the intersections are searched, then confirms.
    EXPECT_FALSE(editor->ConfirmButton()->isEnabled());
    // The messages are collected around the wait because the held-back confirmation runs during
    // it.
    std::vector<int> shown = test::MessagesOf([&] {
        // x^2 - 1 meets the axis at x = -1 and x = 1, the range the stored region must carry.
        EXPECT_TRUE(test::AnalysisWindow::WaitFor([&] { return w.Doc().regionCount() == 1; }, 5000));
    });
    // On failure the count and the first message number show which refusal fired.
    EXPECT_TRUE(shown.empty()) << shown.size() << " " << (shown.empty() ? 0 : shown[0]);
    ASSERT_EQ(w.Doc().regionCount(), 1);
    EXPECT_EQ(w.Doc().regions[1].rangeKind, 0);
    EXPECT_EQ(w.Doc().regions[1].rangeFrom, -1);
    EXPECT_EQ(w.Doc().regions[1].rangeTo, 1);
}

TEST(RegionEditor, ASolidAboutOyAndEditingIt)
{
    test::AnalysisWindow w;
    w.AddFunction(QStringLiteral("y^2"), KindXofY);
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    FThemgh* editor = OpenEditor(w, "Khoitronxoay");
    ASSERT_NE(editor, nullptr);
    // An x=f(y) function selected: the kind follows it.
    EXPECT_EQ(editor->KindList()->currentText(), KindXofY);
    // The solid command opens with the solid shape, the cover box ticked and the third colour
    // button shown with its default.
    EXPECT_TRUE(editor->ShapeOption(1)->isChecked());
    EXPECT_TRUE(editor->CoverBox()->isChecked());
    EXPECT_TRUE(editor->ColourOf(2)->isVisibleTo(editor));
    EXPECT_EQ(editor->ColourOf(2)->Colour(), 16711935);
    // RangeOption(1) takes the limits from the boxes instead of the intersections; 2pi there is
    // read as a constant expression.
    editor->RangeOption(1)->setChecked(true);
    editor->RangeFrom()->setEditText(QStringLiteral("0"));
    editor->RangeTo()->setEditText(QStringLiteral("2pi"));
    editor->CoverBox()->setChecked(false);
    ASSERT_TRUE(test::MessagesOf([&] { editor->ConfirmButton()->click(); }).empty());
    ASSERT_EQ(w.Doc().regionCount(), 1);
    RegionRecord r = w.Doc().regions[1];
    EXPECT_EQ(r.functionKind, KindXofY);
    EXPECT_EQ(r.solid, 1);
    EXPECT_EQ(r.rangeKind, 1);
    EXPECT_NEAR(r.rangeTo, 6.283185307179586, 1e-12);
    EXPECT_EQ(r.coverBoundary, 1);
    EXPECT_EQ(r.colour2, 16711935);

    // Editing by Enter on the node: the editor comes back filled, and
    // confirming without a change keeps the region as it was.
    ASSERT_TRUE(w.Select(QStringLiteral("1g")));
    // EditObject reopens the editor on the region's node and fills every box from the stored
    // record.
    w.window->EditObject(QStringLiteral("1g"));
    auto* edit = w.window->findChild<FThemgh*>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(Settle(edit));
    EXPECT_EQ(edit->windowTitle(), QStringLiteral("Sua doi mien gioi han..."));
    EXPECT_EQ(edit->FirstCurve()->currentText(), QStringLiteral("y^2"));
    EXPECT_TRUE(edit->RangeOption(1)->isChecked());
    EXPECT_FALSE(edit->CoverBox()->isChecked());
    // The stored 2π comes back as a decimal, so only its first eight characters are compared.
    EXPECT_EQ(edit->RangeTo()->currentText().left(8), QStringLiteral("6.283185"));
    const int undo = w.Doc().undoCount();
    // An unchanged confirm still records one undo entry while the record stays equal to r.
    edit->ConfirmButton()->click();
    EXPECT_EQ(w.Doc().regionCount(), 1);
    EXPECT_EQ(w.Doc().regions[1], r);
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
}

TEST(RegionEditor, BadInputKeepsTheEditorOpen)
{
    test::AnalysisWindow w;
    FThemgh* editor = OpenEditor(w, "Mienphang");
    ASSERT_NE(editor, nullptr);
    // The first curve "0" against the axis: the same curve twice.
    editor->FirstCurve()->setEditText(QStringLiteral("0"));
    ASSERT_TRUE(Settle(editor));
    // A curve against itself is refused with message 6 and no region.
    EXPECT_EQ(test::MessagesOf([&] { editor->ConfirmButton()->click(); }), std::vector<int>{6});
    // A formula that fails the check: message 5 and the mark at its fault.
    editor->FirstCurve()->setEditText(QStringLiteral("x^2+y"));
    ASSERT_TRUE(Settle(editor));
    EXPECT_TRUE(editor->Mark(0)->isVisibleTo(editor));
    // Message 5 refuses the formula; the editor stays open and adds nothing.
    EXPECT_EQ(test::MessagesOf([&] { editor->ConfirmButton()->click(); }), std::vector<int>{5});
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(w.Doc().regionCount(), 0);
    // No two intersections: message 8, and the region over -5 to 5.
    editor->FirstCurve()->setEditText(QStringLiteral("x^2+1"));
    ASSERT_TRUE(Settle(editor));
    // A formula that passes the check clears the mark left by x^2+y.
    EXPECT_FALSE(editor->Mark(0)->isVisibleTo(editor));
    // Message 8 does not refuse: the region is still stored, switching to rangeKind 1, the kind of
    // explicit limits.
    EXPECT_EQ(test::MessagesOf([&] { editor->ConfirmButton()->click(); }), std::vector<int>{8});
    ASSERT_EQ(w.Doc().regionCount(), 1);
    EXPECT_EQ(w.Doc().regions[1].rangeKind, 1);
    EXPECT_EQ(w.Doc().regions[1].rangeFrom, -5);
    EXPECT_EQ(w.Doc().regions[1].rangeTo, 5);
}

TEST(RegionEditor, KindSwitchExchangesTheVariableAndClosingMidScanIsSafe)
{
    test::AnalysisWindow w;
    FThemgh* editor = OpenEditor(w, "Mienphang");
    ASSERT_NE(editor, nullptr);
    editor->FirstCurve()->setEditText(QStringLiteral("x^2+x"));
    // Index 1 of the kind list exchanges x and y in the typed curve, and the second label follows.
    editor->KindList()->setCurrentIndex(1);
    EXPECT_EQ(editor->FirstCurve()->currentText(), QStringLiteral("y^2+y"));
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("Nhan2"))->text(), QStringLiteral("x ="));
    // Typing straight on: one pending search, and closing drops it.
    for (const char* text : {"s", "si", "sin", "sin(", "sin(y", "sin(y)"})
        editor->FirstCurve()->setEditText(QString::fromLatin1(text));
    EXPECT_TRUE(editor->Scanning());
    // The editor is closed while a search is still pending; that search must add no region
    // afterwards.
    editor->close();
    // Delivers the deferred delete that close queued, then the remaining events, so the editor is
    // gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(w.window->findChild<FThemgh*>(), nullptr);
    EXPECT_EQ(w.Doc().regionCount(), 0);
}

TEST(RegionEditor, AFullSpaceGivesMessage20)
{
    test::AnalysisWindow w;
    RegionRecord r;
    r.space = w.Doc().currentSpace;
    r.formula1 = QStringLiteral("x");
    for (int i = 0; i < MaxObjectsPerSpace; ++i)
        ASSERT_TRUE(AddRegion(w.Doc(), r, false));
    // At capacity the command refuses before opening anything: message 20 and no editor.
    EXPECT_EQ(test::MessagesOf([&] { w.window->Command(QStringLiteral("Mienphang"))->trigger(); }),
              std::vector<int>{20});
    EXPECT_EQ(w.window->findChild<FThemgh*>(), nullptr);
}

TEST(RegionCommandsInTheWindow, EachQuickCommandAndItsUndo)
{
    test::AnalysisWindow w;
    RegionRecord r;
    r.space = w.Doc().currentSpace;
    r.formula1 = QStringLiteral("x^2");
    r.rangeKind = 1;
    r.rangeFrom = 0;
    r.rangeTo = 1;
    r.colour = 255;
    r.colour2 = 65280;
    // Added straight into the document, so RebuildTree is needed for its node to appear in the
    // window's tree.
    ASSERT_TRUE(AddRegion(w.Doc(), r, true));
    w.window->RebuildTree();
    struct Case {
        const char* command;
        std::function<bool(const RegionRecord&)> changed;
    };
    // Each command with the test its region must pass afterwards: Daotruc exchanges the variable
    // and the kind, Daomau swaps the two colours, Phugioihan sets coverBoundary to 1 and Doikieugh
    // makes a solid.
    const Case cases[] = {
        {"Daotruc", [](const RegionRecord& g) { return g.functionKind == KindXofY && g.formula1 == "y^2"; }},
        {"Daomau", [](const RegionRecord& g) { return g.colour == 65280 && g.colour2 == 255; }},
        {"Phugioihan", [](const RegionRecord& g) { return g.coverBoundary == 1; }},
        {"Doikieugh", [](const RegionRecord& g) { return g.solid == 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The region is selected again on each pass before its command is looked up and checked as
        // enabled.
        ASSERT_TRUE(w.Select(QStringLiteral("1g")));
        QAction* action = w.window->Command(QString::fromLatin1(c.command));
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        const int undo = w.Doc().undoCount();
        action->trigger();
        EXPECT_TRUE(c.changed(w.Doc().regions[1]));
        EXPECT_EQ(w.window->SelectedKey(), QStringLiteral("1g"));  // ready for the next command
        EXPECT_EQ(w.Doc().undoCount(), undo + 1);
        w.window->Tick();  // the undo button follows the history on the timer
        w.window->Command(QStringLiteral("undo"))->trigger();
        // Undo restores r exactly, so every case starts from the same region.
        EXPECT_EQ(w.Doc().regions[1], r);
    }
}
