/*
 * Tests how the installed version text is read and how the update information is read. The update
 * information is a comma-separated list of records (major, minor, revision, release date, download
 * link, notes) that is checked against an installed version. ReadUpdateInfo takes records from the
 * top while each is newer, keeps the first as the offer, joins their notes and records in end why
 * it stopped. Decided tells whether the result counts as an answer, and UpdateDetailsText lays out
 * the text the user sees.
 */
#include "updater/info/UpdateInfo.h"

#include "tests/updater/QStringPrint.h"

#include <gtest/gtest.h>

using namespace kurvex::update;

namespace {

// Every ReadUpdateInfo case compares against 3.6.26.
const ReleaseVersion Installed{3, 6, 26};

QString Text(const UpdateInfo& info) { return info.notes; }

} // namespace

TEST(InstalledVersion, ThreeAndFourNumberForms)
{
    struct Case {
        const char* text;
        std::optional<ReleaseVersion> expected;
    };
    const Case cases[] = {
        {"3.6.26", ReleaseVersion{3, 6, 26}},
        {"3.6.26\n", ReleaseVersion{3, 6, 26}},
        {" 0.1.0\r\n", ReleaseVersion{0, 1, 0}},
        // The file-version form: the third number is a build number.
        {"3.6.0.26", ReleaseVersion{3, 6, 26}},
        {"3.6.9.26", ReleaseVersion{3, 6, 26}},
        {"255.255.255", ReleaseVersion{255, 255, 255}},
        {"", std::nullopt},
        {"3.6", std::nullopt},
        {"3.6.26.1.2", std::nullopt},
        {"3.6.256", std::nullopt},
        {"3.-6.2", std::nullopt},
        {"3.6.x", std::nullopt},
        {"3..6", std::nullopt},
        {"3.6.26\n4.0.0\n", std::nullopt},
        {"v3.6.26", std::nullopt},
        {"0003.6.26", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInstalledVersion(QByteArray(c.text)), c.expected);
    }
}

TEST(UpdateInfo, NewerRecordsUntilOneThatIsNot)
{
    // Installed 3.6.26 against 3.8.1, 3.7.5, 3.6.20: the first two are offered.
    const QByteArray data = "3,8,1,\"12/05/2011\",\"https://dl.kurvex.test/a.exe\",\"Them ham so\"\r\n"
                            "3,7,5,\"01/02/2011\",\"https://dl.kurvex.test/b.exe\",\"Cai tien\"\r\n"
                            "3,6,20,\"01/01/2010\",\"https://dl.kurvex.test/c.exe\",\"Cu\"\r\n";
    // Each newer record adds its version, a line break, its notes and a blank line to notes,
    // newest first; 3.6.20 is not newer, so reading ends there with OlderRecord.
    const UpdateInfo info = ReadUpdateInfo(data, Installed);
    ASSERT_TRUE(info.newest);
    EXPECT_EQ(info.newest->version, (ReleaseVersion{3, 8, 1}));
    EXPECT_EQ(info.newest->releaseDate, "12/05/2011");
    EXPECT_EQ(info.newest->downloadLink, "https://dl.kurvex.test/a.exe");
    EXPECT_EQ(Text(info), "3.8.1\r\nThem ham so\r\n\r\n3.7.5\r\nCai tien\r\n\r\n");
    EXPECT_EQ(info.newerRecords, 2);
    EXPECT_EQ(info.end, InfoEnd::OlderRecord);
    EXPECT_TRUE(info.Decided());
}

TEST(UpdateInfo, EqualVersionIsUpToDate)
{
    // Equal is not newer: the record ends reading at once, nothing is offered, and the answer "up
    // to date" counts as decided.
    const UpdateInfo info = ReadUpdateInfo("3,6,26,\"d\",\"l\",\"n\"\n", Installed);
    EXPECT_FALSE(info.newest);
    EXPECT_EQ(info.end, InfoEnd::OlderRecord);
    EXPECT_TRUE(info.Decided());
    // Versions compare as (major, minor, revision): 3.5.200 is older than 3.6.26.
    EXPECT_FALSE(ReadUpdateInfo("3,5,200,d,l,n\n", Installed).newest);
    EXPECT_TRUE(ReadUpdateInfo("4,0,0,d,l,n\n", Installed).newest);
    EXPECT_TRUE(ReadUpdateInfo("3,6,27,d,l,n\n", Installed).newest);
}

TEST(UpdateInfo, FieldSyntax)
{
    struct Case {
        const char* name;
        QByteArray data;
        QString date, link, notes;
    };
    // Commas and line breaks both separate fields. Unquoted fields are trimmed, while quoted ones
    // keep commas and line breaks. Leading blank lines and a UTF-8 byte-order mark are skipped.
    const Case cases[] = {
        {"unquoted, trimmed", "3,9,0, 1/6/2011 ,https://a/b, notes here \n", "1/6/2011", "https://a/b",
         "notes here"},
        {"quoted keeps commas", "3,9,0,\"1, June\",\"https://a/b?x=1,2\",\"a, b\"", "1, June",
         "https://a/b?x=1,2", "a, b"},
        {"quoted keeps line breaks", "3,9,0,d,l,\"line 1\r\nline 2\"\r\n", "d", "l", "line 1\r\nline 2"},
        {"line breaks separate fields", "3\n9\n0\nd\nl\nn\n", "d", "l", "n"},
        {"blank lines before a record", "\r\n\r\n  \n3,9,0,d,l,n", "d", "l", "n"},
        {"quoted numbers", "\"3\",\"9\",\"0\",d,l,n", "d", "l", "n"},
        {"empty notes", "3,9,0,d,l,\"\"", "d", "l", ""},
        {"byte-order mark", "\xEF\xBB\xBF" "3,9,0,d,l,n", "d", "l", "n"},
        {"UTF-8 text", "3,9,0,d,l,\"Th\xC3\xAAm h\xC3\xA0m\"", "d", "l", QStringLiteral("Thêm hàm")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateInfo info = ReadUpdateInfo(c.data, Installed);
        ASSERT_TRUE(info.newest);
        EXPECT_EQ(info.newest->version, (ReleaseVersion{3, 9, 0}));
        EXPECT_EQ(info.newest->releaseDate, c.date);
        EXPECT_EQ(info.newest->downloadLink, c.link);
        EXPECT_EQ(info.notes, "3.9.0\r\n" + c.notes + "\r\n\r\n");
        // With one newer record and nothing after it, reading runs out of data rather than meeting
        // an older record.
        EXPECT_EQ(info.end, InfoEnd::EndOfData);
    }
}

TEST(UpdateInfo, MalformedFirstRecordDecidesNothing)
{
    // Whatever breaks the first record leaves nothing offered and nothing decided. The NUL case
    // states its length, 15, since the literal would otherwise stop at the NUL byte.
    const QByteArray cases[] = {
        "",
        "   \r\n\r\n",
        "<html><body>Not found</body></html>",
        "3,256,1,d,l,n",        // a number above 255
        "3,-1,1,d,l,n",
        "3,6.5,1,d,l,n",
        "3,,1,d,l,n",           // an empty number
        "1234,0,0,d,l,n",
        "3,9,0,d",              // the record ends early
        "3,9,0,\"d,l,n",        // a quote never closed
        "3,9,0,\"d\"x,l,n",     // text after a closing quote
        "3,9,0,d,l,\"a\x01z\"", // a control character
        QByteArray("3,9,0,d,l,\"a\0z\"", 15),
    };
    for (const QByteArray& data : cases) {
        SCOPED_TRACE(data.toStdString());
        const UpdateInfo info = ReadUpdateInfo(data, Installed);
        EXPECT_FALSE(info.newest);
        EXPECT_FALSE(info.Decided());
        EXPECT_NE(info.end, InfoEnd::OlderRecord);
    }
    // A failed record also leaves a description in problem.
    EXPECT_FALSE(ReadUpdateInfo("3,9,0,d", Installed).problem.isEmpty());
}

TEST(UpdateInfo, ReadingStopsAtTheFirstBadRecord)
{
    // The second record's minor number is x, so reading stops there. The first offer stands and
    // counts as decided, and the third record is never read even though it is newer.
    const QByteArray data = "3,9,0,d1,l1,first\n3,x,1,d2,l2,second\n3,8,0,d3,l3,third\n";
    const UpdateInfo info = ReadUpdateInfo(data, Installed);
    ASSERT_TRUE(info.newest);
    EXPECT_EQ(info.newest->releaseDate, "d1");
    EXPECT_EQ(info.notes, "3.9.0\r\nfirst\r\n\r\n");
    EXPECT_EQ(info.end, InfoEnd::BadRecord);
    EXPECT_TRUE(info.Decided());
    // Records are counted from 1 in the problem text.
    EXPECT_TRUE(info.problem.contains("record 2"));
}

TEST(UpdateInfo, SizeAndRecordCaps)
{
    // One byte over the limit is refused whole, even with a good record first.
    QByteArray big = "3,9,0,d,l,\"";
    // The 11-byte prefix, MaxInfoBytes minus 12 filler bytes and the closing quote make exactly
    // MaxInfoBytes, which is still read; the added line break makes it one byte over.
    big += QByteArray(MaxInfoBytes - big.size() - 1, 'x');
    big += '"';
    ASSERT_EQ(big.size(), MaxInfoBytes);
    EXPECT_TRUE(ReadUpdateInfo(big, Installed).newest);
    big.append('\n');
    const UpdateInfo over = ReadUpdateInfo(big, Installed);
    EXPECT_EQ(over.end, InfoEnd::TooLarge);
    EXPECT_FALSE(over.newest);
    EXPECT_FALSE(over.Decided());

    QByteArray many;
    // Minor is 200 - i/100 and revision is 200 - i%100, so record 0 is 4.200.200, record 99 is
    // 4.200.101 and record 100 is 4.199.200. Every record is newer than 3.6.26 and older than the
    // one before it, so only the record cap stops reading.
    for (int i = 0; i < 150; ++i)
        many += QByteArray("4,") + QByteArray::number(200 - i / 100) + ',' + QByteArray::number(200 - i % 100) +
                ",d,l,note " + QByteArray::number(i) + "\n";
    const UpdateInfo capped = ReadUpdateInfo(many, Installed);
    EXPECT_EQ(capped.end, InfoEnd::RecordCap);
    EXPECT_EQ(capped.newerRecords, MaxInfoRecords);
    // These two checks put the cap at 100 records, with note 99 the last one joined.
    EXPECT_TRUE(capped.notes.contains("note 99\r\n"));
    EXPECT_FALSE(capped.notes.contains("note 100"));
    ASSERT_TRUE(capped.newest);
    EXPECT_EQ(capped.newest->version, (ReleaseVersion{4, 200, 200}));
}

TEST(UpdateInfo, DetailsText)
{
    const OfferedRelease newest{{3, 8, 1}, "12/05/2011", "https://dl.kurvex.test/a.exe"};
    // The labels are fixed, a tab precedes each value, lines end in CRLF, and the notes follow the
    // heading unchanged.
    EXPECT_EQ(UpdateDetailsText(Installed, newest, "3.8.1\r\nNotes\r\n\r\n"),
              "Phien ban hien tai: \tKurvex 3.6.26\r\n"
              "Phien ban moi: \tKurvex 3.8.1\r\n"
              "Ngay phat hanh: \t12/05/2011\r\n"
              "Link tai:                \thttps://dl.kurvex.test/a.exe\r\n"
              "\r\n"
              "Thong tin cap nhat:\r\n"
              "3.8.1\r\nNotes\r\n\r\n");
}
