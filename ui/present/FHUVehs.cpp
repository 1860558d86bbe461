// The drawing effect's dialog: the function is drawn step by step by a pen.

#include "ui/present/FHUVehs.h"

#include "ui/present/Effects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kurvex {

FHUVehs::FHUVehs(F_Dothi& window, Presenter& presenter, int function)
    : EffectDialog(window, presenter, function, QStringLiteral("Hieu ung: Ve ham so..."), QStringLiteral("FHUVehs"))
{
    // The four VNI entries are converted for display; their order must follow TraceDirection,
    // since MakeEffect maps index 0 to 3 onto values 1 to 4.
    m_direction = NewChoiceBox(this, QStringLiteral("Huongve"),
                               {"Tu72 tra1i sang pha3i (tu72 du7o71i le6n tre6n)",
                                "Tu72 pha3i sang tra1i (tu72 tre6n xuo61ng du7o71i)", "Tu72 ngoa2i va2o trong",
                                "Tu72 trong ra ngoa2i"},
                               true);
    m_showPen = new QCheckBox(QStringLiteral("Hiện bút minh họa trong lúc vẽ"), this);
    m_showPen->setObjectName(QStringLiteral("Hienbut"));
    // Ticked by default, matching showPen in DrawingEffect::Options.
    m_showPen->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Hướng vẽ"), m_direction);
    form->addRow(QStringLiteral("Tốc độ vẽ"), NewSpeedBox());
    // m_speed holds the list NewSpeedBox just made, and here it gets a different object name from
    // the other dialogs.
    m_speed->setObjectName(QStringLiteral("Tocdove"));
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_showPen);
    Finish(settings);
}

// Nothing typed is read here, so this method never shows a message and never returns null.
std::unique_ptr<Effect> FHUVehs::MakeEffect()
{
    DrawingEffect::Options options;
    // The third entry, index 2, becomes TraceDirection value 3.
    options.direction = static_cast<TraceDirection>(m_direction->currentIndex() + 1);
    options.showPen = m_showPen->isChecked();
    return std::make_unique<DrawingEffect>(Target(), options);
}

} // namespace kurvex
