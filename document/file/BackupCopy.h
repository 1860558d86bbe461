#pragma once
// The automatic backup copy of the open document. Each running instance
// keeps its own backup file ("dothitam-<id>.tmp") beside a lock file that
// says the instance is alive, in the folder of the program's own files (see
// AppPaths.h). At start-up every backup whose instance no longer runs (and
// the single "dothitam.tmp" of older versions) can be recovered.
//
// The window's 100 ms timer calls Tick; a backup is written once three
// seconds or more have passed since the last one (a late tick still makes
// it), atomically, and never changes the document's name or saved state.

#include "document/file/DocumentFile.h"

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace kurvex {

/// Time between two backups, in milliseconds.
constexpr qint64 BackupInterval = 3000;

/// What one tick did.
enum class BackupTick {
    Waiting,       ///< not yet time, or not allowed now
    Written,       ///< the backup was written
    Failed,        ///< writing failed for the first time in a row: report it (message 2)
    FailedAgain,   ///< writing failed again: already reported, stay quiet
};

class BackupCopy {
public:
    /// A backup for this instance in `folder`; `startMs` is the start time
    /// (any monotonic clock in milliseconds, the same that Tick receives).
    BackupCopy(const QString& folder, qint64 startMs);
    /// Releases the lock; the backup file stays (see Remove).
    ~BackupCopy();

    /// The path of this instance's backup file.
    QString Path() const { return m_path; }

    /// One tick of the timer: writes the backup when three seconds or more
    /// have passed and `allowed` (the save button is enabled and the user
    /// wants backups).
    BackupTick Tick(Document& doc, qint64 nowMs, bool allowed);

    /// Deletes this instance's backup (at a normal exit).
    void Remove();

    /// Whether another instance of the program is running with its backup
    /// lock in the same folder (this instance's own lock does not count; the
    /// lock of an instance that has ended does not either).
    bool OtherInstanceRunning() const;

    /// Backups in `folder` whose instance no longer runs, oldest first. The
    /// locks of ended instances that left no backup are removed on the way
    /// (the others go with their backups, by Recover and Discard).
    static QStringList FindRecoverable(const QString& folder);

    /// Opens a backup as an unnamed document with unsaved changes (so that
    /// Save asks where to put it) and deletes the backup. On failure `doc`
    /// is unchanged and the backup stays.
    static ReadResult Recover(Document& doc, const QString& backupPath);

    /// Deletes a backup the user did not want back.
    static void Discard(const QString& backupPath);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_lastMs;
    bool m_failing = false;
};

} // namespace kurvex
