#include "render/objects/FontChoice.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QMutex>

#include <cmath>

namespace kurvex {

namespace {

constexpr double DefaultPointSize = 8.0;
constexpr double LargestPointSize = 500.0;

bool CoversVietnamese(const QString& family)
{
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Vietnamese))
        return false;
    // The writing system is claimed by faces that miss a few letters; check
    // every one of them.
    const QFontMetrics metrics{QFont(family)};
    for (const QChar c : VietnameseLetters())
        if (!metrics.inFont(c))
            return false;
    return true;
}

} // namespace

QString VietnameseLetters()
{
    static const QString letters = [] {
        const QString lower = QString::fromUtf8(
            "àáảãạăằắẳẵặâầấẩẫậđèéẻẽẹêềếểễệìíỉĩịòóỏõọôồốổỗộơờớởỡợùúủũụưừứửữựỳýỷỹỵ");
        return lower + lower.toUpper();
    }();
    return letters;
}

QString FallbackFontFamily()
{
    // Tahoma is the program's own face. Elsewhere a face that has every
    // Vietnamese letter stands in: the preferred ones first, then any.
    static const QString family = [] {
        const QString tahoma = QStringLiteral("Tahoma");
        if (QFontDatabase::hasFamily(tahoma))
            return tahoma;
        for (const char* candidate : {"DejaVu Sans", "Noto Sans", "Liberation Sans", "Arial"}) {
            const QString name = QString::fromLatin1(candidate);
            if (QFontDatabase::hasFamily(name) && CoversVietnamese(name))
                return name;
        }
        for (const QString& name : QFontDatabase::families(QFontDatabase::Vietnamese))
            if (!QFontDatabase::isPrivateFamily(name) && CoversVietnamese(name))
                return name;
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
