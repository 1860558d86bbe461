#pragma once
// Draws the pages of a print plan onto a paged device: a printer or a PDF
// writer. Each space is drawn by the one space renderer, as vectors, at the
// pixel size of its planned picture, scaled into the picture's place on the
// page. The space's stored view is used, so the caller stores the working
// view of the current space first; no current space is switched.

#include "render/print/PrintPlan.h"
#include "render/view/SpaceRenderer.h"

#include <vector>

class QPagedPaintDevice;
class QPainter;

namespace kurvex {

/// The resolution the device is set to: picture pixels, pen widths and font
/// sizes then mean on paper what they mean on the screen.
inline constexpr int PrintDotsPerInch = 96;

/// Gives the device an A4 page in the orientation asked for, with no
/// margins; a PDF writer is also set to PrintDotsPerInch (a printer is set
/// by its owner, with QPrinter::setResolution). False when the device
/// refuses the layout.
bool PreparePrintDevice(QPagedPaintDevice& device, bool landscape);

/// Draws one planned page with an active painter on the device.
void DrawPlannedPage(QPainter& painter, const PagePlan& page, Document& doc,
                     EvaluatorContext& evaluator, const RenderOptions& options);

/// Paints every page, one new page between them, and ends the painting.
/// False when the device could not be painted on, a page could not be
/// started, or the job did not end well (nothing should be announced then).
bool PrintPages(Document& doc, const std::vector<PagePlan>& pages, QPagedPaintDevice& device,
                EvaluatorContext& evaluator, const RenderOptions& options);

} // namespace kurvex
