// The shape study windows, opened from their commands as a user does: each
// computes, shows its lines, places what is checked and the placing undoes.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "ui/analysis/FBanggiatri.h"
#include "ui/analysis/FCuctri.h"
#include "ui/analysis/FLoilom.h"
#include "ui/analysis/FMaxmin.h"
#include "ui/analysis/FTapxacdinh.h"
#include "ui/analysis/FTiemcan.h"
#include "ui/window/GraphView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

// A main window with one function selected, the view [-10, 10] wide enough.
struct Study {
    // The settings are fixed before the function is added, so each window's text rests only on the
    // formula: bounds come from the view rather than from infinity, exact values are restored, and
    // rounding keeps 6 digits. This is why results read "1/25" or "( -1 ; 2 )" and not as long
    // decimals.
    explicit Study(const QString& formula, const QString& kind = KindYofX)
    {
        w.window->Config().studyInfinityMode = false;
        w.window->Config().restoreExactValues = true;
        w.window->Config().roundingDigits = 6;
        w.AddFunction(formula, kind);
        // Function 1 is selected so the Cartesian commands are enabled; a failed selection is
        // recorded as a failure, but the Study is still built.
        EXPECT_TRUE(w.Select(QStringLiteral("1h")));
    }

    /// Triggers a command and returns the window it opened, once its first
    /// result is there.
    template <class Window>
    Window* Open(const char* command)
    {
        // The command is looked up by its name and triggered like a menu click, so the window is
        // opened through the same path a user takes.
        QAction* action = w.window->Command(QString::fromLatin1(command));
        EXPECT_TRUE(action->isEnabled()) << command;
        action->trigger();
        // findChild searches all of the main window's descendants for the requested window type;
        // each test builds a fresh Study, so the match is the window just opened.
        auto* d = w.window->findChild<Window*>();
        EXPECT_NE(d, nullptr) << command;
        // The wait is skipped when no window was found, so that case yields one failure instead of
        // a null dereference; callers still ASSERT_NE on the result.
        if (d) {
            // Computing finishes after the window appears, so the caller gets the window only once
            // HasResult is true or the wait gives up.
            EXPECT_TRUE(test::AnalysisWindow::WaitFor([d] { return d->HasResult(); })) << command;
        }
        return d;
    }

    // Reverts the last document change through the same undo command the user has; tests call it
    // after a placing to show that the whole placing is one step.
    void Undo()
    {
        w.window->Tick();  // the timer that enables the undo button
        // Without the Tick above, the undo command could still be disabled when it is triggered.
        w.window->Command(QStringLiteral("undo"))->trigger();
    }

    test::AnalysisWindow w;
};

// Collects the row texts of a list widget in order; an empty widget gives an empty list, so whole
// lists can be compared with EXPECT_EQ.
QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

// Each command is checked three times: with no function, with function 1 (y = x^2) selected, and
// with function 2 (the polar cos(t)) selected.
TEST(ShapeStudyWindows, TheCommandsFollowTheSelection)
{
    test::AnalysisWindow w;
    // These five commands need a y = f(x) function; Banggiatri is checked apart from them because
    // it also serves a polar curve.
    const char* cartesian[] = {"Tapxacdinh", "Tiemcan", "Cuctri", "Maxmin", "Loilom"};
    for (const char* c : cartesian)
        EXPECT_FALSE(w.window->Command(QString::fromLatin1(c))->isEnabled()) << c;
    EXPECT_FALSE(w.window->Command(QStringLiteral("Banggiatri"))->isEnabled());
    w.AddFunction(QStringLiteral("x^2"));
    w.AddFunction(QStringLiteral("cos(t)"), KindPolar);
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    for (const char* c : cartesian)
        EXPECT_TRUE(w.window->Command(QString::fromLatin1(c))->isEnabled()) << c;
    EXPECT_TRUE(w.window->Command(QStringLiteral("Banggiatri"))->isEnabled());
    // A polar curve has a table of values but none of the Cartesian studies.
    ASSERT_TRUE(w.Select(QStringLiteral("2h")));
    for (const char* c : cartesian)
        EXPECT_FALSE(w.window->Command(QString::fromLatin1(c))->isEnabled()) << c;
    EXPECT_TRUE(w.window->Command(QStringLiteral("Banggiatri"))->isEnabled());
}

TEST(ShapeStudyWindows, DomainTextFollowsTheSettings)
{
    // With infinity mode off, the domain of 1/x is bounded by the view: it opens with "[-" and a
    // finite number, then splits at the pole 0.
    Study s(QStringLiteral("1/x"));
    auto* d = s.Open<FTapxacdinh>("Tapxacdinh");
    ASSERT_NE(d, nullptr);
    const QString text = d->Text()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("D = [-")) && text.contains(QStringLiteral(" ; 0) U (0 ; ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<Gián đoạn loại 2>")));
    // The restore switch writes the text again at once, computing nothing.
    s.w.Doc().functions[1].formula = QStringLiteral("x^2");  // a change it must not pick up
    d->ExactCheck()->setChecked(false);
    EXPECT_TRUE(d->Text()->toPlainText().contains(QStringLiteral("<Gián đoạn loại 2>")));
    d->close();
}

TEST(ShapeStudyWindows, AsymptotesAreDrawnAndPlacedAsOneUndoableStep)
{
    // For 1/(x-1)+2 there is one vertical asymptote x = 1, one horizontal asymptote y = 2, and no
    // oblique asymptote, so list 2 is empty.
    Study s(QStringLiteral("1/(x-1)+2"));
    auto* d = s.Open<FTiemcan>("Tiemcan");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Items(d->List(0)), QStringList{QStringLiteral("x = 1")});
    EXPECT_EQ(Items(d->List(1)), QStringList{QStringLiteral("y = 2")});
    EXPECT_EQ(d->List(2)->count(), 0);
    EXPECT_EQ(d->Label(0)->text(), QStringLiteral("Tiệm cận đứng (1)"));
    // Each asymptote found gets one temporary mark on the graph, giving two here.
    EXPECT_EQ(s.w.window->Graph()->TemporaryMarks().size(), 2u);

    // Placing adds both asymptotes as functions after the studied one: x = 1 becomes an x of y
    // function with formula "1" at index 2, and y = 2 becomes a y of x function at index 3.
    d->findChild<QPushButton*>(QStringLiteral("Dungtc"))->click();
    ASSERT_EQ(s.w.Doc().functionCount(), 3);
    EXPECT_EQ(s.w.Doc().functions[2].kind, KindXofY);
    EXPECT_EQ(s.w.Doc().functions[2].formula, QStringLiteral("1"));
    EXPECT_EQ(s.w.Doc().functions[3].kind, KindYofX);
    EXPECT_EQ(s.w.Doc().functions[3].formula, QStringLiteral("2"));
    d->close();
    // A single undo removes both functions and leaves only function 1, so the placing was one
    // step.
    s.Undo();
    EXPECT_EQ(s.w.Doc().functionCount(), 1);
}

TEST(ShapeStudyWindows, TableBuildsCopiesAndPlaces)
{
    Study s(QStringLiteral("x^2"));
    auto* d = s.Open<FBanggiatri>("Banggiatri");
    ASSERT_NE(d, nullptr);
    // The bounds open on the visible range truncated toward zero.
    bool ok = false;
    // The From box holds a number already cut to an integer, so it equals its own trunc.
    const double from = d->FromBox()->text().toDouble(&ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(from, std::trunc(from));

    d->FromBox()->setText(QStringLiteral("-2"));
    d->ToBox()->setText(QStringLiteral("2"));
    d->StepBox()->setText(QStringLiteral("0.5"));
    // Enter in a box builds, as "Tạo bảng" does.
    QPushButton* build = d->findChild<QPushButton*>(QStringLiteral("Taobang"));
    EXPECT_TRUE(build->isDefault());
    build->click();
    // Building runs in the background, so the test waits for the rows. From -2 to 2 by 0.5 there
    // are 4/0.5 + 1 = 9 rows.
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([d] { return d->Grid()->rowCount() == 9; }));
    // Row 6 is x = -2 + 6·0.5 = 1, and column 2 holds f'(x) = 2x = 2.
    EXPECT_EQ(d->Grid()->item(6, 2)->text(), QStringLiteral("2"));
    // The cut line stays hidden while every row fits.
    EXPECT_FALSE(d->CutLabel()->isVisible());

    d->findChild<QPushButton*>(QStringLiteral("Saochep"))->click();
    // Copied text separates columns with two tabs and ends rows with CRLF; the first data row is x
    // = -2 with y = 4.
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("x\t\ty\t\tf'(x)\t\tlim f(x)\t\t\r\n-2\t\t4")));

    d->findChild<QPushButton*>(QStringLiteral("Dungtatca"))->click();
    // Placing all rows adds one point per row, 9 in all, and one undo removes all 9.
    EXPECT_EQ(s.w.Doc().pointCount(), 9);
    s.Undo();
    EXPECT_EQ(s.w.Doc().pointCount(), 0);
    d->Grid()->selectRow(6);
    // Only the selected row 6 is placed, giving the point (1, 1).
    d->findChild<QPushButton*>(QStringLiteral("Dungdiem"))->click();
    ASSERT_EQ(s.w.Doc().pointCount(), 1);
    EXPECT_EQ(s.w.Doc().points[1].x, 1.0);
    EXPECT_EQ(s.w.Doc().points[1].y, 1.0);

    // Bad steps are refused and the table stays.
    for (const char* step : {"0", "-1", "abc"}) {
        d->StepBox()->setText(QString::fromLatin1(step));
        const std::vector<int> codes = test::MessagesOf([d] { EXPECT_FALSE(d->Build()); });
        // A step that is not a number is message 5; a step of zero or below is message 11. In each
        // case Build returns false and the 9 rows stay.
        EXPECT_EQ(codes, std::vector<int>{std::string(step) == "abc" ? 5 : 11}) << step;
        EXPECT_EQ(d->Grid()->rowCount(), 9);
    }

    // More than 255 rows: the first 255 and a line that says so.
    d->StepBox()->setText(QStringLiteral("0.01"));
    ASSERT_TRUE(d->Build());
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([d] { return d->Grid()->rowCount() == 255; }));
    EXPECT_TRUE(d->CutLabel()->text().contains(QStringLiteral("401")));
    d->close();
}

TEST(ShapeStudyWindows, TableOfAFullDocumentAddsNothing)
{
    Study s(QStringLiteral("x"));
    PointRecord p;
    // A space holds at most 255 objects of a kind: 21 rows do not fit beside 240.
    for (int i = 0; i < 240; ++i)
        ASSERT_TRUE(AddPoint(s.w.Doc(), p, false));
    auto* d = s.Open<FBanggiatri>("Banggiatri");
    ASSERT_NE(d, nullptr);
    d->FromBox()->setText(QStringLiteral("0"));
    d->ToBox()->setText(QStringLiteral("20"));
    d->StepBox()->setText(QStringLiteral("1"));
    // From 0 to 20 by 1 gives 21 rows.
    ASSERT_TRUE(d->Build());
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([d] { return d->Grid()->rowCount() == 21; }));
    const std::vector<int> codes =
        test::MessagesOf([d] { d->findChild<QPushButton*>(QStringLiteral("Dungtatca"))->click(); });
    // Placing is refused whole with message 20: not even the rows that would fit are added, and
    // the count stays at 240.
    EXPECT_EQ(codes, std::vector<int>{20});
    EXPECT_EQ(s.w.Doc().pointCount(), 240);
    d->close();
}

TEST(ShapeStudyWindows, ExtremaListAndPlaceTheCheckedPoints)
{
    // For x^3-3x, f' = 3x^2-3 is zero at x = ±1, with f(-1) = 2 a maximum and f(1) = -2 a minimum.
    // f'' = 6x is zero at 0, the one inflection point.
    Study s(QStringLiteral("x^3-3x"));
    auto* d = s.Open<FCuctri>("Cuctri");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Items(d->List(0)), (QStringList{QStringLiteral("Cực đại ( -1 ; 2 )"), QStringLiteral("Cực tiểu ( 1 ; -2 )")}));
    EXPECT_EQ(d->Tabs()->tabText(0), QStringLiteral("Cực trị (2)"));
    EXPECT_EQ(d->Tabs()->tabText(1), QStringLiteral("Điểm uốn (1)"));
    // One temporary mark is drawn per listed point: two extrema and one inflection.
    EXPECT_EQ(s.w.window->Graph()->TemporaryMarks().size(), 3u);
    // Unchecking the minimum leaves the maximum and the inflection point checked, and both tabs'
    // checked items are placed together.
    d->List(0)->item(1)->setCheckState(Qt::Unchecked);
    d->PlaceButton()->click();
    ASSERT_EQ(s.w.Doc().pointCount(), 2);
    EXPECT_EQ(s.w.Doc().points[1].name, QStringLiteral("CD"));
    EXPECT_EQ(s.w.Doc().points[2].name, QStringLiteral("DU"));
    // One undo removes both placed points.
    s.Undo();
    EXPECT_EQ(s.w.Doc().pointCount(), 0);
    d->close();
}

TEST(ShapeStudyWindows, MaxMinComputesAgainAndWarnsAtPoles)
{
    Study s(QStringLiteral("x^2"));
    auto* d = s.Open<FMaxmin>("Maxmin");
    ASSERT_NE(d, nullptr);
    d->FromBox()->setText(QStringLiteral("-1"));
    d->ToBox()->setText(QStringLiteral("2"));
    ASSERT_TRUE(d->Compute());
    // On [-1, 2], x^2 reaches its maximum 4 at x = 2 and its minimum 0 at x = 0; the values arrive
    // in the background, so the test waits for them.
    ASSERT_TRUE(test::AnalysisWindow::WaitFor([d] { return d->ValueBox(0)->text() == QStringLiteral("4"); }));
    EXPECT_EQ(d->ValueBox(1)->text(), QStringLiteral("0"));
    EXPECT_EQ(Items(d->PositionList(0)), QStringList{QStringLiteral("2")});
    // "Ve bien gioi han" (on by default) dims the graph outside [-1, 2].
    int shades = 0;
    // Exactly one shade mark must exist, and it covers the chosen interval on the y=f(x) graph.
    for (const TemporaryMark& m : s.w.window->Graph()->TemporaryMarks())
        if (m.shape == TemporaryMark::Shape::Shade) {
            ++shades;
            EXPECT_EQ(m.from, -1.0);
            EXPECT_EQ(m.to, 2.0);
            EXPECT_EQ(m.kind, "y=f(x)");
        }
    EXPECT_EQ(shades, 1);
    // Placing adds the maximum and the minimum as two points, the maximum first.
    d->findChild<QPushButton*>(QStringLiteral("Dung"))->click();
    ASSERT_EQ(s.w.Doc().pointCount(), 2);
    EXPECT_EQ(s.w.Doc().points[1].name, QStringLiteral("Max"));
    EXPECT_EQ(s.w.Doc().points[1].x, 2.0);

    // A pick fills a bound and shows the window again.
    d->PickButton(1)->click();
    EXPECT_FALSE(d->isVisible());
    s.w.window->DeliverPick(FMaxmin::PickBound, 3, 0.5, false);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->ToBox()->text(), QStringLiteral("3"));
    EXPECT_TRUE(d->PickButton(1)->isEnabled());

    // A reversed interval is message 11 and changes nothing.
    d->FromBox()->setText(QStringLiteral("5"));
    EXPECT_EQ(test::MessagesOf([d] { EXPECT_FALSE(d->Compute()); }), std::vector<int>{11});
    EXPECT_EQ(d->ValueBox(0)->text(), QStringLiteral("4"));
    d->close();

    // Opening on the view around the pole computes and warns at once.
    Study pole(QStringLiteral("1/x^2"));
    FMaxmin* p = nullptr;
    // Opening computes at once on the view, which holds the pole of 1/x^2 at 0, so message 30 is
    // shown during the opening.
    EXPECT_EQ(test::MessagesOf([&] { p = pole.Open<FMaxmin>("Maxmin"); }), std::vector<int>{30});
    ASSERT_NE(p, nullptr);
    p->FromBox()->setText(QStringLiteral("-5"));
    p->ToBox()->setText(QStringLiteral("5"));
    // The wait runs inside MessagesOf so the warning from the background computation is captured.
    // On [-5, 5] the minimum is 1/5^2 = 1/25 at the ends, and there is no maximum.
    const std::vector<int> codes = test::MessagesOf([p] {
        ASSERT_TRUE(p->Compute());
        test::AnalysisWindow::WaitFor([p] { return p->ValueBox(1)->text() == QStringLiteral("1/25"); });
    });
    EXPECT_EQ(codes, std::vector<int>{30});
    EXPECT_TRUE(p->ValueBox(0)->text().isEmpty());
    EXPECT_TRUE(p->Note(0)->text().startsWith(QStringLiteral("Không có giá trị lớn nhất")));
    p->close();
}

TEST(ShapeStudyWindows, ConvexityTextAndThickPieces)
{
    Study s(QStringLiteral("x^3-3x"));
    auto* d = s.Open<FLoilom>("Loilom");
    ASSERT_NE(d, nullptr);
    const QStringList lines = d->Text()->toPlainText().split(QLatin1Char('\n'));
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("- Khoảng lồi (")));
    EXPECT_EQ(lines[4], QStringLiteral("- Nghịch biến trên ( -1 ; 1 )"));
    // One thick piece per interval of monotonicity.
    EXPECT_EQ(s.w.window->Graph()->TemporaryMarks().size(), 3u);
    d->close();
}
