// The transformations window and the quick toolbar: each function kind in
// place and as a new function, points, refusals, undo, and the enabling of
// the commands.

#include "tests/ui/analysis/AnalysisTestSupport.h"

#include "document/model/Document.h"
#include "ui/study/FPhepdoiham.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using namespace kurvex;
using kurvex::test::AnalysisWindow;
using kurvex::test::MessagesOf;

namespace {

FPhepdoiham* Open(AnalysisWindow& w, const QString& key, int tab, int option)
{
    EXPECT_TRUE(w.Select(key)) << key.toStdString();
    auto* dialog = new FPhepdoiham(*w.window, tab);
    dialog->open();
    dialog->Options(tab)->button(option)->setChecked(true);
    return dialog;
}

// The undo button, as the user presses it once the timer has enabled it.
void Undo(AnalysisWindow& w)
{
    w.window->Tick();
    w.window->Command(QStringLiteral("undo"))->trigger();
}

} // namespace

TEST(FPhepdoiham, EachKindInPlaceAndAsANewFunction)
{
    struct Case {
        QString kind;
        QString formula;
        int tab;
        int option;
        const char* input;
        const char* value;
        QString expected;
    };
    const Case cases[] = {
        {KindYofX, QStringLiteral("x^2"), 0, 1, "ttdonvi", "1", QStringLiteral("(x-1)^2")},
        {KindXofY, QStringLiteral("y^2"), 0, 2, "ttdonvi", "1", QStringLiteral("(y-1)^2")},
        {KindYofX, QStringLiteral("x^2"), 1, 2, "trucx", "1", QStringLiteral("(2-x)^2")},
        {KindYofX, QStringLiteral("x"), 3, 0, "vtk", "-1/2", QStringLiteral("(((-2)*x))/((-2))")},
        {KindXofY, QStringLiteral("y"), 4, 3, "tilecodan", "-2", QStringLiteral("(y)*(-2)")},
        {KindYofX, QStringLiteral("x^2-x"), 5, 1, nullptr, nullptr, QStringLiteral("|x^2-x|")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        AnalysisWindow w;
        w.AddFunction(c.formula, c.kind);
        // In place: one undo entry gives the formula back.
        FPhepdoiham* dialog = Open(w, QStringLiteral("1h"), c.tab, c.option);
        if (c.input)
            dialog->Input(QString::fromLatin1(c.input))->setText(QString::fromLatin1(c.value));
        EXPECT_TRUE(MessagesOf([&] { dialog->ApplyButton()->click(); }).empty());
        ASSERT_EQ(w.Doc().functionCount(), 1);
        EXPECT_EQ(w.Doc().functions[1].formula, c.expected);
        EXPECT_EQ(w.window->SelectedKey(), QStringLiteral("1h"));
        Undo(w);
        EXPECT_EQ(w.Doc().functions[1].formula, c.formula);

        // "Tạo hàm mới": the function stays, a new one is added, one undo
        // takes it back.
        dialog = Open(w, QStringLiteral("1h"), c.tab, c.option);
        if (c.input)
            dialog->Input(QString::fromLatin1(c.input))->setText(QString::fromLatin1(c.value));
        dialog->NewFunction()->setChecked(true);
        dialog->ApplyButton()->click();
        ASSERT_EQ(w.Doc().functionCount(), 2);
        EXPECT_EQ(w.Doc().functions[1].formula, c.formula);
        EXPECT_EQ(w.Doc().functions[2].formula, c.expected);
        EXPECT_EQ(w.Doc().functions[2].kind, c.kind);
        Undo(w);
        EXPECT_EQ(w.Doc().functionCount(), 1);
    }
}

TEST(FPhepdoiham, RefusalsChangeNothingAndKeepTheWindow)
{
    AnalysisWindow w;
    w.AddFunction(QStringLiteral("x^2"));
    const int undo = w.Doc().undoCount();
    struct Case {
        int tab;
        int option;
        const char* input;
        const char* value;
        int message;
    };
    // A ratio of 0 through Enter (no focus change), a ratio that is no
    // constant, a distance that is no constant.
    const Case cases[] = {{3, 0, "vtk", "0", 16}, {4, 2, "tilecodan", "0", 16}, {3, 1, "vtk", "x", 16},
                          {0, 0, "ttdonvi", "abc", 5}};
    for (const Case& c : cases) {
        FPhepdoiham* dialog = Open(w, QStringLiteral("1h"), c.tab, c.option);
        dialog->Input(QString::fromLatin1(c.input))->setText(QString::fromLatin1(c.value));
        EXPECT_EQ(MessagesOf([&] { dialog->ApplyButton()->click(); }), std::vector<int>{c.message}) << c.value;
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("x^2"));
        EXPECT_EQ(w.Doc().undoCount(), undo);
        dialog->reject();
    }
}

TEST(FPhepdoiham, PointsGetAnImageNamedWithAPrime)
{
    AnalysisWindow w;
    PointRecord a;
    a.space = w.Doc().currentSpace;
    a.x = 1;
    a.y = 2;
    a.name = QStringLiteral("A");
    ASSERT_TRUE(AddPoint(w.Doc(), a, false));
    w.window->RebuildTree();
    FPhepdoiham* dialog = Open(w, QStringLiteral("1d"), 0, 4);
    // A point has neither stretches nor absolute values.
    EXPECT_FALSE(dialog->Tabs()->isTabEnabled(4));
    EXPECT_FALSE(dialog->NewFunction()->isVisible());
    dialog->ApplyButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 2);
    EXPECT_EQ(w.Doc().points[2].name, QStringLiteral("A'"));
    EXPECT_DOUBLE_EQ(w.Doc().points[2].x, 2);
    EXPECT_DOUBLE_EQ(w.Doc().points[2].y, 3);
    EXPECT_DOUBLE_EQ(w.Doc().points[1].x, 1);
    EXPECT_EQ(w.window->SelectedKey(), QStringLiteral("1d"));
    // Homothety about the point chosen in the list: A about itself stays.
    dialog = Open(w, QStringLiteral("1d"), 3, 2);
    dialog->PointList(2)->setCurrentIndex(0);
    dialog->ApplyButton()->click();
    ASSERT_EQ(w.Doc().pointCount(), 3);
    EXPECT_DOUBLE_EQ(w.Doc().points[3].x, 1);
    Undo(w);
    EXPECT_EQ(w.Doc().pointCount(), 2);
}

TEST(FPhepdoiham, QuickToolbarAndEnabling)
{
    AnalysisWindow w;
    w.AddFunction(QStringLiteral("x^2"));
    w.AddFunction(QStringLiteral("cos(t)"), KindParametric);
    ASSERT_TRUE(w.Select(QStringLiteral("1h")));
    QAction* oy = w.window->Command(QStringLiteral("Tdt6"));
    ASSERT_TRUE(oy);
    EXPECT_TRUE(oy->isEnabled());
    EXPECT_TRUE(w.window->Command(QStringLiteral("Codan"))->isEnabled());
    // Oy twice gives back the curve; the text grows; each press undoes alone.
    oy->trigger();
    oy->trigger();
    EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("(-(-x))^2"));
    Undo(w);
    EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("(-x)^2"));
    w.window->Command(QStringLiteral("Tdt3"))->trigger();
    EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("(-x)^2+1"));

    // Parametric curves: the transformations are not offered.
    ASSERT_TRUE(w.Select(QStringLiteral("2h")));
    EXPECT_FALSE(oy->isEnabled());
    EXPECT_FALSE(w.window->Command(QStringLiteral("Tinhtien"))->isEnabled());
    // The geometry window is always there.
    EXPECT_TRUE(w.window->Command(QStringLiteral("Tapdiemhinhhoc"))->isEnabled());

    // A point: the four first transformations and the toolbar.
    PointRecord p;
    p.space = w.Doc().currentSpace;
    p.x = 1;
    p.y = 2;
    p.name = QStringLiteral("A");
    ASSERT_TRUE(AddPoint(w.Doc(), p, false));
    w.window->RebuildTree();
    ASSERT_TRUE(w.Select(QStringLiteral("1d")));
    EXPECT_TRUE(w.window->Command(QStringLiteral("Vitu"))->isEnabled());
    EXPECT_FALSE(w.window->Command(QStringLiteral("Codan"))->isEnabled());
    w.window->Command(QStringLiteral("Tdt7"))->trigger();
    EXPECT_DOUBLE_EQ(w.Doc().points[1].x, -1);
    EXPECT_DOUBLE_EQ(w.Doc().points[1].y, -2);
    Undo(w);
    EXPECT_DOUBLE_EQ(w.Doc().points[1].x, 1);
}

TEST(FPhepdoiham, PicksFillTheBoxesAndChooseTheOption)
{
    AnalysisWindow w;
    w.AddFunction(QStringLiteral("x^2"));
    FPhepdoiham* dialog = Open(w, QStringLiteral("1h"), 2, 0);
    // "Chọn tâm" hides the window until the click on the graph.
    dialog->findChild<QPushButton*>(QStringLiteral("Canh2"))->click();
    EXPECT_FALSE(dialog->isVisible());
    w.window->DeliverPick(9, 2, -3, false);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->Input(QStringLiteral("tama"))->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->Input(QStringLiteral("tamb"))->text(), QStringLiteral("-3"));
    EXPECT_TRUE(dialog->Options(2)->button(1)->isChecked());
    // The reflection in (2; -3): y = -(f(4 - x)) - 6.
    dialog->ApplyButton()->click();
    EXPECT_EQ(w.Doc().functions[1].formula, QStringLiteral("-((4-x)^2-(-6))"));
}
