/*
 * Builds the documents and the observer that the document tests share. FullDocument sets the info,
 * space, function, point, label, region and parameter fields to values away from their defaults
 * (quotes, Unicode, line breaks and the extremes of double and int), so that a write followed by a
 * read shows any field that is lost or altered. RecordingWindow implements DocumentObserver by
 * adding one name per notification to calls, so a test can check which notifications arrived and
 * in what order.
 */
#pragma once
// The tests build records from their first fields and leave the rest at their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
// Documents for the tests: one with every field away from its default, and
// a recording window that lists the notifications it receives.

#include "document/file/LabelText.h"
#include "document/model/Document.h"

#include <QStringList>

#include <limits>

namespace kurvex::test {

/// A document with every field set to a value that is not its default:
/// Unicode names, quotes, line breaks and extreme numbers.
inline Document FullDocument()
{
    // Records are indexed from 1: spaces[1] below replaces the first space of the fresh document,
    // and Append adds space 2.
    Document doc;
    doc.info.author = QStringLiteral("Nguyễn \"Văn\" An, lớp 12");
    doc.info.reservedFlag1 = true;
    doc.info.reservedText = QStringLiteral("ghi chú, \"x\"");
    doc.info.showPointNames = false;
    doc.info.fillPointLabels = true;
    doc.info.showPointCoordinates = false;
    doc.info.showAxisCoordinates = false;
    doc.info.restoreExact = true;
    doc.info.decimals = 5;
    doc.info.showNodeCoordinates = true;

    SpaceRecord s;
    s.name = QStringLiteral("Không gian \"đầu\", 1");
    s.shiftX = -1.2345678901234567;
    // The largest double checks the widest number text; the layout test looks for it as
    // 1.7976931348623157E+308.
    s.shiftY = std::numeric_limits<double>::max();
    s.unitX = 32767;
    s.unitY = 250;
    s.zoomLevel = 24;
    s.showKind = {false, true, false, true};
    s.showPlane = false;
    s.planeKind = 2;
    s.showGrid = false;
    s.detailedGrid = true;
    s.mainGridStyle = 4;
    s.minorGridStyle = 3;
    s.mainGridColour = 1;
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int before it
    // is negated; the sum is the smallest int.
    s.minorGridColour = -2147483647 - 1;
    s.xAxisSymbol = QStringLiteral("θ");
    s.yAxisSymbol = QStringLiteral("r\"");
    s.axisWidth = 3;
    s.axisStyle = 2;
    s.axisColour = 2147483647;
    s.showAxisUnits = false;
    s.xUnitKind = 1;
    s.yUnitKind = 2;
    s.numberFont = {true, true, true, true, QStringLiteral("Noto Sans"), 9.25f};
    s.numberColour = 77;
    s.backgroundKind = 3;
    s.backColour1 = 123456;
    s.backColour2 = 654321;
    s.limitFrame = true;
    // A tiny negative denormal, 1e300 and 0.30000000000000004 come back unchanged only if numbers
    // are written with enough digits to be exact.
    s.frameTop = 1e300;
    s.frameBottom = -std::numeric_limits<double>::denorm_min();
    s.frameLeft = -0.1;
    s.frameRight = 0.30000000000000004;
    doc.spaces[1] = s;
    SpaceRecord s2;
    // A literal run of @ and a backslash sit beside the file's own quote escape, which the layout
    // test shows as @@@@@.
    s2.name = QStringLiteral("@@@@ và \\ x");
    doc.spaces.Append(s2);
    // Picks the appended second space rather than the fresh one.
    doc.currentSpace = 2;

    FunctionRecord f;
    f.space = 2;
    f.kind = KindParametric;
    f.formula = QStringLiteral("2*cos(t)");
    f.formula2 = QStringLiteral("sin(t)^3");
    f.colour = 16711935;
    f.restricted = true;
    f.domainFrom = -1e-300;
    f.domainTo = 6.283185307179586;
    f.visible = false;
    f.lineWidth = 10;
    f.dataJoin = 1;
    doc.functions.Append(f);
    FunctionRecord data;
    data.kind = KindData;
    // Data values are separated by underscores, with one after the last value: four numbers here.
    // The reader refuses an odd count such as 1_2_3_.
    data.formula = QStringLiteral("-1.5_2_3_4E-05_");
    data.dataJoin = 3;
    doc.functions.Append(data);

    PointRecord p;
    p.space = 2;
    p.x = -123456789.123456789;
    p.y = 1.0 / 3.0;
    p.name = QStringLiteral("\"A\" ₁");
    p.visible = false;
    p.contrastColour = false;
    p.colour = 255;
    p.projectionLines = false;
    doc.points.Append(p);

    LabelRecord l;
    l.space = 1;
    l.x = 2.5;
    l.y = -7;
    l.anchor = 4;
    // Label text is kept in its stored form; CRLF, @, backslash and an emoji outside the BMP all
    // pass through StoreLabelText.
    l.text = StoreLabelText(QStringLiteral("Đồ thị \"y = x²\"\r\nvà @@@@@, \\ dòng 2\n😀"));
    l.rotation = -360;
    l.visible = false;
    l.textColour = 11;
    l.backColour = 22;
    l.fillBackground = true;
    l.font = {true, false, true, false, QStringLiteral("Times New Roman"), 12.75f};
    doc.labels.Append(l);

    RegionRecord g;
    g.space = 2;
    g.functionKind = KindXofY;
    g.solid = 1;
    g.boundKind = 1;
    g.formula1 = QStringLiteral("y^2");
    g.formula2 = QStringLiteral("y+2");
    g.reserved = 7;
    g.rangeKind = 1;
    g.rangeFrom = -2;
    g.rangeTo = 3.5;
    g.colour = 1;
    g.colour2 = 2;
    g.coverBoundary = 1;
    g.visible = false;
    doc.regions.Append(g);

    ParameterRecord a;
    a.symbol = QStringLiteral("a");
    a.value = -0.000123;
    a.rangeFrom = -10;
    a.rangeTo = 20;
    doc.parameters.Append(a);
    RecountObjects(doc);
    return doc;
}

/// A window that records the notifications it receives, by name.
class RecordingWindow : public DocumentObserver {
public:
    // One entry per notification, in arrival order; tests check its first entry and whether it
    // contains a name.
    QStringList calls;

    // The flag goes into the name, so "LoadView(tree)" and "LoadView" can be told apart.
    void LoadView(bool rebuildTree) override { calls << (rebuildTree ? "LoadView(tree)" : "LoadView"); }
    void StoreView() override { calls << "StoreView"; }
    void RedrawSpace() override { calls << "RedrawSpace"; }
    void RebuildTree() override { calls << "RebuildTree"; }
    void RebuildSpaceList() override { calls << "RebuildSpaceList"; }
    // Only the index is recorded; the kind is dropped.
    void ObjectAdded(ObjectKind, int index) override { calls << QStringLiteral("ObjectAdded(%1)").arg(index); }
    void ObjectsChanged(ObjectKind) override { calls << "ObjectsChanged"; }
    void CaptionChanged() override { calls << "CaptionChanged"; }
    int SelectedRecordIndex() const override { return selected; }

    // Returned by SelectedRecordIndex; a test may set it, and it starts at 0.
    int selected = 0;
};

} // namespace kurvex::test
