#pragma once
// Small pieces several dialogs share: reading a constant typed in a box and
// the texts of points and numbers in lists.

#include <QString>

class QLineEdit;
class QWidget;

namespace kurvex {

class EvaluatorContext;
struct PointRecord;

/// A number as the dialogs show it: the shortest text that reads back exactly
/// (up to 15 significant digits), with a point as decimal separator.
QString NumberText(double value);

/// A point as the point lists show it: its name, " (", x, ";", y and ")".
QString PointEntryText(const PointRecord& point);

/// Evaluates the box as a constant expression (pi/2 and the document's
/// parameters work). A text that is not a valid finite constant shows message
/// 5 over `owner`, selects the box and returns false; the caller then keeps
/// the dialog open, so nothing the user typed is lost.
bool ReadConstantBox(QLineEdit* box, EvaluatorContext& evaluator, double& value, QWidget* owner);

/// A yes/no question with the question icon; texts in typed (VNI) form,
/// converted for display. True on yes.
bool AskYesNo(QWidget* owner, const char* typedQuestion, const char* typedTitle);

} // namespace kurvex
