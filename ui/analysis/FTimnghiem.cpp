// The roots window: the zeros of the selected function and its intercept.

#include "ui/analysis/FTimnghiem.h"

#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"

#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kurvex {

// The constructor builds both tabs and a disabled "Dung" button, lists the empty result, then
// starts the search right away.
FTimnghiem::FTimnghiem(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FTimnghiem"), QString(), QStringLiteral("HTML\\tim nghiem.html"))
{
    const FunctionRecord& f = Function();
    setWindowTitle(QString::fromStdString(RootsCaption(KindOf(f), f.formula.toStdString())));
    m_tabs = new QTabWidget(BodyWidget());
    m_kq = new QListWidget(m_tabs);
    m_kq->setObjectName(QStringLiteral("kq"));
    m_kq2 = new QListWidget(m_tabs);
    m_kq2->setObjectName(QStringLiteral("kq2"));
    m_tabs->addTab(m_kq, QString());
    m_tabs->addTab(m_kq2, QString());
    Body()->insertWidget(0, m_tabs, 1);
    m_dung = new QPushButton(QStringLiteral("Dựng điểm được chọn"), this);
    m_dung->setObjectName(QStringLiteral("Dung"));
    m_dung->setEnabled(false);
    ButtonRow()->addWidget(m_dung);
    connect(m_dung, &QPushButton::clicked, this, &FTimnghiem::PlaceChecked);
    resize(420, 360);
    // The empty tabs until the result arrives (or when the search is stopped).
    m_result.kind = KindOf(f);
    Relist();
    Compute();
}

// The interval is rounded to the "Lam tron" decimals; the completion callback hands the result to
// `Show`.
void FTimnghiem::Compute()
{
    const FunctionRecord& f = Function();
    RootsQuery query;
    query.kind = KindOf(f);
    query.formula = f.formula.toStdString();
    query.interval = IntervalOf(f, IntervalRounding::Decimals);
    query.precision = Window().Config().precisionStep;
    const ResultFormat format = Format();
    Runner().Start<RootsResult>(
        Parameters(),
        [query, format](EvaluatorContext& context, const Progress& progress) {
            return FindRoots(context, query, format, progress);
        },
        [this](RootsResult& result) { Show(result); });
}

// The result replaces the stored one before validity is checked, so an invalid search shows
// message 5, draws no markers and leaves the window not marked opened.
void FTimnghiem::Show(RootsResult& result)
{
    m_result = std::move(result);
    if (!m_result.valid) {
        ShowMessage(5, this);
        return;
    }
    Relist();
    // Markers only after a full computation: at every root, in colour 1.
    MarkPoints(m_result.rootList.points);
    SetOpened();
}

void FTimnghiem::Relist()
{
    // The stored result is formatted again, then both lists and the two tab captions are rebuilt
    // from it.
    ListRoots(m_result, Format());
    FillCheckList(m_kq, m_result.rootList);
    FillCheckList(m_kq2, m_result.interceptList);
    m_tabs->setTabText(0, LineText(m_result.rootList.caption));
    m_tabs->setTabText(1, LineText(m_result.interceptList.caption));
    // The button is enabled when either tab holds at least one item.
    m_dung->setEnabled(m_kq->count() > 0 || m_kq2->count() > 0);
}

void FTimnghiem::PlaceChecked()
{
    // Checked roots come first and the checked intercept after them, placed together by one
    // `PlacePoints` call.
    std::vector<ResultPoint> points = CheckedPoints(m_kq, m_result.rootList);
    const std::vector<ResultPoint> intercept = CheckedPoints(m_kq2, m_result.interceptList);
    points.insert(points.end(), intercept.begin(), intercept.end());
    PlacePoints(points);
}

} // namespace kurvex
