#include "render/base/AxisNumbering.h"

#include "engine/formula/EvaluatorContext.h"
#include "engine/formula/FormulaText.h"

#include <cmath>

namespace kurvex {

namespace {

double RoundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // Halves to even, as the rounding of the number texts has always done.
    return std::nearbyint(value * scale) / scale;
}

QString NumberText(double v, int unitKind, const char* piSuffix)
{
    const double value = AxisNumberValue(v, unitKind);
    QString text = QString::fromStdString(FormulaNumber(value));
    if (value == 0.0)
        return text;
    if (unitKind == 1)
        text += QString::fromUtf8(piSuffix);
    else if (unitKind == 2)
        text += QLatin1Char('e');
    return text;
}

} // namespace

double AxisBase(int unitKind)
{
    if (unitKind == 1)
        return PiValue();
    if (unitKind == 2)
        return EulerValue();
    return 1.0;
}

double TickStep(int unitKind, double s)
{
    const double b = AxisBase(unitKind);
    if (s > 8000)
        return 4000.0 * b / s;
    if (s < 500)
        return 250.0 * b / s;
    return b / 2.0;
}

double AxisNumberValue(double v, int unitKind)
{
    const double value = v / AxisBase(unitKind);
    return std::fabs(value) > 1 ? RoundTo(value, 3) : RoundTo(value, 5);
}

QString GraphNumberText(double v, int unitKind)
{
    return NumberText(v, unitKind, "\u03C0");
}

QString RulerNumberText(double v, int unitKind)
{
    return NumberText(v, unitKind, "pi");
}

long long NumberStride(double spacing, double needed)
{
    if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(needed))
        return 1;
    // 1, 2, 4, 5 times a power of ten: the numbers stay round multiples of
    // the main step, and 4 keeps powers of two (the steps of the zoom
    // table's halving factors) in step.
    for (long long decade = 1; decade < (1LL << 50); decade *= 10)
        for (const long long k : {1, 2, 4, 5})
            if (double(k * decade) * spacing >= needed)
                return k * decade;
    return 1LL << 50;
}

} // namespace kurvex
