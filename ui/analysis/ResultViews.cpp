// Check-box lists over results.

#include "ui/analysis/ResultViews.h"

#include "document/analysis/ResultText.h"

#include <QListWidget>

namespace kurvex {

// Each item of result.items becomes one row in the same order, so row i matches result.points[i];
// every row starts checked, and whatever the list held before is dropped.
void FillCheckList(QListWidget* list, const ResultList& result)
{
    list->clear();
    for (const std::string& item : result.items) {
        auto* row = new QListWidgetItem(QString::fromStdString(item), list);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(Qt::Checked);
    }
}

std::vector<int> CheckedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            rows.push_back(i);
    return rows;
}

// Checked rows past the end of result.points are skipped, so a list with more items than points
// yields only the points that exist.
std::vector<ResultPoint> CheckedPoints(const QListWidget* list, const ResultList& result)
{
    std::vector<ResultPoint> points;
    for (int i : CheckedRows(list))
        if (static_cast<std::size_t>(i) < result.points.size())
            points.push_back(result.points[static_cast<std::size_t>(i)]);
    return points;
}

QString CaptionLine(const ResultList& result)
{
    return LineText(result.caption);
}

} // namespace kurvex
