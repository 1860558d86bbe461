#pragma once
// The integral window "Tính tích phân xác định": the definite integral of the
// selected "y=f(x)" or "x=f(y)" function between two bounds (typed, chosen
// from the roots of the function or picked on the graph), with its parts
// above and below the axis (right and left of it for "x=f(y)"), the region
// hatched on the graph and the picture dimmed outside the bounds. A
// divergent integral, or a function undefined on part of the interval,
// shows no number but a line that says so. The computation is
// engine/analysis/Integral.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Integral.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace kurvex {

class FTichphan : public AnalysisDialog, public PickReceiver {
    Q_OBJECT
public:
    /// The pick code of the bound buttons.
    static constexpr int BoundPickCode = 15;

    explicit FTichphan(F_Dothi& window);

    /// Fills the bounds and their choices (the roots, searched on the worker)
    /// and then computes the integral.
    void Open();
    /// "Tính tích phân": reads the bounds and computes.
    void Compute();

    QComboBox* LowerBound() const { return m_from; }
    QComboBox* UpperBound() const { return m_to; }
    QPlainTextEdit* ResultBox() const { return m_result; }
    QLineEdit* FormulaBox() const { return m_t3; }
    const IntegralAnswer& Answer() const { return m_answer; }

    void ReceivePick(int mode, double x, double y) override;

signals:
    /// "Diện tích miền phẳng": the area window for the region between the
    /// function and the axis over the bounds (this window closes).
    void areaRequested(const RegionRecord& region);

protected:
    void Relist() override;

private:
    CurveKind Kind() const;

    IntegralAnswer m_answer;
    bool m_computed = false;  ///< m_answer holds a computed integral
    int m_pickBox = 0;
    QComboBox* m_from = nullptr;
    QComboBox* m_to = nullptr;
    QLineEdit* m_t1 = nullptr;
    QLineEdit* m_t2 = nullptr;
    QLineEdit* m_t3 = nullptr;
    QPlainTextEdit* m_result = nullptr;
    QPushButton* m_compute = nullptr;
    QPushButton* m_area = nullptr;
};

} // namespace kurvex
