// The plane geometry window on small documents: each tab, points and curves
// added and taken back, and the refusals.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "ui/study/FHinhhoc.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace kurvex;
using kurvex::test::AnalysisWindow;
using kurvex::test::MessagesOf;

namespace {

void AddPointAt(Document& doc, double x, double y, const QString& name, bool visible = true)
{
    PointRecord p;
    p.space = doc.currentSpace;
    p.x = x;
    p.y = y;
    p.name = name;
    p.visible = visible;
    ASSERT_TRUE(AddPoint(doc, p, false));
}

int Count(const std::vector<TemporaryMark>& marks, TemporaryMark::Shape shape)
{
    return static_cast<int>(std::count_if(marks.begin(), marks.end(), [&](const TemporaryMark& m) { return m.shape == shape; }));
}

} // namespace

// Points A(0,0), B(1,0) and C(0,1) are the ticked vertices, and D is hidden, so exactly three
// vertices are read and the triangle tab (1) is chosen. The segment and polygon tabs are off, and
// the ellipse tab stays on.
TEST(FHinhhoc, TriangleTabShowsAddsAndTakesBack)
{
    AnalysisWindow w;
    AddPointAt(w.Doc(), 0, 0, "A");
    AddPointAt(w.Doc(), 1, 0, "B");
    AddPointAt(w.Doc(), 5, 5, "D", false);  // not ticked: not a vertex
    AddPointAt(w.Doc(), 0, 1, "C");
    w.window->RebuildTree();
    std::vector<int> codes;
    FHinhhoc* dialog = nullptr;
    // Building the window inside MessagesOf catches any message raised while it reads the points;
    // an empty list means none was shown.
    codes = MessagesOf([&] { dialog = new FHinhhoc(*w.window); });
    EXPECT_TRUE(codes.empty());
    dialog->open();
    // ASSERT rather than EXPECT, because every later check reads this triangle's data.
    ASSERT_EQ(dialog->Vertices().size(), 3u);
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 1);
    EXPECT_FALSE(dialog->Tabs()->isTabEnabled(0));
    EXPECT_FALSE(dialog->Tabs()->isTabEnabled(2));
    EXPECT_TRUE(dialog->Tabs()->isTabEnabled(3));
    EXPECT_EQ(dialog->Caption(QStringLiteral("Canhtg0"))->text(), QStringLiteral("Cạnh AB ="));
    // The angle at A comes from AB = (1,0) and AC = (0,1), whose dot product is 0, hence 90°.
    EXPECT_EQ(dialog->Box(QStringLiteral("Goctg0"))->text(), QStringLiteral("90 °"));
    EXPECT_EQ(dialog->Box(QStringLiteral("Loaitg"))->text(), QStringLiteral("Tam giác vuông cân tại đỉnh A"));
    // In a right triangle the circumcentre is the midpoint of the hypotenuse BC: ((1+0)/2 ;
    // (0+1)/2) = (1/2 ; 1/2).
    EXPECT_EQ(dialog->Box(QStringLiteral("Ing"))->text(), QStringLiteral("( 1/2 ; 1/2 )"));
    // The figure is marked: three sides, two circles, three vertices.
    const auto& marks = w.window->Graph()->TemporaryMarks();
    // One segment per side, one vertex mark per vertex, plus two circles.
    EXPECT_EQ(Count(marks, TemporaryMark::Shape::Segment), 3);
    EXPECT_EQ(Count(marks, TemporaryMark::Shape::Circle), 2);
    EXPECT_EQ(Count(marks, TemporaryMark::Shape::Vertex), 3);

    // The circumcentre as a point, the circumscribed circle as a function;
    // each one undoable command.
    const int points = w.Doc().pointCount();
    // The new point is read at index points + 1, so the point records here are indexed from 1.
    dialog->Button(QStringLiteral("Dungdiem4"))->click();
    ASSERT_EQ(w.Doc().pointCount(), points + 1);
    EXPECT_EQ(w.Doc().points[points + 1].name, QStringLiteral("I(R)"));
    EXPECT_DOUBLE_EQ(w.Doc().points[points + 1].x, 0.5);
    dialog->Button(QStringLiteral("Dungdtron0"))->click();
    ASSERT_EQ(w.Doc().functionCount(), 1);
    const FunctionRecord& circle = w.Doc().functions[1];
    EXPECT_EQ(circle.kind, KindParametric);
    // The radius 0.707107 is |IB| = sqrt(0.5² + 0.5²) ≈ 0.707107, added as a parametric circle
    // about (0.5, 0.5).
    EXPECT_EQ(circle.formula, QStringLiteral("0.707107*cos(t)+0.5"));
    EXPECT_EQ(circle.formula2, QStringLiteral("0.707107*sin(t)+0.5"));
    // The undo button, as the user presses it once the timer has enabled it.
    w.window->Tick();
    w.window->Command(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(w.Doc().functionCount(), 0);
    w.window->Tick();
    w.window->Command(QStringLiteral("undo"))->trigger();
    EXPECT_EQ(w.Doc().pointCount(), points);

    // A change of the rounding shows the same figure in the new format.
    dialog->ExactCheck()->setChecked(false);
    // With the exact box cleared, the same radius is shown in decimal form.
    EXPECT_EQ(dialog->Box(QStringLiteral("Rtng"))->text(), QStringLiteral("0.707107"));
    dialog->close();
}

// Two points leave the segment tab (0) current; the names A1 and O2 must appear unchanged in the
// captions.
TEST(FHinhhoc, SegmentWithNamesThatLookTyped)
{
    AnalysisWindow w;
    AddPointAt(w.Doc(), 0, 0, "A1");
    AddPointAt(w.Doc(), 3, 0, "O2");
    auto* dialog = new FHinhhoc(*w.window);
    dialog->open();
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 0);
    // The names stay as typed after the converted caption.
    EXPECT_EQ(dialog->Caption(QStringLiteral("dodaidt"))->text(), QStringLiteral("Độ dài A1O2 ="));
    EXPECT_EQ(dialog->Caption(QStringLiteral("dodaichia0"))->text(), QStringLiteral("Độ dài A1K ="));
    EXPECT_EQ(dialog->Box(QStringLiteral("diemchia"))->text(), QStringLiteral("( 1 ; 0 )"));
    // A new ratio, then K added as typed now; k = 1 adds nothing.
    dialog->Input(QStringLiteral("tisok"))->setText(QStringLiteral("2"));
    // UniButton1 recomputes K from the new ratio. With k = 2, K(6;0) satisfies vector KA1 =
    // 2·vector KO2: (0−6) = 2·(3−6).
    dialog->Button(QStringLiteral("UniButton1"))->click();
    EXPECT_EQ(dialog->Box(QStringLiteral("diemchia"))->text(), QStringLiteral("( 6 ; 0 )"));
    dialog->Button(QStringLiteral("Dungdiem1"))->click();
    ASSERT_EQ(w.Doc().pointCount(), 3);
    EXPECT_EQ(w.Doc().points[3].name, QStringLiteral("K"));
    EXPECT_DOUBLE_EQ(w.Doc().points[3].x, 6);
    dialog->Input(QStringLiteral("tisok"))->setText(QStringLiteral("1"));
    // With k = 1, no point has KA1 = KO2 (that would need A1 = O2), so the point count stays at 3.
    dialog->Button(QStringLiteral("Dungdiem1"))->click();
    EXPECT_EQ(w.Doc().pointCount(), 3);
    dialog->close();
}

// The three points (1,1), (2,2) and (3,3) are collinear, so no triangle can be formed.
// Construction raises message 27, the triangle tab is disabled, the ellipse tab is current and no
// marks are drawn.
TEST(FHinhhoc, FiguresThatCannotBeFormedLeaveTheEllipse)
{
    AnalysisWindow w;
    AddPointAt(w.Doc(), 1, 1, "A");
    AddPointAt(w.Doc(), 2, 2, "B");
    AddPointAt(w.Doc(), 3, 3, "C");
    FHinhhoc* dialog = nullptr;
    EXPECT_EQ(MessagesOf([&] { dialog = new FHinhhoc(*w.window); }), std::vector<int>{27});
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 3);
    EXPECT_FALSE(dialog->Tabs()->isTabEnabled(1));
    EXPECT_TRUE(w.window->Graph()->TemporaryMarks().empty());
    dialog->close();
}

// Pentagon (0,0), (4,0), (4,4), (2,1), (0,4) is concave at D, and the polygon tab (2) is current.
TEST(FHinhhoc, ConcavePolygonAndTheCapacity)
{
    AnalysisWindow w;
    const double xy[][2] = {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}};
    for (int i = 0; i < 5; ++i)
        AddPointAt(w.Doc(), xy[i][0], xy[i][1], QString(QChar('A' + i)));
    auto* dialog = new FHinhhoc(*w.window);
    dialog->open();
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 2);
    // This is the area centroid, not the mean of the vertices. The shoelace area is 20/2 = 10,
    // which gives Cx = 120/60 = 2 and Cy = 84/60 = 7/5.
    EXPECT_EQ(dialog->Box(QStringLiteral("Trongtam"))->text(), QStringLiteral("( 2 ; 7/5 )"));
    QTreeWidget* list = dialog->PolygonList();
    // The list has three leading rows, then five side rows starting with AB at row 3, then five
    // angle rows.
    ASSERT_EQ(list->topLevelItemCount(), 3 + 5 + 5);
    EXPECT_EQ(list->topLevelItem(0)->text(1), QStringLiteral("Lõm"));
    EXPECT_EQ(list->topLevelItem(1)->text(1), QStringLiteral("#"));
    EXPECT_EQ(list->topLevelItem(3)->text(0), QStringLiteral("Cạnh AB"));
    // The re-entrant angle at D is over 180°.
    EXPECT_TRUE(list->topLevelItem(3 + 5 + 3)->text(1).startsWith(QStringLiteral("292.")))
        << list->topLevelItem(3 + 5 + 3)->text(1).toStdString();
    dialog->close();

    // A space full of points: the polygon of every ticked point is shown,
    // and adding its centroid is refused with message 20, nothing added.
    AnalysisWindow full;
    // Exactly MaxObjectsPerSpace points are placed evenly on the unit circle, at t = 2π·i/Max,
    // which fills the space.
    for (int i = 0; i < MaxObjectsPerSpace; ++i) {
        const double t = 2 * 3.14159265358979 * i / MaxObjectsPerSpace;
        AddPointAt(full.Doc(), std::cos(t), std::sin(t), QStringLiteral("P%1").arg(i + 1));
    }
    auto* big = new FHinhhoc(*full.window);
    big->open();
    EXPECT_EQ(big->Tabs()->currentIndex(), 2);
    // The three leading rows plus one side row and one angle row per vertex.
    EXPECT_EQ(big->PolygonList()->topLevelItemCount(), 3 + 2 * MaxObjectsPerSpace);
    EXPECT_EQ(MessagesOf([&] { big->Button(QStringLiteral("Dungdiem10"))->click(); }), std::vector<int>{20});
    // The refused centroid leaves the point count at the limit.
    EXPECT_EQ(full.Doc().pointCount(), MaxObjectsPerSpace);
    big->close();
}

// A single point, I(1,2), leaves only the ellipse tab, with its centre taken from that point.
// Adding points stays disabled until a successful Tinhelip.
TEST(FHinhhoc, EllipseTab)
{
    AnalysisWindow w;
    AddPointAt(w.Doc(), 1, 2, "I");
    auto* dialog = new FHinhhoc(*w.window);
    dialog->open();
    // One point: only the ellipse, its centre from the first point.
    EXPECT_EQ(dialog->Tabs()->currentIndex(), 3);
    EXPECT_EQ(dialog->Input(QStringLiteral("tamex"))->text(), QStringLiteral("1"));
    EXPECT_FALSE(dialog->Button(QStringLiteral("Dungdiem6"))->isEnabled());
    dialog->Input(QStringLiteral("bantruca"))->setText(QStringLiteral("-5"));
    // A negative semi-axis raises message 5 both on computing and on adding the curve, and neither
    // adds a function.
    EXPECT_EQ(MessagesOf([&] { dialog->Button(QStringLiteral("Tinhelip"))->click(); }), std::vector<int>{5});
    EXPECT_FALSE(dialog->Button(QStringLiteral("Dungdiem6"))->isEnabled());
    EXPECT_EQ(MessagesOf([&] { dialog->Button(QStringLiteral("Dungdtron2"))->click(); }), std::vector<int>{5});
    EXPECT_EQ(w.Doc().functionCount(), 0);
    dialog->Input(QStringLiteral("bantruca"))->setText(QStringLiteral("5"));
    dialog->Input(QStringLiteral("bantrucb"))->setText(QStringLiteral("3"));
    dialog->Button(QStringLiteral("Tinhelip"))->click();
    // With a = 5 and b = 3, c = sqrt(25 − 9) = 4, so the foci are (1 ± 4 ; 2), giving F1 (−3;2).
    // The area is π·a·b = 15π.
    EXPECT_EQ(dialog->Box(QStringLiteral("tieudiemf1"))->text(), QStringLiteral("( -3 ; 2 )"));
    EXPECT_EQ(dialog->Box(QStringLiteral("dientiche"))->text(), QStringLiteral("15*pi"));
    ASSERT_TRUE(dialog->Button(QStringLiteral("Dungdiem6"))->isEnabled());
    // Dungdiem7 adds the second focus F2 at (5;2) as point 2.
    dialog->Button(QStringLiteral("Dungdiem7"))->click();
    ASSERT_EQ(w.Doc().pointCount(), 2);
    EXPECT_EQ(w.Doc().points[2].name, QStringLiteral("F2"));
    EXPECT_DOUBLE_EQ(w.Doc().points[2].x, 5);
    dialog->Button(QStringLiteral("Dungdtron2"))->click();
    ASSERT_EQ(w.Doc().functionCount(), 1);
    // The ellipse is stored as the parametric pair 5cos(t)+1 and 3sin(t)+2 about the centre (1,2).
    EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("5*cos(t)+1"));
    EXPECT_EQ(w.Doc().functions[1].formula2, QStringLiteral("3*sin(t)+2"));
    dialog->close();
}
