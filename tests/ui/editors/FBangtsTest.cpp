/*
 * Tests the parameter table dialog on a document seeded with m = 1, k = √2 and two functions, one
 * naming m and one naming k only in its second formula. Each test builds the dialog through Open,
 * then types into grid cells with Type, moves the slider or presses buttons. It checks the
 * document's parameters, indexed from 1, and the evaluator context's copy, indexed from 0. It also
 * checks the cell texts, the count of documentChanged signals and the message numbers that
 * test::MessagesOf collects.
 */
#include "ui/editors/FBangts.h"

#include "document/model/Document.h"
#include "document/model/UndoStack.h"
#include "document/settings/Settings.h"
#include "document/text/VniText.h"
#include "engine/formula/EvaluatorContext.h"
#include "tests/ui/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSlider>
#include <QTableWidget>

#include <cmath>

using namespace kurvex;

namespace {

class ParameterTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        // A fresh document holds the parameter m = 1.
        ASSERT_EQ(m_doc.parameterCount(), 1);
        ASSERT_EQ(m_doc.parameters[1].symbol, QStringLiteral("m"));
        ParameterRecord k;
        k.symbol = QStringLiteral("k");
        // √2 has no short decimal, so its cell shows the exact form "[2]2" and the slider test can
        // tell the number from its text.
        k.value = std::sqrt(2.0);
        ASSERT_TRUE(AddParameter(m_doc, k, false));
        FunctionRecord f;
        f.formula = QStringLiteral("m*x^2");
        ASSERT_TRUE(AddFunction(m_doc, f, false));
        f.kind = KindParametric;  // k only in a second formula: not counted as used
        f.formula = QStringLiteral("cos(t)");
        f.formula2 = QStringLiteral("k*sin(t)");
        ASSERT_TRUE(AddFunction(m_doc, f, false));
    }
    std::unique_ptr<FBangts> Open()
    {
        auto table = std::make_unique<FBangts>(m_doc, m_context, m_settings);
        // Each documentChanged emission bumps m_redraws, so a test can count how many redraws one
        // edit asked for.
        QObject::connect(table.get(), &FBangts::documentChanged, [this] { ++m_redraws; });
        return table;
    }
    static QString Cell(FBangts& table, int row, int column)
    {
        // Grid row r shows document parameter r + 1: row 0 is m, row 1 is k.
        return table.Grid()->item(row, column)->text();
    }
    static std::vector<int> Type(FBangts& table, int row, int column, const char* text)
    {
        // The table handles the new text while setText runs, so any message it raises is captured
        // here; an empty result means the edit was accepted.
        return test::MessagesOf(
            [&] { table.Grid()->item(row, column)->setText(QString::fromUtf8(text)); });
    }

    Document m_doc;
    EvaluatorContext m_context;
    Settings m_settings;
    int m_redraws = 0;
};

} // namespace

TEST_F(ParameterTable, OpensWithValuesInExactFormAndTheStatusOfUse)
{
    auto table = Open();
    // One row per parameter, and the first row starts current.
    ASSERT_EQ(table->Grid()->rowCount(), 2);
    EXPECT_EQ(Cell(*table, 0, 0), QStringLiteral("m"));
    EXPECT_EQ(Cell(*table, 0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(*table, 0, 2), QStringLiteral("-1"));
    // Column 4 holds the status of use; the two rows differ because only m is found in the
    // formulas checked.
    EXPECT_EQ(Cell(*table, 0, 4), DisplayText("2 - D9ang su73 du5ng"));
    EXPECT_EQ(Cell(*table, 1, 1), QStringLiteral("[2]2"));
    EXPECT_EQ(Cell(*table, 1, 4), DisplayText("3 - Chu7a su73 du5ng"));
    EXPECT_EQ(table->Grid()->currentRow(), 0);
}

TEST_F(ParameterTable, SymbolsThatNoFormulaCouldUseAreRefused)
{
    // Only "a" and "q" get through; "k" passes UsableParameterSymbol but the table still refuses
    // it because parameter 2 already carries it, hence the extra term in the check below.
    const struct { const char* symbol; bool accepted; } cases[] = {
        {"M", false}, {"ab", false}, {"sin", false}, {"Pi", false}, {"1a", false},
        {"x", false}, {"T", false},  {"e", false},   {"", false},   {"k", false},  // k is taken
        {"a", true},  {"q", true}};
    auto table = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.symbol);
        EXPECT_EQ(UsableParameterSymbol(QString::fromLatin1(c.symbol)),
                  c.accepted || std::string(c.symbol) == "k");
        // Read on each pass: the accepted cases come last, so every refusal compares against m,
        // and "q" then renames the "a" just set.
        const QString before = m_doc.parameters[1].symbol;
        const std::vector<int> shown = Type(*table, 0, 0, c.symbol);
        if (c.accepted) {
            EXPECT_TRUE(shown.empty());
            EXPECT_EQ(m_doc.parameters[1].symbol, QString::fromLatin1(c.symbol));
        } else {
            // A refusal shows message 22 once, leaves the symbol stored and puts the old text back
            // in the cell.
            EXPECT_EQ(shown, std::vector<int>{22});
            EXPECT_EQ(m_doc.parameters[1].symbol, before);
            EXPECT_EQ(Cell(*table, 0, 0), before);
        }
    }
}

TEST_F(ParameterTable, ValuesAreConstantsAndChangeTheFormulasAtOnce)
{
    auto table = Open();
    // A decimal comma is accepted: "1,5" stores 1.5.
    EXPECT_TRUE(Type(*table, 0, 1, "1,5").empty());
    EXPECT_EQ(m_doc.parameters[1].value, 1.5);
    EXPECT_EQ(Cell(*table, 0, 1), QStringLiteral("1,5"));  // shown as typed
    ASSERT_FALSE(m_context.parameters.empty());
    // The evaluator context is updated at once; its list starts at index 0 where the document's
    // starts at 1.
    EXPECT_EQ(m_context.parameters[0].value, 1.5);
    // One accepted edit gives exactly one documentChanged.
    EXPECT_EQ(m_redraws, 1);
    // Column 3 takes a constant expression: 2pi is stored as 2π.
    EXPECT_TRUE(Type(*table, 0, 3, "2pi").empty());
    EXPECT_NEAR(m_doc.parameters[1].rangeTo, 6.28318530717959, 1e-12);
    // A value that is no constant gives message 22 and leaves 1.5 in place.
    EXPECT_EQ(Type(*table, 0, 1, "abc"), std::vector<int>{22});
    EXPECT_EQ(m_doc.parameters[1].value, 1.5);
    EXPECT_EQ(m_doc.undoCount(), 0);  // these edits record no undo entry
}

TEST_F(ParameterTable, SliderStepsFromTheNumberNotFromItsExactText)
{
    auto table = Open();
    table->Grid()->selectRow(1);  // k = √2, shown "[2]2"
    // The slider rests at 20 and each unit is worth 0.25: moving to 21 adds 0.25 to the stored √2,
    // not to a number parsed back from "[2]2", and the slider springs back to 20.
    table->Slider()->setValue(21);
    EXPECT_NEAR(m_doc.parameters[2].value, std::sqrt(2.0) + 0.25, 1e-12);
    EXPECT_EQ(table->Slider()->value(), 20);
    EXPECT_EQ(m_redraws, 1);
    table->Grid()->selectRow(0);
    table->Slider()->setValue(18);  // a page step left
    // From 20 to 18 is two units: 1 − 2 × 0.25 = 0.5, which the cell shows as the fraction 1/2.
    EXPECT_EQ(m_doc.parameters[1].value, 0.5);
    EXPECT_EQ(Cell(*table, 0, 1), QStringLiteral("1/2"));
    EXPECT_EQ(m_context.parameters[0].value, 0.5);
}

TEST_F(ParameterTable, AddDeleteAndClose)
{
    auto table = Open();
    // The add button appends a parameter with value 1 and no symbol yet, and makes its row
    // current.
    table->findChild<QPushButton*>(QStringLiteral("add"))->click();
    ASSERT_EQ(m_doc.parameterCount(), 3);
    EXPECT_EQ(m_doc.parameters[3].value, 1);
    EXPECT_EQ(Cell(*table, 2, 4), DisplayText("1 - Mo71i kho73i ta5o"));
    EXPECT_EQ(table->Grid()->currentRow(), 2);
    // An empty symbol keeps the table open.
    EXPECT_EQ(test::MessagesOf([&] { table->accept(); }), std::vector<int>{22});
    EXPECT_NE(table->result(), QDialog::Accepted);
    ASSERT_TRUE(Type(*table, 2, 0, "n").empty());

    // A parameter in use is not deleted; one not used is, with an undo entry.
    table->Grid()->selectRow(0);
    // m is used in m*x^2, so deleting row 0 shows message -1 and keeps all three parameters.
    EXPECT_EQ(test::MessagesOf([&] { table->DeleteSelected(); }), std::vector<int>{-1});
    EXPECT_EQ(m_doc.parameterCount(), 3);
    table->Grid()->selectRow(1);
    // Row 1 is k, which the use check does not find, so it goes without a message; n moves up to
    // parameter 2 and the grid loses a row.
    EXPECT_TRUE(test::MessagesOf([&] { table->DeleteSelected(); }).empty());
    ASSERT_EQ(m_doc.parameterCount(), 2);
    EXPECT_EQ(m_doc.parameters[2].symbol, QStringLiteral("n"));
    EXPECT_EQ(table->Grid()->rowCount(), 2);
    // The deletion records an undo entry of kind 18, and Undo brings the count back to three.
    EXPECT_EQ(m_doc.undoStack[m_doc.undoCount()].kind, 18);
    ASSERT_TRUE(Undo(m_doc));
    EXPECT_EQ(m_doc.parameterCount(), 3);

    // With n named, accept raises no message and the dialog closes accepted.
    EXPECT_TRUE(test::MessagesOf([&] { table->accept(); }).empty());
    EXPECT_EQ(table->result(), QDialog::Accepted);
}

TEST_F(ParameterTable, AddingAtCapacityShowsMessage20)
{
    ParameterRecord p;
    p.symbol = QStringLiteral("z");
    // The document is filled directly, so the dialog opens already at MaxParameters.
    while (m_doc.parameterCount() < MaxParameters)
        ASSERT_TRUE(AddParameter(m_doc, p, false));
    auto table = Open();
    // AddRow at capacity shows message 20 and adds neither a parameter nor a grid row.
    EXPECT_EQ(test::MessagesOf([&] { table->AddRow(); }), std::vector<int>{20});
    EXPECT_EQ(m_doc.parameterCount(), MaxParameters);
    EXPECT_EQ(table->Grid()->rowCount(), MaxParameters);
}
