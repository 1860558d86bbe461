// The picture a presentation draws on, laid over the graph's picture.

#include "ui/present/EffectCanvas.h"

#include "ui/window/GraphView.h"

#include "render/base/GridAndAxes.h"
#include "render/export/ImageExport.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

namespace kurvex {

// Created hidden as a child of the graph; it watches the graph's resizes so it keeps covering the
// graph's picture.
EffectCanvas::EffectCanvas(GraphView& graph) : QWidget(&graph), m_graph(graph)
{
    setObjectName(QStringLiteral("EffectCanvas"));
    // Every pixel is painted from the cached picture: nothing under it needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Mouse events pass through to the graph underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    m_graph.installEventFilter(this);
    Follow();
}

QSize EffectCanvas::PictureSize() const
{
    return m_graph.PictureSize();
}

const CurrentView& EffectCanvas::View() const
{
    return m_graph.View();
}

void EffectCanvas::Follow()
{
    // The picture starts after the two rulers, as the graph draws it.
    const QRect picture(QPoint(RulerThickness, RulerThickness), m_graph.PictureSize());
    // Resized is emitted only on a real change of geometry, so the effect redraws its base only
    // when needed.
    if (geometry() != picture) {
        setGeometry(picture);
        emit Resized();
    }
}

QImage& EffectCanvas::NewBase(const QColor& fill)
{
    m_base = NewPicture(PictureSize());
    m_base.fill(fill);
    // A fresh base marks the whole canvas pending and stays blank until the caller draws on it.
    m_pending = QRegion(rect());
    update();
    return m_base;
}

void EffectCanvas::BaseChanged(const QRegion& region)
{
    const QRegion r = region & rect();
    m_pending += r;
    update(r);
}

void EffectCanvas::SetOverlay(Overlay paint, const QRegion& region)
{
    // Both the new region and the old overlay's region are repainted, so pixels the previous frame
    // painted are restored from the base.
    const QRegion r = (region + m_overlayRegion) & rect();
    m_overlay = std::move(paint);
    m_overlayRegion = region;
    m_pending += r;
    update(r);
}

void EffectCanvas::ClearOverlay()
{
    SetOverlay({}, QRegion());
}

void EffectCanvas::CommitOverlay()
{
    // The overlay is painted onto the base without a clip; no repaint is requested because the
    // screen already shows it.
    if (m_overlay && !m_base.isNull()) {
        QPainter painter(&m_base);
        m_overlay(painter);
    }
    m_overlay = {};
    m_overlayRegion = QRegion();
}

void EffectCanvas::Flush()
{
    // repaint paints at once instead of waiting for the event loop; a hidden canvas simply drops
    // what was pending.
    if (!m_pending.isEmpty() && isVisible())
        repaint(m_pending);
    m_pending = QRegion();
}

QImage EffectCanvas::Frame() const
{
    QImage frame = m_base.copy();
    if (m_overlay && !frame.isNull()) {
        QPainter painter(&frame);
        m_overlay(painter);
    }
    return frame;
}

QImage EffectCanvas::OverlayOnly() const
{
    QImage picture(PictureSize(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    if (m_overlay) {
        QPainter painter(&picture);
        m_overlay(painter);
    }
    return picture;
}

void EffectCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRegion region = event->region();
    if (m_base.isNull()) {
        painter.fillRect(rect(), Qt::white);
    } else {
        // Each dirty rectangle is copied from the same place in the base, since the canvas and the
        // base share the picture's size.
        for (const QRect& r : region)
            painter.drawImage(r.topLeft(), m_base, r);
    }
    // The overlay is repainted only when it touches the region being painted, and is clipped to
    // that region.
    if (m_overlay && region.intersects(m_overlayRegion)) {
        painter.setClipRegion(region);
        m_overlay(painter);
    }
    m_pending -= region;
}

bool EffectCanvas::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_graph && event->type() == QEvent::Resize)
        Follow();
    // The base class's answer is returned, so the resize still reaches the graph.
    return QWidget::eventFilter(watched, event);
}

} // namespace kurvex
