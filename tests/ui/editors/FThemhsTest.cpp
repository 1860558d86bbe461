/*
 * Tests the function editor, which builds a FunctionRecord from one of its templates and then adds
 * it, replaces a stored one or adds an edited copy. The templates are a formula in x or y, polar,
 * parametric, data points, polynomial, line, circle, ellipse, hyperbola and rational. Before each
 * test the fixture opens an FThemhs for adding with the view range ±12.3456. A test chooses a
 * template with SetTemplate, fills named widgets and calls Confirm, then reads the last function,
 * the top undo entry and the messages test::MessagesOf collects. An unchanged function count and
 * changeId show a refusal. Other tests cover the limit settings carried between openings,
 * FormulaField's error mark, picks through DeliverPick, the keypad signal, the preview image and
 * the derivative buttons.
 */
#include "ui/editors/FThemhs.h"

#include "ui/editors/ColourButton.h"
#include "ui/editors/FormulaField.h"

#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "document/settings/Settings.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"
#include "tests/ui/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace kurvex;

namespace {

class FunctionEditor : public ::testing::Test {
public:  // the case tables call the helpers through a pointer to the fixture
    void SetUp() override
    {
        test::App();
        m_editor = std::make_unique<FThemhs>(m_doc, m_context, m_settings, m_colours);
        // The view range feeds the default limits of a function of x, shown rounded to two
        // decimals as -12.35 and 12.35.
        m_editor->SetViewRange(-12.3456, 12.3456);
        // OpenForAdding returns false, with message 20, once the document holds MaxFunctions.
        ASSERT_TRUE(m_editor->OpenForAdding());
    }

    template <typename T>
    T* Control(const char* name) const
    {
        T* control = m_editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    QLineEdit* Box(const char* name) const { return Control<QLineEdit>(name); }
    FormulaField* Field(const char* name) const { return Control<FormulaField>(name); }
    void Set(const char* box, const char* text) const { Box(box)->setText(QString::fromUtf8(text)); }
    std::vector<int> Confirm() const
    {
        return test::MessagesOf([this] { m_editor->Confirm(); });
    }
    // Functions are numbered from 1, so the last has the index functionCount().
    const FunctionRecord& Last() const { return m_doc.functions[m_doc.functionCount()]; }
    void AddDataRow(const char* x, const char* y) const
    {
        // dataAdd appends an empty row; its two cells are then set, and the editor checks each as
        // a constant.
        QTableWidget* grid = Control<QTableWidget>("dataGrid");
        m_editor->findChild<QAction*>(QStringLiteral("dataAdd"))->trigger();
        const int row = grid->rowCount() - 1;
        grid->item(row, 0)->setText(QString::fromUtf8(x));
        grid->item(row, 1)->setText(QString::fromUtf8(y));
    }
    // Spreads n functions over as many spaces as needed, so no single space reaches
    // MaxObjectsPerSpace before the total reaches MaxFunctions; the last space ends up current.
    void FillFunctions(int n)
    {
        FunctionRecord f;
        f.formula = QStringLiteral("x");
        for (int i = 0; i < n; ++i) {
            // Function i goes to space 1 + i / MaxObjectsPerSpace: the first MaxObjectsPerSpace to
            // space 1, the next ones to space 2.
            f.space = 1 + i / MaxObjectsPerSpace;
            while (m_doc.spaceCount() < f.space)
                AddSpace(m_doc);
            ASSERT_TRUE(AddFunction(m_doc, f, false));
        }
        m_doc.currentSpace = m_doc.spaceCount();
    }

    Document m_doc;
    EvaluatorContext m_context;
    Settings m_settings;
    DefaultColour m_colours;
    std::unique_ptr<FThemhs> m_editor;
};

} // namespace

TEST_F(FunctionEditor, EachTemplateComposesItsRecord)
{
    struct Case {
        const char* name;
        int key;
        std::function<void(FunctionEditor*)> fill;
        QString kind;
        QString formula;
        QString formula2;
        int dataJoin;
    };
    // The default two-point line equals the interpolation through (2, 2) and (1, 1), written in
    // the x_y_ pair text that data functions use.
    const QString twoPoints = QString::fromStdString(InterpolatePolynomial("2_2_1_1_", "x"));
    // Each case gives a template key, what to type, and the expected kind, formulas and dataJoin;
    // in the rational case only b is typed, and the text shows the other coefficients 1, 1, 0 and
    // 1 with -2 in brackets.
    const Case cases[] = {
        {"cartesian", 1, [](FunctionEditor* t) { t->Field("cartesianFormula")->setText("2X+Sin(x)"); },
         KindYofX, "2*x+sin(x)", "", 0},
        {"cartesian x=f(y)", 1,
         [](FunctionEditor* t) {
             // Index 1 turns the template into x=f(y); "2X+Sin(x)" in the case above is stored
             // lowered and with explicit products.
             t->Control<QComboBox>("cartesianKind")->setCurrentIndex(1);
             t->Field("cartesianFormula")->setText("y^2");
         },
         KindXofY, "y^2", "", 0},
        {"polar", 2, [](FunctionEditor* t) { t->Field("polarFormula")->setText("2cos(t)"); },
         KindPolar, "2cos(t)", "", 0},
        {"parametric", 3,
         [](FunctionEditor* t) {
             // sin(2t) is stored as sin(2*t), while the polar case keeps 2cos(t) exactly as typed.
             t->Field("parametricX")->setText("cos(t)");
             t->Field("parametricY")->setText("sin(2t)");
         },
         KindParametric, "cos(t)", "sin(2*t)", 0},
        {"data polyline closed", 4,
         [](FunctionEditor* t) {
             // A decimal comma and a constant expression: stored as 1.5 and pi/2 to six decimals,
             // 1.570796.
             t->AddDataRow("0", "1");
             t->AddDataRow("1,5", "pi/2");
             // A closed polyline is dataJoin 1.
             t->Control<QCheckBox>("closeLine")->setChecked(true);
         },
         KindData, "0_1_1.5_1.570796_", "", 1},
        {"data interpolation x=f(y)", 4,
         [](FunctionEditor* t) {
             t->AddDataRow("0", "1");
             t->AddDataRow("1", "2");
             // Interpolation of kind 1, x=f(y), is dataJoin 3.
             t->Control<QRadioButton>("interpolate")->setChecked(true);
             t->Control<QComboBox>("interpolationKind")->setCurrentIndex(1);
         },
         KindData, "0_1_1_2_", "", 3},
        {"polynomial by coefficients", 5,
         [](FunctionEditor* t) {
             // Degree index 2 with coefficients 1, -3 and 2; a negative coefficient is written as
             // a plain minus.
             t->Control<QComboBox>("degree")->setCurrentIndex(2);
             auto* grid = t->Control<QTableWidget>("coefficients");
             grid->item(0, 0)->setText("1");
             grid->item(1, 0)->setText("-3");
             grid->item(2, 0)->setText("2");
         },
         KindYofX, "1*x^2-3*x+2", "", 0},
        {"polynomial by roots in y", 5,
         [](FunctionEditor* t) {
             t->Control<QComboBox>("polynomialKind")->setCurrentIndex(1);
             t->Control<QTabWidget>("polynomialTabs")->setCurrentIndex(1);
             t->Control<QComboBox>("rootCount")->setCurrentIndex(1);
             // The roots -1 and 3 in column 1 become the factors (y+1) and (y-3); the leading 2 is
             // not typed here.
             t->Control<QTableWidget>("roots")->item(0, 1)->setText("-1");
             t->Control<QTableWidget>("roots")->item(1, 1)->setText("3");
         },
         KindXofY, "2*(y+1)*(y-3)", "", 0},
        {"line through two points", 6, [](FunctionEditor*) {}, KindYofX, twoPoints, "", 0},
        {"line with a direction", 6,
         [](FunctionEditor* t) {
             // Direction (2, 3) through the point (1, 1): y = (u2(x − x0) + u1·y0)/u1, giving
             // (3*(x-1)+2*(1))/(2).
             t->Control<QRadioButton>("byDirection")->setChecked(true);
             t->Set("lineU1", "2");
             t->Set("lineU2", "3");
         },
         KindYofX, "(3*(x-1)+2*(1))/(2)", "", 0},
        {"line with a normal", 6,
         [](FunctionEditor* t) {
             // Normal (1, 4) through (-1, 1): y = (−u1(x − x0) + u2·y0)/u2, with the negative x0
             // put in brackets.
             t->Control<QRadioButton>("byNormal")->setChecked(true);
             t->Set("lineX0", "-1");
             t->Set("lineU1", "1");
             t->Set("lineU2", "4");
         },
         KindYofX, "(-1*(x-(-1))+4*(1))/(4)", "", 0},
        {"circle", 7,
         [](FunctionEditor* t) {
             // Radius "1,5" becomes (1.5); b = -2 is written +(-2) while a = 1 is written plain.
             t->Set("circleA", "1");
             t->Set("circleB", "-2");
             t->Set("circleR", "1,5");
         },
         KindParametric, "(1.5)*cos(t)+1", "(1.5)*sin(t)+(-2)", 0},
        {"ellipse", 8, [](FunctionEditor* t) { t->Set("ellipseA", "3"); }, KindParametric,
         "(3)*cos(t)+0", "(1)*sin(t)+0", 0},
        {"hyperbola", 9, [](FunctionEditor*) {}, KindParametric, "(1)/cos(t)+0",
         "(1)*sin(t)/cos(t)+0", 0},
        {"hyperbola with -1", 9,
         [](FunctionEditor* t) { t->Control<QRadioButton>("hyperbolaMinus")->setChecked(true); },
         KindParametric, "(1)*sin(t)/cos(t)+0", "(1)/cos(t)+0", 0},
        {"rational", 10, [](FunctionEditor* t) { t->Set("rationalB", "-2"); }, KindYofX,
         "(1*x^2+(-2)*x+1)/(0*x+1)", "", 0},
    };
    // Each case opens for adding, adds exactly one function and records undo kind 1 in the current
    // space.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_editor->OpenForAdding());
        m_editor->SetTemplate(c.key);
        c.fill(this);
        const int before = m_doc.functionCount();
        EXPECT_TRUE(Confirm().empty());
        ASSERT_EQ(m_doc.functionCount(), before + 1);
        EXPECT_EQ(Last().kind, c.kind);
        EXPECT_EQ(Last().formula, c.formula);
        EXPECT_EQ(Last().formula2, c.formula2);
        EXPECT_EQ(Last().dataJoin, c.dataJoin);
        EXPECT_EQ(Last().space, m_doc.currentSpace);
        EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 1);
    }
}

TEST_F(FunctionEditor, SharedPropertiesReachTheRecord)
{
    Control<QSlider>("lineWidth")->setValue(5);
    Control<QCheckBox>("visible")->setChecked(false);
    Control<QCheckBox>("restricted")->setChecked(true);
    Set("from", "-1,5");
    Set("to", "pi");
    Field("cartesianFormula")->setText("x");
    // The stored colour is the default colour current before confirming.
    const std::int32_t colour = m_colours.Current();
    EXPECT_TRUE(Confirm().empty());
    ASSERT_EQ(m_doc.functionCount(), 1);
    EXPECT_EQ(Last().colour, colour);
    EXPECT_EQ(Last().lineWidth, 5);
    EXPECT_FALSE(Last().visible);
    EXPECT_TRUE(Last().restricted);
    // "-1,5" and "pi" are constant expressions, stored as -1.5 and π.
    EXPECT_EQ(Last().domainFrom, -1.5);
    EXPECT_NEAR(Last().domainTo, 3.14159265358979, 1e-12);
    EXPECT_EQ(m_editor->result(), QDialog::Accepted);

    // The visibility and limit ticks survive the next opening; the limits
    // take the view's range rounded to 2 decimals.
    ASSERT_TRUE(m_editor->OpenForAdding());
    EXPECT_FALSE(Control<QCheckBox>("visible")->isChecked());
    EXPECT_TRUE(Control<QCheckBox>("restricted")->isChecked());
    EXPECT_EQ(Box("from")->text(), QStringLiteral("-12.35"));
    // The line width does not carry over: it is back to 2.
    EXPECT_EQ(Control<QSlider>("lineWidth")->value(), 2);
}

TEST_F(FunctionEditor, RefusalsShowTheirMessageAndChangeNothing)
{
    // Message 5 marks formula and box faults, 11 reversed limits, 3 an empty data grid.
    const struct {
        const char* name;
        int key;
        std::function<void(FunctionEditor*)> fill;
        int message;
    } cases[] = {
        {"bad formula", 1, [](FunctionEditor* t) { t->Field("cartesianFormula")->setText("2x+"); }, 5},
        {"wrong variable", 1, [](FunctionEditor* t) { t->Field("cartesianFormula")->setText("t+1"); }, 5},
        {"empty formula", 2, [](FunctionEditor*) {}, 5},
        {"bad second formula", 3,
         [](FunctionEditor* t) {
             t->Field("parametricX")->setText("t");
             t->Field("parametricY")->setText("sin(");
         },
         5},
        {"limits reversed", 1,
         [](FunctionEditor* t) {
             t->Field("cartesianFormula")->setText("x");
             t->Control<QCheckBox>("restricted")->setChecked(true);
             t->Set("from", "3");
             t->Set("to", "2");
         },
         11},
        {"limit not a constant", 1,
         [](FunctionEditor* t) {
             t->Field("cartesianFormula")->setText("x");
             t->Control<QCheckBox>("restricted")->setChecked(true);
             t->Set("from", "3abc");
         },
         5},
        {"no data points", 4, [](FunctionEditor*) {}, 3},
        {"line box not a number", 6, [](FunctionEditor* t) { t->Set("lineX0", "2q"); }, 5},
        {"line through one point twice", 6,
         [](FunctionEditor* t) {
             t->Set("lineU1", "1");
             t->Set("lineU2", "1");
         },
         5},
        {"zero direction", 6,
         [](FunctionEditor* t) {
             t->Control<QRadioButton>("byDirection")->setChecked(true);
             t->Set("lineU1", "0");
             t->Set("lineU2", "0");
         },
         5},
        {"radius with a leading number only", 7, [](FunctionEditor* t) { t->Set("circleR", "3x"); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_editor->OpenForAdding());
        // The restricted tick survives reopening, so it is cleared first; only the limit cases
        // tick it again.
        Control<QCheckBox>("restricted")->setChecked(false);
        m_editor->SetTemplate(c.key);
        c.fill(this);
        // changeId is captured so the check below shows the document untouched.
        const std::uint64_t change = m_doc.changeId;
        EXPECT_EQ(Confirm(), std::vector<int>{c.message});
        EXPECT_EQ(m_doc.functionCount(), 0);
        EXPECT_EQ(m_doc.changeId, change);
        EXPECT_NE(m_editor->result(), QDialog::Accepted);
    }
    // The refused formula stays as typed.
    ASSERT_TRUE(m_editor->OpenForAdding());
    m_editor->SetTemplate(1);
    Field("cartesianFormula")->setText("2X+");
    Confirm();
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("2X+"));
    // After the message the box selects the first offending character.
    Field("cartesianFormula")->setText("Sin(x))+1");
    EXPECT_EQ(Confirm(), std::vector<int>{5});
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("Sin(x))+1"));
    // Index 6 is the second closing bracket, counting from 0: S0 i1 n2 (3 x4 )5 )6.
    EXPECT_EQ(Field("cartesianFormula")->Edit()->selectionStart(), 6);
    EXPECT_EQ(Field("cartesianFormula")->Edit()->selectedText(), QStringLiteral(")"));
}

TEST_F(FunctionEditor, VerticalLinesAreStoredAsFunctionsOfY)
{
    // Through (1, 1) with direction (0, 2), with normal (3, 0), and through
    // (1, 1) and (1, 5): all the line x = 1, never a division by 0.
    const struct { const char* option; const char* u1; const char* u2; } cases[] = {
        {"byDirection", "0", "2"}, {"byNormal", "3", "0"}, {"byTwoPoints", "1", "5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ASSERT_TRUE(m_editor->OpenForAdding());
        m_editor->SetTemplate(6);
        Control<QRadioButton>(c.option)->setChecked(true);
        // lineX0 and lineY0 fix (1, 1); lineU1 and lineU2 hold the direction, the normal or the
        // second point, by the option.
        Set("lineX0", "1");
        Set("lineY0", "1");
        Set("lineU1", c.u1);
        Set("lineU2", c.u2);
        EXPECT_TRUE(Confirm().empty());
        EXPECT_EQ(Last().kind, KindXofY);
        EXPECT_EQ(Last().formula, QStringLiteral("1"));
    }
}

TEST_F(FunctionEditor, FormulaBoxMarksTheFirstOffendingCharacter)
{
    FormulaField* box = Field("cartesianFormula");
    box->setText("x^2");
    EXPECT_FALSE(box->MarkShown());
    // Positions count from 0: the extra bracket at 6, y at 3 where only x is allowed, # at 2, and
    // / at 3 right after *.
    const struct { const char* typed; int position; } cases[] = {
        {"sin(x))", 6}, {"2x+y", 3}, {"x+#", 2}, {"3x*/2", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box->setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(box->MarkShown());
        const FormulaCheck check = CheckTypedFormula(QString::fromUtf8(c.typed), true, false, false, {});
        EXPECT_FALSE(check.valid);
        EXPECT_EQ(check.position, c.position);
        EXPECT_TRUE(box->MarkText().startsWith(QString::fromUtf8("??? Sai công thức")));
        // The mark text counts from 1, so it holds position + 1.
        EXPECT_TRUE(box->MarkText().contains(QString::number(c.position + 1)));
    }
    // An unfinished formula is marked without a character to point at.
    box->setText("sin(x");
    EXPECT_TRUE(box->MarkShown());
    box->setText(QString());
    // Clearing the box removes the mark.
    EXPECT_FALSE(box->MarkShown());
}

TEST_F(FunctionEditor, AddMoreChecksTheCapacityBeforeEachAddition)
{
    // One below MaxFunctions, spread so that no space is full.
    FillFunctions(MaxFunctions - 1);
    ASSERT_TRUE(m_editor->OpenForAdding());
    Control<QCheckBox>("addMore")->setChecked(true);
    Field("cartesianFormula")->setText("x+1");
    const std::int32_t first = m_colours.Current();
    EXPECT_TRUE(Confirm().empty());
    EXPECT_EQ(m_doc.functionCount(), MaxFunctions);
    EXPECT_NE(m_editor->result(), QDialog::Accepted);  // stays open
    // Each addition advances the default colour for the next.
    EXPECT_NE(m_colours.Current(), first);

    const std::uint64_t change = m_doc.changeId;
    EXPECT_EQ(Confirm(), std::vector<int>{20});
    EXPECT_EQ(m_doc.functionCount(), MaxFunctions);
    EXPECT_EQ(m_doc.changeId, change);
    // Opening for adding when full shows message 20 and returns false.
    EXPECT_EQ(test::MessagesOf([this] { EXPECT_FALSE(m_editor->OpenForAdding()); }),
              std::vector<int>{20});
}

TEST_F(FunctionEditor, EditingReplacesWithUndoOrAddsACopy)
{
    FunctionRecord f;
    f.kind = KindXofY;
    f.formula = QStringLiteral("exp(y)");
    f.colour = 65280;
    f.lineWidth = 4;
    f.restricted = true;
    f.domainFrom = -2;
    f.domainTo = 3;
    // The function lives in space 2 to show that an edit keeps its space.
    ASSERT_TRUE(AddSpace(m_doc));
    f.space = 2;
    ASSERT_TRUE(AddFunction(m_doc, f, false));
    ASSERT_TRUE(m_editor->OpenForEditing(1));
    EXPECT_EQ(m_editor->windowTitle(), QStringLiteral("Sua doi ham so..."));
    // Template 1 serves both y=f(x) and x=f(y); the kind combo shows which.
    EXPECT_EQ(m_editor->CurrentTemplate(), 1);
    EXPECT_EQ(Control<QComboBox>("cartesianKind")->currentText(), KindXofY);
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("exp(y)"));
    EXPECT_EQ(Box("from")->text(), QStringLiteral("-2"));
    EXPECT_EQ(Control<QSlider>("lineWidth")->value(), 4);
    // Editing hides addMore and offers asNew instead.
    EXPECT_TRUE(Control<QCheckBox>("addMore")->isHidden());
    EXPECT_FALSE(Control<QCheckBox>("asNew")->isHidden());

    // The combo exchanges the variable where it stands as a variable.
    Control<QComboBox>("cartesianKind")->setCurrentIndex(0);
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("exp(x)"));
    Field("cartesianFormula")->setText("exp(x)+1");
    EXPECT_TRUE(Confirm().empty());
    ASSERT_EQ(m_doc.functionCount(), 1);
    EXPECT_EQ(m_doc.functions[1].kind, KindYofX);
    EXPECT_EQ(m_doc.functions[1].formula, QStringLiteral("exp(x)+1"));
    EXPECT_EQ(m_doc.functions[1].space, 2);  // kept
    EXPECT_EQ(m_doc.functions[1].colour, 65280);
    // A replacement records undo kind 2, and Undo restores the record as it was stored.
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 2);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.functions[1], f);

    ASSERT_TRUE(m_editor->OpenForEditing(1));
    // asNew leaves the stored function as it was and appends the edited one.
    Control<QCheckBox>("asNew")->setChecked(true);
    Field("cartesianFormula")->setText("y");
    EXPECT_TRUE(Confirm().empty());
    ASSERT_EQ(m_doc.functionCount(), 2);
    EXPECT_EQ(m_doc.functions[1], f);
    EXPECT_EQ(m_doc.functions[2].formula, QStringLiteral("y"));
}

// A new polar or parametric curve runs over a whole turn, not over the
// visible x range (which cuts a circle open once the view is zoomed in);
// functions of x keep the limit switch as the user left it, and stored
// curves keep what they say.
TEST_F(FunctionEditor, NewCurvesOfTStartWithAWholeTurn)
{
    auto* restricted = Control<QCheckBox>("restricted");
    EXPECT_FALSE(restricted->isChecked());
    // The templates whose curve runs over t.
    const struct { const char* name; int key; const char* field; } cases[] = {
        {"polar", FThemhs::Polar, "polarFormula"},
        {"parametric", FThemhs::Parametric, "parametricX"},
        {"circle", FThemhs::Circle, nullptr},
        {"ellipse", FThemhs::Ellipse, nullptr},
        {"hyperbola", FThemhs::Hyperbola, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_editor->OpenForAdding());
        m_editor->SetTemplate(c.key);
        // Choosing a template of t ticks the limit and fills 0 to 2pi, whatever the tick was
        // before.
        EXPECT_TRUE(restricted->isChecked());
        EXPECT_EQ(Box("from")->text(), QStringLiteral("0"));
        EXPECT_EQ(Box("to")->text(), QStringLiteral("2pi"));
        if (c.field) {
            Field(c.field)->setText("1+cos(t)");
            if (c.key == FThemhs::Parametric)
                Field("parametricY")->setText("sin(t)");
        }
        EXPECT_TRUE(Confirm().empty());
        EXPECT_TRUE(Last().restricted);
        // The text 2pi is stored as 2π.
        EXPECT_EQ(Last().domainFrom, 0.0);
        EXPECT_NEAR(Last().domainTo, 2 * M_PI, 1e-12);
        // The next opening stays on the template and on its whole turn.
        ASSERT_TRUE(m_editor->OpenForAdding());
        EXPECT_EQ(m_editor->CurrentTemplate(), c.key);
        EXPECT_TRUE(restricted->isChecked());
        EXPECT_EQ(Box("to")->text(), QStringLiteral("2pi"));
        // Back on a function of x: no limit and the view's range, as before.
        m_editor->SetTemplate(FThemhs::Cartesian);
        EXPECT_FALSE(restricted->isChecked());
        EXPECT_EQ(Box("from")->text(), QStringLiteral("-12.35"));
        EXPECT_EQ(Box("to")->text(), QStringLiteral("12.35"));
    }

    // A limit the user ticked for functions of x survives a visit to a curve of t.
    restricted->setChecked(true);
    m_editor->SetTemplate(FThemhs::Polar);
    restricted->setChecked(false);  // this one curve without a range
    Field("polarFormula")->setText("t");
    EXPECT_TRUE(Confirm().empty());
    EXPECT_FALSE(Last().restricted);
    ASSERT_TRUE(m_editor->OpenForAdding());
    // Reopening stays on polar with its whole turn, although the last curve was saved unticked.
    EXPECT_TRUE(restricted->isChecked());
    EXPECT_EQ(Box("to")->text(), QStringLiteral("2pi"));
    // Data is a function of x, so the tick set before visiting polar comes back with the view
    // range.
    m_editor->SetTemplate(FThemhs::Data);
    EXPECT_TRUE(restricted->isChecked());
    EXPECT_EQ(Box("to")->text(), QStringLiteral("12.35"));

    // Editing a stored polar curve without a range keeps it so.
    const int unranged = m_doc.functionCount();
    // The last function added is the polar curve stored without a limit.
    ASSERT_TRUE(m_editor->OpenForEditing(unranged));
    EXPECT_EQ(m_editor->CurrentTemplate(), FThemhs::Polar);
    EXPECT_FALSE(restricted->isChecked());
    // The box shows the stored limit as 12.346, not the 12.35 a new function of x gets.
    EXPECT_EQ(Box("to")->text(), QStringLiteral("12.346"));
    m_editor->SetTemplate(FThemhs::Parametric);
    // While editing, switching to another template of t leaves the limit unticked.
    EXPECT_FALSE(restricted->isChecked());
    m_editor->reject();
}

TEST_F(FunctionEditor, EditingAnExperimentalFunctionLoadsItsGrid)
{
    FunctionRecord f;
    f.kind = KindData;
    // Three points, (0, 1), (1, 2) and (2, 5), as x_y_ pairs; dataJoin 2 opens with interpolate
    // ticked.
    f.formula = QStringLiteral("0_1_1_2_2_5_");
    f.dataJoin = 2;
    ASSERT_TRUE(AddFunction(m_doc, f, false));
    ASSERT_TRUE(m_editor->OpenForEditing(1));
    EXPECT_EQ(m_editor->CurrentTemplate(), 4);
    // One grid row per point.
    EXPECT_EQ(Control<QTableWidget>("dataGrid")->rowCount(), 3);
    EXPECT_TRUE(Control<QRadioButton>("interpolate")->isChecked());
    EXPECT_EQ(Box("interpolationText")->text(),
              "y=" + QString::fromStdString(InterpolatePolynomial("0_1_1_2_2_5_", "x")));
    // Confirming the loaded grid rebuilds an equal record.
    EXPECT_TRUE(Confirm().empty());
    EXPECT_EQ(m_doc.functions[1], f);
}

TEST_F(FunctionEditor, DataGridToolsAndCellEdits)
{
    m_editor->SetTemplate(4);
    QTableWidget* grid = Control<QTableWidget>("dataGrid");
    AddDataRow("2", "5");
    AddDataRow("0", "1");
    AddDataRow("1", "2");
    // The interpolation text follows the rows in grid order.
    EXPECT_EQ(Box("interpolationText")->text(),
              "y=" + QString::fromStdString(InterpolatePolynomial("2_5_0_1_1_2_", "x")));
    // A cell that is no constant is refused and keeps its value.
    EXPECT_EQ(test::MessagesOf([grid] { grid->item(0, 1)->setText("5abc"); }), std::vector<int>{5});
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("5"));
    grid->item(0, 1)->setText("sqrt(2)");
    // A constant expression is replaced by its value to six decimals.
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1.414214"));

    // dataSort orders the rows by x: 0, 1, 2.
    m_editor->findChild<QAction*>(QStringLiteral("dataSort"))->trigger();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("0"));
    EXPECT_EQ(grid->item(2, 0)->text(), QStringLiteral("2"));
    // dataSwap exchanges the columns, so row 0, (0, 1), becomes (1, 0).
    m_editor->findChild<QAction*>(QStringLiteral("dataSwap"))->trigger();
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("0"));
    grid->setCurrentCell(2, 0);
    // dataDelete removes the current row, the third.
    m_editor->findChild<QAction*>(QStringLiteral("dataDelete"))->trigger();
    EXPECT_EQ(grid->rowCount(), 2);

    // Adding from a point of the current space.
    PointRecord p;
    p.name = QStringLiteral("P");
    p.x = -3;
    p.y = 4;
    ASSERT_TRUE(AddPoint(m_doc, p, false));
    ASSERT_TRUE(m_editor->OpenForAdding());
    QMenu* menu = Control<QToolButton>("dataFromPoints")->menu();
    ASSERT_EQ(menu->actions().size(), 1);
    // The menu lists the points of the current space, each labelled with its name and coordinates.
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("P ( -3 ;  4 )"));
    menu->actions()[0]->trigger();
    // Row 0 now holds P's x, not the 1 the swap left there.
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("-3"));
}

TEST_F(FunctionEditor, PolynomialOfDegreeTwelveKeepsItsExponents)
{
    m_editor->SetTemplate(5);
    // Index 12 gives degree 12; every coefficient stays at 1, and the text keeps two-digit
    // exponents and ends with 1*x+1.
    Control<QComboBox>("degree")->setCurrentIndex(12);
    EXPECT_TRUE(Confirm().empty());
    EXPECT_EQ(Last().formula, QStringLiteral("1*x^12+1*x^11+1*x^10+1*x^9+1*x^8+1*x^7+1*x^6+1*x^5"
                                             "+1*x^4+1*x^3+1*x^2+1*x+1"));
}

TEST_F(FunctionEditor, PickButtonsAskAndDeliveredPointsFillTheEditor)
{
    std::vector<PickMode> spy;
    QObject::connect(m_editor.get(), &FThemhs::pickRequested,
                     [&spy](PickMode mode) { spy.push_back(mode); });
    m_editor->show();
    // The editor hides and asks for the lower limit.
    Control<QPushButton>("pickFrom")->click();
    EXPECT_TRUE(m_editor->isHidden());
    ASSERT_EQ(spy.size(), 1u);
    EXPECT_EQ(spy[0], PickMode::LimitFrom);
    // A limit of x takes only the first coordinate, -2.5; the 7 is dropped.
    m_editor->DeliverPick(-2.5, 7);
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_EQ(Box("from")->text(), QStringLiteral("-2.5"));

    m_editor->SetTemplate(7);
    // The circle centre takes both coordinates, into circleA and circleB.
    Control<QPushButton>("pickCircleCentre")->click();
    EXPECT_EQ(spy.back(), PickMode::CircleCentre);
    EXPECT_EQ(PickCode(PickMode::CircleCentre), 24);
    m_editor->DeliverPick(1.25, -3);
    EXPECT_EQ(Box("circleA")->text(), QStringLiteral("1.25"));
    EXPECT_EQ(Box("circleB")->text(), QStringLiteral("-3"));

    m_editor->SetTemplate(4);
    m_editor->findChild<QAction*>(QStringLiteral("dataPick"))->trigger();
    EXPECT_EQ(spy.back(), PickMode::DataPoint);
    // A data pick fills the first grid row with x rounded to six decimals.
    m_editor->DeliverPick(0.1234567, 2);
    EXPECT_EQ(Control<QTableWidget>("dataGrid")->item(0, 0)->text(), QStringLiteral("0.123457"));
    m_editor->hide();
}

TEST_F(FunctionEditor, LivePreviewDrawsTheTypedFunctionWithoutTouchingTheDocument)
{
    // Counts pixels exactly equal to qRgb(255, 0, 0), after a conversion to RGB32 so pixel()
    // compares plain values.
    const auto redPixels = [this] {
        const QImage image = m_editor->PreviewImage().convertToFormat(QImage::Format_RGB32);
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    ++n;
        return n;
    };
    Control<ColourButton>("colour")->SetColour(255);
    Control<QSlider>("lineWidth")->setValue(3);
    // An empty formula draws nothing in that colour.
    m_editor->UpdatePreview();
    EXPECT_EQ(redPixels(), 0);
    Field("cartesianFormula")->setText("x/2+1");
    m_editor->UpdatePreview();
    // 100 pixels is a loose floor for a drawn line of width 3.
    EXPECT_GT(redPixels(), 100);
    Field("cartesianFormula")->setText("x/2+");  // an invalid formula draws nothing
    m_editor->UpdatePreview();
    EXPECT_EQ(redPixels(), 0);
    EXPECT_EQ(m_doc.functionCount(), 0);
    // The preview leaves the document saved and holds no function.
    EXPECT_TRUE(m_doc.saved());
}

TEST_F(FunctionEditor, DerivativeButtonReplacesTheFormula)
{
    Field("cartesianFormula")->setText("x^3");
    Control<QPushButton>("deriveCartesian")->click();
    const QString derivative = Field("cartesianFormula")->text();
    EXPECT_NE(derivative, QStringLiteral("x^3"));
    EXPECT_FALSE(Field("cartesianFormula")->MarkShown());
    bool valid = false;
    // The derivative of x^3 is 3x^2, so at x = 2 it evaluates to 12.
    EXPECT_NEAR(m_context.EvaluateConstant(
                    SubstituteSymbol(derivative.toStdString(), "x", "(2)"), &valid), 12.0, 1e-9);
    EXPECT_TRUE(valid);

    Field("cartesianFormula")->setText("x^");
    // A bad formula gives message 5 and stays as typed.
    EXPECT_EQ(test::MessagesOf([this] { Control<QPushButton>("deriveCartesian")->click(); }),
              std::vector<int>{5});
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("x^"));
}

TEST_F(FunctionEditor, KeypadAndLimitPicksFollowTheCartesianKind)
{
    std::vector<std::pair<int, QString>> asked;
    QObject::connect(m_editor.get(), &FThemhs::keypadRequested,
                     [&asked](int box, const QString& text) { asked.push_back({box, text}); });
    // x=f(y) is chosen before the keypad is asked for.
    Control<QComboBox>("cartesianKind")->setCurrentIndex(1);
    Field("cartesianFormula")->setText("y+1");
    // keypad0 asks for box 1 with the formula's text; SetKeypadText writes the result back into
    // that box.
    Control<QPushButton>("keypad0")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], std::make_pair(1, QStringLiteral("y+1")));
    m_editor->SetKeypadText(1, QStringLiteral("2y"));
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("2y"));
    m_editor->SetTemplate(3);
    // On the parametric template keypad4 asks for box 4.
    Control<QPushButton>("keypad4")->click();
    EXPECT_EQ(asked.back().first, 4);

    // For x=f(y) a limit is a value of y.
    m_editor->SetTemplate(1);
    // The kind is still x=f(y), so a limit pick reads y.
    EXPECT_TRUE(m_editor->PickAlongY());
    Control<QPushButton>("pickTo")->click();
    m_editor->DeliverPick(5, -0.75);
    // Only the y coordinate, -0.75, reaches the limit; the 5 is dropped.
    EXPECT_EQ(Box("to")->text(), QStringLiteral("-0.75"));
    m_editor->hide();
}

TEST_F(FunctionEditor, FaultPositionsSurviveParameterSubstitution)
{
    // m and k are passed as parameters, so the check accepts them as constants.
    const ParameterList parameters{{"m", 2.5}, {"k", -1}};
    // Positions index the typed text, not the text after m and k are replaced: the # in m*x+# is
    // at 4, the extra bracket in k*m*x) at 5, and -1 means no fault.
    const struct { const char* typed; int position; } cases[] = {
        {"m*x+#", 4}, {"k*m*x)", 5}, {"m+k", -1},
        {"2mx+y", 4}};  // m times x; the y is not allowed
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const FormulaCheck check =
            CheckTypedFormula(QString::fromUtf8(c.typed), true, false, false, parameters);
        // Only m+k is valid.
        EXPECT_EQ(check.valid, c.position < 0 && std::string(c.typed) == "m+k");
        EXPECT_EQ(check.position, c.position);
    }
}

// A parameter letter next to the variable is a product in every kind of
// function: the stored formula names both on their own, so that it draws
// with the parameter's value, the parameter table sees it used, and the
// exchange of x and y and the derivative rename the variable.
TEST_F(FunctionEditor, ParameterProductsInEveryKindAreStoredExplicit)
{
    ParameterRecord a;
    a.symbol = QStringLiteral("a");
    a.value = 2.0;
    ASSERT_TRUE(AddParameter(m_doc, a, false));
    // aX^2 becomes a*x^2 with the capital lowered and at becomes a*t; in the parametric pair
    // acos(t) stays as typed while 2at^2 gains a product sign before t.
    const struct {
        const char* name;
        int key;
        int cartesianKind;
        const char* field;
        const char* typed;
        const char* field2;
        const char* typed2;
        QString kind;
        const char* formula;
        const char* formula2;
    } cases[] = {
        {"y=f(x)", 1, 0, "cartesianFormula", "aX^2", nullptr, nullptr, KindYofX, "a*x^2", ""},
        {"x=f(y)", 1, 1, "cartesianFormula", "ay^2", nullptr, nullptr, KindXofY, "a*y^2", ""},
        {"polar", 2, 0, "polarFormula", "at", nullptr, nullptr, KindPolar, "a*t", ""},
        {"parametric", 3, 0, "parametricX", "acos(t)", "parametricY", "2at^2", KindParametric,
         "acos(t)", "2a*t^2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_editor->OpenForAdding());
        m_editor->SetTemplate(c.key);
        Control<QComboBox>("cartesianKind")->setCurrentIndex(c.cartesianKind);
        Field(c.field)->setText(QString::fromUtf8(c.typed));
        if (c.field2)
            Field(c.field2)->setText(QString::fromUtf8(c.typed2));
        ASSERT_TRUE(Confirm().empty());
        EXPECT_EQ(Last().kind, c.kind);
        EXPECT_EQ(Last().formula, QString::fromUtf8(c.formula));
        EXPECT_EQ(Last().formula2, QString::fromUtf8(c.formula2));
        // The parameter table's test of use: substituting the value changes the text.
        const std::string both = (Last().formula + Last().formula2).toStdString();
        // Replacing a by (2) must change the stored text, so a stands on its own somewhere.
        EXPECT_NE(SubstituteSymbol(both, "a", "(2)"), both);
    }

    // Switching y=f(x) to x=f(y) renames the variable inside the product.
    ASSERT_TRUE(m_editor->OpenForAdding());
    m_editor->SetTemplate(1);
    Field("cartesianFormula")->setText("ax^2");
    Control<QComboBox>("cartesianKind")->setCurrentIndex(1);
    // The product is written out first, so only the x is renamed.
    EXPECT_EQ(Field("cartesianFormula")->text(), QStringLiteral("a*y^2"));
    EXPECT_FALSE(Field("cartesianFormula")->MarkShown());

    // The derivative of a*y^2 with respect to y is 2a*y: 12 at y = 3, a = 2.
    Field("cartesianFormula")->setText("ay^2");
    Control<QPushButton>("deriveCartesian")->click();
    const std::string derivative = Field("cartesianFormula")->text().toStdString();
    bool valid = false;
    // y = 3, then a = 2: 2 · 2 · 3 = 12.
    EXPECT_NEAR(m_context.EvaluateConstant(
                    SubstituteSymbol(SubstituteSymbol(derivative, "y", "(3)"), "a", "(2)"), &valid),
                12.0, 1e-9)
        << derivative;
    EXPECT_TRUE(valid);

    // The same for a polar formula in t.
    m_editor->SetTemplate(2);
    Field("polarFormula")->setText("at^2");
    Control<QPushButton>("derivePolar")->click();
    const std::string polar = Field("polarFormula")->text().toStdString();
    // The same check in t: 2 · a · t at t = 3 and a = 2 is 12.
    EXPECT_NEAR(m_context.EvaluateConstant(
                    SubstituteSymbol(SubstituteSymbol(polar, "t", "(3)"), "a", "(2)"), &valid),
                12.0, 1e-9)
        << polar;
    m_editor->hide();
}

// Enter confirms once: a faulty formula gives one message and the editor
// stays open with the fault marked, as a click on "Đồng ý" does.
TEST_F(FunctionEditor, EnterConfirmsOnce)
{
    m_editor->show();
    FormulaField* formula = Field("cartesianFormula");
    formula->setText("2x+");
    // One Return gives one message 5; the editor stays visible with the fault marked.
    EXPECT_EQ(test::MessagesOf([formula] { QTest::keyClick(formula->Edit(), Qt::Key_Return); }),
              std::vector<int>{5});
    EXPECT_TRUE(m_editor->isVisible());
    EXPECT_TRUE(formula->MarkShown());
    EXPECT_EQ(m_doc.functionCount(), 0);
    // A click on Dongy gives the same single message.
    EXPECT_EQ(test::MessagesOf([this] { Control<QPushButton>("Dongy")->click(); }),
              std::vector<int>{5});

    // The same from the second box of a parametric function and from a limit box.
    m_editor->SetTemplate(3);
    Field("parametricX")->setText("cos(t)");
    Field("parametricY")->setText("sin(t");
    // Keypad Enter in the second parametric box reports the unclosed sin(t.
    EXPECT_EQ(test::MessagesOf([this] { QTest::keyClick(Field("parametricY")->Edit(), Qt::Key_Enter); }),
              std::vector<int>{5});
    EXPECT_TRUE(Field("parametricY")->MarkShown());
    Field("parametricY")->setText("sin(t)");
    Control<QCheckBox>("restricted")->setChecked(true);
    Set("from", "3");
    Set("to", "1");
    // Limits 3 to 1 are reversed: Return in the from box gives message 11.
    EXPECT_EQ(test::MessagesOf([this] { QTest::keyClick(Box("from"), Qt::Key_Return); }),
              std::vector<int>{11});
    EXPECT_TRUE(m_editor->isVisible());

    // A valid function: one Enter, one function.
    Set("to", "6");
    // With limits 3 to 6 everything is valid: one Return adds one function and closes the editor.
    EXPECT_TRUE(test::MessagesOf([this] { QTest::keyClick(Field("parametricX")->Edit(), Qt::Key_Return); })
                    .empty());
    EXPECT_EQ(m_doc.functionCount(), 1);
    EXPECT_FALSE(m_editor->isVisible());
}
