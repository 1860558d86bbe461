#pragma once
// The drawing effect's dialog: the function is drawn step by step by a pen.
//
// "Hieu ung: Ve ham so...": the direction of the drawing, its speed, and
// whether the pen is shown while it draws.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QComboBox;

namespace kurvex {

class FHUVehs : public EffectDialog {
    Q_OBJECT
public:
    FHUVehs(F_Dothi& window, Presenter& presenter, int function);

    std::unique_ptr<Effect> MakeEffect() override;

    QComboBox* Direction() const { return m_direction; }
    QCheckBox* ShowPen() const { return m_showPen; }

private:
    QComboBox* m_direction = nullptr;
    QCheckBox* m_showPen = nullptr;
};

} // namespace kurvex
