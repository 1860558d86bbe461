/*
 * Checks that the about box's label named nameAndVersion reads the program name, a space and
 * ProgramVersion(), and that the version text is not empty.
 */
#include "ui/FAbout.h"

#include "document/Messages.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace kurvex;

namespace {

TEST(AboutBox, ShowsNameAndVersion)
{
    test::App();
    FAbout about;
    auto* label = about.findChild<QLabel*>(QStringLiteral("nameAndVersion"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Kurvex ") + ProgramVersion());
    EXPECT_FALSE(ProgramVersion().isEmpty());
}

} // namespace
