#pragma once
// The spacing and texts of grid lines and axis numbers. Axes are numbered in
// plain numbers, multiples of pi or multiples of e; the step keeps lines half
// a base unit apart while the scale is moderate and a constant distance on the
// screen when it is not, so a picture never holds more than a few hundred lines.
// Numbers sit on the main lines; where the texts are wider than the lines are
// apart (zoomed out, long numbers) only every second, fourth, fifth ... main
// line is numbered, always counted from the origin.

#include <QString>

namespace kurvex {

/// The base of an axis numbering: 1, pi (kind 1) or e = 2.71828182845905 (kind 2).
double AxisBase(int unitKind);

/// The distance between grid lines for an axis with this unit kind and
/// s = unit * zoomFactor: 4000b/s above 8000, 250b/s below 500, else b/2.
double TickStep(int unitKind, double s);

/// The number a line at v carries: v over the base, rounded to 3 decimals
/// when its magnitude exceeds 1 and to 5 decimals otherwise.
double AxisNumberValue(double v, int unitKind);

/// The text on the graph: the value followed by "π" or "e" (never for 0).
QString GraphNumberText(double v, int unitKind);

/// The ruler's text: as on the graph with "pi" in place of "π".
QString RulerNumberText(double v, int unitKind);

/// Every how many main lines a number is written, so that numbers `spacing`
/// pixels apart each taking up to `needed` pixels (the widest text and a
/// gap) never run into each other: the smallest of 1, 2, 4, 5, 10, 20, 40,
/// 50, 100 ... that is enough. Grid lines and ticks keep every main line.
long long NumberStride(double spacing, double needed);

} // namespace kurvex
