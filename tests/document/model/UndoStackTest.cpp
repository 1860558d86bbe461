/*
 * Tests the document's undo and redo history. Each kind of editing command is run on a rich sample
 * document, undone and redone, and the document is compared whole with SameContent. Further tests
 * check the size limit of the history, that a new command empties redo, how the saved flag follows
 * undo and redo, and what happens when an entry no longer fits the document. Tooltip texts are
 * checked, and PushUndo is checked with a negative index, where it reads the selection from the
 * observer.
 */
#include "tests/document/DocumentSamples.h"

#include "document/model/UndoStack.h"
#include "document/text/VniText.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kurvex;

namespace {

/// Three spaces with objects of every kind spread over them.
Document Rich()
{
    // Adds a third space to test::FullDocument. The loops then put two functions, points, labels
    // and regions in each of the three spaces. For s = 2 and k = 1 the function formula is "x+21"
    // and the point name is "P21".
    Document doc = test::FullDocument();
    SpaceRecord third;
    third.name = QStringLiteral("Ba");
    doc.spaces.Append(third);
    for (int s = 1; s <= 3; ++s) {
        for (int k = 0; k < 2; ++k) {
            FunctionRecord f;
            f.space = s;
            f.formula = QStringLiteral("x+%1%2").arg(s).arg(k);
            doc.functions.Append(f);
            doc.points.Append(PointRecord{s, double(s), double(k), QStringLiteral("P%1%2").arg(s).arg(k)});
            LabelRecord l;
            l.space = s;
            l.text = StoreLabelText(QStringLiteral("nhãn %1").arg(s));
            doc.labels.Append(l);
            RegionRecord g;
            g.space = s;
            // The region reuses its function's formula, so every region in the sample refers to a
            // formula that exists in the same space.
            g.formula1 = f.formula;
            doc.regions.Append(g);
        }
    }
    // The middle of the three spaces is current, the same as Command::current's default, so space
    // commands act on space 2 unless an entry says otherwise.
    doc.currentSpace = 2;
    // Runs once, after all the records have been appended directly rather than through AddFunction
    // and the other add commands.
    RecountObjects(doc);
    return doc;
}

// One undoable action: a label for SCOPED_TRACE, the action to run on the document, and the space
// that is made current before it runs.
struct Command {
    const char* what;
    std::function<void(Document&)> run;
    int current = 2;  ///< the current space before the command
};

} // namespace

// Each command, undone, gives back the whole document; redone, the whole
// document after the command. One entry per command.
TEST(UndoRedo, EveryKindRestoresTheWholeDocument)
{
    // Record indices start at 1, so passing a count such as d.functionCount() deletes the last
    // record. The "14 edit space" entry has no helper: it pushes kind 14 with index 0 before it
    // changes the current space by hand. The three "15" entries differ only in the current space
    // (2, 1 and 3), so they cover deleting the middle, first and last of three spaces.
    const Command commands[] = {
        {"1 add function", [](Document& d) { FunctionRecord f; f.space = 2; ASSERT_TRUE(AddFunction(d, f, true)); }},
        {"2 edit function", [](Document& d) { FunctionRecord f = d.functions[3]; f.formula = "sin(x)"; f.space = 3; ReplaceFunction(d, 3, f, true); }},
        {"3 delete last function", [](Document& d) { DeleteObjectCommand(d, ObjectKind::Function, d.functionCount()); }},
        {"4 add point", [](Document& d) { ASSERT_TRUE(AddPoint(d, PointRecord{1, 5, 6, "Q"}, true)); }},
        {"5 edit point", [](Document& d) { PointRecord p = d.points[2]; p.name = "\"R\""; ReplacePoint(d, 2, p, true); }},
        {"6 delete last point", [](Document& d) { DeleteObjectCommand(d, ObjectKind::Point, d.pointCount()); }},
        {"7 add label", [](Document& d) { LabelRecord l; l.space = 3; ASSERT_TRUE(AddLabel(d, l, true)); }},
        {"8 edit label", [](Document& d) { LabelRecord l = d.labels[1]; l.rotation = 90; ReplaceLabel(d, 1, l, true); }},
        {"9 delete last label", [](Document& d) { DeleteObjectCommand(d, ObjectKind::Label, d.labelCount()); }},
        {"10 add region", [](Document& d) { RegionRecord g; g.space = 1; ASSERT_TRUE(AddRegion(d, g, true)); }},
        {"11 edit region", [](Document& d) { RegionRecord g = d.regions[4]; g.solid = 1; ReplaceRegion(d, 4, g, true); }},
        {"12 delete last region", [](Document& d) { DeleteObjectCommand(d, ObjectKind::Region, d.regionCount()); }},
        {"13 add space", [](Document& d) { ASSERT_TRUE(AddSpace(d)); }},
        {"14 edit space", [](Document& d) { PushUndo(d, 14, 0); d.current().name = "Mới"; d.current().zoomLevel = 3; }},
        {"15 delete a middle space", [](Document& d) { DeleteSpaceCommand(d); }},
        {"15 delete the first space", [](Document& d) { DeleteSpaceCommand(d); }, 1},
        {"15 delete the last space", [](Document& d) { DeleteSpaceCommand(d); }, 3},
        {"16 add parameter", [](Document& d) { ASSERT_TRUE(AddParameter(d, ParameterRecord{"b", 4, {}, -2, 2}, true)); }},
        {"17 edit parameter", [](Document& d) { ReplaceParameter(d, 1, ParameterRecord{"m", 9, {}, 0.5, 1}, true); }},
        {"18 delete last parameter", [](Document& d) { RemoveParameter(d, d.parameterCount(), true); }},
        {"19 properties", [](Document& d) { DocumentInfo i = d.info; i.author = "Bình"; i.decimals = 0; ChangeInfo(d, i, true); }},
        {"duplicate space", [](Document& d) { ASSERT_TRUE(DuplicateSpaceCommand(d)); }},
        {"move space up", [](Document& d) { ASSERT_TRUE(MoveSpaceCommand(d, -1)); }},
        {"move space down", [](Document& d) { ASSERT_TRUE(MoveSpaceCommand(d, +1)); }},
        {"bring to front", [](Document& d) { ASSERT_TRUE(BringToFrontCommand(d, ObjectKind::Point, 2)); }},
        {"send to back", [](Document& d) { ASSERT_TRUE(SendToBackCommand(d, ObjectKind::Label, 5)); }},
        {"delete a group", [](Document& d) { DeleteGroupCommand(d, {ObjectKind::Function}); }},
        {"delete all groups", [](Document& d) { DeleteGroupCommand(d, {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label, ObjectKind::Region}); }},
        {"move to another space", [](Document& d) { ASSERT_TRUE(MoveObjectToSpace(d, ObjectKind::Region, 1, 3)); }},
        {"copy to another space", [](Document& d) { ASSERT_TRUE(CopyObjectToSpace(d, ObjectKind::Label, 1, 3)); }},
    };
    for (const Command& c : commands) {
        // The same assertions run for every command, so a failure is labelled with the command's
        // text.
        SCOPED_TRACE(c.what);
        // A fresh copy for each command keeps one command's history and changes out of the next.
        Document doc = Rich();
        doc.currentSpace = c.current;
        const Document before = doc;
        c.run(doc);
        const Document after = doc;
        // Fails if the command left the content unchanged. Without this check, the undo and redo
        // comparisons below would pass without proving anything.
        ASSERT_FALSE(SameContent(after, before));
        // Compound commands such as deleting all groups must also leave exactly one entry.
        EXPECT_EQ(doc.undoCount(), 1);
        ASSERT_TRUE(Undo(doc));
        EXPECT_TRUE(SameContent(doc, before));
        EXPECT_EQ(doc.undoCount(), 0);
        EXPECT_EQ(doc.redoCount(), 1);
        ASSERT_TRUE(Redo(doc));
        EXPECT_TRUE(SameContent(doc, after));
        // And once more, through the entries that undo and redo recorded.
        ASSERT_TRUE(Undo(doc));
        EXPECT_TRUE(SameContent(doc, before));
        ASSERT_TRUE(Redo(doc));
        EXPECT_TRUE(SameContent(doc, after));
    }
}

// Index 1 is the first function, so the record has to return in front of the others for the
// content to match the state before the deletion.
TEST(UndoRedo, UndoneDeletionComesBackAtItsPlace)
{
    Document doc = Rich();
    const Document before = doc;
    DeleteObjectCommand(doc, ObjectKind::Function, 1);
    const Document deleted = doc;
    ASSERT_TRUE(Undo(doc));
    EXPECT_TRUE(SameContent(doc, before));
    ASSERT_TRUE(Redo(doc));
    EXPECT_TRUE(SameContent(doc, deleted));
}

TEST(UndoRedo, RemovingTheOnlySpaceIsUndoneWithItsObjects)
{
    // A default Document already has one space at index 1.
    Document doc;
    doc.spaces[1].name = QStringLiteral("Riêng");
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 1, 1, "A"}, false));
    const Document before = doc;
    // Deleting the only space leaves one new space with a default name and no points. Undo must
    // bring back the named space together with its point.
    DeleteSpaceCommand(doc);
    EXPECT_EQ(doc.spaceCount(), 1);
    EXPECT_EQ(doc.spaces[1].name, QStringLiteral("Khong gian 1"));
    EXPECT_EQ(doc.pointCount(), 0);
    ASSERT_TRUE(Undo(doc));
    EXPECT_TRUE(SameContent(doc, before));
}

TEST(UndoRedo, HistoryKeeps254Commands)
{
    Document doc;
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(ReplaceParameter(doc, 1, ParameterRecord{"m", double(i), {}, -1, 1}, true));
    EXPECT_EQ(doc.undoCount(), MaxUndoEntries);
    // The oldest entries were dropped: entry 1 is the 47th change, which set 46.
    EXPECT_EQ(doc.undoStack[1].parameter.value, 45);
    // Undoing everything steps back to the oldest state still held, and moves all 254 entries to
    // redo.
    while (Undo(doc)) {
    }
    EXPECT_EQ(doc.parameters[1].value, 45);
    EXPECT_EQ(doc.redoCount(), MaxUndoEntries);

    // A compound command counts once, however many records it changed.
    Document rich = Rich();
    DeleteGroupCommand(rich, {ObjectKind::Function, ObjectKind::Point});
    EXPECT_EQ(rich.undoCount(), 1);
}

TEST(UndoRedo, NewCommandEmptiesRedo)
{
    Document doc;
    ASSERT_TRUE(AddSpace(doc));
    // After undoing the added space, one redo entry remains. The point added next has to discard
    // it.
    ASSERT_TRUE(Undo(doc));
    EXPECT_EQ(doc.redoCount(), 1);
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 0, 0, "A"}, true));
    EXPECT_EQ(doc.redoCount(), 0);
    EXPECT_FALSE(Redo(doc));
}

TEST(UndoRedo, SavedFollowsTheChangesAndComesBackWithUndo)
{
    Document doc;
    EXPECT_TRUE(doc.saved());
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 0, 0, "A"}, true));
    EXPECT_FALSE(doc.saved());
    // From here, saved() depends on the position in the history compared with this mark, not on a
    // flag that any change clears.
    MarkSaved(doc);  // as a save does
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 1, 0, "B"}, true));
    ASSERT_TRUE(AddPoint(doc, PointRecord{1, 2, 0, "C"}, true));
    EXPECT_FALSE(doc.saved());
    ASSERT_TRUE(Undo(doc));
    EXPECT_FALSE(doc.saved());
    ASSERT_TRUE(Undo(doc));
    EXPECT_TRUE(doc.saved());   // back at the saved state
    // One undo past the mark also counts as unsaved, because the content again differs from what
    // was saved.
    ASSERT_TRUE(Undo(doc));
    EXPECT_FALSE(doc.saved());  // before it
    ASSERT_TRUE(Redo(doc));
    EXPECT_TRUE(doc.saved());
    // A view setting is changed directly, not through a command.
    doc.current().showKind[1] = false;
    MarkChanged(doc);           // a change without an undo entry
    EXPECT_FALSE(doc.saved());
}

TEST(UndoRedo, EntryThatNoLongerFitsEmptiesItsStack)
{
    Document doc = Rich();
    // Two entries, kinds 2 and 5. Entry 2 is the later push, the one Undo takes first.
    PushUndo(doc, 2, 1);
    PushUndo(doc, 5, 2);
    doc.undoStack[2].index = 999;  // an index that no longer exists
    const Document before = doc;
    // Undo fails on the bad index and clears both stacks, including the valid older entry, while
    // the content stays as it was.
    EXPECT_FALSE(Undo(doc));
    EXPECT_EQ(doc.undoCount(), 0);
    EXPECT_EQ(doc.redoCount(), 0);
    EXPECT_TRUE(SameContent(doc, before));
}

TEST(UndoRedo, TextsAndTooltips)
{
    Document doc;
    // With both stacks empty, the undo and redo tooltips give the same text.
    EXPECT_EQ(UndoTooltip(doc), DisplayText("Kho6ng the63 thu75c hie65n"));
    EXPECT_EQ(RedoTooltip(doc), DisplayText("Kho6ng the63 thu75c hie65n"));
    ASSERT_TRUE(AddSpace(doc));
    EXPECT_EQ(doc.undoStack[1].text, DisplayText("The6m kho6ng gian"));
    // The undo tooltip wraps the entry's text in its own fixed wording.
    EXPECT_EQ(UndoTooltip(doc), DisplayText("Hu3y bo3 thao ta1c tru7o71c ''The6m kho6ng gian''"));
    ASSERT_TRUE(Undo(doc));
    // Undoing the added space leaves a redo entry of kind 15, the number the command table gives
    // to deleting a space. Its text still names the original action.
    EXPECT_EQ(doc.redoStack[1].kind, 15);
    EXPECT_EQ(RedoTooltip(doc), DisplayText("La2m la5i thao ta1c tru7o71c ''The6m kho6ng gian''"));
    // The second argument picks a different text for the same kind.
    EXPECT_STREQ(UndoTypedText(7, false), "Che2n nha4n, d9oa5n va8n ba3n");
    EXPECT_STREQ(UndoTypedText(7, true), "Xo1a nha4n, d9oa5n va8n ba3n");
}

TEST(UndoRedo, PushUndoTakesTheSelectedRecordForANegativeIndex)
{
    Document doc = Rich();
    test::RecordingWindow window;
    // A negative index in PushUndo stands for the record selected in the observer, here 3.
    window.selected = 3;
    doc.observer = &window;
    PushUndo(doc, 5, -1);
    EXPECT_EQ(doc.undoStack[1].index, 3);
    // Kind 5 entries store the point record itself, a copy of points[3] as it was when pushed.
    EXPECT_EQ(doc.undoStack[1].point, doc.points[3]);
    // Clearing the calls limits the checks to those made by Undo. Undoing a point entry reloads
    // the tree view but does not rebuild the space list.
    window.calls.clear();
    ASSERT_TRUE(Undo(doc));
    EXPECT_TRUE(window.calls.contains("LoadView(tree)"));
    EXPECT_FALSE(window.calls.contains("RebuildSpaceList"));
}
