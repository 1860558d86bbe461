#pragma once
// The main window's next default colour: the colour a new object gets,
// drawn after every new object so that successive curves differ. The main
// window owns one; the editors read it when they open and draw the next one
// when they add.

#include <cstdint>
#include <vector>

namespace kurvex {

struct Document;

class DefaultColour {
public:
    DefaultColour();
    /// The colour a new object gets now (red in the low byte).
    std::int32_t Current() const { return m_colour; }
    /// Draws the next one, well apart in hue from the last ones and from the
    /// colours in `inUse` (those of the space's objects), and dark and vivid
    /// enough to read on a white paper.
    void Draw(const std::vector<std::int32_t>& inUse = {});
    /// Draws anew when the current colour is close in hue to one in `inUse`
    /// (an opened document brings its own colours).
    void Avoid(const std::vector<std::int32_t>& inUse);
    /// Sets the colour (tests, or a window that keeps its own choice).
    void Set(std::int32_t colour) { m_colour = colour; }

private:
    std::int32_t m_colour = 0;
    double m_hue = 0;   ///< the hue of the walk, in degrees
    int m_drawn = 0;
};

/// The colours of the functions and points of a space.
std::vector<std::int32_t> ColoursInSpace(const Document& doc, int space);

} // namespace kurvex
