/*
 * Holds the thirty coded messages as one static table in typed form and composes them into
 * message-box text on request. FindMessage reaches an entry by treating its code as a position in
 * the table. ComposeTypedMessage builds the prefix, heading and detail lines from that entry, and
 * for code 29 it appends version values to the last three lines. ComposeMessage then runs the
 * finished typed text through VniToUnicode in one pass, so every part, appended values included,
 * is converted together.
 */
#include "document/text/Messages.h"

#include "document/text/VniText.h"

#include <QStringList>

#ifndef KURVEX_VERSION
// When the build defines no version, ProgramVersion reports 0.0.0 and message 29 quotes that
// value.
#define KURVEX_VERSION "0.0.0"
#endif

namespace kurvex {

namespace {

// The texts are kept exactly as typed; they are converted only when composed.
// Code 29's last three lines are prefixes: the composition appends the versions.
const std::vector<MessageEntry> Table = {
    {1, MessageIcon::Error, "Kho6ng mo73 d9u7o75c ta65p tin na2y",
     {"Kurvex kho6ng the63 mo73 d9u7o75c ta65p tin na2y vi2 mo65t so61 li1 do na2o d9o1. Co1 the63 vi2:", "- Ta65p tin na2y kho6ng pha3i la2 ta65p tin d9o62 thi5 ha2m so61", "- Ta2i lie65u na2y kho6ng d9u7o75c Kurvex ho64 tro75", "- Ta65p tin bi5 lo64i hoa85c kho6ng co2n to62n ta5i", "Xin vui lo2ng kie63m tra la5i"}},
    {2, MessageIcon::Error, "Kho6ng lu7u d9u7o75c ta65p tin na2y",
     {"Kurvex kho6ng the63 lu7u d9u7o75c ta65p tin na2y vi2 mo65t so61 li1 do na2o d9o1. Co1 the63 vi2:", "- Ta65p tin na2y d9ang d9u7o75c d9a85t thuo65c ti1nh Read-Only (Chi3 d9o5c)", "- Ta65p tin bi5 lo64i", "Xin vui lo2ng kie63m tra la5i"}},
    {3, MessageIcon::Information, "Kho6ng no65i suy d9u7o75c ha2m thu75c nghie65m",
     {"Ta65p ho75p d9ie63m cu3a ha2m thu75c nghie65m d9a4 nha65p kho6ng the63 no65i suy d9u7o75c."}},
    {4, MessageIcon::Error, "Kho6ng the63 in d9o62 thi5 na2y",
     {"Kurvex kho6ng the63 in d9u7o75c d9o62 thi5 na2y vi2 mo65t so61 li1 do na2o d9o1. Co1 the63:", "- Kho6ng co1 ma1y in d9u7o75c ca2i d9a85t sa84n sa2ng cho vie65c in d9o62 thi5", "- Ma1y in hie65n ta5i d9ang ga85p tru5c tra85c", "Vui lo2ng kie63m tra la5i ca1c thie61t la65p ve62 ma1y in cu3a ba5n"}},
    {5, MessageIcon::Error, "Nha65p sai co6ng thu71c hoa85c kie63u du74 lie65u",
     {"Co6ng thu71c ha2m so61 hoa85c kie63u du74 lie65u ba5n vu72a nha65p va2o kho6ng phu2 ho75p", "Vui lo2ng kie63m tra va2 nha65p la5i !"}},
    {6, MessageIcon::Error, "Kho6ng the63 gio71i ha5n vo71i 2 ha2m gio61ng nhau",
     {"Kho6ng the63 du75ng mie62n gio71i ha5n pha83ng hoa85c kho61i tro2n xoay bo73i 2 d9u7o72ng gio61ng nhau", "Vui lo2ng cho5n la5i ha2m d9u7o72ng 1 hoa85c 2 d9e63 du75ng mie62n gio71i ha5n"}},
    {7, MessageIcon::Error, "Kho6ng the63 gio71i ha5n vo71i 2 ha2m co1 kie63u kha1c nhau",
     {"Kurvex chi3 ho64 tro75 gio71i ha5n vo61i 2 ha2m so61 co1 cu2ng kie63u: y1=f(x1) vo71i y2=f(x2) hoa85c x1=f(y1) vo71i x2=f(y2)", "Vui lo2ng cho5n la5i ca85p ha2m so61 phu2 ho75p"}},
    {8, MessageIcon::Information, "Kho6ng ti2m tha61y giao d9ie63m gio71i ha5n",
     {"Kurvex kho6ng the63 ti2m tha62y giao d9ie63m na2o cu3a ca85p d9u7o72ng d9a4 cho5n. Co1 the63 vi2:", "- Ca85p d9u7o72ng d9a4 cho5n kho6ng co1 giao d9ie63m", "- Giao d9ie63m vu7o75t ngoa2i pha5m vi ti2m kie61m. Kie63m tra la5i thie61t la65p ti2m giao d9ie63m cu3a Kurvex", "Kurvex d9a4 chuye63n sang pha5m vi gio71i ha5n tu2y cho5n tu72 -5 d9e61n 5"}},
    {9, MessageIcon::Error, "Nha65p sai co6ng thu71c ha2m so61",
     {"Vui lo2ng cho5n hoa85c nha65p ha2m so61 phu2 ho75p ye6u ca62u"}},
    {10, MessageIcon::Information, "Kho6ng the63 chuye63n sang ha2m D9e62 ca1c tho6ng thu7o72ng",
     {"Ha2m thu75c nghie65m na2y kho6ng no65i suy d9u7o75c ne6n kho6ng the63 chuye63n sang ha2m D9e62 ca1c tho6ng thu7o72ng", "Kurvex d9a4 d9a71 ve62 che61 d9o65 ha2m thu75c nghie65m ga61p khu1c"}},
    {11, MessageIcon::Error, "Gio71i ha5n ca65n ha2m so61 kho6ng ho75p le65",
     {}},
    {12, MessageIcon::Error, "To5a d9o65 kho6ng xa1c d9i5nh",
     {"To5a d9o65 kho6ng xa1c d9i5nh. Kho6ng the63 du75ng d9ie63m ta5i to5a d9o65 na2y"}},
    {13, MessageIcon::Error, "Kho6ng the63 ti1m d9a5o ha2m",
     {"Ca61p d9a5o ha2m kho6ng ho75p le65! Gia1 tri5 ca61p d9a5o ha2m la2 tu72 1 d9e61n 255"}},
    {14, MessageIcon::Error, "Lo64i a3nh ne62n",
     {"Kho6ng na5p d9u7o75c ta65p tin a3nh ne62n : ", "Ne62n d9o62 thi5 d9a4 d9u7o75c chuye63n sang che61 d9o65 ma2u ma85c d9i5nh"}},
    {15, MessageIcon::Error, "Kho6ng the63 du75ng tie61p tuye61n hoa85c pha1p tuye61n",
     {"To5a d9o65 die63m nha65p va2o kho6ng xa1c d9i5nh vo71i ha2m so61 na2y. Kurvex kho6ng the63 du75ng tie61p tuye61n hoa85c pha1p tuye61n", "Vui lo2ng nha65p la5i to5a d9o65 kha1c"}},
    {16, MessageIcon::Error, "Ti3 so61 vi5 tu75 kho6ng chi1nh xa1c",
     {"Vui lo2ng nha65p la5i ti3 so61 vi5 tu75 phu2 ho75p"}},
    {17, MessageIcon::Error, "Kho6ng the63 kha3o sa1t tu7o7ng giao",
     {}},
    {18, MessageIcon::Error, "Kho6ng co1 ke61t no61i Internet",
     {"Ye6u ca62u ca62n co1 ke61t no61i Internet d9e63 hoa2n ta61t vie65c gu73i tho6ng tin. Vui lo2ng kie63m tra la5i!"}},
    {19, MessageIcon::Error, "Ha5n che61 quye62n truy ca65p ta2i lie65u",
     {"Ma65t kha65u ba5n nha65p va2o d9e63 truy ca65p (hoa85c lu7u) ta2i lie65u na2y kho6ng d9u1ng", "Vui lo2ng kie63m tra va2 nha65p la5i!"}},
    {20, MessageIcon::Error, "Kho6ng the63 the6m kho6ng gian, ha2m so61, d9ie63m, nha4n, mie62n gio71i ha5n hay tham so61",
     {"So61 lu7o75ng kho6ng gian, ha2m so61, d9ie63m, nha4n, mie62n gio71i ha5n hay tham so61 d9a4 qua1 nhie62u trong ta2i lie65u na2y. Kurvex chi3 ho64 tro75 to61i d9a:", "- 255 kho6ng gian", "- 1000 ha2m so61", "- 1000 d9ie63m", "- 1000 nha4n (va8n ba3n)", "- 1000 mie62n pha83ng hay kho61i tro2n xoay", "- 255 tham so61 hi2nh thu71c"}},
    {21, MessageIcon::Error, "Kho6ng the63 su73 du5ng ti1nh na8ng ''Click to input\"",
     {}},
    {22, MessageIcon::Error, "Nha65p tho6ng tin tham so61 kho6ng d9u1ng ye6u ca62u",
     {"   - Kho6ng su73 du5ng te6n ca1c ha2m co1 sa84n d9e63 d9a85t te6n ki1 hie65u", "   - Kho6ng ba81t d9a62u ba82ng chu74 so61", "   - Gia1 tri5 ma85c d9i5nh kho6ng xa1c d9i5nh", "   - Ki1 hie65u na2y d9a4 d9u7o75c d9u7o75c d9i5nh nghi4a tru7o71c d9o1", "   - Nha65p chu7a d9a62y d9u3 tho6ng tin"}},
    {23, MessageIcon::Error, "Kho6ng na5p d9u7o75c ta65p tin ca61u hi2nh",
     {"   - Kurvex kho6ng ti2m tha61y ta65p tin ca61u hi2nh trong thu7 mu5c ca2i d9a85t, kho6ng the63 thu75c hie65n vie65c na5p ca61u hi2nh", "   - Kurvex d9a4 d9a85t ca1c ca61u hi2nh ve62 ma85c d9i5nh"}},
    {24, MessageIcon::Error, "",
     {"Kho6ng ti2m tha61y file hu7o71ng da64n su73 du5ng trong thu7 mu5c ca2i d9a85t"}},
    {25, MessageIcon::Warning, "Qua1 nhie62u cu75c tri5",
     {"Co1 qua1 nhie62u d9ie63m cu75c tri5 trong khoa3ng ca62n xe1t, ba3ng bie61n thie6n se4 kho6ng the63 hie63n thi5 d9a62y d9u3", "Ba5n co1 the63 tu2y chi3nh la5i ca65n bie61n thie6n cho ha2m na2y d9e63 co1 ke61t qua3 chi1nh xa1c ho7n"}},
    {26, MessageIcon::Error, "Go1c xoay kho6ng ho75p le65",
     {"Go1c xoay pha3i thuo65c khoa3ng tu72 -360 d9e61n 360 d9o65"}},
    {27, MessageIcon::Error, "Kho6ng the63 kha3o sa1t ta65p d9ie63m hi2nh ho5c",
     {"Ta65p d9ie63m d9a4 cho5n kho6ng ta5o tha2nh d9oa5n tha83ng, tam gia1c hay d9a gia1c. Chi3 d9u7o75c kha3o sa1t elip"}},
    {28, MessageIcon::Warning, "Tra2n bo65 nho71 lu7u hi2nh a3nh",
     {"Kurvex kho6ng the63 thu75c hie65n ta1c vu5 na2y do bo65 nho71 lu7u hi2nh a3nh qua1 d9a62y do na5p qua1 nhie62u kho6ng gian. Ba5n co1 the63 ta81t bo71t ca1c u71ng du5ng d9ang cha5y va2 thu75c hie65n la5i. Ne61u va64n kho6ng tha2nh co6ng, e ra82ng ma1y ba5n kho6ng d9u3 d9ie62u kie65n d9e63 thu75c hie65n ta1c vu5 na2y"}},
    {29, MessageIcon::Warning, "Kho6ng mo73 d9u7o75c ta65p tin na2y",
     {"Kurvex kho6ng the63 mo73 d9u7o75c ta65p tin na2y vi2 phie6n ba3n Kurvex hie65n ta5i kho6ng tu7o7ng thi1ch", "Vui lo2ng ta3i ve62 phie6n ba3n ca65p nha65t Kurvex mo71i nha61t d9e63 mo73 ta2i lie65u na2y", "", "Phie6n ba3n Kurvex: ", "Phie6n ba3n ta2i lie65u d9u7o75c ho64 tro75 d9e61n: ", "Phie6n ba3n ta2i lie65u d9ang mo73: "}},
    {30, MessageIcon::Warning, "D9a4 ti2m tha61y ca1c d9ie63m gia1n d9oa5n trong khoa3ng d9u7o75c xe1t",
     {"Ke61t qua3 ti1nh co1 the63 kho6ng chi1nh xa1c, gia1 tri5 ha2m co1 the63 tie61n d9e61n vo6 cu2ng ta5i ca1c d9ie63m na2y"}},
};

// This is the one code whose detail lines get values appended. It is compared against the code
// passed to ComposeTypedMessage, not against the entry's own field.
constexpr int Code29 = 29;

// Reads a table text as UTF-8 into a QString with no VNI conversion. Conversion is left to
// ComposeMessage so that appended values join the text first.
QString FromTyped(std::string_view typed)
{
    return QString::fromUtf8(typed.data(), qsizetype(typed.size()));
}

} // namespace

// Returns the static table by reference. It lives for the whole run, so a caller may keep the
// reference.
const std::vector<MessageEntry>& MessageTable()
{
    return Table;
}

const MessageEntry* FindMessage(int code)
{
    // Zero, negative codes and codes above the table size give nullptr. With thirty entries, 31 is
    // the first code refused above the range.
    if (code < 1 || code > int(Table.size()))
        return nullptr;
    // The entry's own code field is not read here, so position alone decides. The table must
    // therefore stay in code order with no gaps; code 29, for example, is index 28.
    return &Table[std::size_t(code - 1)];
}

MessageIcon MessageIconOf(int code)
{
    const MessageEntry* entry = FindMessage(code);
    // An unknown code gives MessageIcon::None, which is the only way this file produces that
    // value.
    return entry ? entry->icon : MessageIcon::None;
}

QString ProgramVersion()
{
    // QStringLiteral only accepts a string literal, so KURVEX_VERSION must expand to one.
    return QStringLiteral(KURVEX_VERSION);
}

QString ComposeTypedMessage(int code, const QString& documentHeader)
{
    const QString crlf = QStringLiteral("\r\n");
    // The prefix carries the code even when the code is unknown, so the caller still sees which
    // code was asked for.
    QString text = QStringLiteral("Lo64i ") + QString::number(code) + QStringLiteral(": ");
    const MessageEntry* entry = FindMessage(code);
    // An empty heading, as in code 24, adds nothing, and the prefix is left ending in a colon and
    // a space.
    if (entry)
        text += FromTyped(entry->heading);
    // The two line breaks are added before the lookup result is checked. An unknown code therefore
    // gives exactly the prefix, colon, space and two CR LF.
    text += crlf + crlf;
    if (!entry)
        return text;

    QStringList lines;
    // Entries with no detail lines (codes 11, 17 and 21) leave the list empty, so the text ends at
    // the two CR LF.
    for (std::string_view line : entry->detail)
        lines << FromTyped(line);
    // The size check keeps the index arithmetic in range. With the six lines of code 29, the
    // appends land on indices 3, 4 and 5, which are the three prefixes after the empty line.
    if (code == Code29 && lines.size() >= 3) {
        const qsizetype n = lines.size();
        lines[n - 3] += ProgramVersion();
        lines[n - 2] += FromTyped(SupportedDocumentVersion);
        // right(3) returns the whole header when it is shorter than three characters and nothing
        // when it is empty. The default empty header therefore appends nothing to the last line.
        lines[n - 1] += documentHeader.right(3);
    }
    // CR LF goes between lines and not after the last one, so the text ends without a line break
    // unless the last line is empty.
    return text + lines.join(crlf);
}

QString ComposeMessage(int code, const QString& documentHeader)
{
    // Conversion runs after composition, so digits in the appended values are converted wherever
    // they follow a vowel letter or d/D. A digit at the start of an appended value follows a space
    // and so stays a digit.
    return VniToUnicode(ComposeTypedMessage(code, documentHeader));
}

} // namespace kurvex
