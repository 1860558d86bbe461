// The values window: value, derivative and limits at a point.

#include "ui/analysis/FGioihan.h"

#include "ui/dialogs/FDiden.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"
#include "document/model/BatchAdd.h"
#include "engine/analysis/AnalysisInput.h"
#include "engine/calculus/Differentiate.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

// The pick code of the values window.
constexpr int ValuesPick = 28;

} // namespace

FGioihan::FGioihan(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FGioihan"), QString::fromLatin1(ValuesCaption),
                     QStringLiteral("HTML\\tinh gia tri hs.html"))
{
    const FunctionRecord& f = Function();
    m_kind = KindOf(f);
    // The window evaluates on its own context with the document's parameters. `Compute` therefore
    // runs synchronously, with no worker.
    m_context.parameters = Parameters();
    // The derivative is found once here, only for Cartesian kinds. Other kinds keep an empty
    // derivative string.
    if (IsCartesian(m_kind))
        m_derivative = Differentiate(FormulaInX(f.formula.toStdString(), m_kind), m_context.parameters);

    auto* grid = new QGridLayout;
    // There is one caption row and one box per row the kind defines, so the box count varies with
    // the kind.
    const std::vector<ResultLine> rows = ValueRows(m_kind);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = static_cast<int>(i);
        QString caption = CaptionText(rows[i]);
        // The limit rows write the approach under "lim".
        if (!rows[i].below.empty())
            caption += QStringLiteral("\n") + QString(caption.indexOf(QStringLiteral("lim")), QLatin1Char(' ')) +
                       QString::fromStdString(rows[i].below);
        auto* label = new QLabel(caption, BodyWidget());
        auto* box = new QLineEdit(BodyWidget());
        box->setObjectName(QStringLiteral("gt%1").arg(r + 1));
        // Only the first box, the point, is editable; every later box is output.
        box->setReadOnly(r > 0);
        grid->addWidget(label, r, 0);
        grid->addWidget(box, r, 1);
        // Kept in row order, so `Box(i)` maps 1-based names `gt1`, `gt2`… onto these lists.
        m_labels << label;
        m_boxes << box;
    }
    Body()->insertLayout(0, grid);

    auto* tools = new QHBoxLayout;
    m_toilui[0] = new QPushButton(QStringLiteral("<"), BodyWidget());
    m_toilui[1] = new QPushButton(QStringLiteral(">"), BodyWidget());
    m_vocuc[0] = new QPushButton(QStringLiteral("+∞"), BodyWidget());
    m_vocuc[1] = new QPushButton(QStringLiteral("-∞"), BodyWidget());
    m_canh = new QPushButton(QStringLiteral("Chọn trên đồ thị"), BodyWidget());
    for (int i = 0; i < 2; ++i) {
        m_toilui[i]->setObjectName(QStringLiteral("Toilui%1").arg(i));
        m_vocuc[i]->setObjectName(QStringLiteral("vocuc%1").arg(i));
    }
    m_canh->setObjectName(QStringLiteral("Canh"));
    m_toilui[0]->setToolTip(QStringLiteral("Giá trị nguyên liền trước"));
    m_toilui[1]->setToolTip(QStringLiteral("Giá trị nguyên liền sau"));
    m_vocuc[0]->setToolTip(QStringLiteral("Dương vô cực"));
    m_vocuc[1]->setToolTip(QStringLiteral("Âm vô cực"));
    tools->addWidget(m_toilui[0]);
    tools->addWidget(m_toilui[1]);
    tools->addWidget(m_vocuc[0]);
    tools->addWidget(m_vocuc[1]);
    tools->addWidget(m_canh);
    tools->addStretch(1);
    Body()->insertLayout(1, tools);
    // Only Cartesian functions have limits, picks and infinity.
    const bool cartesian = IsCartesian(m_kind);
    // Polar and parametric kinds get no infinity or pick buttons, only stepping.
    m_vocuc[0]->setVisible(cartesian);
    m_vocuc[1]->setVisible(cartesian);
    m_canh->setVisible(cartesian);

    m_dung = new QPushButton(QStringLiteral("Dựng điểm"), this);
    m_dung->setObjectName(QStringLiteral("Dung"));
    ButtonRow()->addWidget(m_dung);

    // Every text change, whether typed, stepped, set by an infinity button or picked, recomputes
    // all rows.
    connect(m_boxes[0], &QLineEdit::textChanged, this, &FGioihan::Compute);
    // "++" and "--" are the texts passed to the engine for plus and minus infinity.
    connect(m_vocuc[0], &QPushButton::clicked, this, [this] { m_boxes[0]->setText(QStringLiteral("++")); });
    connect(m_vocuc[1], &QPushButton::clicked, this, [this] { m_boxes[0]->setText(QStringLiteral("--")); });
    connect(m_toilui[0], &QPushButton::clicked, this, [this] { Step(-1); });
    connect(m_toilui[1], &QPushButton::clicked, this, [this] { Step(1); });
    connect(m_canh, &QPushButton::clicked, this, &FGioihan::Pick);
    connect(m_dung, &QPushButton::clicked, this, &FGioihan::PlacePoint);
    resize(460, 300);

    // This comes after the connection above, so it triggers the first `Compute` and fills every
    // row before opening.
    m_boxes[0]->setText(QStringLiteral("0"));
    // Ready for a value to be typed over the first one.
    m_boxes[0]->setFocus();
    m_boxes[0]->selectAll();
    SetOpened();
}

void FGioihan::Compute()
{
    const FunctionRecord& f = Function();
    ValuesQuery query;
    query.kind = m_kind;
    query.formula = f.formula.toStdString();
    query.formula2 = f.formula2.toStdString();
    // The point goes to the engine as trimmed text, which lets it accept "++", "--" and constant
    // expressions.
    query.point = m_boxes[0]->text().trimmed().toStdString();
    query.derivative = m_derivative;
    m_result = ComputeValues(m_context, query, Format());
    // Row 0 is the input itself, so results are copied from row 1 on.
    for (int i = 1; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(QString::fromStdString(m_result.rows[static_cast<std::size_t>(i)].value));
    // One marker at the present point: the one before goes.
    ClearMarks();
    if (m_result.point)
        MarkPoints({*m_result.point});
}

void FGioihan::Relist()
{
    // A relist recomputes everything, so every row is rewritten in the current format.
    Compute();
}

void FGioihan::Step(int step)
{
    double v = 0.0;
    // Unreadable text, including "++" and "--", counts as 0. Those step to -1 or 1.
    if (!ReadTypedConstant(m_context, m_boxes[0]->text().toStdString(), v))
        v = 0.0;
    // Floors, then steps: 2.7 goes to 1 with step -1 and to 3 with step 1, and -2.3 goes to -2
    // with step 1. The value is written with up to 15 significant digits.
    m_boxes[0]->setText(QString::number(std::floor(v) + step, 'g', 15));
}

void FGioihan::Pick()
{
    // The line along the function's variable: vertical for y=f(x), horizontal for x=f(y).
    const bool alongY = m_kind == CurveKind::XofY;
    // x=f(y) picks with a horizontal line, every other kind with a vertical one.
    StartPick(ValuesPick, !alongY, alongY);
}

void FGioihan::ReceivePick(int, double x, double y)
{
    // Takes y for x=f(y) and x otherwise. Setting the text recomputes through `textChanged`.
    m_boxes[0]->setText(PickText(m_kind == CurveKind::XofY ? y : x).trimmed());
}

void FGioihan::PlacePoint()
{
    Document& doc = Window().Doc();
    // Room for one more point in the current space is checked first. Message 20 appears if it does
    // not fit.
    if (CheckBatch(doc, ObjectKind::Point, doc.currentSpace, 1) != BatchFit::Fits) {
        ShowMessage(20, this);
        return;
    }
    // Message 12 appears when the value, derivative or limit gave no point to place.
    if (!m_result.point) {
        ShowMessage(12, this);
        return;
    }
    PlacePoints({*m_result.point});
}

} // namespace kurvex
