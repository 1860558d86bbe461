/*
 * Tests the formula keypad dialog, whose guidance enables only the buttons that may follow the
 * character before the caret. Type passes a caller code and text to Activate, which puts the caret
 * at the end, then refreshes the guidance at once. The caller code picks the variable button's
 * letter, or disables the variable and parameter buttons for the calculator. Buttons insert at the
 * caret over any selection, and a header line tells whether the formula is valid. While the dialog
 * is shown, a timer keeps the guidance current.
 */
#include "ui/FBanphim.h"

#include "document/Document.h"
#include "engine/EvaluatorContext.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>

using namespace kurvex;

namespace {

// Button indexes of the keypad.
constexpr int Plus = 3, Minus = 7, Times = 11, Point = 13, Var = 14, Divide = 15;
constexpr int Open = 16, Close = 17, Power = 18, Bar = 19, Pi = 20, Param = 22;
constexpr int Seven = 0, Zero = 12, Sin = 31, CubeRoot = 26;

class Keypad : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);  // holds the parameter m = 1
        m_keypad = std::make_unique<FBanphim>(m_doc, m_context);
    }

    QLineEdit* Box() const { return m_keypad->findChild<QLineEdit*>(QStringLiteral("formula")); }
    QString Header() const { return m_keypad->findChild<QLabel*>(QStringLiteral("header"))->text(); }
    bool On(int index) const { return m_keypad->Button(index)->isEnabled(); }

    // UpdateGuidance refreshes the button states at once rather than waiting for the timer.
    void Type(int code, const QString& text)
    {
        m_keypad->Activate(code, text);  // caret at the end
        m_keypad->UpdateGuidance();
    }

    Document m_doc;
    EvaluatorContext m_context;
    std::unique_ptr<FBanphim> m_keypad;
};

// After an open bracket, as at the start, only operands and a leading minus may follow. After the
// variable x, operators and the closing bracket may follow. After "2.", a digit may follow but not
// a second point or a bracket.
TEST_F(Keypad, GuidanceFollowsTheCharacterBeforeTheCaret)
{
    Type(0, QStringLiteral("sin("));
    for (int i : {Plus, Times, Divide, Power, Close})
        EXPECT_FALSE(On(i)) << i;
    for (int i : {Minus, Seven, Var, Open, Sin, Pi})
        EXPECT_TRUE(On(i)) << i;

    Type(0, QStringLiteral("sin(x"));
    EXPECT_TRUE(On(Close));
    for (int i : {Seven, Zero, Point, Var, Open, Bar, Pi, Param})
        EXPECT_FALSE(On(i)) << i;
    EXPECT_TRUE(On(Plus));

    Type(0, QStringLiteral("2."));
    EXPECT_FALSE(On(Point));
    EXPECT_FALSE(On(Close));
    EXPECT_TRUE(On(Seven));

    Type(0, QString());  // the caret at the start
    for (int i : {Plus, Times, Divide, Power, Close})
        EXPECT_FALSE(On(i)) << i;
    EXPECT_TRUE(On(Minus));

    Type(0, QStringLiteral("|x|"));  // a closing bar
    for (int i : {Plus, Minus, Times, Divide, Power, Var})
        EXPECT_TRUE(On(i)) << i;
    for (int i : {Seven, Open, Bar, Sin})
        EXPECT_FALSE(On(i)) << i;

    Type(0, QStringLiteral("2*|pi"));  // the end of pi inside an open bar
    for (int i : {Plus, Minus, Times, Power, Bar})
        EXPECT_TRUE(On(i)) << i;
    EXPECT_FALSE(On(Seven));

    Type(0, QStringLiteral("2*m"));  // the end of the parameter m
    EXPECT_TRUE(On(Plus));
    EXPECT_FALSE(On(Seven));
    EXPECT_FALSE(On(Sin));

    // The cube root button is also off after 2*m.
    EXPECT_FALSE(On(CubeRoot));
}

// Code 2 makes the variable button show and insert t, and code 1 shows y. CalculatorCode disables
// both the variable and the parameter buttons.
TEST_F(Keypad, CallerCodeSetsTheVariable)
{
    Type(2, QString());
    EXPECT_EQ(m_keypad->Button(Var)->text(), QStringLiteral("t"));
    EXPECT_TRUE(On(Var));
    m_keypad->Press(Var);
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("t"));

    Type(1, QString());
    EXPECT_EQ(m_keypad->Button(Var)->text(), QStringLiteral("y"));

    Type(FBanphim::CalculatorCode, QString());
    EXPECT_FALSE(On(Var));
    EXPECT_FALSE(On(Param));
}

// With the 3 of 2+3 selected, pressing sin replaces it with sin(, and pi and the closing bracket
// then follow at the caret.
TEST_F(Keypad, ButtonsInsertAtTheCaretReplacingTheSelection)
{
    Type(0, QStringLiteral("2+3"));
    Box()->setSelection(2, 1);
    m_keypad->Press(Sin);
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("2+sin("));
    m_keypad->Press(Pi);
    m_keypad->Press(Close);
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("2+sin(pi)"));
    m_keypad->Press(55);  // backspace
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("2+sin(pi"));
    m_keypad->Press(56);  // clear
    EXPECT_EQ(m_keypad->Formula(), QString());
}

// The header shows the same error text for an unfinished formula and for a letter that is not the
// caller's variable. Unchecking Hienkihieu switches captions from signs such as × to the typed
// forms *, pi and sqr.
TEST_F(Keypad, ValidityLineAndSymbolCaptions)
{
    Type(0, QStringLiteral("x^2+"));
    EXPECT_EQ(Header(), QStringLiteral("Sai công thức !"));
    Type(0, QStringLiteral("x^2+1"));
    EXPECT_TRUE(Header().startsWith(QStringLiteral("Gõ hoặc chọn"))) << Header().toStdString();
    Type(0, QStringLiteral("y+1"));  // y is not the variable of code 0
    EXPECT_EQ(Header(), QStringLiteral("Sai công thức !"));

    EXPECT_EQ(m_keypad->Button(Times)->text(), QStringLiteral("×"));
    m_keypad->findChild<QCheckBox*>(QStringLiteral("Hienkihieu"))->setChecked(false);
    EXPECT_EQ(m_keypad->Button(Times)->text(), QStringLiteral("*"));
    EXPECT_EQ(m_keypad->Button(Pi)->text(), QStringLiteral("pi"));
    EXPECT_EQ(m_keypad->Button(24)->text(), QStringLiteral("sqr"));
}

// The menu starts with one action per parameter, captioned name = value, which inserts the name at
// the caret. Its last action emits EditParametersRequested. With the parameters cleared, the first
// action is hidden rather than removed.
TEST_F(Keypad, ParameterMenuListsAndInsertsParameters)
{
    Type(0, QStringLiteral("2*"));
    auto* menu = m_keypad->findChild<QMenu*>(QStringLiteral("parameterMenu"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("m = 1"));
    actions[0]->trigger();
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("2*m"));
    int edits = 0;
    QObject::connect(m_keypad.get(), &FBanphim::EditParametersRequested, [&] { ++edits; });
    actions.back()->trigger();
    EXPECT_EQ(edits, 1);

    m_doc.parameters.Clear();
    Type(0, QString());
    EXPECT_FALSE(menu->actions()[0]->isVisible());
}

TEST_F(Keypad, GuidanceTimerFollowsTheCaretWhileShown)
{
    Type(0, QStringLiteral("sin("));
    m_keypad->show();
    ASSERT_FALSE(On(Close));
    // Opening keeps the caller's text: the caret at its end, nothing selected.
    EXPECT_FALSE(Box()->hasSelectedText());
    Box()->insert(QStringLiteral("x"));  // typed, not pressed: only the timer notices
    // The 450 millisecond local event loop lets the guidance timer run before the button states
    // are checked.
    QEventLoop loop;
    QTimer::singleShot(450, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(m_keypad->Formula(), QStringLiteral("sin(x"));
    EXPECT_TRUE(On(Close));
    EXPECT_FALSE(On(Seven));
    m_keypad->hide();
}

// Escape and Return in the formula box both accept and hide the dialog, and both keep the formula
// text.
TEST_F(Keypad, EscapeConfirmsLikeEnter)
{
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        Type(0, QStringLiteral("x^3"));
        m_keypad->show();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(Box(), &press);
        EXPECT_EQ(m_keypad->result(), QDialog::Accepted) << key;
        EXPECT_FALSE(m_keypad->isVisible());
        EXPECT_EQ(m_keypad->Formula(), QStringLiteral("x^3"));
    }
}

} // namespace
