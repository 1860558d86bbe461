#pragma once
// The one widget-free entry that draws a space of a document: the screen,
// the space list's thumbnails, image export, printing and kurvex-cli all
// call RedrawSpace with a painter and a pixel size. The drawing depends only
// on the document, the view and the options, never on a window.

#include "render/base/GridAndAxes.h"
#include "render/view/DrawContext.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QPainter;

namespace kurvex {

/// What a redraw reads beside the document: the program's settings (the
/// drawing quality, the search bound of exact coordinates and the colour of
/// the selected function's highlight) and the window's state.
struct RenderOptions {
    Settings settings;
    bool selectMode = false;             ///< the select tool is on (label anchors shown)
    int highlightFunction = 0;           ///< index of the selected function, 0 for none
    /// How many processor cores may draw the functions (0: all there are;
    /// 1: the calling thread alone). The picture is the same either way.
    int threads = 0;
};

/// The view a space stores, brought into sane values: units clamped, the
/// zoom factor of its (clamped) zoom level, finite shifts.
CurrentView ViewOfSpace(const SpaceRecord& space);

/// LoadView's data part: the current space's view into the working view.
/// The window side (caption, menus, redraw, tree) is the window's, reached
/// through the document's observer.
void LoadView(const Document& doc, CurrentView& view);

/// StoreView: shifts and units of the working view back into the current space.
void StoreView(const CurrentView& view, Document& doc);

/// Draws space `space` onto the painter at size `size` (logical pixels; a
/// painter on a picture with a device pixel ratio draws at that ratio): the base,
/// then regions, functions, points and labels as the space's layer switches
/// say, then the highlight of the selected function. `view`, when given, is
/// the working view (its bounds are recomputed for the size); otherwise the
/// space's stored view is used. A data function whose interpolation fails
/// is set back to the polyline join, as its drawing showed it.
void RedrawSpace(Document& doc, int space, QPainter& painter, QSize size,
                 EvaluatorContext& evaluator, const RenderOptions& options,
                 CurrentView* view = nullptr, QPainter* horizontalRuler = nullptr,
                 QPainter* verticalRuler = nullptr);

/// Draws with a context set up as RedrawSpace sets it up for space `space`
/// at `size` (the view's bounds for the size, the document's parameters, the
/// space's look, the drawing quality), calling `draw` in place of the layers.
/// The presentation effects draw the parts of their frames with it.
void DrawInSpace(Document& doc, int space, QPainter& painter, QSize size, EvaluatorContext& evaluator,
                 const RenderOptions& options, const CurrentView& view,
                 const std::function<void(DrawContext&)>& draw);

/// The space drawn into a new picture of the given size in logical pixels
/// at the device pixel ratio: a ratio of 2 draws every line, text and curve
/// with four device pixels to each logical one (a pen of 2 pixels is 4
/// device pixels wide), over the same world range as at ratio 1.
QImage RenderSpaceImage(Document& doc, int space, QSize size, EvaluatorContext& evaluator,
                        const RenderOptions& options, CurrentView* view = nullptr,
                        double devicePixelRatio = 1.0);

/// The functions of a space (index 0) or only function `index`, when it
/// belongs to the space and is visible.
void DrawFunctions(DrawContext& context, Document& doc, int space, int index);
/// The selected function once more in markColour1, two pixels wider.
void HighlightFunction(DrawContext& context, const Document& doc, int index,
                       std::int32_t colour);
/// The visible points of a space.
void DrawPoints(DrawContext& context, const Document& doc, int space);
/// The visible labels of a space.
void DrawLabels(DrawContext& context, const Document& doc, int space);
/// The visible regions and solids of a space.
void DrawRegions(DrawContext& context, const Document& doc, int space);

/// Writes space `space` at `size` to a file whose extension chooses the
/// format (see ExportFormatOf). The document's views are not touched.
bool ExportSpace(Document& doc, int space, QSize size, const QString& fileName,
                 EvaluatorContext& evaluator, const RenderOptions& options);

/// Exports every space into `folder` as its safe name, ".", `extension`.
/// Returns the files that could not be written; the current space and every
/// view stay as they were.
QStringList ExportAllSpaces(Document& doc, const QString& folder, QSize size,
                            const QString& extension, EvaluatorContext& evaluator,
                            const RenderOptions& options);

} // namespace kurvex
