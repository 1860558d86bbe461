// The version Kurvex publishes for the update checker: the file beside the
// program and "Kurvex --version" both say the program's own version.

#include "document/text/Messages.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

TEST(PublishedVersion, FileAndOptionSayTheProgramsVersion)
{
    const QString program = QStringLiteral(KURVEX_PROGRAM_PATH);
    QFile file(QFileInfo(program).dir().filePath(QStringLiteral("Kurvex.version")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), kurvex::ProgramVersion() + QStringLiteral("\n"));
    EXPECT_TRUE(kurvex::ProgramVersion().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$"))));

    QProcess run;
    run.start(program, {QStringLiteral("--version")});
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(run.readAllStandardOutput()), QStringLiteral("Kurvex ") + kurvex::ProgramVersion() + "\n");
}
