// The intersections window: the common points of two functions of a space.

#include "ui/analysis/FTuonggiao.h"

#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

// The constructor only lists the candidate second functions; nothing is computed until one is
// chosen.
FTuonggiao::FTuonggiao(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FTuonggiao"), QString(), QStringLiteral("HTML\\tuong giao.html"))
{
    const FunctionRecord& f = Function();
    setWindowTitle(QString::fromStdString(IntersectionsCaption(KindOf(f), f.formula.toStdString())));

    m_hamso2 = new QComboBox(BodyWidget());
    m_hamso2->setObjectName(QStringLiteral("Hamso2"));
    const Document& doc = window.Doc();
    // Document functions are numbered from 1 to `functionCount()` inclusive; the selected
    // function, functions of other spaces and kinds other than "y=f(x)" and "x=f(y)" are skipped.
    for (int i = 1; i <= doc.functionCount(); ++i) {
        const FunctionRecord& g = doc.functions[i];
        if (i == FunctionIndex() || g.space != f.space || (g.kind != KindYofX && g.kind != KindXofY))
            continue;
        m_hamso2->addItem(QString::fromStdString(CurveText(KindOf(g), g.formula.toStdString())));
        // `m_candidates` maps combo row to document index; example: with functions 1 to 4, the
        // selected one 2 and function 3 in another space, rows 0 and 1 map to 1 and 4.
        m_candidates << i;
    }
    // Nothing is chosen yet: choosing computes.
    m_hamso2->setCurrentIndex(-1);
    m_hamso2->setPlaceholderText(QStringLiteral("Chọn hàm số thứ hai..."));
    m_count = new QLabel(BodyWidget());
    m_count->setObjectName(QStringLiteral("Label1"));
    m_kq = new QListWidget(BodyWidget());
    m_kq->setObjectName(QStringLiteral("kq"));
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QString::fromStdString(IntersectionsCaption(KindOf(f), f.formula.toStdString())),
                              BodyWidget()));
    row->addWidget(m_hamso2, 1);
    Body()->insertLayout(0, row);
    Body()->insertWidget(1, m_count);
    Body()->insertWidget(2, m_kq, 1);
    m_dung = new QPushButton(QStringLiteral("Dựng điểm được chọn"), this);
    m_dung->setObjectName(QStringLiteral("Dung"));
    m_dung->setEnabled(false);
    ButtonRow()->addWidget(m_dung);
    // `activated` fires whenever the user chooses an item, even the same one again, so choosing
    // again computes again.
    connect(m_hamso2, &QComboBox::activated, this, &FTuonggiao::ChooseSecond);
    connect(m_dung, &QPushButton::clicked, this, &FTuonggiao::PlaceChecked);
    resize(480, 360);
    Relist();
    // Here the settings controls only store the settings until a function is chosen.
    SetOpened();
}

// A row outside the candidates is ignored, and the stored document index is checked with `Valid`
// before it is used.
void FTuonggiao::ChooseSecond(int index)
{
    if (index < 0 || index >= m_candidates.size())
        return;
    const Document& doc = Window().Doc();
    const int other = m_candidates[index];
    if (!doc.functions.Valid(other))
        return;
    const FunctionRecord& f = Function();
    const FunctionRecord& g = doc.functions[other];
    IntersectionsQuery query;
    // Each function is searched on its own interval, both rounded to the "Lam tron" decimals.
    query.first = {KindOf(f), f.formula.toStdString(), IntervalOf(f, IntervalRounding::Decimals)};
    query.second = {KindOf(g), g.formula.toStdString(), IntervalOf(g, IntervalRounding::Decimals)};
    query.precision = Window().Config().precisionStep;
    // The marks of an earlier choice go.
    RedrawSpace();
    const ResultFormat format = Format();
    Runner().Start<IntersectionsResult>(
        Parameters(),
        [query, format](EvaluatorContext& context, const Progress& progress) {
            return FindIntersections(context, query, format, progress);
        },
        [this](IntersectionsResult& result) {
            m_result = std::move(result);
            // A new pair: every item checked again, whatever the last list held.
            m_kq->clear();
            // The list is refreshed even for an invalid result, so the old pair's items never stay
            // on screen beside the message.
            Relist();
            if (!m_result.valid) {
                ShowMessage(5, this);
                return;
            }
            // Markers are drawn only for a valid result, in the order the list holds its points.
            MarkPoints(m_result.list.points);
        });
}

void FTuonggiao::Relist()
{
    ListIntersections(m_result, Format());
    FillCheckList(m_kq, m_result.list);
    m_count->setText(LineText(m_result.list.caption));
    // The place button follows the computed x values, not the number of list rows.
    m_dung->setEnabled(!m_result.x.empty());
}

void FTuonggiao::PlaceChecked()
{
    // An empty list gives message 12 instead of placing nothing.
    if (m_kq->count() == 0) {
        ShowMessage(12, this);
        return;
    }
    PlacePoints(CheckedPoints(m_kq, m_result.list));
}

} // namespace kurvex
