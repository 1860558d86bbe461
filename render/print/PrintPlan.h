#pragma once
// The plan of a print job, computed without a printer: which spaces become
// pages, and where each page's title, footer, picture, frame, credit line
// and page number go. One space fills one A4 page; every position is in
// centimetres from the top-left corner of the paper. Texts are placed by
// their top edge.
//
// A page with both the title and the footer:
//
//   1 cm      title, centred
//   2 cm      +--------------------------- frame ---+
//             | the space, drawn at the size of the  |
//             | picture: (width - 2) x (height - 2 -  |
//             | lines) cm, lines being the title and   |
//             | the footer that are printed            |
//   h - 2     +--------------------------------------+
//   h - 1.5   space name : number, centred
//   h - 0.5   logo, credit line             # page number (ends 1 cm from the right)
//
// Without the title the picture and frame start at 1 cm; without the footer
// the frame ends 1 cm above the bottom edge.

#include "render/view/ViewTransform.h"

#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <vector>

namespace kurvex {

struct Document;

/// Twips per centimetre: the unit in which the picture's print size is
/// computed, then truncated, as the window sizes its picture.
inline constexpr double TwipsPerCm = 566.93;
/// The most copies one job asks for.
inline constexpr int MaxCopies = 999;

/// "Chonkg": what is printed.
enum class PrintChoice { CurrentSpace = 0, ChosenSpace = 1, AllSpaces = 2 };

/// The options of a print that shape its pages.
struct PrintSettings {
    bool landscape = false;   ///< "Chieugiay" index 1
    bool printTitle = true;   ///< "Intieude"
    bool printFooter = true;  ///< "Inchuthich"
    QString title;            ///< the text of "Text1"
};

/// One page; positions in centimetres.
struct PagePlan {
    int space = 0;               ///< the space drawn on this page
    int pageNumber = 0;          ///< from 1, in the order of the job
    QSizeF paper;                ///< A4 in the page's orientation
    bool hasTitle = false;
    QString title;
    double titleTop = 0;         ///< centred across the page
    bool hasFooter = false;
    QString footerName;          ///< the space's name, " : ", its number
    double footerNameTop = 0;    ///< centred across the page
    QRectF picture;              ///< where the space is drawn
    QSize pictureTwips;          ///< the picture's size, truncated to whole twips
    QSize picturePixels;         ///< the size the space is drawn at (twips / 15)
    QRectF frame;                ///< the black frame around the picture
    QString creditLine;          ///< footer only
    QPointF creditAt;            ///< top-left of the credit line
    QString pageNumberText;      ///< "# n", footer only
    double pageNumberRight = 0;  ///< the right edge of the page number
    double pageNumberTop = 0;
    QRectF logo;                 ///< the small logo, footer only
};

/// A4 in centimetres: 21 x 29.7, or 29.7 x 21 in landscape.
QSizeF PaperSizeCm(bool landscape);

/// The spaces a print covers, in page order: the current space, the chosen
/// one, or every space from 1 to `spaceCount` (none when there is none).
/// A space number outside 1 to `spaceCount` gives no page.
std::vector<int> SpacesToPrint(PrintChoice choice, int currentSpace, int chosenSpace, int spaceCount);

/// The page of space `space` (named `spaceName`) as page `pageNumber`.
PagePlan PlanPage(const PrintSettings& settings, int space, const QString& spaceName, int pageNumber);

/// The pages of a job over the document's spaces, in the order given; space
/// numbers that do not exist are left out.
std::vector<PagePlan> PlanPrintJob(const Document& doc, const PrintSettings& settings,
                                   const std::vector<int>& spaces);

/// The start value of the title: the document's file name without its
/// folder and without a final ".dths" (any case; a name without it is kept
/// whole), " - ", the document's author; folded to letters without
/// diacritics. A new document ("Do thi moi.dths") gives "Do thi moi - ...".
QString PrintTitle(const QString& fileName, const QString& author);

/// The number of copies in the copies box: the digits before a point; empty,
/// 0 or no digits give one copy; at most MaxCopies.
int CopiesFromText(const QString& text);

/// The credit line of the footer: the program's name and what it is.
QString PrintCreditLine();

} // namespace kurvex
