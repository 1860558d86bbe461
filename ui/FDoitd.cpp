/*
 * Moves the origin of the current space's coordinate system to a chosen point by rewriting every
 * object of that space in the new coordinates. The dialog takes the new origin (a, b) from typed
 * constants, a picked point or a listed point, and shows the resulting substitution in a live
 * preview. Confirm asks once whether to remove the polar and parametric functions, which cannot be
 * rewritten. TranslateSpace then subtracts (a, b) from coordinates and ranges and rewrites
 * formulas through ShiftFormula and ShiftData, all between BeginUndoGroup and EndUndoGroup.
 * Picking works by hiding the dialog and emitting PickRequested; DeliverPick shows it again.
 */
#include "FDoitd.h"

#include "DialogFields.h"

#include "document/Document.h"
#include "document/UndoStack.h"
#include "document/VniText.h"
#include "engine/EvaluatorContext.h"
#include "engine/FormulaText.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

QString Number(double value)
{
    // Numbers are written with FormulaNumber, the same form the rewritten formulas use.
    return QString::fromStdString(FormulaNumber(value));
}

// The data text of an experimental function with every pair moved by (-a, -b).
QString ShiftData(const QString& data, double a, double b)
{
    // Items are separated by "_" and read as alternating x and y, with empty items skipped. A lone
    // item left at the end has no partner and is dropped, since the loop needs i + 1.
    const QStringList items = data.split(u'_', Qt::SkipEmptyParts);
    QString out;
    for (int i = 0; i + 1 < items.size(); i += 2) {
        bool xOk = false, yOk = false;
        const double x = items[i].trimmed().toDouble(&xOk);
        const double y = items[i + 1].trimmed().toDouble(&yOk);
        if (!xOk || !yOk) {
            out += items[i] + u'_' + items[i + 1] + u'_';  // kept as it was
            continue;
        }
        // For example, "1_2_3_4_" with a = 1 and b = 2 becomes "0_0_2_2_".
        out += Number(x - a) + u'_' + Number(y - b) + u'_';
    }
    return out;
}

bool Unsupported(const FunctionRecord& f)
{
    // Polar and parametric functions have no y = f(x) or x = f(y) form for the substitution to
    // rewrite.
    return f.kind == KindPolar || f.kind == KindParametric;
}

} // namespace

QString FDoitd::ShiftFormula(const QString& formula, char variable, double shift, double subtract)
{
    // In the new axes X = x - a and Y = y - b, so y = f(x) becomes Y = f(X + a) - b: the variable
    // is replaced by itself plus the shift, and the other shift is subtracted at the end. For
    // example, "x^2" with shift 1 and subtract 2 gives "(x+1)^2-2".
    const std::string name(1, variable);
    const std::string replacement = "(" + name + "+" + FormulaNumber(shift) + ")";
    // Whole-word substitution: the x of exp or max is not the variable.
    const std::string rewritten = SubstituteSymbol(formula.toStdString(), name, replacement);
    return QString::fromStdString(rewritten) + u'-' + Number(subtract);
}

void FDoitd::TranslateSpace(Document& doc, int space, double a, double b, bool removeUnsupported)
{
    BeginUndoGroup(doc, 2);
    if (removeUnsupported) {
        // Removal runs from the last index down, so deleting a record does not shift the indexes
        // still to be visited.
        for (int i = doc.functionCount(); i >= 1; --i) {
            if (doc.functions[i].space == space && Unsupported(doc.functions[i])) {
                PushUndo(doc, 3, i);
                RemoveFunction(doc, i, true);
            }
        }
    }
    for (int i = 1; i <= doc.functionCount(); ++i) {
        // A copy is edited and written back through ReplaceFunction rather than changed in place.
        FunctionRecord f = doc.functions[i];
        if (f.space != space || Unsupported(f))
            continue;
        // For y = f(x), the x domain moves by a. For x = f(y) the roles swap: y is shifted by b, a
        // is subtracted, and the domain, being in y, moves by b.
        if (f.kind == KindYofX) {
            f.formula = ShiftFormula(f.formula, 'x', a, b);
            f.domainFrom -= a;
            f.domainTo -= a;
        } else if (f.kind == KindXofY) {
            f.formula = ShiftFormula(f.formula, 'y', b, a);
            f.domainFrom -= b;
            f.domainTo -= b;
        } else if (f.kind == KindData) {
            // Data functions hold x, y pairs, so the pairs themselves move, and the domain follows
            // in x.
            f.formula = ShiftData(f.formula, a, b);
            f.domainFrom -= a;
            f.domainTo -= a;
        }
        // Functions of any other supported kind are written back unchanged.
        ReplaceFunction(doc, i, f, true);
    }
    for (int i = 1; i <= doc.pointCount(); ++i) {
        PointRecord p = doc.points[i];
        if (p.space != space)
            continue;
        // For example, with a new origin at (2, 3), a point at (5, 5) becomes (3, 2).
        p.x -= a;
        p.y -= b;
        ReplacePoint(doc, i, p, true);
    }
    for (int i = 1; i <= doc.labelCount(); ++i) {
        LabelRecord l = doc.labels[i];
        if (l.space != space)
            continue;
        l.x -= a;
        l.y -= b;
        ReplaceLabel(doc, i, l, true);
    }
    for (int i = 1; i <= doc.regionCount(); ++i) {
        RegionRecord r = doc.regions[i];
        if (r.space != space)
            continue;
        // The region's own kind says which variable its formulas are in; a
        // constant bound such as y = 2 holds no letter to tell it by.
        if (r.functionKind == KindXofY) {
            r.formula1 = ShiftFormula(r.formula1, 'y', b, a);
            r.formula2 = ShiftFormula(r.formula2, 'y', b, a);
            r.rangeFrom -= b;
            r.rangeTo -= b;
        } else {
            // Any region kind other than x = f(y) is treated as y = f(x), with its range in x.
            r.formula1 = ShiftFormula(r.formula1, 'x', a, b);
            r.formula2 = ShiftFormula(r.formula2, 'x', a, b);
            r.rangeFrom -= a;
            r.rangeTo -= a;
        }
        ReplaceRegion(doc, i, r, true);
    }
    EndUndoGroup(doc);
}

FDoitd::FDoitd(Document& doc, EvaluatorContext& evaluator, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_evaluator(evaluator)
{
    setObjectName(QStringLiteral("FDoitd"));
    setWindowTitle(QStringLiteral("Tinh tien he truc toa do..."));
    setModal(true);

    auto* header = new QLabel(
        QStringLiteral("Tịnh tiến hệ trục tọa độ đến gốc mới. Hỗ trợ các hàm số y=f(x) và x=f(y), "
                       "miền giới hạn và khối tròn xoay, tập hợp điểm, nhãn và chữ."),
        this);
    header->setWordWrap(true);

    m_coordinateOption = new QRadioButton(QStringLiteral("điểm có tọa độ {"), this);
    m_coordinateOption->setObjectName(QStringLiteral("coordinateOption"));
    m_coordinateOption->setChecked(true);
    m_x = new QLineEdit(QStringLiteral("1"), this);
    m_x->setObjectName(QStringLiteral("x"));
    m_y = new QLineEdit(QStringLiteral("1"), this);
    m_y->setObjectName(QStringLiteral("y"));
    auto* pick = new QPushButton(QStringLiteral("Chọn tâm"), this);
    pick->setObjectName(QStringLiteral("Chontam"));
    m_pointOption = new QRadioButton(QStringLiteral("điểm đã được dựng"), this);
    m_pointOption->setObjectName(QStringLiteral("pointOption"));
    m_pointList = new QListWidget(this);
    m_pointList->setObjectName(QStringLiteral("pointList"));
    for (int i = 1; i <= doc.pointCount(); ++i) {
        if (doc.points[i].space != doc.currentSpace)
            continue;
        m_pointIndexes.push_back(i);
        m_pointList->addItem(PointEntryText(doc.points[i]));
    }
    if (m_pointIndexes.empty()) {
        m_pointOption->setEnabled(false);
        m_pointList->setEnabled(false);
    } else {
        m_pointList->setCurrentRow(0);
    }
    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setReadOnly(true);
    m_preview->setMaximumHeight(60);

    auto* grid = new QGridLayout;
    grid->addWidget(m_coordinateOption, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("x="), this), 0, 1);
    grid->addWidget(m_x, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("y="), this), 1, 1);
    grid->addWidget(m_y, 1, 2);
    grid->addWidget(pick, 0, 3);
    grid->addWidget(m_pointOption, 2, 0, 1, 4);
    grid->addWidget(m_pointList, 3, 0, 1, 4);
    grid->addWidget(m_preview, 4, 0, 1, 4);

    // textChanged also fires for DeliverPick's setText, so a picked point updates the preview.
    connect(m_x, &QLineEdit::textChanged, this, &FDoitd::UpdatePreview);
    connect(m_y, &QLineEdit::textChanged, this, &FDoitd::UpdatePreview);
    connect(m_x, &QLineEdit::textEdited, m_coordinateOption, [this] { m_coordinateOption->setChecked(true); });
    connect(m_y, &QLineEdit::textEdited, m_coordinateOption, [this] { m_coordinateOption->setChecked(true); });
    // Only the point option's toggled signal is connected; since the two options are exclusive, it
    // fires on a switch in either direction.
    connect(m_pointOption, &QRadioButton::toggled, this, &FDoitd::UpdatePreview);
    connect(m_pointList, &QListWidget::currentRowChanged, this, &FDoitd::UpdatePreview);
    // Selecting by keyboard changes the row and the preview but not the chosen option; only a
    // click selects the point option.
    connect(m_pointList, &QListWidget::itemClicked, m_pointOption, [this] { m_pointOption->setChecked(true); });
    connect(pick, &QPushButton::clicked, this, [this] {
        // The dialog is hidden rather than closed, so DeliverPick can show it again with its state
        // intact.
        hide();
        emit PickRequested(PickMode);
    });

    auto* confirm = new QPushButton(QStringLiteral("Tịnh tiến hệ trục tọa độ"), this);
    confirm->setObjectName(QStringLiteral("Dongy"));
    confirm->setDefault(true);
    auto* huybo = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    connect(confirm, &QPushButton::clicked, this, &FDoitd::Confirm);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(confirm);
    buttons->addWidget(huybo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    UpdatePreview();
}

bool FDoitd::NewOrigin(double& a, double& b, bool tell)
{
    // With the point option, the origin is the listed point's own coordinates; a missing row gives
    // false.
    if (m_pointOption->isChecked()) {
        const int row = m_pointList->currentRow();
        if (row < 0 || row >= int(m_pointIndexes.size()))
            return false;
        const PointRecord& p = m_doc.points[m_pointIndexes[std::size_t(row)]];
        a = p.x;
        b = p.y;
        return true;
    }
    // Confirm passes tell = true, so a bad box is reported through ReadConstantBox; the preview
    // reads silently.
    if (tell)
        return ReadConstantBox(m_x, m_evaluator, a, this) && ReadConstantBox(m_y, m_evaluator, b, this);
    bool xOk = false, yOk = false;
    a = m_evaluator.EvaluateConstant(m_x->text().trimmed().toStdString(), &xOk);
    b = m_evaluator.EvaluateConstant(m_y->text().trimmed().toStdString(), &yOk);
    // Infinite or NaN results count as unreadable, so the preview shows "?" rather than an
    // unusable number.
    return xOk && yOk && std::isfinite(a) && std::isfinite(b);
}

void FDoitd::UpdatePreview()
{
    double a = 0, b = 0;
    if (!NewOrigin(a, b, false)) {
        // This is shown while the origin cannot be read, for example while a box is half typed.
        m_preview->setPlainText(QStringLiteral("x = x + ?\ny = y + ?"));
        return;
    }
    // With the default boxes of 1 and 1, the preview reads "x = x + 1" and "y = y + 1".
    m_preview->setPlainText(QStringLiteral("x = x + ") + Number(a) + QStringLiteral("\ny = y + ")
                            + Number(b));
}

void FDoitd::DeliverPick(double x, double y)
{
    m_x->setText(NumberText(x));
    m_y->setText(NumberText(y));
    m_coordinateOption->setChecked(true);
    show();
}

void FDoitd::Confirm()
{
    double a = 0, b = 0;
    if (!NewOrigin(a, b, true))
        return;
    bool removeUnsupported = false;
    // The question is asked at most once, on the first polar or parametric function found in the
    // current space. With none, nothing is asked and nothing is removed.
    for (const FunctionRecord& f : m_doc.functions) {
        if (f.space == m_doc.currentSpace && Unsupported(f)) {
            const QString question =
                DisplayText("Trong kho6ng gian co1 chu71a ca1c ha2m to5a d9o65 cu75c hay tham so61 ma2 "
                            "chu1ng to6i kho6ng ho64 tro75.")
                + u'\n'
                + DisplayText("Ba5n muo61n giu74 nguye6n hay xo1a chu1ng sau khi thu75c hie65n phe1p do72i ?")
                + u'\n' + DisplayText("     - Cho5n ''Co1'' d9e63 xo1a") + u'\n'
                + DisplayText("     - Cho5n ''Kho6ng'' d9e63 giu74 nguye6n");
            // No is the default button. Only Yes removes those functions; with No they stay as
            // they were, unmoved.
            removeUnsupported =
                QMessageBox::question(this,
                                      DisplayText("Xo1a ca1c ha2m kho6ng ho64 tro75 thu75c hie65n phe1p do72i ?"),
                                      question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes;
            break;
        }
    }
    TranslateSpace(m_doc, m_doc.currentSpace, a, b, removeUnsupported);
    if (m_doc.observer) {
        // The tree is rebuilt because the formulas and coordinates of its objects have changed.
        m_doc.observer->RebuildTree();
        m_doc.observer->RedrawSpace();
    }
    // This is the old origin seen in the new axes: with a new origin at (2, 3), it lies at (-2,
    // -3).
    m_oldOrigin = QPointF(-a, -b);
    accept();
}

} // namespace kurvex
