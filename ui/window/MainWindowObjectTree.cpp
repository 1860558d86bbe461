// The main window's object tree: the groups and objects of the current space
// with their visibility ticks and icons, the selection, and the information
// box about the selected object (quadrant, angle, parity, straight lines).

#include "ui/window/F_Dothi.h"

#include "ui/editors/ColourButton.h"
#include "ui/window/MainWindowShared.h"

#include "document/file/LabelText.h"
#include "document/model/UndoStack.h"
#include "document/text/VniText.h"
#include "engine/calculus/ExactValue.h"
#include "engine/formula/FormulaCheck.h"
#include "engine/formula/FormulaText.h"
#include "engine/formula/NumberText.h"
#include "engine/formula/Translate.h"

#include <QPainter>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kurvex {

// Builds a 16×16 swatch filled with the object's stored colour, framed, with a white top highlight
// and grey corners; the index must be valid for the chosen kind.
QIcon F_Dothi::ObjectIcon(ObjectKind kind, int index) const
{
    QImage icon(16, 16, QImage::Format_RGB32);
    std::int32_t colour = 0;
    // A value of -1 means no stripe; only a region with solid == 1 and boundKind == 1 sets it.
    std::int32_t colour2 = -1;
    switch (kind) {
    case ObjectKind::Function: colour = m_doc.functions[index].colour; break;
    case ObjectKind::Point: {
        const PointRecord& p = m_doc.points[index];
        // A contrast-coloured point takes the contrast of its space's first background colour; if
        // its space index is not valid, it falls back to its own colour.
        colour = p.contrastColour && m_doc.spaces.Valid(p.space)
                     ? ContrastColour(m_doc.spaces[p.space].backColour1)
                     : p.colour;
        break;
    }
    case ObjectKind::Label: colour = m_doc.labels[index].textColour; break;
    case ObjectKind::Region: {
        const RegionRecord& r = m_doc.regions[index];
        colour = r.colour;
        if (r.solid == 1 && r.boundKind == 1)
            colour2 = r.colour2;
        break;
    }
    }
    icon.fill(RecordColour(colour));
    QPainter p(&icon);
    if (colour2 >= 0) {
        p.setPen(QPen(RecordColour(colour2), 5));
        // The stripe runs from the bottom-left to the top-right corner and is 5 px wide.
        p.drawLine(0, 15, 15, 0);
    }
    p.setPen(QColor(0, 0, 64));
    p.setBrush(Qt::NoBrush);
    // With a 1 px pen, drawRect(0, 0, 15, 15) outlines the outermost pixel ring of the 16 px
    // image.
    p.drawRect(0, 0, 15, 15);
    p.setPen(Qt::white);
    p.drawLine(1, 1, 14, 1);
    const QColor grey = RecordColour(12632256);
    for (QPoint c : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)}) {
        p.setPen(grey);
        p.drawPoint(c);
    }
    p.end();
    return QIcon(QPixmap::fromImage(icon));
}

// Rebuilds the whole tree from the document for the current space, then selects a node and
// refreshes the information box.
void F_Dothi::RebuildTree()
{
    m_graphSelection.clear();
    // While this flag is set, OnTreeItemChanged and OnTreeSelection ignore the signals fired by
    // setCheckState and setCurrentItem below.
    m_rebuildingTree = true;
    // The space counts are refreshed before they are written into the group captions.
    RecountObjects(m_doc);
    m_tree->clear();
    const SpaceRecord& space = m_doc.current();
    // The key letter becomes the suffix of every child key; show indexes showKind and does not
    // follow tree order, because regions use slot 3 and labels slot 2.
    const struct { const char* key; const char* text; int show; ObjectKind kind; int count; } groups[] = {
        {"h", "Ham so (", 0, ObjectKind::Function, space.functionCount},
        {"d", "Tap hop diem (", 1, ObjectKind::Point, space.pointCount},
        {"g", "Mien gioi han (", 3, ObjectKind::Region, space.regionCount},
        {"n", "Nhan, van ban (", 2, ObjectKind::Label, space.labelCount}};
    QTreeWidgetItem* second = nullptr;
    for (const auto& g : groups) {
        auto* group = new QTreeWidgetItem(m_tree);
        // For example, three functions give the caption "Ham so (3)".
        group->setText(0, QString::fromLatin1(g.text) + QString::number(g.count) + QLatin1Char(')'));
        group->setData(0, KeyRole, QString::fromLatin1(g.key));
        group->setCheckState(0, space.showKind[static_cast<std::size_t>(g.show)] ? Qt::Checked : Qt::Unchecked);
        QFont bold = group->font(0);
        bold.setBold(true);
        group->setFont(0, bold);
        // Records are numbered from 1 across all spaces; objects in other spaces are skipped
        // further down, so only the caption uses the per-space count.
        const int n = ObjectCount(m_doc, g.kind);
        for (int i = 1; i <= n; ++i) {
            QString text;
            bool visible = true;
            int objectSpace = 0;
            switch (g.kind) {
            case ObjectKind::Function: {
                const FunctionRecord& f = m_doc.functions[i];
                objectSpace = f.space;
                visible = f.visible;
                if (f.kind == KindXofY)
                    text = QStringLiteral("x=") + f.formula;
                else if (f.kind == KindParametric)
                    text = QStringLiteral("x=") + f.formula + QStringLiteral(", y=") + f.formula2;
                else if (f.kind == KindPolar)
                    text = QStringLiteral("r=") + f.formula;
                else if (f.kind == KindData)
                    text = QStringLiteral("Thuc nghiem: ") + QString(f.formula).replace(QLatin1Char('_'), QLatin1Char(' '));
                else
                    text = QStringLiteral("y=") + f.formula;
                break;
            }
            case ObjectKind::Point: {
                const PointRecord& p = m_doc.points[i];
                objectSpace = p.space;
                visible = p.visible;
                const bool exact = m_doc.info.restoreExact;
                // For example, point A at (0.5, 2) shows as "A (0.5;2)"; each coordinate is cut to
                // 15 significant digits and then restored according to the document's exact-value
                // setting.
                text = p.name + QStringLiteral(" (") +
                       QString::fromStdString(RestoreExactValue(Significant15(p.x), exact, m_settings.restoreTolerance, m_doc.info.decimals)) +
                       QLatin1Char(';') +
                       QString::fromStdString(RestoreExactValue(Significant15(p.y), exact, m_settings.restoreTolerance, m_doc.info.decimals)) +
                       QLatin1Char(')');
                break;
            }
            case ObjectKind::Label: {
                const LabelRecord& l = m_doc.labels[i];
                objectSpace = l.space;
                visible = l.visible;
                // The label text is decoded, its diacritics folded, and cut to 50 characters.
                text = FoldDiacritics(LoadLabelText(l.text)).left(50);
                break;
            }
            case ObjectKind::Region: {
                const RegionRecord& r = m_doc.regions[i];
                objectSpace = r.space;
                visible = r.visible;
                text = QString::fromLatin1(r.solid == 1 ? "Khoi tron xoay: " : "Mien phang: ");
                const QString v = r.functionKind == KindYofX ? QStringLiteral("y=") : QStringLiteral("x=");
                text += v + r.formula1 + QStringLiteral(" va ") + v + r.formula2;
                break;
            }
            }
            if (objectSpace != m_doc.currentSpace)
                continue;
            auto* child = new QTreeWidgetItem(group);
            child->setText(0, text);
            // The key is the record index followed by the group letter, for example "3h";
            // SelectedRecordIndex and OnTreeItemChanged parse it back.
            child->setData(0, KeyRole, QString::number(i) + QLatin1String(g.key));
            child->setCheckState(0, visible ? Qt::Checked : Qt::Unchecked);
            child->setIcon(0, ObjectIcon(g.kind, i));
        }
        group->setExpanded(true);
    }
    // The second node: the first function, or the points group.
    QTreeWidgetItem* first = m_tree->topLevelItem(0);
    // With no functions in this space, the points group node itself becomes current.
    second = first && first->childCount() ? first->child(0) : m_tree->topLevelItem(1);
    m_tree->setCurrentItem(second);
    // The flag must be cleared first, because OnTreeSelection returns early while it is set.
    m_rebuildingTree = false;
    OnTreeSelection();
}

void F_Dothi::ObjectAdded(ObjectKind, int)
{
    // Any addition rebuilds the whole tree rather than inserting one node.
    RebuildTree();
}

void F_Dothi::ObjectsChanged(ObjectKind)
{
    // A tick on the tree changes a record from inside the tree's own signal:
    // rebuilding then would delete the item being ticked. The tree already
    // shows the change.
    if (!m_inTreeEdit)
        RebuildTree();
}

QString F_Dothi::SelectedKey() const
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // Empty when no node is current.
    return item ? item->data(0, KeyRole).toString() : QString();
}

int F_Dothi::SelectedRecordIndex() const
{
    const QString key = SelectedKey();
    // Drops the trailing group letter: "12h" gives 12, while a group key, an empty key or a
    // non-numeric prefix gives 0.
    return key.size() > 1 ? key.left(key.size() - 1).toInt() : 0;
}

void F_Dothi::OnTreeItemChanged(QTreeWidgetItem* item)
{
    // Ticks set during RebuildTree are not user edits.
    if (m_rebuildingTree || !item)
        return;
    const QString key = item->data(0, KeyRole).toString();
    const bool on = item->checkState(0) == Qt::Checked;
    // The Replace calls below report back through ObjectsChanged, which must not rebuild the tree
    // while this signal is running.
    m_inTreeEdit = true;
    // A one-letter key is a group node, so the tick toggles that layer's visibility in the current
    // space.
    if (key.size() == 1) {
        const int k = LayerOf(key);
        // An unchanged state returns without pushing an undo step, and the flag is reset on this
        // early path too.
        if (m_doc.current().showKind[static_cast<std::size_t>(k)] == on) {
            m_inTreeEdit = false;
            return;
        }
        // The undo step is pushed before the layer changes.
        PushUndo(m_doc, 14, -1);
        m_doc.current().showKind[static_cast<std::size_t>(k)] = on;
    } else {
        // The record is copied, its visibility flipped, and written back through Replace with
        // true.
        const int i = key.left(key.size() - 1).toInt();
        switch (KindOf(key.back())) {
        case ObjectKind::Function: {
            FunctionRecord f = m_doc.functions[i];
            f.visible = on;
            ReplaceFunction(m_doc, i, f, true);
            break;
        }
        case ObjectKind::Point: {
            PointRecord p = m_doc.points[i];
            p.visible = on;
            ReplacePoint(m_doc, i, p, true);
            break;
        }
        case ObjectKind::Label: {
            LabelRecord l = m_doc.labels[i];
            l.visible = on;
            ReplaceLabel(m_doc, i, l, true);
            break;
        }
        case ObjectKind::Region: {
            RegionRecord r = m_doc.regions[i];
            r.visible = on;
            ReplaceRegion(m_doc, i, r, true);
            break;
        }
        }
    }
    m_inTreeEdit = false;
    RedrawSpace();
}

void F_Dothi::OnTreeSelection()
{
    if (m_rebuildingTree)
        return;
    const QString key = SelectedKey();
    // A group node or no selection shows the two-line hint instead of object details.
    if (key.size() <= 1)
        m_info->setPlainText(DisplayText("<Cho5n mo65t d9o61i tu7o75ng d9e63 xem") + QLatin1Char('\n') +
                             DisplayText("tho6ng tin lie6n quan...>"));
    else
        m_info->setPlainText(ObjectInfoText(key.back(), SelectedRecordIndex()));
    // The function commands are refreshed on every selection change, including after a rebuild.
    RefreshFunctionCommands();
}

// Builds the information lines for one object from its group letter and index; an unknown letter
// or an invalid index gives an empty string.
QString F_Dothi::ObjectInfoText(QChar group, int index)
{
    // The program's own texts are typed and converted line by line; names
    // the user typed (a point "A1") are joined in as they are.
    const double pi = std::numbers::pi;
    QStringList lines;
    auto quadrant = [&](double x, double y) {
        // Points on an axis fall into a neighbouring quadrant: (0, 1) gives II and (2, 0) gives
        // IV.
        const char* q = x > 0 ? (y > 0 ? "I" : "IV") : (y > 0 ? "II" : "III");
        return DisplayText("Go1c pha62n tu7 thu71 ") + QString::fromLatin1(q);
    };
    if (group == QLatin1Char('d') && m_doc.points.Valid(index)) {
        const PointRecord& p = m_doc.points[index];
        lines << quadrant(p.x, p.y);
        if (p.x != 0) {
            // atan gives -90° to 90°, and the left half-plane is shifted: (-1, 1) gives -45 + 180
            // = 135, and (-1, -1) gives 45 - 180 = -135.
            double a = std::atan(p.y / p.x) * 180 / pi;
            if (p.x < 0 && p.y > 0)
                a += 180;
            else if (p.x < 0 && p.y < 0)
                a -= 180;
            lines << DisplayText("Go1c ho75p vo71i go61c to5a d9o65 ") + QStringLiteral("α=") +
                         Plain(Round(a, 2)) + QStringLiteral("°");
        } else if (p.y != 0) {
            lines << DisplayText("Go1c ho75p vo71i go61c to5a d9o65 ") + QStringLiteral("α=") +
                         (p.y > 0 ? QStringLiteral("90°") : QStringLiteral("-90°"));
        }
        // The distance from O always tries to restore an exact value, whatever the document
        // setting is.
        lines << DisplayText("Ba1n ki1nh O") + p.name + QLatin1Char('=') +
                     QString::fromStdString(RestoreExactValue(Significant15(std::hypot(p.x, p.y)), true,
                                                              m_settings.restoreTolerance));
    } else if (group == QLatin1Char('n') && m_doc.labels.Valid(index)) {
        const LabelRecord& l = m_doc.labels[index];
        lines << quadrant(l.x, l.y);
        lines << DisplayText("Go1c xoay chu74 = ") + QString::number(l.rotation) + QStringLiteral("°");
    } else if (group == QLatin1Char('g') && m_doc.regions.Valid(index)) {
        lines << DisplayText(m_doc.regions[index].solid == 1 ? "Kho61i tro2n xoay" : "Mie62n pha83ng");
    } else if (group == QLatin1Char('h') && m_doc.functions.Valid(index)) {
        const FunctionRecord& f = m_doc.functions[index];
        if (f.kind == KindParametric) {
            lines << DisplayText("Ha2m tham so61");
        } else if (f.kind == KindPolar) {
            lines << DisplayText("Ha2m to5a d9o65 cu75c");
        } else if (f.kind == KindData) {
            lines << DisplayText(f.dataJoin <= 1 ? "Ha2m thu75c nghie65m ga61p khu1c"
                                                 : "Ha2m thu75c nghie65m no65i suy");
            // Each data point is stored as "x_y_", so it holds two underscores: "1_2_3_4_" has 4 /
            // 2 = 2 points.
            lines << DisplayText("So61 d9ie63m thu75c nghie65m: ") +
                         QString::number(f.formula.count(QLatin1Char('_')) / 2);
        } else {
            lines << DisplayText("Ha2m d9e62 ca1c ") + f.kind;
            QString formula = f.formula;
            // An x=f(y) formula has y replaced by x, so the same parity and line tests run on it.
            if (f.kind == KindXofY)
                formula = QString::fromStdString(SubstituteSymbol(formula.toStdString(), "y", "x"));
            std::string text = TranslateFormula(formula.toStdString(), false, m_evaluator.parameters);
            // A formula that fails the check gets no parity or straight-line lines, only the
            // heading.
            if (CheckFormula(text, true, false, false, m_evaluator.parameters)) {
                m_evaluator.LoadEvaluator(text, 0);
                // Parity and straightness are judged at several fixed points
                // with a relative tolerance, so that the answer is right and
                // the same at every click.
                const double samples[] = {0.37, 0.81, 1.29, 2.03, 3.17};
                bool even = true, odd = true, anyDefined = false;
                for (double s : samples) {
                    const double fp = m_evaluator.EvaluateSlot(s, 0, 0, 0, true);
                    const double fm = m_evaluator.EvaluateSlot(-s, 0, 0, 0, true);
                    // A sample where either side is undefined or infinite is skipped; parity is
                    // reported only if at least one pair was defined.
                    if (fp == ErrorValue || fm == ErrorValue || !std::isfinite(fp) || !std::isfinite(fm))
                        continue;
                    anyDefined = true;
                    // The tolerance is relative: for f(s) = f(-s) = 1000 it is 1e-6.
                    const double tol = 1e-9 * std::max({1.0, std::fabs(fp), std::fabs(fm)});
                    even = even && std::fabs(fp - fm) <= tol;
                    odd = odd && std::fabs(fp + fm) <= tol;
                }
                // Even is tested first, so a function that is zero at every sample is reported as
                // even; the first character of the kind is appended after O.
                if (anyDefined && even)
                    lines << DisplayText("Ha2m cha84n, d9o61i xu71ng qua tru5c O") + f.kind.left(1);
                else if (anyDefined && odd)
                    lines << DisplayText("Ha2m le3, d9o61i xu71ng qua ta6m O");
                // A straight line: equal slopes between every pair of samples.
                const double xs[] = {-2.3, -0.7, 0.4, 1.6, 3.1};
                double ys[5];
                bool defined = true;
                for (int k = 0; k < 5; ++k) {
                    ys[k] = m_evaluator.EvaluateSlot(xs[k], 0, 0, 0, true);
                    defined = defined && ys[k] != ErrorValue && std::isfinite(ys[k]);
                }
                if (defined) {
                    // The reference slope runs between the outer samples, and every consecutive
                    // slope must match it. For y = 2x + 1 the outer values are -3.6 and 7.2, so
                    // the slope is 10.8 / 5.4 = 2.
                    const double slope = (ys[4] - ys[0]) / (xs[4] - xs[0]);
                    bool straight = true;
                    for (int k = 1; k < 5; ++k) {
                        const double s = (ys[k] - ys[k - 1]) / (xs[k] - xs[k - 1]);
                        straight = straight && std::fabs(s - slope) <= 1e-9 * std::max(1.0, std::fabs(slope));
                    }
                    if (straight) {
                        lines << DisplayText("La2 ha2m d9u7o72ng tha83ng");
                        double b = std::atan(slope) * 180 / pi;
                        // The angle is brought into 0° to 180°: a slope of -1 gives -45°, shown as
                        // 135°.
                        if (b < 0)
                            b += 180;
                        lines << DisplayText("Go1c ho75p vo71i tru5c ") + QStringLiteral("α=") +
                                     Plain(Round(b, 2)) + QStringLiteral("°");
                        // The slope uses the program settings for exact values and rounding, while
                        // the point lines above use the document's settings.
                        lines << DisplayText("He65 so61 go1c a=") +
                                     QString::fromStdString(RestoreExactValue(
                                         Significant15(slope), m_settings.restoreExactValues,
                                         m_settings.restoreTolerance, m_settings.roundingDigits));
                    }
                }
            }
        }
    }
    // Lines are joined with CR LF.
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace kurvex
