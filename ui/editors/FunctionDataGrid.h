#pragma once
// The experimental function's page of the function editor: the grid of data
// points (x, y) with its tools (add, pick on the graph, add from a point of
// the space, delete, swap x and y, sort by x), the choice between a polyline
// (open or closed) and the interpolating polynomial y=f(x) or x=f(y), and the
// polynomial as it stands. Each edited cell becomes the value of its text.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableWidget;
class QToolButton;

namespace kurvex {

struct Document;
class EvaluatorContext;

class FunctionDataGrid : public QWidget {
    Q_OBJECT
public:
    FunctionDataGrid(EvaluatorContext& context, QWidget* parent = nullptr);

    /// An empty grid, an open polyline, interpolation as y=f(x), and the
    /// "Điểm" menu filled from the points of the document's current space.
    void Reset(const Document& doc);
    /// Shows a stored data text ("x1_y1_x2_y2_...") with its join (0 polyline,
    /// 1 closed polyline, 2 interpolated y=f(x), 3 x=f(y)).
    void Load(const QString& data, int dataJoin);
    /// The grid as a data text; an empty cell counts as 0.
    QString DataText() const;
    /// The join the options choose, numbered as in Load.
    int DataJoin() const;
    /// Appends the point, rounded to 6 decimals, as the current row.
    void AppendRow(double x, double y);

signals:
    /// The data or the join changed: the editor redraws its preview.
    void changed();
    /// "Chọn": the next click on the graph is to become a row.
    void pickRequested();

private:
    void CellEdited(int row, int column);
    void RefreshInterpolation();

    EvaluatorContext& m_context;
    bool m_filling = false;
    QRadioButton* m_polyline = nullptr;
    QRadioButton* m_interpolate = nullptr;
    QCheckBox* m_closeLine = nullptr;
    QComboBox* m_interpolationKind = nullptr;
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_interpolationText = nullptr;
    QToolButton* m_fromPoints = nullptr;
};

} // namespace kurvex
