// The greatest and least values on an interval.

#include "ui/analysis/FMaxmin.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/AnalysisInput.h"
#include "ui/analysis/AnalysisLists.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

FMaxmin::FMaxmin(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FMaxmin"), QString(), QStringLiteral("HTML\\max min.html"))
{
    const CurveKind kind = KindOf(Function());
    setWindowTitle(QString::fromStdString(MaxMinCaption(kind, Function().formula.toStdString())));
    // The function's variable: y for x=f(y), otherwise x. It is used in the captions below.
    const QString v = kind == CurveKind::XofY ? QStringLiteral("y") : QStringLiteral("x");

    auto* grid = new QGridLayout;
    const QString boundNames[2] = {QStringLiteral("ctu"), QStringLiteral("cden")};
    const QString boundLabels[2] = {QStringLiteral("Từ"), QStringLiteral("Đến")};
    for (int i = 0; i < 2; ++i) {
        m_bounds[i] = new QLineEdit(BodyWidget());
        m_bounds[i]->setObjectName(boundNames[i]);
        m_pick[i] = new QPushButton(QStringLiteral("↖"), BodyWidget());
        m_pick[i]->setObjectName(QStringLiteral("Canh%1").arg(i));
        m_pick[i]->setToolTip(QStringLiteral("Chọn trên đồ thị"));
        m_pick[i]->setFixedWidth(32);
        // Grid columns: "Từ" takes columns 0–2 and "Đến" columns 3–5, each as label, box and pick
        // button. The find button sits in column 6.
        grid->addWidget(new QLabel(boundLabels[i], BodyWidget()), 0, 3 * i);
        grid->addWidget(m_bounds[i], 0, 3 * i + 1);
        grid->addWidget(m_pick[i], 0, 3 * i + 2);
        // `i` is captured by value so each pick button fills its own bound.
        connect(m_pick[i], &QPushButton::clicked, this, [this, i] { Pick(i); });
    }
    auto* find = new QPushButton(QStringLiteral("Tìm giá trị"), BodyWidget());
    find->setObjectName(QStringLiteral("Timmaxmin"));
    // The help button would take Enter when it has the focus.
    HelpButton()->setAutoDefault(false);
    // Enter in a box computes again.
    find->setDefault(true);
    grid->addWidget(find, 0, 6);
    connect(find, &QPushButton::clicked, this, [this] { Compute(); });

    const QString valueLabels[2] = {QStringLiteral("max f(%1) =").arg(v), QStringLiteral("min f(%1) =").arg(v)};
    for (int i = 0; i < 2; ++i) {
        // The maximum side spans columns 0–2 and the minimum side columns 4–6, leaving column 3
        // between them.
        const int column = 4 * i;
        m_titles[i] = new QLabel(i == 0 ? QStringLiteral("Giá trị lớn nhất") : QStringLiteral("Giá trị nhỏ nhất"),
                                 BodyWidget());
        m_values[i] = new QLineEdit(BodyWidget());
        m_values[i]->setObjectName(QStringLiteral("kqx%1").arg(i));
        m_values[i]->setReadOnly(true);
        m_positions[i] = new QListWidget(BodyWidget());
        m_positions[i]->setObjectName(QStringLiteral("kqy%1").arg(i));
        m_positions[i]->setMinimumSize(200, 140);
        m_notes[i] = new QLabel(BodyWidget());
        m_notes[i]->setWordWrap(true);
        grid->addWidget(m_titles[i], 1, column, 1, 3);
        grid->addWidget(new QLabel(valueLabels[i], BodyWidget()), 2, column);
        grid->addWidget(m_values[i], 2, column + 1, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("tại %1=").arg(v), BodyWidget()), 3, column);
        grid->addWidget(m_positions[i], 3, column + 1, 1, 2);
        grid->addWidget(m_notes[i], 4, column, 1, 3);
    }
    Body()->addLayout(grid);
    auto* place = new QPushButton(QStringLiteral("Dựng các điểm được chọn"), BodyWidget());
    place->setObjectName(QStringLiteral("Dung"));
    Body()->addWidget(place);
    connect(place, &QPushButton::clicked, this, &FMaxmin::PlaceChecked);

    // The boxes start on the function's own interval, the wide interval or
    // the visible range truncated toward zero.
    const AnalysisInterval interval = IntervalOf(Function(), IntervalRounding::WholeTowardZero);
    // The boxes start as plain numbers of the chosen interval, so `Compute` can read them back.
    m_bounds[0]->setText(QString::fromStdString(PlainNumber(interval.from)));
    m_bounds[1]->setText(QString::fromStdString(PlainNumber(interval.to)));
    m_bounds[0]->setFocus();
}

bool FMaxmin::Compute()
{
    // A second request while the worker runs is refused and returns false.
    if (Runner().Running())
        return false;
    double from = 0.0;
    double to = 0.0;
    // Both bounds must read as constants; otherwise message 5 appears and nothing starts.
    if (!ReadTypedConstant(Window().Evaluator(), m_bounds[0]->text().toStdString(), from) ||
        !ReadTypedConstant(Window().Evaluator(), m_bounds[1]->text().toStdString(), to)) {
        ShowMessage(5, this);
        return false;
    }
    // Equal bounds pass; only a reversed interval gives message 11.
    if (from > to) {
        ShowMessage(11, this);
        return false;
    }
    const MaxMinQuery query{KindOf(Function()), Function().formula.toStdString(), from, to,
                            Window().Config().precisionStep};
    const ResultFormat format = Format();
    Runner().Start<MaxMinResult>(
        Parameters(),
        std::function<MaxMinResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return FindMaxMin(context, query, format, progress);
            }),
        std::function<void(MaxMinResult&)>([this, from, to](MaxMinResult& result) {
            m_result = std::move(result);
            m_hasResult = true;
            m_from = from;
            m_to = to;
            Relist();
            SetOpened();
            // The warning comes after the listing, which stays.
            if (m_result.warnPoles)
                ShowMessage(30, this);
        }));
    return true;
}

void FMaxmin::Relist()
{
    if (!m_hasResult)
        return;
    ListMaxMin(m_result, Format());
    // Index 0 is the maximum side and 1 the minimum, so one loop fills both columns alike.
    const ResultList* lists[2] = {&m_result.maximumList, &m_result.minimumList};
    const std::string* texts[2] = {&m_result.maximumText, &m_result.minimumText};
    const Extreme* extremes[2] = {&m_result.maximum, &m_result.minimum};
    // The lines of each side are its caption, then the value and positions
    // or the one line saying that there is none: the greatest value's is
    // the second line, the least value's the last.
    const std::vector<ResultLine>& lines = m_result.Lines();
    for (int i = 0; i < 2; ++i) {
        FillCheckList(m_positions[i], *lists[i]);
        m_values[i]->setText(QString::fromStdString(*texts[i]));
        m_titles[i]->setText(CaptionLine(*lists[i]));
        // A note appears only when that extreme does not exist and at least two lines exist. The
        // maximum side shows the second line and the minimum side the last.
        m_notes[i]->setText(extremes[i]->exists || lines.size() < 2 ? QString()
                                                                   : LineText(i == 0 ? lines[1] : lines.back()));
    }
    // The redraw clears earlier shading and marks before this result's are drawn.
    RedrawSpace();
    // With "Ve bien gioi han" the graph is dimmed outside the interval the
    // values were sought in, across x for y=f(x) and across y for x=f(y).
    if (Window().Config().drawRegionBoundary)
        MarkCurves({TemporaryMark::Shade(std::string(KindText(m_result.kind)), m_from, m_to)});
    MarkPoints(m_result.maximumList.points);
    MarkPoints(m_result.minimumList.points);
}

void FMaxmin::Pick(int which)
{
    // Records which bound the pick fills and disables its button until the window shows again.
    m_picking = which;
    m_pick[which]->setEnabled(false);
    const bool alongY = KindOf(Function()) == CurveKind::XofY;
    StartPick(PickBound, !alongY, alongY);
}

void FMaxmin::showEvent(QShowEvent* event)
{
    // Shown again after a pick, delivered or cancelled: the buttons are back.
    m_picking = -1;
    // Runs after `ReceivePick` has used `m_picking`, because the pick delivers its point before
    // the window reappears.
    for (QPushButton* b : m_pick)
        b->setEnabled(true);
    AnalysisDialog::showEvent(event);
}

void FMaxmin::ReceivePick(int mode, double x, double y)
{
    // Picks with another code are ignored, as is any pick when no bound is waiting.
    if (mode != PickBound || m_picking < 0)
        return;
    const double value = KindOf(Function()) == CurveKind::XofY ? y : x;
    m_bounds[m_picking]->setText(QString::fromStdString(PlainNumber(value)));
}

void FMaxmin::PlaceChecked()
{
    // Checked maximum positions come first, then checked minimum positions. Nothing is placed when
    // none is checked.
    std::vector<ResultPoint> points = CheckedPoints(m_positions[0], m_result.maximumList);
    const std::vector<ResultPoint> more = CheckedPoints(m_positions[1], m_result.minimumList);
    points.insert(points.end(), more.begin(), more.end());
    if (!points.empty())
        PlacePoints(points);
}

} // namespace kurvex
