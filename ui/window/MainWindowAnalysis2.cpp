// The main window's commands of the shape studies: domain and range,
// asymptotes, the table of values, extrema, greatest and least values, and
// convexity. Each opens its window over the main window (open(), so that a
// pick can hide it) and starts its computation; the window is deleted when
// it closes.

#include "ui/window/F_Dothi.h"

#include "ui/analysis/FBanggiatri.h"
#include "ui/analysis/FCuctri.h"
#include "ui/analysis/FLoilom.h"
#include "ui/analysis/FMaxmin.h"
#include "ui/analysis/FTapxacdinh.h"
#include "ui/analysis/FTiemcan.h"

namespace kurvex {

QDialog* F_Dothi::ShapeStudyCommand(int window)
{
    // The commands are enabled only while a fitting function is selected;
    // a key that still names none opens nothing.
    const QString key = SelectedKey();
    if (key.size() < 2 || key.back() != QLatin1Char('h') || !m_doc.functions.Valid(SelectedRecordIndex()))
        return nullptr;
    switch (static_cast<ShapeStudy>(window)) {
    case ShapeStudy::Domain: {
        auto* d = new FTapxacdinh(*this);
        d->open();
        d->Compute();
        return d;
    }
    case ShapeStudy::Asymptotes: {
        auto* d = new FTiemcan(*this);
        d->open();
        d->Compute();
        return d;
    }
    case ShapeStudy::Table: {
        auto* d = new FBanggiatri(*this);
        d->open();
        d->Build();
        return d;
    }
    case ShapeStudy::Extrema: {
        auto* d = new FCuctri(*this);
        d->open();
        d->Compute();
        return d;
    }
    case ShapeStudy::MaxMin: {
        auto* d = new FMaxmin(*this);
        d->open();
        d->Compute();
        return d;
    }
    case ShapeStudy::Convexity: {
        auto* d = new FLoilom(*this);
        d->open();
        d->Compute();
        return d;
    }
    }
    return nullptr;
}

} // namespace kurvex
