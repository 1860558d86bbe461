#include "document/file/BackupCopy.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace kurvex {

namespace {

const QString LegacyBackupName = QStringLiteral("dothitam.tmp");
const QString BackupPrefix = QStringLiteral("dothitam-");

/// The lock file that belongs to a backup file.
QString LockPathOf(const QString& backupPath)
{
    QString lock = backupPath;
    lock.chop(4);  // ".tmp"
    return lock + QStringLiteral(".lock");
}

} // namespace

BackupCopy::BackupCopy(const QString& folder, qint64 startMs) : m_lastMs(startMs)
{
    QDir().mkpath(folder);
    // The process id alone could be reused by a later run while an old
    // backup still waits to be recovered; the start time makes it unique.
    const QString id = QString::number(::getpid()) + u'-' +
                       QString::number(QDateTime::currentMSecsSinceEpoch(), 36);
    m_path = QDir(folder).filePath(BackupPrefix + id + QStringLiteral(".tmp"));
    m_lock = std::make_unique<QLockFile>(LockPathOf(m_path));
    m_lock->setStaleLockTime(0);
    m_lock->tryLock(0);
}

BackupCopy::~BackupCopy() = default;

BackupTick BackupCopy::Tick(Document& doc, qint64 nowMs, bool allowed)
{
    if (nowMs < m_lastMs)
        m_lastMs = nowMs;  // the clock went back: start the interval again
    if (!allowed || nowMs - m_lastMs < BackupInterval)
        return BackupTick::Waiting;
    m_lastMs = nowMs;
    if (WriteDocument(doc, m_path, false)) {
        m_failing = false;
        return BackupTick::Written;
    }
    const bool first = !m_failing;
    m_failing = true;
    return first ? BackupTick::Failed : BackupTick::FailedAgain;
}

void BackupCopy::Remove()
{
    QFile::remove(m_path);
}

bool BackupCopy::OtherInstanceRunning() const
{
    const QString own = LockPathOf(m_path);
    const QFileInfoList locks =
        QFileInfo(m_path).dir().entryInfoList({BackupPrefix + QStringLiteral("*.lock")}, QDir::Files);
    for (const QFileInfo& file : locks) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(own).absoluteFilePath())
            continue;
        // A lock that cannot be taken is held by a running instance.
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            if (lock.error() == QLockFile::LockFailedError)
                return true;
            continue;
        }
        lock.unlock();
    }
    return false;
}

QStringList BackupCopy::FindRecoverable(const QString& folder)
{
    const QDir dir(folder);
    // An instance that died before its first backup left only its lock,
    // which no backup will ever take away: remove such locks now. A lock can
    // be taken only when its instance is gone, and releasing it deletes it.
    for (const QFileInfo& file : dir.entryInfoList({BackupPrefix + QStringLiteral("*.lock")}, QDir::Files)) {
        QString backup = file.absoluteFilePath();
        backup.chop(5);  // ".lock"
        if (QFile::exists(backup + QStringLiteral(".tmp")))
            continue;
        QLockFile lock(file.absoluteFilePath());
        lock.setStaleLockTime(0);
        if (lock.tryLock(0))
            lock.unlock();
    }
    const QFileInfoList candidates = dir.entryInfoList(
        {LegacyBackupName, BackupPrefix + QStringLiteral("*.tmp")}, QDir::Files, QDir::Time | QDir::Reversed);
    QStringList found;
    for (const QFileInfo& file : candidates) {
        const QString path = file.absoluteFilePath();
        if (file.fileName() != LegacyBackupName) {
            // A lock that can be taken belongs to no running instance.
            QLockFile lock(LockPathOf(path));
            lock.setStaleLockTime(0);
            if (!lock.tryLock(0))
                continue;
            lock.unlock();
        }
        found.append(path);
    }
    return found;
}

ReadResult BackupCopy::Recover(Document& doc, const QString& backupPath)
{
    const ReadResult result = ReadDocument(doc, backupPath);
    if (!result.ok)
        return result;
    // Unnamed and unsaved: Save asks where to put it.
    doc.fileName = UnnamedDocument;
    MarkChanged(doc);
    if (doc.observer)
        doc.observer->CaptionChanged();
    Discard(backupPath);
    return result;
}

void BackupCopy::Discard(const QString& backupPath)
{
    QFile::remove(backupPath);
    if (QFileInfo(backupPath).fileName() != LegacyBackupName)
        QFile::remove(LockPathOf(backupPath));
}

} // namespace kurvex
