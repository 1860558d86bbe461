/*
 * Builds the image export dialog and turns its choices into files or a clipboard picture. Size,
 * space count and format each come from their own group of controls; ExportSize resolves the size
 * and shows the warning when it is invalid, and every action calls it first. One space is drawn
 * from a copy of the window's view with the dialog's render options, either through ExportDrawing
 * into a file or through RenderCurrent onto the clipboard; all spaces go through ExportAllSpaces
 * after the on-screen view is stored into the document. Each successful action closes the dialog
 * with accept.
 */
#include "FTrichxuat.h"

#include "document/Document.h"
#include "document/VniText.h"
#include "render/ImageExport.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// An index into FormatTexts and ExtensionOf, which list the formats in the same order.
constexpr int DefaultFormat = 3;  // PNG
// An index into the preset list built in the constructor and into PresetSize, which share one
// order.
constexpr int DefaultPreset = 3;  // 1024 x 768

void SaveFailed(QWidget* owner)
{
    QMessageBox::warning(owner, QStringLiteral("Kurvex"),
                         DisplayText("Kho6ng lu7u d9u7o75c ta65p tin a3nh"));
}

} // namespace

QStringList FTrichxuat::FormatTexts()
{
    return {QStringLiteral("Tập tin ảnh Bitmap (*.bmp)"), QStringLiteral("Tập tin ảnh JPEG (*.jpg)"),
            QStringLiteral("Tập tin ảnh GIF (*.gif)"), QStringLiteral("Tập tin ảnh PNG (*.png)"),
            QStringLiteral("Tập tin ảnh TIFF (*.tif)")};
}

QString FTrichxuat::ExtensionOf(int formatIndex)
{
    static const char* const extensions[] = {"bmp", "jpg", "gif", "png", "tif"};
    // Out-of-range indexes are clamped rather than refused: 7 gives "tif" and -1 gives "bmp".
    return QString::fromLatin1(extensions[std::clamp(formatIndex, 0, 4)]);
}

QSize FTrichxuat::PresetSize(int index)
{
    static const QSize sizes[] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};
    // Clamped the same way: index 5 gives 1024 x 768.
    return sizes[std::clamp(index, 0, 3)];
}

FTrichxuat::FTrichxuat(Document& doc, EvaluatorContext& evaluator, const RenderOptions& options,
                       const CurrentView& view, QSize pictureSize, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_evaluator(evaluator), m_options(options), m_view(view),
      m_pictureSize(pictureSize)
{
    setObjectName(QStringLiteral("FTrichxuat"));
    setWindowTitle(QStringLiteral("Trich xuat anh do thi..."));
    setModal(true);
    // The selection highlight is the window's, not the picture's.
    m_options.highlightFunction = 0;
    m_options.selectMode = false;

    auto* header = new QLabel(
        QStringLiteral("Vui lòng chọn các thông tin bên dưới để trích xuất ảnh đồ thị bạn muốn"), this);
    header->setWordWrap(true);

    auto* sizeFrame = new QGroupBox(QStringLiteral("Độ phân giải ảnh (không gian)"), this);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    // Left without a caption: the preset list beside it serves as its label.
    m_presetOption = new QRadioButton(sizeFrame);
    m_presetOption->setObjectName(QStringLiteral("presetOption"));
    m_presets = new QComboBox(sizeFrame);
    m_presets->setObjectName(QStringLiteral("presets"));
    m_presets->addItems({QStringLiteral("320 x 240"), QStringLiteral("640 x 480"),
                         QStringLiteral("800 x 600"), QStringLiteral("1024 x 768")});
    m_presets->setCurrentIndex(DefaultPreset);
    m_currentOption = new QRadioButton(
        QStringLiteral("Độ phân giải hiện tại (%1x%2)").arg(pictureSize.width()).arg(pictureSize.height()),
        sizeFrame);
    m_currentOption->setObjectName(QStringLiteral("currentOption"));
    // The three size options share sizeFrame as parent, and Qt's radio buttons are exclusive
    // within one parent, so checking one clears the others.
    m_currentOption->setChecked(true);
    m_customOption = new QRadioButton(QStringLiteral("Tùy chọn kích thước..."), sizeFrame);
    m_customOption->setObjectName(QStringLiteral("customOption"));
    m_width = new QLineEdit(QString::number(pictureSize.width()), sizeFrame);
    m_width->setObjectName(QStringLiteral("width"));
    m_height = new QLineEdit(QString::number(pictureSize.height()), sizeFrame);
    m_height->setObjectName(QStringLiteral("height"));
    sizeGrid->addWidget(m_presetOption, 0, 0);
    sizeGrid->addWidget(m_presets, 0, 1, 1, 3);
    sizeGrid->addWidget(m_currentOption, 1, 0, 1, 4);
    sizeGrid->addWidget(m_customOption, 2, 0, 1, 4);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Chiều rộng"), sizeFrame), 3, 0);
    sizeGrid->addWidget(m_width, 3, 1);
    sizeGrid->addWidget(new QLabel(QStringLiteral("Chiều cao"), sizeFrame), 3, 2);
    sizeGrid->addWidget(m_height, 3, 3);
    // Picking a preset from the list, or typing a side, selects the matching option so the choice
    // is used without a separate click; textEdited fires only on user edits, not on setText.
    connect(m_presets, &QComboBox::activated, m_presetOption, [this] { m_presetOption->setChecked(true); });
    connect(m_width, &QLineEdit::textEdited, m_customOption, [this] { m_customOption->setChecked(true); });
    connect(m_height, &QLineEdit::textEdited, m_customOption, [this] { m_customOption->setChecked(true); });

    auto* countFrame = new QGroupBox(QStringLiteral("Số lượng không gian trích xuất"), this);
    auto* countLayout = new QVBoxLayout(countFrame);
    m_currentSpaceOption = new QRadioButton(QStringLiteral("Chỉ trích xuất không gian hiện tại"), countFrame);
    m_currentSpaceOption->setObjectName(QStringLiteral("currentSpaceOption"));
    // These two options have their own parent, so they form a group separate from the size
    // options.
    m_currentSpaceOption->setChecked(true);
    m_allSpacesOption = new QRadioButton(QStringLiteral("Trích xuất tất cả "), countFrame);
    m_allSpacesOption->setObjectName(QStringLiteral("allSpacesOption"));
    countLayout->addWidget(m_currentSpaceOption);
    countLayout->addWidget(m_allSpacesOption);

    auto* formatFrame = new QGroupBox(QStringLiteral("Định dạng ảnh"), this);
    auto* formatLayout = new QVBoxLayout(formatFrame);
    m_formats = new QComboBox(formatFrame);
    m_formats->setObjectName(QStringLiteral("formats"));
    m_formats->addItems(FormatTexts());
    m_formats->setCurrentIndex(DefaultFormat);
    formatLayout->addWidget(new QLabel(QStringLiteral("Chọn định dạng ảnh xuất ra..."), formatFrame));
    formatLayout->addWidget(m_formats);

    auto* save = new QPushButton(QStringLiteral("Lưu hình ảnh"), this);
    save->setObjectName(QStringLiteral("Luuhinh"));
    save->setDefault(true);
    m_copy = new QPushButton(QStringLiteral("Sao chép"), this);
    m_copy->setObjectName(QStringLiteral("Saochep"));
    connect(save, &QPushButton::clicked, this, &FTrichxuat::Save);
    connect(m_copy, &QPushButton::clicked, this, &FTrichxuat::Copy);
    // Only one picture fits on the clipboard.
    connect(m_allSpacesOption, &QRadioButton::toggled, m_copy,
            [this](bool all) { m_copy->setEnabled(!all); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save);
    buttons->addWidget(m_copy);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(sizeFrame);
    layout->addWidget(countFrame);
    layout->addWidget(formatFrame);
    layout->addLayout(buttons);
}

std::optional<QSize> FTrichxuat::ExportSize()
{
    // The preset choice is never refused, so it never reaches the warning.
    if (m_presetOption->isChecked())
        return PresetSize(m_presets->currentIndex());
    // A current size that fails the check falls through to the warning, not to the typed sides.
    if (m_currentOption->isChecked() && IsValidExportSize(m_pictureSize.width(), m_pictureSize.height()))
        return m_pictureSize;
    if (m_customOption->isChecked()) {
        bool wideOk = false, highOk = false;
        // Surrounding spaces are ignored, but any other text, such as "800px", makes toInt fail
        // and the size invalid.
        const int width = m_width->text().trimmed().toInt(&wideOk);
        const int height = m_height->text().trimmed().toInt(&highOk);
        if (wideOk && highOk && IsValidExportSize(width, height))
            return QSize(width, height);
    }
    QMessageBox::warning(this, QStringLiteral("Kurvex"),
                         QStringLiteral("Kích thước ảnh không hợp lệ: chiều rộng và chiều cao phải là "
                                        "số nguyên từ 1 đến %1 điểm ảnh.")
                             .arg(MaxExportSide));
    // Focus goes to the width box only when the typed sides caused the refusal.
    if (m_customOption->isChecked())
        m_width->setFocus();
    return std::nullopt;
}

QImage FTrichxuat::RenderCurrent(QSize size) const
{
    // A copy of the window's view: its bounds are recomputed for the export size.
    CurrentView view = m_view;
    return RenderSpaceImage(m_doc, m_doc.currentSpace, size, m_evaluator, m_options, &view);
}

bool FTrichxuat::SaveCurrentTo(QString fileName)
{
    const std::optional<QSize> size = ExportSize();
    if (!size)
        return false;
    const QString extension = ExtensionOf(m_formats->currentIndex());
    // The extension is added only when the name has none, so "graph" becomes "graph.png" with PNG
    // selected, while "graph.jpg" is kept as typed.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QLatin1Char('.') + extension;
    // As in RenderCurrent, the renderer works on a copy, so m_view stays the window's view for any
    // later call.
    CurrentView view = m_view;
    const bool written = ExportDrawing(
        [&](QPainter& painter, QSize s) {
            RedrawSpace(m_doc, m_doc.currentSpace, painter, s, m_evaluator, m_options, &view);
        },
        *size, fileName);
    if (!written)
        SaveFailed(this);
    return written;
}

int FTrichxuat::SaveAllTo(const QString& folder)
{
    const std::optional<QSize> size = ExportSize();
    if (!size)
        return 0;
    // The current space is exported with the view on screen, which is stored
    // first; no space's view is changed by the export itself.
    StoreView(m_view, m_doc);
    const QString extension = ExtensionOf(m_formats->currentIndex());
    // The wait cursor covers the whole export of every space and is restored before any message
    // appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList failed =
        ExportAllSpaces(m_doc, folder, *size, extension, m_evaluator, m_options);
    QApplication::restoreOverrideCursor();
    // Failed files are listed in the warning, one per line, before the summary.
    if (!failed.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Kurvex"),
                             DisplayText("Kho6ng lu7u d9u7o75c ta65p tin a3nh") + QStringLiteral(":\n")
                                 + failed.join(u'\n'));
    // Counts every space not reported as failed: with 4 spaces and one failure, 3 are reported
    // written. The summary is shown even after failures.
    const int written = m_doc.spaceCount() - int(failed.size());
    QMessageBox::information(this, QStringLiteral("Completed"),
                             DisplayText("D9a4 tri1ch xua61t ") + QString::number(written)
                                 + DisplayText(" kho6ng gian"));
    return written;
}

void FTrichxuat::Save()
{
    if (!ExportSize())
        return;  // the size is refused before anything is asked
    const int format = m_formats->currentIndex();
    if (m_allSpacesOption->isChecked()) {
        // The folder dialog opens in the application's own directory.
        const QString folder = QFileDialog::getExistingDirectory(
            this, DisplayText("Cho5n thu7 mu5c lu7u a3nh d9o62 thi5..."),
            QCoreApplication::applicationDirPath());
        if (folder.isEmpty())
            return;  // a cancelled folder dialog exports nothing
        // The dialog closes after exporting, whatever the number of files written.
        SaveAllTo(folder);
        accept();
        return;
    }
    // The save dialog offers only the selected format's filter, whose extension SaveCurrentTo adds
    // when the typed name has none.
    const QString filter = FormatTexts()[format];
    const QString fileName =
        QFileDialog::getSaveFileName(this, DisplayText("Lu7u ta65p tin a3nh d9o62 thi5..."), QString(), filter);
    if (fileName.isEmpty())
        return;
    // The dialog closes even when the write fails, after SaveCurrentTo's failure message.
    SaveCurrentTo(fileName);
    accept();
}

void FTrichxuat::Copy()
{
    const std::optional<QSize> size = ExportSize();
    if (!size)
        return;
    const QImage picture = RenderCurrent(*size);
    // A null image means the space could not be drawn at this size, reported with the same message
    // as a failed save.
    if (picture.isNull()) {
        SaveFailed(this);
        return;
    }
    // Copy is disabled while all spaces are selected, so this always holds the current space
    // alone.
    QApplication::clipboard()->setImage(picture);
    accept();
}

} // namespace kurvex
