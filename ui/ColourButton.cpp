#include "ColourButton.h"

#include "FThietlap.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace kurvex {

QColor ColourOf(std::int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t RecordColourOf(const QColor& colour)
{
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

ColourButton::ColourButton(const QString& caption, std::int32_t colour, QWidget* parent)
    : QToolButton(parent)
{
    setText(caption);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);

    auto* menu = new QMenu(this);
    auto* grid = new QWidget(menu);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(4, 4, 4, 4);
    const auto& palette = FThietlap::Palette();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        auto* cell = new QToolButton(grid);
        cell->setObjectName(QStringLiteral("colour%1").arg(k));
        cell->setFixedSize(18, 18);
        cell->setAutoRaise(true);
        cell->setStyleSheet(QStringLiteral("background-color: %1").arg(ColourOf(palette[k]).name()));
        const std::int32_t value = palette[k];
        connect(cell, &QToolButton::clicked, this, [this, value, menu] {
            SetColour(value);
            menu->close();
        });
        gridLayout->addWidget(cell, int(k / 8), int(k % 8));
    }
    auto* cells = new QWidgetAction(menu);
    cells->setDefaultWidget(grid);
    menu->addAction(cells);
    menu->addSeparator();
    QAction* other = menu->addAction(QStringLiteral("Chọn màu khác..."));
    other->setObjectName(QStringLiteral("pickcolor"));
    connect(other, &QAction::triggered, this, [this] {
        // A cancelled colour dialog leaves the swatch as it was.
        const QColor chosen = QColorDialog::getColor(ColourOf(m_colour), this);
        if (chosen.isValid())
            SetColour(RecordColourOf(chosen));
    });
    setMenu(menu);
    m_colour = ~colour;  // so that the first SetColour paints the swatch
    SetColour(colour);
}

void ColourButton::SetColour(std::int32_t colour)
{
    colour &= 0xFFFFFF;
    if (colour == m_colour)
        return;
    m_colour = colour;
    QPixmap swatch(24, 14);
    swatch.fill(ColourOf(colour));
    QPainter painter(&swatch);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, swatch.width() - 1, swatch.height() - 1);
    painter.end();
    setIcon(QIcon(swatch));
    emit ColourChanged(colour);
}

} // namespace kurvex
