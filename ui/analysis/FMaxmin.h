#pragma once
// The greatest and least values of the selected "y=f(x)" or "x=f(y)"
// function on the interval in the boxes `ctu` and `cden` (constant
// expressions; each may be picked on the graph with `Canh(0)` and
// `Canh(1)`). `Timmaxmin` computes again; the values show in `kqx(0)` and
// `kqx(1)`, their positions in the check-box lists `kqy(0)` and `kqy(1)`,
// with a line saying so when there is none. Message 30 follows the listing
// when the interval holds a pole or an edge of the domain. `Dung` places the
// checked positions as points "Max" and "Min".

#include "ui/analysis/AnalysisDialog.h"
#include "ui/window/PickReceiver.h"

#include "engine/analysis/MaxMin.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace kurvex {

class FMaxmin : public AnalysisDialog, public PickReceiver {
    Q_OBJECT
public:
    /// The pick mode of the two pick buttons.
    static constexpr int PickBound = 12;

    explicit FMaxmin(F_Dothi& window);

    /// `Timmaxmin`: reads the boxes and computes (false after a message).
    bool Compute();
    bool HasResult() const { return m_hasResult; }
    const MaxMinResult& Result() const { return m_result; }
    QLineEdit* FromBox() const { return m_bounds[0]; }
    QLineEdit* ToBox() const { return m_bounds[1]; }
    QPushButton* PickButton(int which) const { return m_pick[which]; }
    QLineEdit* ValueBox(int which) const { return m_values[which]; }
    QListWidget* PositionList(int which) const { return m_positions[which]; }
    QLabel* Note(int which) const { return m_notes[which]; }
    /// `Dung`: places the checked positions.
    void PlaceChecked();

    void ReceivePick(int mode, double x, double y) override;

protected:
    void Relist() override;
    void showEvent(QShowEvent* event) override;

private:
    void Pick(int which);

    QLineEdit* m_bounds[2] = {};
    QPushButton* m_pick[2] = {};
    QLabel* m_titles[2] = {};
    QLineEdit* m_values[2] = {};
    QListWidget* m_positions[2] = {};
    QLabel* m_notes[2] = {};
    int m_picking = -1;
    MaxMinResult m_result;
    bool m_hasResult = false;
    double m_from = 0.0;  ///< the interval of the result shown
    double m_to = 0.0;
};

} // namespace kurvex
