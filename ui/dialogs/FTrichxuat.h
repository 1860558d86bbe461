#pragma once
// The image export dialog: saves the graph as a picture file or copies it.
//
// "Trich xuat anh do thi...": the current space or
// every space at a chosen pixel size, saved as a picture (BMP, JPEG, GIF,
// PNG, TIFF) or a drawing (SVG, PDF), or copied to the clipboard. A typed
// extension the export knows decides the format. Sizes outside 1 to 16384 pixels a side are refused with
// a message before anything is drawn.

#include <QDialog>
#include <QSize>

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kurvex {

class F_Dothi;

class FTrichxuat : public QDialog {
    Q_OBJECT
public:
    explicit FTrichxuat(F_Dothi& window);

    /// The chosen size; false (after telling the user) when it cannot be exported.
    bool ExportSize(QSize& size);
    /// Saves as the dialog says: the current space into a file, or every
    /// space into a folder. The path or folder comes from the hooks below.
    bool Save();
    /// Copies the current space at the chosen size to the clipboard.
    bool Copy();

    /// Asks for the image file (filter text) or the folder; empty when cancelled.
    std::function<QString(const QString& filter)> chooseImageFile;
    std::function<QString()> chooseFolder;
    /// Shows a message text (tests replace it to read the text).
    std::function<void(const QString& text)> tell;

    QRadioButton* PresetOption() const { return m_presetOption; }
    QRadioButton* CurrentOption() const { return m_currentOption; }
    QRadioButton* CustomOption() const { return m_customOption; }
    QComboBox* PresetList() const { return m_presets; }
    QLineEdit* WidthBox() const { return m_width; }
    QLineEdit* HeightBox() const { return m_height; }
    QRadioButton* AllSpacesOption() const { return m_allOption; }
    QComboBox* FormatList() const { return m_formats; }

private:
    QImage RenderCurrent(QSize size);

    F_Dothi& m_window;
    QRadioButton* m_presetOption = nullptr;
    QRadioButton* m_currentOption = nullptr;
    QRadioButton* m_customOption = nullptr;
    QComboBox* m_presets = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;
    QRadioButton* m_currentSpaceOption = nullptr;
    QRadioButton* m_allOption = nullptr;
    QComboBox* m_formats = nullptr;
    QPushButton* m_copy = nullptr;
};

} // namespace kurvex
