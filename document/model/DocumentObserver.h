#pragma once
// What the window must do after the document changes reaches it through this
// small interface, so that the document layer holds no widget code and tests
// can watch the calls. Every function does nothing by default.

#include "document/model/DocumentRecords.h"

#include <QSizeF>

namespace kurvex {

class DocumentObserver {
public:
    virtual ~DocumentObserver() = default;

    /// Make the current space's view the window's view; rebuild the object tree when asked.
    virtual void LoadView(bool rebuildTree) { (void)rebuildTree; }
    /// Copy the window's view (shifts and units) back into the current space.
    virtual void StoreView() {}
    /// Redraw the current space.
    virtual void RedrawSpace() {}
    /// Rebuild the whole object tree.
    virtual void RebuildTree() {}
    /// Rebuild the space list (one entry per space).
    virtual void RebuildSpaceList() {}
    /// A new object was stored as entry `index` of its array: add and select its node.
    virtual void ObjectAdded(ObjectKind kind, int index) { (void)kind; (void)index; }
    /// Objects of this kind were removed or reordered: rebuild the group's nodes.
    virtual void ObjectsChanged(ObjectKind kind) { (void)kind; }
    /// The file name or the current space's name changed: set the caption.
    virtual void CaptionChanged() {}
    /// The record index of the object tree's selected node (0 for a group).
    virtual int SelectedRecordIndex() const { return 0; }
    /// The picture's size in world units at the standard view; ResetSpace
    /// places the fixed corner axes of plane kind 2 with it.
    virtual QSizeF PictureScaleSize() const { return {1.0, 1.0}; }
};

} // namespace kurvex
