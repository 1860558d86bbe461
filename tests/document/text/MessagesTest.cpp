/*
 * Tests the table of 30 numbered messages and how they are composed. Each message is built as
 * typed VNI text, which ComposeTypedMessage returns, and ComposeMessage returns that text
 * converted to Unicode with VniToUnicode. A composed message is the prefix with its code and
 * heading, two CRLF breaks, then the detail lines joined by CRLF.
 */
#include "document/text/Messages.h"

#include "document/text/VniText.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace kurvex;

namespace {
// The expected texts are written as UTF-8 literals and turned into QString here.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST(MessageTable, HoldsThirtyCodesInOrderWithTheirIcons)
{
    const auto& table = MessageTable();
    ASSERT_EQ(table.size(), 30u);
    for (int code = 1; code <= 30; ++code) {
        ASSERT_NE(FindMessage(code), nullptr);
        EXPECT_EQ(FindMessage(code)->code, code);
        // Only codes 3, 8 and 10 are information and only 25, 28, 29 and 30 are warnings. Every
        // other code from 1 to 30 is an error.
        const bool information = code == 3 || code == 8 || code == 10;
        const bool warning = code == 25 || code == 28 || code == 29 || code == 30;
        const MessageIcon expected = information ? MessageIcon::Information
                                     : warning   ? MessageIcon::Warning
                                                 : MessageIcon::Error;
        EXPECT_EQ(MessageIconOf(code), expected) << code;
    }
    // Codes outside 1–30 give no entry, and their icon is None.
    EXPECT_EQ(FindMessage(0), nullptr);
    EXPECT_EQ(FindMessage(31), nullptr);
    EXPECT_EQ(MessageIconOf(31), MessageIcon::None);
}

TEST(ComposeMessage, MessageWithoutDetailEndsAfterTheTwoBreaks)
{
    // A message without detail still ends in the two breaks, in both the typed and the converted
    // form.
    EXPECT_EQ(ComposeTypedMessage(11), QStringLiteral("Lo64i 11: Gio71i ha5n ca65n ha2m so61 kho6ng ho75p le65\r\n\r\n"));
    EXPECT_EQ(ComposeMessage(11), U("Lỗi 11: Giới hạn cận hàm số không hợp lệ\r\n\r\n"));
}

TEST(ComposeMessage, MessageWithEmptyHeadingGoesStraightToTheBreaks)
{
    EXPECT_EQ(ComposeMessage(24),
              U("Lỗi 24: \r\n\r\nKhông tìm thấy file hướng dẫn sử dụng trong thư mục cài đặt"));
}

TEST(ComposeMessage, DetailLinesAreJoinedByCrLfAndNumbersStay)
{
    // Numbers such as 255 and 1000 must stay digits when the text is converted.
    EXPECT_EQ(ComposeMessage(20),
              U("Lỗi 20: Không thể thêm không gian, hàm số, điểm, nhãn, miền giới hạn hay tham số\r\n\r\n"
                "Số lượng không gian, hàm số, điểm, nhãn, miền giới hạn hay tham số đã quá nhiều trong "
                "tài liệu này. Kurvex chỉ hỗ trợ tối đa:\r\n"
                "- 255 không gian\r\n- 1000 hàm số\r\n- 1000 điểm\r\n- 1000 nhãn (văn bản)\r\n"
                "- 1000 miền phẳng hay khối tròn xoay\r\n- 255 tham số hình thức"));
    // A vowel and digit meant as a name is converted all the same; x1 stays.
    EXPECT_TRUE(ComposeMessage(7).contains(U("ý=f(x1) với ỳ=f(x2)")));
}

TEST(ComposeMessage, Message29QuotesTheThreeVersions)
{
    // The program version must be three dot-separated numbers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+$")).match(ProgramVersion()).hasMatch())
        << ProgramVersion().toStdString();
    // The passed string is the opened document's version. Only its trailing 3.7 shows up, next to
    // the program version and the highest supported document version, 3.6.
    EXPECT_EQ(ComposeMessage(29, QStringLiteral("Kurvex 2011's Document - 3.7")),
              U("Lỗi 29: Không mở được tập tin này\r\n\r\n"
                "Kurvex không thể mở được tập tin này vì phiên bản Kurvex hiện tại không tương thích\r\n"
                "Vui lòng tải về phiên bản cập nhật Kurvex mới nhất để mở tài liệu này\r\n"
                "\r\n"
                "Phiên bản Kurvex: ") + ProgramVersion() +
                  U("\r\nPhiên bản tài liệu được hỗ trợ đến: 3.6\r\n"
                    "Phiên bản tài liệu đang mở: 3.7"));
}

TEST(ComposeMessage, CodeOutsideTheTableHasOnlyThePrefix)
{
    // Unknown codes, including 0, still get the prefix and the breaks.
    EXPECT_EQ(ComposeMessage(31), U("Lỗi 31: \r\n\r\n"));
    EXPECT_EQ(ComposeMessage(0), U("Lỗi 0: \r\n\r\n"));
}

TEST(ComposeMessage, EveryMessageIsItsConvertedTypedText)
{
    for (int code = 1; code <= 30; ++code) {
        const QString shown = ComposeMessage(code);
        EXPECT_EQ(shown, VniToUnicode(ComposeTypedMessage(code)));
        EXPECT_TRUE(shown.startsWith(U("Lỗi %1: ").arg(code))) << code;
        // The typed sequence d9 must never survive conversion in any message.
        EXPECT_FALSE(shown.contains(QStringLiteral("d9"))) << code;
    }
}
