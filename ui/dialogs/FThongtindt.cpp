// The document properties dialog: the document's details and how its points are labelled.

#include "ui/dialogs/FThongtindt.h"

#include "ui/help/FHelp.h"
#include "ui/window/F_Dothi.h"

#include "document/text/VniText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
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

// Returns the bare file name for display, and the UnnamedDocument marker gets a fixed title
// instead. Example: "C:/maps/Sine.DTHS" becomes "Sine.DTHS" through QFileInfo, then the
// case-insensitive suffix test chops the five characters of ".dths", giving "Sine"; "notes.txt" is
// returned as it is.
QString FThongtindt::DocumentName(const QString& fileName)
{
    if (fileName == UnnamedDocument)
        return QStringLiteral("Do thi moi");
    QString name = QFileInfo(fileName).fileName();
    if (name.endsWith(QStringLiteral(".dths"), Qt::CaseInsensitive))
        name.chop(5);
    return name;
}

// Builds two tabs from the window's document: a read-only information page and the point display
// page. The point display checkboxes are loaded from doc.info and written back only by Confirm.
FThongtindt::FThongtindt(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FThongtindt"));
    setWindowTitle(QStringLiteral("Thuoc tinh tai lieu..."));
    setAttribute(Qt::WA_DeleteOnClose);
    const Document& doc = m_window.Doc();
    auto* tabs = new QTabWidget(this);

    // ---- Document information
    auto* infoPage = new QWidget;
    auto* infoLayout = new QHBoxLayout(infoPage);
    const QSize pictureSize = m_window.Graph()->PictureSize();
    // The graph's picture is forced to 135 by 135 without keeping its aspect ratio, so a wide
    // graph is squashed. The text drawn on it still gives the picture's real pixel size from
    // PictureSize.
    QImage thumb = m_window.Graph()->Picture().scaled(135, 135, Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
    // Scaling a null picture gives a null image, so a white square stands in and the size text
    // still has something to draw on.
    if (thumb.isNull()) {
        thumb = QImage(135, 135, QImage::Format_RGB32);
        thumb.fill(Qt::white);
    }
    {
        // The painter lives only inside this block, so painting ends before the image is turned
        // into a pixmap. Its text band runs from y 112 to 132, near the bottom of the 135-pixel
        // thumbnail.
        QPainter p(&thumb);
        p.setPen(Qt::black);
        p.drawText(QRect(0, 112, 135, 20), Qt::AlignHCenter,
                   QStringLiteral("%1 x %2 pixel").arg(pictureSize.width()).arg(pictureSize.height()));
    }
    auto* picture = new QLabel(infoPage);
    picture->setPixmap(QPixmap::fromImage(thumb));
    picture->setAlignment(Qt::AlignTop);
    infoLayout->addWidget(picture);
    auto* facts = new QVBoxLayout;
    auto* name = new QLabel(DocumentName(doc.fileName), infoPage);
    QFont big = name->font();
    big.setPointSize(16);
    big.setItalic(true);
    name->setFont(big);
    facts->addWidget(name);
    auto* form = new QFormLayout;
    // The version and place boxes are read-only; of the three boxes, only the author box is read
    // back by Confirm.
    auto* version = new QLineEdit(doc.info.headerText, infoPage);
    version->setReadOnly(true);
    auto* place = new QLineEdit(doc.fileName, infoPage);
    place->setReadOnly(true);
    m_author = new QLineEdit(doc.info.author, infoPage);
    form->addRow(QStringLiteral("Phiên bản tài liệu đồ thị"), version);
    form->addRow(QStringLiteral("Vị trí (nơi lưu trữ)"), place);
    form->addRow(QStringLiteral("Người soạn"), m_author);
    facts->addLayout(form);
    facts->addWidget(new QLabel(QStringLiteral("Thông tin chi tiết"), infoPage));
    m_details = new QPlainTextEdit(infoPage);
    m_details->setReadOnly(true);
    // Five counts, one per line, with no newline after the last one.
    m_details->setPlainText(DisplayText("So61 lu7o75ng kho6ng gian: ") + QString::number(doc.spaceCount()) + QLatin1Char('\n') +
                            DisplayText("So61 lu7o75ng ha2m so61: ") + QString::number(doc.functionCount()) + QLatin1Char('\n') +
                            DisplayText("So61 lu7o75ng d9ie63m: ") + QString::number(doc.pointCount()) + QLatin1Char('\n') +
                            DisplayText("So61 lu7o75ng nha4n: ") + QString::number(doc.labelCount()) + QLatin1Char('\n') +
                            DisplayText("So61 lu7o75ng gio71i ha5n: ") + QString::number(doc.regionCount()));
    facts->addWidget(m_details);
    infoLayout->addLayout(facts, 1);
    tabs->addTab(infoPage, QStringLiteral("&Thông tin tài liệu"));

    // ---- Point display options
    auto* pointPage = new QWidget;
    auto* pointLayout = new QVBoxLayout(pointPage);
    auto* names = new QGroupBox(QStringLiteral("Thông tin nhãn tên điểm"), pointPage);
    auto* namesLayout = new QVBoxLayout(names);
    m_showNames = new QCheckBox(QStringLiteral("Hiện tên điểm đi kèm"), names);
    m_fillLabels = new QCheckBox(QStringLiteral("Đổ màu nền cho các nhãn để hạn chế sự che khuất"), names);
    namesLayout->addWidget(m_showNames);
    namesLayout->addWidget(m_fillLabels);
    auto* coords = new QGroupBox(QStringLiteral("Thông tin tọa độ"), pointPage);
    auto* coordsLayout = new QVBoxLayout(coords);
    m_showCoordinates = new QCheckBox(QStringLiteral("Hiện thông tin tọa độ tập hợp điểm"), coords);
    m_axisCoordinates = new QCheckBox(
        QStringLiteral("Hiển thị tọa độ của điểm trên các trục tọa độ nếu có đường dóng trục"), coords);
    m_nodeCoordinates = new QCheckBox(
        QStringLiteral("Hiển thị tọa độ của các điểm nút trên hàm thực nghiệm"), coords);
    m_restoreExact = new QCheckBox(
        QStringLiteral("Khôi phục kết quả trên đồ thị về dạng pi, ln, căn và phân số (AutoOptimized)"), coords);
    // The items are the digits 0 to 6 in order, so an item's index equals its number of decimals,
    // and Confirm stores the index directly.
    m_decimals = new QComboBox(coords);
    for (int d = 0; d <= 6; ++d)
        m_decimals->addItem(QString::number(d));
    auto* rounding = new QHBoxLayout;
    rounding->addWidget(new QLabel(QStringLiteral("Làm tròn tọa độ"), coords));
    rounding->addWidget(m_decimals);
    rounding->addWidget(new QLabel(QStringLiteral("chữ số thập phân"), coords));
    rounding->addStretch(1);
    coordsLayout->addWidget(m_showCoordinates);
    coordsLayout->addWidget(m_axisCoordinates);
    coordsLayout->addWidget(m_nodeCoordinates);
    coordsLayout->addWidget(m_restoreExact);
    coordsLayout->addLayout(rounding);
    pointLayout->addWidget(names);
    pointLayout->addWidget(coords);
    pointLayout->addStretch(1);
    tabs->addTab(pointPage, QStringLiteral("&Chế độ vẽ điểm"));

    const DocumentInfo& info = doc.info;
    m_showNames->setChecked(info.showPointNames);
    m_fillLabels->setChecked(info.fillPointLabels);
    m_showCoordinates->setChecked(info.showPointCoordinates);
    m_axisCoordinates->setChecked(info.showAxisCoordinates);
    m_nodeCoordinates->setChecked(info.showNodeCoordinates);
    m_restoreExact->setChecked(info.restoreExact);
    // Clamping stops a stored value outside 0 to 6 from leaving the list with no selection. For
    // example, 9 shows as 6 and is saved as 6 if the user confirms.
    m_decimals->setCurrentIndex(std::clamp(info.decimals, 0, 6));
    // The checkboxes were set before this connect, so no toggled signal reached UpdateEnabled; the
    // explicit call sets the first enabled state.
    connect(m_showCoordinates, &QCheckBox::toggled, this, &FThongtindt::UpdateEnabled);
    UpdateEnabled();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Hủy bỏ"), QDialogButtonBox::RejectRole);
    // Accept runs Confirm rather than plain accept, so the dialog closes only after the options
    // have been written.
    buttons->addButton(MakeHelpButton(this, help::DocumentProperties), QDialogButtonBox::HelpRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FThongtindt::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addWidget(buttons);
}

void FThongtindt::UpdateEnabled()
{
    // Only the four coordinate sub-options follow the coordinate checkbox; the two name checkboxes
    // stay enabled.
    const bool on = m_showCoordinates->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(m_axisCoordinates), static_cast<QWidget*>(m_nodeCoordinates),
                       static_cast<QWidget*>(m_restoreExact), static_cast<QWidget*>(m_decimals)})
        w->setEnabled(on);
}

void FThongtindt::Confirm()
{
    Document& doc = m_window.Doc();
    // Starting from a copy of doc.info keeps every field this dialog does not edit, such as
    // headerText, unchanged.
    DocumentInfo info = doc.info;
    info.author = m_author->text();
    info.showPointNames = m_showNames->isChecked();
    info.fillPointLabels = m_fillLabels->isChecked();
    info.showPointCoordinates = m_showCoordinates->isChecked();
    info.showAxisCoordinates = m_axisCoordinates->isChecked();
    info.showNodeCoordinates = m_nodeCoordinates->isChecked();
    info.restoreExact = m_restoreExact->isChecked();
    info.decimals = m_decimals->currentIndex();
    // When nothing was changed, ChangeInfo is not called, but the space is still redrawn and the
    // dialog accepted.
    if (!(info == doc.info))
        ChangeInfo(doc, info, true);
    m_window.RedrawSpace();
    accept();
}

} // namespace kurvex
