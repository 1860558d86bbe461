/*
 * Runs the modal coordinate options dialog for the document's spaces. The constructor builds the
 * plane, grid, frame and axis controls, wires them, then loads them from the current space through
 * FillControls. UpdateEnabled re-derives which groups are usable from three check boxes each time
 * one toggles. Confirm and ApplyToAll both validate through ReadControls, which writes the drawing
 * fields into a SpaceRecord only once every control is usable; they then push undo entries and
 * have the document observer reload and redraw. ResetToDefaults only refills the controls, and
 * m_font carries the numbering font between the font dialog, FillControls and ReadControls.
 */
#include "FTuychonhttd.h"

#include "ColourButton.h"
#include "DialogFields.h"
#include "MessageBox.h"

#include "document/Document.h"
#include "document/UndoStack.h"
#include "engine/EvaluatorContext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace kurvex {

namespace {

// Builds an icon-only list of the five pen styles, so the list index is the stored style number (0
// solid through 4 dash-dot-dot) and agrees with LineStyleCount. Each icon is a 60 by 12 white
// pixmap with a one-pixel black line from x 2 to 58 at mid-height; the painter is ended before the
// pixmap is turned into an icon.
QComboBox* LineStyleList(const char* name, QWidget* parent)
{
    static const Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine,
                                          Qt::DashDotLine, Qt::DashDotDotLine};
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setIconSize(QSize(60, 12));
    for (Qt::PenStyle style : styles) {
        QPixmap sample(60, 12);
        sample.fill(Qt::white);
        QPainter painter(&sample);
        painter.setPen(QPen(Qt::black, 1, style));
        painter.drawLine(2, 6, 58, 6);
        painter.end();
        list->addItem(QIcon(sample), QString());
    }
    return list;
}

// Editable, so besides the letters a to z offered here the user may type any symbol; ReadControls
// trims the text and refuses it only when it is empty.
QComboBox* SymbolList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(true);
    for (char c = 'a'; c <= 'z'; ++c)
        list->addItem(QString(QLatin1Char(c)));
    return list;
}

// Three entries whose positions 0, 1 and 2 are the values stored in xUnitKind and yUnitKind;
// FillControls clamps stored values into that range.
QComboBox* UnitKindList(const char* name, QWidget* parent)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->addItems({QStringLiteral("Đơn vị số học: 1,2..."), QStringLiteral("Đơn vị pi: 1pi, 2pi..."),
                    QStringLiteral("Đơn vị e: 1e, 2e...")});
    return list;
}

// Rounds to six decimals: 0.1234567 becomes 123456.7, rounds to 123457 and gives back 0.123457.
// When value times 1e6 overflows to infinity, or value is already infinite or NaN, the result is
// not finite and the value comes back unchanged.
double RoundTo6(double value)
{
    const double rounded = std::round(value * 1e6) / 1e6;
    return std::isfinite(rounded) ? rounded : value;
}

} // namespace

// Controls and connections are all made before FillControls runs at the end, so the toggles raised
// while filling already reach UpdateEnabled.
FTuychonhttd::FTuychonhttd(Document& doc, EvaluatorContext& evaluator, QWidget* parent)
    : QDialog(parent), m_doc(doc), m_evaluator(evaluator)
{
    setObjectName(QStringLiteral("FTuychonhttd"));
    setWindowTitle(QStringLiteral("Tuy chon he thong mat phang toa do..."));
    setModal(true);

    m_showPlane = new QCheckBox(QStringLiteral("Hiện mặt phẳng tọa độ"), this);
    m_showPlane->setObjectName(QStringLiteral("showPlane"));

    m_planeFrame = new QGroupBox(QStringLiteral("Loại mặt phẳng"), this);
    auto* planeLayout = new QVBoxLayout(m_planeFrame);
    const char* const planeCaptions[] = {"Tọa độ Đề các", "Tọa độ cực", "Tọa độ Đề các cố định góc"};
    // The three radio buttons share m_planeFrame as parent, so checking one unchecks the others;
    // their index k is the planeKind value used by FillControls and ReadControls.
    for (int k = 0; k < 3; ++k) {
        m_planeKind[std::size_t(k)] = new QRadioButton(QString::fromUtf8(planeCaptions[k]), m_planeFrame);
        m_planeKind[std::size_t(k)]->setObjectName(QStringLiteral("planeKind%1").arg(k));
        planeLayout->addWidget(m_planeKind[std::size_t(k)]);
    }

    // The grid.
    m_gridFrame = new QGroupBox(QStringLiteral("Lưới tọa độ"), this);
    auto* gridLayout = new QGridLayout(m_gridFrame);
    m_showGrid = new QCheckBox(QStringLiteral("Hiện lưới tọa độ"), m_gridFrame);
    m_showGrid->setObjectName(QStringLiteral("showGrid"));
    m_basicGrid = new QRadioButton(QStringLiteral("Cơ bản"), m_gridFrame);
    m_basicGrid->setObjectName(QStringLiteral("basicGrid"));
    m_detailedGrid = new QRadioButton(QStringLiteral("Chi tiết"), m_gridFrame);
    m_detailedGrid->setObjectName(QStringLiteral("detailedGrid"));
    m_mainGridColour = new ColourButton(QStringLiteral("Màu lưới chính"), 0, m_gridFrame);
    m_mainGridColour->setObjectName(QStringLiteral("mainGridColour"));
    m_minorGridColour = new ColourButton(QStringLiteral("Màu lưới phụ"), 0, m_gridFrame);
    m_minorGridColour->setObjectName(QStringLiteral("minorGridColour"));
    m_mainGridStyle = LineStyleList("mainGridStyle", m_gridFrame);
    m_minorGridStyle = LineStyleList("minorGridStyle", m_gridFrame);
    m_limitFrame = new QCheckBox(QStringLiteral("Giới hạn khung lưới"), m_gridFrame);
    m_limitFrame->setObjectName(QStringLiteral("limitFrame"));
    const char* const frameNames[] = {"frameTop", "frameBottom", "frameLeft", "frameRight"};
    const char* const frameCaptions[] = {"Trên", "Dưới", "Trái", "Phải"};
    auto* frameBoxes = new QHBoxLayout;
    // The four boxes go in the order top, bottom, left, right, the same order FillControls and
    // ReadControls use to index m_frame.
    for (int i = 0; i < 4; ++i) {
        m_frame[std::size_t(i)] = new QLineEdit(m_gridFrame);
        m_frame[std::size_t(i)]->setObjectName(QString::fromLatin1(frameNames[i]));
        frameBoxes->addWidget(new QLabel(QString::fromUtf8(frameCaptions[i]), m_gridFrame));
        frameBoxes->addWidget(m_frame[std::size_t(i)]);
    }
    gridLayout->addWidget(new QLabel(QStringLiteral("Kiểu lưới"), m_gridFrame), 0, 0);
    gridLayout->addWidget(m_basicGrid, 0, 1);
    gridLayout->addWidget(m_detailedGrid, 0, 2);
    gridLayout->addWidget(m_mainGridColour, 1, 0);
    gridLayout->addWidget(new QLabel(QStringLiteral("Kiểu nét lưới chính"), m_gridFrame), 1, 1);
    gridLayout->addWidget(m_mainGridStyle, 1, 2);
    gridLayout->addWidget(m_minorGridColour, 2, 0);
    gridLayout->addWidget(new QLabel(QStringLiteral("Kiểu nét lưới phụ"), m_gridFrame), 2, 1);
    gridLayout->addWidget(m_minorGridStyle, 2, 2);
    gridLayout->addWidget(m_limitFrame, 3, 0, 1, 3);
    gridLayout->addLayout(frameBoxes, 4, 0, 1, 3);

    // The axes and their numbering.
    m_axesFrame = new QGroupBox(QStringLiteral("Hệ trục tọa độ"), this);
    auto* axesLayout = new QGridLayout(m_axesFrame);
    m_xAxisSymbol = SymbolList("xAxisSymbol", m_axesFrame);
    m_yAxisSymbol = SymbolList("yAxisSymbol", m_axesFrame);
    m_axisColour = new ColourButton(QStringLiteral("Màu trục số"), 0, m_axesFrame);
    m_axisColour->setObjectName(QStringLiteral("axisColour"));
    m_axisWidth = new QSlider(Qt::Horizontal, m_axesFrame);
    m_axisWidth->setObjectName(QStringLiteral("axisWidth"));
    // Width is limited to 1 to 3; a stored width outside that range is clamped by the slider when
    // FillControls sets it, and ReadControls then writes the clamped value back.
    m_axisWidth->setRange(1, 3);
    m_axisWidth->setPageStep(1);
    m_axisWidth->setTickPosition(QSlider::TicksBelow);
    m_axisStyle = LineStyleList("axisStyle", m_axesFrame);
    m_showAxisUnits = new QCheckBox(QStringLiteral("Hiện đơn vị trên trục số"), m_axesFrame);
    m_showAxisUnits->setObjectName(QStringLiteral("showAxisUnits"));
    m_xUnitKind = UnitKindList("xUnitKind", m_axesFrame);
    m_yUnitKind = UnitKindList("yUnitKind", m_axesFrame);
    m_fontButton = new QPushButton(QStringLiteral("Chọn phông"), m_axesFrame);
    m_fontButton->setObjectName(QStringLiteral("Chonphong"));
    m_numberColour = new ColourButton(QStringLiteral("Màu chữ số"), 0, m_axesFrame);
    m_numberColour->setObjectName(QStringLiteral("numberColour"));
    // Each grid line advances row with row++ on its last widget, so a new line only needs its own
    // row++.
    int row = 0;
    axesLayout->addWidget(new QLabel(QStringLiteral("Kí hiệu trục hoành"), m_axesFrame), row, 0);
    axesLayout->addWidget(m_xAxisSymbol, row, 1);
    axesLayout->addWidget(new QLabel(QStringLiteral("Kí hiệu trục tung"), m_axesFrame), row, 2);
    axesLayout->addWidget(m_yAxisSymbol, row++, 3);
    axesLayout->addWidget(m_axisColour, row, 0);
    axesLayout->addWidget(new QLabel(QStringLiteral("Nét vẽ trục số"), m_axesFrame), row, 1);
    axesLayout->addWidget(m_axisWidth, row++, 2, 1, 2);
    axesLayout->addWidget(new QLabel(QStringLiteral("Kiểu nét trục số"), m_axesFrame), row, 0);
    axesLayout->addWidget(m_axisStyle, row++, 1);
    axesLayout->addWidget(m_showAxisUnits, row++, 0, 1, 4);
    axesLayout->addWidget(new QLabel(QStringLiteral("Trục hoành"), m_axesFrame), row, 0);
    axesLayout->addWidget(m_xUnitKind, row, 1);
    axesLayout->addWidget(new QLabel(QStringLiteral("Trục tung"), m_axesFrame), row, 2);
    axesLayout->addWidget(m_yUnitKind, row++, 3);
    axesLayout->addWidget(new QLabel(QStringLiteral("Định dạng chữ số"), m_axesFrame), row, 0);
    axesLayout->addWidget(m_fontButton, row, 1);
    axesLayout->addWidget(m_numberColour, row++, 2);

    // Each toggle re-runs UpdateEnabled, which reads all three check boxes afresh rather than the
    // toggled state alone.
    connect(m_showPlane, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    connect(m_showGrid, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    connect(m_limitFrame, &QCheckBox::toggled, this, &FTuychonhttd::UpdateEnabled);
    // Opens the font dialog starting from m_font; on cancel m_font stays as it was. pointSizeF()
    // is -1 for a font sized in pixels, so the old size is kept then instead of a negative one.
    // Only m_font changes here; the record receives it in ReadControls.
    connect(m_fontButton, &QPushButton::clicked, this, [this] {
        QFont initial(m_font.name);
        initial.setPointSizeF(m_font.size);
        initial.setBold(m_font.bold);
        initial.setItalic(m_font.italic);
        initial.setUnderline(m_font.underline);
        initial.setStrikeOut(m_font.strikethrough);
        bool chosen = false;
        const QFont font = QFontDialog::getFont(&chosen, initial, this);
        if (!chosen)
            return;
        m_font.name = font.family();
        m_font.size = float(font.pointSizeF() > 0 ? font.pointSizeF() : m_font.size);
        m_font.bold = font.bold();
        m_font.italic = font.italic();
        m_font.underline = font.underline();
        m_font.strikethrough = font.strikeOut();
        ShowFont();
    });

    auto* dongy = new QPushButton(QStringLiteral("Đồng ý"), this);
    dongy->setObjectName(QStringLiteral("Dongy"));
    dongy->setDefault(true);
    auto* all = new QPushButton(QStringLiteral("Áp dụng tất cả"), this);
    all->setObjectName(QStringLiteral("Apdungtatca"));
    auto* macdinh = new QPushButton(QStringLiteral("Mặc định"), this);
    macdinh->setObjectName(QStringLiteral("Macdinh"));
    auto* huybo = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    // Hủy bỏ rejects without reading any control, so the document stays as it was; Đồng ý, the
    // default button, is the one Enter presses.
    connect(dongy, &QPushButton::clicked, this, &FTuychonhttd::Confirm);
    connect(all, &QPushButton::clicked, this, &FTuychonhttd::ApplyToAll);
    connect(macdinh, &QPushButton::clicked, this, &FTuychonhttd::ResetToDefaults);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(macdinh);
    buttons->addStretch(1);
    buttons->addWidget(dongy);
    buttons->addWidget(all);
    buttons->addWidget(huybo);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_showPlane);
    left->addWidget(m_planeFrame);
    left->addWidget(m_showGrid);
    left->addWidget(m_gridFrame);
    left->addStretch(1);
    columns->addLayout(left);
    columns->addWidget(m_axesFrame, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addLayout(buttons);

    FillControls(doc.current());
}

void FTuychonhttd::ShowFont()
{
    // Puts the family and size into the button caption; arg(double) uses the shortest form, so
    // 10.5 shows as (Sans, 10.5) and 12 as (Sans, 12).
    m_fontButton->setText(QStringLiteral("Chọn phông (%1, %2)").arg(m_font.name).arg(double(m_font.size)));
}

// Sets every control from s, clamping each stored index into its list's range (planeKind 5 selects
// the third radio button, a style of -1 selects solid) so a bad record never leaves a list without
// a selection. It also replaces m_font, and ends with UpdateEnabled because setChecked raises
// toggled only when the state actually changes.
void FTuychonhttd::FillControls(const SpaceRecord& s)
{
    m_showPlane->setChecked(s.showPlane);
    m_planeKind[std::size_t(std::clamp(s.planeKind, 0, 2))]->setChecked(true);
    m_showGrid->setChecked(s.showGrid);
    (s.detailedGrid ? m_detailedGrid : m_basicGrid)->setChecked(true);
    m_mainGridColour->SetColour(s.mainGridColour);
    m_minorGridColour->SetColour(s.minorGridColour);
    m_mainGridStyle->setCurrentIndex(std::clamp(s.mainGridStyle, 0, LineStyleCount - 1));
    m_minorGridStyle->setCurrentIndex(std::clamp(s.minorGridStyle, 0, LineStyleCount - 1));
    m_limitFrame->setChecked(s.limitFrame);
    const double bounds[] = {s.frameTop, s.frameBottom, s.frameLeft, s.frameRight};
    for (int i = 0; i < 4; ++i)
        m_frame[std::size_t(i)]->setText(NumberText(bounds[i]));
    // On an editable list setCurrentText shows the stored symbol even when it is not one of a to
    // z.
    m_xAxisSymbol->setCurrentText(s.xAxisSymbol);
    m_yAxisSymbol->setCurrentText(s.yAxisSymbol);
    m_axisColour->SetColour(s.axisColour);
    m_axisWidth->setValue(s.axisWidth);
    m_axisStyle->setCurrentIndex(std::clamp(s.axisStyle, 0, LineStyleCount - 1));
    m_showAxisUnits->setChecked(s.showAxisUnits);
    m_xUnitKind->setCurrentIndex(std::clamp(s.xUnitKind, 0, 2));
    m_yUnitKind->setCurrentIndex(std::clamp(s.yUnitKind, 0, 2));
    m_font = s.numberFont;
    ShowFont();
    m_numberColour->SetColour(s.numberColour);
    UpdateEnabled();
}

// The grid group needs both the plane and grid check boxes on. The frame boxes follow limitFrame
// alone here, but they sit inside m_gridFrame, so a disabled grid group disables them too.
void FTuychonhttd::UpdateEnabled()
{
    const bool plane = m_showPlane->isChecked();
    m_planeFrame->setEnabled(plane);
    m_showGrid->setEnabled(plane);
    m_gridFrame->setEnabled(plane && m_showGrid->isChecked());
    m_axesFrame->setEnabled(plane);
    for (QLineEdit* box : m_frame)
        box->setEnabled(m_limitFrame->isChecked());
}

bool FTuychonhttd::ReadControls(SpaceRecord& s)
{
    // Bounds are parsed into a local array and s is written only after every check passes, so a
    // failure leaves s untouched. Each slot starts from the record's value and is passed to
    // ReadConstantBox as its output.
    std::array<double, 4> bounds{s.frameTop, s.frameBottom, s.frameLeft, s.frameRight};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!ReadConstantBox(m_frame[i], m_evaluator, bounds[i], this))
            return false;
        // Trims evaluation noise: a box holding 1/3 is stored as 0.333333.
        bounds[i] = RoundTo6(bounds[i]);
    }
    const QString xSymbol = m_xAxisSymbol->currentText().trimmed();
    const QString ySymbol = m_yAxisSymbol->currentText().trimmed();
    // Both symbols must be non-empty after trimming; when both are empty the focus goes to the x
    // symbol.
    if (xSymbol.isEmpty() || ySymbol.isEmpty()) {
        ShowMessage(5, this);
        (xSymbol.isEmpty() ? m_xAxisSymbol : m_yAxisSymbol)->setFocus();
        return false;
    }
    // Only drawing fields are written; other fields of s, such as shiftX, shiftY, unitX and unitY,
    // keep their values.
    s.showPlane = m_showPlane->isChecked();
    // When neither of the first two radio buttons is checked the kind is 2.
    s.planeKind = m_planeKind[0]->isChecked() ? 0 : m_planeKind[1]->isChecked() ? 1 : 2;
    s.showGrid = m_showGrid->isChecked();
    s.detailedGrid = m_detailedGrid->isChecked();
    s.mainGridColour = m_mainGridColour->Colour();
    s.minorGridColour = m_minorGridColour->Colour();
    s.mainGridStyle = m_mainGridStyle->currentIndex();
    s.minorGridStyle = m_minorGridStyle->currentIndex();
    s.limitFrame = m_limitFrame->isChecked();
    s.frameTop = bounds[0];
    s.frameBottom = bounds[1];
    s.frameLeft = bounds[2];
    s.frameRight = bounds[3];
    s.xAxisSymbol = xSymbol;
    s.yAxisSymbol = ySymbol;
    s.axisColour = m_axisColour->Colour();
    s.axisWidth = m_axisWidth->value();
    s.axisStyle = m_axisStyle->currentIndex();
    s.showAxisUnits = m_showAxisUnits->isChecked();
    s.xUnitKind = m_xUnitKind->currentIndex();
    s.yUnitKind = m_yUnitKind->currentIndex();
    s.numberFont = m_font;
    s.numberColour = m_numberColour->Colour();
    return true;
}

void FTuychonhttd::Confirm()
{
    // Reads into a copy of the current space, so invalid input returns with the dialog still open
    // and the document unchanged.
    SpaceRecord changed = m_doc.current();
    if (!ReadControls(changed))
        return;
    // The window's pan and units go into the record before the entry is made,
    // so that neither the reload below nor an undo throws them away.
    if (m_doc.observer)
        m_doc.observer->StoreView();
    // changed was copied before StoreView ran, so the pan and units just stored are copied over
    // from the record; assigning changed without this would bring back the older values.
    changed.shiftX = m_doc.current().shiftX;
    changed.shiftY = m_doc.current().shiftY;
    changed.unitX = m_doc.current().unitX;
    changed.unitY = m_doc.current().unitY;
    // The undo entry is pushed while the current record still holds the old options, and only
    // afterwards is the record replaced.
    PushUndo(m_doc, 14, 0);
    m_doc.current() = changed;
    if (m_doc.observer) {
        // LoadView(true) makes the window take up the new record before RedrawSpace draws it.
        m_doc.observer->LoadView(true);
        m_doc.observer->RedrawSpace();
    }
    accept();
}

void FTuychonhttd::ApplyToAll()
{
    // The controls are first read into a throwaway copy purely to check them, so a bad control
    // stops everything before the question and before any undo entry is made.
    SpaceRecord probe = m_doc.current();
    if (!ReadControls(probe))
        return;
    if (!AskYesNo(this,
                  "Ba5n co1 muo61n a1p du5ng ca1c tu2y cho5n na2y cho ta61t ca3 ca1c kho6ng gian "
                  "d9o62 thi5 kho6ng?",
                  "A1p du5ng cho ta1t ca3?"))
        return;
    if (m_doc.observer)
        m_doc.observer->StoreView();
    // One entry per space, grouped: a single undo gives every space its own
    // former options back.
    BeginUndoGroup(m_doc, 14);
    // Visits space indices 1 through spaceCount() inclusive. Each space's record is copied into
    // its entry before ReadControls overwrites its drawing fields; its pan and units stay, as
    // ReadControls does not write them.
    for (int s = 1; s <= m_doc.spaceCount(); ++s) {
        UndoEntry entry;
        entry.kind = 14;
        entry.index = s;
        entry.space = m_doc.spaces[s];
        PushCommandEntry(m_doc, entry);
        ReadControls(m_doc.spaces[s]);
    }
    EndUndoGroup(m_doc);
    if (m_doc.observer) {
        m_doc.observer->LoadView(true);
        m_doc.observer->RedrawSpace();
    }
    accept();
}

void FTuychonhttd::ResetToDefaults()
{
    if (!AskYesNo(this,
                  "Ba5n co1 muo61n d9u7a ta61t ca3 tu2y cho5n na2y ve61 gia1 tri5 ma85c d9i5nh kho6ng?",
                  "Xa1c nha65n"))
        return;
    // A default-constructed SpaceRecord feeds the controls and m_font only; the document changes
    // only if Đồng ý or Áp dụng tất cả is pressed afterwards, and Hủy bỏ discards the defaults.
    FillControls(SpaceRecord{});
}

} // namespace kurvex
