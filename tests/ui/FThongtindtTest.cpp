/*
 * Widget tests for the FThongtindt dialog over a document that holds one function and two points
 * and is marked saved. SetUp builds the dialog, and each test reaches its controls by object name
 * through Control. The tests check what the dialog shows, how enabled states follow a tick, and
 * what the Dongy and Huybo buttons leave in the document and its undo stack. Confirming must apply
 * all edits as one undoable change, and cancelling must leave the document saved with no undo
 * entries.
 */
#include "ui/FThongtindt.h"

#include "document/Document.h"
#include "document/UndoStack.h"
#include "engine/EvaluatorContext.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace kurvex;

namespace {

class PropertiesDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The shared QApplication must exist before any widget is made.
        test::App();
        ResetDocument(m_doc);
        // The expected title "parabol" comes from this path once the folder and the ".dths" ending
        // are stripped.
        m_doc.fileName = QStringLiteral("/home/an/bai tap/parabol.dths");
        m_doc.info.author = QStringLiteral("An");
        // Coordinates start hidden, so the dialog opens with its coordinate-dependent controls
        // disabled.
        m_doc.info.showPointCoordinates = false;
        m_doc.info.decimals = 4;
        FunctionRecord f;
        f.formula = QStringLiteral("x^2");
        AddFunction(m_doc, f, false);
        AddPoint(m_doc, PointRecord{}, false);
        AddPoint(m_doc, PointRecord{}, false);
        // Marks the setup edits as saved, so the tests can tell whether the dialog itself changed
        // the document.
        m_doc.savedChangeId = m_doc.changeId;
        // The dialog is made last, after the document holds everything it should show.
        m_dialog = std::make_unique<FThongtindt>(m_doc, m_context, QSize(640, 480));
    }

    template <typename T>
    T* Control(const char* name) const
    {
        // EXPECT rather than ASSERT lets the helper return a value: a missing name fails the test
        // and returns null.
        T* control = m_dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    Document m_doc;
    EvaluatorContext m_context;
    std::unique_ptr<FThongtindt> m_dialog;
};

TEST_F(PropertiesDialog, OpensShowingTheDocument)
{
    EXPECT_EQ(Control<QLabel>("documentName")->text(), QStringLiteral("parabol"));
    EXPECT_EQ(Control<QLineEdit>("fileName")->text(), m_doc.fileName);
    EXPECT_TRUE(Control<QLineEdit>("fileName")->isReadOnly());
    EXPECT_EQ(Control<QLineEdit>("headerText")->text(), CurrentHeaderText);
    EXPECT_EQ(Control<QLineEdit>("author")->text(), QStringLiteral("An"));
    const QString details = Control<QPlainTextEdit>("details")->toPlainText();
    // The details box has five lines, and with the setup above two of them carry the function
    // count 1 and the point count 2.
    EXPECT_EQ(details.split(u'\n').size(), 5);
    EXPECT_TRUE(details.contains(QStringLiteral("Số lượng hàm số: 1"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Số lượng điểm: 2"))) << details.toStdString();
    // The combo index equals the number of decimals, so the document's 4 selects index 4.
    EXPECT_EQ(Control<QComboBox>("decimals")->currentIndex(), 4);
    // Coordinates hidden: their finer options are disabled, and follow the tick at once.
    EXPECT_FALSE(Control<QCheckBox>("restoreExact")->isEnabled());
    EXPECT_FALSE(Control<QComboBox>("decimals")->isEnabled());
    Control<QCheckBox>("showPointCoordinates")->setChecked(true);
    EXPECT_TRUE(Control<QCheckBox>("restoreExact")->isEnabled());
    EXPECT_TRUE(Control<QComboBox>("decimals")->isEnabled());
}

TEST_F(PropertiesDialog, DocumentNames)
{
    // An unnamed document gets a fixed title instead of one taken from a file name.
    EXPECT_EQ(FThongtindt::DocumentName(UnnamedDocument), QStringLiteral("Do thi moi"));
    // Backslash folders are stripped as well as slash folders.
    EXPECT_EQ(FThongtindt::DocumentName(QStringLiteral("C:\\tai lieu\\hinh.dths")),
              QStringLiteral("hinh"));
    // Only the last ending is removed, and dots in folder names are ignored: "/a.b/c.d.dths" gives
    // "c.d".
    EXPECT_EQ(FThongtindt::DocumentName(QStringLiteral("/a.b/c.d.dths")), QStringLiteral("c.d"));
}

TEST_F(PropertiesDialog, ConfirmStoresOneUndoableChange)
{
    // Copied before editing, so that the undo can be checked against the whole record.
    const DocumentInfo before = m_doc.info;
    Control<QLineEdit>("author")->setText(QStringLiteral("Bình"));
    Control<QCheckBox>("fillPointLabels")->setChecked(true);
    Control<QCheckBox>("showPointCoordinates")->setChecked(true);
    // Index 6 must store 6 decimals, by the same index-to-count rule.
    Control<QComboBox>("decimals")->setCurrentIndex(6);
    Control<QPushButton>("Dongy")->click();

    EXPECT_EQ(m_dialog->result(), QDialog::Accepted);
    EXPECT_EQ(m_doc.info.author, QStringLiteral("Bình"));
    EXPECT_TRUE(m_doc.info.fillPointLabels);
    EXPECT_TRUE(m_doc.info.showPointCoordinates);
    EXPECT_EQ(m_doc.info.decimals, 6);
    // A field left untouched in the dialog keeps its value.
    EXPECT_EQ(m_doc.info.headerText, before.headerText);
    EXPECT_FALSE(m_doc.saved());
    ASSERT_EQ(m_doc.undoCount(), 1);
    // Undo entries are numbered from 1, so index 1 is the only entry, and its kind must be 19.
    EXPECT_EQ(m_doc.undoStack[1].kind, 19);
    ASSERT_TRUE(Undo(m_doc));
    // One undo restores every edited field at once.
    EXPECT_EQ(m_doc.info, before);
}

TEST_F(PropertiesDialog, CancelChangesNothing)
{
    Control<QLineEdit>("author")->setText(QStringLiteral("Bình"));
    Control<QCheckBox>("showPointNames")->setChecked(false);
    Control<QPushButton>("Huybo")->click();
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
    EXPECT_EQ(m_doc.info.author, QStringLiteral("An"));
    // Although showPointNames was unticked in the dialog, it stays true in the document after
    // cancelling.
    EXPECT_TRUE(m_doc.info.showPointNames);
    EXPECT_TRUE(m_doc.saved());
    EXPECT_EQ(m_doc.undoCount(), 0);
}

} // namespace
