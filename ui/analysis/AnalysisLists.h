#pragma once
// The check-box lists of the analysis windows, filled from a ResultList.

#include "engine/analysis/ResultLine.h"

#include <QString>

#include <vector>

class QListWidget;

namespace kurvex {

/// Refills `list` with the items of `result`, each checked (or keeping the
/// check marks it had when the same number of items is listed again).
void FillCheckList(QListWidget* list, const ResultList& result);

/// The points of the checked items.
std::vector<ResultPoint> CheckedPoints(const QListWidget* list, const ResultList& result);

/// The indexes of the checked items of `list`.
std::vector<int> CheckedRows(const QListWidget* list);

/// The display text of a list's caption line («Tiệm cận đứng (2)»).
QString CaptionLine(const ResultList& result);

} // namespace kurvex
