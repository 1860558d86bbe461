/*
 * Exercises the background dialog on a three-space document whose current space 2 has a two-colour
 * gradient. Each test starts from a saved state with an empty undo stack. It works the dialog's
 * controls by object name, then checks the space records, the saved flag and the undo stack. Apply
 * changes only the current space, apply-to-all asks first and changes every space, and cancel
 * changes nothing. Each applied change is undone by a single Undo.
 */
#include "ui/FBackground.h"

#include "ui/ColourButton.h"
#include "document/Document.h"
#include "document/UndoStack.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

using namespace kurvex;

namespace {

class BackgroundDialog : public ::testing::Test {
protected:
    // ResetDocument leaves one space and AddSpace adds two more, giving spaces 1 to 3. Space 3
    // gets its own first colour so the tests can see it left alone. Setting savedChangeId equal to
    // changeId marks the document saved, and 65280 and 16711680 are the green and blue the preview
    // check looks for.
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);
        AddSpace(m_doc);
        AddSpace(m_doc);
        m_doc.currentSpace = 2;
        m_doc.spaces[2].backgroundKind = 2;
        m_doc.spaces[2].backColour1 = 65280;
        m_doc.spaces[2].backColour2 = 16711680;
        m_doc.spaces[3].backColour1 = 255;
        m_doc.savedChangeId = m_doc.changeId = 7;
        m_doc.undoStack.Clear();
        m_dialog = std::make_unique<FBackground>(m_doc);
    }

    // Finds a child control by object name and records a failure naming it when it is absent.
    template <typename T>
    T* Control(const char* name) const
    {
        T* control = m_dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    Document m_doc;
    std::unique_ptr<FBackground> m_dialog;
};

// Background kind 2 opens the second tab with combo entry 1 and Daomau checked, and ChosenKind
// reports 2 back.
TEST_F(BackgroundDialog, OpensOnTheSpaceBackground)
{
    EXPECT_EQ(Control<QTabWidget>("tabs")->currentIndex(), 1);
    EXPECT_EQ(Control<QComboBox>("Kieuchuyenmau")->currentIndex(), 1);
    EXPECT_EQ(Control<ColourButton>("Chonmau1")->Colour(), 65280);
    EXPECT_EQ(Control<ColourButton>("Chonmau2")->Colour(), 16711680);
    EXPECT_TRUE(Control<QCheckBox>("Daomau")->isChecked());
    EXPECT_EQ(m_dialog->ChosenKind(), 2);
    // The preview shows the gradient: green at the left, blue at the right.
    const QImage preview = Control<QLabel>("preview")->pixmap().toImage();
    EXPECT_GT(qGreen(preview.pixel(1, 60)), 200);
    EXPECT_GT(qBlue(preview.pixel(preview.width() - 2, 60)), 200);
}

// On tab 0, a black single colour gives kind 0 and turns the axis and number colours white
// (16777215), while space 3 keeps its colour. The single undo entry is numbered from 1 and has
// kind 14, and undoing it restores the whole record.
TEST_F(BackgroundDialog, BlackSingleColourTurnsAxesWhiteWithOneUndo)
{
    const SpaceRecord before = m_doc.spaces[2];
    Control<QTabWidget>("tabs")->setCurrentIndex(0);
    Control<ColourButton>("Chonmau1")->SetColour(0);
    Control<QPushButton>("Apdung")->click();
    const SpaceRecord& space = m_doc.spaces[2];
    EXPECT_EQ(space.backgroundKind, 0);
    EXPECT_EQ(space.backColour1, 0);
    EXPECT_EQ(space.axisColour, 16777215);
    EXPECT_EQ(space.numberColour, 16777215);
    EXPECT_EQ(m_doc.spaces[3].backColour1, 255);
    EXPECT_FALSE(m_doc.saved());
    ASSERT_EQ(m_doc.undoCount(), 1);
    EXPECT_EQ(m_doc.undoStack[1].kind, 14);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.spaces[2], before);
}

// Combo entry 0 with Daomau unchecked gives kind 1. OnNextModal answers the confirmation box that
// the click opens. No leaves the document untouched. Yes gives all three spaces kind 1 and the
// first colour without touching their axis colours, and one Undo restores every space.
TEST_F(BackgroundDialog, ApplyToAllAsksAndIsUndoneAsOne)
{
    std::vector<SpaceRecord> before(m_doc.spaces.begin(), m_doc.spaces.end());
    Control<QComboBox>("Kieuchuyenmau")->setCurrentIndex(0);
    Control<QCheckBox>("Daomau")->setChecked(false);

    // "No" changes nothing and keeps the dialog open.
    test::OnNextModal([](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click();
    });
    Control<QPushButton>("Apdungtatca")->click();
    EXPECT_EQ(m_doc.undoCount(), 0);
    EXPECT_EQ(m_doc.spaces[1].backgroundKind, 0);

    test::OnNextModal([](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    });
    Control<QPushButton>("Apdungtatca")->click();
    for (int s = 1; s <= 3; ++s) {
        EXPECT_EQ(m_doc.spaces[s].backgroundKind, 1) << s;
        EXPECT_EQ(m_doc.spaces[s].backColour1, 65280) << s;
        EXPECT_EQ(m_doc.spaces[s].axisColour, before[std::size_t(s - 1)].axisColour) << s;
    }
    ASSERT_EQ(m_doc.undoCount(), 1);
    ASSERT_TRUE(Undo(m_doc));
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(m_doc.spaces[s], before[std::size_t(s - 1)]) << s;
}

// Huybo discards the pending colour, so the record and the saved state are unchanged.
TEST_F(BackgroundDialog, CancelChangesNothing)
{
    const SpaceRecord before = m_doc.spaces[2];
    Control<ColourButton>("Chonmau1")->SetColour(0);
    Control<QPushButton>("Huybo")->click();
    EXPECT_EQ(m_doc.spaces[2], before);
    EXPECT_TRUE(m_doc.saved());
}

} // namespace
