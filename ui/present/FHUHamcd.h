#pragma once
// The moving function's dialog: the whole curve moves across the view.
//
// "Hieu ung: Ham so chuyen dong...": the direction, the step (which is
// also the speed) and whether every frame leaves its trace.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QComboBox;

namespace kurvex {

class FHUHamcd : public EffectDialog {
    Q_OBJECT
public:
    FHUHamcd(F_Dothi& window, Presenter& presenter, int function);

    std::unique_ptr<Effect> MakeEffect() override;

    QComboBox* Direction() const { return m_direction; }
    QComboBox* Step() const { return m_step; }
    QCheckBox* KeepTrace() const { return m_keepTrace; }

private:
    QComboBox* m_direction = nullptr;
    QComboBox* m_step = nullptr;
    QCheckBox* m_keepTrace = nullptr;
};

} // namespace kurvex
