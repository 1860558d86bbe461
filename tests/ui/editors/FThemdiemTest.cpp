/*
 * Tests the point editor, which adds a point to the current space or edits a stored one, and
 * NextPointName, which supplies the editor's default name. Each test builds an FThemdiem on a
 * fresh document, evaluator context and DefaultColour, finds its widgets by object name through
 * Control, types into them, then calls Confirm or presses Enter. Results are read from the
 * document's 1-based point list, its undo stack and the message numbers test::MessagesOf collects.
 * Picking on the graph takes two calls: the editor hides and emits pickRequested, and DeliverPick
 * later fills the coordinates and shows it again.
 */
#include "ui/editors/FThemdiem.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/DefaultColour.h"

#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "engine/formula/EvaluatorContext.h"
#include "tests/ui/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kurvex;

namespace {

class PointEditor : public ::testing::Test {
protected:
    void SetUp() override { test::App(); }

    std::unique_ptr<FThemdiem> Open()
    {
        return std::make_unique<FThemdiem>(m_doc, m_context, m_colours);
    }
    template <typename T>
    static T* Control(QWidget* editor, const char* name)
    {
        // Looks the child up by object name; a missing one fails the test with that name but is
        // still returned as null.
        T* control = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void AddNamed(const char* name, int space)
    {
        // Adds a named point to the given space straight into the document, without the editor.
        PointRecord p;
        p.name = QString::fromLatin1(name);
        p.space = space;
        ASSERT_TRUE(AddPoint(m_doc, p, false));
    }

    Document m_doc;
    EvaluatorContext m_context;
    DefaultColour m_colours;
};

} // namespace

TEST_F(PointEditor, NextPointNameSkipsTheNamesOfTheCurrentSpaceOnly)
{
    // An empty document offers the first letter.
    EXPECT_EQ(NextPointName(m_doc), QStringLiteral("A"));
    ASSERT_TRUE(AddSpace(m_doc));
    m_doc.currentSpace = 1;
    AddNamed("A", 1);
    AddNamed("B", 1);
    AddNamed("D", 1);
    AddNamed("C", 2);
    AddNamed("c", 1);  // case counts
    // A, B and D are taken in space 1, while C lives in space 2 and c differs in case, so C is the
    // first free name.
    EXPECT_EQ(NextPointName(m_doc), QStringLiteral("C"));
    // C to Z, skipping D which is already there, takes every capital in space 1, so no name is
    // left and a null QString comes back.
    for (char c = 'C'; c <= 'Z'; ++c)
        if (c != 'D')
            AddNamed(std::string(1, c).c_str(), 1);
    EXPECT_EQ(NextPointName(m_doc), QString());
}

TEST_F(PointEditor, AddsThePointWithUndoAndAConstantExpressionOrDecimalComma)
{
    AddNamed("A", 1);
    auto editor = Open();
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Them diem..."));
    // With A present the editor proposes B.
    EXPECT_EQ(Control<QComboBox>(editor.get(), "name")->currentText(), QStringLiteral("B"));
    // The colour button is hidden while adding, yet the colour set on it below is still stored.
    EXPECT_TRUE(Control<ColourButton>(editor.get(), "colour")->isHidden());
    // "1,5" uses a decimal comma and "-sqrt(4)" is a constant expression; they are stored as 1.5
    // and -2.
    Control<QLineEdit>(editor.get(), "x")->setText(QStringLiteral("1,5"));
    Control<QLineEdit>(editor.get(), "y")->setText(QStringLiteral("-sqrt(4)"));
    Control<QCheckBox>(editor.get(), "projection")->setChecked(false);
    Control<QCheckBox>(editor.get(), "contrast")->setChecked(false);
    Control<ColourButton>(editor.get(), "colour")->SetColour(65280);
    // A confirmed addition advances the default colour, so Current differs afterwards.
    const std::int32_t before = m_colours.Current();
    EXPECT_TRUE(test::MessagesOf([&] { editor->Confirm(); }).empty());
    ASSERT_EQ(m_doc.pointCount(), 2);
    const PointRecord& p = m_doc.points[2];
    EXPECT_EQ(p.name, QStringLiteral("B"));
    EXPECT_EQ(p.x, 1.5);
    EXPECT_EQ(p.y, -2);
    EXPECT_FALSE(p.projectionLines);
    EXPECT_FALSE(p.contrastColour);
    EXPECT_EQ(p.colour, 65280);
    EXPECT_TRUE(p.visible);
    // An addition is undo entry kind 4, and the dialog closes accepted.
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 4);
    EXPECT_NE(m_colours.Current(), before);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
}

TEST_F(PointEditor, RefusesWhatIsNotAConstantAndAFullDocument)
{
    auto editor = Open();
    // Each y fails as a constant: trailing letters, the variable x, an empty box and a division by
    // zero, each with message 5 and no point.
    for (const char* bad : {"2abc", "x+1", "", "1/0"}) {
        SCOPED_TRACE(bad);
        Control<QLineEdit>(editor.get(), "y")->setText(QString::fromLatin1(bad));
        EXPECT_EQ(test::MessagesOf([&] { editor->Confirm(); }), std::vector<int>{5});
        EXPECT_EQ(m_doc.pointCount(), 0);
    }
    // "Thêm tiếp" checks at each addition: the 256th point of a space is refused.
    Control<QLineEdit>(editor.get(), "y")->setText(QStringLiteral("0"));
    // x is left as the editor filled it and the confirms below still pass, so its opening text is
    // a valid coordinate.
    Control<QCheckBox>(editor.get(), "addMore")->setChecked(true);
    for (int i = 0; i < MaxObjectsPerSpace; ++i)
        ASSERT_TRUE(test::MessagesOf([&] { editor->Confirm(); }).empty());
    // changeId is captured to show that the refused confirm changes nothing in the document.
    const std::uint64_t change = m_doc.changeId;
    EXPECT_EQ(test::MessagesOf([&] { editor->Confirm(); }), std::vector<int>{20});
    EXPECT_EQ(m_doc.pointCount(), MaxObjectsPerSpace);
    EXPECT_EQ(m_doc.changeId, change);
}

TEST_F(PointEditor, EditingKeepsVisibilityAndSpaceAndUndoesCleanly)
{
    // The point lives in space 2 while space 1 is current, to show that editing does not move it.
    ASSERT_TRUE(AddSpace(m_doc));
    PointRecord p;
    p.space = 2;
    p.name = QStringLiteral("M1");
    p.x = 0.25;
    p.y = -4;
    p.visible = false;
    p.contrastColour = false;
    p.colour = 16711680;
    ASSERT_TRUE(AddPoint(m_doc, p, false));
    m_doc.currentSpace = 1;
    auto editor = Open();
    // The argument is the 1-based point index.
    ASSERT_TRUE(editor->OpenForEditing(1));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Sua doi diem..."));
    // The stored 0.25 comes back as its shortest decimal text.
    EXPECT_EQ(Control<QLineEdit>(editor.get(), "x")->text(), QStringLiteral("0.25"));
    EXPECT_EQ(Control<QComboBox>(editor.get(), "name")->currentText(), QStringLiteral("M1"));
    // Editing hides addMore and shows the colour button, the reverse of adding.
    EXPECT_TRUE(Control<QCheckBox>(editor.get(), "addMore")->isHidden());
    EXPECT_FALSE(Control<ColourButton>(editor.get(), "colour")->isHidden());
    Control<QLineEdit>(editor.get(), "x")->setText(QStringLiteral("3"));
    EXPECT_TRUE(test::MessagesOf([&] { editor->Confirm(); }).empty());
    EXPECT_EQ(m_doc.pointCount(), 1);
    EXPECT_EQ(m_doc.points[1].x, 3);
    EXPECT_EQ(m_doc.points[1].space, 2);
    EXPECT_FALSE(m_doc.points[1].visible);
    // An edit is undo entry kind 5; Undo restores a record equal to p.
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 5);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.points[1], p);
}

TEST_F(PointEditor, PickFillsTheCoordinates)
{
    auto editor = Open();
    std::vector<PickMode> asked;
    QObject::connect(editor.get(), &FThemdiem::pickRequested,
                     [&asked](PickMode mode) { asked.push_back(mode); });
    editor->show();
    // The click hides the editor and asks for PickMode::Point, whose numeric code is 2.
    Control<QPushButton>(editor.get(), "pick")->click();
    EXPECT_TRUE(editor->isHidden());
    ASSERT_EQ(asked, std::vector<PickMode>{PickMode::Point});
    EXPECT_EQ(PickCode(asked[0]), 2);
    // DeliverPick writes both coordinates in shortest form and shows the editor again.
    editor->DeliverPick(1.75, -0.5);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(Control<QLineEdit>(editor.get(), "x")->text(), QStringLiteral("1.75"));
    EXPECT_EQ(Control<QLineEdit>(editor.get(), "y")->text(), QStringLiteral("-0.5"));
    editor->hide();
}

// Enter confirms once, from whichever box it is pressed in: one message for
// a bad coordinate, the editor stays open with that box marked; with "Thêm
// tiếp" one Enter adds one point.
TEST_F(PointEditor, EnterConfirmsOnceFromEveryBox)
{
    auto editor = Open();
    editor->show();
    auto* x = Control<QLineEdit>(editor.get(), "x");
    auto* y = Control<QLineEdit>(editor.get(), "y");
    QLineEdit* name = Control<QComboBox>(editor.get(), "name")->lineEdit();
    // y holds a bad value through the whole first loop, so Enter in every box hits the same fault.
    y->setText(QStringLiteral("abc"));
    for (QLineEdit* box : {x, y, name}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_EQ(test::MessagesOf([box] { QTest::keyClick(box, Qt::Key_Return); }),
                  std::vector<int>{5});
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->focusWidget(), y);  // the box at fault, its text kept
        EXPECT_EQ(y->text(), QStringLiteral("abc"));
        EXPECT_EQ(m_doc.pointCount(), 0);
    }

    // With a valid y and addMore ticked, each Enter adds exactly one point whichever box has
    // focus; this loop uses Key_Enter, the first Key_Return.
    y->setText(QStringLiteral("2"));
    Control<QCheckBox>(editor.get(), "addMore")->setChecked(true);
    for (QLineEdit* box : {x, y, name}) {
        SCOPED_TRACE(box->objectName().toStdString());
        const int before = m_doc.pointCount();
        EXPECT_TRUE(test::MessagesOf([box] { QTest::keyClick(box, Qt::Key_Enter); }).empty());
        EXPECT_EQ(m_doc.pointCount(), before + 1);
    }
    editor->hide();
}
