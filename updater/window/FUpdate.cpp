/*
 * Builds the update window and a clickable text label. The constructor stacks a white header with
 * a painted picture and two texts, a large bold caption, a read-only details box and a bottom row
 * of two links beside two buttons; link and button clicks are passed on as the window's own
 * signals. m_answered is set by either button, so closing the window afterwards sends no second
 * answer, and closing it unanswered counts as declining.
 */
#include "updater/window/FUpdate.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kurvex::update {

namespace {

/// The header picture: a small graph of a rising curve over axes.
QPixmap HeaderPicture()
{
    QPixmap picture(48, 48);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x2a, 0x6f, 0xc9));
    p.setPen(Qt::NoPen);
    // A 44 by 44 square with a 2-pixel margin on each side of the 48 by 48 picture.
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 8, 8);
    p.setPen(QPen(Qt::white, 2));
    // The horizontal axis at y 38 and the vertical axis at x 12 cross at (12, 38), each running
    // slightly past the crossing.
    p.drawLine(QPointF(10, 38), QPointF(40, 38));
    p.drawLine(QPointF(12, 40), QPointF(12, 8));
    QPainterPath curve(QPointF(12, 36));
    // Control points level with the ends make the curve leave (12, 36) flat and arrive flat at
    // (40, 10).
    curve.cubicTo(QPointF(22, 36), QPointF(28, 10), QPointF(40, 10));
    p.setPen(QPen(QColor(0xff, 0xd0, 0x40), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    return picture;
}

} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    // Plain text, so the label's text is never read as markup; the blue WindowText colour and
    // underline give the link look.
    setTextFormat(Qt::PlainText);
    setText(text);
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0xcc));
    setPalette(palette);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // Only a left release inside the label counts, so pressing and then dragging off cancels the
    // click; the base handler still runs.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QLabel::mouseReleaseEvent(event);
}

FUpdate::FUpdate(const QString& ownVersion, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("FUpdate"));
    setWindowTitle(QStringLiteral("Update for Kurvex"));
    auto* layout = new QVBoxLayout(this);
    // No top or side margins, so the white header reaches the window's edges; 10 pixels remain
    // below the buttons.
    layout->setContentsMargins(0, 0, 0, 10);

    auto* header = new QFrame(this);
    // Without auto-fill the white Window colour of the palette would not be painted.
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    header->setPalette(white);
    auto* headerLayout = new QHBoxLayout(header);
    auto* picture = new QLabel(header);
    picture->setPixmap(HeaderPicture());
    headerLayout->addWidget(picture);
    auto* headerTexts = new QVBoxLayout;
    auto* intro = new QLabel(
        QStringLiteral("Kiem tra cap nhat phien ban moi cho phan mem Kurvex trong may tinh cua ban"), header);
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    auto* versionLabel = new QLabel(QStringLiteral("Update for Kurvex version ") + ownVersion, header);
    versionLabel->setObjectName(QStringLiteral("Phienban"));
    versionLabel->setTextFormat(Qt::PlainText);
    headerTexts->addWidget(intro);
    headerTexts->addWidget(versionLabel);
    // Stretch 1 gives the texts all the width the picture leaves.
    headerLayout->addLayout(headerTexts, 1);
    layout->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(12, 6, 12, 0);
    auto* caption = new QLabel(
        QStringLiteral("Phien ban phan mem Kurvex moi da san sang cho ban su dung..."), this);
    caption->setTextFormat(Qt::PlainText);
    caption->setWordWrap(true);
    QFont big = caption->font();
    // 1.3 times the current size: a 9-point font becomes 11.7 points.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    big.setBold(true);
    caption->setFont(big);
    body->addWidget(caption);

    m_details = new QPlainTextEdit(this);
    m_details->setObjectName(QStringLiteral("Chitiet"));
    m_details->setReadOnly(true);
    m_details->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_details->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab stops fall every 18 widths of "x", so tab-separated text lines up in columns.
    m_details->setTabStopDistance(m_details->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 18);
    body->addWidget(m_details, 1);

    auto* history = new LinkLabel(QStringLiteral("Xem chi tiet cac noi dung duoc cap nhat moi"), this);
    history->setObjectName(QStringLiteral("Lichsu"));
    auto* product = new LinkLabel(QStringLiteral("Ghe tham trang web cua Kurvex"), this);
    product->setObjectName(QStringLiteral("Trangweb"));
    connect(history, &LinkLabel::clicked, this, &FUpdate::historyClicked);
    connect(product, &LinkLabel::clicked, this, &FUpdate::productClicked);

    m_download = new QPushButton(QStringLiteral("Vang. Tai ve bay gio!"), this);
    m_download->setObjectName(QStringLiteral("Taive"));
    // Being the default button, Enter presses download.
    m_download->setDefault(true);
    m_decline = new QPushButton(QStringLiteral("Khong, cam on!"), this);
    m_decline->setObjectName(QStringLiteral("Khong"));
    connect(m_download, &QPushButton::clicked, this, [this] {
        // Set before emitting, so a later close of the window does not also send declineClicked.
        m_answered = true;
        emit downloadClicked();
    });
    connect(m_decline, &QPushButton::clicked, this, [this] {
        m_answered = true;
        emit declineClicked();
    });

    auto* links = new QVBoxLayout;
    links->addWidget(history);
    links->addWidget(product);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(links, 1);
    bottom->addWidget(m_download);
    bottom->addWidget(m_decline);
    body->addLayout(bottom);
    layout->addLayout(body, 1);

    // The size is fixed at 600 by 450 whatever the layout would ask for.
    setFixedSize(600, 450);
}

void FUpdate::SetDetails(const QString& details)
{
    m_details->setPlainText(details);
}

void FUpdate::closeEvent(QCloseEvent* event)
{
    // Closing the window is the same answer as "Khong, cam on!".
    if (!m_answered) {
        m_answered = true;
        emit declineClicked();
    }
    // Accepted in every case, so the window closes whether or not an answer was sent here.
    event->accept();
}

} // namespace kurvex::update
