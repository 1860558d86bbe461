// The graph view on its own: its rulers, its picture at the screen's pixel
// ratio, live panning and zooming at the cursor.

#include "tests/ui/QtApp.h"

#include "document/model/Document.h"
#include "document/settings/Settings.h"
#include "engine/formula/EvaluatorContext.h"
#include "render/base/GridAndAxes.h"
#include "ui/window/GraphView.h"

#include <QMouseEvent>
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

} // namespace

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
