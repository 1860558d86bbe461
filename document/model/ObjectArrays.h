#pragma once
// Internal helpers of the document layer: one code path for the four object
// arrays, chosen by ObjectKind, and the record copy an undo entry holds.

#include "document/model/Document.h"

namespace kurvex::detail {

/// Calls `f` with the array of a kind.
template <class Doc, class F>
decltype(auto) VisitArray(Doc& doc, ObjectKind kind, F&& f)
{
    switch (kind) {
    case ObjectKind::Function: return f(doc.functions);
    case ObjectKind::Point: return f(doc.points);
    case ObjectKind::Label: return f(doc.labels);
    case ObjectKind::Region: break;
    }
    return f(doc.regions);
}

/// The record copy of an undo entry for the record type of an array.
inline FunctionRecord& CopyIn(UndoEntry& e, const FunctionRecord*) { return e.function; }
inline PointRecord& CopyIn(UndoEntry& e, const PointRecord*) { return e.point; }
inline LabelRecord& CopyIn(UndoEntry& e, const LabelRecord*) { return e.label; }
inline RegionRecord& CopyIn(UndoEntry& e, const RegionRecord*) { return e.region; }
inline const FunctionRecord& CopyIn(const UndoEntry& e, const FunctionRecord*) { return e.function; }
inline const PointRecord& CopyIn(const UndoEntry& e, const PointRecord*) { return e.point; }
inline const LabelRecord& CopyIn(const UndoEntry& e, const LabelRecord*) { return e.label; }
inline const RegionRecord& CopyIn(const UndoEntry& e, const RegionRecord*) { return e.region; }

template <class T>
T& CopyOf(UndoEntry& e) { return CopyIn(e, static_cast<const T*>(nullptr)); }
template <class T>
const T& CopyOf(const UndoEntry& e) { return CopyIn(e, static_cast<const T*>(nullptr)); }

/// Kinds of the history: 1 + 3 * object kind is its addition, +1 its edit, +2 its deletion.
inline int AddKind(ObjectKind k) { return 1 + 3 * static_cast<int>(k); }
inline int EditKind(ObjectKind k) { return AddKind(k) + 1; }
inline int DeleteKind(ObjectKind k) { return AddKind(k) + 2; }
/// The object kind of history kinds 1 to 12.
inline ObjectKind KindOfEntry(int kind) { return static_cast<ObjectKind>((kind - 1) / 3); }

/// The document-wide capacity of a kind.
inline int Capacity(ObjectKind kind)
{
    switch (kind) {
    case ObjectKind::Function: return MaxFunctions;
    case ObjectKind::Point: return MaxPoints;
    case ObjectKind::Label: return MaxLabels;
    case ObjectKind::Region: break;
    }
    return MaxRegions;
}

/// Number of objects of a kind in space s.
int CountInSpace(const Document& doc, ObjectKind kind, int s);

/// Moves entry `from` of a kind's array to position `to`, the others keeping their order.
void MoveObject(Document& doc, ObjectKind kind, int from, int to);

/// Inserts space `record` at index s; objects of spaces s and later follow it up.
void InsertSpace(Document& doc, int s, const SpaceRecord& record);

/// A fresh space record as ResetSpace gives it, named for index n.
SpaceRecord DefaultSpace(const Document& doc, int n, int planeKindBefore);

/// Asks the window to show the spaces again after a change of the space list.
void NotifySpacesChanged(Document& doc);

} // namespace kurvex::detail
