#pragma once
// The function layer of a space drawn on several processor cores at once.
// The picture is cut into bands of rows, one per core; each band draws every
// function of the space in document order, with its own evaluator, into its
// own rows only. Curves are written straight into the pixels (StrokeRaster)
// and a pixel's colour depends only on the curves and the view, so the
// picture is the same, pixel for pixel, as when one core draws it all; each
// band samples every curve anew, which costs little beside the strokes.
//
// Only a plain picture (see StrokeRaster::Usable) with several curves and
// no data sets is cut (data sets draw markers and texts, and a failing
// interpolation changes the document); everything else is drawn as before.

class QPainter;

namespace kurvex {

struct Document;
struct DrawContext;

/// The fewest visible functions worth cutting the picture for.
constexpr int FunctionBandsMinCurves = 4;

/// Draws the functions of `space` (as DrawFunctions with index 0) in bands
/// on up to `threads` cores (0: as many as the machine has). Returns false,
/// having drawn nothing, when the drawing should be done on one core.
bool DrawFunctionsInBands(DrawContext& context, Document& doc, int space, int threads);

} // namespace kurvex
