// The domain window.

#include "ui/analysis/FTapxacdinh.h"

#include "document/analysis/ResultText.h"
#include "ui/window/F_Dothi.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kurvex {

FTapxacdinh::FTapxacdinh(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FTapxacdinh"), QString(), QStringLiteral("HTML\\tap xac dinh.html"))
{
    // The caption names the domain of the selected function; no computation starts here, so the
    // text stays empty until `Compute` delivers a result.
    setWindowTitle(QString::fromStdString(DomainCaption(KindOf(Function()), Function().formula.toStdString())));
    m_text = new QPlainTextEdit(BodyWidget());
    m_text->setObjectName(QStringLiteral("kq"));
    m_text->setReadOnly(true);
    m_text->setMinimumSize(460, 220);
    Body()->addWidget(m_text);
}

// The worker lambda captures only copies of the query and the format, never `this`; only the
// completion callback touches the window's members.
void FTapxacdinh::Compute()
{
    // The domain reads the visible range truncated toward zero to whole numbers.
    const DomainQuery query{KindOf(Function()), Function().formula.toStdString(),
                            IntervalOf(Function(), IntervalRounding::WholeTowardZero),
                            Window().Config().precisionStep};
    const ResultFormat format = Format();
    Runner().Start<DomainResult>(
        Parameters(),
        std::function<DomainResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return FindDomain(context, query, format, progress);
            }),
        std::function<void(DomainResult&)>([this](DomainResult& result) {
            m_result = std::move(result);
            m_hasResult = true;
            Relist();
            // `SetOpened` comes after the first listing, so the text is already written when the
            // window counts as opened.
            SetOpened();
        }));
}

void FTapxacdinh::Relist()
{
    // Before the first result arrives, a settings change leaves the empty text as it is.
    if (!m_hasResult)
        return;
    // The stored result is listed again with the current format, so a new rounding shows without
    // computing again.
    ListDomain(m_result, Format());
    m_text->setPlainText(LineTexts(m_result.Lines()).join(QLatin1Char('\n')));
}

} // namespace kurvex
