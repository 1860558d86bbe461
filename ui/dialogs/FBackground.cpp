// The background dialog: the colours behind the graph of one space or of every space.

#include "ui/dialogs/FBackground.h"

#include "ui/editors/ColourButton.h"
#include "ui/help/FHelp.h"
#include "ui/window/F_Dothi.h"

#include "document/model/UndoStack.h"
#include "document/text/VniText.h"
#include "render/base/Background.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kurvex {

// The tabs and combo start from the current space's backgroundKind: 0 opens the single-colour tab,
// while 1 or 2 opens the gradient tab with combo entry kind minus 1 (kind 2 selects the second
// entry).
FBackground::FBackground(F_Dothi& window) : QDialog(&window), m_window(window)
{
    setObjectName(QStringLiteral("FBackground"));
    setWindowTitle(QStringLiteral("Tuy chon mau nen khong gian do thi"));
    setAttribute(Qt::WA_DeleteOnClose);
    const SpaceRecord& space = m_window.Doc().current();

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(new QWidget, QStringLiteral("Đơn &màu"));
    auto* gradientPage = new QWidget;
    auto* gradientLayout = new QVBoxLayout(gradientPage);
    gradientLayout->addWidget(new QLabel(QStringLiteral("Kiểu chuyển màu"), gradientPage));
    m_kind = new QComboBox(gradientPage);
    m_kind->addItems({QStringLiteral("Trên » dưới"), QStringLiteral("Trái » phải")});
    m_kind->setCurrentIndex(space.backgroundKind == 2 ? 1 : 0);
    gradientLayout->addWidget(m_kind);
    gradientLayout->addStretch(1);
    m_tabs->addTab(gradientPage, QStringLiteral("&Chuyển màu"));
    m_tabs->setCurrentIndex(space.backgroundKind != 0 ? 1 : 0);

    m_colour1 = new ColourButton(QStringLiteral("Chọn màu 1"), space.backColour1, this);
    m_colour2 = new ColourButton(QStringLiteral("Chọn màu 2"), space.backColour2, this);
    m_preview = new QLabel(this);
    m_preview->setFixedSize(133, 133);
    m_invert = new QCheckBox(QStringLiteral("Tự động đảo màu trục và số so với màu nền đồ thị"), this);
    // The invert box starts checked each time the dialog opens; its state is not read from the
    // space.
    m_invert->setChecked(true);

    auto* middle = new QHBoxLayout;
    auto* colours = new QVBoxLayout;
    colours->addWidget(m_tabs);
    colours->addWidget(m_colour1);
    colours->addWidget(m_colour2);
    middle->addLayout(colours, 1);
    middle->addWidget(m_preview);
    auto* buttons = new QHBoxLayout;
    auto* apply = new QPushButton(QStringLiteral("Áp dụng"), this);
    auto* applyAll = new QPushButton(QStringLiteral("Áp dụng tất cả"), this);
    auto* cancel = new QPushButton(QStringLiteral("Hủy bỏ"), this);
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(applyAll);
    buttons->addWidget(cancel);
    buttons->addWidget(MakeHelpButton(this, help::Background));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addWidget(m_invert);
    layout->addLayout(buttons);

    connect(apply, &QPushButton::clicked, this, &FBackground::Apply);
    // The button always goes through the question; calling ApplyToAll(false) skips it.
    connect(applyAll, &QPushButton::clicked, this, [this] { ApplyToAll(true); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FBackground::UpdatePreview);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &FBackground::UpdatePreview);
    connect(m_colour1, &ColourButton::ColourChanged, this, &FBackground::UpdatePreview);
    connect(m_colour2, &ColourButton::ColourChanged, this, &FBackground::UpdatePreview);
    // Drawn once here so the preview matches the starting settings before any signal fires.
    UpdatePreview();
}

// The second colour button shows only on the gradient tab. For a gradient, the kind passed is the
// combo index plus 1, the same numbering CopyInto stores. Otherwise kind 0 is painted and then
// covered in full with colour 1.
void FBackground::UpdatePreview()
{
    const bool gradient = m_tabs->currentIndex() == 1;
    m_colour2->setVisible(gradient);
    QPixmap picture(m_preview->size());
    QPainter painter(&picture);
    PaintBackground(painter, QRectF(picture.rect()), gradient ? m_kind->currentIndex() + 1 : 0,
                    m_colour1->Colour(), m_colour2->Colour());
    if (!gradient)
        painter.fillRect(picture.rect(), RecordColour(m_colour1->Colour()));
    painter.end();
    m_preview->setPixmap(picture);
}

// The single-colour tab stores kind 0 but still copies both colours. With inversion on, the axes
// and numbers take the contrast of colour 1 alone, even for a gradient; with it off they keep
// their old colours.
void FBackground::CopyInto(SpaceRecord& space) const
{
    space.backgroundKind = m_tabs->currentIndex() == 0 ? 0 : m_kind->currentIndex() + 1;
    space.backColour1 = m_colour1->Colour();
    space.backColour2 = m_colour2->Colour();
    if (m_invert->isChecked()) {
        space.axisColour = ContrastColour(space.backColour1);
        space.numberColour = space.axisColour;
    }
}

void FBackground::Apply()
{
    Document& doc = m_window.Doc();
    // The view is stored before the undo step is pushed and loaded again after CopyInto, so the
    // window is rebuilt from the changed space.
    m_window.StoreView();
    PushUndo(doc, 14, -1);
    CopyInto(doc.current());
    m_window.LoadView(true);
    accept();
}

void FBackground::ApplyToAll(bool ask)
{
    if (ask && QMessageBox::question(this, DisplayText("A1p du5ng cho ta61t ca3?"),
                                     DisplayText("Ba5n co1 muo61n a1p du5ng tu2y cho5n cho5n ne62n nhu7 va65y "
                                                 "cho ta61t ca3 ca1c kho6ng gian d9o62 thi5 kho6ng?")) !=
                   QMessageBox::Yes)
        return;
    Document& doc = m_window.Doc();
    m_window.StoreView();
    // One command: undoing it gives every space its old background back.
    const int current = doc.currentSpace;
    BeginUndoGroup(doc, 14);
    for (int s = 1; s <= doc.spaceCount(); ++s) {
        doc.currentSpace = s;
        PushUndo(doc, 14, -1);
        CopyInto(doc.spaces[s]);
    }
    doc.currentSpace = current;
    EndUndoGroup(doc);
    m_window.LoadView(true);
    accept();
}

} // namespace kurvex
