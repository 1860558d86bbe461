// The quick region commands of the object menu.

#include "document/model/RegionCommands.h"

#include "engine/formula/FormulaText.h"

namespace kurvex {

// Any kind text other than "x=f(y)", even an unknown one, is treated as a conversion to "y=f(x)".
QString FormulaForKind(const QString& formula, const QString& toKind)
{
    const bool toY = toKind == KindXofY;
    return QString::fromStdString(SubstituteSymbol(formula.toStdString(), toY ? "x" : "y", toY ? "y" : "x"));
}

RegionRecord ChangedRegion(const RegionRecord& region, RegionChange change)
{
    RegionRecord r = region;
    switch (change) {
    case RegionChange::SwapAxis:
        // Any kind other than "x=f(y)" becomes "x=f(y)". Both formulas are converted to the new
        // kind, so formula2's default "0" passes through too.
        r.functionKind = region.functionKind == KindXofY ? KindYofX : KindXofY;
        r.formula1 = FormulaForKind(region.formula1, r.functionKind);
        r.formula2 = FormulaForKind(region.formula2, r.functionKind);
        break;
    case RegionChange::SwapColours:
        // Both values are read from the unchanged original, so no temporary is needed.
        r.colour = region.colour2;
        r.colour2 = region.colour;
        break;
    case RegionChange::ToggleCover:
        // Any nonzero value counts as on, so 2 becomes 0, not 1.
        r.coverBoundary = region.coverBoundary == 0 ? 1 : 0;
        break;
    case RegionChange::ToggleSolid:
        r.solid = region.solid == 0 ? 1 : 0;
        break;
    }
    return r;
}

bool ChangeRegionCommand(Document& doc, int i, RegionChange change)
{
    // This check comes first because the array's indexing is unchecked, and index 0, the scratch
    // slot, is refused here.
    if (!doc.regions.Valid(i))
        return false;
    return ReplaceRegion(doc, i, ChangedRegion(doc.regions[i], change), true);
}

} // namespace kurvex
