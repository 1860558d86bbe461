// The image export dialog: saves the graph as a picture file or copies it.

#include "ui/dialogs/FTrichxuat.h"

#include "ui/window/FWait.h"
#include "ui/help/FHelp.h"
#include "ui/window/F_Dothi.h"

#include "document/text/VniText.h"
#include "render/export/ImageExport.h"
#include "render/view/SpaceRenderer.h"

#include <QApplication>
#include <QPainter>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <iterator>

namespace kurvex {

namespace {

// Four preset sizes. ExportSize clamps the list index to 0..3 to match, and the constructor
// selects index 3, which is 1024 by 768.
const QSize Presets[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};
// Beyond the five pictures of points, the drawing as lines and text that
// stay sharp at any size: SVG for web pages and slides, PDF for printing.
const char* const FormatTexts[] = {"Tập tin ảnh Bitmap (*.bmp)", "Tập tin ảnh JPEG (*.jpg)",
                                   "Tập tin ảnh GIF (*.gif)",    "Tập tin ảnh PNG (*.png)",
                                   "Tập tin ảnh TIFF (*.tif)",   "Tập tin ảnh SVG (*.svg)",
                                   "Tập tin PDF (*.pdf)"};
// Must stay in the same order as FormatTexts, because one list index picks both the filter text
// and the extension that is appended to a typed name.
const char* const Extensions[] = {"bmp", "jpg", "gif", "png", "tif", "svg", "pdf"};
// Counted from Extensions, so Save's clamp assumes FormatTexts has at least as many entries.
constexpr int FormatCount = int(std::size(Extensions));

} // namespace

FTrichxuat::FTrichxuat(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FTrichxuat"));
    setWindowTitle(QStringLiteral("Trich xuat anh do thi..."));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("Vui lòng chọn các thông tin bên dưới để trích xuất ảnh đồ thị bạn muốn"), this));

    // PictureSize fills the label of the current-size option and seeds the width and height boxes.
    const QSize current = m_window.Graph()->PictureSize();
    auto* sizeFrame = new QGroupBox(QStringLiteral("Độ phân giải ảnh (không gian)"), this);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    m_presetOption = new QRadioButton(sizeFrame);
    m_presets = new QComboBox(sizeFrame);
    for (const QSize& s : Presets)
        m_presets->addItem(QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()));
    m_presets->setCurrentIndex(3);
    m_currentOption = new QRadioButton(QStringLiteral("Độ phân giải hiện tại (%1x%2)")
                                           .arg(current.width())
                                           .arg(current.height()),
                                       sizeFrame);
    // The current size is the starting choice. The three radio buttons share sizeFrame, so Qt's
    // auto-exclusivity keeps exactly one of them checked.
    m_currentOption->setChecked(true);
    m_customOption = new QRadioButton(QStringLiteral("Tùy chọn kích thước..."), sizeFrame);
    m_width = new QLineEdit(QString::number(current.width()), sizeFrame);
    m_height = new QLineEdit(QString::number(current.height()), sizeFrame);
    sizeGrid->addWidget(m_presetOption, 0, 0);
    sizeGrid->addWidget(m_presets, 0, 1, 1, 3);
    sizeGrid->addWidget(m_currentOption, 1, 0, 1, 4);
    sizeGrid->addWidget(m_customOption, 2, 0, 1, 4);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Chiều rộng"), sizeFrame), 3, 0);
    sizeGrid->addWidget(m_width, 3, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Chiều cao"), sizeFrame), 3, 2);
    sizeGrid->addWidget(m_height, 3, 3);
    // activated and textEdited fire only on user action. Picking a preset or typing a number
    // therefore selects the matching option, while the constructor's own setCurrentIndex and
    // setText do not.
    connect(m_presets, &QComboBox::activated, m_presetOption, [this] { m_presetOption->setChecked(true); });
    connect(m_width, &QLineEdit::textEdited, this, [this] { m_customOption->setChecked(true); });
    connect(m_height, &QLineEdit::textEdited, this, [this] { m_customOption->setChecked(true); });
    layout->addWidget(sizeFrame);

    auto* countFrame = new QGroupBox(QStringLiteral("Số lượng không gian trích xuất"), this);
    auto* countLayout = new QVBoxLayout(countFrame);
    m_currentSpaceOption = new QRadioButton(QStringLiteral("Chỉ trích xuất không gian hiện tại"), countFrame);
    m_currentSpaceOption->setChecked(true);
    m_allOption = new QRadioButton(QStringLiteral("Trích xuất tất cả "), countFrame);
    countLayout->addWidget(m_currentSpaceOption);
    countLayout->addWidget(m_allOption);
    layout->addWidget(countFrame);

    auto* formatFrame = new QGroupBox(QStringLiteral("Định dạng ảnh"), this);
    auto* formatLayout = new QVBoxLayout(formatFrame);
    formatLayout->addWidget(new QLabel(QStringLiteral("Chọn định dạng ảnh xuất ra..."), formatFrame));
    m_formats = new QComboBox(formatFrame);
    for (const char* t : FormatTexts)
        m_formats->addItem(QString::fromUtf8(t));
    // PNG, at index 3, is the starting format.
    m_formats->setCurrentIndex(3);
    formatLayout->addWidget(m_formats);
    layout->addWidget(formatFrame);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("Lưu hình ảnh"), this);
    m_copy = new QPushButton(QStringLiteral("Sao chép"), this);
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(m_copy);
    buttons->addWidget(MakeHelpButton(this, help::ImageExport));
    layout->addLayout(buttons);
    // Copy renders only the current space, so its button is disabled while the all-spaces option
    // is checked.
    connect(m_allOption, &QRadioButton::toggled, m_copy, [this](bool all) { m_copy->setEnabled(!all); });
    // The dialog closes only when Save or Copy succeeds. After a cancelled chooser or a refused
    // size it stays open with the choices intact.
    connect(save, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (Copy())
            accept();
    });

    // Default hooks built on standard Qt dialogs. Save and ExportSize reach the chooser and the
    // message box only through these members, so they can be replaced.
    chooseImageFile = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, DisplayText("Lu7u ta65p tin a3nh d9o62 thi5..."), QString(),
                                            filter);
    };
    chooseFolder = [this] {
        return QFileDialog::getExistingDirectory(this, DisplayText("Cho5n thu7 mu5c lu7u a3nh d9o62 thi5..."));
    };
    tell = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Kurvex"), text); };
}

bool FTrichxuat::ExportSize(QSize& size)
{
    // Each branch fills size, and every result then goes through the same IsValidExportSize test,
    // including the window's current size.
    if (m_presetOption->isChecked()) {
        size = Presets[std::clamp(m_presets->currentIndex(), 0, 3)];
    } else if (m_customOption->isChecked()) {
        bool okW = false, okH = false;
        const int w = m_width->text().trimmed().toInt(&okW);
        const int h = m_height->text().trimmed().toInt(&okH);
        // Text that is not an integer, such as "12.5" or an empty box, is reported as a 0 by 0
        // size.
        if (!okW || !okH) {
            tell(ExportSizeProblem(0, 0));
            return false;
        }
        size = QSize(w, h);
    } else {
        size = m_window.Graph()->PictureSize();
    }
    if (!IsValidExportSize(size.width(), size.height())) {
        tell(ExportSizeProblem(size.width(), size.height()));
        return false;
    }
    return true;
}

QImage FTrichxuat::RenderCurrent(QSize size)
{
    // The working view is copied: the export shows the same centre and
    // scale, and the window's own view is left as it is.
    CurrentView view = m_window.Graph()->View();
    const RenderOptions options{m_window.Config()};
    Document& doc = m_window.Doc();
    return RenderSpaceImage(doc, doc.currentSpace, size, m_window.Evaluator(), options, &view);
}

bool FTrichxuat::Save()
{
    QSize size;
    if (!ExportSize(size))
        return false;
    // An out-of-range list index is clamped, so Extensions and FormatTexts are never read past
    // their ends.
    const int format = std::clamp(m_formats->currentIndex(), 0, FormatCount - 1);
    const QString extension = QString::fromLatin1(Extensions[format]);
    // The all-spaces branch asks for a folder instead of a file, and only the chosen extension is
    // passed on to set the format.
    if (m_allOption->isChecked()) {
        const QString folder = chooseFolder();
        if (folder.isEmpty())
            return false;
        Document& doc = m_window.Doc();
        m_window.StoreView();
        const RenderOptions options{m_window.Config()};
        // The wait window is shown at once during the batch export and is closed before any
        // message appears.
        FWait wait(&m_window);
        wait.ShowNow();
        const QStringList failed =
            ExportAllSpaces(doc, folder, size, extension, m_window.Evaluator(), options);
        wait.close();
        // One failure message is shown per failed file, then a summary that counts the rest as
        // exported. With 5 spaces and 1 failure, the user sees one failure notice and then a count
        // of 4.
        for (int i = 0; i < failed.size(); ++i)
            tell(DisplayText("Kho6ng lu7u d9u7o75c ta65p tin a3nh"));
        tell(DisplayText("D9a4 tri1ch xua61t ") + QString::number(doc.spaceCount() - failed.size()) +
             DisplayText(" kho6ng gian"));
        return true;
    }
    const QString filter = QString::fromUtf8(FormatTexts[format]);
    // An empty path means the chooser was cancelled: Save returns false and nothing is written.
    QString path = chooseImageFile(filter);
    if (path.isEmpty())
        return false;
    // An extension the export knows, typed by the user, decides the format
    // (as the command line's render does); any other name gets the
    // extension of the format chosen in the list.
    if (!ExportFormatOf(path))
        path += QLatin1Char('.') + extension;
    // The working view is copied: the export shows the same centre and
    // scale, and the window's own view is left as it is.
    const CurrentView shown = m_window.Graph()->View();
    const RenderOptions options{m_window.Config()};
    Document& doc = m_window.Doc();
    // ExportDrawing gets the painting as a lambda, together with the size and path, and calls it
    // with a painter and the size to draw.
    const bool written = ExportDrawing(
        [&](QPainter& painter, QSize drawn) {
            // Each call starts from a fresh copy of the shown view, so every drawing pass gets the
            // same view even if RedrawSpace changed an earlier copy.
            CurrentView view = shown;
            RedrawSpace(doc, doc.currentSpace, painter, drawn, m_window.Evaluator(), options, &view);
        },
        size, path);
    if (!written) {
        tell(DisplayText("Kho6ng lu7u d9u7o75c ta65p tin a3nh"));
        return false;
    }
    return true;
}

// Shares ExportSize's checks with Save, but always renders the current space to an image, whatever
// format is selected.
bool FTrichxuat::Copy()
{
    QSize size;
    if (!ExportSize(size))
        return false;
    const QImage image = RenderCurrent(size);
    // A null image leaves the clipboard untouched and the dialog open.
    if (image.isNull())
        return false;
    QApplication::clipboard()->clear();
    QApplication::clipboard()->setImage(image);
    return true;
}

} // namespace kurvex
