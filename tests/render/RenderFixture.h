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
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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

} // namespace kurvex::test
