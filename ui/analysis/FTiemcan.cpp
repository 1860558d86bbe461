// The asymptotes window.

#include "ui/analysis/FTiemcan.h"

#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Index 0 is vertical, 1 horizontal and 2 oblique; the same order is used by the result arrays in
// `Relist` and `PlaceChecked`.
const char* const ListNames[3] = {"TCD", "TCN", "TCX"};

} // namespace

FTiemcan::FTiemcan(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FTiemcan"), QString(), QStringLiteral("HTML\\tiem can.html"))
{
    setWindowTitle(QString::fromStdString(AsymptotesCaption(KindOf(Function()), Function().formula.toStdString())));
    // Each column puts a count label above its check-box list.
    auto* grid = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        m_labels[i] = new QLabel(BodyWidget());
        m_lists[i] = new QListWidget(BodyWidget());
        m_lists[i]->setObjectName(QString::fromLatin1(ListNames[i]));
        m_lists[i]->setMinimumSize(170, 160);
        grid->addWidget(m_labels[i], 0, i);
        grid->addWidget(m_lists[i], 1, i);
    }
    Body()->addLayout(grid);
    auto* place = new QPushButton(QStringLiteral("Dựng các đường tiệm cận được chọn"), BodyWidget());
    place->setObjectName(QStringLiteral("Dungtc"));
    Body()->addWidget(place);
    connect(place, &QPushButton::clicked, this, &FTiemcan::PlaceChecked);
    // Before any result, `Relist` fills the three lists from the empty result, leaves the labels
    // blank and draws nothing.
    Relist();
}

// Unlike the domain window, this interval is rounded to the "Lam tron" decimals; the worker lambda
// captures only copies of the query and format.
void FTiemcan::Compute()
{
    // The asymptotes read the visible range rounded to the "Lam tron" decimals.
    const AsymptotesQuery query{KindOf(Function()), Function().formula.toStdString(),
                                IntervalOf(Function(), IntervalRounding::Decimals)};
    const ResultFormat format = Format();
    Runner().Start<AsymptotesResult>(
        Parameters(),
        std::function<AsymptotesResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return FindAsymptotes(context, query, format, progress);
            }),
        std::function<void(AsymptotesResult&)>([this](AsymptotesResult& result) {
            // The result is stored and the flag set before `Relist`, which draws the lines only
            // when a result exists.
            m_result = std::move(result);
            m_hasResult = true;
            Relist();
            SetOpened();
        }));
}

void FTiemcan::Relist()
{
    // The order of these pointers matches `ListNames`, `m_lists` and `m_labels`.
    const ResultList* lists[3] = {&m_result.vertical, &m_result.horizontal, &m_result.oblique};
    if (m_hasResult)
        ListAsymptotes(Window().Evaluator(), m_result, Format());
    for (int i = 0; i < 3; ++i) {
        FillCheckList(m_lists[i], *lists[i]);
        m_labels[i]->setText(m_hasResult ? CaptionLine(*lists[i]) : QString());
    }
    if (!m_hasResult)
        return;
    // Each line drawn at once in "Mau ve 1" and the width "Net ve".
    RedrawSpace();
    std::vector<TemporaryMark> marks;
    for (const auto* lines : {&m_result.verticalLines, &m_result.horizontalLines, &m_result.obliqueLines})
        for (const LineFunction& line : *lines)
            marks.push_back(TemporaryMark::Curve(line.kind, line.formula, MarkColour(1),
                                                 Window().Config().markLineWidth));
    MarkCurves(marks);
}

void FTiemcan::PlaceChecked()
{
    // Same vertical, horizontal, oblique order as the lists, so row i of list k indexes line
    // vector k.
    const std::vector<LineFunction>* lines[3] = {&m_result.verticalLines, &m_result.horizontalLines,
                                                 &m_result.obliqueLines};
    std::vector<FunctionRecord> functions;
    for (int i = 0; i < 3; ++i)
        for (int row : CheckedRows(m_lists[i])) {
            // A checked row with no matching entry in its line vector is skipped instead of being
            // indexed.
            if (static_cast<std::size_t>(row) >= lines[i]->size())
                continue;
            const LineFunction& line = (*lines[i])[static_cast<std::size_t>(row)];
            // Each chosen line becomes a visible, unrestricted function in colour 1 with the mark
            // line width.
            FunctionRecord f;
            f.kind = QString::fromStdString(line.kind);
            f.formula = QString::fromStdString(line.formula);
            f.visible = true;
            f.restricted = false;
            f.lineWidth = Window().Config().markLineWidth;
            f.colour = MarkColour(1);
            functions.push_back(f);
        }
    // All chosen lines go to `PlaceFunctions` in a single call, and only when at least one was
    // checked.
    if (!functions.empty())
        PlaceFunctions(std::move(functions));
}

} // namespace kurvex
