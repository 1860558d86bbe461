#pragma once
// A colour button of the dialogs: a swatch, the palette of forty colours and
// "Chọn màu khác..." for the colour dialog. Colours are record colours (red
// in the low byte).

#include <QToolButton>

#include <cstdint>

namespace kurvex {

class ColourButton : public QToolButton {
    Q_OBJECT
public:
    ColourButton(const QString& caption, std::int32_t colour, QWidget* parent = nullptr);
    std::int32_t Colour() const { return m_colour; }
    void SetColour(std::int32_t colour);

signals:
    void ColourChanged(std::int32_t colour);

private:
    std::int32_t m_colour;
};

/// A record colour as a QColor and back.
QColor RecordColour(std::int32_t colour);
std::int32_t RecordColourOf(const QColor& colour);

} // namespace kurvex
