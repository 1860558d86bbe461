/*
 * Builds a tool button whose drop-down shows the palette as a grid of swatches, eight to a row,
 * plus an entry that opens a colour dialog. Either choice goes through SetColour, which stores the
 * colour, repaints the button's swatch and emits colourChanged.
 */
#include "ColourButton.h"

#include "FThietlap.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPixmap>
#include <QWidgetAction>

namespace kurvex {

// Record colours keep red in the low byte, green in the next and blue in the third: 0x0000FF is
// pure red and 0xFF0000 is pure blue.
QColor ToQColor(std::int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

ColourButton::ColourButton(const QString& tooltip, QWidget* parent) : QToolButton(parent)
{
    setToolTip(tooltip);
    setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(1);
    const auto& palette = FThietlap::Palette();
    for (int i = 0; i < int(palette.size()); ++i) {
        auto* cell = new QToolButton(grid);
        QPixmap swatch(14, 14);
        swatch.fill(ToQColor(palette[std::size_t(i)]));
        cell->setIcon(swatch);
        cell->setAutoRaise(true);
        const std::int32_t colour = palette[std::size_t(i)];
        // The menu is closed before the colour is set, so the popup is gone by the time listeners
        // react.
        connect(cell, &QToolButton::clicked, this, [this, colour, menu] {
            menu->close();
            SetColour(colour);
        });
        layout->addWidget(cell, i / 8, i % 8);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
    QAction* other = menu->addAction(QString::fromUtf8("Chọn màu khác..."));
    connect(other, &QAction::triggered, this, [this] {
        const QColor chosen = QColorDialog::getColor(ToQColor(m_colour), this);
        // A cancelled dialog gives an invalid colour and leaves the button as it was; otherwise
        // the channels are packed back the way ToQColor unpacks them.
        if (chosen.isValid())
            SetColour(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16));
    });
    setMenu(menu);
    // A new button starts black, since 0 unpacks to QColor(0, 0, 0).
    SetColour(0);
}

void ColourButton::SetColour(std::int32_t colour)
{
    m_colour = colour;
    QPixmap swatch(24, 16);
    swatch.fill(ToQColor(colour));
    setIcon(swatch);
    emit colourChanged(colour);
}

} // namespace kurvex
