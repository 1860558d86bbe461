#pragma once
// The moving point's dialog: a point runs along the function and back.
//
// "Hieu ung: Diem chuyen dong...": the direction it starts in, the speed,
// and whether the other objects are hidden while it runs.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QComboBox;

namespace kurvex {

class FHUDiemcd : public EffectDialog {
    Q_OBJECT
public:
    FHUDiemcd(F_Dothi& window, Presenter& presenter, int function);

    std::unique_ptr<Effect> MakeEffect() override;

    QComboBox* Direction() const { return m_direction; }
    QCheckBox* OnlyThis() const { return m_onlyThis; }

private:
    QComboBox* m_direction = nullptr;
    QCheckBox* m_onlyThis = nullptr;
};

} // namespace kurvex
