/*
 * Widget tests for the FTuychonhttd dialog over space 1, the current space of a two-space
 * document. SetUp gives space 1 values unlike each control's default and marks it saved with an
 * empty undo stack. Tests read the controls by object name to check what the dialog shows and how
 * enabled states follow the ticks, then click Dongy, Macdinh, Apdungtatca or Huybo. A button that
 * asks a question is answered through Answer before the click, because OnNextModal keeps retrying
 * on a zero-time timer until the box opens. Confirming or applying to all must make exactly one
 * undo entry that restores the records, and a refusal or cancel must change nothing.
 */
#include "ui/FTuychonhttd.h"

#include "ui/ColourButton.h"
#include "document/Document.h"
#include "document/UndoStack.h"
#include "engine/EvaluatorContext.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

using namespace kurvex;

namespace {

void Answer(QMessageBox::StandardButton button)
{
    // Clicks the given button of the next message box, which OnNextModal then closes.
    test::OnNextModal([button](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(button)->click();
    });
}

class CoordinateOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);
        // After AddSpace the document holds spaces 1 and 2, which gives apply-to-all a second
        // space to change.
        AddSpace(m_doc);
        m_doc.currentSpace = 1;
        SpaceRecord& s = m_doc.spaces[1];
        // Unlike the defaults in every control.
        s.showGrid = false;
        s.planeKind = 1;
        s.detailedGrid = true;
        s.mainGridColour = 255;
        s.minorGridStyle = 3;
        s.limitFrame = true;
        s.frameTop = 2.5;
        s.xAxisSymbol = QStringLiteral("t");
        s.axisWidth = 3;
        s.xUnitKind = 1;
        s.yUnitKind = 2;
        s.numberFont.name = QStringLiteral("Times New Roman");
        s.numberColour = 65280;
        // shiftX has no control in the dialog, and the confirm test checks that it survives.
        s.shiftX = 4;
        // Clears the undo entries left by setup so that each test counts only the dialog's own
        // entries.
        m_doc.undoStack.Clear();
        m_doc.savedChangeId = m_doc.changeId;
        m_dialog = std::make_unique<FTuychonhttd>(m_doc, m_context);
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* control = m_dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    Document m_doc;
    EvaluatorContext m_context;
    std::unique_ptr<FTuychonhttd> m_dialog;
};

TEST_F(CoordinateOptions, OpensShowingTheSpace)
{
    EXPECT_TRUE(Control<QCheckBox>("showPlane")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("planeKind1")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>("showGrid")->isChecked());
    EXPECT_TRUE(Control<QRadioButton>("detailedGrid")->isChecked());
    EXPECT_EQ(Control<ColourButton>("mainGridColour")->Colour(), 255);
    EXPECT_EQ(Control<QComboBox>("minorGridStyle")->currentIndex(), 3);
    EXPECT_EQ(Control<QLineEdit>("frameTop")->text(), QStringLiteral("2.5"));
    // frameBottom was not set, so it shows its default value.
    EXPECT_EQ(Control<QLineEdit>("frameBottom")->text(), QStringLiteral("-5"));
    EXPECT_EQ(Control<QComboBox>("xAxisSymbol")->currentText(), QStringLiteral("t"));
    EXPECT_EQ(Control<QSlider>("axisWidth")->value(), 3);
    EXPECT_EQ(Control<QComboBox>("yUnitKind")->currentIndex(), 2);
    EXPECT_EQ(Control<ColourButton>("numberColour")->Colour(), 65280);
    // Enabled states follow the ticks: the frame boxes lie in the grid frame.
    EXPECT_FALSE(Control<QLineEdit>("frameTop")->isEnabled());
    Control<QCheckBox>("showGrid")->setChecked(true);
    EXPECT_TRUE(Control<QLineEdit>("frameTop")->isEnabled());
    Control<QCheckBox>("limitFrame")->setChecked(false);
    // Both showGrid and limitFrame must be ticked for the frame boxes to be enabled.
    EXPECT_FALSE(Control<QLineEdit>("frameTop")->isEnabled());
    Control<QCheckBox>("showPlane")->setChecked(false);
    // Unticking showPlane disables the plane-kind radios.
    EXPECT_FALSE(Control<QRadioButton>("planeKind0")->isEnabled());
}

TEST_F(CoordinateOptions, ConfirmCopiesTheControlsWithOneUndo)
{
    const SpaceRecord before = m_doc.spaces[1];
    Control<QRadioButton>("planeKind2")->setChecked(true);
    Control<QCheckBox>("showGrid")->setChecked(true);
    // The bound is typed as an expression and is evaluated when the dialog is confirmed.
    Control<QLineEdit>("frameLeft")->setText(QStringLiteral("-pi"));
    Control<QComboBox>("yAxisSymbol")->setCurrentText(QStringLiteral("z"));
    Control<QComboBox>("axisStyle")->setCurrentIndex(4);
    Control<ColourButton>("axisColour")->SetColour(16711680);
    Control<QPushButton>("Dongy")->click();

    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    const SpaceRecord& s = m_doc.spaces[1];
    EXPECT_EQ(s.planeKind, 2);
    EXPECT_TRUE(s.showGrid);
    // -pi evaluates to -3.14159265…, which is stored rounded to 6 decimals.
    EXPECT_DOUBLE_EQ(s.frameLeft, -3.141593);  // rounded to 6 decimals
    EXPECT_EQ(s.yAxisSymbol, QStringLiteral("z"));
    EXPECT_EQ(s.axisStyle, 4);
    EXPECT_EQ(s.axisColour, 16711680);
    EXPECT_EQ(s.shiftX, 4);  // the view is not the dialog's
    // Fields the test did not edit, such as the number font's name, are kept.
    EXPECT_EQ(s.numberFont.name, QStringLiteral("Times New Roman"));
    EXPECT_FALSE(m_doc.saved());
    ASSERT_EQ(m_doc.undoCount(), 1);
    // The single entry, at index 1, must have kind 14.
    EXPECT_EQ(m_doc.undoStack[1].kind, 14);
    ASSERT_TRUE(Undo(m_doc));
    // One undo brings back the whole record exactly.
    EXPECT_EQ(m_doc.spaces[1], before);
}

TEST_F(CoordinateOptions, BadFrameBoundIsRefusedAndKept)
{
    const SpaceRecord before = m_doc.spaces[1];
    // "3+" cannot be evaluated, so confirming must be refused.
    Control<QLineEdit>("frameRight")->setText(QStringLiteral("3+"));
    int seen = 0;
    test::OnNextModal([](QWidget*) {}, &seen);
    Control<QPushButton>("Dongy")->click();
    EXPECT_EQ(seen, 1);
    // The dialog stays open and is not accepted.
    EXPECT_NE(m_dialog->result(), QDialog::Accepted);
    // The bad text stays in the box for the user to correct.
    EXPECT_EQ(Control<QLineEdit>("frameRight")->text(), QStringLiteral("3+"));
    EXPECT_EQ(m_doc.spaces[1], before);
    EXPECT_EQ(m_doc.undoCount(), 0);
}

TEST_F(CoordinateOptions, DefaultsThenCancelLeaveTheSpace)
{
    const SpaceRecord before = m_doc.spaces[1];
    // Macdinh asks before it resets, and answering Yes lets it reset the controls.
    Answer(QMessageBox::Yes);
    Control<QPushButton>("Macdinh")->click();
    EXPECT_TRUE(Control<QRadioButton>("planeKind0")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("showGrid")->isChecked());
    EXPECT_EQ(Control<ColourButton>("mainGridColour")->Colour(), 12632256);
    EXPECT_EQ(Control<QComboBox>("xAxisSymbol")->currentText(), QStringLiteral("x"));
    EXPECT_FALSE(Control<QCheckBox>("limitFrame")->isChecked());
    Control<QPushButton>("Huybo")->click();
    // Defaults change only the controls, so cancelling leaves the space and the saved state
    // untouched.
    EXPECT_EQ(m_doc.spaces[1], before);
    EXPECT_TRUE(m_doc.saved());
}

TEST_F(CoordinateOptions, ApplyToAllIsOneUndo)
{
    const SpaceRecord first = m_doc.spaces[1];
    const SpaceRecord second = m_doc.spaces[2];
    // Only space 1's controls are edited, and space 2 receives them through Apdungtatca.
    Control<QComboBox>("xUnitKind")->setCurrentIndex(2);
    Answer(QMessageBox::Yes);
    Control<QPushButton>("Apdungtatca")->click();
    EXPECT_EQ(m_doc.spaces[2].xUnitKind, 2);
    // Space 2 also takes space 1's planeKind of 1, but it keeps its own name.
    EXPECT_EQ(m_doc.spaces[2].planeKind, 1);
    EXPECT_EQ(m_doc.spaces[2].name, second.name);
    // Changing two spaces still makes a single undo entry.
    ASSERT_EQ(m_doc.undoCount(), 1);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.spaces[1], first);
    EXPECT_EQ(m_doc.spaces[2], second);
}

} // namespace
