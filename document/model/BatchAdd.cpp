// Adding many objects at once, after one capacity check.

#include "document/model/BatchAdd.h"

#include "document/model/ObjectArrays.h"
#include "document/model/UndoStack.h"

#include <map>

namespace kurvex {

namespace {

// The batch counted per space, so that a batch spread over spaces is checked
// against each of them.
template <class Record>
BatchFit CheckRecords(const Document& doc, ObjectKind kind, const std::vector<Record>& records)
{
    // The sum is taken as long long so that a large record count cannot wrap. This test covers the
    // whole batch, while the checks below see only each space's share.
    if (ObjectCount(doc, kind) + static_cast<long long>(records.size()) > detail::Capacity(kind))
        return BatchFit::DocumentFull;
    // std::map visits spaces in ascending order, so when several spaces fail, the reason for the
    // lowest space is the one returned.
    std::map<int, int> perSpace;
    for (const Record& r : records)
        ++perSpace[r.space];
    for (const auto& [space, n] : perSpace) {
        const BatchFit fit = CheckBatch(doc, kind, space, n);
        if (fit != BatchFit::Fits)
            return fit;
    }
    return BatchFit::Fits;
}

template <class Record, class Add>
bool AddAll(Document& doc, ObjectKind kind, const std::vector<Record>& records, Add add)
{
    // An empty batch passes the check, unless the document is already over capacity, and returns
    // true without opening an undo group.
    if (CheckRecords(doc, kind, records) != BatchFit::Fits)
        return false;
    if (records.empty())
        return true;
    // Each add is passed true, so it pushes its own undo entry. The begin/end pair groups those
    // entries, so one undo takes the whole batch back.
    BeginUndoGroup(doc, detail::AddKind(kind));
    for (const Record& r : records)
        add(doc, r, true);
    EndUndoGroup(doc);
    return true;
}

} // namespace

BatchFit CheckBatch(const Document& doc, ObjectKind kind, int space, int n)
{
    // An invalid space is reported even when n is zero or negative.
    if (!doc.spaces.Valid(space))
        return BatchFit::NoSpace;
    if (n <= 0)
        return BatchFit::Fits;
    if (ObjectCount(doc, kind) + static_cast<long long>(n) > detail::Capacity(kind))
        return BatchFit::DocumentFull;
    // For example, a space that already holds 250 points cannot take 6 more: 256 is over the
    // per-space limit of 255.
    if (detail::CountInSpace(doc, kind, space) + static_cast<long long>(n) > MaxObjectsPerSpace)
        return BatchFit::SpaceFull;
    return BatchFit::Fits;
}

bool AddPoints(Document& doc, const std::vector<PointRecord>& points)
{
    return AddAll(doc, ObjectKind::Point, points,
                  [](Document& d, const PointRecord& r, bool undo) { return AddPoint(d, r, undo); });
}

bool AddFunctions(Document& doc, const std::vector<FunctionRecord>& functions)
{
    return AddAll(doc, ObjectKind::Function, functions,
                  [](Document& d, const FunctionRecord& r, bool undo) { return AddFunction(d, r, undo); });
}

} // namespace kurvex
