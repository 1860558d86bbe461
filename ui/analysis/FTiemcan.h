#pragma once
// The asymptotes window: the vertical (`TCD`), horizontal (`TCN`) and
// oblique (`TCX`) asymptotes of the selected "y=f(x)" or "x=f(y)" function
// in three check-box lists with their counts, drawn at once as temporary
// lines; `Dungtc` adds the checked ones to the current space as functions,
// all in one undoable command (message 20 and nothing added when they do
// not fit).

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Asymptotes.h"

class QLabel;
class QListWidget;

namespace kurvex {

class FTiemcan : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FTiemcan(F_Dothi& window);

    void Compute();
    bool HasResult() const { return m_hasResult; }
    const AsymptotesResult& Result() const { return m_result; }
    QListWidget* List(int which) const { return m_lists[which]; }
    QLabel* Label(int which) const { return m_labels[which]; }
    /// `Dungtc`: adds the checked lines as functions.
    void PlaceChecked();

protected:
    void Relist() override;

private:
    QListWidget* m_lists[3] = {};
    QLabel* m_labels[3] = {};
    AsymptotesResult m_result;
    bool m_hasResult = false;
};

} // namespace kurvex
