/*
 * Edits a space's background, either a single colour or a two-colour gradient running top to
 * bottom or left to right. An option recolours axes and numbers to contrast with the first colour.
 * The tab and direction choice map to the record's kind (0 single, 1 top to bottom, 2 left to
 * right), and every change to tab, direction or colour redraws the preview through
 * PaintBackground. Apply writes the current space under one undo entry and ApplyToAll writes every
 * space under a group of entries; both then reload and redraw the view and close the dialog.
 */
#include "FBackground.h"

#include "ColourButton.h"
#include "DialogFields.h"

#include "document/Document.h"
#include "document/UndoStack.h"
#include "render/Background.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// The preview is 2000 twips square.
constexpr int PreviewSide = 2000 / 15;

} // namespace

FBackground::FBackground(Document& doc, QWidget* parent) : QDialog(parent), m_doc(doc)
{
    setObjectName(QStringLiteral("FBackground"));
    setWindowTitle(QStringLiteral("Tuy chon mau nen khong gian do thi"));
    setModal(true);
    const SpaceRecord& space = doc.current();

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabs"));
    auto* single = new QWidget(m_tabs);
    auto* gradient = new QWidget(m_tabs);
    m_tabs->addTab(single, QStringLiteral("Đơn &màu"));
    m_tabs->addTab(gradient, QStringLiteral("&Chuyển màu"));
    (new QVBoxLayout(single))->addStretch(1);
    auto* gradientLayout = new QHBoxLayout(gradient);
    m_direction = new QComboBox(gradient);
    m_direction->setObjectName(QStringLiteral("Kieuchuyenmau"));
    m_direction->addItems({QStringLiteral("Trên » dưới"), QStringLiteral("Trái » phải")});
    gradientLayout->addWidget(new QLabel(QStringLiteral("Kiểu chuyển màu"), gradient));
    gradientLayout->addWidget(m_direction);
    gradientLayout->addStretch(1);

    // The colour buttons sit outside the tabs, so both pages share them; UpdatePreview hides
    // colour 2 on the single-colour page.
    m_colour1 = new ColourButton(QStringLiteral("Chọn màu 1"), space.backColour1, this);
    m_colour1->setObjectName(QStringLiteral("Chonmau1"));
    m_colour2 = new ColourButton(QStringLiteral("Chọn màu 2"), space.backColour2, this);
    m_colour2->setObjectName(QStringLiteral("Chonmau2"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(PreviewSide, PreviewSide);
    m_preview->setFrameShape(QFrame::Box);
    m_contrast = new QCheckBox(
        QStringLiteral("Tự động đảo màu trục và số so với màu nền đồ thị"), this);
    m_contrast->setObjectName(QStringLiteral("Daomau"));
    m_contrast->setChecked(true);

    // Kind 0 opens the single-colour page and any other kind opens the gradient page. The
    // left-to-right direction is chosen only for kind 2, so a kind such as 3 reads back as 1.
    m_tabs->setCurrentIndex(space.backgroundKind != 0 ? 1 : 0);
    m_direction->setCurrentIndex(space.backgroundKind == 2 ? 1 : 0);

    auto* apply = new QPushButton(QStringLiteral("Áp dụng"), this);
    apply->setObjectName(QStringLiteral("Apdung"));
    apply->setDefault(true);
    auto* applyAll = new QPushButton(QStringLiteral("Áp dụng tất cả"), this);
    applyAll->setObjectName(QStringLiteral("Apdungtatca"));
    auto* huybo = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    huybo->setObjectName(QStringLiteral("Huybo"));
    connect(apply, &QPushButton::clicked, this, &FBackground::Apply);
    connect(applyAll, &QPushButton::clicked, this, &FBackground::ApplyToAll);
    connect(huybo, &QPushButton::clicked, this, &QDialog::reject);

    // These connections come after the initial tab and direction are set, so those settings draw
    // nothing; the explicit UpdatePreview at the end draws the first preview.
    connect(m_tabs, &QTabWidget::currentChanged, this, &FBackground::UpdatePreview);
    connect(m_direction, &QComboBox::currentIndexChanged, this, &FBackground::UpdatePreview);
    connect(m_colour1, &ColourButton::ColourChanged, this, &FBackground::UpdatePreview);
    connect(m_colour2, &ColourButton::ColourChanged, this, &FBackground::UpdatePreview);

    auto* colours = new QVBoxLayout;
    colours->addWidget(m_colour1);
    colours->addWidget(m_colour2);
    colours->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addLayout(colours);
    middle->addWidget(m_preview);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(applyAll);
    buttons->addWidget(huybo);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(middle);
    layout->addWidget(m_contrast);
    layout->addLayout(buttons);
    UpdatePreview();
}

int FBackground::ChosenKind() const
{
    // The single-colour page gives 0. On the gradient page the direction index is shifted by one,
    // so index 1 gives kind 2.
    return m_tabs->currentIndex() == 0 ? 0 : m_direction->currentIndex() + 1;
}

void FBackground::UpdatePreview()
{
    // The second colour belongs to the gradient only.
    m_colour2->setVisible(m_tabs->currentIndex() == 1);
    QPixmap picture(PreviewSide, PreviewSide);
    QPainter painter(&picture);
    PaintBackground(painter, QRectF(0, 0, PreviewSide, PreviewSide), ChosenKind(),
                    m_colour1->Colour(), m_colour2->Colour());
    // Painting must end before the pixmap is handed to the label.
    painter.end();
    m_preview->setPixmap(picture);
}

void FBackground::CopyInto(SpaceRecord& space) const
{
    space.backgroundKind = ChosenKind();
    space.backColour1 = m_colour1->Colour();
    space.backColour2 = m_colour2->Colour();
    // Axis and number colours follow the first colour only, even for a gradient.
    if (m_contrast->isChecked()) {
        space.axisColour = ContrastColour(space.backColour1);
        space.numberColour = space.axisColour;
    }
}

void FBackground::AfterChange()
{
    // Without an observer nothing is redrawn, but the dialog still closes.
    if (m_doc.observer) {
        m_doc.observer->LoadView(true);
        m_doc.observer->RedrawSpace();
    }
    accept();
}

void FBackground::Apply()
{
    // The window's present pan and units go into the record first, so that
    // reloading the view after the change does not throw them away.
    if (m_doc.observer)
        m_doc.observer->StoreView();
    // The undo entry goes in before CopyInto changes the record.
    PushUndo(m_doc, 14, 0);
    CopyInto(m_doc.current());
    AfterChange();
}

void FBackground::ApplyToAll()
{
    // Answering no changes nothing and keeps the dialog open.
    if (!AskYesNo(this,
                  "Ba5n co1 muo61n a1p du5ng tu2y cho5n cho5n ne62n nhu7 va65y cho ta61t ca3 "
                  "ca1c kho6ng gian d9o62 thi5 kho6ng?",
                  "A1p du5ng cho ta61t ca3?"))
        return;
    if (m_doc.observer)
        m_doc.observer->StoreView();
    // One entry per space, grouped, so that one undo gives every space its
    // own former background back.
    BeginUndoGroup(m_doc, 14);
    // Spaces are numbered from 1 to spaceCount inclusive, and each entry copies its space before
    // CopyInto overwrites it.
    for (int s = 1; s <= m_doc.spaceCount(); ++s) {
        UndoEntry entry;
        entry.kind = 14;
        entry.index = s;
        entry.space = m_doc.spaces[s];
        PushCommandEntry(m_doc, entry);
        CopyInto(m_doc.spaces[s]);
    }
    EndUndoGroup(m_doc);
    AfterChange();
}

} // namespace kurvex
