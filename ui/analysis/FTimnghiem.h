#pragma once
// The roots window: the zeros of the selected function and its intercept.
//
// "Tim nghiem ham so y=…": the roots of a "y=f(x)" or "x=f(y)" function on
// its analysis interval in the first tab `kq`, its intercept with the other
// axis in the second tab `kq2`, every item checked; markers on the graph at
// the roots; "Dựng điểm được chọn" places the checked items as points. The
// computation runs once, on opening; the settings controls only list again.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Roots.h"

class QListWidget;
class QPushButton;
class QTabWidget;

namespace kurvex {

class FTimnghiem : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FTimnghiem(F_Dothi& window);

    QListWidget* RootList() const { return m_kq; }
    QListWidget* InterceptList() const { return m_kq2; }
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* PlaceButton() const { return m_dung; }
    const RootsResult& Result() const { return m_result; }

public slots:
    /// "Dựng điểm được chọn": the checked roots (colour 1) and the checked
    /// intercept (colour 2) as points of the current space.
    void PlaceChecked();

protected:
    void Relist() override;

private:
    void Compute();
    void Show(RootsResult& result);

    RootsResult m_result;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_kq = nullptr;
    QListWidget* m_kq2 = nullptr;
    QPushButton* m_dung = nullptr;
};

} // namespace kurvex
