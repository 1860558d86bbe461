#pragma once
// The convexity window: the intervals where the selected "y=f(x)" or
// "x=f(y)" function is convex or concave and where it increases or
// decreases, as one read-only text `kq`; the pieces of increase and
// decrease are drawn thick on the graph ("Mau ve 1" increasing, "Mau ve 2"
// decreasing, "Net ve" + 3) until the next redraw.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Convexity.h"

class QPlainTextEdit;

namespace kurvex {

class FLoilom : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FLoilom(F_Dothi& window);

    void Compute();
    bool HasResult() const { return m_hasResult; }
    const ConvexityResult& Result() const { return m_result; }
    QPlainTextEdit* Text() const { return m_text; }

protected:
    void Relist() override;

private:
    QPlainTextEdit* m_text = nullptr;
    ConvexityResult m_result;
    bool m_hasResult = false;
};

} // namespace kurvex
