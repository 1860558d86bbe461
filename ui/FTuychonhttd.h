#pragma once
// The coordinate options dialog "Tuy chon he thong mat phang toa do...": the
// plane, grid, frame, axes and numbering of the current space, or of every
// space at once. The controls start from the current space; nothing reaches
// the document before "Đồng ý" or "Áp dụng tất cả", and each of those is one
// undo entry.

#include "document/DocumentRecords.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace kurvex {

struct Document;
class EvaluatorContext;
class ColourButton;

class FTuychonhttd : public QDialog {
    Q_OBJECT
public:
    FTuychonhttd(Document& doc, EvaluatorContext& evaluator, QWidget* parent = nullptr);

    /// The five line styles in list order (solid, dash, dot, dash-dot, dash-dot-dot).
    static constexpr int LineStyleCount = 5;

public slots:
    /// "Đồng ý": into the current space (undo entry of kind 14), view reloaded, close.
    /// Stays open with message 5 when a frame bound is not a valid constant.
    void Confirm();
    /// "Áp dụng tất cả": after a yes, into every space as one undo entry, close.
    void ApplyToAll();
    /// "Mặc định": after a yes, the defaults into the controls (not the document).
    void ResetToDefaults();

private:
    void FillControls(const SpaceRecord& space);
    /// The controls into the drawing fields of `space`; false (after message 5)
    /// when a control holds something unusable.
    bool ReadControls(SpaceRecord& space);
    void UpdateEnabled();
    void ShowFont();

    Document& m_doc;
    EvaluatorContext& m_evaluator;
    FontSpec m_font;

    QCheckBox* m_showPlane = nullptr;
    QGroupBox* m_planeFrame = nullptr;
    std::array<QRadioButton*, 3> m_planeKind{};
    QCheckBox* m_showGrid = nullptr;
    QGroupBox* m_gridFrame = nullptr;
    QRadioButton* m_basicGrid = nullptr;
    QRadioButton* m_detailedGrid = nullptr;
    ColourButton* m_mainGridColour = nullptr;
    ColourButton* m_minorGridColour = nullptr;
    QComboBox* m_mainGridStyle = nullptr;
    QComboBox* m_minorGridStyle = nullptr;
    QCheckBox* m_limitFrame = nullptr;
    std::array<QLineEdit*, 4> m_frame{};  // top, bottom, left, right
    QGroupBox* m_axesFrame = nullptr;
    QComboBox* m_xAxisSymbol = nullptr;
    QComboBox* m_yAxisSymbol = nullptr;
    ColourButton* m_axisColour = nullptr;
    QSlider* m_axisWidth = nullptr;
    QComboBox* m_axisStyle = nullptr;
    QCheckBox* m_showAxisUnits = nullptr;
    QComboBox* m_xUnitKind = nullptr;
    QComboBox* m_yUnitKind = nullptr;
    QPushButton* m_fontButton = nullptr;
    ColourButton* m_numberColour = nullptr;
};

} // namespace kurvex
