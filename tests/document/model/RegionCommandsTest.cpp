// The quick region commands: each changes one field (or the kind with its
// formulas), records one undo entry, and twice gives back the region.

#include "document/model/RegionCommands.h"
#include "document/model/UndoStack.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kurvex;

namespace {

// A y-of-x region with an x inside exp, so swapping axes can be seen to change only the variable;
// the two colours differ and cover is 0, so each change shows in one field.
RegionRecord Parabola()
{
    RegionRecord r;
    r.space = 1;
    r.functionKind = KindYofX;
    r.formula1 = QStringLiteral("x^2+exp(x)");
    r.formula2 = QStringLiteral("0");
    r.rangeKind = 1;
    r.rangeFrom = -1;
    r.rangeTo = 2;
    r.colour = 255;
    r.colour2 = 16711935;
    r.coverBoundary = 0;
    return r;
}

} // namespace

TEST(RegionCommands, EachChangeAndItsUndo)
{
    struct Case {
        RegionChange change;
        std::function<void(const RegionRecord&)> check;
    };
    // Each case pairs one change with a check of the fields it must alter; the loop applies it to
    // a fresh document, so cases cannot affect each other.
    const Case cases[] = {
        {RegionChange::SwapAxis,
         [](const RegionRecord& r) {
             EXPECT_EQ(r.functionKind, KindXofY);
             EXPECT_EQ(r.formula1, QStringLiteral("y^2+exp(y)"));  // "exp" keeps its x
             EXPECT_EQ(r.formula2, QStringLiteral("0"));
             EXPECT_EQ(r.rangeFrom, -1);  // the range stays
             EXPECT_EQ(r.rangeTo, 2);
         }},
        {RegionChange::SwapColours,
         [](const RegionRecord& r) {
             EXPECT_EQ(r.colour, 16711935);
             EXPECT_EQ(r.colour2, 255);
         }},
        {RegionChange::ToggleCover, [](const RegionRecord& r) { EXPECT_EQ(r.coverBoundary, 1); }},
        {RegionChange::ToggleSolid, [](const RegionRecord& r) { EXPECT_EQ(r.solid, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.change));
        Document doc;
        ASSERT_TRUE(AddRegion(doc, Parabola(), true));
        const int undoBefore = doc.undoCount();
        ASSERT_TRUE(ChangeRegionCommand(doc, 1, c.change));
        EXPECT_EQ(doc.undoCount(), undoBefore + 1);
        c.check(doc.regions[1]);
        // Twice gives back the first region.
        EXPECT_EQ(ChangedRegion(doc.regions[1], c.change), Parabola());
        // Undo must restore the region exactly, and redo must give the changed one again.
        ASSERT_TRUE(Undo(doc));
        EXPECT_EQ(doc.regions[1], Parabola());
        ASSERT_TRUE(Redo(doc));
        c.check(doc.regions[1]);
    }
    // With no region 1 the command fails and records no undo entry.
    Document empty;
    EXPECT_FALSE(ChangeRegionCommand(empty, 1, RegionChange::ToggleSolid));
    EXPECT_EQ(empty.undoCount(), 0);
}

TEST(RegionCommands, SwapAxisBackAndForth)
{
    RegionRecord r = Parabola();
    r.functionKind = KindXofY;
    r.formula1 = QStringLiteral("y^2");
    r.formula2 = QStringLiteral("2y+1");
    // Swapping back from x-of-y turns y into x in both formulas, including the 2y+1 where y
    // follows a digit.
    const RegionRecord back = ChangedRegion(r, RegionChange::SwapAxis);
    EXPECT_EQ(back.functionKind, KindYofX);
    EXPECT_EQ(back.formula1, QStringLiteral("x^2"));
    EXPECT_EQ(back.formula2, QStringLiteral("2x+1"));
    // FormulaForKind does the same rewrite on its own, for each x in the text.
    EXPECT_EQ(FormulaForKind(QStringLiteral("x^2+x"), KindXofY), QStringLiteral("y^2+y"));
}
