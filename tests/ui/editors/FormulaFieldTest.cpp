// The formula box on its own: malformed numbers and parameter products as the
// user types them, and the character the mark points at.

#include "ui/editors/FormulaField.h"

#include "tests/ui/QtApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace kurvex;

TEST(FormulaField, MarksMalformedNumbersAtTheirSecondPoint)
{
    test::App();
    FormulaField box(true, false, false);
    const struct { const char* typed; int position; } cases[] = {
        {"x-.250.1", 6}, {"0.5 2.5", 5}, {"2x+1.2.3", 6}, {"x+.", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        box.setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(box.MarkShown());
        const FormulaCheck check = CheckTypedFormula(QString::fromUtf8(c.typed), true, false, false, {});
        EXPECT_EQ(check.fault, CheckFault::BadNumber);
        EXPECT_EQ(check.position, c.position);
        box.PointAtFault();
        EXPECT_EQ(box.Edit()->selectionStart(), c.position);
    }
    for (const char* fine : {"exp(2x)", "exp((3x+1))", "exp(-(1.1x)^2)", "0.5*2.5"}) {
        box.setText(QString::fromUtf8(fine));
        EXPECT_FALSE(box.MarkShown()) << fine;
    }
}

TEST(FormulaField, ParameterLettersNextToTheVariableAreProducts)
{
    test::App();
    const ParameterList parameters{{"a", 2}, {"b", -3}};
    FormulaField box(true, false, false);
    box.SetParameters(&parameters);
    for (const char* fine : {"ax^2-3", "ax^2+bx+1", "sin(ax)", "atan(x)", "tan(bx)"}) {
        box.setText(QString::fromUtf8(fine));
        EXPECT_FALSE(box.MarkShown()) << fine;
    }
    // Without the parameter the same text is refused, and a fault after the
    // product is still found at its typed place.
    box.SetParameters(nullptr);
    box.setText(QStringLiteral("ax^2-3"));
    EXPECT_TRUE(box.MarkShown());
    EXPECT_EQ(CheckTypedFormula(QStringLiteral("ax^2+y"), true, false, false, parameters).position, 5);
}
