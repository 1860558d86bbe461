// The derivatives window: the first, second and n-th derivative of a formula.

#include "ui/analysis/FDaoham.h"

#include "ui/window/F_Dothi.h"
#include "ui/window/FBanphim.h"
#include "ui/window/MessageBox.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/AnalysisInput.h"
#include "engine/formula/FormulaText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex {

FDaoham::FDaoham(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FDaoham"), QString::fromLatin1(DerivativesCaption),
                     QStringLiteral("HTML\\tim dao ham.html"), false)
{
    m_loaiham = new QComboBox(BodyWidget());
    m_loaiham->setObjectName(QStringLiteral("Loaiham"));
    m_loaiham->addItems({QStringLiteral("y=f(x)"), QStringLiteral("x=f(y)")});
    m_combo1 = new QComboBox(BodyWidget());
    m_combo1->setObjectName(QStringLiteral("Combo1"));
    // NoInsert keeps a typed formula out of the items, so the drop-down only ever holds the
    // document's formulas filled in by ChooseKind.
    m_combo1->setEditable(true);
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_nhapct = new QPushButton(QStringLiteral("..."), BodyWidget());
    m_nhapct->setObjectName(QStringLiteral("Nhapct"));
    m_nhapct->setToolTip(QStringLiteral("Mở bàn phím ảo để nhập công thức hàm số và biểu thức số học"));
    auto* formulaRow = new QHBoxLayout;
    formulaRow->addWidget(m_loaiham);
    formulaRow->addWidget(m_combo1, 1);
    formulaRow->addWidget(m_nhapct);
    Body()->insertLayout(0, formulaRow);

    auto* grid = new QGridLayout;
    m_text4 = new QLineEdit(QStringLiteral("3"), BodyWidget());
    m_text4->setObjectName(QStringLiteral("Text4"));
    // Digits only; the range is checked on leaving the box.
    m_text4->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), m_text4));
    m_text4->setMaximumWidth(50);
    m_text4->installEventFilter(this);
    // Row i pairs check box `Hien` i with read-only result box `kq` i; rows 0 and 1 hold the first
    // and second derivatives, row 2 the n-th, with the order box in column 1.
    for (int i = 0; i < 3; ++i) {
        m_hien[i] = new QCheckBox(BodyWidget());
        m_hien[i]->setObjectName(QStringLiteral("Hien%1").arg(i));
        m_kq[i] = new QLineEdit(BodyWidget());
        m_kq[i]->setObjectName(QStringLiteral("kq%1").arg(i));
        m_kq[i]->setReadOnly(true);
        grid->addWidget(m_hien[i], i, 0);
        grid->addWidget(m_kq[i], i, 2);
        // Toggling any box clears the drawn curves and draws again those of every checked row that
        // has a result.
        connect(m_hien[i], &QCheckBox::toggled, this, [this] {
            RedrawSpace();
            DrawChecked();
        });
    }
    auto* orderLabel = new QLabel(QStringLiteral("Cấp"), BodyWidget());
    auto* order = new QHBoxLayout;
    order->addWidget(orderLabel);
    order->addWidget(m_text4);
    grid->addLayout(order, 2, 1);
    grid->setColumnStretch(2, 1);
    Body()->insertLayout(1, grid);
    m_message = new QLabel(BodyWidget());
    m_message->setObjectName(QStringLiteral("Thongbao"));
    m_message->setWordWrap(true);
    m_message->hide();
    Body()->insertWidget(2, m_message);

    m_daoham = new QPushButton(QStringLiteral("Tìm đạo hàm"), this);
    m_daoham->setObjectName(QStringLiteral("Daoham"));
    m_daoham->setDefault(true);
    m_dungham = new QPushButton(QStringLiteral("Dựng hàm được chọn"), this);
    m_dungham->setObjectName(QStringLiteral("Dungham"));
    ButtonRow()->addWidget(m_daoham);
    ButtonRow()->addWidget(m_dungham);
    connect(m_daoham, &QPushButton::clicked, this, &FDaoham::ComputeDerivatives);
    connect(m_dungham, &QPushButton::clicked, this, &FDaoham::PlaceChecked);
    connect(m_loaiham, &QComboBox::currentIndexChanged, this, &FDaoham::ChooseKind);
    // A new order changes only the n-th row: its caption follows the order and its result is
    // forgotten, while rows 0 and 1 keep theirs.
    connect(m_text4, &QLineEdit::textChanged, this, [this] {
        SetCaptions();
        ForgetResults(2);
    });
    // Any edit of the formula forgets all three results.
    connect(m_combo1, &QComboBox::editTextChanged, this, [this] { ForgetResults(0); });
    // Only an accepted keypad replaces the formula, and that edit then clears the results through
    // editTextChanged.
    connect(m_nhapct, &QPushButton::clicked, this, [this, &window] {
        FBanphim keypad(window.Evaluator(), window.Doc(), this);
        window.ConnectKeypadParameters(keypad);
        keypad.Prepare(Kind() == CurveKind::XofY ? 10 : 9, m_combo1->currentText());
        if (keypad.exec() == QDialog::Accepted)
            m_combo1->setEditText(keypad.Formula());
    });
    resize(560, 200);

    // The kind of the selected function, its formulas, then the derivatives.
    const FunctionRecord& f = Function();
    // The document's functions are numbered from 1, so index 0 means no function: the kind falls
    // back to y=f(x) and the formula box is left empty.
    const int kind = FunctionIndex() > 0 && KindOf(f) == CurveKind::XofY ? 1 : 0;
    m_kindIndex = kind;
    // Signals are blocked so that ChooseKind runs once, called directly, with `m_kindIndex`
    // already equal to the index, so no variable swap happens on opening.
    m_loaiham->blockSignals(true);
    m_loaiham->setCurrentIndex(kind);
    m_loaiham->blockSignals(false);
    ChooseKind(kind);
    m_combo1->setEditText(FunctionIndex() > 0 ? f.formula : QString());
    // Derivatives are computed on opening only when there is a formula to work on.
    if (!m_combo1->currentText().isEmpty())
        ComputeDerivatives();
}

CurveKind FDaoham::Kind() const
{
    return m_loaiham->currentIndex() == 1 ? CurveKind::XofY : CurveKind::YofX;
}

void FDaoham::SetCaptions()
{
    int order = 0;
    // An invalid order leaves 0, and row 2 then gets the general f^(n) caption. Example: an empty
    // box gives order 0 and the caption "f^(n)(x)=".
    OrderValid(order);
    const std::array<std::string, 3> captions = DerivativeCaptions(Kind(), order);
    for (int i = 0; i < 3; ++i)
        m_hien[i]->setText(QString::fromStdString(captions[static_cast<std::size_t>(i)]));
    if (order == 0)
        m_hien[2]->setText(Kind() == CurveKind::XofY ? QStringLiteral("f^(n)(y)=") : QStringLiteral("f^(n)(x)="));
}

void FDaoham::ChooseKind(int index)
{
    // The formulas of the document's functions of that kind.
    const QString kindText = index == 1 ? KindXofY : KindYofX;
    const QString typed = m_combo1->currentText();
    m_combo1->clear();
    const Document& doc = Window().Doc();
    // Each formula of the chosen kind is added once; a formula already in the list is skipped.
    for (int i = 1; i <= doc.functionCount(); ++i)
        if (doc.functions[i].kind == kindText && m_combo1->findText(doc.functions[i].formula) < 0)
            m_combo1->addItem(doc.functions[i].formula);
    // A typed formula changes its variable with the kind.
    QString text = typed;
    // The variable is swapped only on a real change of kind and only in a non-empty text. Example:
    // "x^2+1" typed, then a switch to x=f(y), gives "y^2+1".
    if (index != m_kindIndex && !typed.isEmpty())
        text = QString::fromStdString(index == 1 ? SubstituteSymbol(typed.toStdString(), "x", "y")
                                                 : SubstituteSymbol(typed.toStdString(), "y", "x"));
    // `m_kindIndex` is updated before the text is set, and setting the text fires editTextChanged,
    // so a change of kind also forgets every result.
    m_kindIndex = index;
    m_combo1->setEditText(text);
    SetCaptions();
}

bool FDaoham::OrderValid(int& order) const
{
    bool ok = false;
    order = m_text4->text().toInt(&ok);
    // Only 1 to 255 pass. Example: "300", "0" or an empty box give order 0 and false.
    if (!ok || order < 1 || order > 255) {
        order = 0;
        return false;
    }
    return true;
}

bool FDaoham::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the order box with an order outside 1 … 255: message 13, and
    // the focus goes back into the box.
    // Only a move of the focus inside this window counts: the message box
    // itself takes the focus away (and so would another window), which must
    // not show the message again.
    if (watched == m_text4 && event->type() == QEvent::FocusOut && isVisible() && !m_warningOrder) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        int order = 0;
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !OrderValid(order)) {
            // The flag stays set while the modal message runs, so any focus-out of the box during
            // it is ignored.
            m_warningOrder = true;
            ShowMessage(13, this);
            m_warningOrder = false;
            m_text4->setFocus();
            m_text4->selectAll();
        }
    }
    // The event always goes on to the base filter; the box loses its focus first and setFocus then
    // takes it back.
    return AnalysisDialog::eventFilter(watched, event);
}

void FDaoham::ComputeDerivatives()
{
    // The space is redrawn first: the curves of an earlier search go.
    RedrawSpace();
    const CurveKind kind = Kind();
    // The formula is trimmed, then checked against a fresh evaluator holding the document's
    // parameters, not against the window's evaluator.
    const std::string formula = m_combo1->currentText().trimmed().toStdString();
    EvaluatorContext check;
    check.parameters = Parameters();
    if (!FormulaIsValid(check, formula, VariableOf(kind))) {
        ShowMessage(5, this);
        return;
    }
    int order = 0;
    // An invalid order stops the search before any work starts, and the focus goes back to the
    // order box.
    if (!OrderValid(order)) {
        ShowMessage(13, this);
        m_text4->setFocus();
        return;
    }
    // The query copies kind, formula and order, so the worker never reads the dialog's widgets.
    const DerivativesQuery query{kind, formula, order};
    Runner().Start<DerivativesResult>(
        Parameters(),
        [query](EvaluatorContext& context, const Progress& progress) {
            return FindDerivatives(context, query, progress);
        },
        [this](DerivativesResult& result) {
            m_result = std::move(result);
            // All three boxes get the result's formulas, and the message line shows only when the
            // result's message has a caption.
            for (int i = 0; i < 3; ++i)
                m_kq[i]->setText(QString::fromStdString(m_result.formulas[static_cast<std::size_t>(i)]));
            const bool said = !m_result.message.caption.empty();
            m_message->setText(said ? LineText(m_result.message) : QString());
            m_message->setVisible(said);
            // Drawing happens only once the results are in, in the boxes' colours for the checked
            // rows.
            DrawChecked();
        });
}

void FDaoham::ForgetResults(int from)
{
    // `had` records whether any forgotten box held text, so the drawing is redone only when a
    // curve really went. Example: ForgetResults(2) with row 2 already empty changes nothing on the
    // graph.
    bool had = false;
    for (int i = from; i < 3; ++i) {
        had = had || !m_kq[i]->text().isEmpty();
        m_kq[i]->clear();
    }
    m_message->clear();
    m_message->hide();
    if (had) {
        // The curves of the boxes left stay drawn.
        ClearMarks();
        DrawChecked();
    }
}

void FDaoham::DrawChecked()
{
    // Each checked row with a result becomes a temporary curve in colour MarkColour(i + 1), so
    // rows 0 to 2 keep colours 1 to 3, drawn at the settings' mark line width.
    const Settings& s = Window().Config();
    std::vector<TemporaryMark> curves;
    for (int i = 0; i < 3; ++i)
        if (m_hien[i]->isChecked() && !m_kq[i]->text().isEmpty())
            curves.push_back(TemporaryMark::Curve(std::string(KindText(Kind())), m_kq[i]->text().toStdString(),
                                                  MarkColour(i + 1), s.markLineWidth));
    MarkCurves(curves);
}

void FDaoham::PlaceChecked()
{
    const Settings& s = Window().Config();
    std::vector<FunctionRecord> functions;
    // The same rows as in DrawChecked become unrestricted, visible functions of the present kind,
    // in the same colours and width as their temporary curves, all handed over in one
    // PlaceFunctions call.
    for (int i = 0; i < 3; ++i) {
        if (!m_hien[i]->isChecked() || m_kq[i]->text().isEmpty())
            continue;
        FunctionRecord f;
        f.kind = Kind() == CurveKind::XofY ? KindXofY : KindYofX;
        f.formula = m_kq[i]->text();
        f.restricted = false;
        f.lineWidth = s.markLineWidth;
        f.colour = MarkColour(i + 1);
        f.visible = true;
        functions.push_back(f);
    }
    PlaceFunctions(functions);
}

} // namespace kurvex
