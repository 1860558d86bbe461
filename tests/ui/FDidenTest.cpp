/*
 * Tests the go-to dialog, which moves the shared view to a point of the current space, to typed
 * coordinates, or to another space. The fixture builds two spaces, loads space 1's view and sizes
 * it 600 by 400 pixels. The dialog edits that view in place, so the tests read its centre
 * afterwards. Bad input raises one message box and keeps the dialog open. Picking on the picture
 * hides the dialog until DeliverPick brings it back with the coordinates filled.
 */
#include "ui/FDiden.h"

#include "document/Document.h"
#include "engine/EvaluatorContext.h"
#include "render/SpaceRenderer.h"
#include "render/ViewTransform.h"
#include "QtApp.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace kurvex;

namespace {

class GoToDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::App();
        ResetDocument(m_doc);
        AddSpace(m_doc);
        m_doc.spaces[2].name = QStringLiteral("Luong giac");
        m_doc.currentSpace = 1;
        PointRecord a;
        a.name = QStringLiteral("A");
        a.x = 3;
        a.y = -2;
        AddPoint(m_doc, a, false);
        // B is put in space 2 so the point list of space 1 can be seen to leave it out.
        PointRecord elsewhere;
        elsewhere.space = 2;
        elsewhere.name = QStringLiteral("B");
        AddPoint(m_doc, elsewhere, false);
        LoadView(m_doc, m_view);
        ComputeViewBounds(m_view, 600, 400);
    }

    std::unique_ptr<FDiden> Open()
    {
        return std::make_unique<FDiden>(m_doc, m_context, m_view);
    }

    template <typename T>
    static T* Control(QWidget* dialog, const char* name)
    {
        T* control = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    // Centre of the visible rectangle, in world units.
    QPointF Centre() const
    {
        return {(m_view.xMin + m_view.xMax) / 2, (m_view.yMin + m_view.yMax) / 2};
    }

    Document m_doc;
    EvaluatorContext m_context;
    CurrentView m_view;
};

// Points are listed as name (x;y) and spaces as number. name. The point option starts checked when
// the current space has points.
TEST_F(GoToDialog, ListsThePointsOfTheCurrentSpaceAndAllSpaces)
{
    auto dialog = Open();
    auto* points = Control<QListWidget>(dialog.get(), "pointList");
    ASSERT_EQ(points->count(), 1);
    EXPECT_EQ(points->item(0)->text(), QStringLiteral("A (3;-2)"));
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), "pointOption")->isChecked());
    auto* spaces = Control<QListWidget>(dialog.get(), "spaceList");
    ASSERT_EQ(spaces->count(), 2);
    EXPECT_EQ(spaces->item(1)->text(), QStringLiteral("2. Luong giac"));
}

// Accepting with the point option centres on A and reports A through Target. The coordinate fields
// take formulas, so pi/2 is evaluated.
TEST_F(GoToDialog, CentresOnAPointAndOnCoordinates)
{
    auto dialog = Open();
    Control<QPushButton>(dialog.get(), "Dongy")->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_NEAR(Centre().x(), 3, 1e-9);
    EXPECT_NEAR(Centre().y(), -2, 1e-9);
    ASSERT_TRUE(dialog->Target().has_value());
    EXPECT_EQ(*dialog->Target(), QPointF(3, -2));

    auto second = Open();
    Control<QRadioButton>(second.get(), "coordinateOption")->setChecked(true);
    Control<QLineEdit>(second.get(), "x")->setText(QStringLiteral("pi/2"));
    Control<QLineEdit>(second.get(), "y")->setText(QStringLiteral("-1"));
    Control<QPushButton>(second.get(), "Dongy")->click();
    EXPECT_NEAR(Centre().x(), PiValue() / 2, 1e-9);
    EXPECT_NEAR(Centre().y(), -1, 1e-9);
}

// A formula that does not parse shows one message box, which OnNextModal counts. The dialog stays
// unaccepted, keeps the typed text and leaves the view's shift as it was.
TEST_F(GoToDialog, BadCoordinateIsRefusedAndKept)
{
    auto dialog = Open();
    const CurrentView before = m_view;
    Control<QRadioButton>(dialog.get(), "coordinateOption")->setChecked(true);
    Control<QLineEdit>(dialog.get(), "x")->setText(QStringLiteral("2+*"));
    int seen = 0;
    test::OnNextModal([](QWidget*) {}, &seen);
    Control<QPushButton>(dialog.get(), "Dongy")->click();
    EXPECT_EQ(seen, 1);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "x")->text(), QStringLiteral("2+*"));
    EXPECT_EQ(m_view.shiftX, before.shiftX);
    EXPECT_EQ(m_view.shiftY, before.shiftY);
}

// The pan made after opening is written back into space 1's record before space 2's view, with
// shift 0, is loaded into m_view. Choosing a space gives no Target.
TEST_F(GoToDialog, ChoosingASpaceMakesItCurrentAndKeepsTheLeftView)
{
    auto dialog = Open();
    CentreViewOn(m_view, 0, 0, 5, 0);  // the user panned space 1
    Control<QListWidget>(dialog.get(), "spaceList")->setCurrentRow(1);
    Control<QRadioButton>(dialog.get(), "spaceOption")->setChecked(true);
    Control<QPushButton>(dialog.get(), "Dongy")->click();
    EXPECT_EQ(m_doc.currentSpace, 2);
    EXPECT_EQ(m_doc.spaces[1].shiftX, 5);
    EXPECT_EQ(m_view.shiftX, 0);
    EXPECT_FALSE(dialog->Target().has_value());
}

// With no points in space 2, the point option is disabled and coordinates are preselected.
// Chondiem emits PickRequested with mode 3 and hides the dialog. DeliverPick shows it again and
// writes the picked numbers into the fields.
TEST_F(GoToDialog, WithoutPointsCoordinatesAreChosenAndPickFillsThem)
{
    m_doc.currentSpace = 2;
    m_doc.points.Clear();
    RecountObjects(m_doc);
    auto dialog = Open();
    EXPECT_FALSE(Control<QRadioButton>(dialog.get(), "pointOption")->isEnabled());
    EXPECT_TRUE(Control<QRadioButton>(dialog.get(), "coordinateOption")->isChecked());
    int mode = 0;
    QObject::connect(dialog.get(), &FDiden::PickRequested, [&](int m) { mode = m; });
    dialog->show();
    Control<QPushButton>(dialog.get(), "Chondiem")->click();
    EXPECT_EQ(mode, 3);
    EXPECT_FALSE(dialog->isVisible());
    dialog->DeliverPick(1.5, -0.25);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "x")->text(), QStringLiteral("1.5"));
    EXPECT_EQ(Control<QLineEdit>(dialog.get(), "y")->text(), QStringLiteral("-0.25"));
}

} // namespace
