#pragma once
// The formula keypad "Nhap cong thuc ham so & bieu thuc so hoc": buttons
// that build a formula for the quick calculator and the formula fields of
// several dialogs. Every 200 ms, when the caret has moved, only the buttons
// that can follow the character before the caret stay enabled, and the header
// tells whether the formula is valid. The owner keeps one keypad for the
// whole run; closing it only hides it.

#include <QDialog>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace kurvex {

struct Document;
class EvaluatorContext;

class FBanphim : public QDialog {
    Q_OBJECT
public:
    static constexpr int ButtonCount = 57;
    /// The caller code of the quick calculator (no variable, no parameters).
    static constexpr int CalculatorCode = 13;

    FBanphim(Document& doc, EvaluatorContext& evaluator, QWidget* parent = nullptr);

    /// Prepares the keypad for a caller (the codes name the receiving field
    /// and its variable) with the field's present text.
    void Activate(int callerCode, const QString& text);
    int CallerCode() const { return m_callerCode; }
    /// The formula as built so far; the caller takes it when exec() returns Accepted.
    QString Formula() const;
    /// The formula's variable for a caller code: 'x', 'y', 't', or 0 for the calculator.
    static char VariableOf(int callerCode);
    /// Button `index` (0 to 56).
    QPushButton* Button(int index) const { return m_buttons[std::size_t(index)]; }

public slots:
    /// The enabled states and the validity line for the present text and caret.
    void UpdateGuidance();
    /// Puts a button's text at the caret.
    void Press(int index);

signals:
    /// "Sửa đổi tham số..." was chosen: the owner opens the parameter table.
    void EditParametersRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateCaptions();
    void RebuildParameterMenu();

    Document& m_doc;
    EvaluatorContext& m_evaluator;
    int m_callerCode = CalculatorCode;
    std::array<QPushButton*, ButtonCount> m_buttons{};
    QLineEdit* m_formula = nullptr;
    QLabel* m_header = nullptr;
    QCheckBox* m_symbols = nullptr;
    QMenu* m_parameterMenu = nullptr;
    QTimer* m_timer = nullptr;
    int m_checkedCaret = -1;
    QString m_checkedText;
};

} // namespace kurvex
