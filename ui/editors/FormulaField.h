#pragma once
// The formula box every editor uses: a line edit that checks its formula as
// the user types, shows the red mark "??? Sai công thức" while the check
// fails and says which character is the first one at fault, so that a long
// formula need not be searched by eye. The text always stays as typed.
// Enter is left to the dialog, whose default button confirms: a box that
// confirmed as well made one Enter confirm twice (two error boxes, or two
// objects added).

#include "engine/formula/FormulaCheck.h"
#include "engine/formula/Parameters.h"

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;

namespace kurvex {

struct Document;
class EvaluatorContext;

/// The document's parameters as the formula engine takes them.
ParameterList ParametersOf(const Document& doc);

/// The outcome of checking a typed formula.
struct FormulaCheck {
    bool valid = false;
    CheckFault fault = CheckFault::Empty;
    /// 0-based index of the first offending character in the typed text, -1 when
    /// the fault belongs to no single character (an empty or unfinished formula).
    int position = -1;
};

/// Translates and checks a formula as typed, with the variables allowed, and
/// finds the typed character behind the first fault.
FormulaCheck CheckTypedFormula(const QString& typed, bool allowX, bool allowY, bool allowT,
                               const ParameterList& parameters);

/// The red mark's text for a failed check (with the offending character when known).
QString FaultText(const QString& typed, const FormulaCheck& check);

class FormulaField : public QWidget {
    Q_OBJECT
public:
    /// A box checked with these variables; `parameters` (optional, not owned)
    /// gives the document's parameters and is read at each check.
    FormulaField(bool allowX, bool allowY, bool allowT, QWidget* parent = nullptr);

    /// The parameters to check with (not owned; may be null).
    void SetParameters(const ParameterList* parameters);
    /// Changes the variables the formula may use and checks again.
    void SetVariables(bool allowX, bool allowY, bool allowT);
    QString text() const;
    void setText(const QString& text);
    QLineEdit* Edit() const { return m_edit; }
    /// True while the mark is shown (the last check failed).
    bool MarkShown() const;
    /// The mark's text ("" while the formula is valid).
    QString MarkText() const;
    /// Checks the text now and updates the mark.
    FormulaCheck Recheck();
    /// Gives the box the focus with the offending character selected.
    void PointAtFault();

signals:
    /// The text changed (after the mark was updated).
    void edited();

private:
    QLineEdit* m_edit = nullptr;
    QLabel* m_mark = nullptr;
    bool m_allowX, m_allowY, m_allowT;
    const ParameterList* m_parameters = nullptr;
    FormulaCheck m_last;
};

} // namespace kurvex
