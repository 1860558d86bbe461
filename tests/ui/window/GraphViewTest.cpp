// The graph view on its own: its rulers, its picture at the screen's pixel
// ratio, live panning and zooming at the cursor.

#include "tests/ui/QtApp.h"

#include "document/model/Document.h"
#include "document/model/ZoomTable.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/base/GridAndAxes.h"
#include "render/view/ViewTransform.h"
#include "ui/window/F_Dothi.h"
#include "ui/window/GraphView.h"

#include <QElapsedTimer>
#include <QIcon>
#include <QListWidget>
#include <QMouseEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

class GraphViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        m_view = std::make_unique<GraphView>(m_doc, m_evaluator, m_settings);
        m_view->resize(800, 600);
        m_view->show();
        QCoreApplication::processEvents();
    }

    Document m_doc;
    EvaluatorContext m_evaluator;
    Settings m_settings;
    std::unique_ptr<GraphView> m_view;
};

/// True in the child run of this program that a high-DPI test starts.
bool InHighDpiChild()
{
    return qEnvironmentVariable("KURVEX_TEST_HIGH_DPI") == QStringLiteral("1");
}

/// Runs the tests `filter` names in a child run of this test program on a
/// screen of device pixel ratio 2 (QT_SCALE_FACTOR=2: the ratio is fixed
/// when the application starts, and this program's application runs at 1).
void RunInHighDpiChild(const char* filter)
{
    test::App();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KURVEX_TEST_HIGH_DPI"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + QString::fromLatin1(filter)});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString out = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test."))) << out.toStdString();
}

/// How many pixels thick a line of `line` grey (or colour, by green) is
/// across a column of the picture, from `from` to `to`, on white.
double ColumnThickness(const QImage& image, int x, int from, int to, int line)
{
    double sum = 0;
    for (int y = from; y <= to; ++y)
        sum += double(255 - image.pixelColor(x, y).green()) / double(255 - line);
    return sum;
}

} // namespace

TEST(GraphViewHighDpi, DrawsThePictureAndTheThumbnailsAtTheDevicePixelRatio)
{
    if (!InHighDpiChild()) {
        RunInHighDpiChild("GraphViewHighDpi.*");
        return;
    }
    test::App();
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0);
    QTemporaryDir data, program;
    F_Dothi window(MainWindowPaths{data.path(), program.path()});
    window.resize(1000, 700);
    window.show();
    window.StartUp(QString());
    QCoreApplication::processEvents();
    FunctionRecord f;
    f.formula = QStringLiteral("1");
    f.colour = 255;
    f.lineWidth = 2;
    ASSERT_TRUE(AddFunction(window.Doc(), f, false));
    GraphView* g = window.Graph();
    g->Redraw();

    // The picture has two device pixels to each logical one, and its lines
    // are as many device pixels wide as the ratio says: the curve's pen of 2
    // pixels is 4, the axis of 1 pixel is 2.
    const QImage& picture = g->Picture();
    EXPECT_EQ(picture.devicePixelRatio(), 2.0);
    EXPECT_EQ(picture.size(), g->PictureSize() * 2);
    const QPointF curve = WorldToPixel(g->View(), 0.55, 1) * 2;
    EXPECT_NEAR(ColumnThickness(picture, int(curve.x()), int(curve.y()) - 8, int(curve.y()) + 8, 0), 4, 0.35);
    const QPointF axis = WorldToPixel(g->View(), 0.55, 0) * 2;
    EXPECT_NEAR(ColumnThickness(picture, int(axis.x()), int(axis.y()) - 8, int(axis.y()) + 8, 0), 2, 0.35);

    // The space list's thumbnail is drawn for the same ratio.
    ASSERT_GT(window.SpaceList()->count(), 0);
    const QPixmap thumb = window.SpaceList()->item(0)->icon().pixmap(QSize(135, 135), 2.0);
    EXPECT_EQ(thumb.devicePixelRatio(), 2.0);
    EXPECT_EQ(thumb.size(), QSize(270, 270));
    window.Doc().savedChangeId = window.Doc().changeId;
}

TEST_F(GraphViewTest, TheVerticalRulerWidensForLongNumbers)
{
    GraphView& g = *m_view;
    EXPECT_EQ(g.PictureSize().width(), 800 - RulerThickness);
    // Far up the y axis the ruler's numbers have five digits: the ruler
    // grows over the picture's edge; the view's centre stays the picture's.
    g.View().shiftY = 12345.0;
    g.Redraw();
    EXPECT_LT(g.PictureSize().width(), 800 - RulerThickness - 10);
    EXPECT_NEAR(g.View().xMin + g.View().xMax, 0, 1e-9);
    EXPECT_NEAR(g.View().yMin + g.View().yMax, 2 * 12345.0, 1e-9);
    g.View().shiftY = 0;
    g.Redraw();
    EXPECT_EQ(g.PictureSize().width(), 800 - RulerThickness);
}

namespace {

void SendMouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, modifiers);
    QCoreApplication::sendEvent(w, &e);
}

void SendWheel(QWidget* w, QPoint at, int delta)
{
    QWheelEvent e(QPointF(at), w->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                  Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

/// How many pixels of a column of the picture are reddish.
int RedInColumn(const QImage& image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        count += c.red() > 150 && c.green() < 120 && c.blue() < 120;
    }
    return count;
}

} // namespace

TEST_F(GraphViewTest, DraggingRedrawsTheSpaceLiveOncePerFrame)
{
    FunctionRecord f;
    f.formula = QStringLiteral("-x");
    f.colour = 255;
    f.lineWidth = 2;
    ASSERT_TRUE(AddFunction(m_doc, f, false));
    GraphView& g = *m_view;
    g.Redraw();
    int redrawn = 0;
    QObject::connect(&g, &GraphView::Redrawn, [&redrawn] { ++redrawn; });
    const QPoint press(400, 300);
    const QPointF worldAtPress = g.WorldAt(press);
    const int redraws = g.RedrawCount();

    // The first move of a drag draws the space for the new view at once: the
    // picture needs no offset, and the strip that came into view on the
    // right carries the line y = -x (a moved cached picture had it blank).
    SendMouse(&g, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
    const QPoint first = press + QPoint(-300, -200);
    SendMouse(&g, QEvent::MouseMove, first, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(g.RedrawCount(), redraws + 1);
    EXPECT_EQ(g.DragOffset(), QPoint());
    EXPECT_NEAR(g.WorldAt(first).x(), worldAtPress.x(), 1e-9);
    EXPECT_NEAR(g.WorldAt(first).y(), worldAtPress.y(), 1e-9);
    const QImage& picture = g.Picture();
    int red = 0;
    for (int x = picture.width() - 290; x < picture.width(); x += 10)
        red += RedInColumn(picture, x);
    EXPECT_GT(red, 0);

    // A burst of moves: each moves the cached picture at once, and the
    // redraws catch up at most once per frame; a frame later the picture
    // shows the whole drag.
    for (int i = 1; i <= 20; ++i)
        SendMouse(&g, QEvent::MouseMove, first + QPoint(i, i), Qt::NoButton, Qt::LeftButton);
    EXPECT_LE(g.RedrawCount(), redraws + 21);
    QElapsedTimer wait;
    wait.start();
    while (wait.elapsed() < 4 * g.FrameIntervalMs() + 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const QPoint last = first + QPoint(20, 20);
    EXPECT_EQ(g.DragOffset(), QPoint());
    EXPECT_NEAR(g.WorldAt(last).x(), worldAtPress.x(), 1e-9);
    EXPECT_NEAR(g.WorldAt(last).y(), worldAtPress.y(), 1e-9);
    // The frames are not announced (the thumbnail is not remade for each).
    EXPECT_EQ(redrawn, 0);

    // Releasing where the last frame was drawn needs no further redraw.
    const int before = g.RedrawCount();
    SendMouse(&g, QEvent::MouseButtonRelease, last, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(g.RedrawCount(), before);
    EXPECT_EQ(redrawn, 1);
    EXPECT_NEAR(g.WorldAt(last).x(), worldAtPress.x(), 1e-9);
}

TEST_F(GraphViewTest, TheWheelZoomsAboutThePointUnderTheCursor)
{
    GraphView& g = *m_view;
    for (const QPoint at : {QPoint(600, 150), QPoint(100, 500)}) {
        const QPointF before = g.WorldAt(at);
        const int level = m_doc.current().zoomLevel;
        SendWheel(&g, at, 120);
        EXPECT_EQ(m_doc.current().zoomLevel, level + 1);
        EXPECT_DOUBLE_EQ(g.View().zoomFactor, ZoomFactorOf(level + 1));  // a level of the table
        const QPointF after = g.WorldAt(at);
        EXPECT_NEAR(after.x(), before.x(), 1e-9);
        EXPECT_NEAR(after.y(), before.y(), 1e-9);
        SendWheel(&g, at, -240);
        EXPECT_EQ(m_doc.current().zoomLevel, level - 1);
        EXPECT_NEAR(g.WorldAt(at).x(), before.x(), 1e-9);
        EXPECT_NEAR(g.WorldAt(at).y(), before.y(), 1e-9);
        SendWheel(&g, at, 120);
    }
    // Over a ruler there is no point of the paper: the origin keeps its place.
    const QPointF origin = g.WidgetAt(0, 0);
    SendWheel(&g, QPoint(5, 300), 120);
    EXPECT_NEAR(g.WidgetAt(0, 0).x(), origin.x(), 1e-9);
    EXPECT_NEAR(g.WidgetAt(0, 0).y(), origin.y(), 1e-9);
}
