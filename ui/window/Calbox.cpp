// The quick calculator: evaluates an expression typed on the toolbar.

#include "ui/window/Calbox.h"

#include "document/text/VniText.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Translate.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace kurvex {

// The line edit and the result frame sit side by side, with the frame holding the result label and
// its close button; the keypad button is added last but inserted in front of both. Installing the
// event filter lets eventFilter see key presses on the input before the line edit does.
Calbox::Calbox(EvaluatorContext& evaluator, QWidget* parent)
    : QWidget(parent), m_evaluator(evaluator)
{
    setObjectName(QStringLiteral("Calbox"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_input = new QLineEdit(this);
    m_input->setObjectName(QStringLiteral("Bieuthuctinh"));
    m_input->setPlaceholderText(DisplayText("Nha65p bie63u thu71c ca62n ti1nh..."));
    m_input->setMinimumWidth(160);
    m_frame = new QWidget(this);
    auto* frameLayout = new QHBoxLayout(m_frame);
    frameLayout->setContentsMargins(4, 0, 0, 0);
    m_result = new QLabel(m_frame);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_result->setMinimumWidth(120);
    auto* close = new QToolButton(m_frame);
    close->setText(QStringLiteral("×"));
    close->setToolTip(QStringLiteral("Đóng"));
    frameLayout->addWidget(m_result);
    frameLayout->addWidget(close);
    layout->addWidget(m_input);
    layout->addWidget(m_frame);
    // The frame starts hidden, so ResultShown and ResultText report nothing until the first text
    // change.
    m_frame->hide();
    m_input->installEventFilter(this);
    auto* keypad = new QToolButton(this);
    keypad->setObjectName(QStringLiteral("Nhapct"));
    keypad->setText(QStringLiteral("⌨"));
    keypad->setToolTip(QStringLiteral("Mở bàn phím ảo để nhập công thức hàm số và biểu thức số học"));
    layout->insertWidget(0, keypad);
    connect(keypad, &QToolButton::clicked, this, &Calbox::KeypadRequested);
    connect(m_input, &QLineEdit::textChanged, this, &Calbox::OnTextChanged);
    // Clearing the input also fires textChanged with an empty text, which hides the frame a second
    // time.
    connect(close, &QToolButton::clicked, this, [this] {
        m_frame->hide();
        m_input->clear();
    });
}

// Translates the text with the evaluator's own parameters, checks it, then loads and evaluates it
// in the context that was passed in. That context therefore holds this formula afterwards. The
// engine's "Error" text becomes "= #"; any other value is trimmed, so " 5" shows as "= 5".
QString Calbox::Result(const QString& text, EvaluatorContext& evaluator)
{
    // Text made only of blanks gives an empty result, although OnTextChanged still shows the frame
    // for it.
    if (text.trimmed().isEmpty())
        return {};
    std::string translated = TranslateFormula(text.toStdString(), false, evaluator.parameters);
    if (!CheckFormula(translated, true, false, false, evaluator.parameters))
        return DisplayText("Sai cu1 pha1p!");
    evaluator.LoadEvaluator(translated, 0);
    const std::string value = evaluator.EvaluateToText(0.0, 0.0, 0.0, 0);
    if (value == "Error")
        return QStringLiteral("= #");
    // The number text carries a blank before non-negative values; the frame
    // shows the value right after "= ".
    return QStringLiteral("= ") + QString::fromStdString(value).trimmed();
}

// Returning true consumes the key, so Space, Enter and Escape never reach the line edit's text.
bool Calbox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Space and Enter are not typed: they open the keypad with the text.
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit KeypadRequested();
            return true;
        }
        if (key == Qt::Key_Escape) {
            m_frame->hide();
            m_input->clear();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QString Calbox::ResultText() const
{
    // isVisibleTo is measured against the Calbox itself, so the result counts as shown even while
    // the Calbox is not on screen.
    return m_frame->isVisibleTo(const_cast<Calbox*>(this)) ? m_result->text() : QString();
}

bool Calbox::ResultShown() const
{
    return m_frame->isVisibleTo(const_cast<Calbox*>(this));
}

// Each change re-evaluates the whole text. Only an empty text hides the frame.
void Calbox::OnTextChanged(const QString& text)
{
    if (text.isEmpty()) {
        m_frame->hide();
        return;
    }
    m_result->setText(Result(text, m_evaluator));
    m_frame->show();
}

} // namespace kurvex
