#pragma once
// The settings dialog: the program's options, kept in Settings.ini.
//
// "Thiet lap cho Kurvex...": three tabs over the Settings
// record. The dialog edits a copy of the record; "Đồng ý" checks it, stores it
// in the record and writes Settings.ini, "Hủy bỏ" drops it, "Macdinh" puts the
// defaults into the copy (so cancelling afterwards still changes nothing).

#include "document/settings/Settings.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace kurvex {

class EvaluatorContext;

class FThietlap : public QDialog {
    Q_OBJECT
public:
    /// The dialog over `settings`; `settingsFile` is where "Đồng ý" saves them and
    /// `context` reads the infinity bounds as constant expressions.
    FThietlap(Settings& settings, QString settingsFile, EvaluatorContext& context,
              QWidget* parent = nullptr);

    /// The colours offered by each colour button's menu, record form (red in the low byte).
    static const std::array<std::int32_t, 40>& Palette();

public slots:
    /// "Macdinh": the defaults into the dialog (not yet into the record).
    void ResetToDefaults();
    /// "Đồng ý": checks and stores the record, saves it, closes the dialog.
    /// Stays open with message 5 on an infinity bound that is not a valid constant.
    /// The caller redraws the current space when exec() returns Accepted.
    void Confirm();

private:
    void BuildGeneralTab(QWidget* page);
    void BuildComputingTab(QWidget* page);
    void BuildStudyTab(QWidget* page);
    QToolButton* BuildColourButton(int index);
    void SetColour(int index, std::int32_t colour);
    void FillControls();
    void ReadControls();
    // Reads one bound; false (after telling the user) when it is not usable.
    bool ReadBound(QLineEdit* edit, double& value);

    Settings& m_settings;
    Settings m_draft;
    QString m_settingsFile;
    EvaluatorContext& m_context;

    QCheckBox* m_showStartPage = nullptr;
    QCheckBox* m_autoUpdate = nullptr;
    QCheckBox* m_showNavigationButtons = nullptr;
    QCheckBox* m_backupCopy = nullptr;
    QSlider* m_drawQuality = nullptr;
    QSlider* m_precisionStep = nullptr;
    QCheckBox* m_restoreExactValues = nullptr;
    QComboBox* m_roundingDigits = nullptr;
    QComboBox* m_restoreLevel = nullptr;
    QRadioButton* m_infinityRange = nullptr;
    QRadioButton* m_visibleRange = nullptr;
    QLineEdit* m_negativeInfinity = nullptr;
    QLineEdit* m_positiveInfinity = nullptr;
    QCheckBox* m_drawRegionBoundary = nullptr;
    std::array<QLabel*, 3> m_swatches{};
    std::array<std::int32_t, 3> m_colours{};
    QSlider* m_markLineWidth = nullptr;
    QLabel* m_markLineWidthValue = nullptr;
    QPushButton* m_helpButton = nullptr;
};

} // namespace kurvex
