#pragma once
// The morphing effect's dialog: the function changes while parameters run through ranges.
//
// "Hieu ung: Bien doi ham so theo tham so cho truoc...": the function, a
// grid of the document's parameters (which vary, from where to where),
// the speed, the number of steps, whether it turns back at the end and
// goes on, and whether every frame leaves its trace. A range typed into
// the grid is the parameter's own and is kept in the document.

#include "ui/present/EffectDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTableWidgetItem;

namespace kurvex {

class FHUBiendoihs : public EffectDialog {
    Q_OBJECT
public:
    FHUBiendoihs(F_Dothi& window, Presenter& presenter, int function);

    std::unique_ptr<Effect> MakeEffect() override;

    QLabel* FunctionName() const { return m_name; }
    /// UG1: one row per parameter; columns "#", "Tham số", "Từ", "đến".
    QTableWidget* Grid() const { return m_grid; }
    QLineEdit* Count() const { return m_count; }
    QCheckBox* Reverse() const { return m_reverse; }
    QCheckBox* KeepTrace() const { return m_keepTrace; }

private:
    /// A "Từ" or "đến" cell was edited: a constant becomes the parameter's
    /// range in the document; anything else gives message 22 and the cell
    /// its old text back.
    void CellEdited(QTableWidgetItem* item);

    QLabel* m_name = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_count = nullptr;
    QCheckBox* m_reverse = nullptr;
    QCheckBox* m_keepTrace = nullptr;
    bool m_filling = false;
};

} // namespace kurvex
