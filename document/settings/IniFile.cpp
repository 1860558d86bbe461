/*
 * Reads an initialisation file into a list of lines and answers lookups and edits by scanning that
 * list each time. A section runs from its header line to the next header, and keys are searched
 * only inside that span. SetValue rewrites, appends or inserts single lines so every other line
 * survives; Load replaces the list, Text joins it back and Save writes it as one unit.
 */
#include "document/settings/IniFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kurvex {

namespace {

// A file larger than this is not a settings file; refuse to read it whole.
constexpr qint64 MaxFileSize = 1 << 20;

bool IsSectionLine(const QString& line, QString* name = nullptr)
{
    const QString t = line.trimmed();
    // A line is a header only when its trimmed text both starts with '[' and ends with ']'; the
    // name between them is trimmed too.
    if (t.size() < 2 || !t.startsWith(u'[') || !t.endsWith(u']'))
        return false;
    if (name)
        *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool SplitKeyLine(const QString& line, QString* key, QString* value)
{
    const QString t = line.trimmed();
    if (t.startsWith(u';') || t.startsWith(u'#'))
        return false;
    // The search runs on the untrimmed line; an index of 0 or -1 rejects lines that have no text
    // before '=' or no '=' at all.
    const qsizetype eq = line.indexOf(u'=');
    if (eq <= 0)
        return false;
    if (key)
        *key = line.left(eq).trimmed();
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

bool IniFile::Load(const QString& path)
{
    m_lines.clear();
    QFile file(path);
    if (!QFileInfo(path).isFile() || file.size() > MaxFileSize || !file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // CRLF is replaced before lone CR, so a CRLF break becomes one line break, not two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    m_lines = text.split(u'\n');
    // The final line break does not start another line.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    return true;
}

qsizetype IniFile::FindSection(const QString& section) const
{
    QString name;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (IsSectionLine(m_lines[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

qsizetype IniFile::SectionEnd(qsizetype sectionLine) const
{
    qsizetype i = sectionLine + 1;
    while (i < m_lines.size() && !IsSectionLine(m_lines[i]))
        ++i;
    return i;
}

qsizetype IniFile::FindKey(qsizetype sectionLine, const QString& key) const
{
    const qsizetype end = SectionEnd(sectionLine);
    QString name;
    for (qsizetype i = sectionLine + 1; i < end; ++i)
        if (SplitKeyLine(m_lines[i], &name, nullptr) && name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString IniFile::Value(const QString& section, const QString& key, bool* found) const
{
    if (found)
        *found = false;
    const qsizetype s = FindSection(section);
    if (s < 0)
        return {};
    const qsizetype k = FindKey(s, key);
    if (k < 0)
        return {};
    QString value;
    SplitKeyLine(m_lines[k], nullptr, &value);
    if (found)
        *found = true;
    return value;
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + u'=' + value;
    qsizetype s = FindSection(section);
    if (s < 0) {
        // A blank line between sections, as a person would write it.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << u'[' + section + u']' << line;
        return;
    }
    const qsizetype k = FindKey(s, key);
    if (k >= 0) {
        m_lines[k] = line;
        return;
    }
    // After the section's last non-blank line, so that a blank separator stays last.
    qsizetype at = SectionEnd(s);
    // Example: with lines [A], x=1, a blank and [B], setting y in A finds end 3, steps back over
    // the blank to 2, and inserts y=2 before the blank.
    while (at > s + 1 && m_lines[at - 1].trimmed().isEmpty())
        --at;
    m_lines.insert(at, line);
}

QString IniFile::Text() const
{
    QString text;
    for (const QString& line : m_lines)
        text += line + u'\n';
    return text;
}

bool IniFile::Save(const QString& path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Text().toUtf8();
    if (file.write(bytes) != bytes.size()) {
        // A short write cancels the save file, so any existing file stays untouched.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace kurvex
