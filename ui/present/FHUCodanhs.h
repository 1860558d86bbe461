#pragma once
// The stretching effect's dialog: the function shrunk or stretched step by step.
//
// "Hieu ung: Co (dan) ham so...": the kind of stretch, the speed, the step
// of the factor, the number of steps, whether it turns back at the end and
// goes on, and whether every frame leaves its trace.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace kurvex {

class FHUCodanhs : public EffectDialog {
    Q_OBJECT
public:
    FHUCodanhs(F_Dothi& window, Presenter& presenter, int function);

    std::unique_ptr<Effect> MakeEffect() override;

    QComboBox* Type() const { return m_type; }
    QComboBox* Step() const { return m_step; }
    QLineEdit* Count() const { return m_count; }
    QCheckBox* Reverse() const { return m_reverse; }
    QCheckBox* KeepTrace() const { return m_keepTrace; }

private:
    QComboBox* m_type = nullptr;
    QComboBox* m_step = nullptr;
    QLineEdit* m_count = nullptr;
    QCheckBox* m_reverse = nullptr;
    QCheckBox* m_keepTrace = nullptr;
};

} // namespace kurvex
