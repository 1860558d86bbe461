/*
 * Builds the document properties dialog as two tabs and writes its edits back in one step. The
 * first tab shows a thumbnail of the current space with the graph picture's pixel size drawn on
 * it, the document name, read-only header text and file path, an editable author, and the object
 * counts. The second tab holds the point-drawing options, each control preset from the document's
 * info. Confirm starts from a copy of that info, overwrites only the author and the drawing
 * options, and passes it to ChangeInfo, so fields the dialog does not edit keep their values.
 */
#include "FThongtindt.h"

#include "document/Document.h"
#include "document/VniText.h"
#include "render/SpaceRenderer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// The thumbnail is drawn at this fixed size, whatever the size of the graph picture.
constexpr QSize ThumbnailSize{200, 150};
// The size text sits this many pixels below the thumbnail's top.
constexpr int SizeTextTop = 120;

// Each box gets an object name, so it can be found with findChild without holding its pointer.
QCheckBox* NamedCheck(const char* caption, const char* name, bool checked, QWidget* parent)
{
    auto* check = new QCheckBox(QString::fromUtf8(caption), parent);
    check->setObjectName(QString::fromLatin1(name));
    check->setChecked(checked);
    return check;
}

} // namespace

QString FThongtindt::DocumentName(const QString& fileName)
{
    // Both an empty name and the unnamed-document marker count as never saved.
    if (fileName.isEmpty() || fileName == UnnamedDocument)
        return QStringLiteral("Do thi moi");
    // Either separator may end the folder part, so the later of the two wins; with neither, both
    // searches give -1 and mid(0) keeps the whole name. Example: "C:\graphs\sin.DTHS" gives
    // "sin.DTHS", and the case-insensitive check then chops its five extension characters to
    // "sin".
    const qsizetype slash = std::max(fileName.lastIndexOf(u'/'), fileName.lastIndexOf(u'\\'));
    QString name = fileName.mid(slash + 1);
    if (name.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

QString FThongtindt::DetailText(const Document& doc)
{
    const QStringList lines = {
        DisplayText("So61 lu7o75ng kho6ng gian: ") + QString::number(doc.spaceCount()),
        DisplayText("So61 lu7o75ng ha2m so61: ") + QString::number(doc.functionCount()),
        DisplayText("So61 lu7o75ng d9ie63m: ") + QString::number(doc.pointCount()),
        DisplayText("So61 lu7o75ng nha4n: ") + QString::number(doc.labelCount()),
        DisplayText("So61 lu7o75ng gio71i ha5n: ") + QString::number(doc.regionCount()),
    };
    // Joined without a trailing newline, so the text box ends on the last count.
    return lines.join(u'\n');
}

FThongtindt::FThongtindt(Document& doc, EvaluatorContext& evaluator, QSize pictureSize,
                         QWidget* parent)
    : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("FThongtindt"));
    setWindowTitle(QStringLiteral("Thuoc tinh tai lieu..."));
    setModal(true);
    const DocumentInfo& info = doc.info;

    // Tab 1: what the document is.
    auto* infoPage = new QWidget(this);
    // Renders the current space with default options rather than the window's, at the fixed
    // thumbnail size.
    QImage thumbnail = RenderSpaceImage(doc, doc.currentSpace, ThumbnailSize, evaluator,
                                        RenderOptions{});
    {
        // The braces end the painter before the image is turned into a pixmap below.
        QPainter painter(&thumbnail);
        const QString size = QStringLiteral("%1 x %2 pixel")
                                 .arg(pictureSize.width())
                                 .arg(pictureSize.height());
        painter.setPen(Qt::black);
        const QFontMetrics metrics(painter.font());
        // Centred horizontally with y as the text baseline: if the text is 80 pixels wide on the
        // 200-pixel thumbnail, it starts at x = (200 - 80) / 2 = 60.
        painter.drawText((thumbnail.width() - metrics.horizontalAdvance(size)) / 2,
                         SizeTextTop, size);
    }
    auto* picture = new QLabel(infoPage);
    picture->setObjectName(QStringLiteral("thumbnail"));
    picture->setPixmap(QPixmap::fromImage(thumbnail));
    picture->setFrameShape(QFrame::Box);

    auto* name = new QLabel(DocumentName(doc.fileName), infoPage);
    name->setObjectName(QStringLiteral("documentName"));
    QFont nameFont = name->font();
    nameFont.setItalic(true);
    // Scales whatever point size the label's font has, so the name stays 1.8 times the dialog's
    // text.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.8);
    name->setFont(nameFont);

    // Header text and file name are shown read-only; Confirm never reads them back.
    auto* header = new QLineEdit(info.headerText, infoPage);
    header->setObjectName(QStringLiteral("headerText"));
    header->setReadOnly(true);
    auto* place = new QLineEdit(doc.fileName, infoPage);
    place->setObjectName(QStringLiteral("fileName"));
    place->setReadOnly(true);
    m_author = new QLineEdit(info.author, infoPage);
    m_author->setObjectName(QStringLiteral("author"));
    auto* details = new QPlainTextEdit(DetailText(doc), infoPage);
    details->setObjectName(QStringLiteral("details"));
    details->setReadOnly(true);

    auto* fields = new QFormLayout;
    fields->addRow(name);
    fields->addRow(QStringLiteral("Phiên bản tài liệu đồ thị"), header);
    fields->addRow(QStringLiteral("Vị trí (nơi lưu trữ)"), place);
    fields->addRow(QStringLiteral("Người soạn"), m_author);
    fields->addRow(QStringLiteral("Thông tin chi tiết"), details);
    auto* infoLayout = new QHBoxLayout(infoPage);
    infoLayout->addWidget(picture, 0, Qt::AlignTop);
    infoLayout->addLayout(fields, 1);

    // Tab 2: how points are drawn.
    auto* pointPage = new QWidget(this);
    auto* names = new QGroupBox(QStringLiteral("Thông tin nhãn tên điểm"), pointPage);
    auto* namesLayout = new QVBoxLayout(names);
    m_showPointNames = NamedCheck("Hiện tên điểm đi kèm", "showPointNames",
                                  info.showPointNames, names);
    m_fillPointLabels = NamedCheck("Đổ màu nền cho các nhãn để hạn chế sự che khuất",
                                   "fillPointLabels", info.fillPointLabels, names);
    namesLayout->addWidget(m_showPointNames);
    namesLayout->addWidget(m_fillPointLabels);

    auto* coordinates = new QGroupBox(QStringLiteral("Thông tin tọa độ"), pointPage);
    auto* coordinatesLayout = new QVBoxLayout(coordinates);
    m_showPointCoordinates = NamedCheck("Hiện thông tin tọa độ tập hợp điểm",
                                        "showPointCoordinates", info.showPointCoordinates,
                                        coordinates);
    m_showAxisCoordinates = NamedCheck(
        "Hiển thị tọa độ của điểm trên các trục tọa độ nếu có đường dóng trục",
        "showAxisCoordinates", info.showAxisCoordinates, coordinates);
    m_showNodeCoordinates = NamedCheck(
        "Hiển thị tọa độ của các điểm nút trên hàm thực nghiệm", "showNodeCoordinates",
        info.showNodeCoordinates, coordinates);
    m_restoreExact = NamedCheck(
        "Khôi phục kết quả trên đồ thị về dạng pi, ln, căn và phân số (AutoOptimized)",
        "restoreExact", info.restoreExact, coordinates);
    m_decimals = new QComboBox(coordinates);
    m_decimals->setObjectName(QStringLiteral("decimals"));
    // The items are "0" to "6", so an item's index equals its digit count and Confirm can store
    // currentIndex directly.
    for (int digits = 0; digits <= 6; ++digits)
        m_decimals->addItem(QString::number(digits));
    // A stored count outside the list is shown at the nearest end: 9 selects "6", -2 selects "0".
    m_decimals->setCurrentIndex(std::clamp(info.decimals, 0, 6));
    auto* rounding = new QHBoxLayout;
    rounding->addWidget(new QLabel(QStringLiteral("Làm tròn tọa độ"), coordinates));
    rounding->addWidget(m_decimals);
    rounding->addWidget(new QLabel(QStringLiteral("chữ số thập phân"), coordinates));
    rounding->addStretch(1);
    coordinatesLayout->addWidget(m_showPointCoordinates);
    coordinatesLayout->addWidget(m_showAxisCoordinates);
    coordinatesLayout->addWidget(m_showNodeCoordinates);
    coordinatesLayout->addWidget(m_restoreExact);
    coordinatesLayout->addLayout(rounding);
    connect(m_showPointCoordinates, &QCheckBox::toggled, this,
            &FThongtindt::UpdateCoordinateControls);
    // Called once by hand because the box was checked before the connection existed, so no toggled
    // signal set the initial enabled state.
    UpdateCoordinateControls();

    auto* pointLayout = new QVBoxLayout(pointPage);
    pointLayout->addWidget(names);
    pointLayout->addWidget(coordinates);
    pointLayout->addStretch(1);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    // The "&" makes the next letter an Alt shortcut for the tab.
    tabs->addTab(infoPage, QStringLiteral("&Thông tin tài liệu"));
    tabs->addTab(pointPage, QStringLiteral("&Chế độ vẽ điểm"));

    auto* dongy = new QPushButton(QStringLiteral("Đồng ý"), this);
    dongy->setObjectName(QStringLiteral("Dongy"));
    dongy->setDefault(true);
    auto* huybo = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    connect(dongy, &QPushButton::clicked, this, &FThongtindt::Confirm);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dongy);
    buttons->addWidget(huybo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}

void FThongtindt::UpdateCoordinateControls()
{
    // The finer coordinate options mean nothing while coordinates are hidden.
    const bool on = m_showPointCoordinates->isChecked();
    // Disabling keeps each box's checked state, so Confirm still saves these options unchanged
    // while coordinates are hidden.
    m_showAxisCoordinates->setEnabled(on);
    m_showNodeCoordinates->setEnabled(on);
    m_restoreExact->setEnabled(on);
    m_decimals->setEnabled(on);
}

void FThongtindt::Confirm()
{
    // Starting from the current info keeps every field this dialog does not show or edit.
    DocumentInfo info = m_doc.info;
    info.author = m_author->text();
    info.showPointNames = m_showPointNames->isChecked();
    info.fillPointLabels = m_fillPointLabels->isChecked();
    info.showPointCoordinates = m_showPointCoordinates->isChecked();
    info.showAxisCoordinates = m_showAxisCoordinates->isChecked();
    info.showNodeCoordinates = m_showNodeCoordinates->isChecked();
    info.restoreExact = m_restoreExact->isChecked();
    info.decimals = m_decimals->currentIndex();
    // The entry is recorded (and the document marked changed) even when
    // nothing differs, as for every confirmed properties dialog.
    ChangeInfo(m_doc, info, true);
    accept();
}

} // namespace kurvex
