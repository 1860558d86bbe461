#pragma once
// The domain window: the domain, range and discontinuities of the selected
// "y=f(x)" or "x=f(y)" function as one read-only text `kq`. It computes once
// on opening (on the worker, with the wait window); "Lam tron" and "Khoi
// phuc so lieu khao sat" only write the text again.

#include "ui/analysis/AnalysisDialog.h"

#include "engine/analysis/Domain.h"

class QPlainTextEdit;

namespace kurvex {

class FTapxacdinh : public AnalysisDialog {
    Q_OBJECT
public:
    explicit FTapxacdinh(F_Dothi& window);

    /// Starts the computation; the text follows when it is done.
    void Compute();
    QPlainTextEdit* Text() const { return m_text; }
    bool HasResult() const { return m_hasResult; }
    const DomainResult& Result() const { return m_result; }

protected:
    void Relist() override;

private:
    QPlainTextEdit* m_text = nullptr;
    DomainResult m_result;
    bool m_hasResult = false;
};

} // namespace kurvex
