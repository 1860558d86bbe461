#pragma once
// The graph view: the picture of the current space with its rulers and mouse tools.
//
// The drawing picture of the main window with its two rulers: the current
// space drawn by the renderer into a cached picture, and the mouse tools on
// it (coordinate read-out, pan by dragging, wheel zoom, rectangle zoom).
//
// The picture is drawn once per change of the view or the document; while
// the mouse drags, the cached picture is only moved, and the full redraw
// happens at the release, so panning follows the mouse without redrawing
// every frame.

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "render/view/TemporaryMarks.h"
#include "render/view/ViewTransform.h"

#include <QImage>
#include <QPoint>
#include <QToolButton>
#include <QWidget>

namespace kurvex {

class EvaluatorContext;

class GraphView : public QWidget {
    Q_OBJECT
public:
    GraphView(Document& doc, EvaluatorContext& evaluator, const Settings& settings,
              QWidget* parent = nullptr);

    /// The working view of the current space.
    CurrentView& View() { return m_view; }
    const CurrentView& View() const { return m_view; }
    /// The cached picture of the current space (without the rulers).
    const QImage& Picture() const { return m_picture; }
    /// The picture's size in pixels: the widget without the two rulers.
    QSize PictureSize() const;
    /// Draws the current space afresh into the cached picture and repaints.
    void Redraw();
    /// Number of full redraws so far (tests and measurements read it).
    int RedrawCount() const { return m_redraws; }

    /// The four tool modes of the toolbar; they are independent.
    bool selectTool = true;
    bool moveTool = true;
    bool wheelTool = true;
    /// Rectangle zoom acts once: it switches itself off after one rectangle.
    void SetRectangleTool(bool on);
    bool RectangleTool() const { return m_rectangleTool; }

    /// The function drawn highlighted (0 for none).
    int highlightFunction = 0;

    /// One zoom step (+1 in, -1 out) of the current space, then a redraw.
    void ZoomStep(int direction);
    /// World coordinates of a position in widget pixels.
    QPointF WorldAt(QPointF widgetPos) const;
    /// Widget pixels of a world position.
    QPointF WidgetAt(double x, double y) const;
    /// The six navigation buttons (0 up, 1 down, 2 left, 3 right, 4 previous space, 5 next space).
    QToolButton* NavigationButton(int i) const { return m_navigation[i]; }
    /// Shows the buttons near the cursor (when the setting asks for them).
    void UpdateNavigationButtons();
    /// The last cursor position in world units.
    QPointF MouseWorld() const { return m_mouseWorld; }
    /// The offset of the cached picture while a drag is in progress.
    QPoint DragOffset() const { return m_dragOffset; }
    /// Ends a drag without panning.
    void CancelDrag();
    /// Shows or hides the two pick lines that follow the cursor while a
    /// dialog waits for a point; clicks then pick instead of panning.
    void SetPicking(bool on);
    bool Picking() const { return m_picking; }
    /// Which pick lines show: the vertical line that follows x, the
    /// horizontal one that follows y. A pick starts with both; a limit of a
    /// function wants only the line along its variable.
    void SetPickLines(bool lineForX, bool lineForY);
    bool PickLineForX() const { return m_pickLineX; }
    bool PickLineForY() const { return m_pickLineY; }
    /// Where the cursor marks of the two rulers stand, in widget pixels: x on
    /// the horizontal ruler, y on the vertical one; (-1, -1) while the cursor
    /// is off the picture.
    QPoint RulerMarks() const { return m_rulerMark; }
    /// Marks a world point on the picture with a small disc (gone at the next redraw).
    void MarkPoint(double x, double y, std::int32_t colour);

    /// The temporary marks of the analysis windows: drawn over the picture
    /// in a layer of their own until the next full redraw, which drops them.
    void AddTemporaryMarks(const std::vector<TemporaryMark>& marks);
    /// Removes the temporary marks now.
    void ClearTemporaryMarks();
    const std::vector<TemporaryMark>& TemporaryMarks() const { return m_marks; }
    /// The layer the temporary marks are drawn in (transparent where empty).
    const QImage& TemporaryLayer() const { return m_overlay; }

    /// The read-out of status panel 3 for a world position.
    static QString CoordinateText(double x, double y);
    /// The read-out of status panel 4 for a rectangle of w x h world units.
    static QString RectangleText(double width, double height);

signals:
    /// Status panel 3.
    void CoordinatesChanged(const QString& text);
    /// Status panel 4 (empty when no rectangle is drawn).
    void RectangleChanged(const QString& text);
    /// The view changed (zoom, pan): the window refreshes its toolbar.
    void ViewChanged();
    /// The rectangle tool switched itself off.
    void RectangleToolEnded();
    /// A click that did not pan or zoom (selection, pick, context menus).
    void Clicked(Qt::MouseButton button, QPointF world, Qt::KeyboardModifiers modifiers);
    /// A navigation button: dx, dy of -1, 0 or 1 (0 up, 1 down, 2 left, 3 right).
    void NavigationRequested(int dx, int dy);
    /// "Trước đó" (-1) or "Kế tiếp" (+1).
    void SpaceStepRequested(int step);
    /// A double click on the picture.
    void DoubleClicked(QPointF world);
    /// The picture was drawn afresh.
    void Redrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPointF PictureOrigin() const;
    void ApplyZoomLevel(int level);
    QPoint ConstrainedOffset(QPoint offset, Qt::KeyboardModifiers modifiers) const;
    /// Moves the rulers' cursor marks, repainting only the strips they leave
    /// and enter: the picture itself is not redrawn.
    void MoveRulerMarks(QPoint mark);

    Document& m_doc;
    EvaluatorContext& m_evaluator;
    const Settings& m_settings;
    CurrentView m_view;
    QImage m_picture;
    QImage m_horizontalRuler;
    QImage m_verticalRuler;
    std::vector<TemporaryMark> m_marks;
    QImage m_overlay;  ///< the temporary marks, over m_picture
    int m_redraws = 0;

    QPointF m_mouseWorld;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressPos;
    QPoint m_dragOffset;
    bool m_rectangleTool = false;
    bool m_rectangleStarted = false;
    QPoint m_rectangleStart;
    QPoint m_rectangleEnd;
    int m_wheelRemainder = 0;
    bool m_picking = false;
    bool m_pickLineX = true;
    bool m_pickLineY = true;
    QPoint m_cursor;
    QPoint m_rulerMark{-1, -1};
    bool m_traceCross = false;  ///< Ctrl held: dotted lines through the cursor
    QToolButton* m_navigation[6] = {};
};

} // namespace kurvex
