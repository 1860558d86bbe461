// The area and volume window.

#include "ui/analysis/FDientich.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"
#include "document/file/LabelText.h"
#include "document/text/VniText.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace kurvex {

namespace {

// Turns a UTF-8 literal into a QString for the Vietnamese captions.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Maps a stored region to the engine's query. Any function kind other than `KindXofY` counts as
// y=f(x), and only `solid == 1` asks for a volume. Unless `boundKind` is 1, the second curve is
// "0", the axis. For example, formula1 "x^2" with bound kind 0 over 0…1 measures the region
// between x^2 and the axis.
RegionQuery QueryOf(const RegionRecord& r, int precision)
{
    RegionQuery q;
    q.kind = r.functionKind == KindXofY ? CurveKind::XofY : CurveKind::YofX;
    q.solid = r.solid == 1;
    q.formula1 = r.formula1.toStdString();
    q.formula2 = r.boundKind == 1 ? r.formula2.toStdString() : std::string("0");
    q.from = r.rangeFrom;
    q.to = r.rangeTo;
    q.precision = precision;
    return q;
}

} // namespace

// The title is built with a fixed precision of 2. `Open` later computes with the configured
// precision step.
FDientich::FDientich(F_Dothi& window, const RegionRecord& region)
    : AnalysisDialog(window, QStringLiteral("FDientich"),
                     QString::fromStdString(RegionCaption(QueryOf(region, 2))),
                     QStringLiteral("HTML\\dung mien phang va khoi tron xoay.html")),
      m_region(region)
{
    auto* grid = new QGridLayout;
    m_integrand = new QLineEdit(this);
    m_integrand->setObjectName(QStringLiteral("Hamtichphan"));
    m_integrand->setReadOnly(true);
    m_bounds = new QPlainTextEdit(this);
    m_bounds->setObjectName(QStringLiteral("tt"));
    m_bounds->setReadOnly(true);
    m_bounds->setFixedHeight(52);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("KQ"));
    m_result->setReadOnly(true);
    QFont bold = m_result->font();
    bold.setBold(true);
    m_result->setFont(bold);
    m_reason = new QPlainTextEdit(this);
    m_reason->setObjectName(QStringLiteral("Lydo"));
    m_reason->setReadOnly(true);
    m_reason->setFixedHeight(40);
    // Shown only when `Relist` finds a fifth result line.
    m_reason->hide();
    grid->addWidget(new QLabel(VniToUnicode(QStringLiteral("Ha2m du7o71i da61u ti1ch pha6n:")), this), 0, 0);
    grid->addWidget(m_integrand, 0, 1);
    grid->addWidget(m_bounds, 1, 0, 1, 2);
    // "V =" for a solid of revolution, "S =" for a planar region.
    grid->addWidget(new QLabel(region.solid == 1 ? QStringLiteral("V =") : QStringLiteral("S ="), this), 2, 0);
    grid->addWidget(m_result, 2, 1);
    grid->addWidget(m_reason, 3, 0, 1, 2);
    Body()->addLayout(grid);
    setMinimumWidth(480);

    m_label = new QPushButton(Text("Đánh nhãn thông tin"), this);
    m_label->setObjectName(QStringLiteral("Canh"));
    m_label->setToolTip(Text("Click chọn vị trí và đánh nhãn thông tin diện tích thể tích"));
    // Enabled only once an answer carries label text.
    m_label->setEnabled(false);
    ButtonRow()->addWidget(m_label);
    // The pick code lets `ReceivePick` ignore picks started elsewhere.
    connect(m_label, &QPushButton::clicked, this, [this] { StartPick(LabelPickCode, true, true); });
}

void FDientich::Open()
{
    // Nothing is computed until the caller calls `Open`. The query uses the configured precision
    // step, unlike the title.
    const RegionQuery query = QueryOf(m_region, Window().Config().precisionStep);
    const ResultFormat format = Format();
    Runner().Start<RegionAnswer>(
        Parameters(),
        [query, format](EvaluatorContext& context, const Progress& progress) {
            return MeasureRegion(context, query, format, progress);
        },
        [this](RegionAnswer& answer) {
            m_answer = answer;
            // The flag lets `Relist` proceed; any `Relist` before this point does nothing.
            m_computed = true;
            SetOpened();
            Relist();
        });
}

void FDientich::Relist()
{
    if (!m_computed)
        return;
    // An invalid answer leaves every box empty and shows message 5.
    if (!m_answer.valid) {
        ShowMessage(5, this);
        return;
    }
    // A cancelled computation shows nothing.
    if (m_answer.cancelled)
        return;
    ListRegion(m_answer, Format());
    m_integrand->setText(QString::fromStdString(m_answer.integrandText));
    m_bounds->setPlainText(VniToUnicode(QStringLiteral("Ca65n d9a62u: ")) +
                           QString::fromStdString(m_answer.lowerText) + QLatin1Char('\n') +
                           VniToUnicode(QStringLiteral("Ca65n cuo61i: ")) +
                           QString::fromStdString(m_answer.upperText));
    m_result->setText(QString::fromStdString(m_answer.resultText));
    // A measure that does not exist says why below the result.
    const std::vector<ResultLine> lines = m_answer.Lines();
    // A result with more than four lines carries the explanation as its fifth line, `lines[4]`.
    // With exactly four lines the reason box is hidden and cleared.
    const bool why = lines.size() > 4;
    m_reason->setVisible(why);
    m_reason->setPlainText(why ? LineText(lines[4]) : QString());
    m_label->setEnabled(!m_answer.labelText.empty());
}

void FDientich::ReceivePick(int mode, double x, double y)
{
    // Picks with another code are ignored, and so is any pick when there is no label text.
    if (mode != LabelPickCode || m_answer.labelText.empty())
        return;
    Document& doc = Window().Doc();
    const SpaceRecord& space = doc.current();
    LabelRecord label;
    label.space = doc.currentSpace;
    label.x = x;
    label.y = y;
    label.anchor = 0;
    label.rotation = 0;
    label.visible = true;
    label.text = StoreLabelText(QString::fromStdString(m_answer.labelText));
    // The text colour is chosen to contrast with the space's first background colour, which also
    // fills the label.
    label.textColour = ContrastColour(space.backColour1);
    label.backColour = space.backColour1;
    label.fillBackground = true;
    label.font = FontSpec{};  // Tahoma 8, no styles
    // When the document refuses the label, message 20 appears and the window stays open.
    if (!AddLabel(doc, label, true)) {
        ShowMessage(20, this);
        return;
    }
    // The object tree and the space are refreshed so the new label appears at once.
    Window().RebuildTree();
    Window().RedrawSpace();
    // The pick shows the window again when this returns: close it after that.
    QTimer::singleShot(0, this, &QWidget::close);
}

} // namespace kurvex
