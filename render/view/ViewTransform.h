#pragma once
// The view of one coordinate space: where the world origin sits on the
// picture, how many twips a world unit covers, the zoom factor, and the
// visible world rectangle derived from them. Everything here is arithmetic on
// plain numbers, so the screen, export and printing share it exactly.
//
// Lengths: the picture is W x H twips (15 twips to a pixel). One world unit
// along x covers unitX * zoomFactor / 2 twips, i.e. kx = unitX * zoomFactor / 30
// pixels. "Logical" picture units are world units measured from the picture's
// upper-left corner, y downward.

#include "document/model/DocumentRecords.h"
#include "document/model/ZoomTable.h"

#include <QPointF>

namespace kurvex {

constexpr int TwipsPerPixel = 15;
constexpr int ZoomLevelCount = 25;
constexpr int DefaultZoomLevel = 8;
constexpr int DefaultUnit = 1000;
/// The range the stretch buttons keep the units in.
constexpr int StretchUnitMin = 250;
constexpr int StretchUnitMax = 8000;
/// The widest range a stored unit is accepted in (the record holds an Integer).
constexpr int UnitMin = 1;
constexpr int UnitMax = 32767;
/// A rectangle zoom never magnifies beyond the largest table factor.
constexpr double MaxZoomFactor = 16.0;
/// Farthest view centre from the origin: beyond it a picture is narrower than
/// the spacing of doubles and nothing sensible can be drawn.
constexpr double MaxViewCentre = 1e12;

/// A zoom level read from a file or a setting as a usable index 0 to 24:
/// rounded, clamped, and the default level when not finite.
int ClampZoomLevel(double zoomLevel);

/// A unit read from a file as a usable unit: 0 or less, or beyond the
/// record's range, is clamped into UnitMin..UnitMax.
int ClampUnit(double unit);

/// The working view of the current space: the placement it shares with the
/// space's record, the zoom factor, and the bounds derived from them.
struct CurrentView : ViewPlacement {
    double zoomFactor = 1.0;
    double xMin = -15.0;
    double xMax = 15.0;
    double yMin = -15.0;
    double yMax = 15.0;
    /// The picture's size in pixels, as last given to ComputeViewBounds.
    int widthPx = 0;
    int heightPx = 0;

    /// Pixels per world unit along x and y.
    double Kx() const { return unitX * zoomFactor / 30.0; }
    double Ky() const { return unitY * zoomFactor / 30.0; }
    /// Scales relative to the standard view: L/Sx world units are L*500 twips.
    double Sx() const { return unitX * zoomFactor / 1000.0; }
    double Sy() const { return unitY * zoomFactor / 1000.0; }
    /// The picture's logical size (world units).
    double LogicalWidth() const { return xMax - xMin; }
    double LogicalHeight() const { return yMax - yMin; }
};

/// Brings a view read from outside into finite, sane values: units clamped,
/// a zoom factor that is not finite or not positive reset to 1 and kept
/// within the table's range, shifts that are not finite reset to 0 and the
/// view centre kept within MaxViewCentre of the origin.
void SanitizeView(CurrentView& view);

/// The visible world rectangle for a picture of widthPx x heightPx pixels
/// (at least 1 x 1).
void ComputeViewBounds(CurrentView& view, int widthPx, int heightPx);

/// World to logical picture units (origin upper left, y down).
QPointF WorldToPicture(const CurrentView& view, double x, double y);
/// Logical picture units to world.
QPointF PictureToWorld(const CurrentView& view, double px, double py);
/// World to device pixels (logical position times kx, ky).
QPointF WorldToPixel(const CurrentView& view, double x, double y);
/// Device pixels to world.
QPointF PixelToWorld(const CurrentView& view, double px, double py);

/// One zoom step from a level: +1 in, -1 out, staying within 0 to 24.
int ZoomStep(double zoomLevel, int direction);

/// Rectangle zoom over world x1..x2 (only the widths enter) centred on the
/// rectangle; the factor is at most 16 and at least the smallest table factor.
/// An empty rectangle changes nothing. The bounds are recomputed.
void RectangleZoom(CurrentView& view, double x1, double y1, double x2, double y2);

/// A stretch ("dan") or shrink ("co") step of one axis unit: doubled while
/// below 8000, halved (rounded) while above 250, else unchanged.
int StretchUnit(int unit, bool stretch);

/// A navigation step: dx, dy of -1, 0 or 1 shift units (1/zoomFactor world units).
void NavigationStep(CurrentView& view, int dx, int dy);

/// Moves the view centre by (tx - cx, ty - cy) world units.
void CentreViewOn(CurrentView& view, double cx, double cy, double tx, double ty);

/// The standard view of a plane kind for the given picture size: origin at
/// the centre (kind 2: half a unit inside the lower-left corner), units 1000,
/// zoom factor 1. Returns the zoom level to store (8).
int StandardView(CurrentView& view, int planeKind, int widthPx, int heightPx);

} // namespace kurvex
