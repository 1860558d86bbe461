#pragma once
// The objects of a space beside its curves: point markers with names,
// coordinates and projection lines; text labels; planar regions hatched
// between two curves; solids of revolution as families of cross-section
// ellipses; and the shading that dims a picture outside a study range.

#include "render/view/DrawContext.h"

#include <QFont>
#include <QPolygonF>
#include <QString>

#include <cstdint>
#include <string_view>

namespace kurvex {

/// The most ellipses one end cap of a solid draws.
constexpr int MaxCapEllipses = 2000;
/// The most hatch lines or cross-sections one region or solid draws.
constexpr int MaxRegionSteps = 100000;

/// One point marker with its texts (name, coordinates) and projection lines.
void DrawPoint(DrawContext& context, double x, double y, const QString& name, std::int32_t colour,
               bool withProjection, bool withName, bool hollow, bool withCoordinates);

/// The coordinate text of a point's x or y: exact form when the document asks
/// for it, else rounded to the document's decimals.
QString PointCoordinateText(const DrawContext& context, double value);

/// One text label in display form. anchor 0 places it at (x, y); 1 to 4 at
/// the picture's top-left, bottom-left, top-right or bottom-right corner.
/// A rotation (degrees, counter-clockwise) writes it from (x, y) and ignores
/// the anchor and the background box.
void DrawLabel(DrawContext& context, double x, double y, const QString& text,
               std::int32_t textColour, std::int32_t backColour, int anchor, const QFont& font,
               bool fillBackground, int rotation);

/// Where DrawLabel writes a label's text, in picture pixels of `view`: the
/// box at its anchor, or the turned box of a rotated label. Empty for a
/// label that is not drawn (a point that is not finite). The window picks a
/// label by a click anywhere on its text with it.
QPolygonF LabelOutline(const CurrentView& view, double x, double y, const QString& text,
                       int anchor, const QFont& font, int rotation);

/// The dotted hatch between formula1 and formula2 (or the axis when boundKind
/// is 0) over from..to, every 50 twips; functionKind "y=f(x)" hatches
/// vertically, any other kind horizontally along y.
void DrawPlanarRegion(DrawContext& context, int boundKind, std::string_view functionKind,
                      std::string_view formula1, double from, double to, std::int32_t colour,
                      std::string_view formula2, int coverBoundary);

/// The solid of revolution about the x axis between formula1 and formula2 (or
/// the axis). rangeFrom and rangeTo are the region's stored range, which
/// decides whether the end caps are drawn.
void DrawSolidAboutX(DrawContext& context, int boundKind, std::string_view formula1, double from,
                     double to, std::int32_t colour, std::string_view formula2,
                     std::int32_t colour2, int coverBoundary, double rangeFrom, double rangeTo);
/// The same about the y axis, for x=f(y) bounds.
void DrawSolidAboutY(DrawContext& context, int boundKind, std::string_view formula1, double from,
                     double to, std::int32_t colour, std::string_view formula2,
                     std::int32_t colour2, int coverBoundary, double rangeFrom, double rangeTo);

/// Dims the picture outside from..to in the background's contrast colour at
/// alpha 100: vertical strips for kindText "y=f(x)", horizontal otherwise.
void ShadeOutsideRange(DrawContext& context, double from, double to, std::string_view kindText,
                       bool shadeLow, bool shadeHigh);

} // namespace kurvex
