/*
 * Finds the update checker in the program folder, starts it as a detached process with the program
 * folder as its working directory, and decides whether this start runs the silent check.
 */
#include "ui/window/UpdateLauncher.h"

#include "document/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace kurvex {

QString UpdateCheckerPath(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("UpdateKurvex"));
}

bool StartUpdateChecker(const QString& programFolder, bool silent)
{
    const QString program = UpdateCheckerPath(programFolder);
    const QFileInfo info(program);
    // A missing file, or one without execute permission, is refused before any start is tried, and
    // the answer is false.
    if (!info.isFile() || !info.isExecutable())
        return false;
    QStringList arguments;
    if (silent)
        arguments << QStringLiteral("startup");
    return QProcess::startDetached(program, arguments, programFolder);
}

bool ShouldCheckAtStartUp(const Settings& settings, bool otherInstanceRunning)
{
    return settings.autoUpdate && !otherInstanceRunning;
}

} // namespace kurvex
