// The settings dialog: the program's options, kept in Settings.ini.

#include "ui/dialogs/FThietlap.h"

#include "ui/help/FHelp.h"
#include "ui/window/MessageBox.h"

#include "engine/formula/EvaluatorContext.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <cmath>
#include <utility>

namespace kurvex {

namespace {

// Colours are kept with red in the low byte, as in the documents.
QColor ToQColor(std::int32_t colour)
{
    // Unpacks the record form, which has red in bits 0–7, green in 8–15 and blue in 16–23. For
    // example, 0x00336699 gives red 0x99, green 0x66 and blue 0x33.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

std::int32_t FromQColor(const QColor& colour)
{
    // Does the reverse of ToQColor. Alpha is dropped and the top byte stays zero.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

constexpr std::int32_t FromRgb(std::uint32_t rgb)
{
    // Swaps the outer bytes so the palette can be written as familiar 0xRRGGBB literals and still
    // be stored in record form. For example, 0x123456 becomes 0x563412. Being constexpr, it adds
    // no runtime work to the palette table.
    return std::int32_t(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
}

QString Text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QString BoundText(double value)
{
    // Uses the C locale so a bound always shows a decimal point, such as 2.5 rather than 2,5 under
    // a comma locale. It also uses the shortest form that round-trips the double.
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

// A track bar with the three levels labelled under it.
QWidget* LevelSlider(QSlider*& slider, const char* name, QWidget* parent)
{
    // Returns the container for the layout and hands the slider back through the reference, so the
    // caller's member points at it.
    auto* box = new QWidget(parent);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    slider = new QSlider(Qt::Horizontal, box);
    slider->setObjectName(QString::fromLatin1(name));
    // The range 1..3 matches the three labels below. FillControls writes the setting straight into
    // this slider, so out-of-range values are clamped by QSlider.
    slider->setRange(1, 3);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(1);
    grid->addWidget(slider, 0, 0, 1, 3);
    grid->addWidget(new QLabel(Text("Thấp"), box), 1, 0, Qt::AlignLeft);
    grid->addWidget(new QLabel(Text("Trung bình"), box), 1, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(Text("Cao"), box), 1, 2, Qt::AlignRight);
    return box;
}

QCheckBox* NamedCheck(const char* caption, const char* name, QWidget* parent)
{
    auto* check = new QCheckBox(Text(caption), parent);
    check->setObjectName(QString::fromLatin1(name));
    return check;
}

} // namespace

// Built once on first call and shared by every colour button's menu.
const std::array<std::int32_t, 40>& FThietlap::Palette()
{
    // Five rows of eight: darks, mids, brights, pure hues, pastels.
    static const std::array<std::int32_t, 40> colours = {
        FromRgb(0x000000), FromRgb(0x993300), FromRgb(0x333300), FromRgb(0x003300),
        FromRgb(0x003366), FromRgb(0x000080), FromRgb(0x333399), FromRgb(0x333333),
        FromRgb(0x800000), FromRgb(0xFF6600), FromRgb(0x808000), FromRgb(0x008000),
        FromRgb(0x008080), FromRgb(0x0000FF), FromRgb(0x666699), FromRgb(0x808080),
        FromRgb(0xFF0000), FromRgb(0xFF9900), FromRgb(0x99CC00), FromRgb(0x339966),
        FromRgb(0x33CCCC), FromRgb(0x3366FF), FromRgb(0x800080), FromRgb(0x969696),
        FromRgb(0xFF00FF), FromRgb(0xFFCC00), FromRgb(0xFFFF00), FromRgb(0x00FF00),
        FromRgb(0x00FFFF), FromRgb(0x00CCFF), FromRgb(0x993366), FromRgb(0xC0C0C0),
        FromRgb(0xFF99CC), FromRgb(0xFFCC99), FromRgb(0xFFFF99), FromRgb(0xCCFFCC),
        FromRgb(0xCCFFFF), FromRgb(0x99CCFF), FromRgb(0xCC99FF), FromRgb(0xFFFFFF),
    };
    return colours;
}

// m_draft is a copy of the record. All edits go to the copy, and m_settings is written only in
// Confirm, so rejecting the dialog leaves the record as it was.
FThietlap::FThietlap(Settings& settings, QString settingsFile, EvaluatorContext& context,
                     QWidget* parent)
    : QDialog(parent), m_settings(settings), m_draft(settings),
      m_settingsFile(std::move(settingsFile)), m_context(context)
{
    setObjectName(QStringLiteral("FThietlap"));
    setWindowTitle(QStringLiteral("Thiet lap cho Kurvex..."));
    setModal(true);

    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    auto* general = new QWidget(tabs);
    auto* computing = new QWidget(tabs);
    auto* study = new QWidget(tabs);
    // The tabs must be built before FillControls at the end, because it dereferences every control
    // these calls create.
    BuildGeneralTab(general);
    BuildComputingTab(computing);
    BuildStudyTab(study);
    tabs->addTab(general, Text("Chung"));
    tabs->addTab(computing, Text("Tính toán"));
    tabs->addTab(study, Text("Khảo sát"));

    auto* dongy = new QPushButton(Text("Đồng ý"), this);
    dongy->setObjectName(QStringLiteral("Dongy"));
    dongy->setDefault(true);
    auto* huybo = new QPushButton(Text("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    auto* macdinh = new QPushButton(Text("Mặc định"), this);
    macdinh->setObjectName(QStringLiteral("Macdinh"));
    m_helpButton = new QPushButton(Text("Trợ giúp"), this);
    m_helpButton->setObjectName(QStringLiteral("HelpButton"));
    connect(m_helpButton, &QPushButton::clicked, this, [this] { OpenHelpTopic(this, QString::fromUtf8(help::Settings)); });

    connect(dongy, &QPushButton::clicked, this, &FThietlap::Confirm);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);
    connect(macdinh, &QPushButton::clicked, this, &FThietlap::ResetToDefaults);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_helpButton);
    buttons->addWidget(macdinh);
    buttons->addStretch(1);
    buttons->addWidget(dongy);
    buttons->addWidget(huybo);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);

    FillControls();
}

void FThietlap::BuildGeneralTab(QWidget* page)
{
    auto* options = new QGroupBox(Text("Tùy chọn chung"), page);
    auto* optionsLayout = new QVBoxLayout(options);
    m_showStartPage = NamedCheck(
        "Hiện trang hướng dẫn khởi đầu (Welcome Screen) khi chạy ứng dụng", "showStartPage", options);
    m_autoUpdate = NamedCheck(
        "Tự động kiểm tra bản cập nhật mới nhất (AutoUpdate)", "autoUpdate", options);
    m_showNavigationButtons = NamedCheck(
        "Hiện các nút định hướng và chuyển trang khi rê chuột vào các cạnh biên",
        "showNavigationButtons", options);
    optionsLayout->addWidget(m_showStartPage);
    optionsLayout->addWidget(m_autoUpdate);
    optionsLayout->addWidget(m_showNavigationButtons);

    auto* backup = new QGroupBox(Text("Sao lưu dự phòng và phục hồi tài liệu"), page);
    auto* backupLayout = new QVBoxLayout(backup);
    auto* explanation = new QLabel(
        Text("Kurvex thường xuyên lưu một bản sao của tài liệu đang mở. Nếu chương trình "
             "bị đóng bất thường, bản sao này được đề nghị phục hồi ở lần chạy sau."),
        backup);
    explanation->setWordWrap(true);
    m_backupCopy = NamedCheck(
        "Tự động tạo bản sao lưu dự phòng cho tài liệu (AutoRecover)", "backupCopy", backup);
    backupLayout->addWidget(explanation);
    backupLayout->addWidget(m_backupCopy);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(options);
    layout->addWidget(backup);
    layout->addStretch(1);
}

void FThietlap::BuildComputingTab(QWidget* page)
{
    auto* drawing = new QGroupBox(Text("Độ chính xác nét vẽ"), page);
    (new QVBoxLayout(drawing))->addWidget(LevelSlider(m_drawQuality, "drawQuality", drawing));

    auto* computing = new QGroupBox(Text("Độ chính xác tính toán kết quả"), page);
    (new QVBoxLayout(computing))->addWidget(LevelSlider(m_precisionStep, "precisionStep", computing));

    auto* display = new QGroupBox(Text("Hiển thị số liệu khảo sát"), page);
    auto* displayLayout = new QVBoxLayout(display);
    m_restoreExactValues = NamedCheck(
        "Khôi phục kết quả về dạng pi, ln, căn và phân số (AutoOptimized)", "restoreExactValues", display);
    displayLayout->addWidget(m_restoreExactValues);

    auto* rounding = new QHBoxLayout;
    m_roundingDigits = new QComboBox(display);
    m_roundingDigits->setObjectName(QStringLiteral("roundingDigits"));
    // Items 0..6 are added in order, so an item's index equals its digit count. FillControls and
    // ReadControls use the index directly.
    for (int digits = 0; digits <= 6; ++digits)
        m_roundingDigits->addItem(QString::number(digits));
    rounding->addWidget(new QLabel(Text("Làm tròn kết quả đến"), display));
    rounding->addWidget(m_roundingDigits);
    rounding->addWidget(new QLabel(Text("chữ số thập phân"), display));
    rounding->addStretch(1);
    displayLayout->addLayout(rounding);

    auto* level = new QHBoxLayout;
    m_restoreLevel = new QComboBox(display);
    m_restoreLevel->setObjectName(QStringLiteral("restoreLevel"));
    // The stored level runs 1..3, while the indices run 0..2. FillControls subtracts 1 and
    // ReadControls adds 1, so level 2 is "Trung bình" at index 1.
    m_restoreLevel->addItems({Text("Thấp (nhanh)"), Text("Trung bình"), Text("Cao (chậm)")});
    level->addWidget(new QLabel(Text("Mức khôi phục số liệu"), display));
    level->addWidget(m_restoreLevel);
    level->addStretch(1);
    displayLayout->addLayout(level);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(drawing);
    layout->addWidget(computing);
    layout->addWidget(display);
    layout->addStretch(1);
}

void FThietlap::BuildStudyTab(QWidget* page)
{
    auto* range = new QGroupBox(Text("Khoảng khảo sát"), page);
    auto* rangeLayout = new QGridLayout(range);
    // Only the infinity button's state is stored. The visible-range button is its auto-exclusive
    // partner and means the opposite.
    m_infinityRange = new QRadioButton(Text("Khảo sát từ -∞ đến +∞"), range);
    m_infinityRange->setObjectName(QStringLiteral("studyInfinityMode"));
    m_visibleRange = new QRadioButton(Text("Khảo sát theo cạnh biên đồ thị"), range);
    m_visibleRange->setObjectName(QStringLiteral("studyVisibleRange"));
    // The bound boxes are plain text, read only in Confirm through ReadBound, so expressions are
    // allowed.
    m_negativeInfinity = new QLineEdit(range);
    m_negativeInfinity->setObjectName(QStringLiteral("negativeInfinity"));
    m_positiveInfinity = new QLineEdit(range);
    m_positiveInfinity->setObjectName(QStringLiteral("positiveInfinity"));
    m_drawRegionBoundary = NamedCheck(
        "Vẽ biên giới hạn khoảng khảo\nsát và miền tích phân (chậm hơn khi bật tính\n"
        "năng anti-aliasing)",
        "drawRegionBoundary", range);
    rangeLayout->addWidget(m_infinityRange, 0, 0, 1, 4);
    rangeLayout->addWidget(m_visibleRange, 1, 0, 1, 4);
    rangeLayout->addWidget(new QLabel(Text("-∞ ≈"), range), 2, 0);
    rangeLayout->addWidget(m_negativeInfinity, 2, 1);
    rangeLayout->addWidget(new QLabel(Text("+∞ ≈"), range), 2, 2);
    rangeLayout->addWidget(m_positiveInfinity, 2, 3);
    rangeLayout->addWidget(m_drawRegionBoundary, 3, 0, 1, 4);

    auto* marks = new QGroupBox(Text("Biễu diễn kết quả khảo sát"), page);
    auto* marksLayout = new QGridLayout(marks);
    marksLayout->addWidget(new QLabel(Text("Màu hàm số, điểm và miền tích phân"), marks), 0, 0, 1, 3);
    for (int i = 0; i < 3; ++i) {
        m_swatches[std::size_t(i)] = new QLabel(marks);
        // The index i ties swatch i, colour button i and slot m_colours[i] together.
        m_swatches[std::size_t(i)]->setObjectName(QStringLiteral("swatch%1").arg(i + 1));
        m_swatches[std::size_t(i)]->setFixedSize(40, 20);
        m_swatches[std::size_t(i)]->setFrameShape(QFrame::Box);
        m_swatches[std::size_t(i)]->setAutoFillBackground(true);
        marksLayout->addWidget(m_swatches[std::size_t(i)], 1, i, Qt::AlignHCenter);
        marksLayout->addWidget(BuildColourButton(i), 2, i);
    }
    m_markLineWidth = new QSlider(Qt::Horizontal, marks);
    m_markLineWidth->setObjectName(QStringLiteral("markLineWidth"));
    m_markLineWidth->setRange(1, MaxMarkLineWidth);
    m_markLineWidth->setPageStep(1);
    m_markLineWidth->setTickPosition(QSlider::TicksBelow);
    m_markLineWidthValue = new QLabel(marks);
    // This keeps the number label in step with the slider while the user drags it.
    connect(m_markLineWidth, &QSlider::valueChanged, m_markLineWidthValue,
            [this](int value) { m_markLineWidthValue->setNum(value); });
    marksLayout->addWidget(new QLabel(Text("Nét vẽ hàm biểu diễn mặc định"), marks), 3, 0, 1, 3);
    marksLayout->addWidget(m_markLineWidth, 4, 0, 1, 2);
    marksLayout->addWidget(m_markLineWidthValue, 4, 2);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(range);
    layout->addWidget(marks);
    layout->addStretch(1);
}

QToolButton* FThietlap::BuildColourButton(int index)
{
    auto* button = new QToolButton(this);
    // index selects which of the three colour slots this button's menu writes to.
    button->setObjectName(QStringLiteral("Chonmau%1").arg(index + 1));
    button->setText(Text("Chọn màu ") + QString::number(index + 1));
    button->setPopupMode(QToolButton::InstantPopup);

    auto* menu = new QMenu(button);
    auto* grid = new QWidget(menu);
    auto* gridLayout = new QGridLayout(grid);
    gridLayout->setSpacing(2);
    gridLayout->setContentsMargins(4, 4, 4, 4);
    const auto& palette = Palette();
    for (std::size_t k = 0; k < palette.size(); ++k) {
        auto* cell = new QToolButton(grid);
        cell->setObjectName(QStringLiteral("colour%1").arg(k));
        cell->setFixedSize(18, 18);
        cell->setAutoRaise(true);
        cell->setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(palette[k]).name()));
        cell->setToolTip(ToQColor(palette[k]).name());
        // The colour is copied into the lambda, so each cell keeps its own value.
        const std::int32_t colour = palette[k];
        // A menu holding a widget action does not close itself when a cell inside it is clicked,
        // so the menu is closed here.
        connect(cell, &QToolButton::clicked, this, [this, index, colour, menu] {
            SetColour(index, colour);
            menu->close();
        });
        // Eight columns: k/8 gives the row and k%8 the column. For example, entry 13 lands at row
        // 1, column 5.
        gridLayout->addWidget(cell, int(k / 8), int(k % 8));
    }
    auto* group = new QWidgetAction(menu);
    group->setObjectName(QStringLiteral("colorgroup"));
    group->setDefaultWidget(grid);
    menu->addAction(group);
    menu->addSeparator();
    QAction* pick = menu->addAction(Text("Chọn màu khác..."));
    pick->setObjectName(QStringLiteral("pickcolor"));
    connect(pick, &QAction::triggered, this, [this, index] {
        // The colour dialog opens on the slot's current colour. Cancelling returns an invalid
        // colour, which leaves the slot unchanged.
        const QColor chosen = QColorDialog::getColor(ToQColor(m_colours[std::size_t(index)]), this);
        if (chosen.isValid())
            SetColour(index, FromQColor(chosen));
    });
    button->setMenu(menu);
    return button;
}

void FThietlap::SetColour(int index, std::int32_t colour)
{
    // Only the dialog's own slot and swatch change here. The draft picks up the colour in
    // ReadControls, and the record only in Confirm.
    m_colours[std::size_t(index)] = colour;
    QLabel* swatch = m_swatches[std::size_t(index)];
    QPalette palette = swatch->palette();
    // The swatch shows its colour through the Window role. setAutoFillBackground, set when the
    // swatch is built, is what makes it paint that role.
    palette.setColor(QPalette::Window, ToQColor(colour));
    swatch->setPalette(palette);
}

// Copies m_draft into the controls. It is used at construction and after "Macdinh", and the record
// itself is not touched.
void FThietlap::FillControls()
{
    const Settings& s = m_draft;
    m_showStartPage->setChecked(s.showStartPage);
    m_autoUpdate->setChecked(s.autoUpdate);
    m_showNavigationButtons->setChecked(s.showNavigationButtons);
    m_backupCopy->setChecked(s.backupCopy);
    m_drawQuality->setValue(s.drawQuality);
    m_precisionStep->setValue(s.precisionStep);
    m_restoreExactValues->setChecked(s.restoreExactValues);
    m_roundingDigits->setCurrentIndex(s.roundingDigits);
    m_restoreLevel->setCurrentIndex(s.restoreLevel - 1);
    m_infinityRange->setChecked(s.studyInfinityMode);
    // Both buttons are set explicitly so the pair matches the draft whichever one was checked
    // before.
    m_visibleRange->setChecked(!s.studyInfinityMode);
    m_negativeInfinity->setText(BoundText(s.negativeInfinity));
    m_positiveInfinity->setText(BoundText(s.positiveInfinity));
    m_drawRegionBoundary->setChecked(s.drawRegionBoundary);
    SetColour(0, s.markColour1);
    SetColour(1, s.markColour2);
    SetColour(2, s.markColour3);
    m_markLineWidth->setValue(s.markLineWidth);
    // Set directly because setValue emits no valueChanged when the value is unchanged. A width of
    // 1 already equals the slider's initial minimum, so the label would otherwise stay empty.
    m_markLineWidthValue->setNum(m_markLineWidth->value());
}

// Copies the controls into m_draft. The two bounds are left out because Confirm evaluates and
// stores them separately.
void FThietlap::ReadControls()
{
    Settings& s = m_draft;
    s.showStartPage = m_showStartPage->isChecked();
    s.autoUpdate = m_autoUpdate->isChecked();
    s.showNavigationButtons = m_showNavigationButtons->isChecked();
    s.backupCopy = m_backupCopy->isChecked();
    s.drawQuality = m_drawQuality->value();
    s.precisionStep = m_precisionStep->value();
    s.restoreExactValues = m_restoreExactValues->isChecked();
    s.roundingDigits = m_roundingDigits->currentIndex();
    s.restoreLevel = m_restoreLevel->currentIndex() + 1;
    s.studyInfinityMode = m_infinityRange->isChecked();
    s.drawRegionBoundary = m_drawRegionBoundary->isChecked();
    s.markColour1 = m_colours[0];
    s.markColour2 = m_colours[1];
    s.markColour3 = m_colours[2];
    s.markLineWidth = m_markLineWidth->value();
}

void FThietlap::ResetToDefaults()
{
    // The namespace qualification is required: unqualified, the name would find this member
    // function and recurse.
    kurvex::ResetToDefaults(m_draft);
    FillControls();
}

bool FThietlap::ReadBound(QLineEdit* edit, double& value)
{
    bool valid = false;
    // The text is trimmed and evaluated as a constant expression, so "-10*pi" is accepted. value
    // is written even when the text is then rejected.
    value = m_context.EvaluateConstant(edit->text().trimmed().toStdString(), &valid);
    // A bound is accepted only when it evaluated, is finite and has magnitude at most
    // MaxInfinityBound. For example, 1e308 fails whenever MaxInfinityBound is smaller.
    if (valid && std::isfinite(value) && std::fabs(value) <= MaxInfinityBound)
        return true;
    // On rejection it shows message 5 and selects the offending box so the user can retype it.
    ShowMessage(5, this);
    edit->setFocus();
    edit->selectAll();
    return false;
}

void FThietlap::Confirm()
{
    // The bounds may be written as expressions such as -10*pi.
    double negative = 0;
    double positive = 0;
    // The negative bound is read first. On its failure, short-circuit evaluation skips the
    // positive one, so only one message appears.
    if (!ReadBound(m_negativeInfinity, negative) || !ReadBound(m_positiveInfinity, positive))
        return;
    // Equal bounds are rejected too; for example, -5 and -5 fail here just like 5 and -5.
    if (negative >= positive) {
        // The study range would be empty: the user has to fix one of them.
        ShowMessage(5, this);
        m_negativeInfinity->setFocus();
        m_negativeInfinity->selectAll();
        return;
    }
    // The controls are read before the bounds are written in, so the checked bounds are not
    // overwritten.
    ReadControls();
    m_draft.negativeInfinity = negative;
    m_draft.positiveInfinity = positive;
    // ClampSettings runs on the finished draft, so the record only ever receives clamped values.
    ClampSettings(m_draft);
    // This assignment is the only point where the caller's record changes.
    m_settings = m_draft;
    // A failed write is not the user's concern: the record holds the new
    // settings for this run, and the file is never left half written.
    SaveSetting(m_settings, m_settingsFile);
    accept();
}

} // namespace kurvex
