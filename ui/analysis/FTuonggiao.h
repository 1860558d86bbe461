#pragma once
// The intersections window: the common points of the selected function and
// a second function of its space.
//
// "Khao sat tuong giao ham so y=… va...": the combo `Hamso2` lists the other
// "y=f(x)" and "x=f(y)" functions of the space; choosing one computes the
// intersections (on the selected function's analysis interval), lists them
// checked in `kq` with the count line, and marks them on the graph.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Intersections.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kurvex {

class FTuonggiao : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FTuonggiao(F_Dothi& window);

    QComboBox* SecondFunction() const { return m_hamso2; }
    QListWidget* List() const { return m_kq; }
    QLabel* CountLabel() const { return m_count; }
    QPushButton* PlaceButton() const { return m_dung; }
    const IntersectionsResult& Result() const { return m_result; }

public slots:
    /// Computes the intersections with the function at `index` of `Hamso2`.
    void ChooseSecond(int index);
    /// "Dựng điểm được chọn".
    void PlaceChecked();

protected:
    void Relist() override;

private:
    IntersectionsResult m_result;
    QList<int> m_candidates;  ///< the record index of each entry of Hamso2
    QComboBox* m_hamso2 = nullptr;
    QLabel* m_count = nullptr;
    QListWidget* m_kq = nullptr;
    QPushButton* m_dung = nullptr;
};

} // namespace kurvex
