// The main window's region commands: the region editor (adding a planar
// region or a solid, editing a region node), the four quick commands of the
// object menu on a region, the integral window and the area and volume window.

#include "ui/window/F_Dothi.h"

#include "ui/analysis/FDientich.h"
#include "ui/analysis/FTichphan.h"
#include "ui/editors/FThemgh.h"
#include "ui/window/FBanphim.h"
#include "ui/window/MainWindowShared.h"

#include "document/model/RegionCommands.h"

#include <QMessageBox>
#include <QPointer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace kurvex {

namespace {

// Selects the tree node of `key` again after the tree was rebuilt, so that
// the quick commands can be used one after the other on the same region.
void SelectNode(QTreeWidget* tree, const QString& key)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, KeyRole).toString() == key) {
            tree->setCurrentItem(*it);
            return;
        }
}

} // namespace

void F_Dothi::AddRegionCommand(int solid)
{
    if (!CanAddObject(m_doc, ObjectKind::Region, m_doc.currentSpace)) {
        ShowMessage(20, this);
        return;
    }
    const int selected = SelectedKey().endsWith(QLatin1Char('h')) ? SelectedRecordIndex() : 0;
    OpenRegionEditor(0, solid != 0, selected);
}

void F_Dothi::OpenRegionEditor(int index, bool solid, int selectedFunction)
{
    auto* editor = new FThemgh(m_doc, m_evaluator, m_colours, m_paths.programFolder, this);
    editor->setAttribute(Qt::WA_DeleteOnClose);
    if (index == 0) {
        editor->OpenForAdding(solid, selectedFunction);
    } else if (!editor->OpenForEditing(index)) {
        delete editor;
        return;
    }
    connect(editor, &FThemgh::documentChanged, this, [this, index] {
        RebuildTree();
        RedrawSpace();
        if (index != 0)
            SelectNode(m_tree, QString::number(index) + QLatin1Char('g'));
    });
    connect(editor, &FThemgh::pickRequested, this, [this, editor](bool alongY) {
        StartPick(FThemgh::RangePickCode, editor);
        m_graph->SetPickLines(!alongY, alongY);
    });
    connect(editor, &FThemgh::keypadRequested, this, [this, editor](int code, const QString& text) {
        QPointer<FThemgh> guard(editor);
        FBanphim keypad(m_evaluator, m_doc, editor);
        ConnectKeypadParameters(keypad);
        keypad.Prepare(code, text);
        if (keypad.exec() == QDialog::Accepted && guard)
            guard->SetKeypadText(code, keypad.Formula());
    });
    editor->show();
}

void F_Dothi::RegionChangeCommand(int change)
{
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('g')) || !m_doc.regions.Valid(i))
        return;
    const QString key = SelectedKey();
    // The tree is rebuilt with the node's new text and icon.
    if (ChangeRegionCommand(m_doc, i, static_cast<RegionChange>(change))) {
        RedrawSpace();
        SelectNode(m_tree, key);
    }
}

void F_Dothi::IntegralCommand()
{
    const QString key = SelectedKey();
    const int i = SelectedRecordIndex();
    if (!key.endsWith(QLatin1Char('h')) || !m_doc.functions.Valid(i) ||
        (m_doc.functions[i].kind != KindYofX && m_doc.functions[i].kind != KindXofY))
        return;
    auto* dialog = new FTichphan(*this);
    connect(dialog, &FTichphan::areaRequested, this, [this](const RegionRecord& region) { OpenAreaWindow(region); });
    dialog->open();
    dialog->Open();
}

void F_Dothi::AreaVolumeCommand()
{
    // The window measures a region; with anything else selected it says so
    // rather than read another object's index as a region's.
    const int i = SelectedRecordIndex();
    if (!SelectedKey().endsWith(QLatin1Char('g')) || !m_doc.regions.Valid(i)) {
        QMessageBox::information(this, QStringLiteral("Kurvex"),
                                 QStringLiteral("Hãy chọn một miền phẳng hoặc khối tròn xoay trong cây đối tượng."));
        return;
    }
    OpenAreaWindow(m_doc.regions[i]);
}

void F_Dothi::OpenAreaWindow(const RegionRecord& region)
{
    auto* dialog = new FDientich(*this, region);
    dialog->open();
    dialog->Open();
}

} // namespace kurvex
