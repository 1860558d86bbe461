/*
 * Helpers the dialogs share for showing numbers and points and for reading a typed constant or a
 * yes/no answer.
 */
#include "DialogFields.h"

#include "MessageBox.h"

#include "document/DocumentRecords.h"
#include "document/VniText.h"
#include "engine/EvaluatorContext.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QLocale>

#include <cmath>

namespace kurvex {

QString NumberText(double value)
{
    // -0.0 compares equal to 0.0, so both print as 0. Other values use the C locale, so 1/3 prints
    // as 0.333333333333333 whatever the user's locale.
    if (value == 0.0)
        return QStringLiteral("0");  // never "-0"
    QString text = QLocale::c().toString(value, 'g', 15);
    return text;
}

QString PointEntryText(const PointRecord& point)
{
    return point.name + QStringLiteral(" (") + NumberText(point.x) + u';' + NumberText(point.y)
        + u')';
}

bool ReadConstantBox(QLineEdit* box, EvaluatorContext& evaluator, double& value, QWidget* owner)
{
    bool valid = false;
    const QString text = box->text().trimmed();
    // An empty box skips evaluation and leaves valid false. Whenever text was evaluated, value has
    // already been overwritten, even if the result is then refused.
    if (!text.isEmpty())
        value = evaluator.EvaluateConstant(text.toStdString(), &valid);
    if (valid && std::isfinite(value))
        return true;
    ShowMessage(5, owner);
    box->setFocus();
    box->selectAll();
    return false;
}

bool AskYesNo(QWidget* owner, const char* typedQuestion, const char* typedTitle)
{
    QMessageBox box(QMessageBox::Question, DisplayText(typedTitle), DisplayText(typedQuestion),
                    QMessageBox::Yes | QMessageBox::No, owner);
    // No is the default, so pressing Enter answers no.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace kurvex
