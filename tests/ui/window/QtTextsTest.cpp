// Qt's own dialogs speak Vietnamese: the window's file dialog and its
// Yes/No/Cancel question show our texts when Qt has no Vietnamese of its own.

#include "tests/ui/MainWindowFixture.h"

#include "ui/window/QtTexts.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace kurvex;

namespace {

/// Every text the user can read in `dialog`: labels, buttons, its title.
QStringList ShownTexts(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisibleTo(dialog))
            texts << l->text();
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(dialog))
            texts << b->text() << b->toolTip();
    return texts;
}

/// No English word a teacher would meet in these dialogs.
void ExpectNoEnglish(const QStringList& texts)
{
    for (const char* word : {"Look in", "File", "name", "type", "Save", "Open", "Cancel", "Yes", "No",
                             "Back", "Forward", "Parent", "Folder", "View", "OK"})
        for (const QString& text : texts)
            EXPECT_FALSE(QString(text).remove(QLatin1Char('&')).contains(QLatin1String(word)))
                << word << " in " << text.toStdString();
}

class QtTextsTest : public test::MainWindowFixture {};

} // namespace

TEST_F(QtTextsTest, FileDialogAndQuestionsAreVietnamese)
{
    // The folder has no "translations": our own texts (Debian ships no
    // Vietnamese for Qt either).
    const bool qtOwn = InstallQtTexts(m_program.path());

    // The window's own file chooser, not the test's.
    F_Dothi window(MainWindowPaths{m_data.path(), m_program.path()});
    int seen = 0;
    test::OnNextModal(
        [qtOwn](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            if (!qtOwn) {
                EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
                          QString::fromUtf8("Tìm trong:"));
                EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("fileNameLabel"))->text(),
                          QString::fromUtf8("&Tên tập tin:"));
                auto* box = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
                EXPECT_EQ(box->button(QDialogButtonBox::Save)->text(), QString::fromUtf8("&Lưu"));
                EXPECT_EQ(box->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("Hủy bỏ"));
            }
            ExpectNoEnglish(ShownTexts(dialog));
        },
        &seen);
    EXPECT_TRUE(window.chooseFile(true, QDir(m_data.path()).filePath(QStringLiteral("a.dths"))).isEmpty());
    EXPECT_EQ(seen, 1);

    // The question before a document is closed unsaved: Có, Không, Hủy bỏ.
    window.StartUp(QString());
    window.Command("Themkg")->trigger();
    test::OnNextModal(
        [qtOwn](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            if (!qtOwn) {
                EXPECT_EQ(box->button(QMessageBox::Yes)->text(), QString::fromUtf8("&Có"));
                EXPECT_EQ(box->button(QMessageBox::No)->text(), QString::fromUtf8("&Không"));
                EXPECT_EQ(box->button(QMessageBox::Cancel)->text(), QString::fromUtf8("Hủy bỏ"));
            }
            ExpectNoEnglish(ShownTexts(box));
        },
        &seen);
    EXPECT_FALSE(window.AskToSave(true));  // closed: as cancel
    EXPECT_EQ(seen, 2);
    MarkSaved(window.Doc());
}

TEST_F(QtTextsTest, OtherTextsPassThrough)
{
    InstallQtTexts(m_program.path());
    // Our own texts and Qt texts the table does not know stay as they are.
    EXPECT_EQ(QCoreApplication::translate("F_Dothi", "Tệp"), QString::fromUtf8("Tệp"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Something else"), QStringLiteral("Something else"));
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QString::fromUtf8("&Dán"));
    // Installing twice is harmless.
    InstallQtTexts(m_program.path());
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QString::fromUtf8("&Không"));
}
