// The fixed-points window: the points every member of a family passes through.

#include "ui/analysis/FDiemcodinh.h"

#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

// Builds a count label, the check list `kq` and a grid label, then starts the search on the worker
// at once. Results arrive only through the completion handler below, so the window stays unopened
// until a valid answer comes back.
FDiemcodinh::FDiemcodinh(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FDiemcodinh"), QStringLiteral("Tim diem co dinh"),
                     QStringLiteral("HTML\\diemcodinh.html"))
{
    m_count = new QLabel(BodyWidget());
    m_count->setObjectName(QStringLiteral("Label1"));
    m_kq = new QListWidget(BodyWidget());
    m_kq->setObjectName(QStringLiteral("kq"));
    m_grid = new QLabel(BodyWidget());
    // Hidden until `Relist` finds `gridCut` set in a result. The label then shows the result's
    // grid line.
    m_grid->hide();
    Body()->insertWidget(0, m_count);
    Body()->insertWidget(1, m_kq, 1);
    Body()->insertWidget(2, m_grid);
    m_dung = new QPushButton(QStringLiteral("Dựng điểm được chọn"), this);
    m_dung->setObjectName(QStringLiteral("Dung"));
    // Stays disabled until `Relist` fills at least one row, so an empty or failed search leaves
    // nothing to place.
    m_dung->setEnabled(false);
    ButtonRow()->addWidget(m_dung);
    connect(m_dung, &QPushButton::clicked, this, &FDiemcodinh::PlaceChecked);
    resize(420, 360);

    // The grid runs over the visible range in the function's variable.
    const FunctionRecord& f = Function();
    const CurrentView& view = window.Graph()->View();
    FixedPointsQuery query;
    query.kind = KindOf(f);
    query.formula = f.formula.toStdString();
    query.parameters = FamilyParametersOf(window.Doc());
    // The grid covers the visible range of the function's own variable. With x from -5 to 5 and y
    // from -3 to 3 on screen, an x=f(y) family is searched over -3…3 and any other kind over -5…5.
    query.from = query.kind == CurveKind::XofY ? view.yMin : view.xMin;
    query.to = query.kind == CurveKind::XofY ? view.yMax : view.xMax;
    const ResultFormat format = Format();
    // The worker lambda captures the query and format by value, since it runs off this thread. The
    // completion lambda alone touches `this`.
    Runner().Start<FixedPointsResult>(
        Parameters(),
        [query, format](EvaluatorContext& context, const Progress& progress) {
            return FindFixedPoints(context, query, format, progress);
        },
        [this](FixedPointsResult& result) {
            m_result = std::move(result);
            // Relisting comes before the validity test, so the list, labels and button are
            // refreshed even for an invalid result. Only then does message 5 appear, with no marks
            // and no opening.
            Relist();
            if (!m_result.valid) {
                ShowMessage(5, this);
                return;
            }
            MarkPoints(m_result.list.points);
            SetOpened();
        });
}

void FDiemcodinh::Relist()
{
    // Formats the result with the current format. Every text shown below comes from these lines,
    // so a format change only needs this method again.
    ListFixedPoints(m_result, Format());
    FillCheckList(m_kq, m_result.list);
    m_count->setText(LineText(m_result.list.caption));
    m_grid->setText(LineText(m_result.gridLine));
    m_grid->setVisible(m_result.gridCut);
    // Enabled exactly when the list has rows.
    m_dung->setEnabled(m_kq->count() > 0);
}

void FDiemcodinh::PlaceChecked()
{
    // Only the rows left checked in `kq` are placed.
    PlacePoints(CheckedPoints(m_kq, m_result.list));
}

} // namespace kurvex
