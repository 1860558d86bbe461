/*
 * Tests the label editor dialog FThemnhan by driving its child widgets, found by object name,
 * against a real Document and EvaluatorContext. SetUp gives the document a current background
 * colour and then builds a fresh editor from it. Each test sets controls and confirms through the
 * editor, by calling Confirm or by sending a key event. It then checks the stored label record,
 * the latest undo entry and the message numbers that test::MessagesOf gathered during the call.
 */
#include "ui/editors/FThemnhan.h"

#include "ui/editors/ColourButton.h"

#include "document/file/LabelText.h"
#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/objects/FontChoice.h"
#include "tests/ui/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using namespace kurvex;

namespace {

class LabelEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The application object must exist before any widget is constructed.
        test::App();
        // The colour is set before the editor is built, because the editor takes its starting
        // colours from it: the background button shows it and the text colour is its contrast
        // colour.
        m_doc.current().backColour1 = 0x204060;
        m_editor = std::make_unique<FThemnhan>(m_doc, m_context);
    }
    template <typename T>
    T* Control(const char* name) const
    {
        // EXPECT is used because gtest's ASSERT macros need a void-returning function, so a
        // missing control is reported with its name and null is returned.
        T* control = m_editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    std::vector<int> Confirm() const
    {
        // Returns the numbers of the messages raised while confirming; an empty vector means the
        // editor accepted the input without complaint.
        return test::MessagesOf([this] { m_editor->Confirm(); });
    }

    Document m_doc;
    EvaluatorContext m_context;
    // Declared after the document and context, so it is destroyed before the objects it was built
    // from.
    std::unique_ptr<FThemnhan> m_editor;
};

} // namespace

TEST_F(LabelEditor, AddsTheLabelWithItsStoredTextAndLook)
{
    EXPECT_EQ(Control<ColourButton>("mau")->Colour(), ContrastColour(0x204060));
    EXPECT_EQ(Control<ColourButton>("maunen")->Colour(), 0x204060);
    // Vietnamese letters, a newline and symbols check that non-ASCII text survives storage.
    const QString content = QString::fromUtf8("Đồ thị hàm số\ny = x² ≥ 0 ∞");
    m_editor->Content()->setPlainText(content);
    // A special character goes to the end of the content.
    QMenu* menu = Control<QToolButton>("kitu")->menu();
    menu->actions()[0]->menu()->actions()[7]->trigger();  // π
    Control<QAction>("dam")->setChecked(true);
    Control<QAction>("gachthan")->setChecked(true);
    Control<QComboBox>("size")->setCurrentText(QStringLiteral("16"));
    Control<QComboBox>("rotation")->setCurrentText(QStringLiteral("45"));
    Control<QComboBox>("anchor")->setCurrentIndex(3);
    Control<QCheckBox>("fill")->setChecked(true);
    // A comma decimal separator is accepted, giving x = 1.5.
    Control<QLineEdit>("x")->setText(QStringLiteral("1,5"));
    // Coordinates are evaluated as expressions through the context, so "pi" becomes about 3.14159.
    Control<QLineEdit>("y")->setText(QStringLiteral("pi"));
    EXPECT_TRUE(Confirm().empty());
    ASSERT_EQ(m_doc.labelCount(), 1);
    // Labels are indexed from 1.
    const LabelRecord& l = m_doc.labels[1];
    // The stored text is an encoded form that LoadLabelText decodes. Newlines come back as CRLF,
    // and the loop below shows that every stored character is ASCII.
    EXPECT_EQ(LoadLabelText(l.text),
              QString(content).replace("\n", "\r\n") + QString::fromUtf8("π"));
    for (const QChar c : l.text)
        EXPECT_LT(c.unicode(), 128);
    EXPECT_EQ(l.x, 1.5);
    EXPECT_NEAR(l.y, 3.14159265358979, 1e-12);
    EXPECT_EQ(l.rotation, 45);
    EXPECT_EQ(l.anchor, 3);
    EXPECT_TRUE(l.font.bold);
    EXPECT_FALSE(l.font.italic);
    EXPECT_TRUE(l.font.strikethrough);
    EXPECT_EQ(l.font.size, 16.0f);
    EXPECT_TRUE(l.fillBackground);
    EXPECT_EQ(l.textColour, ContrastColour(0x204060));
    EXPECT_TRUE(l.visible);
    // Adding a label records undo kind 7; editing one records kind 8.
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 7);
    EXPECT_EQ(m_editor->result(), QDialog::Accepted);
}

TEST_F(LabelEditor, RotationOutOfRangeAndBadNumbersAreRefused)
{
    m_editor->Content()->setPlainText(QStringLiteral("a"));
    QComboBox* rotation = Control<QComboBox>("rotation");
    rotation->setCurrentText(QStringLiteral("-400"));
    // Rotation -400 is rejected with message 26 as soon as editing finishes, and again on Confirm.
    EXPECT_EQ(test::MessagesOf([rotation] { emit rotation->lineEdit()->editingFinished(); }),
              std::vector<int>{26});
    EXPECT_EQ(Confirm(), std::vector<int>{26});
    rotation->setCurrentText(QStringLiteral("0"));
    Control<QLineEdit>("x")->setText(QStringLiteral("3q"));
    // A malformed coordinate gives message 5. Neither refusal adds a label or marks the document
    // changed.
    EXPECT_EQ(Confirm(), std::vector<int>{5});
    EXPECT_EQ(m_doc.labelCount(), 0);
    EXPECT_TRUE(m_doc.saved());
}

TEST_F(LabelEditor, EditingLoadsAndReplacesWithUndo)
{
    LabelRecord l;
    // The stored text uses CRLF; the editor shows it with plain LF newlines.
    l.text = StoreLabelText(QString::fromUtf8("Nhãn\r\ncũ"));
    l.x = -2;
    l.y = 0.5;
    l.anchor = 2;
    l.rotation = -90;
    l.visible = false;
    l.font.italic = true;
    l.font.size = 20;
    l.textColour = 255;
    ASSERT_TRUE(AddLabel(m_doc, l, false));
    ASSERT_TRUE(m_editor->OpenForEditing(1));
    EXPECT_EQ(m_editor->windowTitle(), QStringLiteral("Sua doi nhan..."));
    EXPECT_EQ(m_editor->Content()->toPlainText(), QString::fromUtf8("Nhãn\ncũ"));
    EXPECT_EQ(Control<QComboBox>("rotation")->currentText(), QStringLiteral("-90"));
    EXPECT_EQ(Control<QComboBox>("anchor")->currentIndex(), 2);
    EXPECT_TRUE(Control<QAction>("nghieng")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("x")->text(), QStringLiteral("-2"));
    m_editor->Content()->appendPlainText(QStringLiteral("!"));
    // Escape in the content box confirms, as "Đồng ý" does.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_TRUE(test::MessagesOf([&] { QApplication::sendEvent(m_editor->Content(), &escape); })
                    .empty());
    ASSERT_EQ(m_doc.labelCount(), 1);
    EXPECT_TRUE(LoadLabelText(m_doc.labels[1].text).endsWith(QStringLiteral("!")));
    EXPECT_FALSE(m_doc.labels[1].visible);
    EXPECT_TRUE(m_doc.labels[1].font.italic);
    EXPECT_EQ(m_doc.labels[1].rotation, -90);
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 8);
    // Undo brings back the record exactly as it was added, compared field by field.
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.labels[1], l);

    // Confirmed unchanged, the label keeps exactly its text and look.
    ASSERT_TRUE(m_editor->OpenForEditing(1));
    EXPECT_TRUE(Confirm().empty());
    EXPECT_EQ(m_doc.labels[1], l);
}

TEST_F(LabelEditor, PickFillsThePosition)
{
    std::vector<PickMode> asked;
    QObject::connect(m_editor.get(), &FThemnhan::pickRequested,
                     [&asked](PickMode mode) { asked.push_back(mode); });
    m_editor->show();
    // Picking hides the dialog and asks for a label position; DeliverPick shows it again and
    // writes the coordinates in their shortest form.
    Control<QPushButton>("pick")->click();
    EXPECT_TRUE(m_editor->isHidden());
    ASSERT_EQ(asked, std::vector<PickMode>{PickMode::LabelPosition});
    m_editor->DeliverPick(4, -1.5);
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(Control<QLineEdit>("x")->text(), QStringLiteral("4"));
    EXPECT_EQ(Control<QLineEdit>("y")->text(), QStringLiteral("-1.5"));
    // Hidden again so the shown window does not outlive the test.
    m_editor->hide();
}

TEST_F(LabelEditor, ShowsTheLabelInTheFaceTheGraphDrawsAndKeepsItsName)
{
    // The graph draws a label in the face it names when installed, else in
    // the shared fallback; the editor shows the same face, for a new label
    // (named "Times New Roman") and for one whose face is missing, and the
    // stored name stays what the label names.
    const auto graphFace = [](const QString& name, double size) {
        // QFontInfo reports the family Qt actually resolved, not the name that was requested.
        return QFontInfo(MakeFont(name, size, false, false, false, false)).family().toStdString();
    };
    const auto shownFace = [](const FThemnhan& e) {
        return QFontInfo(e.Content()->font()).family().toStdString();
    };
    // A new label starts as Times New Roman at size 12.75.
    EXPECT_EQ(shownFace(*m_editor), graphFace(QStringLiteral("Times New Roman"), 12.75));
    m_editor->Content()->setPlainText(QStringLiteral("A"));
    EXPECT_TRUE(Confirm().empty());
    ASSERT_EQ(m_doc.labelCount(), 1);
    EXPECT_EQ(m_doc.labels[1].font.name, QStringLiteral("Times New Roman"));

    m_doc.labels[1].font.name = QStringLiteral("No Such Face Anywhere");
    m_doc.labels[1].font.size = 14;
    // A second editor is built on the same document so that it loads the renamed, missing face.
    FThemnhan editor(m_doc, m_context);
    ASSERT_TRUE(editor.OpenForEditing(1));
    EXPECT_EQ(shownFace(editor), FallbackFontFamily().toStdString());
    EXPECT_EQ(shownFace(editor), graphFace(QStringLiteral("No Such Face Anywhere"), 14));
    // Messages are ignored here; only the stored face name is checked.
    test::MessagesOf([&] { editor.Confirm(); });
    EXPECT_EQ(m_doc.labels[1].font.name, QStringLiteral("No Such Face Anywhere"));
}
