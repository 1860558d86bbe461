/*
 * Builds the go-to dialog and carries out the move it confirms. The constructor lists the current
 * space's points and all the spaces; m_pointIndexes keeps the record index behind each point row,
 * and space row r is space r + 1. Confirm either switches the current space, storing the old view
 * and loading the new one, or centres the working view on a listed point or typed coordinates and
 * records that target. "Chọn điểm" hides the dialog and emits PickRequested, and DeliverPick
 * brings it back with the picked coordinates.
 */
#include "FDiden.h"

#include "DialogFields.h"

#include "document/Document.h"
#include "render/SpaceRenderer.h"
#include "render/ViewTransform.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kurvex {

FDiden::FDiden(Document& doc, EvaluatorContext& evaluator, CurrentView& view, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_evaluator(evaluator), m_view(view)
{
    setObjectName(QStringLiteral("FDiden"));
    setWindowTitle(QStringLiteral("Di den toa do hay khong gian..."));
    setModal(true);

    auto* frame = new QGroupBox(QStringLiteral("Bạn muốn đi đến đâu?"), this);
    auto* grid = new QGridLayout(frame);

    m_pointOption = new QRadioButton(QStringLiteral("Điểm đã có"), frame);
    m_pointOption->setObjectName(QStringLiteral("pointOption"));
    m_pointList = new QListWidget(frame);
    m_pointList->setObjectName(QStringLiteral("pointList"));
    // Records are numbered from 1. Only points in the current space are listed, so a row number
    // and a record index differ once another space holds points.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        if (doc.points[i].space != doc.currentSpace)
            continue;
        m_pointIndexes.push_back(i);
        m_pointList->addItem(PointEntryText(doc.points[i]));
    }

    m_coordinateOption = new QRadioButton(QStringLiteral("Tọa độ        {"), frame);
    m_coordinateOption->setObjectName(QStringLiteral("coordinateOption"));
    m_x = new QLineEdit(QStringLiteral("0"), frame);
    m_x->setObjectName(QStringLiteral("x"));
    m_y = new QLineEdit(QStringLiteral("0"), frame);
    m_y->setObjectName(QStringLiteral("y"));
    auto* pick = new QPushButton(QStringLiteral("Chọn điểm"), frame);
    pick->setObjectName(QStringLiteral("Chondiem"));
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(new QLabel(QStringLiteral("x ="), frame));
    boxes->addWidget(m_x);
    boxes->addWidget(new QLabel(QStringLiteral("y ="), frame));
    boxes->addWidget(m_y);
    boxes->addWidget(pick);

    m_spaceOption = new QRadioButton(QStringLiteral("Không gian đồ thị"), frame);
    m_spaceOption->setObjectName(QStringLiteral("spaceOption"));
    m_spaceList = new QListWidget(frame);
    m_spaceList->setObjectName(QStringLiteral("spaceList"));
    for (int s = 1; s <= doc.spaceCount(); ++s)
        m_spaceList->addItem(QString::number(s) + QStringLiteral(". ") + doc.spaces[s].name);
    // Rows count from 0 and spaces from 1, so current space 3 preselects row 2.
    m_spaceList->setCurrentRow(doc.currentSpace - 1);

    grid->addWidget(m_pointOption, 0, 0);
    grid->addWidget(m_pointList, 1, 0);
    grid->addWidget(m_coordinateOption, 2, 0);
    grid->addLayout(boxes, 3, 0);
    grid->addWidget(m_spaceOption, 4, 0);
    grid->addWidget(m_spaceList, 5, 0);

    // Choosing an entry in a list, or typing a coordinate, selects its option.
    connect(m_pointList, &QListWidget::currentRowChanged, m_pointOption,
            [this](int row) { if (row >= 0) m_pointOption->setChecked(true); });
    connect(m_pointList, &QListWidget::itemClicked, m_pointOption,
            [this] { m_pointOption->setChecked(true); });
    connect(m_spaceList, &QListWidget::itemClicked, m_spaceOption,
            [this] { m_spaceOption->setChecked(true); });
    connect(m_spaceList, &QListWidget::currentRowChanged, m_spaceOption,
            [this](int row) { if (row >= 0 && isVisible()) m_spaceOption->setChecked(true); });
    connect(m_x, &QLineEdit::textEdited, m_coordinateOption, [this] { m_coordinateOption->setChecked(true); });
    connect(m_y, &QLineEdit::textEdited, m_coordinateOption, [this] { m_coordinateOption->setChecked(true); });
    connect(pick, &QPushButton::clicked, this, [this] {
        // The dialog is hidden, not closed, so its fields and radio choice survive until
        // DeliverPick shows it again.
        hide();
        emit PickRequested(PickMode);
    });

    // With no points in this space, the point option is disabled and coordinates become the
    // default choice.
    if (m_pointIndexes.empty()) {
        m_pointOption->setEnabled(false);
        m_pointList->setEnabled(false);
        m_coordinateOption->setChecked(true);
    } else {
        m_pointList->setCurrentRow(0);
        m_pointOption->setChecked(true);
    }

    auto* dongy = new QPushButton(QStringLiteral("Đồng ý"), this);
    dongy->setObjectName(QStringLiteral("Dongy"));
    dongy->setDefault(true);
    auto* huybo = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    connect(dongy, &QPushButton::clicked, this, &FDiden::Confirm);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(dongy);
    buttons->addWidget(huybo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
}

void FDiden::DeliverPick(double x, double y)
{
    // NumberText formats the picked world coordinates for the boxes. Checking the coordinate
    // option makes Confirm use them.
    m_x->setText(NumberText(x));
    m_y->setText(NumberText(y));
    m_coordinateOption->setChecked(true);
    show();
}

void FDiden::Confirm()
{
    if (m_spaceOption->isChecked()) {
        // Rows start at 0 and spaces at 1; with no current row, s is 0 and meets the same Valid
        // check.
        const int s = m_spaceList->currentRow() + 1;
        if (!m_doc.spaces.Valid(s))
            return;
        // The space that is left keeps the view the user had there.
        StoreView(m_view, m_doc);
        if (m_doc.observer)
            m_doc.observer->StoreView();
        // The space is switched only after the old view has been stored, and the new view is
        // loaded only after the switch.
        m_doc.currentSpace = s;
        LoadView(m_doc, m_view);
        if (m_doc.observer)
            m_doc.observer->LoadView(true);
        // A space change returns no target, so the window marks nothing.
        m_target.reset();
        accept();
        return;
    }

    QPointF target;
    if (m_pointOption->isChecked()) {
        const int row = m_pointList->currentRow();
        // The row is checked against the index map before a record is read.
        if (row < 0 || row >= int(m_pointIndexes.size()))
            return;
        const PointRecord& p = m_doc.points[m_pointIndexes[std::size_t(row)]];
        target = {p.x, p.y};
    } else {
        double x = 0, y = 0;
        // A box that does not hold a constant leaves the dialog open; the y box is read only if
        // the x box succeeds.
        if (!ReadConstantBox(m_x, m_evaluator, x, this) || !ReadConstantBox(m_y, m_evaluator, y, this))
            return;
        target = {x, y};
    }
    // This is the present centre of the view: for x from -10 to 10 and y from 0 to 4 it is (0, 2).
    // CentreViewOn moves the view from there to the target.
    const double cx = (m_view.xMin + m_view.xMax) / 2;
    const double cy = (m_view.yMin + m_view.yMax) / 2;
    CentreViewOn(m_view, cx, cy, target.x(), target.y());
    // The bounds follow at once, so that the window's read-outs agree before the redraw.
    if (m_view.widthPx > 0 && m_view.heightPx > 0)
        ComputeViewBounds(m_view, m_view.widthPx, m_view.heightPx);
    if (m_doc.observer)
        m_doc.observer->RedrawSpace();
    // The target is set only after a move, so Target() is empty unless the view was centred on a
    // point.
    m_target = target;
    accept();
}

} // namespace kurvex
