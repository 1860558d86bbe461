#pragma once
// The recent-documents list kept in "save.dat" in the folder of the
// program's own files: up to ten paths, most recent first; the document menu
// offers the first five.

#include <QString>
#include <QStringList>

namespace kurvex {

class RecentDocuments {
public:
    /// The list kept in `file` (normally ProgramDataPath("save.dat")).
    explicit RecentDocuments(QString file);

    /// Paths kept at most.
    static constexpr int MaxEntries = 10;
    /// Paths the menu offers.
    static constexpr int MenuEntries = 5;

    /// Reads the file; a missing or damaged file is written anew, empty. A
    /// path listed twice (as older versions wrote) is kept once, at its
    /// first place.
    void Load();
    /// Puts `path` at the head, taking it out of the place where it stood
    /// before, and writes the file; false when writing failed.
    bool Push(const QString& path);
    const QStringList& Paths() const { return m_paths; }
    /// The menu caption of a path: its first three characters, "...", the
    /// separator and the file name without ".dths".
    static QString MenuCaption(const QString& path);

private:
    bool Write() const;

    QString m_file;
    QStringList m_paths;
};

} // namespace kurvex
