#pragma once
// The formula keypad: builds a formula from buttons and says whether it is valid.
//
// "Nhap cong thuc ham so & bieu thuc so hoc": buttons that
// build a formula, enabling only those that can follow the character before
// the caret, and a line telling whether the formula is valid. The caller
// code names the formula's variable (x, y or t; none for the calculator).

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace kurvex {

class EvaluatorContext;
struct Document;

class FBanphim : public QDialog {
    Q_OBJECT
public:
    FBanphim(EvaluatorContext& evaluator, const Document& doc, QWidget* parent = nullptr);

    static constexpr int ButtonCount = 57;
    /// Prepares the keypad for a caller: its code and its field's text.
    void Prepare(int callerCode, const QString& text);
    /// The formula being built.
    QString Formula() const;
    /// The caller code given to the last Prepare.
    int CallerCode() const { return m_caller; }
    QLineEdit* FormulaBox() const { return m_formula; }
    QPushButton* Button(int index) const { return m_buttons[index]; }
    /// The validity line.
    QLabel* Guidance() const { return m_guidance; }
    /// Presses button `index` (inserts its text at the caret).
    void Press(int index);
    /// Enables the buttons for the character before the caret and checks the
    /// formula; the 200 ms timer calls it when the caret has moved.
    void UpdateGuidance();
    /// The caller's variable: 'x', 'y', 't', or 0 for the calculator.
    static char VariableOf(int callerCode);
    /// Showing puts the caret after the carried text, nothing selected.
    void setVisible(bool visible) override;

signals:
    /// "Sửa đổi tham số..." was chosen: the owner opens the parameter table,
    /// then calls Prepare again so the parameter menu shows the new values.
    void EditParametersRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetSymbols(bool on);

    EvaluatorContext& m_evaluator;
    const Document& m_doc;
    int m_caller = 13;
    QLineEdit* m_formula = nullptr;
    QLabel* m_guidance = nullptr;
    QCheckBox* m_symbols = nullptr;
    QPushButton* m_buttons[ButtonCount] = {};
    QMenu* m_parameterMenu = nullptr;
    QTimer m_timer;
    int m_lastCaret = -1;
    QString m_lastText;
};

} // namespace kurvex
