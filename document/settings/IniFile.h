#pragma once
// A small initialisation file: "[section]" lines and "key=value" lines, keys
// kept exactly as written (spaces included) and in their order. QSettings is
// not used because it escapes spaces in keys and reorders them, and the file
// must stay readable and editable by hand.
//
// Sections and keys match without regard to case, as users of such files
// expect; lines that are neither (comments, blanks) are kept as they are.

#include <QString>
#include <QStringList>

namespace kurvex {

class IniFile {
public:
    /// Reads a file; false (and an empty file) when it cannot be read.
    bool Load(const QString& path);

    /// The value of a key, trimmed; `found` tells a missing key from an empty value.
    QString Value(const QString& section, const QString& key, bool* found = nullptr) const;

    /// Sets a key, adding the section at the end and the key at the end of its
    /// section when they are missing.
    void SetValue(const QString& section, const QString& key, const QString& value);

    /// The whole file as text, lines ended by "\n".
    QString Text() const;

    /// Writes the file through a temporary file renamed over it, so that a
    /// failed write never leaves a half-written file. False when it failed.
    bool Save(const QString& path) const;

private:
    // Index of the "[section]" line, or -1.
    qsizetype FindSection(const QString& section) const;
    // Index of the key's line within the section starting at `sectionLine`, or -1.
    qsizetype FindKey(qsizetype sectionLine, const QString& key) const;
    // One past the last line that belongs to the section starting at `sectionLine`.
    qsizetype SectionEnd(qsizetype sectionLine) const;

    QStringList m_lines;
};

} // namespace kurvex
