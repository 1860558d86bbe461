// The formula keypad: builds a formula from buttons and says whether it is valid.

#include "ui/window/FBanphim.h"

#include "document/model/Document.h"
#include "document/text/VniText.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Button indexes with a role in the guidance rules.
constexpr int Digits[] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12};
// These indexes point into Keys and m_buttons, so they must match the table's order: Keys[14] is
// "x", Keys[22] is the parameter key, and Keys[55] and Keys[56] are backspace and clear.
constexpr int Plus = 3, Minus = 7, Times = 11, Divide = 15, Dot = 13, VariableKey = 14, OpenKey = 16,
              CloseKey = 17, Power = 18, Bar = 19, Pi = 20, E = 21, ParamKey = 22, CubeRoot = 26,
              NthRoot = 28, Backspace = 55, Clear = 56;

// An empty inserts means Press handles the key itself (backspace, clear, the parameter menu). The
// variable key's inserts text is never used, because Press and SetSymbols put in the caller's
// variable instead.
struct Key {
    const char* caption;  ///< with symbols on
    const char* plain;    ///< with symbols off (empty: the same)
    const char* inserts;
};

// The table's order also decides the layout: entries 0 to 21 go in the four-column digit pad, 22
// to 54 in the six-column function pad.
const Key Keys[FBanphim::ButtonCount] = {
    {"7", "", "7"},      {"8", "", "8"},        {"9", "", "9"},         {"+", "", "+"},
    {"4", "", "4"},      {"5", "", "5"},        {"6", "", "6"},         {"-", "", "-"},
    {"1", "", "1"},      {"2", "", "2"},        {"3", "", "3"},         {"×", "*", "*"},
    {"0", "", "0"},      {".", "", "."},        {"x", "", "x"},         {"÷", "/", "/"},
    {"(", "", "("},      {")", "", ")"},        {"^", "", "^"},         {"|", "", "|"},
    {"π", "pi", "pi"},   {"e", "", "e"},        {"Tham số", "", ""},   {"abs", "", "abs("},
    {"²√", "sqr", "sqr("}, {"sgn", "", "sgn("}, {"³√", "[3]sqr", "[3]sqr("}, {"exp", "", "exp("},
    {"ⁿ√", "[n]sqr", "[n]sqr("}, {"log", "", "log("}, {"ln", "", "ln("},
    {"sin", "", "sin("}, {"asin", "", "asin("}, {"sinh", "", "sinh("}, {"asinh", "", "asinh("},
    {"sec", "", "sec("}, {"sech", "", "sech("}, {"cos", "", "cos("},   {"acos", "", "acos("},
    {"cosh", "", "cosh("}, {"acosh", "", "acosh("}, {"csc", "", "csc("}, {"csch", "", "csch("},
    {"tan", "", "tan("}, {"atan", "", "atan("},  {"tanh", "", "tanh("}, {"atanh", "", "atanh("},
    {"asec", "", "asec("}, {"asech", "", "asech("}, {"cot", "", "cot("}, {"acot", "", "acot("},
    {"coth", "", "coth("}, {"acoth", "", "acoth("}, {"acsc", "", "acsc("}, {"acsch", "", "acsch("},
    {"←", "", ""},       {"C", "", ""}};

} // namespace

// Maps a caller code to the formula's free variable: codes 0, 5, 7, 9 and 11 give 'x', 1, 6, 8, 10
// and 12 give 'y', and 2, 3 and 4 give 't'. Any other code gives 0, which turns off the variable
// and parameter keys.
char FBanphim::VariableOf(int code)
{
    switch (code) {
    case 0: case 5: case 7: case 9: case 11: return 'x';
    case 1: case 6: case 8: case 10: case 12: return 'y';
    case 2: case 3: case 4: return 't';
    default: return 0;
    }
}

FBanphim::FBanphim(EvaluatorContext& evaluator, const Document& doc, QWidget* parent)
    : QDialog(parent), m_evaluator(evaluator), m_doc(doc)
{
    setObjectName(QStringLiteral("FBanphim"));
    setWindowTitle(QStringLiteral("Nhap cong thuc ham so & bieu thuc so hoc"));
    m_guidance = new QLabel(this);
    m_formula = new QLineEdit(this);
    m_formula->installEventFilter(this);
    QFont big = m_formula->font();
    big.setPointSize(big.pointSize() + 3);
    m_formula->setFont(big);
    m_symbols = new QCheckBox(QStringLiteral("Hiện kí hiệu"), this);
    m_symbols->setChecked(true);
    m_parameterMenu = new QMenu(this);

    auto* digits = new QGridLayout;
    auto* functions = new QGridLayout;
    // Digit-pad index i goes to row i/4, column i%4, so e (21) lands at row 5, column 1, and
    // backspace and clear are placed after it at columns 2 and 3. Function index 54 lands at row
    // (54-22)/6 = 5, column 2.
    for (int i = 0; i < ButtonCount; ++i) {
        m_buttons[i] = new QPushButton(this);
        m_buttons[i]->setObjectName(QStringLiteral("Nut%1").arg(i));
        // With no focus, a click leaves the focus and caret in the formula box, so inserts go
        // where the user was typing.
        m_buttons[i]->setFocusPolicy(Qt::NoFocus);
        m_buttons[i]->setMinimumWidth(44);
        connect(m_buttons[i], &QPushButton::clicked, this, [this, i] { Press(i); });
        if (i < 22)
            digits->addWidget(m_buttons[i], i / 4, i % 4);
        else if (i < 55)
            functions->addWidget(m_buttons[i], (i - 22) / 6, (i - 22) % 6);
    }
    digits->addWidget(m_buttons[Backspace], 5, 2);
    digits->addWidget(m_buttons[Clear], 5, 3);
    m_buttons[ParamKey]->setToolTip(QStringLiteral("Chèn tham số"));
    m_buttons[Clear]->setToolTip(QStringLiteral("Xóa trống biểu thức đang nhập"));
    const struct { int index; const char* tip; } tips[] = {
        {24, "Căn bậc 2. VD: sqr(x)=√x"},
        {26, "Căn bậc 3. VD: [3]sqr(x)=³√x"},
        {28, "Căn bậc n. VD: [n]sqr(x)=ⁿ√x"},
        {27, "Hàm exp, lũy thừa cơ số e. VD: exp(x)=e^x"},
        {25, "Hàm dấu sgn, trả về 1 nếu dương và -1 nếu âm. VD: sgn(5)=1, sgn(-5)=-1"},
        {23, "Hàm trị tuyệt đối. VD: abs(x)=|x|"},
        {Pi, "Hằng số pi π≈3.141593"},
        {E, "Hằng số e≈2.718282"},
        {29, "Hàm logarit thập phân cơ số 10. VD: log(x)"},
        {30, "Hàm logarit tự nhiên cơ số e. VD: ln(x)"},
        {Bar, "Dấu trị tuyệt đối"}};
    for (const auto& t : tips)
        m_buttons[t.index]->setToolTip(QString::fromUtf8(t.tip));
    // Captions start in symbol form, matching the check box's initial checked state.
    SetSymbols(true);
    connect(m_symbols, &QCheckBox::toggled, this, &FBanphim::SetSymbols);

    auto* accept = new QPushButton(QStringLiteral("Chấp nhận"), this);
    connect(accept, &QPushButton::clicked, this, &QDialog::accept);
    auto* pads = new QHBoxLayout;
    pads->addLayout(digits);
    pads->addSpacing(12);
    pads->addLayout(functions);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_symbols);
    bottom->addStretch(1);
    bottom->addWidget(accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_guidance);
    layout->addWidget(m_formula);
    layout->addLayout(pads);
    layout->addLayout(bottom);

    // Every 200 ms the timer compares the caret and text with what UpdateGuidance last recorded.
    // It refreshes only on a difference, which catches typing and caret moves made outside Press.
    // Prepare starts it.
    m_timer.setInterval(200);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_formula->cursorPosition() != m_lastCaret || m_formula->text() != m_lastText)
            UpdateGuidance();
    });
    // This second handler on the parameter key runs after Press, which inserts nothing for this
    // key. It opens the parameter menu below the button, modally.
    connect(m_buttons[ParamKey], &QPushButton::clicked, this, [this] {
        m_parameterMenu->exec(m_buttons[ParamKey]->mapToGlobal(QPoint(0, m_buttons[ParamKey]->height())));
    });
}

// The plain caption is used only when symbols are off and the key has one. The variable key's
// caption is then overwritten with the caller's variable, or 'x' when the code has none.
void FBanphim::SetSymbols(bool on)
{
    for (int i = 0; i < ButtonCount; ++i) {
        const Key& k = Keys[i];
        m_buttons[i]->setText(QString::fromUtf8(!on && *k.plain ? k.plain : k.caption));
    }
    const char v = VariableOf(m_caller);
    m_buttons[VariableKey]->setText(QString(QLatin1Char(v ? v : 'x')));
}

// Prepare sets up the keypad for a caller before it is shown. The parameter menu is rebuilt from
// the document each time, so it lists the current parameters. Each entry inserts its symbol at the
// caret, and the last entry emits EditParametersRequested. The caret goes to the end of the text,
// and the guidance is refreshed before polling starts.
void FBanphim::Prepare(int callerCode, const QString& text)
{
    m_caller = callerCode;
    m_formula->setText(text);
    SetSymbols(m_symbols->isChecked());
    m_parameterMenu->clear();
    for (const ParameterRecord& p : m_doc.parameters) {
        // The value is shown with up to 15 significant digits.
        QAction* a = m_parameterMenu->addAction(p.symbol + QStringLiteral(" = ") + QString::number(p.value, 'g', 15));
        const QString symbol = p.symbol;
        connect(a, &QAction::triggered, this, [this, symbol] {
            m_formula->insert(symbol);
            m_formula->setFocus();
        });
    }
    m_parameterMenu->addSeparator();
    QAction* edit = m_parameterMenu->addAction(QStringLiteral("&Sửa đổi tham số..."));
    edit->setObjectName(QStringLiteral("editParameters"));
    connect(edit, &QAction::triggered, this, &FBanphim::EditParametersRequested);
    m_formula->setFocus();
    m_formula->setCursorPosition(text.size());
    UpdateGuidance();
    m_timer.start();
}

void FBanphim::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    // A dialog that appears hands its focus box a focus-in as if tabbed to,
    // and a line edit then selects its whole text: the next key would
    // replace what the caller carried over (typing «2 + 3» in the
    // calculator gave 3). Typing goes on after the text instead.
    if (visible) {
        m_formula->deselect();
        m_formula->end(false);
    }
}

QString FBanphim::Formula() const
{
    return m_formula->text();
}

// Ordinary keys insert their text at the caret; for example, sin inserts "sin(" and leaves the
// caret inside the bracket. The parameter key inserts nothing here, because its menu does that.
void FBanphim::Press(int index)
{
    if (index == Backspace) {
        m_formula->backspace();
    } else if (index == Clear) {
        m_formula->clear();
    } else if (index == VariableKey) {
        const char v = VariableOf(m_caller);
        m_formula->insert(QString(QLatin1Char(v ? v : 'x')));
    } else if (index != ParamKey) {
        m_formula->insert(QString::fromUtf8(Keys[index].inserts));
    }
    m_formula->setFocus();
    UpdateGuidance();
}

// Enables keys from the character just before the caret. It starts with keys 0 to 54 on and turns
// off what cannot follow that character; backspace and clear stay on throughout. It records the
// caret and text for the timer, then checks the whole formula to set the validity line.
void FBanphim::UpdateGuidance()
{
    const QString text = m_formula->text();
    const int caret = m_formula->cursorPosition();
    m_lastCaret = caret;
    m_lastText = text;
    bool on[ButtonCount];
    for (int i = 0; i < ButtonCount; ++i)
        on[i] = i < 55;
    on[Backspace] = on[Clear] = true;
    auto only = [&on](std::initializer_list<int> keep) {
        for (int i = 0; i < 55; ++i)
            on[i] = false;
        for (int k : keep)
            on[k] = true;
    };
    // An odd count of bars means an absolute value is still open, so a bar may close it.
    const bool oddBars = text.count(QLatin1Char('|')) % 2 == 1;
    // '#' stands for the caret at the very start, which is treated like the position after an
    // operator.
    const QChar c = caret > 0 ? text[caret - 1] : QLatin1Char('#');
    auto afterOperator = [&on] {
        for (int k : {Plus, Times, Divide, Power, CloseKey})
            on[k] = false;
    };
    if (c.isDigit()) {
    } else if (c == QLatin1Char('.')) {
        on[Dot] = on[CloseKey] = false;
    } else if (QStringLiteral("+-*/^(").contains(c)) {
        afterOperator();
    } else if (QStringLiteral("xyt)").contains(c)) {
        for (int d : Digits)
            on[d] = false;
        for (int k : {Dot, VariableKey, OpenKey, CloseKey, Bar, Pi, E, ParamKey})
            on[k] = false;
        on[Bar] = oddBars;
    } else if (c == QLatin1Char('|')) {
        if (!oddBars)
            only({Plus, Minus, Times, Divide, Power, VariableKey});
        else
            afterOperator();
    } else if (c == QLatin1Char('e') || c == QLatin1Char('i')) {
        only({Plus, Minus, Times, Divide, Power});
        on[Bar] = oddBars;
    } else if (c == QLatin1Char('#')) {
        afterOperator();
    } else {
        only({});
        for (const ParameterRecord& p : m_doc.parameters)
            if (!p.symbol.isEmpty() && p.symbol.back().toLower() == c.toLower()) {
                for (int k : {Plus, Minus, Times, Divide, Power})
                    on[k] = true;
                on[Bar] = oddBars;
            }
    }
    const QString before = text.left(caret);
    // This overrides the earlier rules for ")": it is on only when more "(" than ")" stand before
    // the caret and the caret is not right after "(". So "sin(x" enables it and "sin(" does not.
    on[CloseKey] = before.count(QLatin1Char('(')) > before.count(QLatin1Char(')')) && c != QLatin1Char('(');
    if (VariableOf(m_caller) == 0)
        on[VariableKey] = on[ParamKey] = false;
    on[CubeRoot] = on[NthRoot] = false;
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[i]->setEnabled(on[i]);

    // The validity line.
    const char v = VariableOf(m_caller);
    // Code 13, which VariableOf maps to no variable, is still checked as a formula in x.
    const char allowed = m_caller == 13 ? 'x' : v;
    // An empty text counts as valid and shows the prompt rather than the error.
    bool valid = text.trimmed().isEmpty();
    if (!valid) {
        // The document's parameters stand in the formula as their values.
        ParameterList parameters;
        for (const ParameterRecord& p : m_doc.parameters)
            parameters.push_back({p.symbol.toStdString(), p.value});
        std::string translated = TranslateFormula(text.toStdString(), false, parameters);
        valid = CheckFormula(translated, allowed == 'x', allowed == 'y', allowed == 't', parameters);
    }
    m_guidance->setText(valid ? DisplayText("Go4 hoa85c cho5n ca1c ki1 hie65u, ha2m d9e63 xa6y du75ng bie63u "
                                            "thu71c...")
                              : DisplayText("Sai co6ng thu71c !"));
    m_guidance->setStyleSheet(valid ? QStringLiteral("color: black") : QStringLiteral("color: red"));
}

// Escape accepts too, so the caller reads Formula() whichever of these keys closes the keypad.
bool FBanphim::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_formula && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter and Esc both confirm the formula.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kurvex
