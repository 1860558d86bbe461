#pragma once
// The axis translation dialog: moves the origin of the axes to a chosen point.
//
// "Tinh tien he truc toa do...": every object of
// the current space is moved so that a chosen point becomes the origin; the
// view itself stays. Polar and parametric functions cannot be rewritten: the
// user chooses to delete them or keep them as they are.

#include "ui/window/PickReceiver.h"

#include <QDialog>
#include <QMessageBox>

#include <functional>

class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kurvex {

class F_Dothi;

class FDoitd : public QDialog, public PickReceiver {
    Q_OBJECT
public:
    explicit FDoitd(F_Dothi& window);

    void ReceivePick(int mode, double x, double y) override;

    /// Rewrites a formula in x (`variable` 'x') or y for the new origin (a, b).
    static QString TranslateFormulaText(const QString& formula, QChar variable, double a, double b);

    QLineEdit* XBox() const { return m_x; }
    QLineEdit* YBox() const { return m_y; }
    QRadioButton* PointOption() const { return m_pointOption; }
    QListWidget* PointList() const { return m_points; }
    QLineEdit* Preview() const { return m_preview; }

    /// Asks whether the polar and parametric functions are deleted (tests replace it).
    std::function<bool()> askDeleteUnsupported;

public slots:
    /// "Tịnh tiến hệ trục tọa độ".
    void Confirm();

private:
    void Origin(double& a, double& b) const;
    void UpdatePreview();

    F_Dothi& m_window;
    QRadioButton* m_coordinateOption = nullptr;
    QRadioButton* m_pointOption = nullptr;
    QLineEdit* m_x = nullptr;
    QLineEdit* m_y = nullptr;
    QListWidget* m_points = nullptr;
    QLineEdit* m_preview = nullptr;
    QList<int> m_pointIndexes;
};

} // namespace kurvex
