// The moving tangent's (or normal's) dialog: the line slides along the function.

#include "ui/present/FHUTieptuyencd.h"

#include "ui/present/Effects.h"
#include "ui/window/F_Dothi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kurvex {

// Shared by the stretch, morph, moving-function and tangent dialogs; every copy has the same
// caption and object name and starts unticked.
QCheckBox* NewTraceBox(QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("Để lại vết mỗi khi biến đổi"), parent);
    box->setObjectName(QStringLiteral("Delaivet"));
    return box;
}

// One class serves the tangent and the normal; only the caption and m_tangent differ, and the
// object name is the same for both.
FHUTieptuyencd::FHUTieptuyencd(F_Dothi& window, Presenter& presenter, int function, bool tangent)
    : EffectDialog(window, presenter, function,
                   tangent ? QStringLiteral("Hieu ung: Tiep tuyen chuyen dong...")
                           : QStringLiteral("Hieu ung: Phap tuyen chuyen dong..."),
                   QStringLiteral("FHUTieptuyencd")),
      m_tangent(tangent)
{
    // The step list starts at 0.1, the default step of MovingTangentEffect::Options.
    m_step = NewStepBox(this, QStringLiteral("0.1"));
    m_findMarks = new QCheckBox(QStringLiteral("Xét cực trị, điểm uốn"), this);
    m_findMarks->setObjectName(QStringLiteral("Xetcuctri"));
    // Both checks start ticked, as in MovingTangentEffect::Options, so the default settings match
    // the effect's own defaults.
    m_findMarks->setChecked(true);
    m_showSign = new QCheckBox(QStringLiteral("Xét tính đồng biến, nghịch biến"), this);
    m_showSign->setObjectName(QStringLiteral("Xetdbnb"));
    m_showSign->setChecked(true);
    m_keepTrace = NewTraceBox(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tốc độ"), NewSpeedBox());
    form->addRow(QStringLiteral("Bước nhảy"), m_step);
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_findMarks);
    settings->addWidget(m_showSign);
    settings->addWidget(m_keepTrace);
    Finish(settings);
}

std::unique_ptr<Effect> FHUTieptuyencd::MakeEffect()
{
    MovingTangentEffect::Options options;
    // A step that is not a constant greater than 0 has already been reported by ReadStep, so the
    // method gives null.
    if (!ReadStep(m_step, options.step))
        return nullptr;
    options.tangent = m_tangent;
    options.findMarks = m_findMarks->isChecked();
    options.showSign = m_showSign->isChecked();
    options.keepTrace = m_keepTrace->isChecked();
    // The effect receives the graph's view as it stands when Play asks for the effect.
    return std::make_unique<MovingTangentEffect>(Target(), options, m_window.Graph()->View());
}

} // namespace kurvex
