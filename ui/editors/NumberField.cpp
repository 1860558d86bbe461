/*
 * Turns text typed into editor boxes and grid cells into finite numbers through the evaluator
 * context, and writes numbers back as text. ReadTypedNumber is the one parser, and ReadNumberBox
 * and AcceptNumberCell wrap it with the refusal behaviour for line edits and table cells. A grid
 * cell keeps its last accepted text under Qt::UserRole: NumberCell sets it and AcceptNumberCell
 * refreshes it, so a refused edit can be undone.
 */
#include "ui/editors/NumberField.h"

#include "ui/window/MessageBox.h"

#include "engine/calculus/ExactValue.h"
#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"

#include <QLineEdit>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace kurvex {

// The text is tried as typed first, and with every comma turned into a point only if that fails.
// NaN and infinite results are refused. `value` and `normalized` are written only on success.
// Example: "1,5" fails, "1.5" gives 1.5, and `normalized` becomes "1.5".
bool ReadTypedNumber(EvaluatorContext& context, const QString& text, double& value,
                     QString* normalized)
{
    QString trimmed = text.trimmed();
    // Text that is empty or only whitespace is refused without calling the evaluator.
    if (trimmed.isEmpty())
        return false;
    bool valid = false;
    double v = context.EvaluateConstant(trimmed.toStdString(), &valid);
    // No function of the formula language takes two arguments, so a comma
    // can only be the decimal comma of a Vietnamese keyboard.
    if (!valid && trimmed.contains(QLatin1Char(','))) {
        QString point = trimmed;
        point.replace(QLatin1Char(','), QLatin1Char('.'));
        v = context.EvaluateConstant(point.toStdString(), &valid);
        trimmed = point;
    }
    if (!valid || !std::isfinite(v))
        return false;
    value = v;
    if (normalized)
        *normalized = trimmed;
    return true;
}

bool ReadNumberBox(EvaluatorContext& context, QLineEdit* box, QWidget* owner, double& value,
                   QString* normalized)
{
    if (ReadTypedNumber(context, box->text(), value, normalized))
        return true;
    ShowMessage(5, owner);
    // Focusing the box and selecting its text lets the user type over the refused text at once.
    box->setFocus();
    box->selectAll();
    return false;
}

QString BoxNumber(double value)
{
    return QString::fromStdString(FormulaNumber(value));
}

QString RoundedNumber(double value, int digits)
{
    std::string out;
    // When rounding the formula text fails, the unrounded text is shown instead.
    if (!RoundDecimalText(FormulaNumber(value), digits, out))
        out = FormulaNumber(value);
    return QString::fromStdString(out);
}

QTableWidgetItem* NumberCell(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setData(Qt::UserRole, text);  // the last accepted text, restored on a refusal
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

bool AcceptNumberCell(EvaluatorContext& context, QTableWidgetItem* cell, QWidget* owner)
{
    double value = 0;
    const bool accepted = ReadTypedNumber(context, cell->text(), value);
    {
        const QSignalBlocker quiet(cell->tableWidget());
        if (accepted) {
            cell->setText(RoundedNumber(value, 6));
            // The rounded text, not what was typed, becomes the text that a later refusal
            // restores.
            cell->setData(Qt::UserRole, cell->text());
        } else {
            cell->setText(cell->data(Qt::UserRole).toString());
        }
    }
    if (!accepted)
        ShowMessage(5, owner);
    return accepted;
}

} // namespace kurvex
