#pragma once
// Small views over results that several analysis windows share: a
// check-box list filled from a ResultList, and the points of its checked
// items.

#include "engine/analysis/ResultLine.h"

#include <QString>

#include <vector>

class QListWidget;

namespace kurvex {

/// Fills `list` with the items of `result`, every one checked.
void FillCheckList(QListWidget* list, const ResultList& result);

/// The points of the checked items of `list`, filled from `result`.
std::vector<ResultPoint> CheckedPoints(const QListWidget* list, const ResultList& result);

/// The indexes of the checked items of `list`.
std::vector<int> CheckedRows(const QListWidget* list);

/// The display text of a list's caption line («Tiệm cận đứng (2)»).
QString CaptionLine(const ResultList& result);

} // namespace kurvex
