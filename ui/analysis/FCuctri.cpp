// The extrema window.

#include "ui/analysis/FCuctri.h"

#include "document/analysis/ResultText.h"
#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kurvex {

FCuctri::FCuctri(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FCuctri"), QString(), QStringLiteral("HTML\\tim cuc tri.html"))
{
    // Only the main formula goes into the title; formula2 is not used by this window.
    setWindowTitle(QString::fromStdString(ExtremaCaption(KindOf(Function()), Function().formula.toStdString())));
    m_tabs = new QTabWidget(BodyWidget());
    // Index 0 of `m_lists` is the extrema list and index 1 the inflection list, matching the order
    // of the tabs added below.
    for (int i = 0; i < 2; ++i) {
        m_lists[i] = new QListWidget(m_tabs);
        m_lists[i]->setObjectName(QStringLiteral("kq%1").arg(i));
        m_lists[i]->setMinimumSize(420, 220);
    }
    m_tabs->addTab(m_lists[0], QStringLiteral("Cực trị"));
    m_tabs->addTab(m_lists[1], QStringLiteral("Điểm uốn"));
    Body()->addWidget(m_tabs, 1);
    m_note = new QLabel(BodyWidget());
    m_note->hide();
    Body()->addWidget(m_note);
    m_place = new QPushButton(QStringLiteral("Dựng các điểm được chọn"), BodyWidget());
    m_place->setObjectName(QStringLiteral("Dung"));
    // The place button stays off until a listing holds at least one item in either list.
    m_place->setEnabled(false);
    Body()->addWidget(m_place);
    connect(m_place, &QPushButton::clicked, this, &FCuctri::PlaceChecked);
}

void FCuctri::Compute()
{
    // The search interval is the function's interval rounded to decimals, and the search step is
    // the precision step from the settings; both are copied into the query for the worker.
    const ExtremaQuery query{KindOf(Function()), Function().formula.toStdString(),
                             IntervalOf(Function(), IntervalRounding::Decimals), Window().Config().precisionStep};
    const ResultFormat format = Format();
    Runner().Start<ExtremaResult>(
        Parameters(),
        std::function<ExtremaResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return FindExtrema(context, query, format, progress);
            }),
        std::function<void(ExtremaResult&)>([this](ExtremaResult& result) {
            // Every result is accepted here; empty lists simply leave the place button disabled.
            m_result = std::move(result);
            m_hasResult = true;
            Relist();
            SetOpened();
        }));
}

void FCuctri::Relist()
{
    if (!m_hasResult)
        return;
    // The result is formatted again in the present format before the lists are refilled, and
    // FillCheckList keeps the check marks when the item counts match.
    ListExtrema(m_result, Format());
    FillCheckList(m_lists[0], m_result.extremaList);
    FillCheckList(m_lists[1], m_result.inflectionList);
    m_tabs->setTabText(0, CaptionLine(m_result.extremaList));
    m_tabs->setTabText(1, CaptionLine(m_result.inflectionList));
    m_place->setEnabled(m_lists[0]->count() + m_lists[1]->count() > 0);
    // The note is the last line of the result's text, shown when the result says the derivative is
    // missing.
    if (m_result.derivativeMissing) {
        m_note->setText(LineTexts(m_result.Lines()).last());
        m_note->show();
    }
    // The space is redrawn before marking, so the marks of an earlier listing go before both
    // lists' points are marked again.
    RedrawSpace();
    MarkPoints(m_result.extremaList.points);
    MarkPoints(m_result.inflectionList.points);
}

void FCuctri::PlaceChecked()
{
    // Checked extrema come first, then checked inflection points, each in list order, all placed
    // in one PlacePoints call.
    std::vector<ResultPoint> points = CheckedPoints(m_lists[0], m_result.extremaList);
    const std::vector<ResultPoint> more = CheckedPoints(m_lists[1], m_result.inflectionList);
    points.insert(points.end(), more.begin(), more.end());
    if (!points.empty())
        PlacePoints(points);
}

} // namespace kurvex
