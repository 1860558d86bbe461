// The one font fallback of labels, numbers and point names.

#include "tests/render/RenderFixture.h"

#include "render/objects/FontChoice.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace kurvex::test {
namespace {

TEST(FontChoice, FallbackIsTahomaOrAFaceWithEveryVietnameseLetter)
{
    GuiApp();
    const QString fallback = FallbackFontFamily();
    if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
        EXPECT_EQ(fallback, QStringLiteral("Tahoma"));
        return;
    }
    if (QFontDatabase::families(QFontDatabase::Vietnamese).isEmpty())
        GTEST_SKIP() << "no installed face claims Vietnamese";
    const QFontMetrics metrics{QFont(fallback)};
    const QString letters = VietnameseLetters();
    EXPECT_EQ(letters.size(), 2 * 67);
    for (const QChar c : letters)
        EXPECT_TRUE(metrics.inFont(c)) << fallback.toStdString() << " lacks U+" << std::hex << int(c.unicode());
}

TEST(FontChoice, InstalledFacesStayAndMissingOnesFallBack)
{
    GuiApp();
    const QString installed = QFontDatabase::families().value(0);
    ASSERT_FALSE(installed.isEmpty());
    EXPECT_EQ(ResolveFontFamily(installed), installed);
    for (const char* missing : {"No Such Face Anywhere", "", "  "})
        EXPECT_EQ(ResolveFontFamily(QString::fromLatin1(missing)), FallbackFontFamily()) << missing;
    // The face a label is drawn in is the one resolved: what a window shows
    // with the same font is what the picture shows.
    const QFont font = MakeFont(QStringLiteral("No Such Face Anywhere"), 12, true, false, false, false);
    EXPECT_EQ(QFontInfo(font).family(), FallbackFontFamily());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pointSizeF(), 12);
}

} // namespace
} // namespace kurvex::test
