/*
 * Plans print jobs in centimetres on an A4 page. SpacesToPrint picks the 1-based space numbers to
 * print, and PlanPrintJob turns each valid one into a PagePlan through PlanPage. PlanPage places
 * the optional title and footer, the picture, the frame and the footer items. It also derives the
 * picture's size in twips and pixels, which the printer uses as the space's drawing size.
 * PrintTitle and CopiesFromText turn dialog text into a title and a copy count.
 */
#include "render/print/PrintPlan.h"

#include "document/model/Document.h"
#include "document/text/VniText.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

QSizeF PaperSizeCm(bool landscape)
{
    return landscape ? QSizeF(29.7, 21.0) : QSizeF(21.0, 29.7);
}

std::vector<int> SpacesToPrint(PrintChoice choice, int currentSpace, int chosenSpace, int spaceCount)
{
    std::vector<int> spaces;
    const auto add = [&](int s) {
        // A current or chosen space outside 1..spaceCount gives an empty list rather than a bad
        // index.
        if (s >= 1 && s <= spaceCount)
            spaces.push_back(s);
    };
    switch (choice) {
    case PrintChoice::CurrentSpace: add(currentSpace); break;
    case PrintChoice::ChosenSpace: add(chosenSpace); break;
    case PrintChoice::AllSpaces:
        // A spaceCount of zero or less gives an empty list.
        for (int s = 1; s <= spaceCount; ++s)
            spaces.push_back(s);
        break;
    }
    return spaces;
}

PagePlan PlanPage(const PrintSettings& settings, int space, const QString& spaceName, int pageNumber)
{
    PagePlan page;
    page.space = space;
    page.pageNumber = pageNumber;
    page.paper = PaperSizeCm(settings.landscape);
    const double w = page.paper.width();
    const double h = page.paper.height();

    // Each printed title or footer line takes one centimetre from the picture's height.
    int lines = 0;
    if (settings.printTitle) {
        page.hasTitle = true;
        page.title = settings.title;
        page.titleTop = 1.0;
        ++lines;
    }
    if (settings.printFooter) {
        page.hasFooter = true;
        page.footerName = spaceName + QStringLiteral(" : ") + QString::number(space);
        page.footerNameTop = h - 1.5;
        ++lines;
    }

    const double top = page.hasTitle ? 2.0 : 1.0;
    // Portrait with title and footer gives 21 by 29.7 cm paper and a 19 by 25.7 cm picture at (1,
    // 2), ending at 27.7, which is h − 2.
    const QSizeF pictureCm(w - 2.0, h - 2.0 - lines);
    page.picture = QRectF(QPointF(1.0, top), pictureCm);
    page.pictureTwips = QSize(int(std::trunc(pictureCm.width() * TwipsPerCm)),
                              int(std::trunc(pictureCm.height() * TwipsPerCm)));
    // Integer division drops any part pixel, so the pixel size never exceeds the twip size.
    page.picturePixels = QSize(page.pictureTwips.width() / TwipsPerPixel,
                               page.pictureTwips.height() / TwipsPerPixel);
    // In all four title and footer cases, the frame's bottom equals the picture's bottom, h − 1 or
    // h − 2.
    page.frame = QRectF(QPointF(1.0, top), QPointF(w - 1.0, page.hasFooter ? h - 2.0 : h - 1.0));

    if (page.hasFooter) {
        page.creditLine = PrintCreditLine();
        page.creditAt = QPointF(1.5, h - 0.5);
        page.pageNumberText = QStringLiteral("# ") + QString::number(pageNumber);
        page.pageNumberRight = w - 1.0;
        page.pageNumberTop = h - 0.5;
        page.logo = QRectF(1.0, h - 0.6, 0.4, 0.4);
    }
    return page;
}

std::vector<PagePlan> PlanPrintJob(const Document& doc, const PrintSettings& settings,
                                   const std::vector<int>& spaces)
{
    std::vector<PagePlan> pages;
    for (int s : spaces) {
        // Skipped spaces take no page number, since numbering counts only planned pages.
        if (!doc.spaces.Valid(s))
            continue;
        pages.push_back(PlanPage(settings, s, doc.spaces[s].name, int(pages.size()) + 1));
    }
    return pages;
}

QString PrintTitle(const QString& fileName, const QString& author)
{
    // The name without its folder, whichever separator the path uses.
    const qsizetype slash = std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    // When no separator is found, both searches give −1, so mid(0) keeps the whole name.
    QString name = fileName.mid(slash + 1);
    // Only a real ".dths" ending is taken off: a name without it (or shorter
    // than it) stays whole.
    if (name.endsWith(QLatin1String(".dths"), Qt::CaseInsensitive))
        name.chop(5);
    // The author follows a dash; the joined text goes through FoldDiacritics.
    return FoldDiacritics(name + QStringLiteral(" - ") + author);
}

int CopiesFromText(const QString& text)
{
    // The box takes digits and the point; what follows a point is not a copy.
    const QString whole = text.section(QLatin1Char('.'), 0, 0).trimmed();
    int copies = 0;
    for (QChar c : whole) {
        // Any character other than a digit, such as a sign or letter, gives one copy.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 1;
        // Capping at MaxCopies + 1 keeps a long run of digits from overflowing int. The clamp
        // below then brings it down to MaxCopies.
        copies = std::min(MaxCopies + 1, copies * 10 + (c.unicode() - '0'));
    }
    // Zero, from "0" or an empty box, becomes one copy.
    return std::clamp(copies, 1, MaxCopies);
}

QString PrintCreditLine()
{
    // The fixed footer text drawn from creditAt on every page with a footer.
    return QStringLiteral("Kurvex - Phần mềm vẽ và khảo sát đồ thị hàm số");
}

} // namespace kurvex
