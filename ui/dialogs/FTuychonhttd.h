#pragma once
// The coordinate options dialog: the plane, grid, axes and numbering of a space.
//
// "Tuy chon he thong mat phang toa do...":
// plane kind, grid, frame limits, axes and their numbering for the current
// space, or for every space.

#include "document/model/DocumentRecords.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSlider;

namespace kurvex {

class ColourButton;
class F_Dothi;

class FTuychonhttd : public QDialog {
    Q_OBJECT
public:
    explicit FTuychonhttd(F_Dothi& window);

    /// The controls' values as a space record (the other fields from `base`).
    SpaceRecord ReadControls(const SpaceRecord& base) const;
    /// Fills the controls from a record.
    void FillControls(const SpaceRecord& space);

    QCheckBox* ShowPlane() const { return m_showPlane; }
    QRadioButton* PlaneKind(int i) const { return m_planeKind[i]; }
    QCheckBox* ShowGrid() const { return m_showGrid; }
    QCheckBox* LimitFrame() const { return m_limitFrame; }
    QLineEdit* FrameBox(int i) const { return m_frame[i]; }
    QComboBox* XUnits() const { return m_xUnits; }

public slots:
    /// "Đồng ý".
    void Confirm();
    /// "Áp dụng tất cả" (after the question when `ask`).
    void ApplyToAll(bool ask = true);
    /// "Mặc định" (after the question when `ask`): the defaults into the controls only.
    void Defaults(bool ask = true);

private:
    void UpdateEnabled();

    F_Dothi& m_window;
    QCheckBox* m_showPlane = nullptr;
    QGroupBox* m_kindFrame = nullptr;
    QRadioButton* m_planeKind[3] = {};
    QCheckBox* m_showGrid = nullptr;
    QGroupBox* m_gridFrame = nullptr;
    QRadioButton* m_basic = nullptr;
    QRadioButton* m_detailed = nullptr;
    ColourButton* m_mainGridColour = nullptr;
    ColourButton* m_minorGridColour = nullptr;
    QComboBox* m_mainGridStyle = nullptr;
    QComboBox* m_minorGridStyle = nullptr;
    QCheckBox* m_limitFrame = nullptr;
    QLineEdit* m_frame[4] = {};
    QGroupBox* m_axesFrame = nullptr;
    QComboBox* m_xSymbol = nullptr;
    QComboBox* m_ySymbol = nullptr;
    ColourButton* m_axisColour = nullptr;
    QSlider* m_axisWidth = nullptr;
    QComboBox* m_axisStyle = nullptr;
    QCheckBox* m_showUnits = nullptr;
    QComboBox* m_xUnits = nullptr;
    QComboBox* m_yUnits = nullptr;
    FontSpec m_font;
    ColourButton* m_numberColour = nullptr;
};

} // namespace kurvex
