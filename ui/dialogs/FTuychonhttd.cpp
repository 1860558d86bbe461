// The coordinate options dialog: the plane, grid, axes and numbering of a space.

#include "ui/dialogs/FTuychonhttd.h"

#include "ui/editors/ColourButton.h"
#include "ui/window/F_Dothi.h"

#include "document/model/UndoStack.h"
#include "document/text/VniText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

// Five line styles. Their indices 0 to 4 are the style values stored in a space, which
// FillControls clamps to that range.
QComboBox* LineStyles(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("Nét liền"), QStringLiteral("Nét gạch"), QStringLiteral("Nét chấm"),
                   QStringLiteral("Gạch chấm"), QStringLiteral("Gạch chấm chấm")});
    return box;
}

// Offers the letters a to z, but the box is editable so any symbol can be typed. ReadControls
// falls back to "x" or "y" only when the trimmed text is empty.
QComboBox* Symbols(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    for (char c = 'a'; c <= 'z'; ++c)
        box->addItem(QString(QLatin1Char(c)));
    return box;
}

// Three unit kinds at indices 0 to 2, matching the clamp in FillControls.
QComboBox* UnitKinds(QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems({QStringLiteral("Đơn vị số học: 1,2..."), QStringLiteral("Đơn vị pi: 1pi, 2pi..."),
                   QStringLiteral("Đơn vị e: 1e, 2e...")});
    return box;
}

} // namespace

// Builds and wires the controls, then loads them from the current space. The document changes only
// through Confirm or ApplyToAll.
FTuychonhttd::FTuychonhttd(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FTuychonhttd"));
    setWindowTitle(QStringLiteral("Tuy chon he thong mat phang toa do..."));
    setAttribute(Qt::WA_DeleteOnClose);

    m_showPlane = new QCheckBox(QStringLiteral("Hiện mặt phẳng tọa độ"), this);
    m_kindFrame = new QGroupBox(QStringLiteral("Loại mặt phẳng"), this);
    auto* kindLayout = new QVBoxLayout(m_kindFrame);
    // Each radio button's index is its planeKind value, and sharing m_kindFrame makes the buttons
    // mutually exclusive.
    const char* kinds[] = {"Tọa độ Đề các", "Tọa độ cực", "Tọa độ Đề các cố định góc"};
    for (int i = 0; i < 3; ++i) {
        m_planeKind[i] = new QRadioButton(QString::fromUtf8(kinds[i]), m_kindFrame);
        kindLayout->addWidget(m_planeKind[i]);
    }

    m_showGrid = new QCheckBox(QStringLiteral("Hiện lưới tọa độ"), this);
    m_gridFrame = new QGroupBox(QStringLiteral("Lưới tọa độ"), this);
    auto* gridForm = new QFormLayout(m_gridFrame);
    m_basic = new QRadioButton(QStringLiteral("Cơ bản"), m_gridFrame);
    m_detailed = new QRadioButton(QStringLiteral("Chi tiết"), m_gridFrame);
    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(m_basic);
    kindRow->addWidget(m_detailed);
    gridForm->addRow(QStringLiteral("Kiểu lưới"), kindRow);
    m_mainGridColour = new ColourButton(QStringLiteral("Màu lưới chính"), 0, m_gridFrame);
    m_minorGridColour = new ColourButton(QStringLiteral("Màu lưới phụ"), 0, m_gridFrame);
    m_mainGridStyle = LineStyles(m_gridFrame);
    m_minorGridStyle = LineStyles(m_gridFrame);
    gridForm->addRow(m_mainGridColour, m_minorGridColour);
    gridForm->addRow(QStringLiteral("Kiểu nét lưới chính"), m_mainGridStyle);
    gridForm->addRow(QStringLiteral("Kiểu nét lưới phụ"), m_minorGridStyle);
    m_limitFrame = new QCheckBox(QStringLiteral("Giới hạn khung lưới"), m_gridFrame);
    gridForm->addRow(m_limitFrame);
    auto* frameRow = new QGridLayout;
    const char* sides[] = {"Trên", "Dưới", "Trái", "Phải"};
    // The four sides sit in two rows of two: i / 2 picks the row and (i % 2) * 2 the label column,
    // with the box in the next column. Top and Bottom share row 0, Left and Right row 1, in the
    // order FillControls and ReadControls use.
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QLineEdit(m_gridFrame);
        frameRow->addWidget(new QLabel(QString::fromUtf8(sides[i]), m_gridFrame), i / 2, (i % 2) * 2);
        frameRow->addWidget(m_frame[i], i / 2, (i % 2) * 2 + 1);
    }
    gridForm->addRow(frameRow);

    m_axesFrame = new QGroupBox(QStringLiteral("Hệ trục tọa độ"), this);
    auto* axesForm = new QFormLayout(m_axesFrame);
    m_xSymbol = Symbols(m_axesFrame);
    m_ySymbol = Symbols(m_axesFrame);
    axesForm->addRow(QStringLiteral("Kí hiệu trục hoành"), m_xSymbol);
    axesForm->addRow(QStringLiteral("Kí hiệu trục tung"), m_ySymbol);
    m_axisColour = new ColourButton(QStringLiteral("Màu trục số"), 0, m_axesFrame);
    axesForm->addRow(m_axisColour);
    m_axisWidth = new QSlider(Qt::Horizontal, m_axesFrame);
    // The axis width runs from 1 to 3, the same range FillControls clamps to.
    m_axisWidth->setRange(1, 3);
    m_axisWidth->setTickPosition(QSlider::TicksBelow);
    axesForm->addRow(QStringLiteral("Nét vẽ trục số"), m_axisWidth);
    m_axisStyle = LineStyles(m_axesFrame);
    axesForm->addRow(QStringLiteral("Kiểu nét trục số"), m_axisStyle);
    m_showUnits = new QCheckBox(QStringLiteral("Hiện đơn vị trên trục số"), m_axesFrame);
    axesForm->addRow(m_showUnits);
    m_xUnits = UnitKinds(m_axesFrame);
    m_yUnits = UnitKinds(m_axesFrame);
    axesForm->addRow(QStringLiteral("Trục hoành"), m_xUnits);
    axesForm->addRow(QStringLiteral("Trục tung"), m_yUnits);
    auto* fontButton = new QPushButton(QStringLiteral("Chọn phông"), m_axesFrame);
    axesForm->addRow(QStringLiteral("Định dạng chữ số"), fontButton);
    m_numberColour = new ColourButton(QStringLiteral("Màu chữ số"), 0, m_axesFrame);
    axesForm->addRow(m_numberColour);
    // The chosen font is kept only in m_font and reaches the document when ReadControls copies it.
    // A cancelled font dialog leaves m_font as it was.
    connect(fontButton, &QPushButton::clicked, this, [this] {
        QFont font(m_font.name);
        font.setPointSizeF(m_font.size);
        font.setBold(m_font.bold);
        font.setItalic(m_font.italic);
        font.setUnderline(m_font.underline);
        font.setStrikeOut(m_font.strikethrough);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, font, this);
        // The braced values follow the member order of numberFont's type: bold, italic, underline,
        // strikeout, family, then size.
        if (ok)
            m_font = {chosen.bold(), chosen.italic(), chosen.underline(), chosen.strikeOut(),
                      chosen.family(), float(chosen.pointSizeF())};
    });

    auto* buttons = new QHBoxLayout;
    auto* defaults = new QPushButton(QStringLiteral("Mặc định"), this);
    auto* all = new QPushButton(QStringLiteral("Áp dụng tất cả"), this);
    auto* ok = new QPushButton(QStringLiteral("Đồng ý"), this);
    auto* cancel = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    buttons->addWidget(defaults);
    buttons->addStretch(1);
    buttons->addWidget(all);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    // Defaults and ApplyToAll are called with ask set to true, so each one asks for confirmation
    // first.
    connect(defaults, &QPushButton::clicked, this, [this] { Defaults(true); });
    connect(all, &QPushButton::clicked, this, [this] { ApplyToAll(true); });
    connect(ok, &QPushButton::clicked, this, &FTuychonhttd::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(m_showPlane);
    left->addWidget(m_kindFrame);
    left->addWidget(m_showGrid);
    left->addWidget(m_gridFrame);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(m_axesFrame);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    // These are connected before FillControls, so loading can trigger UpdateEnabled. FillControls
    // still calls it at the end, because setChecked with an unchanged value emits no toggled
    // signal.
    connect(m_showPlane, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    connect(m_showGrid, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    connect(m_limitFrame, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    FillControls(m_window.Doc().current());
}

void FTuychonhttd::UpdateEnabled()
{
    const bool plane = m_showPlane->isChecked();
    m_kindFrame->setEnabled(plane);
    m_axesFrame->setEnabled(plane);
    m_showGrid->setEnabled(plane);
    // The grid settings are enabled only when both the plane and the grid are shown.
    m_gridFrame->setEnabled(plane && m_showGrid->isChecked());
    // Here the frame boxes follow only the limit checkbox, but as children of m_gridFrame they are
    // also disabled whenever the grid frame is disabled.
    for (QLineEdit* box : m_frame)
        box->setEnabled(m_limitFrame->isChecked());
}

void FTuychonhttd::FillControls(const SpaceRecord& s)
{
    m_showPlane->setChecked(s.showPlane);
    // Clamped indices stop an out-of-range stored value from indexing past the array or leaving a
    // list with no selection; for example, planeKind 5 checks the third button.
    m_planeKind[std::clamp(s.planeKind, 0, 2)]->setChecked(true);
    m_showGrid->setChecked(s.showGrid);
    (s.detailedGrid ? m_detailed : m_basic)->setChecked(true);
    m_mainGridColour->SetColour(s.mainGridColour);
    m_minorGridColour->SetColour(s.minorGridColour);
    m_mainGridStyle->setCurrentIndex(std::clamp(s.mainGridStyle, 0, 4));
    m_minorGridStyle->setCurrentIndex(std::clamp(s.minorGridStyle, 0, 4));
    m_limitFrame->setChecked(s.limitFrame);
    const double frame[4] = {s.frameTop, s.frameBottom, s.frameLeft, s.frameRight};
    for (int i = 0; i < 4; ++i)
        m_frame[i]->setText(QString::number(frame[i], 'g', 15));
    m_xSymbol->setCurrentText(s.xAxisSymbol);
    m_ySymbol->setCurrentText(s.yAxisSymbol);
    m_axisColour->SetColour(s.axisColour);
    m_axisWidth->setValue(std::clamp(s.axisWidth, 1, 3));
    m_axisStyle->setCurrentIndex(std::clamp(s.axisStyle, 0, 4));
    m_showUnits->setChecked(s.showAxisUnits);
    m_xUnits->setCurrentIndex(std::clamp(s.xUnitKind, 0, 2));
    m_yUnits->setCurrentIndex(std::clamp(s.yUnitKind, 0, 2));
    m_font = s.numberFont;
    m_numberColour->SetColour(s.numberColour);
    UpdateEnabled();
}

SpaceRecord FTuychonhttd::ReadControls(const SpaceRecord& base) const
{
    // Starting from base keeps every field the dialog does not show, such as the space's name.
    SpaceRecord s = base;
    s.showPlane = m_showPlane->isChecked();
    // When neither of the first two buttons is checked, kind 2 is taken.
    s.planeKind = m_planeKind[0]->isChecked() ? 0 : m_planeKind[1]->isChecked() ? 1 : 2;
    s.showGrid = m_showGrid->isChecked();
    s.detailedGrid = m_detailed->isChecked();
    s.mainGridColour = m_mainGridColour->Colour();
    s.minorGridColour = m_minorGridColour->Colour();
    s.mainGridStyle = m_mainGridStyle->currentIndex();
    s.minorGridStyle = m_minorGridStyle->currentIndex();
    s.limitFrame = m_limitFrame->isChecked();
    double* frame[4] = {&s.frameTop, &s.frameBottom, &s.frameLeft, &s.frameRight};
    for (int i = 0; i < 4; ++i) {
        // Each frame box is read as a constant expression by the window's evaluator, then rounded
        // to six decimals: 1.23456789 becomes 1.234568.
        const double v = m_window.Evaluator().EvaluateConstant(m_frame[i]->text().trimmed().toStdString());
        *frame[i] = std::round(v * 1e6) / 1e6;
    }
    const QString xs = m_xSymbol->currentText().trimmed();
    const QString ys = m_ySymbol->currentText().trimmed();
    s.xAxisSymbol = xs.isEmpty() ? QStringLiteral("x") : xs;
    s.yAxisSymbol = ys.isEmpty() ? QStringLiteral("y") : ys;
    s.axisColour = m_axisColour->Colour();
    s.axisWidth = m_axisWidth->value();
    s.axisStyle = m_axisStyle->currentIndex();
    s.showAxisUnits = m_showUnits->isChecked();
    s.xUnitKind = m_xUnits->currentIndex();
    s.yUnitKind = m_yUnits->currentIndex();
    s.numberFont = m_font;
    s.numberColour = m_numberColour->Colour();
    return s;
}

void FTuychonhttd::Confirm()
{
    Document& doc = m_window.Doc();
    m_window.StoreView();
    // The undo entry is pushed before the current space is overwritten. StoreView runs before it,
    // and LoadView(true) afterwards shows the new settings in the window.
    PushUndo(doc, 14, -1);
    doc.current() = ReadControls(doc.current());
    m_window.LoadView(true);
    accept();
}

void FTuychonhttd::ApplyToAll(bool ask)
{
    if (ask && QMessageBox::question(this, DisplayText("A1p du5ng cho ta1t ca3?"),
                                     DisplayText("Ba5n co1 muo61n a1p du5ng ca1c tu2y cho5n na2y cho ta61t ca3 "
                                                 "ca1c kho6ng gian d9o62 thi5 kho6ng?")) != QMessageBox::Yes)
        return;
    Document& doc = m_window.Doc();
    m_window.StoreView();
    // currentSpace is set to each space before that space's PushUndo and is restored afterwards.
    // The begin and end group calls enclose all of the entries.
    const int current = doc.currentSpace;
    BeginUndoGroup(doc, 14);
    for (int s = 1; s <= doc.spaceCount(); ++s) {
        doc.currentSpace = s;
        PushUndo(doc, 14, -1);
        // Each space keeps its own fields that the dialog does not show, but every shown setting,
        // frame limits included, is taken from the controls.
        doc.spaces[s] = ReadControls(doc.spaces[s]);
    }
    doc.currentSpace = current;
    EndUndoGroup(doc);
    m_window.LoadView(true);
    accept();
}

void FTuychonhttd::Defaults(bool ask)
{
    if (ask && QMessageBox::question(this, DisplayText("Xa1c nha65n"),
                                     DisplayText("Ba5n co1 muo61n d9u7a ta61t ca3 tu2y cho5n na2y ve61 gia1 "
                                                 "tri5 ma85c d9i5nh kho6ng?")) != QMessageBox::Yes)
        return;
    // Only the controls are reset; the document keeps its settings until Confirm or ApplyToAll
    // reads the controls back.
    SpaceRecord defaults;
    defaults.name = m_window.Doc().current().name;
    FillControls(defaults);
}

} // namespace kurvex
