/*
 * Edits a list of (x, y) data points in a two-column table, together with how they are joined, and
 * keeps a read-only line showing the interpolating polynomial of the current rows. Every change
 * ends in RefreshInterpolation: the tools, cell edits, option toggles, Load and Reset. It rebuilds
 * the underscore-separated data text, passes it to InterpolatePolynomial, shows the result and
 * emits changed. m_filling is raised around table writes made by code, so the cellChanged and
 * option signals they fire are ignored by CellEdited and RefreshInterpolation. The method then
 * refreshes once at the end. DataText and DataJoin give what the owner stores, and Load reads the
 * same encoding back.
 */
#include "ui/editors/FunctionDataGrid.h"

#include "ui/editors/NumberField.h"

#include "document/model/Document.h"
#include "engine/calculus/InterpolatePolynomial.h"
#include "engine/formula/NumberText.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace kurvex {

namespace {

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

FunctionDataGrid::FunctionDataGrid(EvaluatorContext& context, QWidget* parent)
    : QWidget(parent), m_context(context)
{
    auto* layout = new QVBoxLayout(this);
    auto* options = new QHBoxLayout;
    m_polyline = new QRadioButton(Text("Đường gấp khúc"), this);
    m_polyline->setObjectName(QStringLiteral("polyline"));
    m_interpolate = new QRadioButton(Text("Hàm đa thức nội suy"), this);
    m_interpolate->setObjectName(QStringLiteral("interpolate"));
    m_closeLine = new QCheckBox(Text("Khép kín 2 điểm đầu cuối"), this);
    m_closeLine->setObjectName(QStringLiteral("closeLine"));
    m_interpolationKind = new QComboBox(this);
    m_interpolationKind->setObjectName(QStringLiteral("interpolationKind"));
    // Combo index 1 means x=f(y); DataJoin, Load and RefreshInterpolation all rely on this order.
    m_interpolationKind->addItems({KindYofX, KindXofY});
    options->addWidget(m_polyline);
    options->addWidget(m_closeLine);
    options->addWidget(m_interpolate);
    options->addWidget(new QLabel(Text("Hàm nội suy"), this));
    options->addWidget(m_interpolationKind);
    layout->addLayout(options);

    auto* tools = new QToolBar(this);
    QAction* add = tools->addAction(Text("Thêm"));
    add->setObjectName(QStringLiteral("dataAdd"));
    add->setToolTip(Text("Thêm tọa độ vào danh sách"));
    QAction* pick = tools->addAction(Text("Chọn"));
    pick->setObjectName(QStringLiteral("dataPick"));
    pick->setToolTip(Text("Chọn tọa độ"));
    m_fromPoints = new QToolButton(this);
    m_fromPoints->setObjectName(QStringLiteral("dataFromPoints"));
    m_fromPoints->setText(Text("Điểm"));
    m_fromPoints->setToolTip(Text("Thêm từ điểm đã nhập"));
    m_fromPoints->setPopupMode(QToolButton::InstantPopup);
    // The button owns the menu; Reset clears and refills it for each document.
    m_fromPoints->setMenu(new QMenu(m_fromPoints));
    tools->addWidget(m_fromPoints);
    QAction* remove = tools->addAction(Text("Xóa"));
    remove->setObjectName(QStringLiteral("dataDelete"));
    remove->setToolTip(Text("Xóa tọa độ được chọn"));
    QAction* swap = tools->addAction(Text("x↔y"));
    swap->setObjectName(QStringLiteral("dataSwap"));
    swap->setToolTip(Text("Tráo đổi tọa độ x và y"));
    QAction* sort = tools->addAction(Text("Sắp xếp"));
    sort->setObjectName(QStringLiteral("dataSort"));
    sort->setToolTip(Text("Sắp xếp lại tọa độ x theo thứ tự tăng dần"));
    layout->addWidget(tools);

    m_grid = new QTableWidget(0, 2, this);
    m_grid->setObjectName(QStringLiteral("dataGrid"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("x"), QStringLiteral("y")});
    // Whole-row selection keeps the current row meaningful for the delete tool.
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new QLabel(Text("Công thức hàm nội suy được:"), this));
    m_interpolationText = new QLineEdit(this);
    m_interpolationText->setObjectName(QStringLiteral("interpolationText"));
    m_interpolationText->setReadOnly(true);
    layout->addWidget(m_interpolationText);

    // Only m_polyline's toggled is connected, because checking m_interpolate unchecks m_polyline
    // and so fires it as well.
    auto refresh = [this] {
        // The closing tick belongs to the polyline, the combo to the interpolation.
        m_closeLine->setEnabled(m_polyline->isChecked());
        m_interpolationKind->setEnabled(!m_polyline->isChecked());
        RefreshInterpolation();
    };
    connect(m_polyline, &QRadioButton::toggled, this, refresh);
    connect(m_closeLine, &QCheckBox::toggled, this, refresh);
    connect(m_interpolationKind, &QComboBox::currentIndexChanged, this, refresh);
    // A new row starts at (0, 0) for the user to overwrite.
    connect(add, &QAction::triggered, this, [this] { AppendRow(0, 0); });
    connect(pick, &QAction::triggered, this, &FunctionDataGrid::pickRequested);
    connect(remove, &QAction::triggered, this, [this] {
        const int row = m_grid->currentRow();
        // With no current row nothing is removed, but the interpolation is still refreshed.
        if (row >= 0)
            m_grid->removeRow(row);
        RefreshInterpolation();
    });
    connect(swap, &QAction::triggered, this, [this] {
        // takeItem and setItem fire cellChanged; m_filling keeps CellEdited from re-reading each
        // moved cell. The items themselves move, so each text stays exactly as it was.
        m_filling = true;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            QTableWidgetItem* x = m_grid->takeItem(r, 0);
            QTableWidgetItem* y = m_grid->takeItem(r, 1);
            m_grid->setItem(r, 0, y);
            m_grid->setItem(r, 1, x);
        }
        m_filling = false;
        RefreshInterpolation();
    });
    connect(sort, &QAction::triggered, this, [this] {
        // A stable sort by x: rows with equal x keep their order.
        std::vector<std::pair<double, std::pair<QString, QString>>> rows;
        // Rows are ordered by LeadingNumber of the x text rather than by the text itself. The
        // original x and y texts travel with that key and are written back unchanged.
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            const QString x = m_grid->item(r, 0)->text();
            rows.push_back({LeadingNumber(x.toStdString()), {x, m_grid->item(r, 1)->text()}});
        }
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_filling = true;
        // The sorted texts replace the items row by row, under m_filling, so no cell is
        // re-accepted.
        for (int r = 0; r < int(rows.size()); ++r) {
            m_grid->setItem(r, 0, NumberCell(rows[std::size_t(r)].second.first));
            m_grid->setItem(r, 1, NumberCell(rows[std::size_t(r)].second.second));
        }
        m_filling = false;
        RefreshInterpolation();
    });
    connect(m_grid, &QTableWidget::cellChanged, this, &FunctionDataGrid::CellEdited);
}

void FunctionDataGrid::Reset(const Document& doc)
{
    m_filling = true;
    // Clearing rows and resetting options would each trigger a refresh; m_filling holds them back
    // until the single refresh at the end.
    m_grid->setRowCount(0);
    m_interpolationKind->setCurrentIndex(0);
    m_polyline->setChecked(true);
    m_closeLine->setChecked(false);
    // "Điểm": the points of the current space, each added as a row.
    QMenu* menu = m_fromPoints->menu();
    menu->clear();
    // Points are indexed from 1 to pointCount, and only those in the current space get a menu
    // entry.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        const PointRecord& p = doc.points[i];
        if (p.space != doc.currentSpace)
            continue;
        const QString caption = p.name + QStringLiteral(" ( ")
                                + QString::fromStdString(DisplayNumber(p.x)) + QStringLiteral(" ; ")
                                + QString::fromStdString(DisplayNumber(p.y)) + QStringLiteral(" )");
        // The coordinates are captured by value, so each action appends the point as it was when
        // the menu was built.
        const double x = p.x, y = p.y;
        connect(menu->addAction(caption), &QAction::triggered, this,
                [this, x, y] { AppendRow(x, y); });
    }
    m_filling = false;
    RefreshInterpolation();
}

void FunctionDataGrid::Load(const QString& data, int dataJoin)
{
    m_filling = true;
    m_grid->setRowCount(0);
    // SkipEmptyParts drops the empty piece after DataText's trailing underscore. Pieces are paired
    // two at a time, so "1_2_3_4_" gives rows (1,2) and (3,4), and "1_2_3" gives only (1,2).
    const QStringList pieces = data.split(QLatin1Char('_'), Qt::SkipEmptyParts);
    for (int i = 0; i + 1 < pieces.size(); i += 2) {
        const int row = m_grid->rowCount();
        m_grid->insertRow(row);
        m_grid->setItem(row, 0, NumberCell(pieces[i]));
        m_grid->setItem(row, 1, NumberCell(pieces[i + 1]));
    }
    // Join 3 selects interpolation as x=f(y). Any other value of 2 or more selects interpolation
    // as y=f(x). Below 2 selects the polyline, closed only for 1.
    if (dataJoin >= 2) {
        m_interpolate->setChecked(true);
        m_interpolationKind->setCurrentIndex(dataJoin == 3 ? 1 : 0);
    } else {
        m_polyline->setChecked(true);
        m_closeLine->setChecked(dataJoin == 1);
    }
    m_filling = false;
    RefreshInterpolation();
}

QString FunctionDataGrid::DataText() const
{
    QString text;
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int c = 0; c < 2; ++c) {
            const QTableWidgetItem* item = m_grid->item(r, c);
            // Each cell is followed by an underscore, so rows (1,2) and (3,4) give "1_2_3_4_". A
            // cell with no item is written as "0".
            text += (item ? item->text() : QStringLiteral("0")) + QLatin1Char('_');
        }
    return text;
}

int FunctionDataGrid::DataJoin() const
{
    if (m_interpolate->isChecked())
        return m_interpolationKind->currentIndex() == 1 ? 3 : 2;
    return m_closeLine->isChecked() ? 1 : 0;
}

void FunctionDataGrid::AppendRow(double x, double y)
{
    m_filling = true;
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    m_grid->setItem(row, 0, NumberCell(RoundedNumber(x, 6)));
    m_grid->setItem(row, 1, NumberCell(RoundedNumber(y, 6)));
    // The appended row becomes current, so the delete tool acts on it next.
    m_grid->setCurrentCell(row, 0);
    m_filling = false;
    RefreshInterpolation();
}

void FunctionDataGrid::CellEdited(int row, int column)
{
    // Cell changes made by code under m_filling are not treated as user edits.
    if (m_filling)
        return;
    QTableWidgetItem* item = m_grid->item(row, column);
    // Only cells that carry the editable flag go through AcceptNumberCell, with the window as the
    // parent for any message.
    if (item && (item->flags() & Qt::ItemIsEditable))
        AcceptNumberCell(m_context, item, window());
    RefreshInterpolation();
}

void FunctionDataGrid::RefreshInterpolation()
{
    // Suppressed during fills; each filling method calls this once after lowering m_filling.
    if (m_filling)
        return;
    const bool xOfY = m_interpolationKind->currentIndex() == 1;
    // The data are interpolated in y for x=f(y) and in x otherwise, and the shown formula is
    // prefixed by "x=" or "y=" to match.
    const std::string result = InterpolatePolynomial(DataText().toStdString(), xOfY ? "y" : "x");
    m_interpolationText->setText((xOfY ? QStringLiteral("x=") : QStringLiteral("y="))
                                 + QString::fromStdString(result));
    // changed is emitted on every refresh, including after Reset and Load, so the owner's preview
    // follows every visible change.
    emit changed();
}

} // namespace kurvex
