// The print verb: the pages a print produces, as a PDF, read back with
// poppler; bad input is refused without leaving a file.

#include "tests/PdfProbe.h"
#include "tests/cli/CliRun.h"

#include "document/file/DocumentFile.h"
#include "document/model/Document.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using kurvex::test::RunCli;

namespace {

/// A saved document with three spaces named Mot, Hai and Ba, space 2 current.
QString ThreeSpaceDocument(const QTemporaryDir& dir)
{
    // With the two added spaces, the loop below names the spaces at indexes 1 to 3.
    kurvex::Document doc;
    kurvex::AddSpace(doc);
    kurvex::AddSpace(doc);
    const char* names[] = {"Mot", "Hai", "Ba"};
    for (int s = 1; s <= 3; ++s)
        doc.spaces[s].name = QString::fromLatin1(names[s - 1]);
    doc.currentSpace = 2;
    doc.info.author = QStringLiteral("Lan");
    // The file name contains spaces; the page text is later checked for this base name joined to
    // the author.
    const QString path = dir.filePath("Ba khong gian.dths");
    EXPECT_TRUE(kurvex::WriteDocument(doc, path, true));
    return path;
}

} // namespace

TEST(CliPrint, PagesOfTheChosenSpaces)
{
    QTemporaryDir dir;
    const std::string doc = ThreeSpaceDocument(dir).toStdString();
    // Holds the extra options, the space numbers expected in page order, and whether the pages are
    // landscape.
    struct Case {
        std::vector<std::string> options;
        std::vector<int> spaces;
        bool landscape;
    };
    const Case cases[] = {
        {{}, {2}, false},                          // the current space by default
        {{"--spaces", "current"}, {2}, false},
        {{"--spaces", "all"}, {1, 2, 3}, false},
        {{"--spaces", "3,1", "--landscape"}, {3, 1}, true},
    };
    // The names are indexed by space number, with an empty slot 0, so names[c.spaces[i]] matches
    // ThreeSpaceDocument.
    const char* names[] = {"", "Mot", "Hai", "Ba"};
    int n = 0;
    for (const Case& c : cases) {
        // Each case writes its own out1.pdf, out2.pdf and so on, so one run's file cannot pass
        // another run's checks.
        const std::string out = dir.filePath(QStringLiteral("out%1.pdf").arg(++n)).toStdString();
        std::vector<std::string> args = {"print", "--pdf", out};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(doc);
        SCOPED_TRACE(n);
        const auto r = RunCli(args);
        ASSERT_EQ(r.status, 0) << r.err;
        // Standard output is the number of pages printed, for example "2\n" for "--spaces 3,1".
        EXPECT_EQ(r.out, std::to_string(c.spaces.size()) + "\n");
        const kurvex::test::PdfProbe pdf = kurvex::test::ProbePdf(QString::fromStdString(out));
        ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
        ASSERT_EQ(pdf.Pages(), int(c.spaces.size()));
        for (int i = 0; i < pdf.Pages(); ++i) {
            // Each page must be within 0.6 points of A4, with width and height swapped for
            // --landscape.
            const QSizeF expected = c.landscape ? kurvex::test::A4Points.transposed() : kurvex::test::A4Points;
            EXPECT_NEAR(pdf.pageSizes[i].width(), expected.width(), 0.6);
            EXPECT_NEAR(pdf.pageSizes[i].height(), expected.height(), 0.6);
            const QString& text = pdf.pageTexts[i];
            EXPECT_TRUE(text.contains("Ba khong gian - Lan")) << text.toStdString();
            // Pages follow the order of --spaces, so with "3,1" the first page must show "Ba : 3".
            EXPECT_TRUE(text.contains(QStringLiteral("%1 : %2").arg(names[c.spaces[i]]).arg(c.spaces[i])))
                << text.toStdString();
            // pdftotext may run "# n" together.
            EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("#\\s?%1\\b").arg(i + 1)))) << text.toStdString();
        }
    }
}

TEST(CliPrint, RefusalsLeaveNoFile)
{
    QTemporaryDir dir;
    const std::string doc = ThreeSpaceDocument(dir).toStdString();
    const std::string out = dir.filePath("x.pdf").toStdString();
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // Spaces 4 and 0, an empty item, a word, a missing document and a folder that does not exist
    // are refusals with 1. No --pdf, no document, or the unknown --copies option are usage errors
    // with 2.
    const Case cases[] = {
        {{"print", "--pdf", out, "--spaces", "4", doc}, 1},
        {{"print", "--pdf", out, "--spaces", "0", doc}, 1},
        {{"print", "--pdf", out, "--spaces", "1,,2", doc}, 1},
        {{"print", "--pdf", out, "--spaces", "some", doc}, 1},
        {{"print", "--pdf", out, dir.filePath("missing.dths").toStdString()}, 1},
        {{"print", "--pdf", dir.filePath("no/such/folder/x.pdf").toStdString(), doc}, 1},
        {{"print", doc}, 2},
        {{"print", "--pdf", out}, 2},
        {{"print", "--pdf", out, "--copies", "2", doc}, 2},
    };
    for (const Case& c : cases) {
        const auto r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_FALSE(r.err.empty());
        // The same out path is checked after every case, so no case may leave a file there.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(out)));
    }
}
