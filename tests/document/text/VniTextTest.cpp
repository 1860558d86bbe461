#include "document/text/VniText.h"

#include <gtest/gtest.h>

#include <QString>

#include <cctype>
#include <set>
#include <string>

using namespace kurvex;

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

struct Case {
    const char* typed;
    const char* shown;
};

} // namespace

TEST(VniToUnicode, ConvertsTheTypingConventionOfTheMessages)
{
    const Case cases[] = {
        {"d9u7o75c", "được"},
        {"Kho6ng the63", "Không thể"},
        {"tu7o7ng", "tương"},
        {"Nha65p sai co6ng thu71c ha2m so61", "Nhập sai công thức hàm số"},
        {"- 255 kho6ng gian", "- 255 không gian"},
        {"D9e62 ca1c", "Đề các"},
        {"ba82ng chu74 so61", "bằng chữ số"},
        {"Ca85p d9u7o72ng", "Cặp đường"},
        {"khoa3ng tu72 -360 d9e61n 360 d9o65", "khoảng từ -360 đến 360 độ"},
        // Texts without mark digits pass unchanged.
        {"Tap hop diem (", "Tap hop diem ("},
        {"x^2-3*x+1, Settings.ini", "x^2-3*x+1, Settings.ini"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VniToUnicode(U(c.typed)), U(c.shown)) << c.typed;
}

TEST(VniToUnicode, EveryVowelWithEveryShapeAndToneGivesThePrecomposedLetter)
{
    // The expected letter is built independently: base letter plus combining
    // marks, composed by Unicode normalization.
    const char16_t shapeMark[] = {0, 0x0302, 0x031B, 0x0306};  // none, 6, 7, 8
    const char shapeDigit[] = {0, '6', '7', '8'};
    const char16_t toneMark[] = {0, 0x0301, 0x0300, 0x0309, 0x0303, 0x0323};
    const std::string bases = "aeiouyAEIOUY";
    int letters = 0;
    for (char base : bases) {
        const char lower = char(std::tolower(base));
        for (int shape = 0; shape < 4; ++shape) {
            const bool fits = shape == 0 || (shape == 1 && (lower == 'a' || lower == 'e' || lower == 'o')) ||
                              (shape == 2 && (lower == 'o' || lower == 'u')) || (shape == 3 && lower == 'a');
            if (!fits)
                continue;
            for (int tone = 0; tone < 6; ++tone) {
                std::string typed(1, base);
                QString decomposed{QChar(base)};
                if (shape) {
                    typed += shapeDigit[shape];
                    decomposed += QChar(shapeMark[shape]);
                }
                if (tone) {
                    typed += char('0' + tone);
                    decomposed += QChar(toneMark[tone]);
                }
                const QString expected = decomposed.normalized(QString::NormalizationForm_C);
                ASSERT_EQ(expected.size(), 1) << typed;
                EXPECT_EQ(VniToUnicode(QString::fromStdString(typed)), expected) << typed;
                // The already-shaped letter takes the tone digit too.
                if (shape && tone) {
                    const QString shaped = (QString(QChar(base)) + QChar(shapeMark[shape]))
                                               .normalized(QString::NormalizationForm_C);
                    EXPECT_EQ(VniToUnicode(shaped + QChar('0' + tone)), expected) << typed;
                }
                ++letters;
            }
        }
    }
    EXPECT_EQ(letters, 144);  // 12 vowel forms x 6 tones x 2 cases
    EXPECT_EQ(VniToUnicode(U("d9D9")), U("đĐ"));
}

TEST(VniToUnicode, UnusualSequencesHaveTheDocumentedResult)
{
    const Case cases[] = {
        {"x1", "x1"},        // a digit after a consonant stays
        {"b6c7", "b6c7"},
        {"i6", "i6"},        // a shape digit that does not fit the vowel stays
        {"e7 u8", "e7 u8"},
        {"a16", "á6"},       // the shape comes first: after the tone it stays
        {"a651", "ậ1"},      // three digits: the third stays
        {"a12", "á2"},       // a second tone stays
        {"a66", "â6"},       // a second shape stays
        {"o76", "ơ6"},
        {"á1", "á1"},        // a toned vowel takes no other tone
        {"d99", "đ9"},
        {"9d", "9d"},
        {"a9", "a9"},
        {"d9a71", "đa71"},   // 7 does not fit a; the 1 then follows a digit
        {"y1=f(x1)", "ý=f(x1)"},  // a vowel and a digit meant as a name convert all the same
        {"A1 B2", "Á B2"},
        {"255", "255"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VniToUnicode(U(c.typed)), U(c.shown)) << c.typed;
}

TEST(VniToUnicode, ConvertingTwiceChangesNothingMore)
{
    // Every text of up to four characters over vowels, consonants and digits.
    const QString alphabet = QStringLiteral("aodx1256789");
    std::vector<QString> texts = {QString()};
    for (int length = 1; length <= 4; ++length) {
        std::vector<QString> longer;
        for (const QString& t : texts)
            if (t.size() == length - 1)
                for (QChar c : alphabet)
                    longer.push_back(t + c);
        texts.insert(texts.end(), longer.begin(), longer.end());
    }
    for (const QString& t : texts) {
        const QString once = VniToUnicode(t);
        EXPECT_EQ(VniToUnicode(once), once) << t.toStdString();
    }
}

TEST(DisplayText, ConvertsAStoredTypedText)
{
    EXPECT_EQ(DisplayText("Kho6ng lu7u d9u7o75c"), U("Không lưu được"));
    EXPECT_EQ(DisplayText("Khong gian 1"), U("Khong gian 1"));
}

TEST(FoldDiacritics, RemovesTheMarksOfVietnameseLettersOnly)
{
    EXPECT_EQ(FoldDiacritics(U("Đồ thị hàm số")), U("Do thi ham so"));
    EXPECT_EQ(FoldDiacritics(U("ỨNG DỤNG Ỹ ự ỵ")), U("UNG DUNG Y u y"));
    // Other accented letters and symbols are not Vietnamese letters: they stay.
    EXPECT_EQ(FoldDiacritics(U("ç ñ ü ö ∞ ≈ π")), U("ç ñ ü ö ∞ ≈ π"));
}

TEST(FoldDiacritics, ChangesExactlyThe134LettersToTheirBase)
{
    int changed = 0;
    for (char32_t code = 1; code < 0x10000; ++code) {
        if (code >= 0xD800 && code < 0xE000)
            continue;
        const QString letter{QChar(char16_t(code))};
        const QString folded = FoldDiacritics(letter);
        if (folded == letter)
            continue;
        ++changed;
        const QChar expected = code == 0x111 ? QChar('d') : code == 0x110
            ? QChar('D') : letter.normalized(QString::NormalizationForm_D).at(0);
        EXPECT_EQ(folded, QString(expected)) << std::hex << unsigned(code);
    }
    EXPECT_EQ(changed, 134);
}
