#pragma once
// The colour button the dialogs share: a swatch of the chosen colour and a
// menu with the forty-colour palette and "Chọn màu khác..." (a colour dialog
// preset to the swatch). Colours are kept in the document's form, red in the
// low byte.

#include <QToolButton>

#include <cstdint>

namespace kurvex {

/// A document colour (red in the low byte) as a QColor.
QColor ColourOf(std::int32_t colour);
/// A QColor in the document's form.
std::int32_t RecordColourOf(const QColor& colour);

class ColourButton : public QToolButton {
    Q_OBJECT
public:
    /// A button captioned `caption` showing `colour`.
    ColourButton(const QString& caption, std::int32_t colour, QWidget* parent = nullptr);

    /// The colour on the swatch.
    std::int32_t Colour() const { return m_colour; }
    /// Puts a colour on the swatch (and tells the listeners when it changed).
    void SetColour(std::int32_t colour);

signals:
    void ColourChanged(std::int32_t colour);

private:
    std::int32_t m_colour = 0;
};

} // namespace kurvex
