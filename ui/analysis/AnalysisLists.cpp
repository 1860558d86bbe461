// The check-box lists of the analysis windows.

#include "ui/analysis/AnalysisLists.h"

#include <QListWidget>

namespace kurvex {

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

std::vector<ResultPoint> CheckedPoints(const QListWidget* list, const ResultList& result)
{
    std::vector<ResultPoint> out;
    for (int i = 0; i < list->count() && i < static_cast<int>(result.points.size()); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            out.push_back(result.points[static_cast<std::size_t>(i)]);
    return out;
}

} // namespace kurvex
