/*
 * Checks that CreateMessageBox builds a box whose title, icon, plain text and single Ok button
 * follow from the message code alone, and that ShowMessage runs the box modally over the given
 * owner and returns once it is closed.
 */
#include "ui/window/MessageBox.h"

#include "document/text/Messages.h"
#include "tests/ui/QtApp.h"

#include <gtest/gtest.h>

#include <QMessageBox>

using namespace kurvex;

TEST(MessageBox, CarriesTitleIconAndTheComposedText)
{
    test::App();
    // Each code is paired with the icon its box must carry, including one code whose box carries
    // no icon.
    const struct { int code; QMessageBox::Icon icon; } cases[] = {
        {11, QMessageBox::Critical},
        {3, QMessageBox::Information},
        {25, QMessageBox::Warning},
        {31, QMessageBox::NoIcon},
    };
    for (const auto& c : cases) {
        auto box = CreateMessageBox(c.code, nullptr);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Kurvex"));
        EXPECT_EQ(box->icon(), c.icon) << c.code;
        // The box holds the composed text with each CRLF turned into LF, so the expected text is
        // normalised the same way before comparing.
        EXPECT_EQ(box->text(), ComposeMessage(c.code).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Ok);
    }
}

TEST(MessageBox, ShowMessageIsModalOverItsOwnerAndReturnsWhenClosed)
{
    test::App();
    QWidget owner;
    QString shown;
    QWidget* parent = nullptr;
    int seen = 0;
    // The hook records the modal box's text and parent and bumps seen, so seen equal to 1 shows
    // the box ran modally and that ShowMessage returned after it closed.
    test::OnNextModal([&](QWidget* modal) {
        shown = static_cast<QMessageBox*>(modal)->text();
        parent = modal->parentWidget();
    }, &seen);
    ShowMessage(29, &owner, QStringLiteral("Kurvex 2011's Document - 3.7"));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(parent, &owner);
    EXPECT_TRUE(shown.endsWith(QString::fromUtf8("Phiên bản tài liệu đang mở: 3.7")));
}
