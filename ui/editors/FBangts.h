#pragma once
// The parameter table: defines the document's named parameters and their values.
//
// "Bang dinh nghia tham so...": one row per named
// parameter (symbol, value, range, status), "Thêm" and "Xóa", and a slider
// that nudges the selected value by 0.25 a step and redraws. Changes take
// effect at once; only a deletion is undoable.

#include <QDialog>
#include <QStringList>

class QPushButton;
class QSlider;
class QTableWidget;
class QTableWidgetItem;

namespace kurvex {

struct Document;
struct Settings;
class EvaluatorContext;

/// Whether a formula can use `symbol` as a parameter: one lower-case letter
/// that is not a variable (x, y, t) or the constant e. Formulas are stored in
/// lower case and a parameter is substituted as a whole word, so any longer
/// name, an upper-case letter, a function name or a leading digit could never
/// be used.
bool UsableParameterSymbol(const QString& symbol);

class FBangts : public QDialog {
    Q_OBJECT
public:
    /// Columns of the grid.
    enum Column { SymbolColumn, ValueColumn, FromColumn, ToColumn, StatusColumn };

    FBangts(Document& doc, EvaluatorContext& context, const Settings& settings,
            QWidget* parent = nullptr);

    QTableWidget* Grid() const { return m_grid; }
    QSlider* Slider() const { return m_slider; }

signals:
    /// A value changed or a parameter was removed: the main window redraws.
    void documentChanged();

public slots:
    /// "Thêm": a new parameter at the end (message 20 at 255).
    void AddRow();
    /// "Xóa" on the selected row; refused while a formula uses the parameter.
    void DeleteSelected();
    /// The closing check: refused with message 22 while a symbol is empty.
    void done(int result) override;

private:
    void FillRow(int row);
    QString ValueText(double value) const;
    void CellChanged(QTableWidgetItem* item);
    void Refuse(QTableWidgetItem* item, const QString& typed);
    void SliderMoved(int position);
    void SelectionChanged();
    void ParametersChanged();

    Document& m_doc;
    EvaluatorContext& m_context;
    const Settings& m_settings;
    QStringList m_status;  ///< typed status texts, one per parameter (never stored)
    bool m_filling = false;
    QTableWidget* m_grid = nullptr;
    QPushButton* m_delete = nullptr;
    QSlider* m_slider = nullptr;
};

} // namespace kurvex
