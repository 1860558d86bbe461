#pragma once
// The busy space the drawing, window and editor benchmarks share: ten curves
// of all five kinds (tan(x), 1/x, sin(1/x), a polar rose, a Lissajous curve and
// an interpolated data set among them), fifty points with names and
// projection lines, ten labels, a region and a solid, and the detailed grid.

#include "document/file/LabelText.h"
#include "document/model/Document.h"

namespace kurvex::bench {

inline void AddCurve(Document& doc, const QString& kind, const char* formula, std::int32_t colour,
              const char* formula2 = "", double from = 0, double to = 0, int join = 0)
{
    FunctionRecord f;
    f.kind = kind;
    f.formula = QString::fromLatin1(formula);
    f.formula2 = QString::fromLatin1(formula2);
    f.colour = colour;
    f.lineWidth = 2;
    f.restricted = from != to;
    f.domainFrom = from;
    f.domainTo = to;
    f.dataJoin = join;
    AddFunction(doc, f, false);
}

/// A document whose first space is the busy space.
inline Document BusyDocument()
{
    Document doc;
    const double twoPi = 2 * 3.14159265358979;
    AddCurve(doc, KindYofX, "tan(x)", 255);
    AddCurve(doc, KindYofX, "1/x", 0xC00000);
    AddCurve(doc, KindYofX, "sin(1/x)", 0x008000);
    AddCurve(doc, KindYofX, "x^3/10-x", 0x0080FF);
    AddCurve(doc, KindYofX, "sqrt(abs(x))*2", 0x808000);
    AddCurve(doc, KindXofY, "sin(y)*3+2", 0x800080);
    AddCurve(doc, KindPolar, "4*sin(4t)", 0xFF00FF, "", 0, twoPi);
    AddCurve(doc, KindParametric, "6*sin(3t)", 0x00A0A0, "5*cos(2t)", 0, twoPi);
    AddCurve(doc, KindData, "-6_1_-3_-2_0_2_3_0_6_3_", 0x404040, "", 0, 0, 2);
    AddCurve(doc, KindYofX, "exp(x/4)-3", 0x2060C0);
    for (int i = 0; i < 50; ++i) {
        PointRecord p;
        p.x = -12 + (i % 10) * 2.6;
        p.y = -6 + (i / 10) * 2.9;
        p.name = QStringLiteral("P%1").arg(i + 1);
        p.colour = 0x0000C0;
        p.projectionLines = true;
        AddPoint(doc, p, false);
    }
    for (int i = 0; i < 10; ++i) {
        LabelRecord l;
        l.x = -10 + i * 2;
        l.y = 7 - i;
        l.text = StoreLabelText(QStringLiteral("Nhãn số %1: đồ thị").arg(i + 1));
        l.anchor = i % 5;
        l.fillBackground = i % 2 == 0;
        l.backColour = 0xE0FFFF;
        l.rotation = i == 7 ? 30 : 0;
        AddLabel(doc, l, false);
    }
    RegionRecord region;
    region.formula1 = QStringLiteral("x^2/4");
    region.boundKind = 0;
    region.rangeKind = 1;
    region.rangeFrom = -3;
    region.rangeTo = 4;
    region.colour = 0x00A000;
    AddRegion(doc, region, false);
    RegionRecord solid = region;
    solid.solid = 1;
    solid.formula1 = QStringLiteral("sqrt(x)");
    solid.rangeFrom = 0;
    solid.rangeTo = 8;
    solid.colour = 0xA00000;
    AddRegion(doc, solid, false);
    doc.spaces[1].detailedGrid = true;
    return doc;
}

/// A space of one hundred curves y = f(x) of five families (sines,
/// parabolas, hyperbolas, cosines, exponentials), each two pixels wide, on
/// the plain grid: a lesson sheet drawn full.
inline Document HundredFunctionsDocument()
{
    Document doc;
    for (int i = 0; i < 100; ++i) {
        QString formula;
        switch (i % 5) {
        case 0: formula = QStringLiteral("sin(x+%1)*%2").arg(i / 10.0).arg(1 + i % 7); break;
        case 1: formula = QStringLiteral("x^2/%1-%2").arg(i + 1).arg(i % 9); break;
        case 2: formula = QStringLiteral("%1/(x-%2)").arg(1 + i % 7).arg(i % 11 - 5); break;
        case 3: formula = QStringLiteral("cos(%1*x)+%2").arg(1 + i % 4).arg(i % 6 - 3); break;
        default: formula = QStringLiteral("exp(x/%1)-%2").arg(2 + i % 5).arg(i % 8); break;
        }
        const QByteArray text = formula.toLatin1();
        AddCurve(doc, KindYofX, text.constData(), std::int32_t((i * 2654435761u) & 0xFFFFFF));
    }
    return doc;
}

} // namespace kurvex::bench
