/*
 * Tests moving the origin of a space to a new point (a, b). The formulas, domains, data points,
 * points, labels and regions of that space are rewritten so the picture stays put in the new
 * coordinates. ShiftFormula replaces each whole-word variable with (var+shift) and appends a
 * subtraction, and TranslateSpace applies this to one space as a single undo step. The dialog
 * takes the new origin from a point or from typed coordinates and previews the substitution. It
 * asks before removing polar functions and reports the old origin in the new coordinates.
 */
#include "ui/FDoitd.h"

#include "document/Document.h"
#include "document/UndoStack.h"
#include "engine/EvaluatorContext.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kurvex;

namespace {

// Builds a function record with domain -1 to 3, a second formula sin(t) and space 1 by default.
FunctionRecord Function(const QString& kind, const QString& formula, int space = 1)
{
    FunctionRecord f;
    f.kind = kind;
    f.formula = formula;
    f.formula2 = QStringLiteral("sin(t)");
    f.space = space;
    f.domainFrom = -1;
    f.domainTo = 3;
    return f;
}

class AxisTranslation : public ::testing::Test {
protected:
    // Space 1 holds a y(x), an x(y) and a data function, plus point M, a label and a region. Space
    // 2 holds one function that must stay untouched. Clearing the undo stack and marking the
    // document saved lets the tests count exactly the translation's entries.
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);
        AddSpace(m_doc);
        m_doc.currentSpace = 1;
        AddFunction(m_doc, Function(KindYofX, QStringLiteral("x^2")), false);
        AddFunction(m_doc, Function(KindXofY, QStringLiteral("exp(y)")), false);
        AddFunction(m_doc, Function(KindData, QStringLiteral("0_0_1_2_")), false);
        AddFunction(m_doc, Function(KindYofX, QStringLiteral("x"), 2), false);
        PointRecord p;
        p.name = QStringLiteral("M");
        p.x = 2;
        p.y = -1;
        AddPoint(m_doc, p, false);
        LabelRecord l;
        l.x = 5;
        l.y = 5;
        AddLabel(m_doc, l, false);
        RegionRecord r;
        r.formula1 = QStringLiteral("2");  // a constant bound: no letter tells its kind
        r.rangeFrom = 0;
        r.rangeTo = 4;
        AddRegion(m_doc, r, false);
        m_doc.undoStack.Clear();
        m_doc.savedChangeId = m_doc.changeId;
    }

    template <typename T>
    static T* Control(QWidget* dialog, const char* name)
    {
        T* control = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    Document m_doc;
    EvaluatorContext m_context;
};

// Only whole-word matches change, so the x inside exp is kept. A negative shift is written as +-3
// and a negative subtrahend as --1, without simplifying.
TEST_F(AxisTranslation, FormulasAreRewrittenWholeWord)
{
    EXPECT_EQ(FDoitd::ShiftFormula(QStringLiteral("x^2"), 'x', 2, -1), QStringLiteral("(x+2)^2--1"));
    EXPECT_EQ(FDoitd::ShiftFormula(QStringLiteral("exp(x)*x"), 'x', 0.5, 0),
              QStringLiteral("exp((x+0.5))*(x+0.5)-0"));
    EXPECT_EQ(FDoitd::ShiftFormula(QStringLiteral("y+sinh(y)"), 'y', -3, 1),
              QStringLiteral("(y+-3)+sinh((y+-3))-1"));
}

// The origin moves to (2, -1). x^2 becomes (x+2)^2--1, and its domain [-1, 3] shifts by -2 to [-3,
// 1]. exp(y) takes y+-1, subtracts 2, and its domain starts at 0. Data pairs (0,0) and (1,2)
// become (-2,1) and (-1,3). M goes from (2,-1) to (0,0), and the label from (5,5) to (3,6). The
// constant region bound becomes 2--1, and its range [0,4] moves to [-2,2].
TEST_F(AxisTranslation, MovesEveryObjectOfTheSpaceAsOneUndo)
{
    const Document before = m_doc;
    FDoitd::TranslateSpace(m_doc, 1, 2, -1, false);
    EXPECT_EQ(m_doc.functions[1].formula, QStringLiteral("(x+2)^2--1"));
    EXPECT_EQ(m_doc.functions[1].domainFrom, -3);
    EXPECT_EQ(m_doc.functions[1].domainTo, 1);
    EXPECT_EQ(m_doc.functions[2].formula, QStringLiteral("exp((y+-1))-2"));
    EXPECT_EQ(m_doc.functions[2].domainFrom, 0);
    EXPECT_EQ(m_doc.functions[3].formula, QStringLiteral("-2_1_-1_3_"));
    EXPECT_EQ(m_doc.functions[4].formula, QStringLiteral("x"));  // another space
    EXPECT_EQ(m_doc.points[1].x, 0);
    EXPECT_EQ(m_doc.points[1].y, 0);
    EXPECT_EQ(m_doc.labels[1].x, 3);
    EXPECT_EQ(m_doc.labels[1].y, 6);
    EXPECT_EQ(m_doc.regions[1].formula1, QStringLiteral("2--1"));
    EXPECT_EQ(m_doc.regions[1].rangeFrom, -2);
    EXPECT_EQ(m_doc.regions[1].rangeTo, 2);
    EXPECT_FALSE(m_doc.saved());
    ASSERT_EQ(m_doc.undoCount(), 1);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_TRUE(SameContent(m_doc, before));
}

// The preview starts from 1 and 1, then follows the point option to M. The polar function makes
// the dialog ask once. Yes removes it in the same undo step, so five functions become four.
// OldOrigin gives the old origin in the new coordinates, (-2, 1).
TEST_F(AxisTranslation, DialogTranslatesToAPointAndAsksAboutPolarFunctions)
{
    AddFunction(m_doc, Function(KindPolar, QStringLiteral("2*sin(3*t)")), false);
    FDoitd dialog(m_doc, m_context);
    auto* list = Control<QListWidget>(&dialog, "pointList");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("M (2;-1)"));
    EXPECT_EQ(Control<QPlainTextEdit>(&dialog, "preview")->toPlainText(),
              QStringLiteral("x = x + 1\ny = y + 1"));
    Control<QRadioButton>(&dialog, "pointOption")->setChecked(true);
    EXPECT_EQ(Control<QPlainTextEdit>(&dialog, "preview")->toPlainText(),
              QStringLiteral("x = x + 2\ny = y + -1"));

    int asked = 0;
    test::OnNextModal([](QWidget* box) {
        static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
    }, &asked);
    Control<QPushButton>(&dialog, "Dongy")->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_doc.functionCount(), 4);  // the polar function is gone
    EXPECT_EQ(m_doc.points[1].x, 0);
    ASSERT_TRUE(dialog.OldOrigin().has_value());
    EXPECT_EQ(*dialog.OldOrigin(), QPointF(-2, 1));
    ASSERT_EQ(m_doc.undoCount(), 1);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.functionCount(), 5);
    EXPECT_EQ(m_doc.functions[5].kind, KindPolar);
}

// An unparsable y turns both preview amounts into ?. Accepting then shows one message box, keeps
// the text and changes nothing in the document.
TEST_F(AxisTranslation, BadCoordinateIsRefusedAndKept)
{
    FDoitd dialog(m_doc, m_context);
    Control<QLineEdit>(&dialog, "y")->setText(QStringLiteral("1/"));
    EXPECT_EQ(Control<QPlainTextEdit>(&dialog, "preview")->toPlainText(),
              QStringLiteral("x = x + ?\ny = y + ?"));
    int seen = 0;
    test::OnNextModal([](QWidget*) {}, &seen);
    Control<QPushButton>(&dialog, "Dongy")->click();
    EXPECT_EQ(seen, 1);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Control<QLineEdit>(&dialog, "y")->text(), QStringLiteral("1/"));
    EXPECT_EQ(m_doc.undoCount(), 0);
    EXPECT_EQ(m_doc.points[1].x, 2);
}

// Chontam emits PickRequested with mode 5 and hides the dialog. DeliverPick shows it again, and
// the preview takes the picked point.
TEST_F(AxisTranslation, PickFillsTheCoordinates)
{
    FDoitd dialog(m_doc, m_context);
    int mode = 0;
    QObject::connect(&dialog, &FDoitd::PickRequested, [&](int m) { mode = m; });
    dialog.show();
    Control<QPushButton>(&dialog, "Chontam")->click();
    EXPECT_EQ(mode, 5);
    EXPECT_FALSE(dialog.isVisible());
    dialog.DeliverPick(-0.5, 3);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Control<QPlainTextEdit>(&dialog, "preview")->toPlainText(),
              QStringLiteral("x = x + -0.5\ny = y + 3"));
}

} // namespace
