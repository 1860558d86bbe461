// The main window's plane geometry and transformation commands: the menu
// items open the windows FHinhhoc and FPhepdoiham, and the toolbar `Tdt`
// above the object tree moves or reflects the selected object at once.

#include "ui/window/F_Dothi.h"

#include "ui/study/FHinhhoc.h"
#include "ui/study/FPhepdoiham.h"

#include <QToolBar>

namespace kurvex {

void F_Dothi::GeometryCommand()
{
    auto* dialog = new FHinhhoc(*this);
    dialog->open();
}

void F_Dothi::TransformCommand(int tab)
{
    if (!TransformAllowed())
        return;
    auto* dialog = new FPhepdoiham(*this, tab);
    // The curve marked while the window was open goes when it closes.
    connect(dialog, &QDialog::rejected, this, [this] { RedrawSpace(); });
    dialog->open();
}

void F_Dothi::QuickTransformCommand(int key)
{
    QuickTransform(*this, key);
}

bool F_Dothi::TransformAllowed() const
{
    const QString key = SelectedKey();
    const int i = SelectedRecordIndex();
    if (key.size() < 2)
        return false;
    if (key.back() == QLatin1Char('d'))
        return m_doc.points.Valid(i);
    if (key.back() != QLatin1Char('h') || !m_doc.functions.Valid(i))
        return false;
    const QString& kind = m_doc.functions[i].kind;
    return kind == KindYofX || kind == KindXofY;
}

QToolBar* F_Dothi::BuildTransformToolbar(QWidget* parent)
{
    auto* toolbar = new QToolBar(parent);
    toolbar->setObjectName(QStringLiteral("Tdt"));
    toolbar->setIconSize(QSize(16, 16));
    m_places.insert(toolbar->objectName(), toolbar);
    return toolbar;
}

} // namespace kurvex
