// The table of values.

#include "ui/analysis/FBanggiatri.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/AnalysisInput.h"
#include "engine/analysis/ResultFormat.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kurvex {

FBanggiatri::FBanggiatri(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FBanggiatri"), QString(), QStringLiteral("HTML\\bang gia tri.html"))
{
    // The kind sets the title, the variable letter after ∆ in the step label and which axis of the
    // view gives the default bounds.
    const CurveKind kind = KindOf(Function());
    setWindowTitle(QString::fromStdString(
        TableCaption(kind, Function().formula.toStdString(), Function().formula2.toStdString())));

    auto* frame = new QGroupBox(QStringLiteral("Giới hạn biến và bước nhảy giá trị"), BodyWidget());
    auto* boxes = new QGridLayout(frame);
    m_from = new QLineEdit(frame);
    m_from->setObjectName(QStringLiteral("t1"));
    m_to = new QLineEdit(frame);
    m_to->setObjectName(QStringLiteral("t2"));
    // Only the step gets a fixed start value here; the two bounds are filled at the end, once the
    // layout exists.
    m_step = new QLineEdit(QStringLiteral("0.5"), frame);
    m_step->setObjectName(QStringLiteral("t3"));
    boxes->addWidget(new QLabel(QStringLiteral("Từ"), frame), 0, 0);
    boxes->addWidget(m_from, 0, 1);
    boxes->addWidget(new QLabel(QStringLiteral("Đến"), frame), 0, 2);
    boxes->addWidget(m_to, 0, 3);
    boxes->addWidget(new QLabel(QStringLiteral("Bước nhảy giá trị ∆") + QChar::fromLatin1(VariableOf(kind)), frame),
                     0, 4);
    boxes->addWidget(m_step, 0, 5);
    Body()->addWidget(frame);

    m_grid = new QTableWidget(BodyWidget());
    m_grid->setObjectName(QStringLiteral("UniGrid1"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_grid->setMinimumSize(520, 260);
    Body()->addWidget(m_grid, 1);
    m_cut = new QLabel(BodyWidget());
    m_cut->setObjectName(QStringLiteral("Catbang"));
    m_cut->hide();
    Body()->addWidget(m_cut);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const char* name, const QString& text, const QString& tip) {
        auto* b = new QPushButton(text, BodyWidget());
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        buttons->addWidget(b);
        return b;
    };
    const QString placeTip = QStringLiteral("Dựng các điểm được chọn trong danh sách lên đồ thị");
    QPushButton* build = button("Taobang", QStringLiteral("Tạo bảng"), QString());
    // The help button would take Enter when it has the focus.
    HelpButton()->setAutoDefault(false);
    // Enter in a box builds the table.
    build->setDefault(true);
    connect(build, &QPushButton::clicked, this, [this] { Build(); });
    connect(button("Saochep", QStringLiteral("Sao chép"),
                   QStringLiteral("Sao chép tất cả giá trị tính được vào clipboard")),
            &QPushButton::clicked, this, &FBanggiatri::Copy);
    connect(button("Dungtatca", QStringLiteral("Dựng tất cả"), placeTip), &QPushButton::clicked, this,
            &FBanggiatri::PlaceAll);
    connect(button("Dungdiem", QStringLiteral("Dựng điểm"), placeTip), &QPushButton::clicked, this,
            &FBanggiatri::PlaceSelected);
    Body()->addLayout(buttons);

    // The bounds: the function's own interval, else the visible range of its
    // variable truncated toward zero (never the wide interval).
    const FunctionRecord& f = Function();
    // A restricted function tabulates its own domain as written; the view is only the fallback.
    if (f.restricted) {
        m_from->setText(QString::fromStdString(PlainNumber(f.domainFrom)));
        m_to->setText(QString::fromStdString(PlainNumber(f.domainTo)));
    } else {
        const CurrentView& v = Window().Graph()->View();
        // For an x=f(y) curve the variable runs up the vertical axis, so the bounds come from the
        // view's y range. Example: a view from -7.8 to 12.3 puts -7 and 12 in the boxes.
        const bool alongY = kind == CurveKind::XofY;
        m_from->setText(QString::fromStdString(PlainNumber(WholeTowardZero(alongY ? v.yMin : v.xMin))));
        m_to->setText(QString::fromStdString(PlainNumber(WholeTowardZero(alongY ? v.yMax : v.xMax))));
    }
    m_from->setFocus();
}

bool FBanggiatri::Build()
{
    // While a table is still being computed a second Build is refused with no message, rather than
    // giving up the run that is going.
    if (Runner().Running())
        return false;
    // The window's evaluator only reads the three constant expressions here, on the window's
    // thread; the table itself is computed by the worker with its own evaluator.
    EvaluatorContext& evaluator = Window().Evaluator();
    double from = 0.0;
    double to = 0.0;
    double step = 0.0;
    // The first box that is not a constant expression stops the chain; message 5 then leaves the
    // earlier table, grid and result untouched.
    if (!ReadTypedConstant(evaluator, m_from->text().toStdString(), from) ||
        !ReadTypedConstant(evaluator, m_to->text().toStdString(), to) ||
        !ReadTypedConstant(evaluator, m_step->text().toStdString(), step)) {
        ShowMessage(5, this);
        return false;
    }
    // A step of 0, or one that leads away from the end, is refused before any work starts.
    // Example: from 0 to 5 with step -1 is message 11.
    if (CheckTableSpan(from, to, step) != TableSpan::Ok) {
        ShowMessage(11, this);
        return false;
    }
    // Everything the worker needs is copied into the query and the format, so the worker lambda
    // never reads the dialog while it runs.
    const TableQuery query{KindOf(Function()), Function().formula.toStdString(), Function().formula2.toStdString(),
                           from, to, step};
    const ResultFormat format = Format();
    Runner().Start<TableResult>(
        Parameters(),
        std::function<TableResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return BuildTable(context, query, format, progress);
            }),
        std::function<void(TableResult&)>([this](TableResult& result) {
            // An invalid table from the worker is reported like bad input, and the previous result
            // stays.
            if (!result.valid) {
                ShowMessage(5, this);
                return;
            }
            // The result replaces the old one only on success; from then on Relist, Copy and the
            // two place buttons have a table to work on.
            m_result = std::move(result);
            m_hasResult = true;
            Relist();
            SetOpened();
        }));
    return true;
}

void FBanggiatri::Relist()
{
    // Before the first successful Build there is nothing to list, and the grid stays empty.
    if (!m_hasResult)
        return;
    // The exact forms are searched once per listing, never per repaint.
    ListTable(m_result, Format());
    m_grid->clear();
    // The grid is rebuilt from scratch: columns and headers from the result, then one row per
    // entry of `shown`, with one text per column.
    m_grid->setColumnCount(m_result.columns);
    QStringList headers;
    for (int c = 0; c < m_result.columns; ++c)
        headers << QString::fromStdString(m_result.headers[static_cast<std::size_t>(c)]);
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(static_cast<int>(m_result.shown.size()));
    for (int r = 0; r < static_cast<int>(m_result.shown.size()); ++r)
        for (int c = 0; c < m_result.columns; ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(QString::fromStdString(
                                      m_result.shown[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)])));
    // Selecting the first row gives the place-selected button a row even before the user clicks
    // one.
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
    // The label under the grid only shows when the result has cut lines to say.
    const QStringList cut = LineTexts(m_result.CutLines());
    m_cut->setText(cut.join(QLatin1Char('\n')));
    m_cut->setVisible(!cut.isEmpty());
}

void FBanggiatri::Copy()
{
    if (!m_hasResult)
        return;
    // The clipboard gets the result's whole copy text, not only what the grid shows.
    QGuiApplication::clipboard()->setText(QString::fromStdString(m_result.CopyText()));
}

void FBanggiatri::PlaceAll()
{
    // No table yet, or a table with no rows, is message 20.
    if (!m_hasResult || m_result.cells.empty()) {
        ShowMessage(20, this);
        return;
    }
    // Rows without two numbers are left out silently; the rest go in one
    // command after one capacity check.
    const std::vector<ResultPoint> points = m_result.Points();
    // When no row has two numbers, nothing is placed and no message shows.
    if (!points.empty())
        PlacePoints(points);
}

void FBanggiatri::PlaceSelected()
{
    if (!m_hasResult || m_result.cells.empty()) {
        ShowMessage(20, this);
        return;
    }
    // The current row is clamped into the table's rows: no current row (-1) becomes row 0, and a
    // row past the end becomes the last. Example: five rows and currentRow -1 place row 0.
    const int row = std::min(std::max(m_grid->currentRow(), 0), static_cast<int>(m_result.cells.size()) - 1);
    ResultPoint point;
    // A row without a readable point is message 12; otherwise that single point is placed.
    if (!m_result.RowPoint(static_cast<std::size_t>(row), point)) {
        ShowMessage(12, this);
        return;
    }
    PlacePoints({point});
}

} // namespace kurvex
