#pragma once
// The picture a presentation draws on, laid over the graph's picture.
//
// It holds a cached picture of what stays (the base: the plane, the curve
// being studied, a trace that is kept) and paints over it what moves (the
// overlay: a point, a line, a curve of one frame). A step changes the
// overlay and names the region it covers; only that region and the one the
// old overlay covered are painted again, from the cached picture, so a
// frame costs what moves, not the whole space.

#include "render/view/ViewTransform.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace kurvex {

class GraphView;

class EffectCanvas : public QWidget {
    Q_OBJECT
public:
    /// Paints the overlay; the painter is clipped to the region being painted.
    using Overlay = std::function<void(QPainter&)>;

    /// A canvas over the picture of `graph` (hidden until shown).
    explicit EffectCanvas(GraphView& graph);

    /// The picture's size in pixels and the graph's working view for it.
    QSize PictureSize() const;
    const CurrentView& View() const;

    /// A fresh base of the picture's size, to be drawn on (filled with `fill`).
    QImage& NewBase(const QColor& fill);
    /// The base as it is, to draw more on; call BaseChanged afterwards.
    QImage& Base() { return m_base; }
    /// Part of the base was drawn on: paint it again.
    void BaseChanged(const QRegion& region);
    /// The overlay of the next frame and the region it covers.
    void SetOverlay(Overlay paint, const QRegion& region);
    /// No overlay.
    void ClearOverlay();
    /// The overlay becomes part of the base (the last frame of a run stays
    /// on the picture once the effect is gone).
    void CommitOverlay();
    /// Paints what is pending now (the benchmark measures whole frames).
    void Flush();

    /// The base with the overlay over it, as the screen shows it (tests).
    QImage Frame() const;
    /// The overlay alone on a transparent picture, and the region its
    /// effect said it covers: a pixel painted outside that region would stay
    /// on the screen after the overlay moves on (tests).
    QImage OverlayOnly() const;
    const QRegion& OverlayRegion() const { return m_overlayRegion; }

signals:
    /// The graph's picture changed its size: the base must be drawn again.
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();

    GraphView& m_graph;
    QImage m_base;
    Overlay m_overlay;
    QRegion m_overlayRegion;
    QRegion m_pending;
};

} // namespace kurvex
