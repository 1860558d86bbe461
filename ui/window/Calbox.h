#pragma once
// The quick calculator: evaluates an expression typed on the toolbar.
//
// A box on the toolbar that evaluates the typed expression as the user
// types, and the result frame under it.

#include <QWidget>

class QLineEdit;
class QLabel;
class QToolButton;

namespace kurvex {

class EvaluatorContext;

class Calbox : public QWidget {
    Q_OBJECT
public:
    Calbox(EvaluatorContext& evaluator, QWidget* parent = nullptr);

    /// The result text of an expression: "= " and the value, "= #" when the
    /// value is undefined, "Sai cú pháp!" for a text that is not a formula,
    /// empty for an empty text. x stands for 0.
    static QString Result(const QString& text, EvaluatorContext& evaluator);

    /// The expression box that sits on the toolbar.
    QLineEdit* Input() const { return m_input; }
    /// The shown result ("" while the frame is hidden).
    QString ResultText() const;
    bool ResultShown() const;

signals:
    /// Space or Enter in the box: open the formula keypad with its text.
    void KeypadRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnTextChanged(const QString& text);

    EvaluatorContext& m_evaluator;
    QLineEdit* m_input = nullptr;
    QWidget* m_frame = nullptr;
    QLabel* m_result = nullptr;
};

} // namespace kurvex
