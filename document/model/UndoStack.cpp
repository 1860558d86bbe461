/*
 * Keeps a document's undo and redo stacks of UndoEntry records and applies them. MakeEntry
 * snapshots what a command is about to change, and PushUndo or PushCommandEntry stamp it with its
 * text and the document's changeId before pushing it. Undo and Redo both run Step, which pops the
 * top entry, applies it through ApplyEntry and pushes the inverse that this produced onto the
 * other stack. ApplyEntry handles the group, reorder and space-swap shapes itself and hands single
 * entries to ApplySingle, which sends kinds 1 to 12 to ApplyObjectEntry and handles spaces,
 * parameters and info by kind number. Stacks and records are indexed from 1, with the top of a
 * stack at its Count, and open groups collect entries in doc.pendingGroup.
 */
#include "document/model/UndoStack.h"

#include "document/model/ObjectArrays.h"
#include "document/text/VniText.h"

namespace kurvex {

using namespace detail;

namespace {

// The texts of the nineteen kinds, typed form: undo column, redo column.
const char* const Texts[19][2] = {
    {"The6m ha2m so61", "Xo1a ha2m so61"},
    {"Su73a d9o63i ha2m so61", "Su73a d9o63i ha2m so61"},
    {"Xo1a ha2m so61", "The6m ha2m so61"},
    {"The6m d9ie63m", "Xo1a d9ie63m"},
    {"Su73a d9o63i d9ie63m", "Su73a d9o63i d9ie63m"},
    {"Xo1a d9ie63m", "The6m d9ie63m"},
    {"Che2n nha4n, d9oa5n va8n ba3n", "Xo1a nha4n, d9oa5n va8n ba3n"},
    {"Su73a d9o63i nha4n, d9oa5n va8n ba3n", "Su73a d9o63i nha4n, d9oa5n va8n ba3n"},
    {"Xo1a nha4n, d9oa5n va8n ba3n", "Che2n nha4n, d9oa5n va8n ba3n"},
    {"Du75ng mie62n pha83ng, kho61i tro2n xoay", "Xo1a mie62n pha83ng, kho61i tro2n xoay"},
    {"Su73a d9o63i mie62n pha83ng, kho61i tro2n xoay", "Su73a d9o63i mie62n pha83ng, kho61i tro2n xoay"},
    {"Xo1a mie62n pha83ng, kho61i tro2n xoay", "Du75ng mie62n pha83ng, kho61i tro2n xoay"},
    {"The6m kho6ng gian", "Xo1a kho6ng gian"},
    {"Su73a d9o63i kho6ng gian", "Su73a d9o63i kho6ng gian"},
    {"Xo1a kho6ng gian", "The6m kho6ng gian"},
    {"The6m tham so61", "Xo1a tham so61"},
    {"Su73a d9o63i tham so61", "Su73a d9o63i tham so61"},
    {"Xo1a tham so61", "The6m tham so61"},
    {"Thay d9o63i tho6ng tin ta2i lie65u", "Thay d9o63i tho6ng tin ta2i lie65u"},
};

// Kinds 1 to 12 carry a copy of one object record; 13 to 15 concern spaces, 16 to 18 parameters
// and 19 the document info.
bool ObjectEntry(int kind) { return kind >= 1 && kind <= 12; }

/// Pushes onto a stack, dropping the oldest entry when it is full.
void PushLimited(RecordArray<UndoEntry>& stack, UndoEntry entry)
{
    // Index 1 is the bottom of the stack, so the oldest entry goes: pushing onto 254 entries
    // removes one and appends one, leaving 254.
    if (stack.Count() >= MaxUndoEntries)
        stack.Remove(1);
    stack.Append(std::move(entry));
}

/// Fills an entry of `kind` from the document's present state.
UndoEntry MakeEntry(Document& doc, int kind, int index)
{
    UndoEntry e;
    e.kind = kind;
    if (ObjectEntry(kind)) {
        const ObjectKind objectKind = KindOfEntry(kind);
        const bool addition = kind == AddKind(objectKind);
        if (addition) {
            // An addition records only the present count; undoing it removes the record at that
            // index, which is the new record when the entry is pushed right after the addition.
            e.index = ObjectCount(doc, objectKind);
        } else {
            // A negative index means the record selected in the observer's tree; without an
            // observer the negative index is stored as it is.
            if (index < 0 && doc.observer)
                index = doc.observer->SelectedRecordIndex();
            e.index = index;
            // VisitArray picks the array of objectKind and CopyOf<T> the entry's slot for that
            // record type; an index that is not valid leaves the slot as default-constructed.
            VisitArray(doc, objectKind, [&](auto& array) {
                using T = std::decay_t<decltype(array[0])>;
                if (array.Valid(index))
                    CopyOf<T>(e) = array[index];
            });
        }
    } else if (kind == 13) {
        // A positive index is kept as given; otherwise the present space count, the index of the
        // last space, is stored.
        e.index = index > 0 ? index : doc.spaceCount();
    } else if (kind == 14 || kind == 15) {
        // Kinds 14 and 15 copy the current space whole, whatever index was passed.
        e.index = doc.currentSpace;
        e.space = doc.current();
    } else if (kind == 16) {
        // Like an object addition, a parameter addition stores only the present count.
        e.index = doc.parameterCount();
    } else if (kind == 17 || kind == 18) {
        if (index < 0 && doc.observer)
            index = doc.observer->SelectedRecordIndex();
        e.index = index;
        if (doc.parameters.Valid(index))
            e.parameter = doc.parameters[index];
    } else if (kind == 19) {
        e.info = doc.info;
    }
    return e;
}

QString EntryText(int kind, bool redoColumn)
{
    return DisplayText(UndoTypedText(kind, redoColumn));
}

// An addition is taken back by removing the record and keeping a copy, so its inverse is a
// deletion; an edit swaps the stored copy with the present record; a deletion is reinserted and
// becomes an addition. Every check comes before the first change, so false means nothing was
// touched.
template <class T>
bool ApplyObjectEntry(Document& doc, RecordArray<T>& array, const UndoEntry& e, UndoEntry& inv)
{
    const ObjectKind kind = KindOfEntry(e.kind);
    const T& copy = CopyOf<T>(e);
    if (e.kind == AddKind(kind)) {
        if (!array.Valid(e.index))
            return false;
        inv.kind = DeleteKind(kind);
        inv.index = e.index;
        CopyOf<T>(inv) = array[e.index];
        array.Remove(e.index);
        return true;
    }
    if (e.kind == EditKind(kind)) {
        // An edit also needs the copy's space to exist, so a restored record never names a space
        // the document lacks.
        if (!array.Valid(e.index) || !doc.spaces.Valid(copy.space))
            return false;
        inv.kind = e.kind;
        inv.index = e.index;
        CopyOf<T>(inv) = array[e.index];
        array[e.index] = copy;
        return true;
    }
    // A deletion: the copy comes back at its old place, so that the drawing
    // order is the old one and every later entry that names an object by its
    // index (an addition remembers the count after adding) finds it again.
    if (!doc.spaces.Valid(copy.space) || array.Count() >= Capacity(kind) ||
        e.index < 1 || e.index > array.Count() + 1)
        return false;
    // Index Count+1 appends: with 3 records, index 4 goes last and index 2 pushes records 2 and 3
    // up by one; Capacity(kind) bounds the array.
    array.Insert(e.index, copy);
    inv.kind = AddKind(kind);
    inv.index = e.index;
    return true;
}

bool ApplySingle(Document& doc, const UndoEntry& e, UndoEntry& inv)
{
    if (ObjectEntry(e.kind))
        return VisitArray(doc, KindOfEntry(e.kind),
                          [&](auto& array) { return ApplyObjectEntry(doc, array, e, inv); });
    switch (e.kind) {
    case 13: // a space was added: remove it with whatever it holds
        if (!doc.spaces.Valid(e.index))
            return false;
        // The entry RemoveSpace returns becomes the inverse whole, so redoing replays whatever
        // that entry recorded.
        inv = RemoveSpace(doc, e.index);
        // otherIndex names the space to make current again; if it no longer exists, the current
        // space is left for Step to check.
        if (doc.spaces.Valid(e.otherIndex))
            doc.currentSpace = e.otherIndex;
        return true;
    case 14:
        if (!doc.spaces.Valid(e.index))
            return false;
        inv.kind = 14;
        inv.index = e.index;
        inv.space = doc.spaces[e.index];
        doc.spaces[e.index] = e.space;
        return true;
    case 15: { // a space was removed: it comes back at its index with its objects
        // Taken before the space comes back, so that redoing this restore can return to the space
        // that was current after the removal.
        const int currentAfter = doc.currentSpace;
        // An onlySpace entry expects exactly one space and overwrites it rather than inserting a
        // second; its inverse then names index 1.
        if (e.onlySpace) {
            if (doc.spaceCount() != 1)
                return false;
            doc.spaces[1] = e.space;
        } else {
            if (e.index < 1 || e.index > doc.spaceCount() + 1 || doc.spaceCount() >= MaxSpaces)
                return false;
            InsertSpace(doc, e.index, e.space);
        }
        // The steps run last first once the space exists again, so object records that name it
        // pass the space check in ApplyObjectEntry; their results and inverses are discarded.
        for (auto step = e.steps.rbegin(); step != e.steps.rend(); ++step) {
            UndoEntry ignored;
            ApplyEntry(doc, *step, ignored);
        }
        inv.kind = 13;
        inv.index = e.onlySpace ? 1 : e.index;
        inv.otherIndex = currentAfter;
        // e.otherIndex becomes current when it names a space; otherwise the restored space does.
        doc.currentSpace = doc.spaces.Valid(e.otherIndex) ? e.otherIndex : inv.index;
        return true;
    }
    case 16:
        if (!doc.parameters.Valid(e.index))
            return false;
        // Undoing an addition removes the parameter and keeps a copy, so the inverse is a deletion
        // (18) that can reinsert it.
        inv.kind = 18;
        inv.index = e.index;
        inv.parameter = doc.parameters[e.index];
        doc.parameters.Remove(e.index);
        return true;
    case 17:
        if (!doc.parameters.Valid(e.index))
            return false;
        inv.kind = 17;
        inv.index = e.index;
        inv.parameter = doc.parameters[e.index];
        doc.parameters[e.index] = e.parameter;
        return true;
    case 18: // a parameter comes back at its place, as objects do
        // Count+1 is allowed so a parameter removed from the end goes back last; MaxParameters
        // bounds the array.
        if (doc.parameterCount() >= MaxParameters || e.index < 1 || e.index > doc.parameterCount() + 1)
            return false;
        doc.parameters.Insert(e.index, e.parameter);
        inv.kind = 16;
        inv.index = e.index;
        return true;
    case 19:
        // The info has no index to check, so kind 19 always applies.
        inv.kind = 19;
        inv.info = doc.info;
        doc.info = e.info;
        return true;
    default:
        return false;
    }
}

// True when the entry, or a step at any depth, has a kind from 13 to 15; Step rebuilds the space
// list only then.
bool TouchesSpaces(const UndoEntry& e)
{
    if (e.kind >= 13 && e.kind <= 15)
        return true;
    for (const UndoEntry& step : e.steps)
        if (TouchesSpaces(step))
            return true;
    return false;
}

/// Undo and Redo: apply the top of `from`, record the inverse on `to`.
bool Step(Document& doc, RecordArray<UndoEntry>& from, RecordArray<UndoEntry>& to, bool toRedoColumn)
{
    if (from.Count() == 0)
        return false;
    // A copy, because the top entry is removed from the stack on the next line.
    const UndoEntry entry = from[from.Count()];
    from.Remove(from.Count());
    UndoEntry inverse;
    if (!ApplyEntry(doc, entry, inverse)) {
        // The popped entry is lost and the stack below it is emptied, since those entries were
        // recorded against the state this one failed to restore.
        from.Clear();
        return false;
    }
    // The inverse is named from the column of the stack it goes to: Undo passes true, so an undone
    // command shows its redo-column text.
    inverse.text = EntryText(inverse.kind, toRedoColumn);
    // The inverse keeps the changeId of the state it would take back, and the document returns to
    // the id it had before the entry's command. Each state reached again therefore carries its
    // earlier id.
    inverse.stateBefore = doc.changeId;
    PushLimited(to, std::move(inverse));
    doc.changeId = entry.stateBefore;
    // Taking back a space addition can remove the current space; the first space is the fallback.
    if (!doc.spaces.Valid(doc.currentSpace))
        doc.currentSpace = 1;
    RecountObjects(doc);
    if (doc.observer) {
        // The view is reloaded and redrawn after every successful step, but the space list only
        // when spaces changed.
        if (TouchesSpaces(entry))
            doc.observer->RebuildSpaceList();
        doc.observer->LoadView(true);
        doc.observer->RedrawSpace();
    }
    return true;
}

} // namespace

const char* UndoTypedText(int kind, bool redoColumn)
{
    // Kinds are 1-based row numbers of Texts; column 1 holds the redo texts.
    if (kind < 1 || kind > 19)
        return "";
    return Texts[kind - 1][redoColumn ? 1 : 0];
}

void PushCommandEntry(Document& doc, UndoEntry entry)
{
    if (doc.groupDepth > 0) {
        // Inside a group the entry is only collected; the text, changeId, clearing of redo and
        // change mark happen once for the whole group when EndUndoGroup pushes it.
        doc.pendingGroup.steps.push_back(std::move(entry));
        return;
    }
    entry.text = EntryText(entry.kind, false);
    entry.stateBefore = doc.changeId;
    PushLimited(doc.undoStack, std::move(entry));
    // After a new command the redo entries describe states that can no longer be reached, so they
    // are dropped.
    doc.redoStack.Clear();
    MarkChanged(doc);
}

void PushUndo(Document& doc, int kind, int index, bool clearRedo)
{
    UndoEntry entry = MakeEntry(doc, kind, index);
    if (clearRedo) {
        PushCommandEntry(doc, std::move(entry));
        return;
    }
    // Without clearRedo the entry bypasses any open group, keeps the redo stack and does not mark
    // the document changed.
    entry.text = EntryText(kind, false);
    entry.stateBefore = doc.changeId;
    PushLimited(doc.undoStack, std::move(entry));
}

void PushRedo(Document& doc, int kind, int index)
{
    // Unlike PushUndo, this never clears the other stack, joins a group or marks a change.
    UndoEntry entry = MakeEntry(doc, kind, index);
    entry.text = EntryText(kind, true);
    entry.stateBefore = doc.changeId;
    PushLimited(doc.redoStack, std::move(entry));
}

void BeginUndoGroup(Document& doc, int kind)
{
    // Post-increment: only the call that opens the outermost group resets pendingGroup and sets
    // its kind; nested calls only deepen the count, so their kinds are dropped.
    if (doc.groupDepth++ == 0) {
        doc.pendingGroup = UndoEntry();
        doc.pendingGroup.kind = kind;
        doc.pendingGroup.shape = UndoShape::Group;
    }
}

void EndUndoGroup(Document& doc)
{
    // An End with no open group is ignored; inner Ends only lower the depth.
    if (doc.groupDepth == 0 || --doc.groupDepth > 0)
        return;
    UndoEntry group = std::move(doc.pendingGroup);
    // Reset after the move, since a moved-from vector is valid but unspecified and the next group
    // must start with no steps.
    doc.pendingGroup = UndoEntry();
    if (!group.steps.empty())
        PushCommandEntry(doc, std::move(group));
}

bool ApplyEntry(Document& doc, const UndoEntry& e, UndoEntry& inv)
{
    // Reset first so no field from a previous use of inv leaks into the inverse.
    inv = UndoEntry();
    switch (e.shape) {
    case UndoShape::Group: {
        inv.kind = e.kind;
        inv.shape = UndoShape::Group;
        // Last step first; the inverses, in the order made, form the inverse
        // group, which is again taken back last first.
        for (auto step = e.steps.rbegin(); step != e.steps.rend(); ++step) {
            UndoEntry stepInverse;
            if (!ApplyEntry(doc, *step, stepInverse)) {
                // A failed step rolls back the inverses made so far, last first, leaving the
                // document as it was: steps A, B, C run as C, B, A, and if A fails, B' then C' are
                // applied.
                for (auto done = inv.steps.rbegin(); done != inv.steps.rend(); ++done) {
                    UndoEntry ignored;
                    ApplyEntry(doc, *done, ignored);
                }
                return false;
            }
            inv.steps.push_back(std::move(stepInverse));
        }
        return true;
    }
    case UndoShape::Reorder: {
        if (!ObjectEntry(e.kind))
            return false;
        const ObjectKind kind = KindOfEntry(e.kind);
        const int count = ObjectCount(doc, kind);
        // Both indices must lie from 1 to the object count; the inverse swaps them, so
        // MoveObject(..., 2, 5) is taken back by MoveObject(..., 5, 2).
        if (e.index < 1 || e.index > count || e.otherIndex < 1 || e.otherIndex > count)
            return false;
        MoveObject(doc, kind, e.index, e.otherIndex);
        inv = e;
        inv.steps.clear();
        std::swap(inv.index, inv.otherIndex);
        return true;
    }
    case UndoShape::SpaceSwap:
        if (!doc.spaces.Valid(e.index) || !doc.spaces.Valid(e.otherIndex))
            return false;
        // A swap is its own inverse, so the same two indices are recorded.
        SwapSpaces(doc, e.index, e.otherIndex);
        inv.kind = e.kind;
        inv.shape = UndoShape::SpaceSwap;
        inv.index = e.index;
        inv.otherIndex = e.otherIndex;
        return true;
    case UndoShape::Single:
        break;
    }
    return ApplySingle(doc, e, inv);
}

bool Undo(Document& doc)
{
    return Step(doc, doc.undoStack, doc.redoStack, true);
}

bool Redo(Document& doc)
{
    return Step(doc, doc.redoStack, doc.undoStack, false);
}

QString UndoTooltip(const Document& doc)
{
    if (doc.undoCount() == 0)
        return DisplayText("Kho6ng the63 thu75c hie65n");
    // The tooltip uses the text stored on the top entry, which was set for that stack's column
    // when it was pushed.
    return DisplayText("Hu3y bo3 thao ta1c tru7o71c ''") + doc.undoStack[doc.undoCount()].text +
           DisplayText("''");
}

QString RedoTooltip(const Document& doc)
{
    if (doc.redoCount() == 0)
        return DisplayText("Kho6ng the63 thu75c hie65n");
    return DisplayText("La2m la5i thao ta1c tru7o71c ''") + doc.redoStack[doc.redoCount()].text +
           DisplayText("''");
}

} // namespace kurvex
