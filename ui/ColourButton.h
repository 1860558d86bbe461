#pragma once
// A colour button of the editors: a swatch with a drop-down of the forty
// palette colours and "Chọn màu khác...", which opens a colour dialog preset
// to the swatch's colour. Colours are in record form (red in the low byte).

#include <QToolButton>

#include <cstdint>

namespace kurvex {

class ColourButton : public QToolButton {
    Q_OBJECT
public:
    ColourButton(const QString& tooltip, QWidget* parent = nullptr);
    std::int32_t Colour() const { return m_colour; }
    void SetColour(std::int32_t colour);

signals:
    void colourChanged(std::int32_t colour);

private:
    std::int32_t m_colour = 0;
};

/// A record colour as a QColor.
QColor ToQColor(std::int32_t colour);

} // namespace kurvex
