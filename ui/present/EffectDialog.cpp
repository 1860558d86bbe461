// What the settings dialogs of the presentation effects share.

#include "ui/present/EffectDialog.h"

#include "ui/present/Presenter.h"
#include "ui/window/F_Dothi.h"

#include "document/text/VniText.h"
#include "engine/present/EffectFormulas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

// Builds the buttons every effect dialog shares. A subclass adds its settings and then calls
// Finish to lay them out; Play hands the dialog to the presenter, which reads those settings.
EffectDialog::EffectDialog(F_Dothi& window, Presenter& presenter, int function, const QString& title,
                           const QString& objectName)
    : QDialog(&window), m_window(window), m_presenter(presenter), m_function(function)
{
    setObjectName(objectName);
    setWindowTitle(title);
    // Modal over the main window without a loop of its own: the effect runs
    // on the main window's timers while the dialog is hidden.
    setWindowModality(Qt::ApplicationModal);
    m_play = new QPushButton(QStringLiteral("Trình diễn hiệu ứng"), this);
    m_play->setObjectName(QStringLiteral("Play"));
    m_play->setDefault(true);
    m_close = new QPushButton(QStringLiteral("Đóng"), this);
    m_close->setObjectName(QStringLiteral("Dong"));
    connect(m_play, &QPushButton::clicked, this, [this] { m_presenter.Play(*this); });
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

// Places the subclass's settings above a single button row: play on the left, then a stretch, then
// close and help.
void EffectDialog::Finish(QLayout* settings)
{
    auto* help = new QPushButton(QStringLiteral("Trợ giúp"), this);
    help->setObjectName(QStringLiteral("HelpButton"));
    help->setEnabled(false);  // the user's guide is not shipped with this build
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_play);
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addLayout(buttons);
}

QComboBox* EffectDialog::NewSpeedBox()
{
    // The index of this box, 0 to 2, is the speed that SpeedIndex and each effect's Interval take.
    m_speed = NewChoiceBox(this, QStringLiteral("Tocdo"), {"Nhanh", "Vừa phải", "Chậm"});
    return m_speed;
}

// The text may be any constant expression the window's evaluator accepts. If evaluation fails or
// CheckStep rejects the value, message 5 is shown and false is returned, with step still holding
// the evaluated value.
bool EffectDialog::ReadStep(QComboBox* box, double& step)
{
    bool valid = false;
    step = m_window.Evaluator().EvaluateConstant(box->currentText().trimmed().toStdString(), &valid);
    if (valid && CheckStep(step) == EffectInput::Ok)
        return true;
    ShowMessage(5, this);
    return false;
}

bool EffectDialog::ReadCount(const QString& text, long long& count)
{
    bool valid = false;
    const double n = m_window.Evaluator().EvaluateConstant(text.trimmed().toStdString(), &valid);
    if (valid && CheckCount(n) == EffectInput::Ok) {
        // An accepted count is truncated toward zero, so 7.9 gives 7.
        count = static_cast<long long>(n);
        return true;
    }
    ShowMessage(5, this);
    return false;
}

EffectTarget EffectDialog::Target()
{
    return EffectTarget{m_window.Doc(), m_window.Config(), m_function};
}

QComboBox* NewChoiceBox(QWidget* parent, const QString& objectName, std::initializer_list<const char*> entries,
                        bool typed)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    for (const char* e : entries)
        box->addItem(typed ? DisplayText(e) : QString::fromUtf8(e));
    box->setCurrentIndex(0);
    return box;
}

QComboBox* NewStepBox(QWidget* parent, const QString& text)
{
    auto* box = NewChoiceBox(parent, QStringLiteral("Buocnhay"), {"0.1", "0.2", "0.5", "1", "2", "5"});
    box->setEditable(true);
    // The box is editable, so text that is not among the entries is kept and later read by
    // ReadStep.
    box->setCurrentText(text);
    return box;
}

} // namespace kurvex
