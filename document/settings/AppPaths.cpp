#include "document/settings/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace kurvex {

namespace {

// Permission bits do not tell the whole story (read-only mounts, ACLs, root),
// so the test is whether a file can really be created there.
bool CanCreateFileIn(const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".kurvex-write-test-XXXXXX")));
    return probe.open();
}

} // namespace

QString ProgramFolder()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString UserConfigFolder()
{
    // The generic location with a fixed name, so that the folder does not
    // depend on the executable's name (the program, its tests and tools agree).
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return QDir(base).filePath(QStringLiteral("Kurvex"));
}

QString ChooseDataFolder(const QString& programFolder, const QString& configFolder)
{
    if (CanCreateFileIn(programFolder))
        return programFolder;
    QDir().mkpath(configFolder);
    return configFolder;
}

QString ProgramDataFolder()
{
    static const QString folder = ChooseDataFolder(ProgramFolder(), UserConfigFolder());
    return folder;
}

QString ProgramDataPath(const QString& fileName)
{
    return QDir(ProgramDataFolder()).filePath(fileName);
}

QString ChooseResourceFolder(const QString& programFolder)
{
    const QDir beside(programFolder);
    if (beside.exists(QStringLiteral("Library")) || beside.exists(QStringLiteral("guide")))
        return beside.absolutePath();
    const QDir installed(QDir::cleanPath(beside.filePath(QStringLiteral("../share/kurvex"))));
    if (installed.exists())
        return installed.absolutePath();
    return programFolder;
}

} // namespace kurvex
