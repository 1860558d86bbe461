// What a click on the graph selects: a label anywhere on its text, and Del
// then deletes what was selected even while the object tree sits on its
// hidden tab.

#include "tests/ui/MainWindowFixture.h"

#include "document/file/LabelText.h"
#include "render/objects/FontChoice.h"
#include "render/objects/ObjectPainter.h"
#include "render/view/ViewTransform.h"
#include "ui/editors/FThemnhan.h"

#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTest>

using namespace kurvex;

namespace {

class GraphSelection : public test::MainWindowFixture {
protected:
    /// A window on a new document holding y = x^2 - 4 and a long label
    /// whose anchor is far from the middle of its text.
    std::unique_ptr<F_Dothi> WindowWithLabel()
    {
        auto w = MakeWindow();
        w->StartUp(QString());
        FunctionRecord f;
        f.formula = QStringLiteral("x^2-4");
        EXPECT_TRUE(AddFunction(w->Doc(), f, false));
        LabelRecord l;
        l.x = -9;
        l.y = 7;
        l.text = StoreLabelText(QStringLiteral("Đồ thị hàm số bậc hai y = x^2 - 4"));
        l.font.name = QStringLiteral("Tahoma");
        l.font.size = 14;
        EXPECT_TRUE(AddLabel(w->Doc(), l, false));
        w->LoadView(true);
        // The object tree on its hidden tab: the space list is shown.
        w->findChild<QTabWidget*>(QStringLiteral("UniTab1"))->setCurrentIndex(0);
        QApplication::processEvents();
        return w;
    }

    /// The widget point in the middle of label 1's text, as drawn.
    static QPoint LabelMiddle(F_Dothi& w)
    {
        const LabelRecord& l = w.Doc().labels[1];
        const QFont font = MakeFont(l.font.name, l.font.size, false, false, false, false);
        const QPolygonF outline =
            LabelOutline(w.Graph()->View(), l.x, l.y, LoadLabelText(l.text), 0, font, 0);
        const QPointF world = PixelToWorld(w.Graph()->View(), outline.boundingRect().center().x(),
                                           outline.boundingRect().center().y());
        // Far from the anchor, where the old test by the anchor alone missed.
        EXPECT_GT(std::fabs(world.x() - l.x), 1.0);
        return w.Graph()->WidgetAt(world.x(), world.y()).toPoint();
    }

    void Click(QWidget* g, QPoint at)
    {
        Mouse(g, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
};

} // namespace

TEST_F(GraphSelection, AClickOnALabelsTextSelectsItAndDelDeletesIt)
{
    auto w = WindowWithLabel();
    GraphView* g = w->Graph();
    ASSERT_FALSE(w->ObjectTree()->isVisible());
    Click(g, LabelMiddle(*w));
    EXPECT_EQ(w->SelectionState(), 3);
    EXPECT_EQ(w->SelectedKey(), QStringLiteral("1n"));

    g->setFocus();
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(w->Doc().labelCount(), 0);
    EXPECT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->SelectionState(), 0);
    // A second Del has nothing selected to delete.
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(w->Doc().functionCount(), 1);

    // The same for a function; undo brings both back.
    Click(g, g->WidgetAt(3, 5).toPoint());
    EXPECT_EQ(w->SelectionState(), 1);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(w->Doc().functionCount(), 0);
    w->Tick();  // the undo button follows the stack on the timer
    w->Command("undo")->trigger();
    w->Command("undo")->trigger();
    EXPECT_EQ(w->Doc().functionCount(), 1);
    EXPECT_EQ(w->Doc().labelCount(), 1);

    // A click on empty paper selects nothing, and Del deletes nothing.
    Click(g, g->WidgetAt(8, -8).toPoint());
    EXPECT_EQ(w->SelectionState(), 0);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(w->Doc().functionCount() + w->Doc().labelCount(), 2);
    MarkSaved(w->Doc());
}

TEST_F(GraphSelection, ADoubleClickOnALabelsTextEditsIt)
{
    auto w = WindowWithLabel();
    GraphView* g = w->Graph();
    const QPoint at = LabelMiddle(*w);
    Click(g, at);
    Mouse(g, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(g, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    FThemnhan* editor = nullptr;
    for (FThemnhan* e : w->findChildren<FThemnhan*>())
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->EditedIndex(), 1);
    EXPECT_EQ(editor->Content()->toPlainText(), QStringLiteral("Đồ thị hàm số bậc hai y = x^2 - 4"));
    editor->reject();
    MarkSaved(w->Doc());
}
