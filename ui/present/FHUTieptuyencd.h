#pragma once
// The moving tangent's (or normal's) dialog: the line slides along the function.
//
// "Hieu ung: Tiep tuyen chuyen dong..." or "Hieu ung: Phap tuyen chuyen
// dong...": the speed, the step of the parameter, whether extrema and
// inflection points are marked on the way, whether the sign of the
// derivative is shown, and whether every frame leaves its trace.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QComboBox;

namespace kurvex {

class FHUTieptuyencd : public EffectDialog {
    Q_OBJECT
public:
    /// `tangent` false: the normal (the caption says which).
    FHUTieptuyencd(F_Dothi& window, Presenter& presenter, int function, bool tangent);

    std::unique_ptr<Effect> MakeEffect() override;

    bool Tangent() const { return m_tangent; }
    QComboBox* Step() const { return m_step; }
    QCheckBox* FindMarks() const { return m_findMarks; }
    QCheckBox* ShowSign() const { return m_showSign; }
    QCheckBox* KeepTrace() const { return m_keepTrace; }

private:
    bool m_tangent = true;
    QComboBox* m_step = nullptr;
    QCheckBox* m_findMarks = nullptr;
    QCheckBox* m_showSign = nullptr;
    QCheckBox* m_keepTrace = nullptr;
};

/// The check box "Để lại vết mỗi khi biến đổi" (not ticked).
QCheckBox* NewTraceBox(QWidget* parent);

} // namespace kurvex
