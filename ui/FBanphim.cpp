/*
 * Builds the formula keypad and keeps its buttons in step with the text in the line edit. Activate
 * sets the caller code and text, rebuilds the parameter menu from the document and runs
 * UpdateGuidance. Press inserts a button's text at the caret through InsertedText, which uses the
 * caller's variable. While the dialog is shown, a timer reruns UpdateGuidance whenever the caret
 * or text differs from what it last checked; UpdateGuidance enables buttons by the character
 * before the caret and checks the whole formula with TranslateFormula and CheckFormula. An event
 * filter on the line edit stops a focus-in from selecting all the text and makes Enter and Esc
 * accept the dialog.
 */
#include "FBanphim.h"

#include "document/Document.h"
#include "document/VniText.h"
#include "engine/EvaluatorContext.h"
#include "engine/FormulaCheck.h"
#include "engine/Translate.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <initializer_list>

namespace kurvex {

namespace {

// Button indexes by role.
constexpr std::array<int, 10> Digits = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12};
// The first sixteen indexes are the left grid read row by row, four to a row (7 8 9 + / 4 5 6 - /
// 1 2 3 * / 0 . variable /), which is why Plus is 3, Times 11 and Divide 15.
constexpr int Plus = 3, Minus = 7, Times = 11, Point = 13, Variable = 14, Divide = 15;
constexpr int Open = 16, Close = 17, Power = 18, Bar = 19, Pi = 20, E = 21, ParameterKey = 22;
constexpr int CubeRoot = 26, NthRoot = 28, Backspace = 55, Clear = 56;
// Backspace and Clear (55 and 56) lie past this count, so UpdateGuidance never disables them.
constexpr int GuidedButtons = 55;  // 0 to 54 follow the caret

constexpr int GuidanceInterval = 200;  // ms

// The 24 names fill buttons 31 to 54 in order, four to a row of the right grid, so button 31 + k
// inserts FunctionNames[k] followed by an opening bracket.
const char* const FunctionNames[] = {
    "sin", "asin", "sinh", "asinh", "sec", "sech", "cos", "acos", "cosh", "acosh", "csc", "csch",
    "tan", "atan", "tanh", "atanh", "asec", "asech", "cot", "acot", "coth", "acoth", "acsc", "acsch"};

// What a button puts at the caret (the variable and the parameter menu aside).
QString InsertedText(int index, char variable)
{
    // Indexed by button. The slots of the variable (14) and the parameter key (22) are not read
    // here, because the variable is answered before the lookup and Press never passes the
    // parameter key; entries 23 to 30 already carry their opening bracket.
    static const char* const fixed[] = {"7", "8", "9", "+", "4", "5", "6", "-", "1", "2", "3", "*",
                                        "0", ".", "",  "/", "(", ")", "^", "|", "pi", "e", "",
                                        "abs(", "sqr(", "sgn(", "[3]sqr(", "exp(", "[n]sqr(",
                                        "log(", "ln("};
    // A caller code with no variable, such as the calculator, gets 'x' here; the guidance keeps
    // the variable button disabled for the calculator.
    if (index == Variable)
        return QString(QLatin1Char(variable ? variable : 'x'));
    if (index >= 0 && index <= 30)
        return QString::fromLatin1(fixed[index]);
    // For example, index 33 gives "sinh(" and index 54 gives "acsch(".
    if (index >= 31 && index <= 54)
        return QString::fromLatin1(FunctionNames[index - 31]) + u'(';
    // Indexes from 55 upwards, such as Backspace and Clear, insert nothing; Press handles those
    // two before asking.
    return {};
}

// A parameter's value as the menu shows it: the shortest exact text.
QString ValueText(double value)
{
    // QLocale::c() writes a point as decimal separator whatever the system locale, matching the
    // "." the keypad inserts. The 'g' form with 15 significant digits drops trailing zeros, so 0.5
    // shows as "0.5". Negative zero compares equal to 0.0 and so shows as "0".
    return value == 0.0 ? QStringLiteral("0") : QLocale::c().toString(value, 'g', 15);
}

} // namespace

// Codes 0 to 12 name receiving fields; any other code, CalculatorCode 13 included, has no variable
// and yields 0.
char FBanphim::VariableOf(int callerCode)
{
    switch (callerCode) {
    case 0: case 5: case 7: case 9: case 11: return 'x';
    case 1: case 6: case 8: case 10: case 12: return 'y';
    case 2: case 3: case 4: return 't';
    default: return 0;
    }
}

FBanphim::FBanphim(Document& doc, EvaluatorContext& evaluator, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_evaluator(evaluator)
{
    setObjectName(QStringLiteral("FBanphim"));
    setWindowTitle(QStringLiteral("Nhap cong thuc ham so & bieu thuc so hoc"));
    setModal(true);

    m_header = new QLabel(this);
    m_header->setObjectName(QStringLiteral("header"));
    m_formula = new QLineEdit(this);
    m_formula->setObjectName(QStringLiteral("formula"));
    // The filter intercepts the formula box's focus-in and key events; see eventFilter.
    m_formula->installEventFilter(this);
    m_symbols = new QCheckBox(QStringLiteral("Hiện kí hiệu"), this);
    m_symbols->setObjectName(QStringLiteral("Hienkihieu"));
    m_symbols->setChecked(true);
    connect(m_symbols, &QCheckBox::toggled, this, &FBanphim::UpdateCaptions);

    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("Nut%1").arg(i));
        // Buttons never take focus, so a click leaves the line edit's caret and selection where
        // they were, and insert() works at that spot.
        button->setFocusPolicy(Qt::NoFocus);
        // Without auto-default, none of the keypad buttons becomes the dialog's default button and
        // catches Enter.
        button->setAutoDefault(false);
        button->setMinimumWidth(44);
        m_buttons[std::size_t(i)] = button;
        // The parameter key opens its menu instead of calling Press.
        if (i != ParameterKey)
            connect(button, &QPushButton::clicked, this, [this, i] { Press(i); });
    }
    for (int i = 0; i < 24; ++i)
        m_buttons[std::size_t(31 + i)]->setText(QString::fromLatin1(FunctionNames[i]));
    // These captions equal the inserted text. The times, divide, pi and root captions depend on
    // the symbol check box and are set in UpdateCaptions.
    for (int i : {Plus, Minus, Open, Close, Power, Bar, E})
        m_buttons[std::size_t(i)]->setText(InsertedText(i, 'x'));
    for (int i : Digits)
        m_buttons[std::size_t(i)]->setText(InsertedText(i, 'x'));
    m_buttons[Point]->setText(QStringLiteral("."));
    m_buttons[23]->setText(QStringLiteral("abs"));
    m_buttons[25]->setText(QStringLiteral("sgn"));
    m_buttons[27]->setText(QStringLiteral("exp"));
    m_buttons[29]->setText(QStringLiteral("log"));
    m_buttons[30]->setText(QStringLiteral("ln"));
    m_buttons[ParameterKey]->setText(QStringLiteral("Tham số"));
    m_buttons[ParameterKey]->setToolTip(QStringLiteral("Chèn tham số"));
    m_buttons[Backspace]->setText(QStringLiteral("←"));
    m_buttons[Clear]->setText(QStringLiteral("C"));
    m_buttons[Clear]->setToolTip(QStringLiteral("Xóa trống biểu thức đang nhập"));
    m_buttons[24]->setToolTip(QStringLiteral("Căn bậc 2. VD: sqr(x)=√x"));
    m_buttons[CubeRoot]->setToolTip(QStringLiteral("Căn bậc 3. VD: [3]sqr(x)=³√x"));
    m_buttons[NthRoot]->setToolTip(QStringLiteral("Căn bậc n. VD: [n]sqr(x)=ⁿ√x"));
    m_buttons[27]->setToolTip(QStringLiteral("Hàm exp, lũy thừa cơ số e. VD: exp(x)=e^x"));
    m_buttons[25]->setToolTip(
        QStringLiteral("Hàm dấu sgn, trả về 1 nếu dương và -1 nếu âm. VD: sgn(5)=1, sgn(-5)=-1"));
    m_buttons[23]->setToolTip(QStringLiteral("Hàm trị tuyệt đối. VD: abs(x)=|x|"));
    m_buttons[Pi]->setToolTip(QStringLiteral("Hằng số pi π≈3.141593"));
    m_buttons[E]->setToolTip(QStringLiteral("Hằng số e≈2.718282"));
    m_buttons[29]->setToolTip(QStringLiteral("Hàm logarit thập phân cơ số 10. VD: log(x)"));
    m_buttons[30]->setToolTip(QStringLiteral("Hàm logarit tự nhiên cơ số e. VD: ln(x)"));
    m_buttons[Bar]->setToolTip(QStringLiteral("Dấu trị tuyệt đối"));

    m_parameterMenu = new QMenu(this);
    m_parameterMenu->setObjectName(QStringLiteral("parameterMenu"));
    connect(m_buttons[ParameterKey], &QPushButton::clicked, this, [this] {
        QPushButton* button = m_buttons[ParameterKey];
        // The menu pops up under the button's lower left corner, mapped to global coordinates.
        m_parameterMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });

    // Digits and operators at the left, functions in a grid at the right.
    auto* digits = new QGridLayout;
    // Index i lands at row i / 4, column i % 4. For example, 6 ("6") goes to row 1, column 2, and
    // 13 (".") goes to row 3, column 1.
    for (int i = 0; i <= 15; ++i)
        digits->addWidget(m_buttons[std::size_t(i)], i / 4, i % 4);
    digits->addWidget(m_buttons[Open], 4, 0);
    digits->addWidget(m_buttons[Close], 4, 1);
    digits->addWidget(m_buttons[Power], 4, 2);
    digits->addWidget(m_buttons[Bar], 4, 3);
    digits->addWidget(m_buttons[Pi], 5, 0);
    digits->addWidget(m_buttons[E], 5, 1);
    digits->addWidget(m_buttons[Backspace], 5, 2);
    digits->addWidget(m_buttons[Clear], 5, 3);
    auto* functions = new QGridLayout;
    functions->addWidget(m_buttons[ParameterKey], 0, 0, 1, 2);
    // Buttons 23 to 30 take rows 1 and 2 under the parameter key, which spans two columns of row
    // 0. Buttons 31 to 54 follow from row 3, so 31 + k sits at row 3 + k / 4.
    for (int i = 23; i <= 30; ++i)
        functions->addWidget(m_buttons[std::size_t(i)], 1 + (i - 23) / 4, (i - 23) % 4);
    for (int i = 31; i <= 54; ++i)
        functions->addWidget(m_buttons[std::size_t(i)], 3 + (i - 31) / 4, (i - 31) % 4);

    auto* accept = new QPushButton(QStringLiteral("Chấp nhận"), this);
    accept->setObjectName(QStringLiteral("Dongy"));
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    auto* help = new QPushButton(QStringLiteral("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    // The page "cac ham va toan tu.html" opens from here once the user's
    // guide ships with the program.
    help->setEnabled(false);

    auto* pads = new QHBoxLayout;
    pads->addLayout(digits);
    pads->addSpacing(12);
    pads->addLayout(functions);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_symbols);
    bottom->addStretch(1);
    bottom->addWidget(help);
    bottom->addWidget(accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_header);
    layout->addWidget(m_formula);
    layout->addLayout(pads);
    layout->addLayout(bottom);

    m_timer = new QTimer(this);
    m_timer->setInterval(GuidanceInterval);
    // Comparing against the last checked caret and text skips the parse when nothing changed
    // between ticks.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_formula->cursorPosition() != m_checkedCaret || m_formula->text() != m_checkedText)
            UpdateGuidance();
    });

    // Captions come first; Activate then puts the keypad in a defined calculator state with empty
    // text before any caller uses it.
    UpdateCaptions();
    Activate(CalculatorCode, QString());
}

// Only the captions change: Press still inserts "*", "/", "pi" and the sqr forms whichever way the
// box is checked.
void FBanphim::UpdateCaptions()
{
    const bool symbols = m_symbols->isChecked();
    m_buttons[Times]->setText(symbols ? QStringLiteral("×") : QStringLiteral("*"));
    m_buttons[Divide]->setText(symbols ? QStringLiteral("÷") : QStringLiteral("/"));
    m_buttons[Pi]->setText(symbols ? QStringLiteral("π") : QStringLiteral("pi"));
    m_buttons[24]->setText(symbols ? QStringLiteral("²√") : QStringLiteral("sqr"));
    m_buttons[CubeRoot]->setText(symbols ? QStringLiteral("³√") : QStringLiteral("[3]sqr"));
    m_buttons[NthRoot]->setText(symbols ? QStringLiteral("ⁿ√") : QStringLiteral("[n]sqr"));
}

void FBanphim::RebuildParameterMenu()
{
    // The menu is rebuilt on every Activate, so its entries show the document's present parameter
    // values.
    m_parameterMenu->clear();
    QAction* first = nullptr;
    for (const ParameterRecord& p : m_doc.parameters) {
        QAction* entry = m_parameterMenu->addAction(p.symbol + QStringLiteral(" = ") + ValueText(p.value));
        // The symbol is captured by value, so each entry inserts its own symbol.
        const QString symbol = p.symbol;
        connect(entry, &QAction::triggered, this, [this, symbol] {
            m_formula->insert(symbol);
            m_formula->setFocus();
        });
        if (!first)
            first = entry;
    }
    if (!first)  // the one entry kept for an empty list is hidden
        m_parameterMenu->addAction(QString())->setVisible(false);
    m_parameterMenu->addSeparator();
    QAction* edit = m_parameterMenu->addAction(QStringLiteral("&Sửa đổi tham số..."));
    connect(edit, &QAction::triggered, this, &FBanphim::EditParametersRequested);
}

void FBanphim::Activate(int callerCode, const QString& text)
{
    m_callerCode = callerCode;
    const char variable = VariableOf(callerCode);
    m_buttons[Variable]->setText(QString(QLatin1Char(variable ? variable : 'x')));
    m_formula->setText(text);
    // The caret goes to the end so that the first button press adds to the field's text.
    m_formula->setCursorPosition(int(text.size()));
    RebuildParameterMenu();
    UpdateGuidance();
    m_formula->setFocus();
}

QString FBanphim::Formula() const
{
    return m_formula->text();
}

void FBanphim::Press(int index)
{
    if (index == Backspace) {
        m_formula->backspace();
    } else if (index == Clear) {
        m_formula->clear();
    } else if (index != ParameterKey) {
        // The variable is read from the caller code at each press, so a later Activate changes
        // what the variable button inserts.
        m_formula->insert(InsertedText(index, VariableOf(m_callerCode)));  // replaces a selection
    }
    // Focus returns to the line edit so that typed keys continue at the caret.
    m_formula->setFocus();
}

void FBanphim::UpdateGuidance()
{
    const QString text = m_formula->text();
    const int caret = m_formula->cursorPosition();
    // The state is recorded before the checks, so the timer does not rerun the guidance for the
    // same text and caret.
    m_checkedCaret = caret;
    m_checkedText = text;
    const QString before = text.left(caret);
    // '#' stands for the start of the text and is handled like a position after an operator.
    const QChar c = caret > 0 ? before.back() : QChar(u'#');
    // An odd number of bars in the whole text means one bar is still open, which lets the branches
    // below allow a closing bar.
    const bool oddBars = text.count(u'|') % 2 == 1;

    // Every guided button starts enabled, and each branch switches off what cannot follow the
    // character before the caret.
    std::array<bool, GuidedButtons> on;
    on.fill(true);
    auto set = [&](std::initializer_list<int> indexes, bool value) {
        for (int i : indexes)
            on[std::size_t(i)] = value;
    };
    auto allOff = [&] { on.fill(false); };
    // Minus is not in this list, so a leading minus stays possible at the start, after an operator
    // and after an opening bracket.
    const auto afterOperator = {Plus, Times, Divide, Power, Close};

    if (c.isDigit()) {
        // a number may go on with anything
    } else if (c == u'.') {
        set({Point, Close}, false);
    } else if (QStringLiteral("+-*/^(").contains(c)) {
        set(afterOperator, false);
    } else if (QStringLiteral("xyt)").contains(c)) {
        // After a variable or a closing bracket, a new operand cannot start directly; only an
        // operator can follow, or a further closing bracket.
        for (int d : Digits)
            on[std::size_t(d)] = false;
        set({Point, Variable, Open, Close, Bar, Pi, E, ParameterKey}, false);
        if (oddBars)
            set({Bar}, true);
    } else if (c == u'|') {
        // With an even count, the bar before the caret has just closed a pair, so only the
        // operators and the variable stay enabled.
        if (!oddBars) {  // a closing bar
            allOff();
            set({Plus, Minus, Times, Divide, Power, Variable}, true);
        } else {  // an opening bar
            set(afterOperator, false);
        }
    } else if (c == u'e' || c == u'i') {  // the end of e or pi
        // After the constant e or the i of pi, only an operator can follow, plus a closing bar
        // while one is open.
        allOff();
        set({Plus, Minus, Times, Divide, Power}, true);
        if (oddBars)
            set({Bar}, true);
    } else if (c == u'#') {
        set(afterOperator, false);
    } else {
        // Any other character enables nothing, unless it is the last character of a parameter
        // symbol (compared without case); then the operators may follow it, as they may follow a
        // variable.
        allOff();
        for (const ParameterRecord& p : m_doc.parameters) {
            if (!p.symbol.isEmpty() && p.symbol.back().toLower() == c.toLower()) {
                set({Plus, Minus, Times, Divide, Power}, true);
                if (oddBars)
                    set({Bar}, true);
                break;
            }
        }
    }
    // This overrides every branch above: Close is on only while the text before the caret opens
    // more brackets than it closes, and never right after "(". For example, "sin(x" has one "("
    // and no ")", so Close is enabled.
    on[Close] = before.count(u'(') > before.count(u')') && c != u'(';
    // The calculator works with plain numbers, so the variable button and the parameter key are
    // off for it wherever the caret is.
    if (m_callerCode == CalculatorCode)
        set({Variable, ParameterKey}, false);
    set({CubeRoot, NthRoot}, false);
    for (int i = 0; i < GuidedButtons; ++i)
        m_buttons[std::size_t(i)]->setEnabled(on[std::size_t(i)]);

    // The validity line.
    const char variable = VariableOf(m_callerCode);
    // X is allowed for the x callers and for the calculator; t is allowed only where neither x nor
    // y is.
    const bool allowX = variable == 'x' || m_callerCode == CalculatorCode;
    const bool allowY = m_callerCode == 1 || m_callerCode == 6 || m_callerCode == 8 || m_callerCode == 10;
    const bool allowT = !allowX && !allowY;
    // An empty or blank formula counts as valid, so the header shows no error before anything is
    // typed.
    bool valid = text.trimmed().isEmpty();
    if (!valid) {
        // The formula is first translated with the evaluator's parameters and then checked against
        // the allowed variables.
        std::string translated = TranslateFormula(text.toStdString(), false, m_evaluator.parameters);
        valid = CheckFormula(translated, allowX, allowY, allowT, m_evaluator.parameters);
    }
    // Both header texts pass through DisplayText before they are shown; red marks an invalid
    // formula.
    if (valid) {
        m_header->setText(DisplayText(
            "Go4 hoa85c cho5n ca1c ki1 hie65u, ha2m d9e63 xa6y du75ng bie63u thu71c..."));
        m_header->setStyleSheet(QStringLiteral("color: black"));
    } else {
        m_header->setText(DisplayText("Sai co6ng thu71c !"));
        m_header->setStyleSheet(QStringLiteral("color: red"));
    }
}

void FBanphim::showEvent(QShowEvent* event)
{
    // The guidance runs only while the keypad is on screen.
    QDialog::showEvent(event);
    // The guidance is refreshed at once on show so the buttons are right from the start; the timer
    // then keeps them current.
    UpdateGuidance();
    m_timer->start();
}

void FBanphim::hideEvent(QHideEvent* event)
{
    // Stopping the timer before the base call means no tick runs on the hidden keypad, which the
    // owner keeps between uses.
    m_timer->stop();
    QDialog::hideEvent(event);
}

bool FBanphim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_formula && event->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(event)->reason() != Qt::OtherFocusReason) {
        // A line edit selects its whole text when focused by the dialog's
        // opening; the next button would then replace the caller's formula
        // instead of adding at the caret.
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        // The substitute event passes through this filter again, but its reason is
        // OtherFocusReason, so it reaches the line edit. The original event is swallowed.
        QCoreApplication::sendEvent(m_formula, &plain);
        return true;
    }
    if (watched == m_formula && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Esc confirms like Enter: the formula typed so far is never thrown away.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            // accept() closes the dialog with Accepted, and the caller then reads Formula().
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kurvex
