#pragma once
// The four quick commands of the object menu on a region: swap the axis it
// turns about, swap its two colours, cover or open the solid's ends, and
// switch between the planar region and the solid. Each records one undo
// entry (an edit of the region) before it changes the record.

#include "document/model/Document.h"

namespace kurvex {

enum class RegionChange {
    SwapAxis = 0,  ///< "Đảo trục quay tròn xoay": y=f(x) ↔ x=f(y), the variable exchanged in both formulas
    SwapColours = 1,  ///< "Đảo pha màu trong ngoài": colour ↔ colour2
    ToggleCover = 2,  ///< "Phủ đường && bề mặt giới hạn": coverBoundary 0 ↔ 1
    ToggleSolid = 3,  ///< "Chuyển sang khối tròn xoay" / "Chuyển sang miền phẳng": solid 0 ↔ 1
};

/// The region after the change; the range never changes.
RegionRecord ChangedRegion(const RegionRecord& region, RegionChange change);

/// Applies the change to region i with its undo entry; false when i is not a region.
bool ChangeRegionCommand(Document& doc, int i, RegionChange change);

/// Writes a curve of one Cartesian kind as the other: x becomes y when
/// `toKind` is "x=f(y)", y becomes x when it is "y=f(x)".
QString FormulaForKind(const QString& formula, const QString& toKind);

} // namespace kurvex
