#pragma once
// The image export dialog "Trich xuat anh do thi...": the current space or
// every space drawn at a chosen pixel size, saved in one of five formats or
// copied to the clipboard. The picture is drawn off screen at the export
// size, so it may exceed the screen and the window is never resized for it;
// the current space is drawn from the window's present view (centre and
// scale kept, the visible range growing or shrinking with the size).

#include "render/SpaceRenderer.h"
#include "render/ViewTransform.h"

#include <QDialog>
#include <QSize>

#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kurvex {

struct Document;
class EvaluatorContext;

class FTrichxuat : public QDialog {
    Q_OBJECT
public:
    /// The dialog over `doc`; `view` is the window's working view of the
    /// current space and `pictureSize` the graph picture's size in pixels.
    FTrichxuat(Document& doc, EvaluatorContext& evaluator, const RenderOptions& options,
               const CurrentView& view, QSize pictureSize, QWidget* parent = nullptr);

    /// The list text, extension and preset sizes offered.
    static QStringList FormatTexts();
    static QString ExtensionOf(int formatIndex);
    static QSize PresetSize(int index);

    /// The export size the controls ask for; empty (after a message to the
    /// user) when a typed side is not a whole number from 1 to 16384.
    std::optional<QSize> ExportSize();

    /// Writes the current space to `fileName` (the chosen format's extension
    /// added when missing); false after the failure message.
    bool SaveCurrentTo(QString fileName);
    /// Writes every space into `folder`, one file per space named after it;
    /// returns the number of files written and tells the user the outcome.
    int SaveAllTo(const QString& folder);

public slots:
    /// "Lưu hình ảnh": asks for a file (or a folder for all spaces), saves, closes.
    void Save();
    /// "Sao chép": the current space's picture onto the clipboard, closes.
    void Copy();

private:
    QImage RenderCurrent(QSize size) const;

    Document& m_doc;
    EvaluatorContext& m_evaluator;
    RenderOptions m_options;
    CurrentView m_view;
    QSize m_pictureSize;

    QRadioButton* m_presetOption = nullptr;
    QComboBox* m_presets = nullptr;
    QRadioButton* m_currentOption = nullptr;
    QRadioButton* m_customOption = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QRadioButton* m_currentSpaceOption = nullptr;
    QRadioButton* m_allSpacesOption = nullptr;
    QComboBox* m_formats = nullptr;
    QPushButton* m_copy = nullptr;
};

} // namespace kurvex
