// The axis translation dialog: moves the origin of the axes to a chosen point.

#include "ui/dialogs/FDoitd.h"

#include "ui/dialogs/FDiden.h"
#include "ui/window/F_Dothi.h"

#include "document/model/UndoStack.h"
#include "document/text/VniText.h"
#include "engine/formula/FormulaText.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// Same 'g', 15-digit form as the point list and the preview, with no leading blank.
QString Decimal(double value)
{
    return QString::number(value, 'g', 15);
}

// Shifts each (x, y) pair of a data text "x1_y1_x2_y2_" by (-a, -b).
QString ShiftData(const QString& data, double a, double b)
{
    // Parts are read in pairs, and a trailing unpaired value is dropped. For example, "1_2_3_4_"
    // with a = 1 and b = 2 gives "0_0_2_2_".
    const QStringList parts = data.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out += Decimal(parts[i].toDouble() - a) + QLatin1Char('_') + Decimal(parts[i + 1].toDouble() - b) +
               QLatin1Char('_');
    return out;
}

} // namespace

// along shifts the formula's own variable, and across is subtracted from the whole result. For
// variable 'x', formula "x^2", a = 1 and b = 2, every x becomes "(x+1)" and "-2" is appended,
// giving "(x+1)^2-2". For 'y' the roles of a and b swap.
QString FDoitd::TranslateFormulaText(const QString& formula, QChar variable, double a, double b)
{
    // x=f(x) moves by (a, b): y - b = f(x + a) becomes y = f(x + a) - b.
    const double along = variable == QLatin1Char('x') ? a : b;
    const double across = variable == QLatin1Char('x') ? b : a;
    const std::string v(1, char(variable.toLatin1()));
    const std::string replacement = "(" + v + "+" + Decimal(along).toStdString() + ")";
    return QString::fromStdString(SubstituteSymbol(formula.toStdString(), v, replacement)) +
           QLatin1Char('-') + Decimal(across);
}

FDoitd::FDoitd(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FDoitd"));
    setWindowTitle(QStringLiteral("Tinh tien he truc toa do..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    const Document& doc = m_window.Doc();

    auto* header = new QLabel(
        QStringLiteral("Hỗ trợ hàm số y=f(x), x=f(y), miền phẳng và khối tròn xoay, tập hợp điểm, "
                       "nhãn và văn bản."),
        this);
    header->setWordWrap(true);
    auto* grid = new QGridLayout;
    m_coordinateOption = new QRadioButton(QStringLiteral("điểm có tọa độ {"), this);
    m_coordinateOption->setChecked(true);
    m_x = new QLineEdit(QStringLiteral("1"), this);
    m_y = new QLineEdit(QStringLiteral("1"), this);
    auto* pick = new QPushButton(QStringLiteral("Chọn tâm"), this);
    grid->addWidget(m_coordinateOption, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("x="), this), 0, 1);
    grid->addWidget(m_x, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("y="), this), 0, 3);
    grid->addWidget(m_y, 0, 4);
    grid->addWidget(pick, 0, 5);
    m_pointOption = new QRadioButton(QStringLiteral("điểm đã được dựng"), this);
    m_points = new QListWidget(this);
    // Only points of the current space are listed, with m_pointIndexes mapping each row to its
    // document index. With none, the point option is disabled and the coordinate option stays
    // checked.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        const PointRecord& p = doc.points[i];
        if (p.space != doc.currentSpace)
            continue;
        m_points->addItem(p.name + QStringLiteral(" (") + Decimal(p.x) + QLatin1Char(';') + Decimal(p.y) +
                          QLatin1Char(')'));
        m_pointIndexes << i;
    }
    if (m_pointIndexes.isEmpty()) {
        m_pointOption->setEnabled(false);
        m_points->setEnabled(false);
    } else {
        m_points->setCurrentRow(0);
    }
    grid->addWidget(m_pointOption, 1, 0);
    grid->addWidget(m_points, 2, 0, 1, 6);
    m_preview = new QLineEdit(this);
    m_preview->setReadOnly(true);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Tịnh tiến hệ trục tọa độ"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Hủy bỏ"), QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grid);
    layout->addWidget(m_preview);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &FDoitd::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(pick, &QPushButton::clicked, this, [this] {
        m_coordinateOption->setChecked(true);
        m_window.StartPick(5, this);
    });
    // The preview follows both text boxes, the selected row and the point option. Both radio
    // buttons have this dialog as parent and are exclusive, so checking either one fires the point
    // option's toggled signal.
    connect(m_x, &QLineEdit::textChanged, this, &FDoitd::UpdatePreview);
    connect(m_y, &QLineEdit::textChanged, this, &FDoitd::UpdatePreview);
    connect(m_points, &QListWidget::currentRowChanged, this, &FDoitd::UpdatePreview);
    connect(m_points, &QListWidget::itemClicked, this, [this] { m_pointOption->setChecked(true); });
    connect(m_pointOption, &QRadioButton::toggled, this, &FDoitd::UpdatePreview);
    // Held as a replaceable member so the question can be answered without a message box. Confirm
    // calls it only when the space holds a polar or parametric function.
    askDeleteUnsupported = [this] {
        const QString text =
            DisplayText("Trong kho6ng gian co1 chu71a ca1c ha2m to5a d9o65 cu75c hay tham so61 ma2 chu1ng "
                        "to6i kho6ng ho64 tro75.") +
            QStringLiteral("\r\n") +
            DisplayText("Ba5n muo61n giu74 nguye6n hay xo1a chu1ng sau khi thu75c hie65n phe1p do72i ?") +
            QStringLiteral("\r\n") + DisplayText("     - Cho5n ''Co1'' d9e63 xo1a") + QStringLiteral("\r\n") +
            DisplayText("     - Cho5n ''Kho6ng'' d9e63 giu74 nguye6n");
        return QMessageBox::question(this,
                                     DisplayText("Xo1a ca1c ha2m kho6ng ho64 tro75 thu75c hie65n phe1p do72i ?"),
                                     text) == QMessageBox::Yes;
    };
    // Run once here so the preview shows the starting (1, 1) shift before any edit.
    UpdatePreview();
}

void FDoitd::ReceivePick(int, double x, double y)
{
    m_x->setText(PickText(x));
    m_y->setText(PickText(y));
    m_coordinateOption->setChecked(true);
}

// The point option is used only when it is checked and a row is selected. Otherwise both boxes are
// evaluated as constant expressions through the window's evaluator.
void FDoitd::Origin(double& a, double& b) const
{
    if (m_pointOption->isChecked() && m_points->currentRow() >= 0) {
        const PointRecord& p = m_window.Doc().points[m_pointIndexes[m_points->currentRow()]];
        a = p.x;
        b = p.y;
        return;
    }
    a = m_window.Evaluator().EvaluateConstant(m_x->text().trimmed().toStdString());
    b = m_window.Evaluator().EvaluateConstant(m_y->text().trimmed().toStdString());
}

void FDoitd::UpdatePreview()
{
    double a = 0, b = 0;
    Origin(a, b);
    m_preview->setText(QStringLiteral("x = x + ") + Decimal(a) + QStringLiteral(" ; y = y + ") + Decimal(b));
}

void FDoitd::Confirm()
{
    double a = 0, b = 0;
    Origin(a, b);
    Document& doc = m_window.Doc();
    const int space = doc.currentSpace;
    bool unsupported = false;
    // Looks for polar or parametric functions in this space; the question is asked only when at
    // least one is found.
    for (const FunctionRecord& f : doc.functions)
        unsupported = unsupported || (f.space == space && (f.kind == KindPolar || f.kind == KindParametric));
    const bool deleteUnsupported = unsupported && askDeleteUnsupported();

    // The whole translation is one command: one undo takes it all back.
    BeginUndoGroup(doc, 2);
    if (deleteUnsupported)
        for (int i = doc.functionCount(); i >= 1; --i) {
            const FunctionRecord& f = doc.functions[i];
            if (f.space == space && (f.kind == KindPolar || f.kind == KindParametric))
                DeleteObjectCommand(doc, ObjectKind::Function, i);
        }
    // Each object moves by (-a, -b) so the chosen point becomes the origin: with a = 1 and b = 2,
    // a point at (3, 5) ends at (2, 3). y=f(x) and data functions shift their domain by a, x=f(y)
    // functions shift it by b, and any other kind that is kept is skipped unchanged.
    for (int i = 1; i <= doc.functionCount(); ++i) {
        // A copy is edited and handed to ReplaceFunction inside the undo group, rather than
        // changing the record in place.
        FunctionRecord f = doc.functions[i];
        if (f.space != space)
            continue;
        if (f.kind == KindYofX) {
            f.formula = TranslateFormulaText(f.formula, QLatin1Char('x'), a, b);
            f.domainFrom -= a;
            f.domainTo -= a;
        } else if (f.kind == KindXofY) {
            f.formula = TranslateFormulaText(f.formula, QLatin1Char('y'), a, b);
            f.domainFrom -= b;
            f.domainTo -= b;
        } else if (f.kind == KindData) {
            f.formula = ShiftData(f.formula, a, b);
            f.domainFrom -= a;
            f.domainTo -= a;
        } else {
            continue;
        }
        ReplaceFunction(doc, i, f, true);
    }
    // Points and labels carry only a position, so each one just subtracts (a, b).
    for (int i = 1; i <= doc.pointCount(); ++i)
        if (doc.points[i].space == space) {
            PointRecord p = doc.points[i];
            p.x -= a;
            p.y -= b;
            ReplacePoint(doc, i, p, true);
        }
    for (int i = 1; i <= doc.labelCount(); ++i)
        if (doc.labels[i].space == space) {
            LabelRecord l = doc.labels[i];
            l.x -= a;
            l.y -= b;
            ReplaceLabel(doc, i, l, true);
        }
    for (int i = 1; i <= doc.regionCount(); ++i)
        if (doc.regions[i].space == space) {
            RegionRecord r = doc.regions[i];
            // The variable is chosen by whether formula1 holds any 'x' character; both formulas
            // and the range shift along that one variable.
            const QChar v = r.formula1.contains(QLatin1Char('x')) ? QLatin1Char('x') : QLatin1Char('y');
            r.formula1 = TranslateFormulaText(r.formula1, v, a, b);
            r.formula2 = TranslateFormulaText(r.formula2, v, a, b);
            const double shift = v == QLatin1Char('x') ? a : b;
            r.rangeFrom -= shift;
            r.rangeTo -= shift;
            ReplaceRegion(doc, i, r, true);
        }
    EndUndoGroup(doc);
    m_window.RebuildTree();
    m_window.RedrawSpace();
    // The old origin now sits at (-a, -b) and is marked there after the redraw.
    m_window.Graph()->MarkPoint(-a, -b, m_window.Config().markColour1);
    accept();
}

} // namespace kurvex
