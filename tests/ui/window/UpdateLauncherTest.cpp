// Starting the update checker: the argument list reaches the program as
// given (no shell), and a missing checker is reported.

#include "ui/window/UpdateLauncher.h"

#include "tests/ui/QtApp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

/// A stand-in checker that writes its arguments, one a line, and its
/// working folder into "args.txt" beside itself.
void WriteFakeChecker(const QString& folder)
{
    QFile script(UpdateCheckerPath(folder));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\n"
                 "out=\"$(dirname \"$0\")/args.txt\"\n"
                 "printf 'count=%s\\n' \"$#\" > \"$out.part\"\n"
                 "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out.part\"; done\n"
                 "printf 'cwd=%s\\n' \"$(pwd)\" >> \"$out.part\"\n"
                 "mv \"$out.part\" \"$out\"\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

QString WaitForArguments(const QString& folder)
{
    const QString path = QDir(folder).filePath("args.txt");
    QElapsedTimer clock;
    clock.start();
    while (!QFile::exists(path) && clock.elapsed() < 30000)
        QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(file.readAll());
    file.close();
    QFile::remove(path);
    return text;
}

} // namespace

TEST(UpdateLauncher, StartsTheCheckerWithAnArgumentList)
{
    test::App();
    // A folder name a shell would split and expand.
    QTemporaryDir base;
    const QString folder = base.filePath("Kurvex $HOME; echo x");
    ASSERT_TRUE(QDir().mkpath(folder));
    WriteFakeChecker(folder);

    ASSERT_TRUE(StartUpdateChecker(folder, true));
    EXPECT_EQ(WaitForArguments(folder), "count=1\n[startup]\ncwd=" + QDir(folder).canonicalPath() + "\n");
    ASSERT_TRUE(StartUpdateChecker(folder, false));
    EXPECT_EQ(WaitForArguments(folder), "count=0\ncwd=" + QDir(folder).canonicalPath() + "\n");
}

TEST(UpdateLauncher, MissingCheckerIsReported)
{
    test::App();
    QTemporaryDir folder;
    EXPECT_FALSE(StartUpdateChecker(folder.path(), true));
    // A file that cannot be run is no checker either.
    QFile plain(UpdateCheckerPath(folder.path()));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("not a program");
    plain.close();
    plain.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_FALSE(StartUpdateChecker(folder.path(), true));
}
