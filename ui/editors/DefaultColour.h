#pragma once
// The main window's next default colour: the colour a new object gets, drawn
// at random after every new object so that successive curves differ. The
// main window owns one; the editors read it when they open and draw the next
// one when they add.

#include <cstdint>

namespace kurvex {

class DefaultColour {
public:
    DefaultColour() { Draw(); }
    /// The colour a new object gets now (red in the low byte).
    std::int32_t Current() const { return m_colour; }
    /// Draws the next one: red, green and blue each the whole part of 255
    /// times a uniform random number in [0, 1).
    void Draw();
    /// Sets the colour (tests, or a window that keeps its own choice).
    void Set(std::int32_t colour) { m_colour = colour; }

private:
    std::int32_t m_colour = 0;
};

} // namespace kurvex
