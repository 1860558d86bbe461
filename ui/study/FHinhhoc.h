#pragma once
// The plane geometry window "Khao sat tap diem hinh hoc phang...": the ticked
// (visible) points of the current space as one figure, two points a segment,
// three a triangle, four or more a polygon, and an ellipse from a centre and
// two semi-axes on a tab of its own, always available. A thin view over
// engine/analysis/PlaneGeometry: it shows the rows of the result, marks the
// figure on the graph when it opens, adds computed points and builds circles
// and the ellipse as parametric functions, each as one undoable command.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/PlaneGeometry.h"

#include <QHash>

#include <optional>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTreeWidget;

namespace kurvex {

class FHinhhoc : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FHinhhoc(F_Dothi& window);

    QTabWidget* Tabs() const { return m_tabs; }
    /// The read-only box of a result by its control name ("dodaidt", "Loaitg").
    QLineEdit* Box(const QString& control) const { return m_boxes.value(control); }
    /// The label in front of a box.
    QLabel* Caption(const QString& control) const { return m_labels.value(control); }
    /// The buttons "Dungdiem0" ... "Dungdiem10", "Dungdtron0" ... "Dungdtron2", "UniButton1", "Tinhelip".
    QPushButton* Button(const QString& name) const { return m_buttons.value(name); }
    QLineEdit* Input(const QString& name) const { return m_inputs.value(name); }
    QTreeWidget* PolygonList() const { return m_list; }
    QComboBox* PointList() const { return m_points; }
    /// The vertices of the figure, in the order of the document's points.
    const std::vector<GeometryVertex>& Vertices() const { return m_vertices; }

    /// The figure computed from the vertices (runs when the window opens and
    /// after "Chia tỉ số"); message 27 for a figure that cannot be formed.
    void ComputeFigure();
    /// "Tính elip".
    void ComputeEllipseTab();
    /// "Dựng điểm" of a computed point (index as the buttons Dungdiem).
    void AddComputedPoint(int index);
    /// "Dựng ngoại tiếp" (0), "Dựng nội tiếp" (1), "Dựng hàm elip" (2).
    void BuildCurve(int index);

protected:
    void Relist() override;

private:
    QWidget* AddTab(const QString& caption);
    void AddRow(QGridLayout* grid, const QString& control, const QString& caption, const QString& button = {},
                const QString& buttonText = {});
    QPushButton* MakeButton(const QString& name, const QString& text);
    void Show(const GeometryResult& result);
    void MarkFigure();
    void OnPointChosen(int index);
    /// The division ratio typed in `tisok`; nothing (after message 5) when it is no constant.
    std::optional<double> Ratio();
    bool ReadEllipse(double& cx, double& cy, double& a, double& b);

    QTabWidget* m_tabs = nullptr;
    QHash<QString, QLineEdit*> m_boxes;
    QHash<QString, QLabel*> m_labels;
    QHash<QString, QPushButton*> m_buttons;
    QHash<QString, QLineEdit*> m_inputs;
    QTreeWidget* m_list = nullptr;
    QComboBox* m_points = nullptr;
    std::vector<GeometryVertex> m_vertices;
    int m_figureTab = 3;  ///< 0 segment, 1 triangle, 2 polygon, 3 none
    bool m_figureOk = false;
    SegmentResult m_segment;
    TriangleResult m_triangle;
    PolygonResult m_polygon;
    EllipseResult m_ellipse;
};

} // namespace kurvex
