/*
 * Turns a space's placement (axis units, zoom factor, shift) into the visible world rectangle, and
 * converts points between world, logical picture units and pixels. Functions that change the view
 * end in SanitizeView, either directly or through ComputeViewBounds, so values read from files
 * stay finite. The four conversions read the bounds, so they hold only after ComputeViewBounds has
 * run for the current size and placement.
 */
#include "render/view/ViewTransform.h"

#include "document/model/ZoomTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kurvex {


int ClampZoomLevel(double zoomLevel)
{
    if (!std::isfinite(zoomLevel))
        return DefaultZoomLevel;
    const double rounded = std::nearbyint(zoomLevel);
    return static_cast<int>(std::clamp(rounded, 0.0, double(ZoomLevelCount - 1)));
}


int ClampUnit(double unit)
{
    if (!std::isfinite(unit))
        return DefaultUnit;
    return static_cast<int>(std::clamp(std::nearbyint(unit), double(UnitMin), double(UnitMax)));
}

void SanitizeView(CurrentView& view)
{
    view.unitX = ClampUnit(view.unitX);
    view.unitY = ClampUnit(view.unitY);
    if (!std::isfinite(view.zoomFactor) || view.zoomFactor <= 0)
        view.zoomFactor = 1.0;
    // The zoom is settled first because the shift limit below is scaled by it.
    view.zoomFactor = std::clamp(view.zoomFactor, ZoomTable.front(), MaxZoomFactor);
    // The shift is the view centre times the zoom factor.
    const double limit = MaxViewCentre * view.zoomFactor;
    if (!std::isfinite(view.shiftX))
        view.shiftX = 0.0;
    if (!std::isfinite(view.shiftY))
        view.shiftY = 0.0;
    view.shiftX = std::clamp(view.shiftX, -limit, limit);
    view.shiftY = std::clamp(view.shiftY, -limit, limit);
}

void ComputeViewBounds(CurrentView& view, int widthPx, int heightPx)
{
    // Example: 800 px is 12000 twips; with unitX 1000 and zoom 1, xMin = -12 and xMax = 12, so 24
    // world units span the 800 px, as Kx = 1000/30 gives.
    SanitizeView(view);
    view.widthPx = std::max(1, widthPx);
    view.heightPx = std::max(1, heightPx);
    const double w = double(view.widthPx) * TwipsPerPixel;
    const double h = double(view.heightPx) * TwipsPerPixel;
    const double zf = view.zoomFactor;
    view.xMin = -w / view.unitX / zf + view.shiftX / zf;
    view.xMax = w / view.unitX / zf + view.shiftX / zf;
    view.yMax = h / view.unitY / zf + view.shiftY / zf;
    view.yMin = -h / view.unitY / zf + view.shiftY / zf;
}

QPointF WorldToPicture(const CurrentView& view, double x, double y)
{
    // (x - xMin) / Wl * Wl and (1 - (y - yMin) / Hl) * Hl, without the round trip.
    return {x - view.xMin, view.yMax - y};
}

QPointF PictureToWorld(const CurrentView& view, double px, double py)
{
    return {px + view.xMin, view.LogicalHeight() - py + view.yMin};
}

QPointF WorldToPixel(const CurrentView& view, double x, double y)
{
    return {(x - view.xMin) * view.Kx(), (view.yMax - y) * view.Ky()};
}

QPointF PixelToWorld(const CurrentView& view, double px, double py)
{
    return {view.xMin + px / view.Kx(), view.yMax - py / view.Ky()};
}

int ZoomStep(double zoomLevel, int direction)
{
    // Only the sign of direction counts, and a step past either end stays at that end.
    const int level = ClampZoomLevel(zoomLevel) + (direction > 0 ? 1 : direction < 0 ? -1 : 0);
    return std::clamp(level, 0, ZoomLevelCount - 1);
}

void RectangleZoom(CurrentView& view, double x1, double y1, double x2, double y2)
{
    const double width = std::fabs(x1 - x2);
    // !(width > 0) also rejects NaN, so such a rectangle leaves the view untouched.
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(y1) || !std::isfinite(y2))
        return;
    // A visible width of 24 at zoom 1 with x from 0 to 6 gives factor 4, and shiftX = 3 * 4 puts
    // the centre at x = 3; the y extent does not affect the factor.
    double factor = std::fabs(view.LogicalWidth() / width) * view.zoomFactor;
    factor = std::clamp(factor, ZoomTable.front(), MaxZoomFactor);
    view.zoomFactor = factor;
    view.shiftX = (x1 + x2) / 2.0 * factor;
    view.shiftY = (y1 + y2) / 2.0 * factor;
    // Uses the picture size stored by the last ComputeViewBounds.
    ComputeViewBounds(view, view.widthPx, view.heightPx);
}

int StretchUnit(int unit, bool stretch)
{
    // 7999 doubles to 15998, so only the starting unit is held below StretchUnitMax.
    if (stretch)
        return unit < StretchUnitMax ? std::min(unit * 2, UnitMax) : unit;
    // 375 halves to 188, since lround rounds halves away from zero.
    return unit > StretchUnitMin ? std::max(UnitMin, int(std::lround(unit / 2.0))) : unit;
}

void NavigationStep(CurrentView& view, int dx, int dy)
{
    view.shiftX += std::clamp(dx, -1, 1);
    view.shiftY += std::clamp(dy, -1, 1);
    SanitizeView(view);
}

void CentreViewOn(CurrentView& view, double cx, double cy, double tx, double ty)
{
    view.shiftX += (tx - cx) * view.zoomFactor;
    view.shiftY += (ty - cy) * view.zoomFactor;
    // A go-to far beyond the sane range stops at its edge instead of leaving
    // a view in which nothing can be drawn.
    SanitizeView(view);
}

int StandardView(CurrentView& view, int planeKind, int widthPx, int heightPx)
{
    SanitizeView(view);
    // With units already 1000 and an 800 px width, shiftX = 12 - 0.5 = 11.5, so once the bounds
    // are computed xMin is -0.5.
    if (planeKind == 2) {
        const double w = double(std::max(1, widthPx)) * TwipsPerPixel;
        const double h = double(std::max(1, heightPx)) * TwipsPerPixel;
        view.shiftX = w / view.unitX - 0.5;
        view.shiftY = h / view.unitY - 0.5;
    } else {
        view.shiftX = 0.0;
        view.shiftY = 0.0;
    }
    view.unitX = DefaultUnit;
    view.unitY = DefaultUnit;
    view.zoomFactor = 1.0;
    ComputeViewBounds(view, widthPx, heightPx);
    return DefaultZoomLevel;
}

} // namespace kurvex
