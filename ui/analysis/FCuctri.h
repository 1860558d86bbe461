#pragma once
// The extrema window: the local maxima and minima (tab "Cực trị", list
// `kq(0)`) and the inflection points (tab "Điểm uốn", list `kq(1)`) of the
// selected "y=f(x)" or "x=f(y)" function, marked on the graph ("CD", "CT",
// "DU"); `Dung` places the checked ones as points in one undoable command.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Extrema.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace kurvex {

class FCuctri : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FCuctri(F_Dothi& window);

    void Compute();
    bool HasResult() const { return m_hasResult; }
    const ExtremaResult& Result() const { return m_result; }
    QTabWidget* Tabs() const { return m_tabs; }
    QListWidget* List(int which) const { return m_lists[which]; }
    QPushButton* PlaceButton() const { return m_place; }
    /// `Dung`: places the checked points.
    void PlaceChecked();

protected:
    void Relist() override;

private:
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_lists[2] = {};
    QLabel* m_note = nullptr;
    QPushButton* m_place = nullptr;
    ExtremaResult m_result;
    bool m_hasResult = false;
};

} // namespace kurvex
