/*
 * Tests the reading and writing of document files. They cover the seven-bit stored form of label
 * text, byte-exact round trips of the 3.6 layout, the reading of older versions from fixtures, and
 * the refusal of malformed files with their message codes. They also cover the clamping of
 * out-of-range cosmetic values, and check that a failed open or save changes nothing and that a
 * save killed midway leaves the old file readable. The helpers load fixtures from the test data
 * folder; fork lets a child die in the middle of a write.
 */
#include "tests/document/DocumentSamples.h"

#include "document/file/DocumentFile.h"
#include "document/file/LabelText.h"
#include "document/model/ZoomTable.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/wait.h>
#include <unistd.h>

using namespace kurvex;
using kurvex::test::FullDocument;

namespace {

// Path of a named file in the documents folder of the test data.
QString Fixture(const char* name)
{
    return QStringLiteral(KURVEX_TEST_DATA "/documents/") + QLatin1String(name);
}

// Returns an empty array when the file cannot be opened, so a missing file shows up in a
// comparison, not here.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // ASSERT in a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

Document Parsed(const QByteArray& bytes)
{
    Document doc;
    const ReadResult r = ParseDocument(bytes, doc);
    // A failure is recorded along with its reason, but the document is still returned, so later
    // expectations still run.
    EXPECT_TRUE(r.ok) << r.reason.toStdString();
    return doc;
}

} // namespace

TEST(LabelText, StoredFormIsSevenBitAndRoundTrips)
{
    // The samples are empty text, plain ASCII, CRLF with Vietnamese, the escape characters
    // themselves with hex-like digits after a backslash, an emoji with a tab and a newline, and a
    // lone high surrogate, which is not valid UTF-16.
    const QString samples[] = {
        QString(), QStringLiteral("plain"), QStringLiteral("Đồ thị hàm số\r\ny = x²"),
        QStringLiteral("\"@@@@@\" \\0041 \\"), QStringLiteral("😀\t\n"),
        QString(QChar(0xD800)) + QStringLiteral("lone surrogate"),
    };
    for (const QString& text : samples) {
        const QString stored = StoreLabelText(text);
        // Each stored character must be printable ASCII other than the quote and @, so the stored
        // form can be placed in a quoted field unchanged.
        for (QChar c : stored) {
            EXPECT_GE(c.unicode(), 0x20);
            EXPECT_LE(c.unicode(), 0x7E);
            EXPECT_NE(c, u'"');
            EXPECT_NE(c, u'@');
        }
        // Loading must give back exactly the original text, including the lone surrogate.
        EXPECT_EQ(LoadLabelText(stored), text);
    }
    // Texts stored by other means load as they are.
    EXPECT_EQ(LoadLabelText(QStringLiteral("a\\zz \\12")), QStringLiteral("a\\zz \\12"));
}

TEST(DocumentFile, EveryFieldRoundTrips)
{
    const Document doc = FullDocument();
    const QByteArray bytes = DocumentBytes(doc);
    Document back = Parsed(bytes);
    // These two are copied across so that only the stored content is compared.
    back.fileName = doc.fileName;
    back.info.headerText = doc.info.headerText;
    EXPECT_TRUE(SameContent(back, doc));
    EXPECT_EQ(back.spaces[1], doc.spaces[1]);
    EXPECT_EQ(back.labels[1], doc.labels[1]);
    EXPECT_EQ(back.info, doc.info);
    // Written again, the same bytes.
    EXPECT_EQ(DocumentBytes(back), bytes);
}

TEST(DocumentFile, LayoutOfVersion36)
{
    Document doc = FullDocument();
    // The header read from an old file does not carry over; the written header is always the 3.6
    // line.
    doc.info.headerText = QStringLiteral("Kurvex 2011's Document - 3.3");  // read from an old file
    const QByteArray bytes = DocumentBytes(doc);
    // Splitting on \n leaves each line with its trailing \r, which the checks below include.
    const QList<QByteArray> lines = bytes.split('\n');
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // The author's quote marks are stored as @@@@@, and truth values are written as #TRUE# and
    // #FALSE#.
    EXPECT_TRUE(lines[0].startsWith("\"Kurvex 2011's Document - 3.6\",\"Nguyễn @@@@@Văn@@@@@ An, lớp 12\",#TRUE#"));
    EXPECT_EQ(lines[1], "2\r");
    // 11 items per function, 16 per label; the label font in its own order.
    EXPECT_EQ(lines[2].count(',') + 1, 11);
    // The label line ends with its font: flags one and two, then name and size, then flag four
    // before flag three, so {true, false, true, false} ends in #FALSE#,#TRUE#.
    EXPECT_TRUE(lines[7].endsWith(",#TRUE#,#FALSE#,\"Times New Roman\",12.75,#FALSE#,#TRUE#\r")) << lines[7].toStdString();
    EXPECT_FALSE(bytes.contains("\"@@@@@\"@@@@@"));
    EXPECT_TRUE(bytes.contains("1.7976931348623157E+308"));
    // 1e300 is written as 1E+300, with no extra mantissa digits.
    EXPECT_TRUE(bytes.contains(",1E+300,"));
}

TEST(DocumentFile, FullCapacityRoundTrips)
{
    Document doc;
    // Clearing first makes every space, space 1 included, one of the MaxSpaces added here.
    doc.spaces.Clear();
    for (int s = 1; s <= MaxSpaces; ++s) {
        SpaceRecord space;
        space.name = QStringLiteral("Khong gian %1").arg(s);
        doc.spaces.Append(space);
    }
    for (int i = 0; i < MaxFunctions; ++i) {
        FunctionRecord f;
        // Cycles through spaces 1 to MaxSpaces: i = 0 gives 1, and i = MaxSpaces gives 1 again.
        f.space = i % MaxSpaces + 1;
        f.formula = QStringLiteral("x^%1").arg(i);
        doc.functions.Append(f);
        // Only the first fields are given; the rest keep their defaults.
        doc.points.Append(PointRecord{f.space, double(i), -double(i), QString::number(i)});
        LabelRecord l;
        l.space = f.space;
        l.text = StoreLabelText(QStringLiteral("nhãn %1").arg(i));
        doc.labels.Append(l);
        RegionRecord g;
        g.space = f.space;
        g.formula1 = f.formula;
        doc.regions.Append(g);
    }
    for (int i = 1; i <= MaxParameters; ++i)
        doc.parameters.Append(ParameterRecord{QStringLiteral("p%1").arg(i), double(i), {}, -1, 1});
    // Removes the first parameter, which is the default m of a fresh document.
    doc.parameters.Remove(1);
    RecountObjects(doc);
    Document back = Parsed(DocumentBytes(doc));
    back.info.headerText = doc.info.headerText;
    EXPECT_TRUE(SameContent(back, doc));
}

TEST(DocumentFile, OlderVersionsReadAsTheirLayoutSays)
{
    {
        Document d = Parsed(ReadAll(Fixture("v35.dths")));
        EXPECT_EQ(d.functions[1].formula2, QStringLiteral("3*t"));  // implied products made explicit
        EXPECT_EQ(d.functions[1].dataJoin, 1);                       // 3.5 keeps the closed polyline
        EXPECT_EQ(d.spaces[1].zoomLevel, 9);                         // factor 1.5
        EXPECT_EQ(d.spaces[2].zoomLevel, 5);                         // factor 0.3: nearest, 0.25
        EXPECT_EQ(d.spaces[1].showKind, (std::array<bool, 4>{true, false, true, true}));
        EXPECT_FALSE(d.spaces[1].limitFrame);
        EXPECT_EQ(d.currentSpace, 2);
        EXPECT_FALSE(d.info.showPointNames);
        EXPECT_TRUE(d.info.fillPointLabels);
        EXPECT_FALSE(d.info.showPointCoordinates);
        EXPECT_TRUE(d.info.showAxisCoordinates);
        EXPECT_EQ(d.info.decimals, 3);
        EXPECT_EQ(d.parameters[1], (ParameterRecord{"m", 2, {}, -1, 1}));
    }
    {
        Document d = Parsed(ReadAll(Fixture("v34.dths")));
        EXPECT_EQ(d.functions[1].dataJoin, 2);
        EXPECT_EQ(d.regions[1].rangeKind, 1);
        EXPECT_EQ(d.regions[1].rangeTo, 2);
        EXPECT_EQ(d.regions[1].reserved, 0);
        EXPECT_EQ(d.spaces[1].zoomLevel, 10);  // factor 2
        EXPECT_EQ(d.spaces[1].showKind, (std::array<bool, 4>{true, true, true, true}));
        EXPECT_FALSE(d.info.showPointNames);
        EXPECT_FALSE(d.info.showAxisCoordinates);
        EXPECT_FALSE(d.info.showNodeCoordinates);
    }
    // The three oldest fixtures hold the same content and must read the same way; only yUnitKind
    // differs, for oldest.dths.
    for (const char* name : {"v33.dths", "v31.dths", "oldest.dths"}) {
        SCOPED_TRACE(name);
        Document d = Parsed(ReadAll(Fixture(name)));
        const FunctionRecord& f = d.functions[1];
        EXPECT_EQ(f.colour, 255);
        EXPECT_EQ(f.domainTo, 3);
        EXPECT_EQ(f.domainFrom, -3);
        EXPECT_EQ(f.formula, QStringLiteral("2*x+1"));
        EXPECT_EQ(f.dataJoin, 2);
        // legacySpare is read from these versions, but 3.6 does not write it back.
        EXPECT_EQ(f.legacySpare, 7);
        EXPECT_EQ(f.lineWidth, 2);
        EXPECT_TRUE(d.points[1].contrastColour);
        EXPECT_EQ(d.points[1].colour, 65280);
        // Old label text is loaded as stored text; LoadLabelText gives back the quote marks.
        EXPECT_EQ(LoadLabelText(d.labels[1].text), QStringLiteral("Nhan \"trich\""));
        EXPECT_EQ(d.labels[1].rotation, 0);
        EXPECT_TRUE(d.labels[1].font.italic);
        EXPECT_EQ(d.regions[1].functionKind, KindYofX);
        EXPECT_EQ(d.regions[1].colour2, 65280);
        EXPECT_EQ(d.spaceCount(), 2);
        EXPECT_EQ(d.currentSpace, 1);
        EXPECT_EQ(d.spaces[1].zoomLevel, 12);  // factor 4
        EXPECT_EQ(d.spaces[1].xAxisSymbol, QStringLiteral("X"));
        EXPECT_EQ(d.spaces[1].numberFont.name, QStringLiteral("Arial"));
        EXPECT_EQ(d.spaces[1].numberColour, 255);
        EXPECT_EQ(d.spaces[1].yUnitKind, std::string(name) == "oldest.dths" ? 1 : 2);
    }
    EXPECT_EQ(Parsed(ReadAll(Fixture("v33.dths"))).parameters[1], (ParameterRecord{"a", 3, {}, -1, 1}));
    // The oldest version has no parameters: the document keeps the default one.
    EXPECT_EQ(Parsed(ReadAll(Fixture("oldest.dths"))).parameters[1].symbol, QStringLiteral("m"));
}

TEST(DocumentFile, ConvertedOlderDocumentReadsBackUnchanged)
{
    for (const char* name : {"v35.dths", "v34.dths", "v33.dths", "oldest.dths"}) {
        SCOPED_TRACE(name);
        const Document old = Parsed(ReadAll(Fixture(name)));
        const QByteArray bytes = DocumentBytes(old);
        // Any older document is written in the 3.6 layout.
        EXPECT_TRUE(bytes.startsWith("\"Kurvex 2011's Document - 3.6\""));
        Document back = Parsed(bytes);
        back.info.headerText = old.info.headerText;
        back.functions[1].legacySpare = old.functions[1].legacySpare;  // not stored by 3.6
        EXPECT_TRUE(SameContent(back, old));
    }
}

// Malformed files: each mutation of a good 3.6 file is refused with its message.
TEST(DocumentFile, MalformedFilesAreRefused)
{
    const QByteArray good = ReadAll(Fixture("v36.dths"));
    ASSERT_TRUE(Parsed(good).spaceCount() == 2);
    // Replaces only the first occurrence, and flags a pattern missing from the fixture, so an
    // edited fixture cannot let a case pass without its mutation.
    auto replaced = [&](const char* from, const char* to) {
        QByteArray b = good;
        EXPECT_TRUE(b.contains(from)) << from;
        return b.replace(b.indexOf(from), qstrlen(from), to);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        int code;
    };
    // A newer version, 3.7 or 4.0, gives code 29; every other fault gives 1, including the unknown
    // older version 2.9. The count 1001 is refused as over capacity, and space 3 is refused
    // because the file has two spaces.
    const Case cases[] = {
        {"empty", QByteArray(), 1},
        {"truncated", good.left(good.size() / 2), 1},
        {"no signature", good.left(good.lastIndexOf("\"Kurvex-dths")), 1},
        {"wrong signature", replaced("signature/2011", "signature/2012"), 1},
        {"newer version", replaced("Document - 3.6", "Document - 3.7"), 29},
        {"much newer version", replaced("Document - 3.6", "Document - 4.0"), 29},
        {"unknown version", replaced("Document - 3.6", "Document - 2.9"), 1},
        {"garbage number", replaced("1.5,-2,", "1.5,-2x,"), 1},
        {"non-finite number", replaced("1.5,-2,", "1.5,1E999,"), 1},
        {"not a number", replaced("1.5,-2,", "1.5,nan,"), 1},
        {"byte out of range", replaced("\r\n2,1.5", "\r\n256,1.5"), 1},
        {"negative count", replaced("\r\n1\r\n2,1.5", "\r\n-1\r\n2,1.5"), 1},
        {"over capacity", replaced("\r\n1\r\n2,1.5", "\r\n1001\r\n2,1.5"), 1},
        {"no space", replaced("\r\n2\r\n\"Khong gian 1\"", "\r\n0\r\n\"Khong gian 1\""), 1},
        {"object in a missing space", replaced("\r\n2,1.5", "\r\n3,1.5"), 1},
        {"object in space 0", replaced("\r\n2,1.5", "\r\n0,1.5"), 1},
        {"odd data text", replaced("1_2_3_4_", "1_2_3_"), 1},
        {"unknown function kind", replaced("\"y=f(x)\",\"x^2", "\"z=f(x)\",\"x^2"), 1},
        {"unclosed string", good.left(good.indexOf("Hello") ), 1},
        {"truth value expected", replaced("#TRUE#,#FALSE#,0,0,0", "1,#FALSE#,0,0,0"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Document out;
        // Each case gets a fresh document and must fail with its code and a non-empty reason.
        const ReadResult r = ParseDocument(c.bytes, out);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.messageCode, c.code);
        EXPECT_FALSE(r.reason.isEmpty());
    }
}

TEST(DocumentFile, CosmeticValuesAreBroughtIntoRange)
{
    QByteArray b = ReadAll(Fixture("v36.dths"));
    // Zoom level 99 becomes 24; units of 0 and -5 both become 1000 instead of being refused.
    b.replace("1,1,0,0,10,2.5,-1.5,2000,500", "1,1,0,0,99,2.5,-1.5,0,-5");   // zoom level, units
    b.replace("\r\n2\r\n#FALSE#,#TRUE#", "\r\n9\r\n#FALSE#,#TRUE#");            // current space
    // Rotation 999 becomes 360 and anchor 7 becomes 4; current space 9 of two becomes 1.
    b.replace(",45,0,\"Hello", ",999,7,\"Hello");                               // rotation, anchor
    const Document d = Parsed(b);
    EXPECT_EQ(d.spaces[2].zoomLevel, 24);
    EXPECT_EQ(d.spaces[2].unitX, 1000);
    EXPECT_EQ(d.spaces[2].unitY, 1000);
    EXPECT_EQ(d.currentSpace, 1);
    EXPECT_EQ(d.labels[1].rotation, 360);
    EXPECT_EQ(d.labels[1].anchor, 4);
}

TEST(DocumentFile, FailedOpenChangesNothing)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath("newer.dths");
    QByteArray b = ReadAll(Fixture("v36.dths"));
    WriteAll(bad, b.replace("Document - 3.6", "Document - 3.7"));

    Document doc = FullDocument();
    doc.fileName = QStringLiteral("/home/an/bai 1.dths");
    AddSpace(doc);  // an unsaved change and an undo entry
    const Document before = doc;
    // The three failures are a newer version, a missing file and a folder given as the path.
    for (const QString& path : {bad, dir.filePath("missing.dths"), dir.path()}) {
        const ReadResult r = ReadDocument(doc, path);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(SameContent(doc, before));
        EXPECT_EQ(doc.undoCount(), before.undoCount());
        EXPECT_FALSE(doc.saved());
    }
    EXPECT_EQ(ReadDocument(doc, bad).messageCode, 29);
    // A refused file still reports its code and the header it read.
    EXPECT_EQ(ReadDocument(doc, bad).headerText, QStringLiteral("Kurvex 2011's Document - 3.7"));

    // A successful open replaces everything: name, histories, saved.
    test::RecordingWindow window;
    // The observer is set before the open and must stay the same object after it.
    doc.observer = &window;
    ASSERT_TRUE(ReadDocument(doc, Fixture("v36.dths")).ok);
    EXPECT_EQ(doc.fileName, Fixture("v36.dths"));
    EXPECT_EQ(doc.undoCount(), 0);
    EXPECT_TRUE(doc.saved());
    EXPECT_EQ(doc.observer, &window);
    EXPECT_TRUE(window.calls.contains("RebuildSpaceList"));
    EXPECT_TRUE(window.calls.contains("LoadView(tree)"));
}

TEST(DocumentFile, SaveReplacesTheFileAndMarksSaved)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.dths");
    Document doc = FullDocument();
    // Marks the document changed, so the save has to set the saved state itself.
    MarkChanged(doc);
    test::RecordingWindow window;
    doc.observer = &window;
    ASSERT_TRUE(SaveDocument(doc, path));
    EXPECT_EQ(doc.fileName, path);
    EXPECT_TRUE(doc.saved());
    // StoreView comes before every other notification of the save.
    EXPECT_EQ(window.calls.first(), "StoreView");
    EXPECT_EQ(ReadAll(path), DocumentBytes(doc));
    // Hidden files are listed too: nothing from the atomic write is left beside the file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bai.dths"});

    // The backup copy's write leaves the name and the saved state alone.
    doc.current().showKind[0] = !doc.current().showKind[0];
    MarkChanged(doc);
    // Writing with false leaves the file name and the unsaved state alone, as the backup copy
    // needs.
    ASSERT_TRUE(WriteDocument(doc, dir.filePath("copy.tmp"), false));
    EXPECT_FALSE(doc.saved());
    EXPECT_EQ(doc.fileName, path);
}

TEST(DocumentFile, FailedSaveKeepsNameSavedStateAndOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.dths");
    WriteAll(path, "old contents");
    Document doc = FullDocument();
    doc.fileName = path;
    MarkChanged(doc);
    // A folder in the way and a folder that does not exist.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.dths"));
    // One target is a folder in the way; the other is in a folder that does not exist.
    for (const QString& target : {dir.filePath("folder.dths"), dir.filePath("no/such/folder/x.dths")}) {
        EXPECT_FALSE(SaveDocument(doc, target));
        EXPECT_EQ(doc.fileName, path);
        EXPECT_FALSE(doc.saved());
    }
    EXPECT_EQ(ReadAll(path), QByteArray("old contents"));
}

TEST(DocumentFile, CrashDuringSaveLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bai.dths");
    const QByteArray old = ReadAll(Fixture("v36.dths"));
    WriteAll(path, old);
    // A big document, so that the save takes several chunks; the child dies
    // after the first one, as a crash or a power cut would stop it.
    Document doc;
    for (int i = 0; i < 1000; ++i)
        doc.labels.Append(LabelRecord{1, 0, 0, 0, StoreLabelText(QString(200, QChar(0x1EA0 + i % 64))), 0, true, 0, 0, false, FontSpec{}});
    const QByteArray bytes = DocumentBytes(doc);
    ASSERT_GT(bytes.size(), 3 * 64 * 1024);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The callback gets the byte count written so far; the child exits with 3 as soon as 64
        // KiB are out.
        WriteFileAtomically(path, bytes, [](qint64 written) {
            if (written >= 64 * 1024)
                _exit(3);
        });
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    // Status 3 shows that the child died inside the write, not after finishing it, which would
    // give 0.
    ASSERT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(ReadAll(path), old);
    Document reread;
    // The untouched file is still a readable document.
    EXPECT_TRUE(ReadDocumentFile(path, reread).ok);
}

TEST(ZoomTable, FactorsAndLevels)
{
    EXPECT_EQ(ZoomTable[StandardZoomLevel], 1);
    EXPECT_EQ(ZoomLevelOfFactor(1.5), 9);
    // No level has the exact factor 0.3, so -1; the nearest level is 5, factor 0.25.
    EXPECT_EQ(ZoomLevelOfFactor(0.3), -1);
    EXPECT_EQ(NearestZoomLevel(0.3), 5);
    EXPECT_EQ(NearestZoomLevel(1000), 24);
    // Factors beyond the table go to level 24, and a negative factor goes to the standard level.
    EXPECT_EQ(NearestZoomLevel(-1), StandardZoomLevel);
    EXPECT_EQ(ZoomFactorOf(99), 16);
    // Levels out of range are clamped: 99 gives 16 and -3 gives 1/128.
    EXPECT_EQ(ZoomFactorOf(-3), 0.0078125);
}
