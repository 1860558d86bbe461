#pragma once
// The axis translation dialog "Tinh tien he truc toa do...": moves every
// object of the current space so that a chosen point (a, b) becomes the
// origin; the view itself stays. Cartesian formulas are rewritten (x becomes
// (x+a) and b is subtracted), data points, points, labels and regions are
// shifted by (-a, -b). The whole translation is one undo entry.
//
// Picking: "Chọn tâm" asks the window for a click (pick mode 5) and hides the
// dialog; DeliverPick fills the coordinates and shows it again (open the
// dialog with open() when picking, since hiding ends exec()).

#include <QDialog>
#include <QPointF>

#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;

namespace kurvex {

struct Document;
class EvaluatorContext;

class FDoitd : public QDialog {
    Q_OBJECT
public:
    static constexpr int PickMode = 5;

    FDoitd(Document& doc, EvaluatorContext& evaluator, QWidget* parent = nullptr);

    /// Translates the objects of `space` so that (a, b) becomes the origin.
    /// Polar and parametric functions cannot be rewritten: they are removed
    /// when `removeUnsupported`, else left as they are. One undo entry.
    static void TranslateSpace(Document& doc, int space, double a, double b, bool removeUnsupported);
    /// A formula in `variable` rewritten for the new origin: every whole
    /// `variable` becomes "(variable+shift)" and "-" and `subtract` are appended.
    static QString ShiftFormula(const QString& formula, char variable, double shift, double subtract);

    /// Where the old origin now lies, for the window to mark; empty until confirmed.
    std::optional<QPointF> OldOrigin() const { return m_oldOrigin; }

public slots:
    /// "Tịnh tiến hệ trục tọa độ": translate and close; stays open with
    /// message 5 when a coordinate is not a valid constant.
    void Confirm();
    /// A point picked on the graph: into the coordinate boxes, shown again.
    void DeliverPick(double x, double y);

signals:
    void PickRequested(int mode);

private:
    /// The chosen new origin; false when a box holds no valid constant
    /// (with a message only when `tell`).
    bool NewOrigin(double& a, double& b, bool tell);
    void UpdatePreview();

    Document& m_doc;
    EvaluatorContext& m_evaluator;
    std::vector<int> m_pointIndexes;
    std::optional<QPointF> m_oldOrigin;

    QRadioButton* m_coordinateOption = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QRadioButton* m_pointOption = nullptr;
    QListWidget* m_pointList = nullptr;
    QPlainTextEdit* m_preview = nullptr;
};

} // namespace kurvex
