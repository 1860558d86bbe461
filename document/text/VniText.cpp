#include "document/text/VniText.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kurvex {

namespace {

// The twelve vowel forms of each case, each with its six tones: none, acute,
// grave, hook above, tilde, dot below. Together with đ and Đ these are the
// 134 precomposed letters of Vietnamese (the six plain vowels aside).
constexpr int ToneCount = 6;
constexpr int FormsPerCase = 12;

struct VowelForm {
    char16_t base;                      // the letter without any mark
    std::array<char16_t, ToneCount> toned;
};

constexpr std::array<VowelForm, 2 * FormsPerCase> VowelForms = {{
    {u'a', {u'a', u'á', u'à', u'ả', u'ã', u'ạ'}},
    {u'a', {u'ă', u'ắ', u'ằ', u'ẳ', u'ẵ', u'ặ'}},
    {u'a', {u'â', u'ấ', u'ầ', u'ẩ', u'ẫ', u'ậ'}},
    {u'e', {u'e', u'é', u'è', u'ẻ', u'ẽ', u'ẹ'}},
    {u'e', {u'ê', u'ế', u'ề', u'ể', u'ễ', u'ệ'}},
    {u'i', {u'i', u'í', u'ì', u'ỉ', u'ĩ', u'ị'}},
    {u'o', {u'o', u'ó', u'ò', u'ỏ', u'õ', u'ọ'}},
    {u'o', {u'ô', u'ố', u'ồ', u'ổ', u'ỗ', u'ộ'}},
    {u'o', {u'ơ', u'ớ', u'ờ', u'ở', u'ỡ', u'ợ'}},
    {u'u', {u'u', u'ú', u'ù', u'ủ', u'ũ', u'ụ'}},
    {u'u', {u'ư', u'ứ', u'ừ', u'ử', u'ữ', u'ự'}},
    {u'y', {u'y', u'ý', u'ỳ', u'ỷ', u'ỹ', u'ỵ'}},
    {u'A', {u'A', u'Á', u'À', u'Ả', u'Ã', u'Ạ'}},
    {u'A', {u'Ă', u'Ắ', u'Ằ', u'Ẳ', u'Ẵ', u'Ặ'}},
    {u'A', {u'Â', u'Ấ', u'Ầ', u'Ẩ', u'Ẫ', u'Ậ'}},
    {u'E', {u'E', u'É', u'È', u'Ẻ', u'Ẽ', u'Ẹ'}},
    {u'E', {u'Ê', u'Ế', u'Ề', u'Ể', u'Ễ', u'Ệ'}},
    {u'I', {u'I', u'Í', u'Ì', u'Ỉ', u'Ĩ', u'Ị'}},
    {u'O', {u'O', u'Ó', u'Ò', u'Ỏ', u'Õ', u'Ọ'}},
    {u'O', {u'Ô', u'Ố', u'Ồ', u'Ổ', u'Ỗ', u'Ộ'}},
    {u'O', {u'Ơ', u'Ớ', u'Ờ', u'Ở', u'Ỡ', u'Ợ'}},
    {u'U', {u'U', u'Ú', u'Ù', u'Ủ', u'Ũ', u'Ụ'}},
    {u'U', {u'Ư', u'Ứ', u'Ừ', u'Ử', u'Ữ', u'Ự'}},
    {u'Y', {u'Y', u'Ý', u'Ỳ', u'Ỷ', u'Ỹ', u'Ỵ'}},
}};

// Rows of the table, so that the shape digits can name their targets.
enum Row { A, ABreve, ACircumflex, E, ECircumflex, I, O, OCircumflex, OHorn, U, UHorn, Y };

struct Vowel {
    int row;    // index into VowelForms
    int tone;   // 0 for none
};

// Every letter of the table lies below U+1F00; a direct index by code point
// keeps the conversion of long reports cheap.
constexpr char16_t TableLimit = 0x1F00;

std::optional<Vowel> FindVowel(char16_t c)
{
    static const std::array<std::int16_t, TableLimit> index = [] {
        std::array<std::int16_t, TableLimit> built{};
        built.fill(-1);
        for (int row = 0; row < int(VowelForms.size()); ++row)
            for (int tone = 0; tone < ToneCount; ++tone)
                built[VowelForms[std::size_t(row)].toned[std::size_t(tone)]] = std::int16_t(row * ToneCount + tone);
        return built;
    }();
    if (c >= TableLimit || index[c] < 0)
        return std::nullopt;
    return Vowel{index[c] / ToneCount, index[c] % ToneCount};
}

// The row a shape digit turns a plain vowel into, or -1 when it does not fit.
int ShapedRow(int row, char16_t digit)
{
    const int caseOffset = row >= FormsPerCase ? FormsPerCase : 0;
    const int plain = row - caseOffset;
    int shaped = -1;
    if (digit == u'6') {
        if (plain == A) shaped = ACircumflex;
        else if (plain == E) shaped = ECircumflex;
        else if (plain == O) shaped = OCircumflex;
    } else if (digit == u'7') {
        if (plain == O) shaped = OHorn;
        else if (plain == U) shaped = UHorn;
    } else if (digit == u'8') {
        if (plain == A) shaped = ABreve;
    }
    return shaped < 0 ? -1 : shaped + caseOffset;
}

bool IsPlainRow(int row)
{
    const int plain = row % FormsPerCase;
    return plain == A || plain == E || plain == I || plain == O || plain == U || plain == Y;
}

} // namespace

QString VniToUnicode(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = text.at(i).unicode();
        ++i;
        if ((c == u'd' || c == u'D') && i < n && text.at(i) == u'9') {
            out += QChar(c == u'd' ? u'đ' : u'Đ');
            ++i;
            continue;
        }
        const std::optional<Vowel> vowel = FindVowel(c);
        if (!vowel) {
            out += QChar(c);
            continue;
        }
        int row = vowel->row;
        int tone = vowel->tone;
        // The shape digit comes first, and only onto a vowel without tone or shape.
        if (i < n && tone == 0 && IsPlainRow(row)) {
            const int shaped = ShapedRow(row, text.at(i).unicode());
            if (shaped >= 0) {
                row = shaped;
                ++i;
            }
        }
        if (i < n && tone == 0) {
            const char16_t d = text.at(i).unicode();
            if (d >= u'1' && d <= u'5') {
                tone = d - u'0';
                ++i;
            }
        }
        out += QChar(VowelForms[std::size_t(row)].toned[std::size_t(tone)]);
    }
    return out;
}

QString DisplayText(std::string_view typed)
{
    return VniToUnicode(QString::fromUtf8(typed.data(), qsizetype(typed.size())));
}

QString FoldDiacritics(const QString& text)
{
    QString out = text;
    for (QChar& ch : out) {
        const char16_t c = ch.unicode();
        if (c == u'đ') {
            ch = QChar(u'd');
        } else if (c == u'Đ') {
            ch = QChar(u'D');
        } else if (c >= 0xC0) {
            if (const std::optional<Vowel> vowel = FindVowel(c))
                ch = QChar(VowelForms[std::size_t(vowel->row)].base);
        }
    }
    return out;
}

} // namespace kurvex
