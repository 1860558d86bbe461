#include "render/objects/FontChoice.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

#include <cmath>

namespace kurvex {

namespace {
constexpr double DefaultPointSize = 8.0;
constexpr double LargestPointSize = 500.0;
} // namespace

QString FallbackFontFamily()
{
    // Tahoma is the program's own face; DejaVu Sans covers every Vietnamese
    // letter and is what the set-up installs on Linux.
    static const QString family = [] {
        for (const char* candidate : {"Tahoma", "DejaVu Sans", "Noto Sans", "Liberation Sans"})
            if (QFontDatabase::hasFamily(QString::fromLatin1(candidate)))
                return QString::fromLatin1(candidate);
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QString ResolveFontFamily(const QString& name)
{
    // Asking the font database is slow; redraws ask for the same few names.
    static QMutex mutex;
    static QHash<QString, QString> resolved;
    QMutexLocker lock(&mutex);
    const auto found = resolved.constFind(name);
    if (found != resolved.constEnd())
        return *found;
    const QString family = !name.trimmed().isEmpty() && QFontDatabase::hasFamily(name)
                               ? name
                               : FallbackFontFamily();
    resolved.insert(name, family);
    return family;
}

QFont MakeFont(const QString& name, double size, bool bold, bool italic, bool underline,
               bool strikethrough)
{
    QFont font(ResolveFontFamily(name));
    if (!std::isfinite(size) || size <= 0)
        size = DefaultPointSize;
    font.setPointSizeF(std::min(size, LargestPointSize));
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikethrough);
    return font;
}

} // namespace kurvex
