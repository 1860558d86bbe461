/*
 * Converts label text to and from a 7-bit stored form and back. Printable ASCII other than the
 * backslash, the double quote and "@" is kept as it is. Every other UTF-16 unit becomes a
 * backslash followed by four hex digits, and loading reverses this unit by unit.
 */
#include "document/file/LabelText.h"

namespace kurvex {

namespace {

bool Plain(char16_t c)
{
    return c >= 0x20 && c <= 0x7E && c != u'\\' && c != u'"' && c != u'@';
}

int HexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

QString StoreLabelText(const QString& text)
{
    static const char Hex[] = "0123456789ABCDEF";
    QString stored;
    stored.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (Plain(c)) {
            stored.append(ch);
            continue;
        }
        stored.append(u'\\');
        // Four nibbles, highest first: U+00E9 takes shifts 12, 8, 4 and 0 to give the digits 0, 0,
        // E, 9, so it is stored as \00E9.
        for (int shift = 12; shift >= 0; shift -= 4)
            stored.append(QLatin1Char(Hex[(c >> shift) & 0xF]));
    }
    return stored;
}

QString LoadLabelText(const QString& stored)
{
    QString text;
    text.reserve(stored.size());
    const qsizetype n = stored.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = stored[i].unicode();
        // The test i + 4 < n makes sure four characters follow the backslash. Lower-case hex
        // digits are accepted too. A short tail or a non-hex digit leaves the backslash as an
        // ordinary character.
        if (c == u'\\' && i + 4 < n) {
            int value = 0;
            bool ok = true;
            for (int k = 1; k <= 4 && ok; ++k) {
                const int digit = HexValue(stored[i + k].unicode());
                ok = digit >= 0;
                value = value * 16 + digit;
            }
            if (ok) {
                text.append(QChar(static_cast<char16_t>(value)));
                i += 4;
                continue;
            }
        }
        text.append(QChar(c));
    }
    return text;
}

} // namespace kurvex
