#include "tests/document/DocumentSamples.h"

#include "document/file/BackupCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using namespace kurvex;

TEST(BackupCopy, WrittenOnceThreeSecondsHavePassed)
{
    QTemporaryDir dir;
    Document doc = test::FullDocument();
    doc.fileName = QStringLiteral("/home/an/bai.dths");
    BackupCopy backup(dir.path(), 1000);
    EXPECT_EQ(backup.Tick(doc, 3999, true), BackupTick::Waiting);
    // A late tick still makes the backup (no exact "00:00:03" needed).
    EXPECT_EQ(backup.Tick(doc, 4750, false), BackupTick::Waiting);
    EXPECT_EQ(backup.Tick(doc, 4750, true), BackupTick::Written);
    EXPECT_EQ(backup.Tick(doc, 7000, true), BackupTick::Waiting);
    EXPECT_EQ(backup.Tick(doc, 7750, true), BackupTick::Written);
    // A document without changes is written too; name and saved state stay.
    EXPECT_TRUE(doc.saved());
    EXPECT_EQ(doc.fileName, QStringLiteral("/home/an/bai.dths"));
    Document copy;
    ASSERT_TRUE(ReadDocumentFile(backup.Path(), copy).ok);
    copy.fileName = doc.fileName;
    copy.info.headerText = doc.info.headerText;
    EXPECT_TRUE(SameContent(copy, doc));
    backup.Remove();
    EXPECT_FALSE(QFile::exists(backup.Path()));
}

TEST(BackupCopy, FailureIsReportedOnce)
{
    QTemporaryDir dir;
    Document doc;
    BackupCopy backup(dir.path(), 0);
    ASSERT_TRUE(QDir().mkdir(backup.Path()));  // a folder in the way
    EXPECT_EQ(backup.Tick(doc, 3000, true), BackupTick::Failed);
    EXPECT_EQ(backup.Tick(doc, 6000, true), BackupTick::FailedAgain);
    EXPECT_EQ(backup.Tick(doc, 9000, true), BackupTick::FailedAgain);
    ASSERT_TRUE(QDir().rmdir(backup.Path()));
    EXPECT_EQ(backup.Tick(doc, 12000, true), BackupTick::Written);
    QDir().mkdir(dir.filePath("x"));
    backup.Remove();
    ASSERT_TRUE(QDir().mkdir(backup.Path()));
    EXPECT_EQ(backup.Tick(doc, 15000, true), BackupTick::Failed);  // a new run of failures
}

TEST(BackupCopy, OnlyBackupsOfEndedInstancesAreRecovered)
{
    QTemporaryDir dir;
    // An instance that ends without removing its backup, as after a crash.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Document doc = test::FullDocument();
        BackupCopy backup(dir.path(), 0);
        backup.Tick(doc, 3000, true);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    Document live = test::FullDocument();
    BackupCopy running(dir.path(), 0);  // this instance, still running
    ASSERT_EQ(running.Tick(live, 3000, true), BackupTick::Written);

    const QStringList found = BackupCopy::FindRecoverable(dir.path());
    ASSERT_EQ(found.size(), 1);
    EXPECT_NE(found[0], running.Path());

    Document doc;
    doc.fileName = QStringLiteral("/tmp/other.dths");
    test::RecordingWindow window;
    doc.observer = &window;
    ASSERT_TRUE(BackupCopy::Recover(doc, found[0]).ok);
    EXPECT_EQ(doc.fileName, UnnamedDocument);
    EXPECT_FALSE(doc.saved());
    EXPECT_EQ(doc.undoCount(), 0);
    EXPECT_EQ(doc.pointCount(), 1);
    EXPECT_FALSE(QFile::exists(found[0]));
    EXPECT_TRUE(BackupCopy::FindRecoverable(dir.path()).isEmpty());
}

TEST(BackupCopy, OlderSingleBackupIsOffered)
{
    QTemporaryDir dir;
    const QString legacy = dir.filePath("dothitam.tmp");
    ASSERT_TRUE(WriteFileAtomically(legacy, DocumentBytes(test::FullDocument())));
    EXPECT_EQ(BackupCopy::FindRecoverable(dir.path()), QStringList{legacy});
    // An unreadable backup leaves the document as it was and stays.
    ASSERT_TRUE(WriteFileAtomically(legacy, "garbage"));
    Document doc;
    EXPECT_FALSE(BackupCopy::Recover(doc, legacy).ok);
    EXPECT_TRUE(doc.saved());
    EXPECT_TRUE(QFile::exists(legacy));
    BackupCopy::Discard(legacy);
    EXPECT_FALSE(QFile::exists(legacy));
}

TEST(BackupCopy, OtherRunningInstancesAreSeenByTheirLocks)
{
    QTemporaryDir dir;
    BackupCopy self(dir.path(), 0);
    EXPECT_FALSE(self.OtherInstanceRunning());

    // An instance that ended without cleaning up (as after a crash) leaves a
    // stale lock behind: it does not count.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        BackupCopy crashed(dir.path(), 0);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(QDir(dir.path()).entryList({"dothitam-*.lock"}).size(), 2);
    EXPECT_FALSE(self.OtherInstanceRunning());

    {
        // Instances are told apart by their start time in milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        BackupCopy other(dir.path(), 0);
        ASSERT_NE(other.Path(), self.Path());
        EXPECT_TRUE(self.OtherInstanceRunning());
        EXPECT_TRUE(other.OtherInstanceRunning());
    }
    EXPECT_FALSE(self.OtherInstanceRunning());
}

// Instances that died leave a lock, and perhaps a backup, in the shared
// folder. Once their backups are handled, nothing of theirs stays behind;
// what belongs to a running instance is never touched.
TEST(BackupCopy, DeadInstancesLeaveNothingOnceTheirBackupsAreHandled)
{
    QTemporaryDir dir;
    // Three instances that die: two after a backup, one before its first.
    for (int run = 0; run < 3; ++run) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Document doc = test::FullDocument();
            BackupCopy backup(dir.path(), 0);
            if (run < 2)
                backup.Tick(doc, 3000, true);
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QStringList files = QDir(dir.path()).entryList(QDir::Files);
    EXPECT_EQ(files.filter(".lock").size(), 3);
    EXPECT_EQ(files.filter(".tmp").size(), 2);

    BackupCopy running(dir.path(), 0);
    Document live;
    ASSERT_EQ(running.Tick(live, 3000, true), BackupTick::Written);

    const QStringList found = BackupCopy::FindRecoverable(dir.path());
    ASSERT_EQ(found.size(), 2);
    Document doc;
    ASSERT_TRUE(BackupCopy::Recover(doc, found[0]).ok);
    BackupCopy::Discard(found[1]);
    // Only the running instance's backup and lock are left.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.sort();
    QStringList mine{QFileInfo(running.Path()).fileName()};
    mine.append(mine[0].chopped(4) + QStringLiteral(".lock"));
    mine.sort();
    EXPECT_EQ(left.join(u' ').toStdString(), mine.join(u' ').toStdString());
    EXPECT_TRUE(BackupCopy::FindRecoverable(dir.path()).isEmpty());
}
