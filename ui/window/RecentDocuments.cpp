#include "ui/window/RecentDocuments.h"

#include "document/file/DocumentFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kurvex {

namespace {

// The file is written in the document's item notation: the count, then one
// quoted string per line.
QString Quoted(const QString& text)
{
    QString inner = text;
    inner.replace(QLatin1Char('"'), QStringLiteral("@@@@@"));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

/// Two paths name the same document when they are the same once made
/// absolute and clean ("a/../b.dths" and "b.dths").
bool SameDocument(const QString& a, const QString& b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

/// Whether `path` stands in `paths`.
bool Listed(const QStringList& paths, const QString& path)
{
    for (const QString& p : paths)
        if (SameDocument(p, path))
            return true;
    return false;
}

} // namespace

RecentDocuments::RecentDocuments(QString file) : m_file(std::move(file)) {}

void RecentDocuments::Load()
{
    m_paths.clear();
    QFile file(m_file);
    bool ok = file.open(QIODevice::ReadOnly);
    if (ok) {
        const QStringList lines =
            QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
        bool numberOk = false;
        const int count = lines.isEmpty() ? -1 : lines[0].trimmed().toInt(&numberOk);
        ok = numberOk && count >= 0 && count <= MaxEntries && lines.size() > count;
        for (int i = 1; ok && i <= count; ++i) {
            QString line = lines[i].trimmed();
            if (line.size() < 2 || !line.startsWith(QLatin1Char('"')) ||
                !line.endsWith(QLatin1Char('"'))) {
                ok = false;
                break;
            }
            line = line.mid(1, line.size() - 2);
            line.replace(QStringLiteral("@@@@@"), QStringLiteral("\""));
            // The menu offers a document once: an older list may hold it twice.
            if (!Listed(m_paths, line))
                m_paths << line;
        }
    }
    if (!ok) {
        m_paths.clear();
        Write();
    }
}

bool RecentDocuments::Push(const QString& path)
{
    // A document opened again moves to the head instead of standing twice.
    m_paths.removeIf([&path](const QString& p) { return SameDocument(p, path); });
    m_paths.prepend(path);
    while (m_paths.size() > MaxEntries)
        m_paths.removeLast();
    return Write();
}

bool RecentDocuments::Write() const
{
    QByteArray data = QByteArray::number(m_paths.size()) + "\r\n";
    for (const QString& p : m_paths)
        data += Quoted(p).toUtf8() + "\r\n";
    return WriteFileAtomically(m_file, data);
}

QString RecentDocuments::MenuCaption(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
        name.chop(5);
    return path.left(3) + QStringLiteral("...") + QLatin1Char('/') + name;
}

} // namespace kurvex
