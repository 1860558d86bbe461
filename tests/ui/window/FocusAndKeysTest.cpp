// Keys as a new user types them into the main window: the quick calculator
// goes on with the carried text in the keypad, each editor opens with the
// focus in its main box, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z undo and redo.

#include "tests/ui/EditorTestSupport.h"
#include "tests/ui/MainWindowFixture.h"

#include "ui/editors/FThemdiem.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FThemnhan.h"
#include "ui/editors/FormulaField.h"
#include "ui/window/Calbox.h"
#include "ui/window/FBanphim.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace kurvex;

namespace {

class FocusAndKeys : public test::MainWindowFixture {
protected:
    /// The visible editor of a kind the main window opened.
    template <class Editor>
    Editor* OpenEditor(F_Dothi& w) const
    {
        for (Editor* e : w.findChildren<Editor*>())
            if (e->isVisible())
                return e;
        return nullptr;
    }

    /// Where the keys of an open dialog go: its focus widget.
    static QWidget* KeyTarget(QWidget* dialog)
    {
        QApplication::processEvents();
        return dialog->focusWidget();
    }
};

} // namespace

TEST_F(FocusAndKeys, CalculatorTypingGoesOnInTheKeypad)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    QLineEdit* box = w->Calculator()->Input();
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("2"));
    // The blank opens the keypad; what is typed there goes after the "2".
    QString seenText, seenSelection;
    int seenCaret = -1;
    test::OnNextModal([&](QWidget* modal) {
        auto* keypad = qobject_cast<FBanphim*>(modal);
        ASSERT_NE(keypad, nullptr);
        QLineEdit* formula = keypad->FormulaBox();
        seenText = formula->text();
        seenSelection = formula->selectedText();
        seenCaret = formula->cursorPosition();
        QTest::keyClicks(formula, QStringLiteral("+ 3"));
        QTest::keyClick(formula, Qt::Key_Return);
    });
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(seenText, QStringLiteral("2"));
    EXPECT_EQ(seenSelection, QString());
    EXPECT_EQ(seenCaret, 1);
    EXPECT_EQ(box->text(), QStringLiteral("2+ 3"));
    EXPECT_EQ(w->Calculator()->ResultText(), QStringLiteral("= 5"));
}

TEST_F(FocusAndKeys, EachEditorOpensWithTheFocusInItsMainBox)
{
    auto w = MakeWindow();
    w->StartUp(QString());

    // Ctrl+T: the formula box, so that typing writes the formula (a blank
    // in the kind list would open it, an "x" there would choose x=f(y)).
    w->Command("Themhs")->trigger();
    FThemhs* functions = OpenEditor<FThemhs>(*w);
    ASSERT_NE(functions, nullptr);
    FormulaField* formula = functions->findChild<FormulaField*>(QStringLiteral("cartesianFormula"));
    EXPECT_EQ(KeyTarget(functions), formula->Edit());
    QTest::keyClicks(KeyTarget(functions), QStringLiteral("x^3 - 3x + 1"));
    EXPECT_EQ(formula->text(), QStringLiteral("x^3 - 3x + 1"));
    EXPECT_EQ(functions->CurrentTemplate(), int(FThemhs::Cartesian));
    EXPECT_TRUE(test::MessagesOf([&] { QTest::keyClick(KeyTarget(functions), Qt::Key_Return); })
                    .empty());
    ASSERT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->Doc().functions[1].kind, KindYofX);

    // Editing: the formula as stored, the caret after it, nothing selected.
    w->EditObject(QStringLiteral("1h"));
    ASSERT_TRUE(functions->isVisible());
    EXPECT_EQ(KeyTarget(functions), formula->Edit());
    EXPECT_EQ(formula->Edit()->selectedText(), QString());
    EXPECT_EQ(formula->Edit()->cursorPosition(), formula->text().size());
    QTest::keyClicks(KeyTarget(functions), QStringLiteral("+x"));
    EXPECT_EQ(formula->text(), w->Doc().functions[1].formula + QStringLiteral("+x"));
    functions->reject();

    // The polar and parametric templates: their first formula box.
    w->Command("toadocuc")->trigger();
    EXPECT_EQ(KeyTarget(functions),
              functions->findChild<FormulaField*>(QStringLiteral("polarFormula"))->Edit());
    functions->reject();
    w->Command("thamso")->trigger();
    EXPECT_EQ(KeyTarget(functions),
              functions->findChild<FormulaField*>(QStringLiteral("parametricX"))->Edit());
    functions->reject();

    // Ctrl+L: the label's text, not the font size.
    w->Command("Themnhan")->trigger();
    FThemnhan* labels = OpenEditor<FThemnhan>(*w);
    ASSERT_NE(labels, nullptr);
    EXPECT_EQ(KeyTarget(labels), labels->Content());
    QTest::keyClicks(KeyTarget(labels), QStringLiteral("Parabol 12"));
    EXPECT_EQ(labels->Content()->toPlainText(), QStringLiteral("Parabol 12"));
    labels->reject();

    // Ctrl+D: the x coordinate, its "0" selected so that typing replaces it.
    w->Command("Taphopdiem")->trigger();
    FThemdiem* points = OpenEditor<FThemdiem>(*w);
    ASSERT_NE(points, nullptr);
    auto* x = points->findChild<QLineEdit*>(QStringLiteral("x"));
    EXPECT_EQ(KeyTarget(points), x);
    QTest::keyClicks(KeyTarget(points), QStringLiteral("2.5"));
    EXPECT_EQ(x->text(), QStringLiteral("2.5"));
    points->reject();
    MarkSaved(w->Doc());
}

TEST_F(FocusAndKeys, CtrlZUndoesCtrlYAndCtrlShiftZRedo)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    w->activateWindow();
    QApplication::processEvents();
    FunctionRecord f;
    f.formula = QStringLiteral("x^2-4");
    ASSERT_TRUE(AddFunction(w->Doc(), f, true));
    w->Tick();
    QWidget* picture = w->Graph();
    picture->setFocus();

    QTest::keyClick(picture, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Doc().functionCount(), 0);
    QTest::keyClick(picture, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->Doc().functionCount(), 1);
    QTest::keyClick(picture, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w->Doc().functionCount(), 0);
    QTest::keyClick(picture, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w->Doc().functionCount(), 1);
    // With nothing left to redo the key does nothing.
    QTest::keyClick(picture, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w->Doc().functionCount(), 1);
    EXPECT_FALSE(w->Doc().saved());
    // A key without modifiers, so that later tests do not see Ctrl held.
    QTest::keyClick(picture, Qt::Key_F20);

    // The keys are the undo and redo buttons' own, from the command map.
    EXPECT_TRUE(w->Command("undo")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    EXPECT_TRUE(w->Command("redo")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(
        w->Command("redo")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    MarkSaved(w->Doc());
}
