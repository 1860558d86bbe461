// Placing many results at once: one capacity check for the whole batch,
// nothing added when it does not fit, one undo for the whole batch.

#include "document/model/BatchAdd.h"
#include "document/model/UndoStack.h"

#include <gtest/gtest.h>

using namespace kurvex;

namespace {

PointRecord PointIn(int space, double x)
{
    PointRecord p;
    p.space = space;
    p.x = x;
    return p;
}

std::vector<PointRecord> Points(int space, int n)
{
    std::vector<PointRecord> out;
    for (int i = 0; i < n; ++i)
        out.push_back(PointIn(space, i));
    return out;
}

// A document holding `n` points spread over spaces 2, 3, ... (at most 250 each).
Document DocumentWithPoints(int n)
{
    Document doc;
    int space = 1;
    for (int i = 0; i < n; ++i) {
        if (i % 250 == 0) {
            EXPECT_TRUE(AddSpace(doc));
            space = doc.spaceCount();
        }
        EXPECT_TRUE(AddPoint(doc, PointIn(space, i), false));
    }
    doc.currentSpace = 1;
    return doc;
}

} // namespace

TEST(BatchAdd, TheDocumentsCapacityIsCheckedForTheWholeBatch)
{
    // 163 roots of sin(x) over ±255 into a document with 900 points: the
    // first 100 would fit, the batch does not; nothing is added.
    Document doc = DocumentWithPoints(900);
    const int undoBefore = doc.undoCount();
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 1, 163), BatchFit::DocumentFull);
    EXPECT_FALSE(AddPoints(doc, Points(1, 163)));
    EXPECT_EQ(doc.pointCount(), 900);
    EXPECT_EQ(doc.undoCount(), undoBefore);

    // Exactly up to the capacity fits.
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 1, 100), BatchFit::Fits);
    EXPECT_TRUE(AddPoints(doc, Points(1, 100)));
    EXPECT_EQ(doc.pointCount(), 1000);
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 1, 1), BatchFit::DocumentFull);
}

TEST(BatchAdd, ASpaceHoldsAtMost255OfAKind)
{
    Document doc;
    ASSERT_TRUE(AddPoints(doc, Points(1, 200)));
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 1, 56), BatchFit::SpaceFull);
    EXPECT_FALSE(AddPoints(doc, Points(1, 56)));
    EXPECT_EQ(doc.pointCount(), 200);
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 1, 55), BatchFit::Fits);
    // Another space still takes them.
    ASSERT_TRUE(AddSpace(doc));
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 2, 56), BatchFit::Fits);
    EXPECT_EQ(CheckBatch(doc, ObjectKind::Point, 9, 1), BatchFit::NoSpace);
    // A batch over two spaces is checked against each.
    std::vector<PointRecord> mixed = Points(2, 10);
    const std::vector<PointRecord> more = Points(1, 56);
    mixed.insert(mixed.end(), more.begin(), more.end());
    EXPECT_FALSE(AddPoints(doc, mixed));
    EXPECT_EQ(doc.pointCount(), 200);
}

TEST(BatchAdd, OneUndoTakesTheBatchBack)
{
    Document doc;
    ASSERT_TRUE(AddPoint(doc, PointIn(1, -1), true));
    const int before = doc.undoCount();
    ASSERT_TRUE(AddPoints(doc, Points(1, 40)));
    EXPECT_EQ(doc.pointCount(), 41);
    EXPECT_EQ(doc.undoCount(), before + 1);
    EXPECT_FALSE(doc.saved());
    ASSERT_TRUE(Undo(doc));
    EXPECT_EQ(doc.pointCount(), 1);
    EXPECT_EQ(doc.points[1].x, -1);
    ASSERT_TRUE(Redo(doc));
    EXPECT_EQ(doc.pointCount(), 41);
    EXPECT_EQ(doc.points[41].x, 39);

    // Functions the same way; an empty batch changes nothing.
    FunctionRecord f;
    f.formula = QStringLiteral("3*x^2");
    const int functionsUndo = doc.undoCount();
    EXPECT_TRUE(AddFunctions(doc, {f, f, f}));
    EXPECT_EQ(doc.functionCount(), 3);
    EXPECT_EQ(doc.undoCount(), functionsUndo + 1);
    EXPECT_TRUE(AddFunctions(doc, {}));
    EXPECT_EQ(doc.undoCount(), functionsUndo + 1);
}
