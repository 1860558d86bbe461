// The start page: keeping the backup of an earlier run elsewhere goes
// through the same protected write as saving, and its captions show their
// ampersands as text.

#include "tests/ui/EditorTestSupport.h"
#include "tests/ui/MainWindowFixture.h"

#include "document/file/BackupCopy.h"
#include "ui/window/FWelcome.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>

using namespace kurvex;

namespace {

class StartPage : public test::MainWindowFixture {
protected:
    /// Leaves the backup of an earlier run holding one function, and
    /// returns the backups the new window finds.
    QStringList EarlierBackup(std::unique_ptr<F_Dothi>& w)
    {
        {
            // The earlier run ends without removing its backup.
            Document doc;
            FunctionRecord f;
            f.formula = QStringLiteral("x^3");
            EXPECT_TRUE(AddFunction(doc, f, true));
            BackupCopy earlier(m_data.path(), 0);
            EXPECT_EQ(earlier.Tick(doc, BackupInterval + 1, true), BackupTick::Written);
        }
        w = MakeWindow();
        return w->StartUp(QString());
    }

    static QByteArray Content(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const QString& path, const QByteArray& data)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }
};

} // namespace

TEST_F(StartPage, KeepingTheBackupElsewhereIsAProtectedWrite)
{
    std::unique_ptr<F_Dothi> w;
    const QStringList backups = EarlierBackup(w);
    ASSERT_EQ(backups.size(), 1);
    const QByteArray backup = Content(backups[0]);
    ASSERT_FALSE(backup.isEmpty());
    const QDir folder(m_program.path());

    // A write-protected document is refused with message 2 and stays as it
    // was; the backup is kept for another try.
    const QString locked = folder.filePath(QStringLiteral("locked.dths"));
    Write(locked, "old");
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    m_nextFile = locked;
    {
        FWelcome page(*w, backups, w.get());
        EXPECT_EQ(test::MessagesOf([&page] { page.Button(6)->click(); }), std::vector<int>{2});
    }
    EXPECT_EQ(Content(locked), QByteArray("old"));
    EXPECT_TRUE(QFileInfo::exists(backups[0]));

    // Through a link the linked document receives the backup; the link stays.
    const QString real = folder.filePath(QStringLiteral("real.dths"));
    const QString link = folder.filePath(QStringLiteral("link.dths"));
    Write(real, "old");
    ASSERT_TRUE(QFile::link(real, link));
    m_nextFile = link;
    {
        FWelcome page(*w, backups, w.get());
        EXPECT_TRUE(test::MessagesOf([&page] { page.Button(6)->click(); }).empty());
    }
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Content(real), backup);
    EXPECT_FALSE(QFileInfo::exists(backups[0]));  // kept elsewhere, so no longer offered
    MarkSaved(w->Doc());
}

// An "&" meant as text is doubled, so that no caption shows an underlined
// blank: a lone "&" must stand before a letter or a digit (an access key).
TEST_F(StartPage, AmpersandsInCaptionsAreText)
{
    auto w = MakeWindow();
    w->StartUp(QString());
    FWelcome page(*w, QStringList{QStringLiteral("unused")}, w.get());
    const QRegularExpression loneAmpersand(QStringLiteral("(^|[^&])&(&&)*([^&\\w]|$)"));
    int captions = 0;
    for (const QAbstractButton* button : page.findChildren<QAbstractButton*>()) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_FALSE(loneAmpersand.match(button->text()).hasMatch());
        ++captions;
    }
    EXPECT_GE(captions, 8);
    EXPECT_EQ(page.Button(4)->text(), QString::fromUtf8("Góp ý && Phản hồi ý kiến"));
}
