// The moving point's dialog: a point runs along the function and back.

#include "ui/present/FHUDiemcd.h"

#include "ui/present/Effects.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QVBoxLayout>

namespace kurvex {

FHUDiemcd::FHUDiemcd(F_Dothi& window, Presenter& presenter, int function)
    : EffectDialog(window, presenter, function, QStringLiteral("Hieu ung: Diem chuyen dong..."),
                   QStringLiteral("FHUDiemcd"))
{
    // typed is left false, so these two entries are shown as written; the first is chosen.
    m_direction = NewChoiceBox(this, QStringLiteral("Chieu"),
                               {"Từ trái sang phải (từ dưới lên trên)", "Từ phải sang trái (từ trên xuống dưới)"});
    m_onlyThis = new QCheckBox(QStringLiteral("Tạm ẩn các đối tượng khác khi chạy hiệu ứng với hàm này"), this);
    m_onlyThis->setObjectName(QStringLiteral("Tamanham"));
    // Ticked by default, so other objects are hidden while the point runs unless this is cleared.
    m_onlyThis->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Chiều chuyển động"), m_direction);
    form->addRow(QStringLiteral("Tốc độ"), NewSpeedBox());
    auto* settings = new QVBoxLayout;
    settings->addLayout(form);
    settings->addWidget(m_onlyThis);
    Finish(settings);
}

// No step or count is read here, so this method never shows a message and never returns null.
std::unique_ptr<Effect> FHUDiemcd::MakeEffect()
{
    MovingPointEffect::Options options;
    // Only the second entry, index 1, starts the point at the high end of the range.
    options.backward = m_direction->currentIndex() == 1;
    options.onlyThis = m_onlyThis->isChecked();
    return std::make_unique<MovingPointEffect>(Target(), options);
}

} // namespace kurvex
