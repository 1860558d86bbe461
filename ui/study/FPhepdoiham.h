#pragma once
// The transformations window "Phep doi & bien doi ": one tab per
// transformation (translation, reflection in a line, reflection in a centre,
// homothety, stretch and shrink, absolute values) applied to the function or
// point selected when it opened. A function gets a new formula, in place
// (one undo entry of a changed function) or as a new function with "Tạo hàm
// mới"; a point gets an image point named with a prime. The formulas come
// from engine/analysis/FunctionTransform; nothing is changed when an input
// is refused (message 5, 16 for a ratio of 0, 20 when the document is full).
// While the window is open the curve it works on is marked on the graph.

#include "ui/window/PickReceiver.h"

#include "document/model/DocumentRecords.h"
#include "engine/analysis/FunctionTransform.h"

#include <QDialog>

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kurvex {

class F_Dothi;

class FPhepdoiham : public QDialog, public PickReceiver {
    Q_OBJECT
public:
    /// Opens on tab `tab` (0 to 5) for the object selected in the main window's tree.
    FPhepdoiham(F_Dothi& window, int tab);

    QTabWidget* Tabs() const { return m_tabs; }
    /// The option group of a tab ("tt", "truc", "tam", "vitu", "cd", "ttd").
    QButtonGroup* Options(int tab) const { return m_groups[static_cast<std::size_t>(tab)]; }
    /// An input box by name ("ttdonvi", "tta", "vtk", "tilecodan"...).
    QLineEdit* Input(const QString& name) const;
    QComboBox* PointList(int which) const { return which == 1 ? m_combo1 : m_combo2; }
    QCheckBox* NewFunction() const { return m_newFunction; }
    QPushButton* ApplyButton() const { return m_apply; }
    bool IsFunction() const { return m_isFunction; }

    /// "Đồng ý": applies the transformation of the shown tab and closes;
    /// stays open after a message.
    void ApplyTransformation();

    void ReceivePick(int mode, double x, double y) override;

private:
    void AddOptions(QWidget* page, int tab, const QStringList& captions);
    /// The option and its inputs as typed; false after the message.
    bool ReadInputs(TransformOption& option, std::vector<double>& values);
    void MarkObject();

    F_Dothi& m_window;
    int m_index = 0;
    bool m_isFunction = false;
    FunctionRecord m_function;
    PointRecord m_point;
    QTabWidget* m_tabs = nullptr;
    std::array<QButtonGroup*, 6> m_groups{};
    QComboBox* m_combo1 = nullptr;
    QComboBox* m_combo2 = nullptr;
    QCheckBox* m_newFunction = nullptr;
    QPushButton* m_apply = nullptr;
};

/// The quick toolbar: button `key` ("1" to "7") on the selected function or
/// point, in place, with one undo entry. False when nothing was changed
/// (nothing transformable selected, or the new formula refused).
bool QuickTransform(F_Dothi& window, int key);

/// A function or a point changed in place, or added, by a transformation;
/// the tree keeps the selection on the transformed object.
void SelectObject(F_Dothi& window, const QString& key);

} // namespace kurvex
