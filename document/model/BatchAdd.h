#pragma once
// Adding many objects at once (the results an analysis places: roots,
// intersections, fixed points as points; derivatives and asymptotes as
// functions). The capacity is checked once for the whole batch before
// anything is added: the document's capacity of the kind (1000) and the 255
// objects of a kind one space may hold. When the batch does not fit, nothing
// is added (the caller shows message 20); otherwise every object goes through
// the document's add operation with its undo entry, and the entries are
// grouped into one command, so one undo takes the whole batch back.

#include "document/model/Document.h"

#include <vector>

namespace kurvex {

/// Why a batch does or does not fit.
enum class BatchFit {
    Fits,
    DocumentFull,  ///< the document's capacity of the kind would be passed
    SpaceFull,     ///< the space would hold more than 255 objects of the kind
    NoSpace,       ///< the space does not exist
};

/// Whether `n` more objects of `kind` fit in the document and in `space`.
BatchFit CheckBatch(const Document& doc, ObjectKind kind, int space, int n);

/// Adds the points (each with its own `space`) as one undoable command; false,
/// with nothing added, when they do not all fit.
bool AddPoints(Document& doc, const std::vector<PointRecord>& points);

/// Adds the functions as one undoable command; false, with nothing added,
/// when they do not all fit.
bool AddFunctions(Document& doc, const std::vector<FunctionRecord>& functions);

} // namespace kurvex
