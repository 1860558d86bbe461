/*
 * Checks the document model's basic operations against their expected results: resetting a
 * document or a space, adding, removing and reordering spaces and objects, the per-space and
 * document-wide capacity limits, the calls made to the window observer, and a few helper
 * functions. Each test builds its own Document, empty or the full sample, drives it through the
 * free functions and reads back the arrays, whose first element is at index 1. A RecordingWindow
 * set as observer collects the names of the calls the model makes, so a test can check which
 * rebuilds and redraws an operation asks for.
 */
#include "tests/document/DocumentSamples.h"

#include "document/model/UndoStack.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace kurvex;

TEST(DocumentModel, FreshDocumentDefaults)
{
    Document doc = test::FullDocument();
    test::RecordingWindow window;
    doc.observer = &window;
    // The full sample gets an extra space before the reset, so every check below shows that
    // nothing of the earlier content survives ResetDocument.
    AddSpace(doc);
    ResetDocument(doc);
    EXPECT_EQ(doc.fileName, QStringLiteral("Do thi moi.dths"));
    EXPECT_EQ(doc.spaceCount(), 1);
    EXPECT_EQ(doc.currentSpace, 1);
    EXPECT_EQ(doc.spaces[1], (SpaceRecord{{}, QStringLiteral("Khong gian 1")}));
    EXPECT_EQ(doc.functionCount() + doc.pointCount() + doc.labelCount() + doc.regionCount(), 0);
    ASSERT_EQ(doc.parameterCount(), 1);
    EXPECT_EQ(doc.parameters[1], (ParameterRecord{"m", 1, {}, -1, 1}));
    EXPECT_EQ(doc.undoCount() + doc.redoCount(), 0);
    EXPECT_TRUE(doc.saved());
    EXPECT_EQ(doc.info.headerText, QStringLiteral("Kurvex 2011's Document - 3.6"));
    // The observer is kept across the reset, which is why the window below has recorded the
    // rebuild and view calls.
    EXPECT_EQ(doc.observer, &window);
    EXPECT_TRUE(window.calls.contains("RebuildSpaceList"));
    EXPECT_TRUE(window.calls.contains("LoadView(tree)"));
}

TEST(DocumentModel, ResetSpaceKeepsFixedCornerAxesInside)
{
    struct Picture : test::RecordingWindow {
        // A picture 20 by 12 units; the expected shifts 9.5 and 5.5 lie half a unit inside its
        // half-width 10 and half-height 6.
        QSizeF PictureScaleSize() const override { return {20, 12}; }
    } window;
    Document doc;
    doc.observer = &window;
    // Plane kind and unit start away from their defaults, so the reset is seen to bring them back
    // to 0 and 1000.
    doc.current().planeKind = 2;
    doc.current().unitX = 4000;
    ResetSpace(doc);
    EXPECT_EQ(doc.current().shiftX, 9.5);
    EXPECT_EQ(doc.current().shiftY, 5.5);
    EXPECT_EQ(doc.current().planeKind, 0);
    EXPECT_EQ(doc.current().unitX, 1000);
    // This second reset starts from plane kind 0, left by the first one, and gives shift 0, so the
    // 9.5 above followed from the plane kind 2 the first reset started from.
    ResetSpace(doc);
    EXPECT_EQ(doc.current().shiftX, 0);
}

TEST(DocumentModel, AddSpaceNamesItByItsNumber)
{
    Document doc;
    // Space 1 already carries the name a second space would get, showing that AddSpace names by
    // number even when that name is taken.
    doc.spaces[1].name = QStringLiteral("Khong gian 2");
    ASSERT_TRUE(AddSpace(doc));
    EXPECT_EQ(doc.spaces[2].name, QStringLiteral("Khong gian 2"));
    EXPECT_EQ(doc.currentSpace, 2);
    // The new space has put exactly one entry at index 1 of a fresh undo stack.
    EXPECT_EQ(doc.undoStack[1].kind, 13);
    EXPECT_FALSE(doc.saved());
    while (doc.spaceCount() < MaxSpaces)
        ASSERT_TRUE(AddSpace(doc));
    // At MaxSpaces both adding and duplicating are refused and the count stays.
    EXPECT_FALSE(AddSpace(doc));
    EXPECT_FALSE(DuplicateSpaceCommand(doc));
    EXPECT_EQ(doc.spaceCount(), MaxSpaces);
}

TEST(DocumentModel, RemovingASpaceRenumbersTheLaterOnes)
{
    Document doc;
    AddSpace(doc);
    AddSpace(doc);
    // Points go to spaces 1, 3, 2, 3 in that order, each named by its space number, so their fate
    // after removing space 2 can be traced.
    for (int s : {1, 3, 2, 3})
        ASSERT_TRUE(AddPoint(doc, PointRecord{s, double(s), 0, QString::number(s)}, false));
    // The only function is in space 2, the removed one, so the function count drops to 0.
    ASSERT_TRUE(AddFunction(doc, FunctionRecord{2}, false));
    RemoveSpace(doc, 2);
    EXPECT_EQ(doc.spaceCount(), 2);
    EXPECT_EQ(doc.spaces[2].name, QStringLiteral("Khong gian 3"));
    ASSERT_EQ(doc.pointCount(), 3);
    EXPECT_EQ(doc.points[1].name, QStringLiteral("1"));
    EXPECT_EQ(doc.points[2].space, 2);  // the points of space 3, order kept
    EXPECT_EQ(doc.points[3].space, 2);
    EXPECT_EQ(doc.points[3].x, 3);
    EXPECT_EQ(doc.functionCount(), 0);
    EXPECT_EQ(doc.spaces[2].pointCount, 2);
    // After the two AddSpace calls the current space was 3; the removal leaves it at 1 rather than
    // at the renumbered 2.
    EXPECT_EQ(doc.currentSpace, 1);

    RemoveSpace(doc, 1);
    // Removing the last space leaves one fresh default space, equal to a new document's, and no
    // points.
    RemoveSpace(doc, 1);  // the only space
    EXPECT_EQ(doc.spaceCount(), 1);
    EXPECT_EQ(doc.spaces[1], (SpaceRecord{{}, QStringLiteral("Khong gian 1")}));
    EXPECT_EQ(doc.pointCount(), 0);
}

TEST(DocumentModel, RemoveAndReorderKeepTheOrder)
{
    Document doc;
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(AddLabel(doc, LabelRecord{1, double(i)}, false));
    // Lists the labels' x values in array order, which the moves below rearrange.
    auto xs = [&] {
        QList<double> out;
        for (const LabelRecord& l : doc.labels)
            out << l.x;
        return out;
    };
    RemoveLabel(doc, 2, false);
    EXPECT_EQ(xs(), (QList<double>{1, 3, 4}));
    EXPECT_EQ(doc.spaces[1].labelCount, 3);
    // MoveToEnd takes the index of the label: index 1 (x 1) goes after x 3 and x 4.
    MoveToEnd(doc, ObjectKind::Label, 1);
    EXPECT_EQ(xs(), (QList<double>{3, 4, 1}));
    // Index 3 now holds the x 1 label; moving it to the start restores 1, 3, 4.
    MoveToStart(doc, ObjectKind::Label, 3);
    EXPECT_EQ(xs(), (QList<double>{1, 3, 4}));
    // Moving the last label to the end and the first to the start changes nothing.
    MoveToEnd(doc, ObjectKind::Label, 3);
    MoveToStart(doc, ObjectKind::Label, 1);
    EXPECT_EQ(xs(), (QList<double>{1, 3, 4}));
}

TEST(DocumentModel, AddOperationsRefuseAtCapacity)
{
    Document doc;
    for (int i = 0; i < MaxObjectsPerSpace; ++i)
        ASSERT_TRUE(AddPoint(doc, PointRecord{1}, false));
    EXPECT_EQ(doc.spaces[1].pointCount, 255);  // not a byte that wraps
    EXPECT_FALSE(AddPoint(doc, PointRecord{1}, false));
    EXPECT_FALSE(CopyObjectToSpace(doc, ObjectKind::Point, 1, 1));
    EXPECT_FALSE(AddPoint(doc, PointRecord{2}, false));  // no such space
    AddSpace(doc);
    // Spaces 2 to 4 are filled until the document holds MaxPoints; the inner loop stops at that
    // limit, so the last space filled may be partly empty.
    for (int s = 2; s <= 4; ++s) {
        if (s > doc.spaceCount())
            AddSpace(doc);
        for (int i = 0; i < MaxObjectsPerSpace && doc.pointCount() < MaxPoints; ++i)
            ASSERT_TRUE(AddPoint(doc, PointRecord{s}, false));
    }
    EXPECT_EQ(doc.pointCount(), MaxPoints);
    AddSpace(doc);
    // Space 5 is empty, yet the document-wide limit refuses the point.
    EXPECT_FALSE(AddPoint(doc, PointRecord{5}, false));
    // Duplicating a space whose copies do not fit is refused before anything changes.
    doc.currentSpace = 1;
    // A whole copy is kept so SameContent can show the refused duplicate left everything
    // unchanged.
    const Document before = doc;
    EXPECT_FALSE(DuplicateSpaceCommand(doc));
    EXPECT_TRUE(SameContent(doc, before));
    // Undoing a deletion cannot go past the capacity either: it fails cleanly.
    PushUndo(doc, 6, 1);
    EXPECT_FALSE(Undo(doc));
    EXPECT_EQ(doc.pointCount(), MaxPoints);
}

TEST(DocumentModel, AddNotifiesTheWindow)
{
    Document doc;
    test::RecordingWindow window;
    doc.observer = &window;
    ASSERT_TRUE(AddFunction(doc, FunctionRecord{1}, true));
    // Adding sends the added index and then a redraw, in that order; removing sends only
    // ObjectsChanged.
    EXPECT_EQ(window.calls, (QStringList{"ObjectAdded(1)", "RedrawSpace"}));
    window.calls.clear();
    RemoveFunction(doc, 1, true);
    EXPECT_EQ(window.calls, QStringList{"ObjectsChanged"});
}

TEST(DocumentModel, Utilities)
{
    struct Case {
        const char* text;
        const char* sought;
        bool exact;
        long count;
    };
    // Cases cover overlapping matches (aaa holds aa at positions 0 and 1, count 2),
    // case-insensitive matching when exact is false, empty text, an empty sought string counting
    // 0, and CR LF pairs.
    const Case cases[] = {{"aaa", "aa", true, 2}, {"aAa", "aa", true, 0}, {"aAa", "aa", false, 2},
                          {"", "a", true, 0},    {"abc", "", true, 0},   {"x\r\ny\r\n", "\r\n", true, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(CountOccurrences(QString::fromUtf8(c.text), QString::fromUtf8(c.sought), c.exact), c.count)
            << c.text << " / " << c.sought;
    // Each result is the complement of the colour in 24 bits: 0xFFFFFF minus 0 is 16777215, minus
    // 255 is 16776960, minus 0x123456 is 0xEDCBA9.
    EXPECT_EQ(ContrastColour(0), 16777215);
    EXPECT_EQ(ContrastColour(255), 16776960);
    EXPECT_EQ(ContrastColour(0x123456), 0xEDCBA9);
    QTemporaryDir dir;
    // A folder, a missing path and an empty name all count as absent; only the regular file made
    // below counts.
    EXPECT_FALSE(FileExists(dir.path()));
    EXPECT_FALSE(FileExists(dir.filePath("none")));
    EXPECT_FALSE(FileExists(QString()));
    QFile file(dir.filePath("a.dths"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_TRUE(FileExists(file.fileName()));
}
