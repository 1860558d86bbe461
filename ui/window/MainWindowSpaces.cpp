// The main window's space commands: add, delete, duplicate, rename and move
// spaces, step between them, and change the current space's plane, grid,
// axis numbering, colour scheme and background; and the space list with its
// thumbnails.

#include "ui/window/F_Dothi.h"

#include "ui/dialogs/FBackground.h"
#include "ui/dialogs/FTuychonhttd.h"
#include "ui/editors/ColourButton.h"

#include "document/model/UndoStack.h"
#include "document/text/VniText.h"
#include "render/base/Background.h"
#include "render/view/SpaceRenderer.h"

#include <QAction>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QTabWidget>

#include <cmath>

namespace kurvex {

// ---- The spaces -------------------------------------------------------------------

void F_Dothi::NewSpaceCommand()
{
    StoreView();
    if (!AddSpace(m_doc))
        ShowMessage(20, this);
    m_spaceList->setFocus();
}

void F_Dothi::DeleteCurrentSpace()
{
    const SpaceRecord& s = m_doc.current();
    if (s.functionCount + s.pointCount + s.labelCount + s.regionCount > 0 &&
        QMessageBox::question(
            this, DisplayText("Xo1a kho6ng gian ?"),
            DisplayText("Ba5n co1 muo61n xo1a kho6ng gian d9o62 thi5 na2y (bao go62m ca3 ca1c "
                        "d9o61i tu7o75ng be6n trong) kho6ng? ")) != QMessageBox::Yes)
        return;
    DeleteSpaceCommand(m_doc);
    RebuildSpaceList();
    LoadView(true);
}

void F_Dothi::DuplicateCurrentSpace()
{
    StoreView();
    if (!DuplicateSpaceCommand(m_doc))
        ShowMessage(20, this);
    RebuildSpaceList();
    LoadView(true);
}

void F_Dothi::RenameCurrentSpace()
{
    m_leftPane->setCurrentIndex(0);
    m_spaceList->setFocus();
    if (QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1))
        m_spaceList->editItem(item);
}

void F_Dothi::MoveCurrentSpace(int step)
{
    StoreView();
    if (MoveSpaceCommand(m_doc, step)) {
        RebuildSpaceList();
        CaptionChanged();
    }
    m_spaceList->setFocus();
}

void F_Dothi::PreviousSpaceCommand()
{
    SwitchSpace(m_doc.currentSpace - 1);
}

void F_Dothi::NextSpaceCommand()
{
    SwitchSpace(m_doc.currentSpace + 1);
}

// ---- The plane, grid, numbering and colours of the current space -----------------

void F_Dothi::TogglePlaneCommand()
{
    SpaceViewCommand([](SpaceRecord& s) { s.showPlane = !s.showPlane; });
}

void F_Dothi::PlaneKindCommand(int kind)
{
    SpaceViewCommand([this, kind](SpaceRecord& s) {
        s.planeKind = kind;
        const QSize size = m_graph->PictureSize();
        CurrentView& v = m_graph->View();
        s.zoomLevel = StandardView(v, kind, size.width(), size.height());
        s.shiftX = v.shiftX;
        s.shiftY = v.shiftY;
        s.unitX = v.unitX;
        s.unitY = v.unitY;
    });
}

void F_Dothi::ToggleGridCommand()
{
    SpaceViewCommand([](SpaceRecord& s) { s.showGrid = !s.showGrid; });
}

void F_Dothi::GridDetailCommand(int detailed)
{
    if (m_doc.current().detailedGrid == (detailed == 1)) {
        RefreshMenuChecks();  // a click on the checked item does nothing
        return;
    }
    SpaceViewCommand([detailed](SpaceRecord& s) { s.detailedGrid = detailed == 1; });
}

void F_Dothi::ToggleAxisNumbersCommand()
{
    SpaceViewCommand([](SpaceRecord& s) { s.showAxisUnits = !s.showAxisUnits; });
}

void F_Dothi::XUnitKindCommand(int kind)
{
    SpaceViewCommand([kind](SpaceRecord& s) { s.xUnitKind = kind; });
}

void F_Dothi::YUnitKindCommand(int kind)
{
    SpaceViewCommand([kind](SpaceRecord& s) { s.yUnitKind = kind; });
}

void F_Dothi::ColourSchemeCommand(int scheme)
{
    SpaceViewCommand([scheme](SpaceRecord& s) {
        const ColourScheme c = ColourSchemeAt(scheme);
        s.backgroundKind = 0;
        s.backColour1 = c.backColour1;
        s.axisColour = c.axisAndNumberColour;
        s.numberColour = c.axisAndNumberColour;
        s.mainGridColour = c.mainGridColour;
        s.minorGridColour = c.minorGridColour;
    });
}

void F_Dothi::CoordinateOptionsCommand()
{
    (new FTuychonhttd(*this))->open();
}

void F_Dothi::BackgroundCommand()
{
    (new FBackground(*this))->open();
}

void F_Dothi::SpaceViewCommand(const std::function<void(SpaceRecord&)>& change)
{
    StoreView();
    PushUndo(m_doc, 14, -1);
    change(m_doc.current());
    LoadView(false);
}

void F_Dothi::SwitchSpace(int space)
{
    if (!m_doc.spaces.Valid(space) || space == m_doc.currentSpace)
        return;
    StoreView();
    m_doc.currentSpace = space;
    LoadView(true);
    m_rebuildingTree = true;
    m_spaceList->setCurrentRow(space - 1);
    m_rebuildingTree = false;
}

void F_Dothi::RefreshMenuChecks()
{
    if (!m_doc.spaces.Valid(m_doc.currentSpace))
        return;
    const SpaceRecord& s = m_doc.current();
    Command("Hienhttd")->setChecked(s.showPlane);
    Command("Hienluoitd")->setChecked(s.showGrid);
    Command("Hien_so")->setChecked(s.showAxisUnits);
    for (int i = 0; i < 3; ++i) {
        Command(QStringLiteral("Loaitructoado%1").arg(i))->setChecked(s.planeKind == i);
        Command(QStringLiteral("Donvix%1").arg(i))->setChecked(s.xUnitKind == i);
        Command(QStringLiteral("Donviy%1").arg(i))->setChecked(s.yUnitKind == i);
    }
    Command("Cobanchitiet0")->setChecked(!s.detailedGrid);
    Command("Cobanchitiet1")->setChecked(s.detailedGrid);
    RefreshFunctionCommands();
}

// ---- The space list -----------------------------------------------------------------

namespace {

/// The side of a thumbnail in the space list, in logical pixels.
constexpr int ThumbnailSide = 135;

/// A space's thumbnail: a picture shrunk into the list's icon at the list's
/// device pixel ratio (so that a screen of ratio 2 shows it sharp), with
/// its border.
QIcon ThumbnailIcon(const QImage& picture, double ratio)
{
    const int side = int(std::ceil(ThumbnailSide * ratio));
    QImage small = picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    small.setDevicePixelRatio(ratio);
    QPainter p(&small);
    p.setPen(RecordColour(14990496));
    p.drawRect(QRectF(0.5, 0.5, ThumbnailSide - 1, ThumbnailSide - 1));
    p.end();
    return QIcon(QPixmap::fromImage(small));
}

} // namespace

void F_Dothi::RebuildSpaceList()
{
    m_rebuildingTree = true;
    m_spaceList->clear();
    RenderOptions options;
    options.settings.drawQuality = 1;  // thumbnails are drawn quickly
    const double ratio = m_spaceList->devicePixelRatioF();
    for (int s = 1; s <= m_doc.spaceCount(); ++s) {
        auto* item = new QListWidgetItem(m_doc.spaces[s].name, m_spaceList);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        // A thumbnail that cannot be drawn is skipped; the entry keeps its name.
        // It shows the space as a picture twice its size would.
        const QImage thumb = RenderSpaceImage(m_doc, s, QSize(2 * ThumbnailSide, 2 * ThumbnailSide),
                                              m_evaluator, options, nullptr, ratio);
        if (!thumb.isNull())
            item->setIcon(ThumbnailIcon(thumb, ratio));
    }
    m_spaceList->setCurrentRow(m_doc.currentSpace - 1);
    m_rebuildingTree = false;
}

void F_Dothi::UpdateThumbnail()
{
    QListWidgetItem* item = m_spaceList->item(m_doc.currentSpace - 1);
    const QImage& picture = m_graph->Picture();
    if (!item || picture.isNull())
        return;  // never rebuild from here: a failing thumbnail is skipped
    item->setIcon(ThumbnailIcon(picture, m_spaceList->devicePixelRatioF()));
}

} // namespace kurvex
