// The convexity window.

#include "ui/analysis/FLoilom.h"

#include "document/analysis/ResultText.h"
#include "engine/analysis/CurveKind.h"
#include "ui/window/F_Dothi.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kurvex {

namespace {

// The function over [from, to] only: the added term is 0 inside and
// undefined outside, where the plotter lifts its pen.
std::string PieceFormula(const std::string& formula, char variable, double from, double to)
{
    // Example: with from 1 and to 3 the radicand (x-1)(3-x) is 0 at both ends and positive
    // between. At x=4 it is 3·(-1) = -3, so the curve is undefined there.
    const std::string v(1, variable);
    return "(" + formula + ")+0*sqrt((" + v + "-" + BracketedNumber(from) + ")*(" + BracketedNumber(to) + "-" + v +
           "))";
}

} // namespace

FLoilom::FLoilom(F_Dothi& window)
    : AnalysisDialog(window, QStringLiteral("FLoilom"), QString(), QStringLiteral("HTML\\loi lom.html"))
{
    // The title needs the selected function, so it is set here rather than passed to the base.
    setWindowTitle(QString::fromStdString(ConvexityCaption(KindOf(Function()), Function().formula.toStdString())));
    m_text = new QPlainTextEdit(BodyWidget());
    m_text->setObjectName(QStringLiteral("kq"));
    m_text->setReadOnly(true);
    m_text->setMinimumSize(420, 240);
    Body()->addWidget(m_text);
}

// Not called by the constructor, so the owner must call it to compute. The interval comes from the
// function, rounded to decimals.
void FLoilom::Compute()
{
    const ConvexityQuery query{KindOf(Function()), Function().formula.toStdString(),
                               IntervalOf(Function(), IntervalRounding::Decimals), Window().Config().precisionStep};
    const ResultFormat format = Format();
    Runner().Start<ConvexityResult>(
        Parameters(),
        std::function<ConvexityResult(EvaluatorContext&, const Progress&)>(
            [query, format](EvaluatorContext& context, const Progress& progress) {
                return FindConvexity(context, query, format, progress);
            }),
        std::function<void(ConvexityResult&)>([this](ConvexityResult& result) {
            m_result = std::move(result);
            // The flag comes before `Relist`, which does nothing without it.
            m_hasResult = true;
            Relist();
            SetOpened();
        }));
}

void FLoilom::Relist()
{
    if (!m_hasResult)
        return;
    ListConvexity(m_result, Format());
    m_text->setPlainText(LineTexts(m_result.Lines()).join(QLatin1Char('\n')));
    // The redraw removes the pieces marked by any earlier listing before the new ones are drawn.
    RedrawSpace();
    const CurveKind kind = KindOf(Function());
    const std::string formula = Function().formula.toStdString();
    std::vector<TemporaryMark> pieces;
    // Each monotonicity piece is drawn as its own restricted curve. Positive sign uses colour 1,
    // otherwise colour 2, with the configured mark width plus 3.
    for (const SignPiece& p : m_result.facts.monotonicity)
        pieces.push_back(TemporaryMark::Curve(std::string(KindText(kind)),
                                              PieceFormula(formula, VariableOf(kind), p.from, p.to),
                                              MarkColour(p.sign > 0 ? 1 : 2), Window().Config().markLineWidth + 3));
    MarkCurves(pieces);
}

} // namespace kurvex
