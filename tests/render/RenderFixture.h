#pragma once
// Shared pieces of the drawing tests: one QGuiApplication for fonts, a
// white picture with a painter and a draw context at a chosen view, and
// pixel read-back helpers.

#include "engine/formula/EvaluatorContext.h"
#include "render/export/ImageExport.h"
#include "render/objects/FontChoice.h"
#include "render/view/Argb.h"
#include "render/view/DrawContext.h"
#include "render/view/ViewTransform.h"

#include <QGuiApplication>
#include <QImage>
#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kurvex::test {

inline QGuiApplication& GuiApp()
{
    static int argc = 1;
    static char name[] = "kurvex_render_tests";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = QGuiApplication::instance()
        ? static_cast<QGuiApplication*>(QGuiApplication::instance())
        : new QGuiApplication(argc, argv);
    return *app;
}

/// A white picture of w x h pixels with a painter and a context on a view.
class Canvas {
public:
    explicit Canvas(int w = 600, int h = 450, CurrentView view = {})
        : image(NewPicture(QSize(w, h)))
    {
        GuiApp();
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        ComputeViewBounds(view, w, h);
        context = std::make_unique<DrawContext>(*painter, view, evaluator);
        context->numberFont = MakeFont(QStringLiteral("Tahoma"), 8, false, false, false, false);
    }

    /// Ends painting so that pixels can be read (and keeps the picture in
    /// KURVEX_TEST_PICTURES, when set, for a look by eye).
    const QImage& Done()
    {
        if (painter->isActive()) {
            painter->end();
            const QByteArray folder = qgetenv("KURVEX_TEST_PICTURES");
            if (!folder.isEmpty()) {
                const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
                static int serial = 0;
                image.save(QString::fromUtf8(folder) + QLatin1Char('/') +
                           QString::fromUtf8(info ? info->name() : "picture") +
                           QString::number(++serial) + QStringLiteral(".png"));
            }
        }
        return image;
    }

    /// How many pixels of the rectangle are close to `colour`.
    int CountColour(QRect rect, std::int32_t colour, int tolerance = 80)
    {
        const QImage& img = Done();
        const QColor want = ToQColor(colour);
        int count = 0;
        rect = rect.intersected(img.rect());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                        std::abs(c.blue() - want.blue()) < tolerance)
                    ++count;
            }
        return count;
    }

    QPointF Pixel(double x, double y) const { return WorldToPixel(context->view, x, y); }

    /// Whether a pixel within `radius` of (px, py) is close to `colour`.
    bool ColourNear(QPointF at, std::int32_t colour, int radius = 2, int tolerance = 80)
    {
        const QImage& img = Done();
        const QColor want = ToQColor(colour);
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx) {
                const int x = int(std::lround(at.x())) + dx, y = int(std::lround(at.y())) + dy;
                if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
                    continue;
                const QColor c = img.pixelColor(x, y);
                if (std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                        std::abs(c.blue() - want.blue()) < tolerance)
                    return true;
            }
        return false;
    }

    /// How many pixels of the rectangle are reddish (the test curves are red).
    int RedPixels(QRect rect)
    {
        const QImage& img = Done();
        int count = 0;
        rect = rect.intersected(img.rect());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 120 && c.blue() < 120)
                    ++count;
            }
        return count;
    }

    EvaluatorContext evaluator;
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<DrawContext> context;
};

/// A view at a zoom factor and centre, as the view operations leave it.
inline CurrentView ViewAt(double zoomFactor, double centreX = 0, double centreY = 0)
{
    CurrentView view;
    view.zoomFactor = zoomFactor;
    view.shiftX = centreX * zoomFactor;
    view.shiftY = centreY * zoomFactor;
    return view;
}

constexpr std::int32_t Red = 255;

/// A paint device that keeps the texts drawn on it with the boxes they take
/// (from the font's metrics at the baseline point) and draws nothing else,
/// so that tests can see where numbers and letters are written.
class TextRecorder : public QPaintDevice {
public:
    struct Item {
        QString text;
        QRectF box;
    };

    TextRecorder(int width, int height) : m_width(width), m_height(height), m_engine(this) {}
    ~TextRecorder() override = default;

    QPaintEngine* paintEngine() const override { return &m_engine; }
    const std::vector<Item>& Items() const { return m_items; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_width;
        case PdmHeight: return m_height;
        case PdmWidthMM: return m_width * 254 / 960;
        case PdmHeightMM: return m_height * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawLines(const QLineF*, int) override {}
        void drawRects(const QRectF*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override
        {
            const QFontMetricsF metrics(item.font());
            const QPointF at = painter()->transform().map(p);
            m_owner->m_items.push_back({item.text(), QRectF(at.x(), at.y() - metrics.ascent(),
                                                            item.width(), metrics.height())});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* m_owner;
    };

    int m_width;
    int m_height;
    mutable Engine m_engine;
    std::vector<Item> m_items;
};

} // namespace kurvex::test
