// The main window's object commands: adding and editing functions, points
// and labels through their editors, the object menu (delete, label, copy the
// formula, line width, projection lines, polylines, interpolation and circles
// from points, label anchor and rotation, order, move or copy to a space),
// the plane menu's point and quick label, and the group menu.

#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FChuyenkg.h"
#include "ui/dialogs/FDoitd.h"
#include "ui/editors/FBangts.h"
#include "ui/editors/FThemdiem.h"
#include "ui/editors/FThemhs.h"
#include "ui/editors/FThemnhan.h"
#include "ui/window/FBanphim.h"
#include "ui/window/MainWindowShared.h"

#include "document/file/LabelText.h"
#include "document/model/UndoStack.h"
#include "document/text/VniText.h"
#include "engine/calculus/Differentiate.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/Translate.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

#include <cmath>
#include <numbers>

namespace kurvex {

// ---- The "Đồ thị" menu ------------------------------------------------------------

void F_Dothi::AxisTranslationCommand()
{
    (new FDoitd(*this))->show();
}

void F_Dothi::ParameterTableCommand()
{
    // The table deletes itself on close; any change it reports rebuilds the tree and the graph.
    auto* table = new FBangts(m_doc, m_evaluator, m_settings, this);
    table->setAttribute(Qt::WA_DeleteOnClose);
    connect(table, &FBangts::documentChanged, this, [this] {
        RebuildTree();
        RedrawSpace();
    });
    table->open();
}

// ---- The object menu ----------------------------------------------------------------

void F_Dothi::EditSelectedCommand()
{
    EditObject(SelectedKey());
}

void F_Dothi::CopyFormulaCommand()
{
    // Only a function node with a valid index copies anything.
    const QString key = SelectedKey();
    const int i = SelectedRecordIndex();
    if (!key.endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
        return;
    const FunctionRecord& f = m_doc.functions[i];
    QString text;
    if (f.kind == KindXofY)
        text = QStringLiteral("x = ") + f.formula;
    else if (f.kind == KindPolar)
        text = QStringLiteral("r = ") + f.formula;
    else if (f.kind == KindParametric)
        text = QStringLiteral("x = ") + f.formula + QStringLiteral(" ; y = ") + f.formula2;
    else if (f.kind == KindData)
        text = QStringLiteral("Thuc nghiem: ") + f.formula;
    else
        text = QStringLiteral("y = ") + f.formula;
    QApplication::clipboard()->setText(text);
}

void F_Dothi::ConvertToCartesianCommand()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i) ||
        m_doc.functions[i].kind != KindData)
        return;
    // Only a data function can be converted; its stored pairs are passed to InterpolatePolynomial
    // in x, and the result replaces the record as y=f(x).
    const QString p = QString::fromStdString(InterpolatePolynomial(m_doc.functions[i].formula.toStdString(), "x"));
    if (p == QLatin1String("Error")) {
        ShowMessage(10, this);  // refused: no formula "Error" is ever stored
        return;
    }
    FunctionRecord f = m_doc.functions[i];
    f.kind = KindYofX;
    f.formula = p;
    ReplaceFunction(m_doc, i, f, true);
    // The tree is rebuilt because the node text changes with the kind.
    RebuildTree();
    RedrawSpace();
}

void F_Dothi::LineWidthCommand(int width)
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
        return;
    FunctionRecord f = m_doc.functions[i];
    f.lineWidth = width;
    ReplaceFunction(m_doc, i, f, true);
    RedrawSpace();
}

void F_Dothi::CentreOnPointCommand()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
        return;
    CurrentView& v = m_graph->View();
    // The view is given its current centre and the point's coordinates.
    CentreViewOn(v, (v.xMin + v.xMax) / 2, (v.yMin + v.yMax) / 2, m_doc.points[i].x,
                 m_doc.points[i].y);
    RedrawSpace();
}

void F_Dothi::ProjectionLinesCommand()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
        return;
    PointRecord p = m_doc.points[i];
    // Each call flips the projection lines on or off.
    p.projectionLines = !p.projectionLines;
    ReplacePoint(m_doc, i, p, true);
    RedrawSpace();
}

void F_Dothi::CircleAroundPointCommand()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('d')) || !m_doc.points.Valid(i))
        return;
    if (!CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    // The trimmed text itself, not the parsed number, goes into the formula, so "2" gives
    // "2*cos(t)+…".
    const QString r = QInputDialog::getText(this, DisplayText("Du75ng d9u7o72ng tro2n qua ta6m d9u7o75c cho5n..."),
                                            DisplayText("Nha65p ba1n ki1nh d9u7o72ng tro2n...")).trimmed();
    bool ok = false;
    r.toDouble(&ok);
    if (!ok)
        return;  // an empty or non-numeric radius ends the command
    AddCircle(i, r);
}

void F_Dothi::LabelAnchorCommand(int anchor)
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('n')) || !m_doc.labels.Valid(i))
        return;
    LabelRecord l = m_doc.labels[i];
    l.anchor = anchor;
    ReplaceLabel(m_doc, i, l, true);
    RedrawSpace();
}

void F_Dothi::LabelRotationCommand(int choice)
{
    // The items of "Góc xoay chữ", in menu order.
    static constexpr int Angles[] = {0, 45, 90, -45, -90};
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('n')) || !m_doc.labels.Valid(i))
        return;
    LabelRecord l = m_doc.labels[i];
    // choice indexes Angles directly, so it must be 0 to 4.
    l.rotation = Angles[choice];
    ReplaceLabel(m_doc, i, l, true);
    RedrawSpace();
}

void F_Dothi::BringSelectedToFront()
{
    const QString key = SelectedKey();
    // The tree and graph are redrawn only when the command reports a change of order.
    if (key.size() > 1 && BringToFrontCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
        RebuildTree();
        RedrawSpace();
    }
}

void F_Dothi::SendSelectedToBack()
{
    const QString key = SelectedKey();
    if (key.size() > 1 && SendToBackCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
        RebuildTree();
        RedrawSpace();
    }
}

void F_Dothi::MoveToSpaceCommand(int copy)
{
    const QString key = SelectedKey();
    if (key.size() < 2)
        return;
    (new FChuyenkg(*this, KindOf(key.back()), SelectedRecordIndex(), copy != 0))->open();
}

// ---- The plane menu and the group menu ------------------------------------------

void F_Dothi::PlacePointCommand()
{
    // The keys count as they are while the command runs, not at the click.
    PlacePoint(m_planeMenuAt, QGuiApplication::queryKeyboardModifiers(), m_zHeld);
}

void F_Dothi::ToggleSelectedGroup()
{
    const QString key = SelectedKey();
    if (key.size() != 1)
        return;
    const int k = LayerOf(key);
    // Here the layer changes directly and is only marked as changed; the tick path in
    // OnTreeItemChanged pushes an undo step first.
    m_doc.current().showKind[k] = !m_doc.current().showKind[k];
    MarkChanged(m_doc);
    RebuildTree();
    RedrawSpace();
}

void F_Dothi::DeleteSelectedGroup()
{
    const QString key = SelectedKey();
    if (key.size() != 1)
        return;
    // Only the selected group's kind is deleted.
    DeleteGroupCommand(m_doc, {KindOf(key[0])});
    RebuildTree();
    RedrawSpace();
}

void F_Dothi::DeleteAllGroups()
{
    // Nothing is deleted unless the user answers Yes.
    if (QMessageBox::question(
            this, DisplayText("Xo1a he61t ?"),
            DisplayText("Ba5n co1 muo61n xo1a he61t ta61t ca3 d9o61i tu7o75ng (ha2m so61, "
                        "d9ie63m, nha4n, mie62n gio71i ha5n) trong kho6ng gian na2y kho6ng ?")) !=
        QMessageBox::Yes)
        return;
    DeleteGroupCommand(m_doc, {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label,
                               ObjectKind::Region});
    RebuildTree();
    RedrawSpace();
}

// ---- Building from objects, quick labels ------------------------------------------

void F_Dothi::DeleteSelectedObject()
{
    const QString key = SelectedKey();
    if (key.size() < 2)
        return;
    // The tree and graph are redrawn only when the deletion succeeds.
    if (DeleteObjectCommand(m_doc, KindOf(key.back()), SelectedRecordIndex())) {
        RebuildTree();
        RedrawSpace();
    }
}

void F_Dothi::DeleteGraphSelection()
{
    // The key comes from the graph's selection, not from the tree.
    const QString key = m_graphSelection;
    // Deletion is refused while a pick mode is active.
    if (key.size() < 2 || m_pickMode != 0)
        return;
    // The selection and highlight are cleared before the record goes, so nothing is left pointing
    // at it.
    m_selectionState = 0;
    m_graphSelection.clear();
    m_graph->highlightFunction = 0;
    if (DeleteObjectCommand(m_doc, KindOf(key.back()), key.left(key.size() - 1).toInt())) {
        RebuildTree();
        RedrawSpace();
    }
}

QString F_Dothi::PointsData() const
{
    QString data;
    // Only visible points of the current space are used, each as "x_y_": (1, 2) and (3, 4) give
    // "1_2_3_4_".
    for (const PointRecord& p : m_doc.points)
        if (p.space == m_doc.currentSpace && p.visible)
            data += Plain(p.x) + QLatin1Char('_') + Plain(p.y) + QLatin1Char('_');
    return data;
}

void F_Dothi::BuildFromPoints(bool interpolate)
{
    if (!CanAddObject(m_doc, ObjectKind::Function, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    f.colour = m_settings.markColour1;
    f.lineWidth = m_settings.markLineWidth;
    if (interpolate) {
        // In interpolating mode the visible points become a y=f(x) polynomial; a returned "Error"
        // shows message 3 and adds nothing.
        const QString p = QString::fromStdString(InterpolatePolynomial(PointsData().toStdString(), "x"));
        if (p == QLatin1String("Error")) {
            ShowMessage(3, this);
            return;
        }
        f.kind = KindYofX;
        f.formula = p;
    } else {
        f.kind = KindData;
        f.formula = PointsData();
        // Otherwise the points are stored as a data function with dataJoin 0.
        f.dataJoin = 0;
    }
    AddFunction(m_doc, f, true);
    RedrawSpace();
}

void F_Dothi::AddCircle(int point, const QString& radius)
{
    const PointRecord& p = m_doc.points[point];
    FunctionRecord f;
    f.space = m_doc.currentSpace;
    f.kind = KindParametric;
    // The circle is parametric around the point: radius "2" at (1, 3) gives x = 2*cos(t)+1 and y =
    // 2*sin(t)+3.
    f.formula = radius + QStringLiteral("*cos(t)+") + Plain(p.x);
    f.formula2 = radius + QStringLiteral("*sin(t)+") + Plain(p.y);
    f.restricted = false;
    // The domain is unrestricted and taken from the view's x range.
    f.domainFrom = m_graph->View().xMin;
    f.domainTo = m_graph->View().xMax;
    f.colour = m_settings.markColour1;
    f.lineWidth = m_settings.markLineWidth;
    f.dataJoin = 1;
    AddFunction(m_doc, f, true);
    RedrawSpace();
}

// Adds a label at the mouse position, rounded to 6 decimals, carrying the function's formula and
// colour; only y=f(x) and x=f(y) functions get a rotation.
void F_Dothi::LabelFunction()
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i))
        return;
    if (!CanAddObject(m_doc, ObjectKind::Label, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    const FunctionRecord& f = m_doc.functions[i];
    const QPointF at = m_graph->MouseWorld();
    LabelRecord l;
    l.space = m_doc.currentSpace;
    l.x = Round(at.x(), 6);
    l.y = Round(at.y(), 6);
    l.textColour = f.colour;
    l.font = FontSpec{};
    // The derivative is translated, checked, loaded into slot 1 and evaluated at x; any failure
    // gives 0°. A slope of 1 gives atan(1) = 45°.
    auto slopeAngle = [this](const QString& formula, double x) {
        const std::string d = Differentiate(formula.toStdString(), m_evaluator.parameters);
        std::string text = TranslateFormula(d, false, m_evaluator.parameters);
        if (d.empty() || !CheckFormula(text, true, false, false, m_evaluator.parameters))
            return 0.0;
        m_evaluator.LoadEvaluator(text, 1);
        const double v = m_evaluator.EvaluateSlot(x, 0, 0, 1, true);
        return v == ErrorValue || !std::isfinite(v) ? 0.0 : std::round(std::atan(v) * 180 / std::numbers::pi);
    };
    if (f.kind == KindYofX) {
        l.text = StoreLabelText(QStringLiteral("y = ") + f.formula);
        l.rotation = int(slopeAngle(f.formula, at.x()));
    } else if (f.kind == KindXofY) {
        l.text = StoreLabelText(QStringLiteral("x = ") + f.formula);
        const QString inX = QString::fromStdString(SubstituteSymbol(f.formula.toStdString(), "y", "x"));
        const int b = int(slopeAngle(inX, at.y()));
        // For x=f(y) the angle measured from the y axis is turned into a screen rotation: b = 30
        // gives 60, and b = -30 gives 300.
        l.rotation = b < 0 ? 270 - b : 90 - b;
    } else if (f.kind == KindPolar) {
        l.text = StoreLabelText(QStringLiteral("Toa do cuc: r = ") + f.formula);
    } else if (f.kind == KindParametric) {
        l.text = StoreLabelText(QStringLiteral("Tham so: x = ") + f.formula + QStringLiteral(" ; y = ") + f.formula2);
    } else {
        l.text = StoreLabelText(QStringLiteral("Ham thuc nghiem: ") + QString(f.formula).replace(QLatin1Char('_'), QLatin1Char(' ')));
    }
    AddLabel(m_doc, l, true);
    RedrawSpace();
}

void F_Dothi::StartQuickLabel()
{
    // The panel and its edit box are created on first use and reused after that.
    if (!m_quickLabel) {
        m_quickLabel = new QFrame(m_graph);
        m_quickLabel->setObjectName(QStringLiteral("Nhannhanh"));
        m_quickLabel->setFrameShape(QFrame::StyledPanel);
        m_quickLabel->setAutoFillBackground(true);
        auto* layout = new QHBoxLayout(m_quickLabel);
        layout->setContentsMargins(4, 2, 4, 2);
        layout->addWidget(new QLabel(QStringLiteral("Nội dung"), m_quickLabel));
        m_quickLabelEdit = new QLineEdit(m_quickLabel);
        QFont font(QStringLiteral("Times New Roman"));
        font.setPointSizeF(12.75);
        m_quickLabelEdit->setFont(font);
        m_quickLabelEdit->setMinimumWidth(260);
        layout->addWidget(m_quickLabelEdit);
        // Return fires both signals; the second call finds the panel hidden and returns at once.
        connect(m_quickLabelEdit, &QLineEdit::returnPressed, this, &F_Dothi::FinishQuickLabel);
        connect(m_quickLabelEdit, &QLineEdit::editingFinished, this, &F_Dothi::FinishQuickLabel);
    }
    // The position is recorded now, so moving the mouse while typing does not move the label.
    m_quickLabelAt = m_graph->MouseWorld();
    m_quickLabelEdit->clear();
    m_quickLabel->adjustSize();
    // The panel is centred over the graph.
    m_quickLabel->move((m_graph->width() - m_quickLabel->width()) / 2,
                       (m_graph->height() - m_quickLabel->height()) / 2);
    m_quickLabel->show();
    m_quickLabelEdit->setFocus();
}

void F_Dothi::FinishQuickLabel()
{
    if (!m_quickLabel || !m_quickLabel->isVisible())
        return;
    const QString text = m_quickLabelEdit->text();
    // The panel is hidden before the text is checked, so empty input simply closes it.
    m_quickLabel->hide();
    if (text.trimmed().isEmpty())
        return;  // an empty label adds nothing
    LabelRecord label;
    label.space = m_doc.currentSpace;
    label.x = Round(m_quickLabelAt.x(), 6);
    label.y = Round(m_quickLabelAt.y(), 6);
    label.text = StoreLabelText(text);
    label.anchor = 0;
    label.rotation = 0;
    label.font = FontSpec{};
    label.font.name = QStringLiteral("Times New Roman");
    label.font.size = 13;
    // Text and background both use the contrast of the space's background colour; the background
    // is not filled.
    const std::int32_t inverse = ContrastColour(m_doc.current().backColour1);
    label.textColour = inverse;
    label.backColour = inverse;
    label.fillBackground = false;
    label.visible = true;
    // AddLabel reports failure when no more labels fit, and the label is then dropped.
    if (!AddLabel(m_doc, label, true)) {
        ShowMessage(20, this);
        return;
    }
    RedrawSpace();
}

// ---- The editors ------------------------------------------------------------------

template <class Editor>
void F_Dothi::ConnectEditor(Editor* editor)
{
    // A pick passes the coordinates back to the editor; the QPointer stops delivery if the editor
    // was deleted in between, for example one closed with WA_DeleteOnClose.
    connect(editor, &Editor::pickRequested, this, [this, editor](kurvex::PickMode mode) {
        QPointer<Editor> guard(editor);
        StartEditorPick(mode, editor, [guard](double x, double y) {
            if (guard)
                guard->DeliverPick(x, y);
        });
    });
    connect(editor, &Editor::documentChanged, this, [this] {
        RebuildTree();
        RedrawSpace();
    });
}

FThemhs* F_Dothi::FunctionEditor()
{
    // One function editor is created on first use and kept for every later add or edit.
    if (!m_functionEditor) {
        m_functionEditor = new FThemhs(m_doc, m_evaluator, m_settings, m_colours, this);
        ConnectEditor(m_functionEditor);
        // A limit is read along the function's variable: only that pick line
        // shows (the one following y for an x=f(y) function).
        connect(m_functionEditor, &FThemhs::pickRequested, this, [this](kurvex::PickMode mode) {
            // Qt calls slots in connection order, so this runs after the pick that ConnectEditor
            // started and then narrows the pick lines.
            if (mode == kurvex::PickMode::LimitFrom || mode == kurvex::PickMode::LimitTo) {
                const bool alongY = m_functionEditor->PickAlongY();
                m_graph->SetPickLines(!alongY, alongY);
            }
        });
        connect(m_functionEditor, &FThemhs::keypadRequested, this, [this](int box, const QString& text) {
            // The keypad is modal, lives on the stack and is parented to the editor.
            FBanphim keypad(m_evaluator, m_doc, m_functionEditor);
            ConnectKeypadParameters(keypad);
            keypad.Prepare(box, text);  // the editor's box numbers are the keypad's caller codes
            // The text goes back to the editor box only if the keypad is accepted.
            if (keypad.exec() == QDialog::Accepted)
                m_functionEditor->SetKeypadText(box, keypad.Formula());
        });
    }
    return m_functionEditor;
}

void F_Dothi::ConnectKeypadParameters(FBanphim& keypad)
{
    // Capturing the keypad by reference works only while it is in exec; the table is modal inside
    // that.
    connect(&keypad, &FBanphim::EditParametersRequested, this, [this, &keypad] {
        FBangts table(m_doc, m_evaluator, m_settings, &keypad);
        connect(&table, &FBangts::documentChanged, this, [this] {
            RebuildTree();
            RedrawSpace();
        });
        table.exec();
        // After the table closes, the keypad is prepared again with its own caller code and
        // formula, so it reflects the edited parameters.
        keypad.Prepare(keypad.CallerCode(), keypad.Formula());
    });
}

void F_Dothi::AddFunctionCommand(int templateKey)
{
    FThemhs* editor = FunctionEditor();
    editor->SetViewRange(m_graph->View().xMin, m_graph->View().xMax);
    if (!editor->OpenForAdding())
        return;
    // Template keys outside 1 to 10 open an empty editor.
    if (templateKey >= 1 && templateKey <= 10)
        editor->SetTemplate(templateKey);
    // Shown, not exec'd: a pick hides the editor, which would end a nested loop.
    editor->show();
    // raise brings the reused editor to the front if it is already open.
    editor->raise();
}

void F_Dothi::EditObject(const QString& key)
{
    if (key.size() < 2)
        return;  // a group node, or nothing selected
    bool ok = false;
    const int index = key.left(key.size() - 1).toInt(&ok);
    // A key whose prefix is not a number opens nothing.
    if (!ok)
        return;
    const QChar kind = key.back();
    if (kind == QLatin1Char('h')) {
        FThemhs* editor = FunctionEditor();
        editor->SetViewRange(m_graph->View().xMin, m_graph->View().xMax);
        if (editor->OpenForEditing(index)) {
            editor->show();
            editor->raise();
        }
    } else if (kind == QLatin1Char('d')) {
        OpenPointEditor(index);
    } else if (kind == QLatin1Char('n')) {
        OpenLabelEditor(index);
    } else if (kind == QLatin1Char('g')) {
        OpenRegionEditor(index);
    }
}

void F_Dothi::OpenPointEditor(int index)
{
    // Index 0 means adding, and only adding is checked for room in the space.
    if (index == 0 && !CanAddObject(m_doc, ObjectKind::Point, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    auto* editor = new FThemdiem(m_doc, m_evaluator, m_colours, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    // If editing cannot load the record, the editor is deleted before it is ever shown.
    if (index != 0 && !editor->OpenForEditing(index)) {
        delete editor;
        return;
    }
    ConnectEditor(editor);
    editor->show();
}

void F_Dothi::OpenLabelEditor(int index)
{
    if (index == 0 && !CanAddObject(m_doc, ObjectKind::Label, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    auto* editor = new FThemnhan(m_doc, m_evaluator, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (index != 0 && !editor->OpenForEditing(index)) {
        delete editor;
        return;
    }
    ConnectEditor(editor);
    editor->show();
}

void F_Dothi::PlacePoint(QPointF at, Qt::KeyboardModifiers modifiers, bool zHeld)
{
    if (!CanAddObject(m_doc, ObjectKind::Point, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    PointRecord p;
    p.space = m_doc.currentSpace;
    p.name = NextPointName(m_doc);
    // A contrast-coloured point is drawn in the contrast of its space's background; the stored
    // background colour is the fallback ObjectIcon uses when the space is not valid.
    p.contrastColour = true;
    p.colour = m_doc.current().backColour1;
    p.visible = true;
    p.projectionLines = true;
    p.x = at.x();
    p.y = at.y();
    // Ctrl rounds both coordinates and takes precedence, Shift rounds only x, and Z rounds only y:
    // with Ctrl, (2.4, -1.6) becomes (2, -2).
    if (modifiers & Qt::ControlModifier) {
        p.x = std::round(p.x);
        p.y = std::round(p.y);
    } else if (modifiers & Qt::ShiftModifier) {
        p.x = std::round(p.x);
    } else if (zHeld) {
        p.y = std::round(p.y);
    }
    if (!AddPoint(m_doc, p, true)) {
        ShowMessage(20, this);
        return;
    }
    RedrawSpace();
}

} // namespace kurvex
