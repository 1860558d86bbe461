// The graph view: the picture of the current space with its rulers and mouse tools.

#include "ui/window/GraphView.h"

#include "document/model/ZoomTable.h"
#include "document/text/VniText.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/base/GridAndAxes.h"
#include "render/export/ImageExport.h"
#include "render/view/SpaceRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <numbers>

namespace kurvex {

namespace {

/// One notch of an ordinary mouse wheel; touchpads send smaller deltas that
/// add up to it, so that a slow two-finger scroll still zooms step by step.
constexpr int WheelNotch = 120;

/// The rulers' cursor marks: red, apart from the ruler's blue numbers and black ticks.
constexpr std::int32_t RulerMarkColour = 0x0000D0;

// Rounds half away from zero at `decimals` places by scaling with a power of ten. For example,
// Round(-0.004, 2) scales to -0.4, which rounds to -0, and is returned as 0.
double Round(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double r = std::round(value * scale) / scale;
    // The comparison is true for both +0 and -0, so a tiny negative coordinate never shows as
    // "-0".
    return r == 0.0 ? 0.0 : r;  // never "-0"
}

// The 'g' format with 15 significant digits drops trailing zeros after rounding, so 2.5 at two
// decimals prints as "2.5", not "2.50".
QString Number(double value, int decimals)
{
    return QString::number(Round(value, decimals), 'g', 15);
}

// Colours are held with red in the low byte, then green, then blue in the third byte. The rulers'
// mark colour 0x0000D0 therefore gives red 208, green 0 and blue 0.
QColor ColourOf(std::int32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

GraphView::GraphView(Document& doc, EvaluatorContext& evaluator, const Settings& settings,
                     QWidget* parent)
    : QWidget(parent), m_doc(doc), m_evaluator(evaluator), m_settings(settings)
{
    // Move events arrive without a pressed button, so the ruler marks, the coordinate text and the
    // navigation buttons can follow the cursor.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The picture area beside the rulers is never smaller than 40 by 40 pixels.
    setMinimumSize(RulerThickness + 40, RulerThickness + 40);
    setObjectName(QStringLiteral("Picgraph"));
    // The view is filled from the document before any redraw or world/pixel conversion uses it.
    LoadView(m_doc, m_view);
    // Buttons 0 to 3 pan up, down, left and right by the matching row of `steps`. Buttons 4 and 5
    // step to the previous and next space.
    const char* arrows[] = {"▲", "▼", "◀", "▶", "Trước đó", "Kế tiếp"};
    const int steps[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    for (int i = 0; i < 6; ++i) {
        m_navigation[i] = new QToolButton(this);
        m_navigation[i]->setObjectName(QStringLiteral("dichuyen%1").arg(i));
        m_navigation[i]->setText(QString::fromUtf8(arrows[i]));
        // Clicking a button leaves the keyboard focus on the graph.
        m_navigation[i]->setFocusPolicy(Qt::NoFocus);
        m_navigation[i]->hide();
        if (i < 4) {
            // The up and down buttons are wide bars and the left and right buttons are tall bars,
            // so each lies along the edge it serves.
            m_navigation[i]->setFixedSize(i < 2 ? QSize(100, 25) : QSize(25, 100));
            const int dx = steps[i][0], dy = steps[i][1];
            connect(m_navigation[i], &QToolButton::clicked, this, [this, dx, dy] { emit NavigationRequested(dx, dy); });
        } else {
            m_navigation[i]->setFixedSize(73, 25);
            const int step = i == 4 ? -1 : 1;
            connect(m_navigation[i], &QToolButton::clicked, this, [this, step] { emit SpaceStepRequested(step); });
        }
    }
}

void GraphView::UpdateNavigationButtons()
{
    const QPointF o = PictureOrigin();
    const QSize size = PictureSize();
    // The up and down buttons are centred on the picture's width, and the left and right buttons
    // on its height. The down and right buttons sit against the widget's outer edges.
    m_navigation[0]->move(int(o.x() + (size.width() - 100) / 2), int(o.y()));
    m_navigation[1]->move(int(o.x() + (size.width() - 100) / 2), height() - 25);
    m_navigation[2]->move(int(o.x()), int(o.y() + (size.height() - 100) / 2));
    m_navigation[3]->move(width() - 25, int(o.y() + (size.height() - 100) / 2));
    m_navigation[5]->move(width() - 73, height() - 25);
    // The previous-space button sits 148 px from the right and is 73 px wide, which leaves a 2 px
    // gap before the next-space button at 73 px.
    m_navigation[4]->move(width() - 148, height() - 25);
    if (!m_settings.showNavigationButtons || m_picking) {
        for (QToolButton* b : m_navigation)
            b->hide();
        return;
    }
    // The buttons appear when the cursor comes within a world unit (at the
    // zoom factor) of their edge; the space buttons in the lower-right corner.
    const double mx = m_mouseWorld.x(), my = m_mouseWorld.y(), z = m_view.zoomFactor;
    // Each difference between a view bound and the cursor is multiplied by the zoom factor and
    // compared with 1. With a zoom factor of 2, the right button shows once the cursor is within
    // 0.5 world units of xMax.
    m_navigation[3]->setVisible((m_view.xMax - mx) * z < 1);
    m_navigation[2]->setVisible((m_view.xMin - mx) * z > -1);
    m_navigation[0]->setVisible((m_view.yMax - my) * z < 1);
    m_navigation[1]->setVisible((m_view.yMin - my) * z > -1);
    // The corner area is wider: within 4.5 scaled units of the right edge and 1 of the bottom
    // edge, for the pair of space buttons.
    const bool corner = (m_view.xMax - mx) * z < 4.5 && (m_view.yMin - my) * z > -1;
    m_navigation[4]->setVisible(corner);
    m_navigation[5]->setVisible(corner);
    // Spaces are counted from 1, so there is no previous space at 1 and no next space at
    // spaceCount().
    m_navigation[4]->setEnabled(m_doc.currentSpace > 1);
    m_navigation[5]->setEnabled(m_doc.currentSpace < m_doc.spaceCount());
}

void GraphView::leaveEvent(QEvent*)
{
    // (-1, -1) lies outside the picture, so paintEvent draws no cursor marks.
    MoveRulerMarks(QPoint(-1, -1));
    // A button under the cursor stays; the others go.
    for (QToolButton* b : m_navigation)
        if (!b->underMouse())
            b->hide();
}

QSize GraphView::PictureSize() const
{
    // Each side is at least 1 pixel, so the images made from this size are never asked to be
    // empty.
    return QSize(std::max(1, width() - RulerThickness), std::max(1, height() - RulerThickness));
}

QPointF GraphView::PictureOrigin() const
{
    return QPointF(RulerThickness, RulerThickness);
}

void GraphView::Redraw()
{
    const QSize size = PictureSize();
    m_picture = NewPicture(size);
    // Both rulers are rebuilt at the picture's length and the ruler thickness, and RedrawSpace
    // paints them with the picture.
    m_horizontalRuler = NewPicture(QSize(size.width(), RulerThickness));
    m_verticalRuler = NewPicture(QSize(RulerThickness, size.height()));
    if (m_picture.isNull())
        return;
    m_picture.fill(Qt::white);
    m_horizontalRuler.fill(ColourOf(RulerBackColour));
    m_verticalRuler.fill(ColourOf(RulerBackColour));
    {
        // The painters sit in their own scope so that they end before update() and the Redrawn
        // signal hand the images on.
        QPainter painter(&m_picture);
        QPainter hRuler(&m_horizontalRuler);
        QPainter vRuler(&m_verticalRuler);
        RenderOptions options{m_settings};
        options.selectMode = selectTool;
        options.highlightFunction = highlightFunction;
        RedrawSpace(m_doc, m_doc.currentSpace, painter, size, m_evaluator, options, &m_view,
                    &hRuler, &vRuler);
    }
    // Temporary marks live until the next full redraw.
    m_marks.clear();
    m_overlay = QImage();
    // The counter counts full redraws. Nothing here reads it.
    ++m_redraws;
    m_dragOffset = {};
    update();
    emit Redrawn();
}

void GraphView::SetRectangleTool(bool on)
{
    m_rectangleTool = on;
    m_rectangleStarted = false;
    // The empty text clears the size readout of a rectangle that was half drawn.
    if (!on)
        emit RectangleChanged(QString());
    update();
}

void GraphView::ZoomStep(int direction)
{
    // Without a valid current space there is no zoom level to step from.
    if (!m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    // The zoom table gives the next level from the current space's level and the direction.
    ApplyZoomLevel(kurvex::ZoomStep(m_doc.current().zoomLevel, direction));
}

void GraphView::ApplyZoomLevel(int level)
{
    // The shift is kept: the world origin keeps its place on the screen and
    // the content grows or shrinks about it.
    m_doc.current().zoomLevel = level;
    m_view.zoomFactor = ZoomFactorOf(level);
    Redraw();
    emit ViewChanged();
}

QPointF GraphView::WorldAt(QPointF widgetPos) const
{
    // View coordinates are relative to the picture, so the rulers' offset is taken off first.
    // WidgetAt adds it back.
    const QPointF p = widgetPos - PictureOrigin();
    return PixelToWorld(m_view, p.x(), p.y());
}

QPointF GraphView::WidgetAt(double x, double y) const
{
    return WorldToPixel(m_view, x, y) + PictureOrigin();
}

void GraphView::CancelDrag()
{
    m_pressed = false;
    m_dragging = false;
    // A repaint is needed only when the picture was shown shifted.
    if (!m_dragOffset.isNull()) {
        m_dragOffset = {};
        update();
    }
}

void GraphView::SetPickLines(bool lineForX, bool lineForY)
{
    m_pickLineX = lineForX;
    m_pickLineY = lineForY;
    update();
}

void GraphView::SetPicking(bool on)
{
    m_picking = on;
    // Every new pick starts with both guide lines. SetPickLines can narrow this afterwards.
    m_pickLineX = m_pickLineY = true;
    // A press in progress must not turn into a pan while the view waits for the pick.
    CancelDrag();
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    update();
}

// Paints a filled circle of 4 px radius straight into the picture. It lasts until the next Redraw
// replaces the picture.
void GraphView::MarkPoint(double x, double y, std::int32_t colour)
{
    if (m_picture.isNull())
        return;
    QPainter painter(&m_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ColourOf(colour));
    painter.drawEllipse(WorldToPixel(m_view, x, y), 4.0, 4.0);
    painter.end();
    update();
}

void GraphView::AddTemporaryMarks(const std::vector<TemporaryMark>& marks)
{
    if (marks.empty() || m_picture.isNull())
        return;
    // The overlay is a transparent layer at the picture's size. It is made again after a resize,
    // and marks already on it are then lost from the image, though they stay in m_marks.
    if (m_overlay.isNull() || m_overlay.size() != m_picture.size()) {
        m_overlay = NewPicture(m_picture.size());
        if (m_overlay.isNull())
            return;
        m_overlay.fill(Qt::transparent);
    }
    {
        QPainter painter(&m_overlay);
        RenderOptions options{m_settings};
        DrawTemporaryMarks(m_doc, m_doc.currentSpace, painter, m_overlay.size(), m_view, m_evaluator, options,
                           marks);
    }
    // The marks are kept so that other code can know what the overlay shows. Redraw and
    // ClearTemporaryMarks empty the list and the overlay together.
    m_marks.insert(m_marks.end(), marks.begin(), marks.end());
    update();
}

void GraphView::ClearTemporaryMarks()
{
    m_marks.clear();
    m_overlay = QImage();
    update();
}

QString GraphView::CoordinateText(double mx, double my)
{
    const double pi = std::numbers::pi;
    const double r = std::sqrt(mx * mx + my * my);
    // The angle is in degrees, from -180 to 180. std::atan only covers -90 to 90, so quadrants II
    // and III are corrected below.
    double a = 0.0;
    if (mx == 0.0)
        a = my >= 0 ? 90.0 : -90.0;
    else {
        a = std::atan(my / mx) * 180.0 / pi;
        // For (-1, 1), atan gives -45, which becomes 135.
        if (mx < 0 && my > 0)
            a = 180.0 + a;
        else if (mx < 0 && my < 0)
            a = -(180.0 - a);
    }
    // On the negative x axis atan gives -0, and at the origin the x == 0 branch gave 90. Both
    // cases become 180.
    if (mx <= 0 && my == 0)
        a = 180.0;
    // Non-finite coordinates would make the angle NaN, and it is then shown as 0.
    if (!std::isfinite(a))
        a = 0.0;
    const double radians = a * pi / 180.0;
    // The caption goes through DisplayText. The numbers follow at two decimals, with the angle
    // given in both degrees and radians.
    return DisplayText("To5a d9o65: ( ") + Number(mx, 2) + QStringLiteral(" ; ") + Number(my, 2) +
           QStringLiteral(" ) , R = ") + Number(std::isfinite(r) ? r : 0.0, 2) +
           QStringLiteral(" , góc = ") + Number(a, 2) + QStringLiteral("° ; ") +
           Number(radians, 2) + QStringLiteral(" rad");
}

QString GraphView::RectangleText(double width, double height)
{
    // The area multiplies the sides after rounding to three decimals, so it agrees with the
    // factors shown. Height 0.5004 and width 2 read "0.5 × 2 = 1".
    return QStringLiteral("S = ") + Number(height, 3) + QStringLiteral(" × ") + Number(width, 3) +
           QStringLiteral(" = ") + Number(Round(height, 3) * Round(width, 3), 3);
}

void GraphView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPointF origin = PictureOrigin();
    const std::int32_t back = m_doc.spaces.Valid(m_doc.currentSpace)
                                  ? m_doc.current().backColour1
                                  : 0xFFFFFF;
    // The ruler colour fills the whole widget first. The picture area then gets the space's own
    // background, which stays visible wherever a dragged picture has moved away.
    painter.fillRect(rect(), ColourOf(RulerBackColour));
    painter.fillRect(QRectF(origin, QSizeF(PictureSize())), ColourOf(back));
    if (!m_picture.isNull()) {
        painter.save();
        // The clip keeps a dragged picture and its overlay from sliding over the rulers.
        painter.setClipRect(QRectF(origin, QSizeF(PictureSize())));
        painter.drawImage(origin + m_dragOffset, m_picture);
        if (!m_overlay.isNull())
            painter.drawImage(origin + m_dragOffset, m_overlay);
        painter.restore();
        // The rulers follow the picture only after the release redraw, so
        // that their numbers never disagree with the paper under them.
        painter.drawImage(QPointF(origin.x(), 0), m_horizontalRuler);
        painter.drawImage(QPointF(0, origin.y()), m_verticalRuler);
    }
    // Marks are drawn only for a cursor inside the picture. Outside it, MoveRulerMarks stores (-1,
    // -1).
    if (m_rulerMark.x() >= origin.x() && m_rulerMark.y() >= origin.y()) {
        // The cursor marks: a short line across each ruler at the cursor.
        painter.setPen(QPen(ColourOf(RulerMarkColour), 1));
        painter.drawLine(QPointF(m_rulerMark.x(), 0), QPointF(m_rulerMark.x(), origin.y() - 1));
        painter.drawLine(QPointF(0, m_rulerMark.y()), QPointF(origin.x() - 1, m_rulerMark.y()));
    }
    // Holding Ctrl draws a dotted cross through the cursor in the background's contrast colour.
    // Pick mode draws its own lines instead.
    if (m_traceCross && !m_picking) {
        painter.setPen(QPen(ColourOf(ContrastColour(back)), 1, Qt::DotLine));
        painter.drawLine(QPointF(m_cursor.x(), origin.y()), QPointF(m_cursor.x(), height()));
        painter.drawLine(QPointF(origin.x(), m_cursor.y()), QPointF(width(), m_cursor.y()));
    }
    if (m_picking) {
        const QColor contrast = ColourOf(ContrastColour(back));
        painter.setPen(QPen(contrast, 2));
        if (m_pickLineX)
            painter.drawLine(QPointF(m_cursor.x(), origin.y()), QPointF(m_cursor.x(), height()));
        if (m_pickLineY)
            painter.drawLine(QPointF(origin.x(), m_cursor.y()), QPointF(width(), m_cursor.y()));
    }
    if (m_rectangleTool && m_rectangleStarted) {
        const QColor contrast = ColourOf(ContrastColour(back));
        QPen pen(contrast, 1, Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(QBrush(contrast, Qt::BDiagPattern));
        // normalized() lets the rectangle be dragged in any direction from its start corner.
        painter.drawRect(QRect(m_rectangleStart, m_rectangleEnd).normalized());
    }
}

// The rulers' length and the picture are remade at the new PictureSize.
void GraphView::resizeEvent(QResizeEvent*)
{
    // The view bounds follow the picture's size.
    Redraw();
}

QPoint GraphView::ConstrainedOffset(QPoint offset, Qt::KeyboardModifiers modifiers) const
{
    // Ctrl is tested first, so it wins when both Ctrl and Shift are held.
    if (modifiers & Qt::ControlModifier)
        offset.setY(0);  // horizontal panning only
    else if (modifiers & Qt::ShiftModifier)
        offset.setX(0);  // vertical panning only
    return offset;
}

void GraphView::mousePressEvent(QMouseEvent* event)
{
    // Focus moves to the graph so that its keys work after a click.
    setFocus(Qt::MouseFocusReason);
    m_mouseWorld = WorldAt(event->position());
    // In pick mode the press changes nothing. It returns before the hand cursor, and the release
    // delivers the point.
    if (m_picking)
        return;  // the release delivers the point
    if (event->button() == Qt::LeftButton) {
        if (m_rectangleTool) {
            m_rectangleStarted = true;
            // Rectangle corners are kept in widget coordinates and turned into world points only
            // when needed.
            m_rectangleStart = m_rectangleEnd = event->position().toPoint();
            update();
        } else if (moveTool) {
            m_pressed = true;
            m_dragging = false;
            m_pressPos = event->position().toPoint();
        }
    }
    setCursor(Qt::ClosedHandCursor);
}

void GraphView::MoveRulerMarks(QPoint mark)
{
    // An unchanged mark repaints nothing, which saves work on every mouse move.
    if (mark == m_rulerMark)
        return;
    const int t = RulerThickness;
    // The strips of the old and the new marks, a pixel wider on each side.
    for (const QPoint& m : {m_rulerMark, mark}) {
        if (m.x() >= 0)
            update(QRect(m.x() - 1, 0, 3, t));
        if (m.y() >= 0)
            update(QRect(0, m.y() - 1, t, 3));
    }
    m_rulerMark = mark;
}

void GraphView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF pos = event->position();
    m_mouseWorld = WorldAt(pos);
    m_cursor = pos.toPoint();
    const QPointF origin = PictureOrigin();
    MoveRulerMarks(pos.x() >= origin.x() && pos.y() >= origin.y() ? m_cursor : QPoint(-1, -1));
    emit CoordinatesChanged(CoordinateText(m_mouseWorld.x(), m_mouseWorld.y()));
    UpdateNavigationButtons();
    const bool trace = event->modifiers() & Qt::ControlModifier;
    // The whole widget repaints while pick lines or the trace cross show, and once more when Ctrl
    // is released, so the old lines are erased.
    if (m_picking || trace || m_traceCross)
        update();
    m_traceCross = trace;
    // While a rectangle is drawn the move ends here, so there is no panning. The readout shows the
    // world width and height.
    if (m_rectangleTool && m_rectangleStarted) {
        m_rectangleEnd = pos.toPoint();
        const QPointF a = WorldAt(m_rectangleStart);
        const QPointF b = WorldAt(m_rectangleEnd);
        emit RectangleChanged(RectangleText(std::fabs(a.x() - b.x()), std::fabs(a.y() - b.y())));
        update();
        return;
    }
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        const QPoint offset = ConstrainedOffset(pos.toPoint() - m_pressPos, event->modifiers());
        if (!offset.isNull())
            m_dragging = true;
        // A drag only shifts the drawn picture. The view itself changes on release.
        if (m_dragging && offset != m_dragOffset) {
            m_dragOffset = offset;
            update();
        }
    }
}

void GraphView::mouseReleaseEvent(QMouseEvent* event)
{
    unsetCursor();
    const QPointF pos = event->position();
    m_mouseWorld = WorldAt(pos);
    // In pick mode, the release of any button is delivered as the click.
    if (m_picking) {
        emit Clicked(event->button(), m_mouseWorld, event->modifiers());
        return;
    }
    if (event->button() == Qt::LeftButton && m_rectangleTool && m_rectangleStarted) {
        QPointF a = WorldAt(m_rectangleStart);
        QPointF b = WorldAt(pos);
        // A zero width or height is widened by 0.01 world units, so the zoom never gets a flat
        // rectangle.
        if (b.x() == a.x())
            b.rx() += 0.01;
        if (b.y() == a.y())
            b.ry() += 0.01;
        const double x1 = Round(a.x(), 3), x2 = Round(b.x(), 3);
        const double y1 = Round(a.y(), 3), y2 = Round(b.y(), 3);
        // A rectangle narrower than the rounding keeps the current zoom.
        // The zoom level stays, so the next step continues from the table.
        RectangleZoom(m_view, x1, y1, x2, y2);
        m_rectangleStarted = false;
        // The rectangle tool ends after one use, and RectangleToolEnded tells the window.
        m_rectangleTool = false;
        emit RectangleChanged(QString());
        emit RectangleToolEnded();
        Redraw();
        emit ViewChanged();
        return;
    }
    if (event->button() == Qt::LeftButton && m_pressed) {
        m_pressed = false;
        const QPoint offset = ConstrainedOffset(pos.toPoint() - m_pressPos, event->modifiers());
        if (m_dragging && !offset.isNull()) {
            m_dragging = false;
            // The paper follows the mouse by the drag vector: the point
            // that was under the press is under the release now.
            const QPointF from = WorldAt(m_pressPos);
            const QPointF to = WorldAt(QPointF(m_pressPos + offset));
            // CentreViewOn moves the world point that was under the press to the place under the
            // release.
            CentreViewOn(m_view, to.x(), to.y(), from.x(), from.y());
            Redraw();
            emit ViewChanged();
            return;
        }
        // A press without movement is not a pan. It falls through and is delivered as a click.
        m_dragging = false;
        m_dragOffset = {};
    }
    // Right and middle buttons also reach here and are delivered as clicks.
    emit Clicked(event->button(), m_mouseWorld, event->modifiers());
}

void GraphView::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit DoubleClicked(WorldAt(event->position()));
}

void GraphView::wheelEvent(QWheelEvent* event)
{
    // The event is accepted even when the wheel tool is off, so the wheel never reaches the
    // parent.
    event->accept();
    CancelDrag();
    if (!wheelTool || !isEnabled())
        return;
    // Deltas add up across events. Three touchpad events of 40 make one notch of 120 with nothing
    // left over, and 240 in a single event makes two steps.
    m_wheelRemainder += event->angleDelta().y();
    // Integer division truncates toward zero, so -130 gives -1 step and keeps -10 toward the next
    // notch.
    int steps = m_wheelRemainder / WheelNotch;
    if (steps == 0)
        return;
    m_wheelRemainder -= steps * WheelNotch;
    // Several notches in one event (a fast wheel) give several levels and
    // one redraw; the space is redrawn also when the level stays.
    if (!m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    // The stored level is clamped before the steps are added, and the result is kept within the
    // table's 0 to ZoomLevelCount - 1.
    const int level = ClampZoomLevel(m_doc.current().zoomLevel) + steps;
    ApplyZoomLevel(std::clamp(level, 0, ZoomLevelCount - 1));
}

} // namespace kurvex
