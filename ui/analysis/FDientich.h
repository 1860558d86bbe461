#pragma once
// The area and volume window of a region: the integrand, the bounds, the
// area of the planar region or the volume of the solid (in exact form where
// one exists), and "Đánh nhãn thông tin", which places the result as a label
// where the user clicks on the graph. It works on a region only: the region
// command of the object menu gives it the selected region, the integral
// window the region between its function and the axis. The computation is
// engine/analysis/RegionMeasure.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/RegionMeasure.h"

class QLineEdit;
class QPlainTextEdit;

namespace kurvex {

class FDientich : public AnalysisDialog, public PickReceiver {
    Q_OBJECT
public:
    /// The pick code of the label button.
    static constexpr int LabelPickCode = 11;

    FDientich(F_Dothi& window, const RegionRecord& region);

    /// Computes the measure (on the worker) and shows it.
    void Open();

    QPlainTextEdit* BoundsBox() const { return m_bounds; }
    QLineEdit* ResultBox() const { return m_result; }
    QLineEdit* IntegrandBox() const { return m_integrand; }
    QPushButton* LabelButton() const { return m_label; }
    const RegionAnswer& Answer() const { return m_answer; }

    /// Places the label at the picked point and closes the window.
    void ReceivePick(int mode, double x, double y) override;

protected:
    void Relist() override;

private:
    RegionRecord m_region;
    RegionAnswer m_answer;
    bool m_computed = false;
    QLineEdit* m_integrand = nullptr;
    QPlainTextEdit* m_bounds = nullptr;
    QLineEdit* m_result = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    QPushButton* m_label = nullptr;
};

} // namespace kurvex
