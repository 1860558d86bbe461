#pragma once
// Numbers typed into the editors' boxes (coordinates, ranges, radii, rotation).
// A box accepts a constant expression («pi/2», «sqrt(2)») and the decimal
// comma Vietnamese users type («1,5» is 1.5); anything else is refused with
// message 5 rather than read as whatever number it happens to begin with.

#include <QString>

class QLineEdit;
class QTableWidgetItem;
class QWidget;

namespace kurvex {

class EvaluatorContext;

/// The value of a typed constant; false when the text is no constant.
/// `normalized` (optional) gets the text as a formula takes it (decimal
/// commas made points), so that a constant such as «pi/3» stays exact.
bool ReadTypedNumber(EvaluatorContext& context, const QString& text, double& value,
                     QString* normalized = nullptr);

/// Reads the box; on failure shows message 5 over `owner`, focuses and selects
/// the box's text, and returns false.
bool ReadNumberBox(EvaluatorContext& context, QLineEdit* box, QWidget* owner, double& value,
                   QString* normalized = nullptr);

/// A number written plainly for a box (period separator, no exponent form).
QString BoxNumber(double value);

/// A number rounded to `digits` decimals and written plainly, as the grids
/// and the range boxes show it.
QString RoundedNumber(double value, int digits);

/// A grid cell holding a number text, which is also kept as the cell's last
/// accepted text.
QTableWidgetItem* NumberCell(const QString& text, bool editable = true);

/// Reads an edited grid cell: its text becomes the value rounded to 6
/// decimals; a text that is no constant is refused, the last accepted text
/// comes back and message 5 is shown over `owner`. The grid's signals are
/// quiet while the cell is rewritten.
bool AcceptNumberCell(EvaluatorContext& context, QTableWidgetItem* cell, QWidget* owner);

} // namespace kurvex
