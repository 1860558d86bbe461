#pragma once
// The one open document and the operations that keep it consistent.
//
// Indexing: every collection is a RecordArray indexed from 1 (see
// DocumentRecords.h): `doc.functions[i]` for i from 1 to `doc.functionCount()`,
// `doc.spaces[s]` for s from 1 to `doc.spaceCount()`, slot 0 being scratch.
// The counts are read from the arrays, so they can never disagree with them.
//
// Saved state: every change gives the document a new change id; undo and redo
// give back the id the document had in that state, so the document is saved
// while its id is the id at the last save (several changes, or an undo back
// to the saved state, are both told correctly). Changes that cancel out
// through other commands (an object added, then deleted) give a new id but
// the saved content: a copy of the document as saved tells those apart, so
// "saved" holds exactly when the document equals the one on disk.
//
// Capacity: the add operations refuse (return false, the caller shows message
// 20) at the document's capacities and at 255 objects of a kind in one space,
// so no path can make a document that cannot be read back.

#include "document/model/DocumentObserver.h"
#include "document/model/DocumentRecords.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kurvex {

struct Document {
    /// A fresh document (ResetDocument's data, without notifications).
    Document();

    QString fileName = UnnamedDocument;
    DocumentInfo info;
    RecordArray<SpaceRecord> spaces;
    int currentSpace = 1;
    RecordArray<FunctionRecord> functions;
    RecordArray<PointRecord> points;
    RecordArray<LabelRecord> labels;
    RecordArray<RegionRecord> regions;
    RecordArray<ParameterRecord> parameters;
    RecordArray<UndoEntry> undoStack;
    RecordArray<UndoEntry> redoStack;

    std::uint64_t changeId = 0;       ///< identifies the present state
    std::uint64_t savedChangeId = 0;  ///< the state at the last save or read
    std::uint64_t lastChangeId = 0;   ///< the last id handed out
    int groupDepth = 0;               ///< open undo groups (BeginUndoGroup)
    UndoEntry pendingGroup;           ///< the entries of the open group

    /// The window to notify after changes; not owned, may be null.
    DocumentObserver* observer = nullptr;
    /// The document as last saved or read (without its histories); shared
    /// between copies, never changed once made (MarkSaved makes a new one).
    std::shared_ptr<const Document> savedCopy;

    int spaceCount() const { return spaces.Count(); }
    int functionCount() const { return functions.Count(); }
    int pointCount() const { return points.Count(); }
    int labelCount() const { return labels.Count(); }
    int regionCount() const { return regions.Count(); }
    int parameterCount() const { return parameters.Count(); }
    int undoCount() const { return undoStack.Count(); }
    int redoCount() const { return redoStack.Count(); }
    /// True while the document has no unsaved changes: no change since the
    /// save, or changes that gave back the saved content.
    bool saved() const;
    SpaceRecord& current() { return spaces[currentSpace]; }
    const SpaceRecord& current() const { return spaces[currentSpace]; }
};

/// The default properties of a new document (author: the logged-on user).
DocumentInfo DefaultDocumentInfo();

/// The data part of the new-document command: one default space, the
/// parameter m (1, range -1 to 1), no objects, empty histories, saved.
void ResetDocument(Document& doc);

/// Gives the current space the defaults; plane kind 2 keeps its origin half
/// a unit inside the lower-left corner.
void ResetSpace(Document& doc);

/// Recomputes every space's four object counts from the arrays.
void RecountObjects(Document& doc);

/// Marks a change that records no undo entry (the document becomes unsaved).
void MarkChanged(Document& doc);

/// The present document becomes the saved one (after a save or a read).
void MarkSaved(Document& doc);

/// Whether one more object of this kind fits in the document and in `space`.
bool CanAddObject(const Document& doc, ObjectKind kind, int space);

/// Number of objects of a kind in the document.
int ObjectCount(const Document& doc, ObjectKind kind);

// ---- Spaces -------------------------------------------------------------

/// Appends a default space named "Khong gian n", makes it current and records
/// undo kind 13. False at 255 spaces (message 20 from the caller).
bool AddSpace(Document& doc);

/// Removes space s with its objects; later spaces move down one place and
/// their objects follow. Removing the only space leaves a fresh "Khong gian 1".
/// Records nothing; returns the entry (kind 15) that restores it all.
UndoEntry RemoveSpace(Document& doc, int s);

/// The delete-space command: removes the current space, one undo entry.
void DeleteSpaceCommand(Document& doc);

/// The duplicate-space command: a copy of the current space with copies of
/// its objects becomes the new last space, one undo entry. False (nothing
/// changed) when a space or any object copy would exceed a capacity.
bool DuplicateSpaceCommand(Document& doc);

/// Moves the current space one place up (-1) or down (+1) together with its
/// objects, one undo entry; false when there is no place to move to.
bool MoveSpaceCommand(Document& doc, int direction);

/// Exchanges spaces a and b and the objects that name them.
void SwapSpaces(Document& doc, int a, int b);

// ---- Objects ------------------------------------------------------------

/// Store the record as the last of its array; undo kind 1, 4, 7 or 10 when
/// `recordUndo`. False (nothing changed) when the capacity is reached or the
/// record's space does not exist.
bool AddFunction(Document& doc, const FunctionRecord& record, bool recordUndo);
bool AddPoint(Document& doc, const PointRecord& record, bool recordUndo);
bool AddLabel(Document& doc, const LabelRecord& record, bool recordUndo);
bool AddRegion(Document& doc, const RegionRecord& record, bool recordUndo);

/// Replace entry i; undo kind 2, 5, 8 or 11 first when `recordUndo`. False
/// when i is not an entry or the record moves to a space that is full.
bool ReplaceFunction(Document& doc, int i, const FunctionRecord& record, bool recordUndo);
bool ReplacePoint(Document& doc, int i, const PointRecord& record, bool recordUndo);
bool ReplaceLabel(Document& doc, int i, const LabelRecord& record, bool recordUndo);
bool ReplaceRegion(Document& doc, int i, const RegionRecord& record, bool recordUndo);

/// Remove entry i (later entries move down, order kept); the caller records undo.
void RemoveFunction(Document& doc, int i, bool rebuildNodes);
void RemovePoint(Document& doc, int i, bool rebuildNodes);
void RemoveLabel(Document& doc, int i, bool rebuildNodes);
void RemoveRegion(Document& doc, int i, bool rebuildNodes);
/// The remove operation of a kind.
void RemoveObject(Document& doc, ObjectKind kind, int i, bool rebuildNodes);

/// Entry i becomes the last of its array (bring to front).
void MoveToEnd(Document& doc, ObjectKind kind, int i);
/// Entry i becomes the first of its array (send to back).
void MoveToStart(Document& doc, ObjectKind kind, int i);

/// The delete command on one object: undo entry, removal.
bool DeleteObjectCommand(Document& doc, ObjectKind kind, int i);
/// Bring to front and send to back, with an undo entry that restores the old order.
bool BringToFrontCommand(Document& doc, ObjectKind kind, int i);
bool SendToBackCommand(Document& doc, ObjectKind kind, int i);
/// Removes every object of these kinds in the current space, one undo entry.
void DeleteGroupCommand(Document& doc, const std::vector<ObjectKind>& kinds);
/// Moves object i to space s (undo: an edit). False when s is full or does not exist.
bool MoveObjectToSpace(Document& doc, ObjectKind kind, int i, int s);
/// Appends a copy of object i in space s (undo: an addition). False at capacity.
bool CopyObjectToSpace(Document& doc, ObjectKind kind, int i, int s);

// ---- Parameters and properties -------------------------------------------

/// Appends a parameter (undo kind 16); false at 255 parameters.
bool AddParameter(Document& doc, const ParameterRecord& record, bool recordUndo);
/// Replaces parameter i (undo kind 17 first).
bool ReplaceParameter(Document& doc, int i, const ParameterRecord& record, bool recordUndo);
/// Removes parameter i, later ones moving down (undo kind 18 first).
bool RemoveParameter(Document& doc, int i, bool recordUndo);
/// Sets the document properties (undo kind 19 first).
void ChangeInfo(Document& doc, const DocumentInfo& info, bool recordUndo);

// ---- Utilities -------------------------------------------------------------

/// The colour whose red, green and blue are 255 minus those of `colour`.
std::int32_t ContrastColour(std::int32_t colour);
/// True when the path names an existing file that is not a folder.
bool FileExists(const QString& path);
/// Occurrences of `sought` in `text`, overlapping ones counted.
long CountOccurrences(const QString& text, const QString& sought, bool exactCase);

/// Equal documents apart from the histories, the saved state and the observer.
bool SameContent(const Document& a, const Document& b);

} // namespace kurvex
