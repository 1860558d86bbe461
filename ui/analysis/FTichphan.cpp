// The integral window.

#include "ui/analysis/FTichphan.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/AnalysisInput.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <cmath>

namespace kurvex {

namespace {

// Captions are UTF-8 literals; decoding them here keeps the Vietnamese accents.
QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Bound values and root choices all pass through `PlainNumber`, so typed, picked and listed bounds
// read alike.
QString Plain(double value)
{
    return QString::fromStdString(PlainNumber(value));
}

} // namespace

FTichphan::FTichphan(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FTichphan"), QString(), QStringLiteral("HTML\\tich phan.html"))
{
    setWindowTitle(QString::fromStdString(IntegralCaption(Kind(), Function().formula.toStdString())));
    auto* grid = new QGridLayout;
    // The bound boxes are editable with `NoInsert`, so typed text is read through `currentText()`
    // without ever being added to the choices.
    auto makeBound = [this](const char* name) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setMinimumWidth(110);
        return box;
    };
    m_from = makeBound("tu");
    m_to = makeBound("den");
    auto makePick = [this](int i) {
        auto* button = new QPushButton(Text("Chọn"), this);
        button->setObjectName(QStringLiteral("Canh%1").arg(i));
        button->setToolTip(Text("Chọn cận trên đồ thị"));
        // The button records which box receives the pick (0 lower, 1 upper) before pick mode
        // starts; the two flags swap for an "x=f(y)" function, whose bounds are y values.
        connect(button, &QPushButton::clicked, this, [this, i] {
            m_pickBox = i;
            const bool ofY = Kind() == CurveKind::XofY;
            StartPick(BoundPickCode, !ofY, ofY);
        });
        return button;
    };
    grid->addWidget(new QLabel(Text("Cận đầu"), this), 0, 0);
    grid->addWidget(m_from, 0, 1);
    grid->addWidget(makePick(0), 0, 2);
    grid->addWidget(new QLabel(Text("Cận cuối"), this), 1, 0);
    grid->addWidget(m_to, 1, 1);
    grid->addWidget(makePick(1), 1, 2);
    Body()->addLayout(grid);

    // The integral as it is written: the bounds beside the sign, the formula
    // and its value.
    auto* display = new QGridLayout;
    // A width of 0 leaves the box free to stretch; only the formula box `T3` uses it.
    auto makeDisplay = [this](const char* name, int width) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        if (width > 0)
            box->setFixedWidth(width);
        return box;
    };
    // `T2` holds the upper bound above the sign and `T1` the lower bound below it, which is why
    // `Relist` writes `upperText` to `T2` and `lowerText` to `T1`.
    m_t2 = makeDisplay("T2", 90);
    m_t1 = makeDisplay("T1", 90);
    m_t3 = makeDisplay("T3", 0);
    auto* sign = new QLabel(Text("∫"), this);
    QFont big = sign->font();
    big.setPointSizeF(big.pointSizeF() * 2.4);
    sign->setFont(big);
    display->addWidget(m_t2, 0, 0);
    display->addWidget(sign, 0, 1, 2, 1);
    display->addWidget(m_t3, 0, 2, 2, 1);
    display->addWidget(m_t1, 1, 0);
    Body()->addLayout(display);

    m_result = new QPlainTextEdit(this);
    m_result->setObjectName(QStringLiteral("kq"));
    m_result->setReadOnly(true);
    m_result->setMinimumSize(460, 130);
    Body()->addWidget(m_result, 1);

    m_compute = new QPushButton(Text("Tính tích phân"), this);
    m_compute->setObjectName(QStringLiteral("Tim"));
    m_compute->setDefault(true);
    m_area = new QPushButton(Text("Diện tích miền phẳng"), this);
    m_area->setObjectName(QStringLiteral("Dientich"));
    ButtonRow()->addWidget(m_compute);
    ButtonRow()->addWidget(m_area);
    connect(m_compute, &QPushButton::clicked, this, &FTichphan::Compute);
    // The area request checks the bounds exactly as `Compute` does (message 5 when unreadable, 11
    // unless a < b), then describes the region between the formula and the constant "0" over [a,
    // b].
    connect(m_area, &QPushButton::clicked, this, [this] {
        // The region between the function and the axis over the bounds.
        double a = 0.0, b = 0.0;
        EvaluatorContext& context = Window().Evaluator();
        if (!ReadTypedConstant(context, m_from->currentText().toStdString(), a) ||
            !ReadTypedConstant(context, m_to->currentText().toStdString(), b)) {
            ShowMessage(5, this);
            return;
        }
        if (!(a < b)) {
            ShowMessage(11, this);
            return;
        }
        RegionRecord r;
        r.space = Window().Doc().currentSpace;
        r.functionKind = Function().kind;
        r.formula1 = Function().formula;
        r.formula2 = QStringLiteral("0");
        r.rangeKind = 1;
        r.rangeFrom = a;
        r.rangeTo = b;
        r.colour = Function().colour;
        const RegionRecord region = r;
        // The window closes before the signal is emitted, so the area window opens in its place.
        close();
        emit areaRequested(region);
    });
}

CurveKind FTichphan::Kind() const
{
    // Any kind other than `KindXofY` is treated as "y=f(x)".
    return Function().kind == KindXofY ? CurveKind::XofY : CurveKind::YofX;
}

void FTichphan::Open()
{
    // The function's own interval, else the visible range in its variable,
    // cut to whole numbers toward zero.
    const FunctionRecord& f = Function();
    const CurrentView& v = Window().Graph()->View();
    const bool ofY = Kind() == CurveKind::XofY;
    double a = ofY ? v.yMin : v.xMin;
    double b = ofY ? v.yMax : v.xMax;
    // A restricted function keeps its own interval unrounded; otherwise a visible range of -3.7 to
    // 5.2 becomes the bounds -3 and 5.
    if (f.restricted) {
        a = f.domainFrom;
        b = f.domainTo;
    } else {
        a = std::trunc(a);
        b = std::trunc(b);
    }
    m_from->setEditText(Plain(a));
    m_to->setEditText(Plain(b));
    const CurveKind kind = Kind();
    const std::string formula = f.formula.toStdString();
    const int precision = Window().Config().precisionStep;
    Runner().Start<std::vector<double>>(
        Parameters(),
        [kind, formula, a, b, precision](EvaluatorContext& context, const Progress& progress) {
            return IntegralBoundChoices(context, kind, formula, a, b, precision, progress);
        },
        [this](std::vector<double>& roots) {
            // `addItem` on an empty combo box makes the first item current and replaces the edit
            // text, so the bound text is saved first and put back after the roots are added.
            for (QComboBox* box : {m_from, m_to}) {
                const QString text = box->currentText();
                for (double r : roots)
                    box->addItem(Plain(r));
                box->setEditText(text);
            }
            SetOpened();
            // The first integral is computed automatically once the bounds and their choices are
            // filled.
            Compute();
        });
}

void FTichphan::Compute()
{
    double a = 0.0, b = 0.0;
    EvaluatorContext& context = Window().Evaluator();
    if (!ReadTypedConstant(context, m_from->currentText().toStdString(), a) ||
        !ReadTypedConstant(context, m_to->currentText().toStdString(), b)) {
        ShowMessage(5, this);
        return;
    }
    // Written as `!(a < b)` so equal bounds, reversed bounds and a NaN bound are all refused with
    // message 11.
    if (!(a < b)) {
        ShowMessage(11, this);
        return;
    }
    const CurveKind kind = Kind();
    const std::string formula = Function().formula.toStdString();
    // The formula is checked in the variable of its kind before anything is drawn or started.
    if (!FormulaIsValid(context, formula, VariableOf(kind))) {
        ShowMessage(5, this);
        return;
    }
    // The hatching and the dimming of the last computation go with the redraw.
    RedrawSpace();
    std::vector<TemporaryMark> marks;
    if (Window().Config().drawRegionBoundary)
        marks.push_back(TemporaryMark::Shade(std::string(KindText(kind)), a, b));
    marks.push_back(TemporaryMark::Region(std::string(KindText(kind)), formula, a, b, MarkColour(1)));
    MarkCurves(marks);

    const IntegralQuery query{kind, formula, a, b, Window().Config().precisionStep};
    const ResultFormat format = Format();
    Runner().Start<IntegralAnswer>(
        Parameters(),
        [query, format](EvaluatorContext& worker, const Progress& progress) {
            return ComputeIntegral(worker, query, format, progress);
        },
        [this](IntegralAnswer& answer) {
            // The answer is stored even when invalid or cancelled; `Relist` decides whether it is
            // shown.
            m_answer = answer;
            m_computed = true;
            Relist();
        });
}

void FTichphan::Relist()
{
    // An invalid or cancelled answer leaves the display boxes and the text as they were.
    if (!m_computed || !m_answer.valid || m_answer.cancelled)
        return;
    ListIntegral(m_answer, Format());
    m_t1->setText(QString::fromStdString(m_answer.lowerText));
    m_t2->setText(QString::fromStdString(m_answer.upperText));
    m_t3->setText(QString::fromStdString(m_answer.formulaText));
    QStringList lines = LineTexts(m_answer.Lines());
    // The integral stands apart from its parts, after an empty line.
    if (lines.size() >= 4)
        lines.insert(3, QString());
    m_result->setPlainText(lines.join(QLatin1Char('\n')));
}

void FTichphan::ReceivePick(int mode, double x, double y)
{
    // Picks made in any other mode are ignored.
    if (mode != BoundPickCode)
        return;
    // The bound is taken in the function's variable: y for "x=f(y)", x otherwise, and it goes to
    // whichever box the last pick button named.
    const double value = Kind() == CurveKind::XofY ? y : x;
    (m_pickBox == 0 ? m_from : m_to)->setEditText(Plain(value));
}

} // namespace kurvex
