// The go-to dialog: centres the view on a point, or switches to another space.

#include "ui/dialogs/FDiden.h"

#include "ui/window/F_Dothi.h"

#include "render/view/ViewTransform.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kurvex {

QString PickText(double value)
{
    const QString text = QString::number(value, 'g', 15);
    return value >= 0 ? QLatin1Char(' ') + text : text;
}

FDiden::FDiden(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FDiden"));
    setWindowTitle(QStringLiteral("Di den toa do hay khong gian..."));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    Document& doc = m_window.Doc();

    auto* frame = new QGroupBox(QStringLiteral("Bạn muốn đi đến đâu?"), this);
    auto* grid = new QGridLayout(frame);
    m_pointOption = new QRadioButton(QStringLiteral("Điểm đã có"), frame);
    m_points = new QListWidget(frame);
    // Only points of the current space are listed, and m_pointIndexes keeps each row's document
    // index. For example, row 0 stands for point 4 when points 1 to 3 lie in other spaces.
    for (int i = 1; i <= doc.pointCount(); ++i) {
        const PointRecord& p = doc.points[i];
        if (p.space != doc.currentSpace)
            continue;
        m_points->addItem(p.name + QStringLiteral(" (") + QString::number(p.x, 'g', 15) + QLatin1Char(';') +
                          QString::number(p.y, 'g', 15) + QLatin1Char(')'));
        m_pointIndexes << i;
    }
    m_coordinateOption = new QRadioButton(QStringLiteral("Tọa độ        {"), frame);
    m_x = new QLineEdit(QStringLiteral("0"), frame);
    m_y = new QLineEdit(QStringLiteral("0"), frame);
    auto* pick = new QPushButton(QStringLiteral("Chọn điểm"), frame);
    pick->setObjectName(QStringLiteral("Chondiem"));
    m_spaceOption = new QRadioButton(QStringLiteral("Không gian đồ thị"), frame);
    m_spaces = new QListWidget(frame);
    for (int s = 1; s <= doc.spaceCount(); ++s)
        m_spaces->addItem(QString::number(s) + QStringLiteral(". ") + doc.spaces[s].name);
    grid->addWidget(m_pointOption, 0, 0);
    grid->addWidget(m_points, 1, 0, 1, 3);
    grid->addWidget(m_coordinateOption, 2, 0);
    auto* xy = new QHBoxLayout;
    xy->addWidget(new QLabel(QStringLiteral("x ="), frame));
    xy->addWidget(m_x);
    xy->addWidget(new QLabel(QStringLiteral("y ="), frame));
    xy->addWidget(m_y);
    xy->addWidget(pick);
    grid->addLayout(xy, 3, 0, 1, 3);
    grid->addWidget(m_spaceOption, 4, 0);
    grid->addWidget(m_spaces, 5, 0, 1, 3);

    // With no point in this space, the point option is disabled and the coordinate option is
    // checked instead, so one radio button is on in either case.
    if (m_pointIndexes.isEmpty()) {
        m_pointOption->setEnabled(false);
        m_points->setEnabled(false);
        m_coordinateOption->setChecked(true);
    } else {
        m_pointOption->setChecked(true);
        m_points->setCurrentRow(0);
    }
    // Spaces are numbered from 1 and rows from 0, so the current space's row is currentSpace - 1.
    m_spaces->setCurrentRow(doc.currentSpace - 1);
    // Clicking a list item or editing a coordinate checks the matching radio button, so Confirm
    // reads the source the user last touched.
    connect(m_points, &QListWidget::itemClicked, m_pointOption, [this] { m_pointOption->setChecked(true); });
    connect(m_spaces, &QListWidget::itemClicked, m_spaceOption, [this] { m_spaceOption->setChecked(true); });
    connect(m_x, &QLineEdit::textEdited, this, [this] { m_coordinateOption->setChecked(true); });
    connect(m_y, &QLineEdit::textEdited, this, [this] { m_coordinateOption->setChecked(true); });
    connect(pick, &QPushButton::clicked, this, &FDiden::PickPoint);

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Đồng ý"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Hủy bỏ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &FDiden::Confirm);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addWidget(buttons);
}

// The coordinate option is checked before picking, and this dialog is passed as the receiver whose
// ReceivePick fills both boxes.
void FDiden::PickPoint()
{
    m_coordinateOption->setChecked(true);
    m_window.StartPick(3, this);
}

void FDiden::ReceivePick(int, double x, double y)
{
    m_x->setText(PickText(x));
    m_y->setText(PickText(y));
    m_coordinateOption->setChecked(true);
}

void FDiden::Confirm()
{
    Document& doc = m_window.Doc();
    // The space option is tested first; it switches space and leaves the view as it is.
    if (m_spaceOption->isChecked()) {
        const int s = m_spaces->currentRow() + 1;
        m_window.GoToSpace(s);
        accept();
        return;
    }
    double x = 0, y = 0;
    // A checked point option with no selected row falls through to the typed coordinates.
    if (m_pointOption->isChecked() && m_points->currentRow() >= 0) {
        const PointRecord& p = doc.points[m_pointIndexes[m_points->currentRow()]];
        x = p.x;
        y = p.y;
    } else {
        EvaluatorContext& e = m_window.Evaluator();
        x = e.EvaluateConstant(m_x->text().trimmed().toStdString());
        y = e.EvaluateConstant(m_y->text().trimmed().toStdString());
    }
    CurrentView& v = m_window.Graph()->View();
    // CentreViewOn gets the present centre of the view, for example (0, 0) for x from -5 to 5 and
    // y from -3 to 3, together with the target (x, y).
    CentreViewOn(v, (v.xMin + v.xMax) / 2, (v.yMin + v.yMax) / 2, x, y);
    m_window.RedrawSpace();
    // The mark is drawn after RedrawSpace, on top of the redrawn picture.
    m_window.Graph()->MarkPoint(x, y, m_window.Config().markColour1);
    accept();
}

} // namespace kurvex
