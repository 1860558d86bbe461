#pragma once
// The go-to dialog: centres the view on a point, or switches to another space.
//
// "Di den toa do hay khong gian...": centre the view on a
// point of the space or on typed (or picked) coordinates, or switch to
// another space.

#include "ui/window/PickReceiver.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kurvex {

class F_Dothi;

class FDiden : public QDialog, public PickReceiver {
    Q_OBJECT
public:
    explicit FDiden(F_Dothi& window);

    void ReceivePick(int mode, double x, double y) override;

    QRadioButton* PointOption() const { return m_pointOption; }
    QRadioButton* CoordinateOption() const { return m_coordinateOption; }
    QRadioButton* SpaceOption() const { return m_spaceOption; }
    QListWidget* PointList() const { return m_points; }
    QListWidget* SpaceList() const { return m_spaces; }
    QLineEdit* XBox() const { return m_x; }
    QLineEdit* YBox() const { return m_y; }

public slots:
    /// "Đồng ý".
    void Confirm();
    /// "Chọn điểm": hide and pick a point on the graph.
    void PickPoint();

private:
    F_Dothi& m_window;
    QRadioButton* m_pointOption = nullptr;
    QRadioButton* m_coordinateOption = nullptr;
    QRadioButton* m_spaceOption = nullptr;
    QListWidget* m_points = nullptr;
    QListWidget* m_spaces = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QList<int> m_pointIndexes;
};

/// The number text a picked coordinate is written in: a blank before a
/// value that is not negative.
QString PickText(double value);

} // namespace kurvex
