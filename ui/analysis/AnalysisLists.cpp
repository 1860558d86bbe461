// The check-box lists of the analysis windows.

#include "ui/analysis/AnalysisLists.h"

#include "document/analysis/ResultText.h"

#include <QListWidget>

namespace kurvex {

// Marks are carried over only when the new listing has exactly as many items as the list holds
// now; otherwise `checked` stays empty and every item comes back checked. Example: three items
// with the second unchecked, listed again with three items, keep the second unchecked; listed with
// four, all four are checked.
void FillCheckList(QListWidget* list, const ResultList& result)
{
    // Listing again in another format keeps what the user unchecked.
    std::vector<bool> checked;
    if (list->count() == static_cast<int>(result.items.size()))
        for (int i = 0; i < list->count(); ++i)
            checked.push_back(list->item(i)->checkState() == Qt::Checked);
    list->clear();
    for (std::size_t i = 0; i < result.items.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(result.items[i]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.empty() || checked[i] ? Qt::Checked : Qt::Unchecked);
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

std::vector<ResultPoint> CheckedPoints(const QListWidget* list, const ResultList& result)
{
    std::vector<ResultPoint> out;
    // A checked row past the end of `result.points` is skipped, so an item with no point of its
    // own is left out instead of being read out of range.
    for (int i : CheckedRows(list))
        if (static_cast<std::size_t>(i) < result.points.size())
            out.push_back(result.points[static_cast<std::size_t>(i)]);
    return out;
}

QString CaptionLine(const ResultList& result)
{
    return LineText(result.caption);
}

} // namespace kurvex
