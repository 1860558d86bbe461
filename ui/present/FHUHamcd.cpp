// The moving function's dialog: the whole curve moves across the view.

#include "ui/present/FHUHamcd.h"

#include "ui/present/Effects.h"
#include "ui/present/FHUTieptuyencd.h"
#include "ui/window/F_Dothi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kurvex {

FHUHamcd::FHUHamcd(F_Dothi& window, Presenter& presenter, int function)
    : EffectDialog(window, presenter, function, QStringLiteral("Hieu ung: Ham so chuyen dong..."),
                   QStringLiteral("FHUHamcd"))
{
    // The four VNI entries are converted for display; their order must follow MoveDirection, since
    // MakeEffect maps index 0 to 3 onto values 1 to 4.
    m_direction = NewChoiceBox(this, QStringLiteral("Huong"),
                               {"Tu72 tra1i sang pha3i", "Tu72 pha3i sang tra1i", "Tu72 du7o71i le6n tre6n",
                                "Tu72 tre6n xuo61ng du7o71i"},
                               true);
    // This dialog makes no speed list, so m_speed stays null and the step also sets the speed.
    m_step = NewStepBox(this, QStringLiteral("0.2"));
    m_keepTrace = NewTraceBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Hướng chuyển động"), m_direction);
    form->addRow(QStringLiteral("Tốc độ (bước nhảy)"), m_step);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_keepTrace);
    Finish(settings);
}

std::unique_ptr<Effect> FHUHamcd::MakeEffect()
{
    MovingFunctionEffect::Options options;
    // ReadStep writes straight into options.step; on a refusal its message has already been shown.
    if (!ReadStep(m_step, options.step))
        return nullptr;
    options.direction = static_cast<MoveDirection>(m_direction->currentIndex() + 1);
    options.keepTrace = m_keepTrace->isChecked();
    // The view is taken when the effect is made; a later change of view does not reach this
    // effect.
    const CurrentView& view = m_window.Graph()->View();
    // A step so small that the view would take more passes than an effect
    // may make is refused like a step of 0.
    const bool alongX = options.direction == MoveDirection::LeftToRight ||
                        options.direction == MoveDirection::RightToLeft;
    // A negative pass count from MovePassCount is refused with the same message 5 that ReadStep
    // gives.
    if (MovePassCount(options.step, alongX ? view.xMin : view.yMin, alongX ? view.xMax : view.yMax) < 0) {
        ShowMessage(5, this);
        return nullptr;
    }
    return std::make_unique<MovingFunctionEffect>(Target(), options, view);
}

} // namespace kurvex
