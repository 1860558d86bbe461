// The roots, intersections, fixed-points, values and derivatives windows,
// opened from their menu commands: what they list, mark and place (one undo
// per batch), the stop button, and a closed window that drops its result.
// The numbers themselves are checked on the results in tests/engine/analysis.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/settings/Settings.h"
#include "ui/analysis/FDaoham.h"
#include "ui/analysis/FDiemcodinh.h"
#include "ui/analysis/FGioihan.h"
#include "ui/analysis/FTimnghiem.h"
#include "ui/analysis/FTuonggiao.h"
#include "ui/window/FWait.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace kurvex;
using test::AnalysisWindow;

namespace {

QStringList Items(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Opens the window of a menu command and returns it.
template <class Window>
Window* Open(AnalysisWindow& w, const char* command)
{
    QAction* a = w.window->Command(QString::fromLatin1(command));
    EXPECT_TRUE(a->isEnabled()) << command;
    a->trigger();
    QCoreApplication::processEvents();
    auto* d = w.window->findChild<Window*>();
    EXPECT_NE(d, nullptr) << command;
    if (d) {
        EXPECT_TRUE(d->isVisible());
    }
    return d;
}

// Waits until the window's computation has delivered its result.
bool Settled(AnalysisDialog* d)
{
    return AnalysisWindow::WaitFor([d] { return !d->Runner().Running(); });
}

// One undo from the toolbar.
void Undo(AnalysisWindow& w)
{
    w.window->Tick();
    ASSERT_TRUE(w.window->Command(QStringLiteral("undo"))->isEnabled());
    w.window->Command(QStringLiteral("undo"))->trigger();
}

void CloseAndDelete(QDialog* d)
{
    d->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TEST(AnalysisWindows, TheCommandsFollowTheSelection)
{
    AnalysisWindow w;
    auto enabled = [&w](const char* name) { return w.window->Command(QString::fromLatin1(name))->isEnabled(); };
    // No function selected: only the derivatives window, which takes a typed formula.
    EXPECT_FALSE(enabled("Timnghiem"));
    EXPECT_FALSE(enabled("Gioihan"));
    EXPECT_FALSE(enabled("Tuonggiao"));
    EXPECT_FALSE(enabled("Diemcodinh"));
    EXPECT_TRUE(enabled("Daoham"));

    const int f = w.AddFunction(QStringLiteral("x^2"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    EXPECT_TRUE(enabled("Timnghiem"));
    EXPECT_TRUE(enabled("Gioihan"));
    EXPECT_FALSE(enabled("Tuonggiao"));   // no second function yet
    EXPECT_FALSE(enabled("Diemcodinh"));  // no parameter in the formula

    // m is a parameter of every new document.
    const int family = w.AddFunction(QStringLiteral("m*x+1"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(family)));
    EXPECT_TRUE(enabled("Tuonggiao"));
    EXPECT_TRUE(enabled("Diemcodinh"));

    // A polar curve has values but no roots.
    const int polar = w.AddFunction(QStringLiteral("2"), KindPolar);
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(polar)));
    EXPECT_FALSE(enabled("Timnghiem"));
    EXPECT_TRUE(enabled("Gioihan"));
}

TEST(AnalysisWindows, RootsAreListedMarkedAndPlacedAsOneUndoableBatch)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("x^2-2"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Tim nghiem ham so y=x^2-2"));
    ASSERT_TRUE(Settled(d));

    EXPECT_EQ(Items(d->RootList()), (QStringList{QStringLiteral("x = -[2]2"), QStringLiteral("x = [2]2")}));
    EXPECT_EQ(Items(d->InterceptList()), QStringList{QStringLiteral("y = -2")});
    EXPECT_EQ(d->Tabs()->tabText(0), QStringLiteral("Nghiệm Ox (2)"));
    EXPECT_EQ(d->Tabs()->tabText(1), QStringLiteral("Giao điểm Oy (1)"));
    EXPECT_TRUE(d->PlaceButton()->isEnabled());
    // A marker at each root.
    EXPECT_EQ(w.window->Graph()->TemporaryMarks().size(), 2u);

    // Another format lists again without computing, keeping the check marks.
    d->RootList()->item(0)->setCheckState(Qt::Unchecked);
    d->ExactCheck()->setChecked(false);
    d->RoundingCombo()->setCurrentIndex(2);
    EXPECT_FALSE(d->Runner().Running());
    EXPECT_EQ(Items(d->RootList()), (QStringList{QStringLiteral("x = -1.41"), QStringLiteral("x = 1.41")}));
    EXPECT_EQ(d->RootList()->item(0)->checkState(), Qt::Unchecked);

    // The checked root (colour 1) and the intercept (colour 2), one command.
    const int undo = w.Doc().undoCount();
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 2);
    EXPECT_NEAR(w.Doc().points[1].x, 1.414214, 1e-12);
    EXPECT_EQ(w.Doc().points[1].y, 0.0);
    EXPECT_EQ(w.Doc().points[1].colour, w.window->Config().markColour1);
    EXPECT_EQ(w.Doc().points[2].x, 0.0);
    EXPECT_EQ(w.Doc().points[2].y, -2.0);
    EXPECT_EQ(w.Doc().points[2].colour, w.window->Config().markColour2);
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    Undo(w);
    EXPECT_EQ(w.Doc().pointCount(), 0);
    CloseAndDelete(d);
}

TEST(AnalysisWindows, RootsOfAHoleAndOfAnXofYFunction)
{
    AnalysisWindow w;
    // sin(x)/x has a hole at 0: no intercept there.
    int f = w.AddFunction(QStringLiteral("sin(x)/x"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_TRUE(d && Settled(d));
    // The view of a 1000 × 700 window reaches a little past ±2π.
    EXPECT_EQ(Items(d->RootList()), (QStringList{QStringLiteral("x = -2*pi"), QStringLiteral("x = -pi"),
                                                 QStringLiteral("x = pi"), QStringLiteral("x = 2*pi")}));
    EXPECT_EQ(d->InterceptList()->count(), 0);
    EXPECT_EQ(d->Tabs()->tabText(1), QStringLiteral("Giao điểm Oy (0)"));
    CloseAndDelete(d);

    // x = y - 1: the root on Oy at y = 1, the intercept on Ox at x = -1.
    f = w.AddFunction(QStringLiteral("y-1"), KindXofY);
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_TRUE(d && Settled(d));
    EXPECT_EQ(Items(d->RootList()), QStringList{QStringLiteral("y = 1")});
    EXPECT_EQ(Items(d->InterceptList()), QStringList{QStringLiteral("x = -1")});
    EXPECT_EQ(d->Tabs()->tabText(0), QStringLiteral("Nghiệm Oy (1)"));
    EXPECT_EQ(d->Tabs()->tabText(1), QStringLiteral("Giao điểm Ox (1)"));
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 2);
    EXPECT_EQ(QPointF(w.Doc().points[1].x, w.Doc().points[1].y), QPointF(0, 1));
    EXPECT_EQ(QPointF(w.Doc().points[2].x, w.Doc().points[2].y), QPointF(-1, 0));
    CloseAndDelete(d);
}

TEST(AnalysisWindows, ABatchThatDoesNotFitIsMessage20AndAddsNothing)
{
    AnalysisWindow w;
    Settings& s = w.window->Config();
    s.studyInfinityMode = true;  // sin(x) over [-255, 255]: 163 roots and the intercept
    const int f = w.AddFunction(QStringLiteral("sin(x)"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_TRUE(d && Settled(d));
    ASSERT_EQ(d->RootList()->count(), 163);
    EXPECT_EQ(d->Tabs()->tabText(0), QStringLiteral("Nghiệm Ox (163)"));

    EXPECT_TRUE(test::MessagesOf([&] { d->PlaceButton()->click(); }).empty());
    EXPECT_EQ(w.Doc().pointCount(), 164);
    // Twice as many do not fit in one space (255 points at most): nothing added.
    const int undo = w.Doc().undoCount();
    EXPECT_EQ(test::MessagesOf([&] { d->PlaceButton()->click(); }), std::vector<int>{20});
    EXPECT_EQ(w.Doc().pointCount(), 164);
    EXPECT_EQ(w.Doc().undoCount(), undo);
    CloseAndDelete(d);
}

TEST(AnalysisWindows, ALongRootSearchStopsAtOnceAndAClosedWindowDropsIt)
{
    AnalysisWindow w;
    Settings& s = w.window->Config();
    s.studyInfinityMode = true;
    s.negativeInfinity = -1e7;
    s.positiveInfinity = 1e7;
    s.precisionStep = 3;
    const int f = w.AddFunction(QStringLiteral("sin(x)*cos(3x)+x/100000"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->Runner().Running());
    EXPECT_FALSE(d->RoundingCombo()->isEnabled());
    EXPECT_FALSE(d->PlaceButton()->isEnabled());
    ASSERT_TRUE(AnalysisWindow::WaitFor([d] { return d->Runner().WaitWindow()->isVisible(); }));
    d->Runner().WaitWindow()->StopButton()->click();
    // Usable again at once, with nothing listed and nothing to place.
    EXPECT_FALSE(d->Runner().Running());
    EXPECT_FALSE(d->Runner().WaitWindow()->isVisible());
    EXPECT_TRUE(d->RoundingCombo()->isEnabled());
    EXPECT_EQ(d->RootList()->count(), 0);
    EXPECT_EQ(d->Tabs()->tabText(0), QStringLiteral("Nghiệm Ox (0)"));
    EXPECT_FALSE(d->PlaceButton()->isEnabled());
    d->Runner().WaitForWorkers();
    QCoreApplication::processEvents();
    EXPECT_EQ(d->RootList()->count(), 0);
    CloseAndDelete(d);

    // Closing a window while it searches: it goes, and no result or marker follows.
    d = Open<FTimnghiem>(w, "Timnghiem");
    ASSERT_NE(d, nullptr);
    QPointer<FTimnghiem> alive(d);
    CloseAndDelete(d);
    EXPECT_TRUE(alive.isNull());
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.window->Graph()->TemporaryMarks().empty());
    EXPECT_EQ(w.Doc().pointCount(), 0);
}

TEST(AnalysisWindows, IntersectionsWithTheChosenFunction)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("x^2"));
    w.AddFunction(QStringLiteral("2"), KindPolar);  // not offered
    w.AddFunction(QStringLiteral("x"));
    w.AddFunction(QStringLiteral("y^2"), KindXofY);
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FTuonggiao>(w, "Tuonggiao");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Khao sat tuong giao ham so y=x^2 va..."));
    ASSERT_EQ(d->SecondFunction()->count(), 2);
    EXPECT_EQ(d->SecondFunction()->itemText(0), QStringLiteral("y=x"));
    EXPECT_EQ(d->SecondFunction()->itemText(1), QStringLiteral("x=y^2"));
    EXPECT_FALSE(d->PlaceButton()->isEnabled());
    // Nothing computed before a choice.
    EXPECT_FALSE(d->Runner().Running());

    // y = x^2 and x = y^2 meet at (0, 0) and (1, 1).
    emit d->SecondFunction()->activated(1);
    ASSERT_TRUE(Settled(d));
    EXPECT_EQ(Items(d->List()),
              (QStringList{QStringLiteral("x = 0 ; y = 0"), QStringLiteral("x = 1 ; y = 1")}));
    EXPECT_EQ(d->CountLabel()->text(), QStringLiteral("Số giao điểm (2)"));
    EXPECT_EQ(w.window->Graph()->TemporaryMarks().size(), 2u);

    // A second choice computes again, every item checked; the marks of the first go.
    d->List()->item(1)->setCheckState(Qt::Unchecked);
    emit d->SecondFunction()->activated(0);
    ASSERT_TRUE(Settled(d));
    EXPECT_EQ(Items(d->List()),
              (QStringList{QStringLiteral("x = 0 ; y = 0"), QStringLiteral("x = 1 ; y = 1")}));
    EXPECT_EQ(w.window->Graph()->TemporaryMarks().size(), 2u);
    EXPECT_EQ(d->List()->item(1)->checkState(), Qt::Checked);

    d->List()->item(0)->setCheckState(Qt::Unchecked);
    const int undo = w.Doc().undoCount();
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 1);
    EXPECT_EQ(QPointF(w.Doc().points[1].x, w.Doc().points[1].y), QPointF(1, 1));
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    Undo(w);
    EXPECT_EQ(w.Doc().pointCount(), 0);
    CloseAndDelete(d);
}

TEST(AnalysisWindows, FixedPointsOfAFamily)
{
    AnalysisWindow w;
    // m, a parameter of every new document, varies over [-1, 1].
    ASSERT_EQ(w.Doc().parameters[1].symbol, QStringLiteral("m"));
    w.Doc().parameters[1].rangeFrom = -1;
    w.Doc().parameters[1].rangeTo = 1;
    const int f = w.AddFunction(QStringLiteral("m*x+1"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FDiemcodinh>(w, "Diemcodinh");
    ASSERT_TRUE(d && Settled(d));
    EXPECT_EQ(Items(d->List()), QStringList{QStringLiteral("( 0 ; 1 )")});
    EXPECT_EQ(d->CountLabel()->text(), QStringLiteral("Số điểm cố định (1)"));
    EXPECT_FALSE(d->GridLabel()->isVisible());
    ASSERT_EQ(w.window->Graph()->TemporaryMarks().size(), 1u);
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[0].name, QStringLiteral("DCD"));

    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 1);
    EXPECT_EQ(w.Doc().points[1].name, QStringLiteral("DCD"));
    EXPECT_EQ(QPointF(w.Doc().points[1].x, w.Doc().points[1].y), QPointF(0, 1));
    Undo(w);
    EXPECT_EQ(w.Doc().pointCount(), 0);
    CloseAndDelete(d);
}

TEST(AnalysisWindows, ValuesFollowTheTypedValueTheButtonsAndThePick)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("x^2"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FGioihan>(w, "Gioihan");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->BoxCount(), 6);
    auto rows = [d] {
        QStringList out;
        for (int i = 2; i <= d->BoxCount(); ++i)
            out << d->Box(i)->text();
        return out;
    };
    EXPECT_EQ(d->Label(2)->text(), QStringLiteral("Giá trị hàm số y=f(x0)="));

    d->Box(1)->setText(QStringLiteral("3"));
    EXPECT_EQ(rows(), (QStringList{"9", "6", "9", "9", "9"}));
    ASSERT_EQ(w.window->Graph()->TemporaryMarks().size(), 1u);
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[0].x, 3.0);
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[0].y, 9.0);

    // The decimal comma; Enter in the box leaves the typed value alone (no
    // button of this window is pressed by Enter).
    d->Box(1)->setText(QStringLiteral("1,5"));
    EXPECT_EQ(rows()[0], QStringLiteral("9/4"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(d->Box(1), &enter);
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("1,5"));
    // The step buttons go from the whole part.
    d->StepButton(1)->click();
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("2"));
    d->StepButton(0)->click();
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("1"));

    // At +∞ only the limit rows mean something; there is no point to place.
    d->InfinityButton(0)->click();
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("++"));
    EXPECT_EQ(rows(), (QStringList{"#", "#", "+∞", "#", "#"}));
    EXPECT_TRUE(w.window->Graph()->TemporaryMarks().empty());
    EXPECT_EQ(test::MessagesOf([&] { d->PlaceButton()->click(); }), std::vector<int>{12});
    EXPECT_EQ(w.Doc().pointCount(), 0);

    // Text that is no value empties the rows.
    d->Box(1)->setText(QStringLiteral("abc"));
    EXPECT_EQ(rows(), QStringList(5, QString()));

    // A pick hides the window without ending it and writes the picked x.
    bool finished = false;
    QObject::connect(d, &QDialog::finished, [&finished] { finished = true; });
    d->PickButton()->click();
    EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(w.window->Graph()->Picking());
    EXPECT_TRUE(w.window->Graph()->PickLineForX());
    w.window->DeliverPick(28, 2, 7, false);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(finished);
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("2"));
    EXPECT_EQ(rows()[0], QStringLiteral("4"));
    // A cancelled pick leaves it as it was.
    d->PickButton()->click();
    w.window->DeliverPick(28, 5, 5, true);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Box(1)->text(), QStringLiteral("2"));

    // The point (2, 4), one undo.
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 1);
    EXPECT_EQ(QPointF(w.Doc().points[1].x, w.Doc().points[1].y), QPointF(2, 4));
    Undo(w);
    EXPECT_EQ(w.Doc().pointCount(), 0);

    // Another rounding shows the rows again at once.
    d->Box(1)->setText(QStringLiteral("sqrt(2)"));
    EXPECT_EQ(rows()[1], QStringLiteral("2*[2]2"));
    d->ExactCheck()->setChecked(false);
    d->RoundingCombo()->setCurrentIndex(3);
    EXPECT_EQ(rows()[1], QStringLiteral("2.828"));
    CloseAndDelete(d);
}

TEST(AnalysisWindows, ValuesOfAPolarCurveHaveNoLimitsNorPick)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("2"), KindPolar);
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FGioihan>(w, "Gioihan");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->BoxCount(), 4);
    EXPECT_FALSE(d->PickButton()->isVisible());
    EXPECT_FALSE(d->InfinityButton(0)->isVisible());
    d->Box(1)->setText(QStringLiteral("pi/2"));
    EXPECT_EQ(d->Box(2)->text(), QStringLiteral("0"));
    EXPECT_EQ(d->Box(3)->text(), QStringLiteral("2"));
    EXPECT_EQ(d->Box(4)->text(), QStringLiteral("2"));
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 1);
    EXPECT_EQ(QPointF(w.Doc().points[1].x, w.Doc().points[1].y), QPointF(0, 2));
    CloseAndDelete(d);
}

TEST(AnalysisWindows, DerivativesAreDrawnAndPlacedAsFunctions)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("x^3"));
    w.AddFunction(QStringLiteral("exp(y)"), KindXofY);
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FDaoham>(w, "Daoham");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->RoundingCombo()->isVisible());
    // Computed on opening, for the selected function.
    ASSERT_TRUE(Settled(d));
    EXPECT_EQ(d->FormulaCombo()->currentText(), QStringLiteral("x^3"));
    EXPECT_EQ(d->ResultBox(0)->text(), QStringLiteral("3*x^2"));
    EXPECT_EQ(d->ResultBox(1)->text(), QStringLiteral("6*x"));
    EXPECT_EQ(d->ResultBox(2)->text(), QStringLiteral("6"));
    EXPECT_EQ(d->ShowBox(2)->text(), QStringLiteral("f^(3)(x)="));
    EXPECT_TRUE(w.window->Graph()->TemporaryMarks().empty());

    // Each checked box draws its derivative as a temporary curve.
    d->ShowBox(0)->setChecked(true);
    d->ShowBox(2)->setChecked(true);
    ASSERT_EQ(w.window->Graph()->TemporaryMarks().size(), 2u);
    EXPECT_EQ(w.window->Graph()->TemporaryMarks()[0].formula, "3*x^2");

    const int undo = w.Doc().undoCount();
    d->PlaceButton()->click();
    ASSERT_EQ(w.Doc().functionCount(), 4);
    EXPECT_EQ(w.Doc().functions[3].formula, QStringLiteral("3*x^2"));
    EXPECT_EQ(w.Doc().functions[3].colour, w.window->Config().markColour1);
    EXPECT_EQ(w.Doc().functions[4].formula, QStringLiteral("6"));
    EXPECT_EQ(w.Doc().functions[4].colour, w.window->Config().markColour3);
    EXPECT_EQ(w.Doc().functions[4].kind, KindYofX);
    EXPECT_EQ(w.Doc().undoCount(), undo + 1);
    Undo(w);
    EXPECT_EQ(w.Doc().functionCount(), 2);

    // Another formula or order: the derivatives of the old question go, so
    // that none is placed under the new one.
    d->OrderBox()->setText(QStringLiteral("4"));
    EXPECT_EQ(d->ResultBox(0)->text(), QStringLiteral("3*x^2"));
    EXPECT_TRUE(d->ResultBox(2)->text().isEmpty());
    EXPECT_EQ(w.window->Graph()->TemporaryMarks().size(), 1u);
    d->FormulaCombo()->setEditText(QStringLiteral("sin(x)"));
    EXPECT_TRUE(d->ResultBox(0)->text().isEmpty());
    EXPECT_TRUE(w.window->Graph()->TemporaryMarks().empty());
    d->PlaceButton()->click();
    EXPECT_EQ(w.Doc().functionCount(), 2);
    d->ComputeButton()->click();
    ASSERT_TRUE(Settled(d));
    EXPECT_EQ(d->ResultBox(0)->text(), QStringLiteral("cos(x)"));
    EXPECT_EQ(d->ResultBox(2)->text(), QStringLiteral("sin(x)"));

    // The other kind offers its formulas, in y.
    d->KindList()->setCurrentIndex(1);
    EXPECT_EQ(d->FormulaCombo()->currentText(), QStringLiteral("sin(y)"));
    EXPECT_EQ(d->FormulaCombo()->findText(QStringLiteral("exp(y)")), 0);
    EXPECT_EQ(d->ShowBox(0)->text(), QStringLiteral("f'(y)="));
    d->FormulaCombo()->setEditText(QStringLiteral("exp(y)"));
    d->ComputeButton()->click();
    ASSERT_TRUE(Settled(d));
    EXPECT_EQ(d->ResultBox(2)->text(), QStringLiteral("exp(y)"));

    // A bad formula is message 5, an order outside 1 to 255 message 13.
    d->FormulaCombo()->setEditText(QStringLiteral("x+"));
    EXPECT_EQ(test::MessagesOf([&] { d->ComputeButton()->click(); }), std::vector<int>{5});
    d->FormulaCombo()->setEditText(QStringLiteral("y^2"));
    for (const char* order : {"0", "300"}) {
        d->OrderBox()->setText(QString::fromLatin1(order));
        EXPECT_EQ(test::MessagesOf([&] { d->ComputeButton()->click(); }), std::vector<int>{13}) << order;
    }
    EXPECT_FALSE(d->Runner().Running());
    // Leaving the order box with an order outside 1 to 255 is message 13, once;
    // the focus leaving with the window (or for the message box) is not.
    QFocusEvent toNext(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_EQ(test::MessagesOf([&] { QCoreApplication::sendEvent(d->OrderBox(), &toNext); }), std::vector<int>{13});
    QFocusEvent toOtherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    EXPECT_TRUE(test::MessagesOf([&] { QCoreApplication::sendEvent(d->OrderBox(), &toOtherWindow); }).empty());
    d->OrderBox()->setText(QStringLiteral("12"));
    EXPECT_TRUE(test::MessagesOf([&] { QCoreApplication::sendEvent(d->OrderBox(), &toNext); }).empty());
    CloseAndDelete(d);
}

TEST(AnalysisWindows, ADerivativeSearchPastTheSizeBoundSaysSoAndStopsAtOnce)
{
    AnalysisWindow w;
    const int f = w.AddFunction(QStringLiteral("tan(x)"));
    ASSERT_TRUE(w.Select(QStringLiteral("%1h").arg(f)));
    auto* d = Open<FDaoham>(w, "Daoham");
    ASSERT_TRUE(d && Settled(d));
    EXPECT_FALSE(d->MessageLabel()->isVisible());

    d->OrderBox()->setText(QStringLiteral("255"));
    d->ComputeButton()->click();
    ASSERT_TRUE(AnalysisWindow::WaitFor([d] { return !d->Runner().Running(); }, 60000));
    EXPECT_TRUE(d->MessageLabel()->isVisible());
    EXPECT_TRUE(d->MessageLabel()->text().startsWith(QStringLiteral("Đạo hàm quá phức tạp")));
    EXPECT_FALSE(d->ResultBox(0)->text().isEmpty());
    EXPECT_TRUE(d->ResultBox(2)->text().isEmpty());

    // The stop button answers without waiting for the search.
    d->FormulaCombo()->setEditText(QStringLiteral("exp(x)*sin(x)*ln(x)*atn(x)"));
    d->Runner().SetWaitDelay(0);
    d->ComputeButton()->click();
    ASSERT_TRUE(AnalysisWindow::WaitFor([d] { return d->Runner().WaitWindow()->isVisible(); }));
    EXPECT_FALSE(d->ComputeButton()->isEnabled());
    d->Runner().WaitWindow()->StopButton()->click();
    EXPECT_FALSE(d->Runner().Running());
    EXPECT_TRUE(d->ComputeButton()->isEnabled());
    CloseAndDelete(d);
}
