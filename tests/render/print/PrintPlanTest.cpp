/*
 * Checks the pure print planning of PrintPlan against hand-worked numbers, with no printer or
 * painting involved. PlanPage turns print settings, a space number, a space name and a page number
 * into a layout in centimetres, twips and pixels. SpacesToPrint picks space numbers from the print
 * choice, and PlanPrintJob turns them into numbered pages. PrintTitle builds the page title from a
 * file name and an author, and CopiesFromText reads the copies box.
 */
#include "render/print/PrintPlan.h"

#include "document/model/Document.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// Compares edge by edge rather than with QRectF equality, because the layout's right and bottom
// come from sums of doubles such as 1 + 19 and may differ in the last bits.
void ExpectRect(const QRectF& actual, double x, double y, double right, double bottom)
{
    EXPECT_NEAR(actual.left(), x, 1e-9);
    EXPECT_NEAR(actual.top(), y, 1e-9);
    EXPECT_NEAR(actual.right(), right, 1e-9);
    EXPECT_NEAR(actual.bottom(), bottom, 1e-9);
}

} // namespace

// Every value below was worked out by hand from the page layout: A4 is
// 21 x 29.7 cm; the picture is (width - 2) x (height - 2 - lines) cm at
// 566.93 twips per cm, truncated, and 15 twips make a pixel.
TEST(PrintPlan, PageLayoutsWorkedOutByHand)
{
    // Picture edges are in centimetres; the left edge is always 1 and is therefore not listed.
    struct Case {
        const char* name;
        bool landscape, title, footer;
        double pictureTop, pictureRight, pictureBottom;
        int twipsW, twipsH, pixelsW, pixelsH;
        double frameBottom;
    };
    const Case cases[] = {
        // 19 x 25.7 cm: 19 * 566.93 = 10771.67, 25.7 * 566.93 = 14570.10.
        {"portrait, title and footer", false, true, true, 2, 20, 27.7, 10771, 14570, 718, 971, 27.7},
        // 19 x 26.7 cm: 26.7 * 566.93 = 15137.03; 15137 / 15 = 1009.1.
        {"portrait, title only", false, true, false, 2, 20, 28.7, 10771, 15137, 718, 1009, 28.7},
        {"portrait, footer only", false, false, true, 1, 20, 27.7, 10771, 15137, 718, 1009, 27.7},
        // 19 x 27.7 cm: 27.7 * 566.93 = 15703.96; 15703 / 15 = 1046.9.
        {"portrait, neither", false, false, false, 1, 20, 28.7, 10771, 15703, 718, 1046, 28.7},
        // 27.7 x 17 cm: 17 * 566.93 = 9637.81; 9637 / 15 = 642.5.
        {"landscape, title and footer", true, true, true, 2, 28.7, 19, 15703, 9637, 1046, 642, 19},
        // 27.7 x 19 cm.
        {"landscape, neither", true, false, false, 1, 28.7, 20, 15703, 10771, 1046, 718, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintSettings settings;
        settings.landscape = c.landscape;
        settings.printTitle = c.title;
        settings.printFooter = c.footer;
        settings.title = QStringLiteral("Bai 1 - An");
        // Space 3 and page number 2, which is why the footer reads "Parabol : 3" and "# 2".
        const PagePlan page = PlanPage(settings, 3, QStringLiteral("Parabol"), 2);
        const double w = c.landscape ? 29.7 : 21.0;
        const double h = c.landscape ? 21.0 : 29.7;
        EXPECT_EQ(page.paper, QSizeF(w, h));
        EXPECT_EQ(page.space, 3);
        // The picture starts 1 cm down, and one more centimetre with a title line, so its top is 2
        // with a title and 1 without.
        ExpectRect(page.picture, 1, c.pictureTop, c.pictureRight, c.pictureBottom);
        EXPECT_EQ(page.pictureTwips, QSize(c.twipsW, c.twipsH));
        // Pixels are the truncated twips over 15; in the first case 10771 / 15 = 718.07 gives 718
        // and 14570 / 15 = 971.3 gives 971.
        EXPECT_EQ(page.picturePixels, QSize(c.pixelsW, c.pixelsH));
        // The frame shares the picture's top and left edge, reaches to 1 cm from the right paper
        // edge, and its bottom is the picture's bottom in every case listed.
        ExpectRect(page.frame, 1, c.pictureTop, w - 1, c.frameBottom);

        EXPECT_EQ(page.hasTitle, c.title);
        if (c.title) {
            EXPECT_EQ(page.title, "Bai 1 - An");
            EXPECT_DOUBLE_EQ(page.titleTop, 1.0);
        }
        EXPECT_EQ(page.hasFooter, c.footer);
        if (c.footer) {
            EXPECT_EQ(page.footerName, "Parabol : 3");
            // Footer items are placed from the paper's bottom: the name 1.5 cm up, and the page
            // number and credit 0.5 cm up.
            EXPECT_NEAR(page.footerNameTop, h - 1.5, 1e-9);
            EXPECT_EQ(page.pageNumberText, "# 2");
            EXPECT_NEAR(page.pageNumberRight, w - 1, 1e-9);
            EXPECT_NEAR(page.pageNumberTop, h - 0.5, 1e-9);
            EXPECT_NEAR(page.creditAt.x(), 1.5, 1e-9);
            EXPECT_NEAR(page.creditAt.y(), h - 0.5, 1e-9);
            EXPECT_TRUE(page.creditLine.startsWith("Kurvex"));
            // The logo is a 0.4 cm square at the left margin, from 0.6 to 0.2 cm above the bottom
            // edge.
            ExpectRect(page.logo, 1, h - 0.6, 1.4, h - 0.2);
        } else {
            EXPECT_TRUE(page.footerName.isEmpty());
            EXPECT_TRUE(page.pageNumberText.isEmpty());
        }
    }
}

// Arguments are the choice, the current space, the chosen space and the space count; a current or
// chosen space outside 1 .. count, or a count of 0, gives no pages.
TEST(PrintPlan, WhichSpacesBecomePages)
{
    using V = std::vector<int>;
    EXPECT_EQ(SpacesToPrint(PrintChoice::CurrentSpace, 2, 1, 3), V{2});
    EXPECT_EQ(SpacesToPrint(PrintChoice::ChosenSpace, 2, 3, 3), V{3});
    EXPECT_EQ(SpacesToPrint(PrintChoice::AllSpaces, 2, 1, 3), (V{1, 2, 3}));
    EXPECT_EQ(SpacesToPrint(PrintChoice::AllSpaces, 1, 1, 0), V{});
    EXPECT_EQ(SpacesToPrint(PrintChoice::ChosenSpace, 1, 4, 3), V{});
    EXPECT_EQ(SpacesToPrint(PrintChoice::CurrentSpace, 0, 1, 3), V{});
}

TEST(PrintPlan, AllSpacesOfAThreeSpaceDocument)
{
    // A new document already holds one space, so two AddSpace calls make three, numbered from 1.
    Document doc;
    ASSERT_TRUE(AddSpace(doc));
    ASSERT_TRUE(AddSpace(doc));
    doc.spaces[2].name = QStringLiteral("Hai");
    PrintSettings settings;
    const auto pages = PlanPrintJob(doc, settings, SpacesToPrint(PrintChoice::AllSpaces, 1, 1, doc.spaceCount()));
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pages[i].space, i + 1);
        EXPECT_EQ(pages[i].pageNumber, i + 1);
        EXPECT_EQ(pages[i].pageNumberText, QStringLiteral("# %1").arg(i + 1));
    }
    EXPECT_EQ(pages[1].footerName, "Hai : 2");
    // Space numbers that do not exist give no page; the numbering stays whole.
    const auto some = PlanPrintJob(doc, settings, {3, 7, 1});
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[1].space, 1);
    EXPECT_EQ(some[1].pageNumber, 2);
}

// The title is the file name without folders (either slash) and without a case-insensitive ".dths"
// ending, joined to the author with " - ".
TEST(PrintPlan, TitleFromTheFileName)
{
    struct Case {
        const char* fileName;
        const char* author;
        const char* title;
    };
    const Case cases[] = {
        {"Do thi moi.dths", "An", "Do thi moi - An"},
        {"/home/an/Bai tap/Ham so bac 3.dths", "An", "Ham so bac 3 - An"},
        {"C:\\Tai lieu\\Parabol.DTHS", "Binh", "Parabol - Binh"},
        // Only a real ".dths" ending is taken off; short names stay whole.
        {"/tmp/notes.txt", "An", "notes.txt - An"},
        {"/tmp/abc", "An", "abc - An"},
        {"a", "", "a - "},
        {"", "An", " - An"},
        {".dths", "An", " - An"},
        {"/tmp/dths", "An", "dths - An"},
        // Folded to letters without diacritics.
        {"/tmp/Đồ thị hàm số.dths", "Nguyễn Văn Ân", "Do thi ham so - Nguyen Van An"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(PrintTitle(QString::fromUtf8(c.fileName), QString::fromUtf8(c.author)), QString::fromUtf8(c.title));
    }
}

TEST(PrintPlan, CopiesFromTheCopiesBox)
{
    struct Case {
        const char* text;
        int copies;
    };
    // Text that is empty or not a whole number or decimal gives 1, decimals are truncated (2.5
    // gives 2, .5 gives 1), 0 gives 1, and anything above 999 gives 999.
    const Case cases[] = {{"", 1},    {"0", 1},   {"1", 1},    {"3", 3},     {"12", 12},
                          {"2.5", 2}, {".5", 1},  {"0.9", 1},  {"007", 7},   {"999", 999},
                          {"1000", 999}, {"99999999999", 999}, {"x", 1}, {"1x", 1}, {"1.2.3", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CopiesFromText(QString::fromLatin1(c.text)), c.copies);
    }
}
