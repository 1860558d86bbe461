#pragma once
// The table of values: the selected function tabulated from `t1` to `t2` by
// the step `t3` in the grid `UniGrid1` (at most 255 rows; a line under the
// grid says when the interval holds more). `Saochep` copies the table to the
// clipboard, `Dungtatca` places every row as a point and `Dungdiem` the
// selected row, each as one undoable command.
//
// The bounds and the step are constant expressions («pi/2»); a text that is
// none is message 5, a step of 0 or one that leads away from the end is
// message 11, and the table stays as it was.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/ValueTable.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace kurvex {

class FBanggiatri : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FBanggiatri(F_Dothi& window);

    /// `Taobang`: reads the boxes and builds the table (false after a message).
    bool Build();
    QLineEdit* FromBox() const { return m_from; }
    QLineEdit* ToBox() const { return m_to; }
    QLineEdit* StepBox() const { return m_step; }
    QTableWidget* Grid() const { return m_grid; }
    QLabel* CutLabel() const { return m_cut; }
    bool HasResult() const { return m_hasResult; }
    const TableResult& Result() const { return m_result; }
    /// `Saochep`, `Dungtatca`, `Dungdiem`.
    void Copy();
    void PlaceAll();
    void PlaceSelected();

protected:
    void Relist() override;

private:
    QLineEdit* m_from = nullptr;
    QLineEdit* m_to = nullptr;
    QLineEdit* m_step = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_cut = nullptr;
    TableResult m_result;
    bool m_hasResult = false;
};

} // namespace kurvex
