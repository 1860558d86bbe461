#pragma once
// The go-to dialog "Di den toa do hay khong gian...": centres the view on a
// point of the current space or on typed coordinates, or makes another space
// the current one.
//
// Picking: "Chọn điểm" asks the window for a click on the graph (pick mode 3)
// and hides the dialog; the window hands the clicked point to DeliverPick,
// which fills the coordinates and shows the dialog again. A window that picks
// opens the dialog with open() rather than exec(), since hiding ends exec().

#include <QDialog>
#include <QPointF>

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kurvex {

struct Document;
struct CurrentView;
class EvaluatorContext;

class FDiden : public QDialog {
    Q_OBJECT
public:
    /// The pick mode the dialog asks for.
    static constexpr int PickMode = 3;

    /// The dialog over `doc`; `view` is the window's working view, moved on confirm.
    FDiden(Document& doc, EvaluatorContext& evaluator, CurrentView& view,
           QWidget* parent = nullptr);

    /// The world point the view was centred on, for the window to mark in
    /// markColour1; empty when a space was chosen or nothing was confirmed.
    std::optional<QPointF> Target() const { return m_target; }

public slots:
    /// "Đồng ý": go to the chosen place and close; stays open with message 5
    /// when a coordinate is not a valid constant.
    void Confirm();
    /// A point picked on the graph: into the coordinate boxes, option selected, shown again.
    void DeliverPick(double x, double y);

signals:
    /// The user asked to pick a point on the graph in this mode.
    void PickRequested(int mode);

private:
    Document& m_doc;
    EvaluatorContext& m_evaluator;
    CurrentView& m_view;
    std::vector<int> m_pointIndexes;  // record index of each entry of the point list
    std::optional<QPointF> m_target;

    QRadioButton* m_pointOption = nullptr;
    QListWidget* m_pointList = nullptr;
    QRadioButton* m_coordinateOption = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QRadioButton* m_spaceOption = nullptr;
    QListWidget* m_spaceList = nullptr;
};

} // namespace kurvex
