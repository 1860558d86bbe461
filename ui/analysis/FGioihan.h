#pragma once
// The values window: value, derivative and limits at a point.
//
// "Luong gia, gioi han, dao ham ham so": the value box `gt1` takes a value of
// the variable (a constant expression, decimal comma accepted), or "++" and
// "--" through the buttons `vocuc`; `Toilui` steps it by one; `Canh` picks it
// on the graph. Every change recomputes the rows `gt2` … at once and marks
// the point on the graph; `Dung` places it. Polar and parametric curves show
// the coordinates of their point and have no limits, pick or infinity.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Values.h"

#include <QList>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kurvex {

class FGioihan : public AnalysisDialog, public PickReceiver {
    Q_OBJECT
public:
    explicit FGioihan(F_Dothi& window);

    /// `gt1` … `gt6` (as many as the kind has).
    QLineEdit* Box(int i) const { return m_boxes.value(i - 1); }
    int BoxCount() const { return m_boxes.size(); }
    QLabel* Label(int i) const { return m_labels.value(i - 1); }
    QPushButton* InfinityButton(int i) const { return m_vocuc[i]; }
    QPushButton* StepButton(int i) const { return m_toilui[i]; }
    QPushButton* PickButton() const { return m_canh; }
    QPushButton* PlaceButton() const { return m_dung; }
    const ValuesResult& Result() const { return m_result; }

    void ReceivePick(int mode, double x, double y) override;

public slots:
    /// `Dung`: places the point (message 12 when it is undefined).
    void PlacePoint();
    /// `Toilui`: the whole part of the value minus 1 (step -1) or plus 1.
    void Step(int step);
    /// `Canh`: hide and pick the value on the graph.
    void Pick();

protected:
    void Relist() override;

private:
    void Compute();

    CurveKind m_kind = CurveKind::YofX;
    EvaluatorContext m_context;  ///< the window's own: quick, on this thread
    std::string m_derivative;    ///< the derivative, found once
    ValuesResult m_result;
    QList<QLineEdit*> m_boxes;
    QList<QLabel*> m_labels;
    QPushButton* m_vocuc[2] = {};
    QPushButton* m_toilui[2] = {};
    QPushButton* m_canh = nullptr;
    QPushButton* m_dung = nullptr;
};

} // namespace kurvex
