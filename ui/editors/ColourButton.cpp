/*
 * Converts between record colours, which are 24-bit integers with red in the low byte, and QColor,
 * and builds a tool button whose instant popup shows the palette from FThietlap as swatch cells,
 * eight to a row, followed by an entry that opens the colour dialog. Every choice, from a cell,
 * the dialog or a direct call, goes through SetColour, which masks the value, redraws the icon
 * swatch and emits ColourChanged.
 */
#include "ui/editors/ColourButton.h"

#include "ui/dialogs/FThietlap.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QWidgetAction>

namespace kurvex {

QColor RecordColour(std::int32_t colour)
{
    // Byte 0 is red, byte 1 green and byte 2 blue; the top byte is ignored, so 0x0080FF gives red
    // 255, green 128, blue 0.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t RecordColourOf(const QColor& colour)
{
    // The inverse packing: QColor(255, 128, 0) gives 0x0080FF.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

ColourButton::ColourButton(const QString& caption, std::int32_t colour, QWidget* parent)
    : QToolButton(parent), m_colour(colour)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    layout->setContentsMargins(4, 4, 4, 4);
    const auto& palette = FThietlap::Palette();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        auto* cell = new QToolButton(grid);
        cell->setFixedSize(18, 18);
        cell->setAutoRaise(true);
        cell->setStyleSheet(QStringLiteral("background-color: %1").arg(RecordColour(palette[k]).name()));
        const std::int32_t c = palette[k];
        connect(cell, &QToolButton::clicked, this, [this, c, menu] {
            SetColour(c);
            menu->close();
        });
        // Cell k goes to row k / 8 and column k % 8, so the tenth entry (k = 9) lands in row 1,
        // column 1.
        layout->addWidget(cell, int(k / 8), int(k % 8));
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Chọn màu khác...")), &QAction::triggered, this, [this] {
        const QColor chosen = QColorDialog::getColor(RecordColour(m_colour), this);
        if (chosen.isValid())
            SetColour(RecordColourOf(chosen));
    });
    setMenu(menu);
    SetColour(colour);
}

void ColourButton::SetColour(std::int32_t colour)
{
    // Clearing the top byte keeps Colour() and the signal within 0 to 0xFFFFFF whatever was passed
    // in.
    m_colour = colour & 0xFFFFFF;
    QPixmap swatch(16, 16);
    swatch.fill(RecordColour(m_colour));
    QPainter p(&swatch);
    p.setPen(Qt::darkGray);
    p.drawRect(0, 0, 15, 15);
    p.end();
    setIcon(QIcon(swatch));
    // Emitted on every call, including when the value is unchanged.
    emit ColourChanged(m_colour);
}

} // namespace kurvex
