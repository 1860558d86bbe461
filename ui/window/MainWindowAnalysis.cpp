// The analysis commands of the main window: each opens its window over the
// function selected in the object tree, with open() so that a pick may hide
// the window without ending it.

#include "ui/window/F_Dothi.h"

#include "ui/analysis/FDaoham.h"
#include "ui/analysis/FDiemcodinh.h"
#include "ui/analysis/FGioihan.h"
#include "ui/analysis/FTimnghiem.h"
#include "ui/analysis/FTuonggiao.h"

namespace kurvex {

namespace {

template <class Window>
void OpenWindow(F_Dothi& main)
{
    auto* window = new Window(main);
    window->open();
}

} // namespace

void F_Dothi::ClearGraphSelection()
{
    // The highlight of a selection on the graph lives in the picture.
    if (m_selectionState == 0)
        return;
    m_selectionState = 0;
    m_graph->highlightFunction = 0;
    m_graph->Redraw();
}

void F_Dothi::ValuesCommand()
{
    if (RuleAllows(EnableRule::CurveSelected, 0))
        OpenWindow<FGioihan>(*this);
}

void F_Dothi::DerivativesCommand()
{
    OpenWindow<FDaoham>(*this);
}

void F_Dothi::RootsCommand()
{
    if (!RuleAllows(EnableRule::CartesianSelected, 0))
        return;
    ClearGraphSelection();
    OpenWindow<FTimnghiem>(*this);
}

void F_Dothi::IntersectionsCommand()
{
    if (RuleAllows(EnableRule::SecondCartesian, 0))
        OpenWindow<FTuonggiao>(*this);
}

void F_Dothi::FixedPointsCommand()
{
    if (RuleAllows(EnableRule::FamilySelected, 0))
        OpenWindow<FDiemcodinh>(*this);
}

} // namespace kurvex
