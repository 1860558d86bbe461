/*
 * Checks typed formulas and shows the result beside a line edit. CheckTypedFormula translates the
 * typed text, checks the translated form, and maps a reported fault position back to a typed
 * character by translating ever longer typed prefixes. FaultText turns the outcome into the red
 * mark's text. FormulaField pairs a QLineEdit with a hidden red label: each text change runs
 * Recheck, which stores the outcome in m_last and updates the mark, and only then emits edited.
 * PointAtFault uses whatever m_last the latest Recheck left.
 */
#include "ui/editors/FormulaField.h"

#include "document/model/Document.h"
#include "engine/formula/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace kurvex {

namespace {

// Mapping a fault back through the translation rewrites prefix by prefix is
// quadratic; beyond this length the mark gives no character.
constexpr int MaxMappedLength = 600;

// Both the full check and each prefix go through this same translate-then-check path, so prefix
// forms can be compared character by character with the full form.
std::string CheckedForm(const std::string& typed, bool x, bool y, bool t,
                        const ParameterList& parameters, CheckResult& result)
{
    std::string text = TranslateFormula(typed, false, parameters);
    result = CheckFormulaDetailed(text, x, y, t, parameters);
    return text;
}

} // namespace

ParameterList ParametersOf(const Document& doc)
{
    ParameterList list;
    // A parameter with an empty symbol is left out, so a formula can never name it.
    for (const ParameterRecord& p : doc.parameters)
        if (!p.symbol.isEmpty())
            list.push_back({p.symbol.toStdString(), p.value});
    return list;
}

FormulaCheck CheckTypedFormula(const QString& typed, bool allowX, bool allowY, bool allowT,
                               const ParameterList& parameters)
{
    FormulaCheck out;
    const std::string text = typed.toStdString();
    CheckResult full;
    const std::string checked = CheckedForm(text, allowX, allowY, allowT, parameters, full);
    out.valid = full.valid;
    out.fault = full.fault;
    // The position stays -1 for a valid formula, for a fault tied to no character, and for typed
    // text longer than MaxMappedLength.
    if (full.valid || full.position < 0 || typed.size() > MaxMappedLength)
        return out;
    // The fault's place is known in the checked form, which the translation
    // rewrote (implied products, roots, parameters). The typed character at
    // fault is the last one of the shortest typed prefix whose own checked
    // form already reaches that place unchanged.
    const auto p = static_cast<std::size_t>(full.position);
    // A fault position at or beyond the end of the checked form cannot be matched by any prefix,
    // so no character is named.
    if (p >= checked.size())
        return out;
    const std::string wanted = checked.substr(0, p + 1);
    // Example: with p = 3, wanted is the first 4 checked characters; k grows until a prefix's
    // checked form has more than 3 characters and starts with those 4, and typed index k-1 is
    // reported. If no prefix matches, the position stays -1.
    for (int k = 1; k <= typed.size(); ++k) {
        CheckResult ignored;
        const std::string prefix =
            CheckedForm(typed.left(k).toStdString(), allowX, allowY, allowT, parameters, ignored);
        if (prefix.size() > p && prefix.compare(0, p + 1, wanted) == 0) {
            out.position = k - 1;
            return out;
        }
    }
    return out;
}

QString FaultText(const QString& typed, const FormulaCheck& check)
{
    if (check.valid)
        return {};
    QString text = QString::fromUtf8("??? Sai công thức");
    // The mark counts characters from 1, so position 0 is shown as character 1.
    if (check.position >= 0 && check.position < typed.size())
        text += QString::fromUtf8(" (kí tự thứ %1: «%2»)")
                    .arg(check.position + 1)
                    .arg(typed.at(check.position));
    return text;
}

FormulaField::FormulaField(bool allowX, bool allowY, bool allowT, QWidget* parent)
    : QWidget(parent), m_allowX(allowX), m_allowY(allowY), m_allowT(allowT)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("formula"));
    m_mark = new QLabel(this);
    m_mark->setObjectName(QStringLiteral("mark"));
    m_mark->setStyleSheet(QStringLiteral("color: red"));
    m_mark->setVisible(false);
    row->addWidget(m_edit, 1);
    row->addWidget(m_mark);
    // Recheck runs before edited is emitted, so slots that read MarkShown or MarkText see the mark
    // for the new text.
    connect(m_edit, &QLineEdit::textChanged, this, [this] {
        Recheck();
        emit edited();
    });
}

void FormulaField::SetParameters(const ParameterList* parameters)
{
    m_parameters = parameters;
}

void FormulaField::SetVariables(bool allowX, bool allowY, bool allowT)
{
    m_allowX = allowX;
    m_allowY = allowY;
    m_allowT = allowT;
    Recheck();
}

QString FormulaField::text() const
{
    return m_edit->text();
}

void FormulaField::setText(const QString& text)
{
    m_edit->setText(text);
    Recheck();
}

bool FormulaField::MarkShown() const
{
    return !m_mark->isHidden();
}

QString FormulaField::MarkText() const
{
    return MarkShown() ? m_mark->text() : QString();
}

FormulaCheck FormulaField::Recheck()
{
    // An empty box is not yet a fault: the mark would greet every fresh editor.
    if (m_edit->text().trimmed().isEmpty()) {
        m_last = {};
        m_mark->setVisible(false);
        return m_last;
    }
    // With no parameter list set, the check uses this empty list, so a null m_parameters is never
    // dereferenced.
    static const ParameterList NoParameters;
    m_last = CheckTypedFormula(m_edit->text(), m_allowX, m_allowY, m_allowT,
                               m_parameters ? *m_parameters : NoParameters);
    m_mark->setText(FaultText(m_edit->text(), m_last));
    // The mark is visible exactly when the last check failed; MarkShown and MarkText read this
    // state.
    m_mark->setVisible(!m_last.valid);
    return m_last;
}

void FormulaField::PointAtFault()
{
    m_edit->setFocus();
    // One character is selected only when the last check found a position; otherwise the box just
    // gets the focus.
    if (m_last.position >= 0)
        m_edit->setSelection(m_last.position, 1);
}

} // namespace kurvex
