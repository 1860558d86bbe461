/*
 * Implements the document model: the spaces, the four 1-based object arrays whose records name
 * their space by index, the parameters and the document info, plus the change-id and saved-copy
 * bookkeeping. Object edits go through the AddObject, ReplaceObject and RemoveFrom templates,
 * which keep the per-kind counters in each SpaceRecord in step and tell the optional observer.
 * Commands that add, remove, duplicate or swap spaces renumber the objects' space indices, then
 * recount or notify and push one undo entry. Whether the document is saved is decided by comparing
 * change ids first and then, when they differ, by comparing content with the copy taken at the
 * last save.
 */
#include "document/model/Document.h"

#include "document/model/ObjectArrays.h"
#include "document/model/UndoStack.h"

#include <QFileInfo>
#include <QtGlobal>

namespace kurvex {

using namespace detail;

namespace {

QString SpaceName(int n)
{
    return QStringLiteral("Khong gian ") + QString::number(n);
}

// The observer is optional; every notification passes through here, so a document with no observer
// is changed without any calls.
void Notify(Document& doc, auto&& call)
{
    if (doc.observer)
        call(*doc.observer);
}

template <class T>
bool AddObject(Document& doc, ObjectKind kind, RecordArray<T>& array, const T& record, bool recordUndo)
{
    // Fails with nothing changed when the space is invalid, when the kind's document capacity is
    // reached, or when the space already holds its limit of the kind.
    if (!doc.spaces.Valid(record.space) || !CanAddObject(doc, kind, record.space))
        return false;
    // The appended object's index is Count(), and both the observer and the undo entry receive
    // that index. The undo entry is pushed after the append.
    array.Append(record);
    SpaceRecord& space = doc.spaces[record.space];
    // Only the counter of the object's own space goes up, so no full recount is needed.
    switch (kind) {
    case ObjectKind::Function: ++space.functionCount; break;
    case ObjectKind::Point: ++space.pointCount; break;
    case ObjectKind::Label: ++space.labelCount; break;
    case ObjectKind::Region: ++space.regionCount; break;
    }
    Notify(doc, [&](DocumentObserver& o) { o.ObjectAdded(kind, array.Count()); });
    if (recordUndo)
        PushUndo(doc, AddKind(kind), array.Count());
    if (kind == ObjectKind::Function)
        Notify(doc, [](DocumentObserver& o) { o.RedrawSpace(); });
    return true;
}

template <class T>
bool ReplaceObject(Document& doc, ObjectKind kind, RecordArray<T>& array, int i, const T& record, bool recordUndo)
{
    if (!array.Valid(i) || !doc.spaces.Valid(record.space))
        return false;
    // Moving to another space checks only the per-space limit, because a replace leaves the
    // document total unchanged. Staying in the same space needs no check, even when that space is
    // full.
    if (record.space != array[i].space && CountInSpace(doc, kind, record.space) >= MaxObjectsPerSpace)
        return false;
    // The undo entry is pushed while the array still holds the old record at index i.
    if (recordUndo)
        PushUndo(doc, EditKind(kind), i);
    const bool moved = record.space != array[i].space;
    array[i] = record;
    // A move changes the counts of two spaces, so every counter is rebuilt. Without a move the
    // counters are still correct.
    if (moved)
        RecountObjects(doc);
    Notify(doc, [&](DocumentObserver& o) {
        o.ObjectsChanged(kind);
        o.RedrawSpace();
    });
    return true;
}

template <class T>
void RemoveFrom(Document& doc, ObjectKind kind, RecordArray<T>& array, int i, bool rebuildNodes)
{
    if (!array.Valid(i))
        return;
    // The Part's cache adjusts the current space; the object's own space is
    // the one whose count really changes.
    const int s = array[i].space;
    array.Remove(i);
    if (doc.spaces.Valid(s)) {
        SpaceRecord& space = doc.spaces[s];
        // The order function, point, label, region must match the numeric values of ObjectKind, or
        // the index below picks the wrong counter.
        int* counts[] = {&space.functionCount, &space.pointCount, &space.labelCount, &space.regionCount};
        int& count = *counts[static_cast<int>(kind)];
        // qMax stops a counter that is already zero from going negative.
        count = qMax(0, count - 1);
    }
    // No undo entry is pushed here; DeleteObjectCommand and DeleteGroupCommand push one before
    // they remove.
    if (rebuildNodes)
        Notify(doc, [&](DocumentObserver& o) { o.ObjectsChanged(kind); });
}

/// Records the addition of space n (kind 13); undoing it makes `previous` current again.
void PushSpaceAdded(Document& doc, int n, int previous)
{
    UndoEntry entry;
    entry.kind = 13;
    entry.index = n;
    entry.otherIndex = previous;
    PushCommandEntry(doc, std::move(entry));
}

} // namespace

namespace detail {

int CountInSpace(const Document& doc, ObjectKind kind, int s)
{
    // Scans the kind's array on every call instead of reading the counters in SpaceRecord.
    return VisitArray(doc, kind, [s](const auto& array) {
        int n = 0;
        for (const auto& record : array)
            n += record.space == s;
        return n;
    });
}

void MoveObject(Document& doc, ObjectKind kind, int from, int to)
{
    VisitArray(doc, kind, [from, to](auto& array) {
        // Invalid indices, or a move to the same place, change nothing. The target index applies
        // after the removal, so a target of Count() puts the object last and a target of 1 puts it
        // first.
        if (!array.Valid(from) || !array.Valid(to) || from == to)
            return;
        auto copy = array[from];
        array.Remove(from);
        array.Insert(to, std::move(copy));
    });
}

void InsertSpace(Document& doc, int s, const SpaceRecord& record)
{
    // Every object whose space is at or after s moves up by one, so it keeps pointing at the same
    // SpaceRecord. For example, inserting at 2 turns space 2 into 3 and leaves space 1 alone.
    doc.spaces.Insert(s, record);
    auto shift = [s](auto& array) {
        for (auto& object : array)
            if (object.space >= s)
                ++object.space;
    };
    shift(doc.functions);
    shift(doc.points);
    shift(doc.labels);
    shift(doc.regions);
}

SpaceRecord DefaultSpace(const Document& doc, int n, int planeKindBefore)
{
    SpaceRecord space;
    space.name = SpaceName(n);
    // With a picture scale size of 10 by 8, the shifts become 4.5 and 3.5. Other plane kinds, or a
    // missing observer, keep the default shifts.
    if (planeKindBefore == 2 && doc.observer) {
        // Kind 2 holds the origin half a unit inside the lower-left corner.
        const QSizeF size = doc.observer->PictureScaleSize();
        space.shiftX = size.width() / 2 - 0.5;
        space.shiftY = size.height() / 2 - 0.5;
    }
    return space;
}

void NotifySpacesChanged(Document& doc)
{
    Notify(doc, [](DocumentObserver& o) {
        o.RebuildSpaceList();
        o.LoadView(true);
        o.CaptionChanged();
    });
}

} // namespace detail

// A new document has one space at index 1, named for 1, and one parameter m with the value 1.
// Plane kind 0 means no origin shift is computed.
Document::Document()
{
    info = DefaultDocumentInfo();
    spaces.Append(DefaultSpace(*this, 1, 0));
    ParameterRecord m;
    m.symbol = QStringLiteral("m");
    m.value = 1;
    parameters.Append(m);
}

DocumentInfo DefaultDocumentInfo()
{
    DocumentInfo info;
    // USERNAME is tried first, then USER; when both are empty the author stays empty.
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("USER");
    info.author = user;
    return info;
}

void ResetDocument(Document& doc)
{
    // Assigning a fresh Document would drop the observer, so it is kept before the assignment and
    // restored after it.
    DocumentObserver* observer = doc.observer;
    const std::uint64_t last = doc.lastChangeId;
    doc = Document();
    doc.observer = observer;
    // A new id, so that no state of the old document counts as saved here.
    doc.lastChangeId = last + 1;
    doc.changeId = doc.lastChangeId;
    // Called after the ids are set, so the fresh document counts as saved and its saved copy is
    // the empty document.
    MarkSaved(doc);
    NotifySpacesChanged(doc);
}

void ResetSpace(Document& doc)
{
    SpaceRecord& space = doc.current();
    // Only the plane kind survives the reset, since it decides whether the origin shift is
    // computed. The name is rebuilt from the current index.
    space = DefaultSpace(doc, doc.currentSpace, space.planeKind);
}

void RecountObjects(Document& doc)
{
    // All counters are cleared first and then rebuilt from the arrays. An object whose space index
    // lies outside 1 to spaceCount is counted nowhere.
    for (SpaceRecord& space : doc.spaces)
        space.functionCount = space.pointCount = space.labelCount = space.regionCount = 0;
    const int n = doc.spaceCount();
    for (const auto& f : doc.functions)
        if (f.space >= 1 && f.space <= n) ++doc.spaces[f.space].functionCount;
    for (const auto& p : doc.points)
        if (p.space >= 1 && p.space <= n) ++doc.spaces[p.space].pointCount;
    for (const auto& l : doc.labels)
        if (l.space >= 1 && l.space <= n) ++doc.spaces[l.space].labelCount;
    for (const auto& r : doc.regions)
        if (r.space >= 1 && r.space <= n) ++doc.spaces[r.space].regionCount;
}

void MarkChanged(Document& doc)
{
    // Each change takes a new, higher id. An edit followed by its undo therefore ends on an id
    // different from the saved one, and saved() has to fall back to comparing content.
    doc.changeId = ++doc.lastChangeId;
}

void MarkSaved(Document& doc)
{
    doc.savedChangeId = doc.changeId;
    // The copy holds exactly the fields that SameContent compares, and none of the ids or the
    // observer.
    auto copy = std::make_shared<Document>();
    copy->fileName = doc.fileName;
    copy->info = doc.info;
    copy->spaces = doc.spaces;
    copy->currentSpace = doc.currentSpace;
    copy->functions = doc.functions;
    copy->points = doc.points;
    copy->labels = doc.labels;
    copy->regions = doc.regions;
    copy->parameters = doc.parameters;
    doc.savedCopy = std::move(copy);
}

bool Document::saved() const
{
    // Equal ids mean nothing has changed since the save. Otherwise, for example after an edit and
    // its undo, the comparison with the saved copy decides.
    if (changeId == savedChangeId)
        return true;
    return savedCopy && SameContent(*this, *savedCopy);
}

int ObjectCount(const Document& doc, ObjectKind kind)
{
    return VisitArray(doc, kind, [](const auto& array) { return array.Count(); });
}

bool CanAddObject(const Document& doc, ObjectKind kind, int space)
{
    return ObjectCount(doc, kind) < Capacity(kind) &&
           CountInSpace(doc, kind, space) < MaxObjectsPerSpace;
}

// ---- Spaces -----------------------------------------------------------------

bool AddSpace(Document& doc)
{
    // Spaces are appended, so the new index is the old count plus 1. The new space becomes
    // current, and the previous current index is kept so that undo can return to it.
    if (doc.spaceCount() >= MaxSpaces)
        return false;
    const int n = doc.spaceCount() + 1;
    const int previous = doc.currentSpace;
    doc.spaces.Append(DefaultSpace(doc, n, 0));
    doc.currentSpace = n;
    NotifySpacesChanged(doc);
    PushSpaceAdded(doc, n, previous);
    return true;
}

UndoEntry RemoveSpace(Document& doc, int s)
{
    UndoEntry capture;
    capture.kind = 15;
    capture.index = s;
    if (!doc.spaces.Valid(s))
        return capture;
    capture.space = doc.spaces[s];
    capture.otherIndex = doc.currentSpace;
    // When s is the only space it is reset rather than removed, so the document keeps at least one
    // space.
    capture.onlySpace = doc.spaceCount() < 2;

    // Objects of the space, kind by kind; each deletion is kept with the index
    // it had, so that undo puts every object back where it was.
    for (ObjectKind kind : {ObjectKind::Function, ObjectKind::Point, ObjectKind::Region, ObjectKind::Label}) {
        VisitArray(doc, kind, [&](auto& array) {
            using T = std::decay_t<decltype(array[0])>;
            // i only advances past objects of other spaces; after Remove(i) the next object slides
            // into i and is checked without advancing. For example, spaces [2,3,2] with s = 2
            // record and remove index 1, skip the 3, then record and remove index 2.
            for (int i = 1; i <= array.Count();) {
                if (array[i].space != s) {
                    ++i;
                    continue;
                }
                UndoEntry step;
                step.kind = DeleteKind(kind);
                step.index = i;
                CopyOf<T>(step) = array[i];
                capture.steps.push_back(std::move(step));
                array.Remove(i);
            }
        });
    }

    if (capture.onlySpace) {
        // The document always keeps a space named "Khong gian 1".
        doc.spaces[1] = DefaultSpace(doc, 1, 0);
        doc.currentSpace = 1;
    } else {
        doc.spaces.Remove(s);
        // Objects of later spaces move down by one to follow the removal. The current space
        // becomes the one before s, or 1 when s was 1.
        auto follow = [s](auto& array) {
            for (auto& object : array)
                if (object.space > s)
                    --object.space;
        };
        follow(doc.functions);
        follow(doc.points);
        follow(doc.labels);
        follow(doc.regions);
        doc.currentSpace = s > 1 ? s - 1 : 1;
    }
    // Both branches leave the counters stale, through removed objects or renumbered spaces, so
    // they are rebuilt here.
    RecountObjects(doc);
    NotifySpacesChanged(doc);
    return capture;
}

void DeleteSpaceCommand(Document& doc)
{
    // The capture returned by RemoveSpace becomes the single undo entry for the whole deletion.
    PushCommandEntry(doc, RemoveSpace(doc, doc.currentSpace));
}

bool DuplicateSpaceCommand(Document& doc)
{
    // Only the document capacity of each kind is checked. The per-space limit cannot be exceeded,
    // because the new space receives exactly the current space's count of each kind.
    if (doc.spaceCount() >= MaxSpaces)
        return false;
    const int c = doc.currentSpace;
    // Every copy must fit before anything is copied.
    for (ObjectKind kind : {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label, ObjectKind::Region})
        if (ObjectCount(doc, kind) + CountInSpace(doc, kind, c) > Capacity(kind))
            return false;
    const int n = doc.spaceCount() + 1;
    for (ObjectKind kind : {ObjectKind::Function, ObjectKind::Point, ObjectKind::Label, ObjectKind::Region}) {
        VisitArray(doc, kind, [&](auto& array) {
            // count is fixed before the loop, so the copies appended after it are not visited and
            // copied again.
            const int count = array.Count();
            for (int i = 1; i <= count; ++i) {
                if (array[i].space != c)
                    continue;
                auto copy = array[i];
                copy.space = n;
                array.Append(std::move(copy));
            }
        });
    }
    // All settings are copied except the name, which is built from the new index; duplicating into
    // index 4 names the space for 4.
    SpaceRecord copy = doc.spaces[c];
    copy.name = SpaceName(n);
    doc.spaces.Append(copy);
    doc.currentSpace = n;
    RecountObjects(doc);
    NotifySpacesChanged(doc);
    // Undoing the addition of the space removes its objects with it.
    PushSpaceAdded(doc, n, c);
    return true;
}

void SwapSpaces(Document& doc, int a, int b)
{
    if (!doc.spaces.Valid(a) || !doc.spaces.Valid(b) || a == b)
        return;
    // Swapping the records and relabelling the objects together keeps each object with its space.
    // The counters travel inside the SpaceRecords, so no recount is needed, and the same space
    // stays current.
    std::swap(doc.spaces[a], doc.spaces[b]);
    auto swapSpace = [a, b](auto& array) {
        for (auto& object : array) {
            if (object.space == a)
                object.space = b;
            else if (object.space == b)
                object.space = a;
        }
    };
    swapSpace(doc.functions);
    swapSpace(doc.points);
    swapSpace(doc.labels);
    swapSpace(doc.regions);
    if (doc.currentSpace == a)
        doc.currentSpace = b;
    else if (doc.currentSpace == b)
        doc.currentSpace = a;
}

bool MoveSpaceCommand(Document& doc, int direction)
{
    const int c = doc.currentSpace;
    // Any negative direction moves one step toward the start; zero or positive moves one step
    // toward the end. At either end there is no neighbour, and nothing changes.
    const int other = c + (direction < 0 ? -1 : 1);
    if (!doc.spaces.Valid(other))
        return false;
    UndoEntry entry;
    entry.kind = 14;
    entry.shape = UndoShape::SpaceSwap;
    entry.index = c;
    entry.otherIndex = other;
    // The current index follows the swap, so repeating the command keeps moving the same space.
    SwapSpaces(doc, c, other);
    Notify(doc, [](DocumentObserver& o) { o.RebuildSpaceList(); });
    PushCommandEntry(doc, std::move(entry));
    return true;
}

// ---- Objects --------------------------------------------------------------------

bool AddFunction(Document& doc, const FunctionRecord& r, bool u) { return AddObject(doc, ObjectKind::Function, doc.functions, r, u); }
bool AddPoint(Document& doc, const PointRecord& r, bool u) { return AddObject(doc, ObjectKind::Point, doc.points, r, u); }
bool AddLabel(Document& doc, const LabelRecord& r, bool u) { return AddObject(doc, ObjectKind::Label, doc.labels, r, u); }
bool AddRegion(Document& doc, const RegionRecord& r, bool u) { return AddObject(doc, ObjectKind::Region, doc.regions, r, u); }

bool ReplaceFunction(Document& doc, int i, const FunctionRecord& r, bool u) { return ReplaceObject(doc, ObjectKind::Function, doc.functions, i, r, u); }
bool ReplacePoint(Document& doc, int i, const PointRecord& r, bool u) { return ReplaceObject(doc, ObjectKind::Point, doc.points, i, r, u); }
bool ReplaceLabel(Document& doc, int i, const LabelRecord& r, bool u) { return ReplaceObject(doc, ObjectKind::Label, doc.labels, i, r, u); }
bool ReplaceRegion(Document& doc, int i, const RegionRecord& r, bool u) { return ReplaceObject(doc, ObjectKind::Region, doc.regions, i, r, u); }

void RemoveFunction(Document& doc, int i, bool b) { RemoveFrom(doc, ObjectKind::Function, doc.functions, i, b); }
void RemovePoint(Document& doc, int i, bool b) { RemoveFrom(doc, ObjectKind::Point, doc.points, i, b); }
void RemoveLabel(Document& doc, int i, bool b) { RemoveFrom(doc, ObjectKind::Label, doc.labels, i, b); }
void RemoveRegion(Document& doc, int i, bool b) { RemoveFrom(doc, ObjectKind::Region, doc.regions, i, b); }

void RemoveObject(Document& doc, ObjectKind kind, int i, bool rebuildNodes)
{
    VisitArray(doc, kind, [&](auto& array) { RemoveFrom(doc, kind, array, i, rebuildNodes); });
}

void MoveToEnd(Document& doc, ObjectKind kind, int i)
{
    MoveObject(doc, kind, i, ObjectCount(doc, kind));
}

void MoveToStart(Document& doc, ObjectKind kind, int i)
{
    MoveObject(doc, kind, i, 1);
}

bool DeleteObjectCommand(Document& doc, ObjectKind kind, int i)
{
    // Indices run from 1 to the count. The undo entry is pushed while the object is still at index
    // i.
    if (i < 1 || i > ObjectCount(doc, kind))
        return false;
    PushUndo(doc, DeleteKind(kind), i);
    RemoveObject(doc, kind, i, true);
    Notify(doc, [](DocumentObserver& o) { o.RedrawSpace(); });
    return true;
}

namespace {

bool ReorderCommand(Document& doc, ObjectKind kind, int i, int to)
{
    if (i < 1 || i > ObjectCount(doc, kind))
        return false;
    // Recorded as the deletion kind the history names this command by, but
    // taken back by moving the object to its old place.
    UndoEntry entry;
    entry.kind = DeleteKind(kind);
    entry.shape = UndoShape::Reorder;
    // index holds the new place and otherIndex the old one. Bringing object 2 of 5 to the front
    // records index 5 and otherIndex 2.
    entry.index = to;
    entry.otherIndex = i;
    MoveObject(doc, kind, i, to);
    PushCommandEntry(doc, std::move(entry));
    Notify(doc, [&](DocumentObserver& o) {
        o.RedrawSpace();
        o.RebuildTree();
    });
    return true;
}

} // namespace

bool BringToFrontCommand(Document& doc, ObjectKind kind, int i)
{
    return ReorderCommand(doc, kind, i, ObjectCount(doc, kind));
}

bool SendToBackCommand(Document& doc, ObjectKind kind, int i)
{
    return ReorderCommand(doc, kind, i, 1);
}

void DeleteGroupCommand(Document& doc, const std::vector<ObjectKind>& kinds)
{
    if (kinds.empty())
        return;
    // The group is labelled with the deletion kind of the first kind, whatever kinds follow.
    BeginUndoGroup(doc, DeleteKind(kinds.front()));
    for (ObjectKind kind : kinds) {
        // The count is re-read on every pass, and i stays put after a removal because the next
        // object moves into i. Only objects of the current space are deleted. Nodes are not
        // rebuilt for each removal; the tree is rebuilt once at the end.
        for (int i = 1; i <= ObjectCount(doc, kind);) {
            const int s = VisitArray(doc, kind, [i](auto& array) { return array[i].space; });
            if (s != doc.currentSpace) {
                ++i;
                continue;
            }
            PushUndo(doc, DeleteKind(kind), i);
            RemoveObject(doc, kind, i, false);
        }
    }
    EndUndoGroup(doc);
    Notify(doc, [](DocumentObserver& o) {
        o.RedrawSpace();
        o.RebuildTree();
    });
}

bool MoveObjectToSpace(Document& doc, ObjectKind kind, int i, int s)
{
    // Goes through ReplaceObject with undo, so the per-space limit check, the recount after a move
    // and the edit entry all apply.
    return VisitArray(doc, kind, [&](auto& array) {
        if (!array.Valid(i))
            return false;
        auto record = array[i];
        record.space = s;
        return ReplaceObject(doc, kind, array, i, record, true);
    });
}

bool CopyObjectToSpace(Document& doc, ObjectKind kind, int i, int s)
{
    return VisitArray(doc, kind, [&](auto& array) {
        if (!array.Valid(i))
            return false;
        auto record = array[i];
        record.space = s;
        // The copy is appended through AddObject, so both limits apply and the copy is recorded as
        // an addition.
        return AddObject(doc, kind, array, record, true);
    });
}

// ---- Parameters and properties --------------------------------------------------

bool AddParameter(Document& doc, const ParameterRecord& record, bool recordUndo)
{
    if (doc.parameterCount() >= MaxParameters)
        return false;
    doc.parameters.Append(record);
    if (recordUndo)
        PushUndo(doc, 16, doc.parameterCount());
    return true;
}

bool ReplaceParameter(Document& doc, int i, const ParameterRecord& record, bool recordUndo)
{
    if (!doc.parameters.Valid(i))
        return false;
    if (recordUndo)
        PushUndo(doc, 17, i);
    doc.parameters[i] = record;
    return true;
}

bool RemoveParameter(Document& doc, int i, bool recordUndo)
{
    if (!doc.parameters.Valid(i))
        return false;
    if (recordUndo)
        PushUndo(doc, 18, i);
    doc.parameters.Remove(i);
    return true;
}

void ChangeInfo(Document& doc, const DocumentInfo& info, bool recordUndo)
{
    if (recordUndo)
        PushUndo(doc, 19, 0);
    doc.info = info;
    Notify(doc, [](DocumentObserver& o) { o.RedrawSpace(); });
}

// ---- Utilities --------------------------------------------------------------------

std::int32_t ContrastColour(std::int32_t colour)
{
    // Bitwise complement kept to 24 bits: 0x000000 gives 0xFFFFFF, and 0x102030 gives 0xEFDFCF.
    return (~colour) & 0xFFFFFF;
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // False for a directory, and for an empty path, which returns before any file system call.
    return info.exists() && info.isFile();
}

long CountOccurrences(const QString& text, const QString& sought, bool exactCase)
{
    if (text.isEmpty() || sought.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = exactCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    long n = 0;
    // The search resumes one character after each match start, so overlapping matches count: "aa"
    // occurs twice in "aaa".
    for (qsizetype at = text.indexOf(sought, 0, cs); at >= 0; at = text.indexOf(sought, at + 1, cs))
        ++n;
    return n;
}

bool SameContent(const Document& a, const Document& b)
{
    // These fields must stay the same as those MarkSaved copies. A field added to only one of the
    // two would make saved() report a wrong result.
    return a.fileName == b.fileName && a.info == b.info && a.spaces == b.spaces &&
           a.currentSpace == b.currentSpace && a.functions == b.functions && a.points == b.points &&
           a.labels == b.labels && a.regions == b.regions && a.parameters == b.parameters;
}

} // namespace kurvex
