#pragma once
// The fixed-points window: the points every member of a family passes through.
//
// "Tim diem co dinh": the selected function's formula is a family when it
// depends on parameters of the document; each is varied over its range and
// the points of the 0.01 grid of the visible range that every member shares
// are listed checked, marked "DCD" on the graph and placed as points named
// "DCD". The computation runs once, on opening.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/FixedPoints.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kurvex {

class FDiemcodinh : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FDiemcodinh(F_Dothi& window);

    QListWidget* List() const { return m_kq; }
    QLabel* CountLabel() const { return m_count; }
    QLabel* GridLabel() const { return m_grid; }
    QPushButton* PlaceButton() const { return m_dung; }
    const FixedPointsResult& Result() const { return m_result; }

public slots:
    /// "Dựng điểm được chọn".
    void PlaceChecked();

protected:
    void Relist() override;

private:
    FixedPointsResult m_result;
    QLabel* m_count = nullptr;
    QLabel* m_grid = nullptr;
    QListWidget* m_kq = nullptr;
    QPushButton* m_dung = nullptr;
};

} // namespace kurvex
