// Plane geometry of point sets, against answers worked out by hand.

#include "engine/analysis/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace kurvex;

namespace {

// Exact and Plain differ only in the middle field: in these tests Exact gives forms such as "3/2",
// "[2]2" and "15*pi", and Plain gives six-decimal text such as "25.526986".
const ResultFormat Exact{6, true, 30};
const ResultFormat Plain{6, false, 30};

std::string Row(const GeometryResult& r, const std::string& control, int nth = 0)
{
    // nth is decremented only on rows whose control matches, because && stops at a mismatch; so
    // nth = 3 picks the fourth matching row, not the fourth row.
    for (const GeometryRow& row : r.rows)
        if (row.control == control && nth-- == 0)
            return row.names + "|" + row.typedValue + "|" + row.value;
    return "<none>";
}

} // namespace

TEST(PlaneGeometry, SegmentLengthMidpointAndDivision)
{
    const GeometryVertex a{0, 0, "A"}, b{3, 0, "B"};
    SegmentResult s = ComputeSegment(a, b, -0.5, Exact);
    ASSERT_TRUE(s.ok);
    // The expected strings read names|typedValue|value: here names "AB =", an empty typed value
    // and the length 3.
    EXPECT_EQ(Row(s, "dodaidt"), "AB =||3");
    EXPECT_EQ(Row(s, "trungdiemdt"), "||( 3/2 ; 0 )");
    // KA = -1/2 KB: K = (1; 0), AK = 1, BK = 2.
    EXPECT_EQ(Row(s, "diemchia"), "||( 1 ; 0 )");
    EXPECT_EQ(Row(s, "dodaichia0"), "AK =||1");
    EXPECT_EQ(Row(s, "dodaichia1"), "BK =||2");
    EXPECT_TRUE(s.division.valid);

    // With k = 2, KA = 2·KB gives K − 0 = 2(K − 3), so K = 6, a point past B rather than between A
    // and B.
    s = ComputeSegment(a, b, 2, Exact);
    EXPECT_DOUBLE_EQ(s.division.x, 6);

    // k = 1 divides nothing: the point is marked "#" and cannot be added.
    s = ComputeSegment(a, b, 1, Exact);
    ASSERT_TRUE(s.ok);
    EXPECT_FALSE(s.division.valid);
    EXPECT_EQ(Row(s, "diemchia"), "||#");

    // Two points at the same place form no segment.
    EXPECT_EQ(ComputeSegment(a, a, 2, Exact).message, 27);
}

TEST(PlaneGeometry, PointNamesAreNeverConvertedAndLinesCarryThem)
{
    // Names such as A1 and O2 go after the converted caption untouched.
    const SegmentResult s = ComputeSegment({0, 0, "A1"}, {0, 2, "O2"}, -1, Exact);
    // Lines() pairs each row's caption with names and value, so the division length at index 3
    // reads "A1K = 1".
    const std::vector<ResultLine> lines = s.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].caption, "D9o65 da2i ");
    EXPECT_EQ(lines[0].value, "A1O2 = 2");
    EXPECT_EQ(lines[1].caption, "Trung d9ie63m M = ");
    EXPECT_EQ(lines[3].value, "A1K = 1");
}

TEST(PlaneGeometry, RightIsoscelesTriangle)
{
    // For this right triangle the circumcentre is the midpoint of BC, (1/2; 1/2), with R = √2/2,
    // and the orthocentre is the right-angle vertex A. The inradius is (1 + 1 − √2)/2 = 1 − √2/2,
    // which is why the incentre sits at that distance from both legs.
    const TriangleResult t = ComputeTriangle({0, 0, "A"}, {1, 0, "B"}, {0, 1, "C"}, Exact);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(Row(t, "Loaitg"), "|Tam gia1c vuo6ng ca6n ta5i d9i3nh |A");
    EXPECT_EQ(Row(t, "Goctg0"), "A =||90 °");
    EXPECT_EQ(Row(t, "Goctg1"), "B =||45 °");
    EXPECT_EQ(Row(t, "Goctg2"), "C =||45 °");
    EXPECT_EQ(Row(t, "Canhtg1"), "BC =||[2]2");
    EXPECT_EQ(Row(t, "Ing"), "||( 1/2 ; 1/2 )");
    EXPECT_EQ(Row(t, "Rtng"), "||([2]2)/2");
    EXPECT_EQ(Row(t, "Tructamtg"), "||( 0 ; 0 )");
    EXPECT_NEAR(t.incentre.x, 1 - std::sqrt(2.0) / 2, 1e-12);
    EXPECT_NEAR(t.incentre.y, 1 - std::sqrt(2.0) / 2, 1e-12);
    EXPECT_EQ(Row(t, "Dientichtg"), "||1/2");
    EXPECT_EQ(t.circumcentre.name, "I(R)");
}

TEST(PlaneGeometry, GeneralTriangleCentresAgreeWithTheirDefinitions)
{
    // A(0;0), B(4;0), C(1;3): worked by hand, H = (1; 1) (altitudes x = 1
    // and y = x), O = (2; 1) (bisector x = 2, |OA| = |OC|), G = (5/3; 1),
    // area 6, R = √5.
    const GeometryVertex A{0, 0, "A"}, B{4, 0, "B"}, C{1, 3, "C"};
    const TriangleResult t = ComputeTriangle(A, B, C, Exact);
    ASSERT_TRUE(t.ok);
    EXPECT_NEAR(t.orthocentre.x, 1, 1e-12);
    EXPECT_NEAR(t.orthocentre.y, 1, 1e-12);
    EXPECT_NEAR(t.circumcentre.x, 2, 1e-12);
    EXPECT_NEAR(t.circumcentre.y, 1, 1e-12);
    EXPECT_NEAR(t.circumradius, std::sqrt(5.0), 1e-12);
    EXPECT_EQ(Row(t, "Trongtamtg"), "||( 5/3 ; 1 )");
    EXPECT_EQ(Row(t, "Dientichtg"), "||6");
    EXPECT_EQ(Row(t, "Loaitg"), "|Tam gia1c thu7o72ng, nho5n|");
    // The incentre is at distance r from the three sides.
    auto distance = [&](const GeometryVertex& p, const GeometryVertex& q) {
        // Distance from the incentre to line pq: the cross product (q − p) × (I − p) divided by |q
        // − p|.
        return std::fabs((q.x - p.x) * (t.incentre.y - p.y) - (q.y - p.y) * (t.incentre.x - p.x)) /
               std::hypot(q.x - p.x, q.y - p.y);
    };
    EXPECT_NEAR(distance(A, B), t.inradius, 1e-12);
    EXPECT_NEAR(distance(B, C), t.inradius, 1e-12);
    EXPECT_NEAR(distance(C, A), t.inradius, 1e-12);
    // Angles are in degrees, so the three must total 180.
    EXPECT_NEAR(t.angles[0] + t.angles[1] + t.angles[2], 180, 1e-9);
}

TEST(PlaneGeometry, TriangleKinds)
{
    struct Case {
        GeometryVertex a, b, c;
        std::string kind;
    };
    // With h = √3/2, C = (1; √3) makes every side 2. In the other rows (2; 1) is √5 from both A
    // and B, and in the last one CA·CB = (−1)(9) + (−1)(−1) = −8 < 0, so the angle at C is obtuse.
    // The vertex named in a kind is the point's own name, as Q shows.
    const double h = std::sqrt(3.0) / 2;
    const Case cases[] = {
        {{0, 0, "A"}, {2, 0, "B"}, {1, h * 2, "C"}, "|Tam gia1c d9e62u|"},
        {{0, 0, "A"}, {4, 0, "B"}, {2, 1, "C"}, "|Tam gia1c ca6n ta5i d9i3nh |C"},
        {{0, 0, "A"}, {4, 0, "B"}, {0, 3, "C"}, "|Tam gia1c vuo6ng ta5i d9i3nh |A"},
        {{0, 3, "P"}, {0, 0, "Q"}, {4, 0, "R"}, "|Tam gia1c vuo6ng ta5i d9i3nh |Q"},
        {{0, 0, "A"}, {10, 0, "B"}, {1, 1, "C"}, "|Tam gia1c thu7o72ng, tu2|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Row(ComputeTriangle(c.a, c.b, c.c, Exact), "Loaitg"), c.kind) << c.kind;
}

TEST(PlaneGeometry, RightAngleFromRoundedCoordinatesIsNinetyNotAnExactFormOfNoise)
{
    // The right angle at B of A(0.1;0.2), B(0.3;0.1), C(0.4;0.3) comes out
    // a few units in the last place off 90; the exact-value search gets
    // the 15-digit text and shows 90.
    const TriangleResult t = ComputeTriangle({0.1, 0.2, "A"}, {0.3, 0.1, "B"}, {0.4, 0.3, "C"}, Exact);
    ASSERT_TRUE(t.ok);
    EXPECT_EQ(Row(t, "Goctg1"), "B =||90 °");
    // BA = (−0.2; 0.1) and BC = (0.1; 0.2) both have length √0.05, so the triangle is isosceles at
    // B as well as right-angled there.
    EXPECT_EQ(Row(t, "Loaitg"), "|Tam gia1c vuo6ng ca6n ta5i d9i3nh |B");
}

TEST(PlaneGeometry, DegenerateTrianglesAreRefused)
{
    EXPECT_EQ(ComputeTriangle({0, 0, "A"}, {1, 1, "B"}, {3, 3, "C"}, Exact).message, 27);
    EXPECT_EQ(ComputeTriangle({0, 0, "A"}, {0, 0, "B"}, {3, 1, "C"}, Exact).message, 27);
    // All three points lie on y = x, here given as decimals. The small triangle below has area
    // 5e-9 and is still accepted.
    EXPECT_EQ(ComputeTriangle({0.1, 0.1, "A"}, {0.2, 0.2, "B"}, {0.3, 0.3, "C"}, Exact).message, 27);
    // A small triangle is still a triangle.
    EXPECT_TRUE(ComputeTriangle({0, 0, "A"}, {1e-4, 0, "B"}, {0, 1e-4, "C"}, Exact).ok);
}

TEST(PlaneGeometry, UnitSquare)
{
    const PolygonResult p =
        ComputePolygon({{0, 0, "A"}, {1, 0, "B"}, {1, 1, "C"}, {0, 1, "D"}}, Exact);
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.convex);
    EXPECT_TRUE(p.regular);
    // The "Tc" rows run three leading rows, then one row per side, then one per angle. So for four
    // vertices index 3 is side AB and index 7 = 3 + 4 is the angle at A. Index 2 holds n(n−3)/2,
    // which is 2 for a square.
    EXPECT_EQ(Row(p, "Tc", 0), "|Lo62i|");
    EXPECT_EQ(Row(p, "Tc", 1), "|Co1|");
    EXPECT_EQ(Row(p, "Tc", 2), "||2");
    EXPECT_EQ(Row(p, "Tc", 3), "AB||1");
    EXPECT_EQ(Row(p, "Tc", 7), "A||90 °");
    EXPECT_EQ(Row(p, "Chuvidg"), "||4");
    EXPECT_EQ(Row(p, "Dientichdg"), "||1");
    EXPECT_EQ(Row(p, "Trongtam"), "||( 1/2 ; 1/2 )");
    const std::vector<ResultLine> lines = p.Lines();
    EXPECT_EQ(lines[0].caption, "Lo62i/lo4m? Lo62i");
    EXPECT_EQ(lines[3].caption, "Ca5nh ");
    EXPECT_EQ(lines[3].value, "AB = 1");
}

TEST(PlaneGeometry, ConcavePolygonCentroidFromSignedAreasAndReflexAngle)
{
    // (0;0), (4;0), (4;4), (2;1), (0;4): the square of side 4 less the
    // triangle (4;4), (2;1), (0;4) of area 6 and centroid (2; 3):
    // G = (16·(2;2) − 6·(2;3)) / 10 = (2; 7/5). The angle at (2;1) is
    // re-entrant: 360° − 2·atan(2/3)·… = 360 − 67.38° = 292.62°.
    std::vector<GeometryVertex> v{{0, 0, "A"}, {4, 0, "B"}, {4, 4, "C"}, {2, 1, "D"}, {0, 4, "E"}};
    PolygonResult p = ComputePolygon(v, Exact);
    ASSERT_TRUE(p.ok);
    EXPECT_FALSE(p.convex);
    EXPECT_NEAR(p.centroid.x, 2, 1e-12);
    EXPECT_NEAR(p.centroid.y, 1.4, 1e-12);
    EXPECT_EQ(Row(p, "Trongtam"), "||( 2 ; 7/5 )");
    EXPECT_DOUBLE_EQ(p.area, 10);
    // At D(2; 1) the vectors to C and E are (2; 3) and (−2; 3), each 2·atan(2/3)/2 off vertical,
    // giving about 67.38°. The polygon's inside is the other side, so angles[3], the fourth vertex
    // D, is 360° minus that.
    const double inner = 2 * std::atan2(2.0, 3.0) * 180 / std::numbers::pi;
    EXPECT_NEAR(p.angles[3], 360 - inner, 1e-9);
    EXPECT_EQ(Row(p, "Tc", 0), "|Lo4m|");
    EXPECT_EQ(Row(p, "Tc", 1), "||#");
    EXPECT_EQ(Row(p, "Tc", 2), "||#");
    double sum = 0;
    for (double a : p.angles)
        sum += a;
    // Interior angles of a simple pentagon total (5 − 2)·180 = 540, reflex angle included.
    EXPECT_NEAR(sum, 540, 1e-9);

    // The same polygon clockwise gives the same answers.
    std::reverse(v.begin(), v.end());
    p = ComputePolygon(v, Exact);
    EXPECT_NEAR(p.centroid.y, 1.4, 1e-12);
    // Reversed, the order is E, D, C, B, A, so D's angle moves to index 1.
    EXPECT_NEAR(p.angles[1], 360 - inner, 1e-9);
}

TEST(PlaneGeometry, PolygonOfManyVerticesHasNoFixedLimit)
{
    // A regular 100-gon inscribed in the unit circle: every vertex kept,
    // area n/2·sin(2π/n), centroid the centre.
    const int n = 100;
    std::vector<GeometryVertex> v;
    for (int i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * i / n;
        v.push_back({std::cos(t), std::sin(t), "P" + std::to_string(i + 1)});
    }
    const PolygonResult p = ComputePolygon(v, Plain);
    ASSERT_TRUE(p.ok);
    EXPECT_TRUE(p.regular);
    EXPECT_EQ(p.angles.size(), static_cast<std::size_t>(n));
    EXPECT_NEAR(p.area, n / 2.0 * std::sin(2 * std::numbers::pi / n), 1e-12);
    EXPECT_NEAR(p.centroid.x, 0, 1e-12);
    // Index 2 is n(n−3)/2 = 100·97/2 = 4850.
    EXPECT_EQ(Row(p, "Tc", 2), "||4850");
    // Three leading rows, 100 sides and 100 angles, then three more rows: 206 in total.
    EXPECT_EQ(p.rows.size(), 3u + 2 * n + 3);
}

TEST(PlaneGeometry, DegeneratePolygons)
{
    // A repeated vertex (a side of 0) and a spike (an angle of 0).
    EXPECT_EQ(ComputePolygon({{0, 0, "A"}, {1, 0, "B"}, {1, 0, "C"}, {0, 1, "D"}}, Exact).message, 27);
    // C(1; 0) lies back on segment AB, so the path turns fully round at B and its angle there is
    // 0.
    EXPECT_EQ(ComputePolygon({{0, 0, "A"}, {2, 0, "B"}, {1, 0, "C"}, {0, 1, "D"}}, Exact).message, 27);
}

TEST(PlaneGeometry, Ellipse)
{
    // c = √(5² − 3²) = 4, which gives foci (±4; 0), a focal distance of 8, eccentricity 4/5 and
    // area π·5·3. The perimeter has no exact form, so Plain shows it.
    EllipseResult e = ComputeEllipse(0, 0, 5, 3, Exact);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(Row(e, "tieudiemf1"), "F1 =||( -4 ; 0 )");
    EXPECT_EQ(Row(e, "tieudiemf2"), "F2 =||( 4 ; 0 )");
    EXPECT_EQ(Row(e, "tieucue"), "||8");
    EXPECT_EQ(Row(e, "tamsaie"), "||4/5");
    EXPECT_EQ(Row(e, "dientiche"), "||15*pi");
    EXPECT_EQ(Row(ComputeEllipse(0, 0, 5, 3, Plain), "chuvie"), "||25.526986");

    // When b > a the major axis is vertical: c = 4 about the centre (1; 2), giving foci y = −2 and
    // y = 6.
    e = ComputeEllipse(1, 2, 3, 5, Exact);
    EXPECT_DOUBLE_EQ(e.focus1.y, -2);
    EXPECT_DOUBLE_EQ(e.focus2.y, 6);
    EXPECT_DOUBLE_EQ(e.focus2.x, 1);

    // Equal semi-axes give c = 0, so both foci are the centre and the eccentricity is 0.
    e = ComputeEllipse(1, 1, 2, 2, Exact);
    EXPECT_EQ(Row(e, "tamsaie"), "||0");
    EXPECT_DOUBLE_EQ(e.focus1.x, 1);

    // Semi-axes must be positive (message 5), never a root of a negative.
    for (auto [a, b] : {std::pair{0.0, 3.0}, {-5.0, 3.0}, {5.0, -3.0}, {0.0, 0.0}})
        EXPECT_EQ(ComputeEllipse(0, 0, a, b, Exact).message, 5) << a << " " << b;
}

TEST(PlaneGeometry, CircleFormulas)
{
    // The formulas are a·cos(t) + x0 and b·sin(t) + y0. √0.5 appears rounded to 0.707107, and a
    // negative centre coordinate is wrapped in parentheses, as "+(-1)" shows.
    EXPECT_EQ(EllipseFormulas(0.5, 0.5, std::sqrt(0.5), std::sqrt(0.5)),
              std::make_pair(std::string("0.707107*cos(t)+0.5"), std::string("0.707107*sin(t)+0.5")));
    EXPECT_EQ(EllipseFormulas(-1, 0, 5, 3), std::make_pair(std::string("5*cos(t)+(-1)"), std::string("3*sin(t)+0")));
}
