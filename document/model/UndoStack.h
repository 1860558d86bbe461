#pragma once
// The undo and redo histories of a document. Every user command records what
// it changes as one entry; undoing an entry applies its inverse and records
// that on the redo stack, redoing does the converse. Each stack keeps at most
// 254 entries, counted in commands: a command that changes many records (a
// space deleted with its objects, a group deleted) is one entry.
//
// A deleted object or parameter comes back at its old index, never at the
// end of its array: the entries below it on the stack name records by their
// index (an addition by the count after adding), so anything else would make
// a later undo take back the wrong record.

#include "document/model/Document.h"

#include <QString>

namespace kurvex {

/// Entries one stack keeps; a further push drops the oldest.
constexpr int MaxUndoEntries = 254;

/// The typed text of a kind on the undo stack (`redoColumn` false) or the redo stack.
const char* UndoTypedText(int kind, bool redoColumn);

/// Records an entry of `kind` on the undo stack: for an edit or deletion the
/// record at `index` (the tree's selected record when negative), for an
/// addition the present count, for 14 and 15 the current space, for 19 the
/// properties. `clearRedo` is true for every user command: it empties the
/// redo stack and counts as a change of the document.
void PushUndo(Document& doc, int kind, int index, bool clearRedo = true);

/// The same on the redo stack, with the texts of the redo column.
void PushRedo(Document& doc, int kind, int index);

/// Records a prepared entry as one user command (or into the open group).
void PushCommandEntry(Document& doc, UndoEntry entry);

/// Opens a group: the entries pushed until EndUndoGroup become one entry of
/// `kind`. Groups nest; only the outermost one is recorded.
void BeginUndoGroup(Document& doc, int kind);
/// Closes the group; an empty group records nothing.
void EndUndoGroup(Document& doc);

/// Takes back the top undo entry. False when there is none or it could not be
/// applied (then the undo stack is emptied and the document left as it was).
bool Undo(Document& doc);
/// Does the top redo entry again; the same rules.
bool Redo(Document& doc);

/// Applies one entry to the document and fills `inverse` with the entry that
/// takes it back (kind, index, copies; not its text). False, with the
/// document unchanged, when the entry does not fit the document.
bool ApplyEntry(Document& doc, const UndoEntry& entry, UndoEntry& inverse);

/// The undo button's tooltip: the converted text naming the top entry, or
/// the converted "Kho6ng the63 thu75c hie65n" when the stack is empty.
QString UndoTooltip(const Document& doc);
/// The redo button's tooltip.
QString RedoTooltip(const Document& doc);

} // namespace kurvex
