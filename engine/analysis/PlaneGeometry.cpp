// Plane geometry of point sets: segment, triangle, polygon and ellipse.

#include "engine/analysis/PlaneGeometry.h"

#include "engine/formula/FormulaText.h"

#include <algorithm>
#include <cmath>

namespace kurvex {

namespace {

constexpr double Pi = 3.14159265358979323846;

double Distance(double x1, double y1, double x2, double y2)
{
    // std::hypot avoids the overflow that squaring large coordinate differences could cause.
    return std::hypot(x2 - x1, y2 - y1);
}

double Round6(double v)
{
    // Rounds to 6 decimals and turns a negative zero (for example from -0.0000001) into +0, so
    // text built from the result never shows "-0".
    const double r = std::round(v * 1e6) / 1e6;
    return r == 0.0 ? 0.0 : r;
}

// The angle between two vectors from a vertex, 0 to 180 degrees; atan2 of
// the cross and dot products stays exact near 0 and 180, where an arc cosine
// of the law of cosines loses half its digits.
double AngleDegrees(double ux, double uy, double vx, double vy)
{
    return std::atan2(std::fabs(ux * vy - uy * vx), ux * vx + uy * vy) * 180.0 / Pi;
}

GeometryPoint Named(double x, double y, const char* name)
{
    // A point is valid only when both coordinates are finite, for example not a division point
    // that overflowed. A negative zero coordinate is stored as +0.
    return {std::isfinite(x) && std::isfinite(y), x == 0.0 ? 0.0 : x, y == 0.0 ? 0.0 : y, name};
}

std::string Degrees(double value, const ResultFormat& format)
{
    return FormatNumber(value, format) + " °";
}

} // namespace

std::string PointText(double x, double y, const ResultFormat& format)
{
    return "( " + FormatNumber(x, format) + " ; " + FormatNumber(y, format) + " )";
}

// Each row becomes one line: the caption, followed by the typed value if there is one, then the
// names joined to the value. For example, a side row with names "AB =" and value "3" gives the
// value text "AB = 3", and a polygon side row with names "AB" gives the same.
std::vector<ResultLine> GeometryResult::Lines() const
{
    std::vector<ResultLine> lines;
    lines.reserve(rows.size());
    for (const GeometryRow& row : rows) {
        std::string caption = row.caption;
        if (!row.typedValue.empty()) {
            // A space is added only when the caption does not already end in one, so captions that
            // end in a space are not doubled.
            if (!caption.empty() && caption.back() != ' ')
                caption += ' ';
            caption += row.typedValue;
        }
        std::string value = row.names;
        if (!row.value.empty()) {
            // Names that already end in '=' get a single space; other names get " = ". With no
            // names, the value stands alone.
            if (!value.empty())
                value += value.back() == '=' ? " " : " = ";
            value += row.value;
        }
        // The caption is separated from a non-empty value by one space, unless it already ends in
        // one.
        if (!value.empty() && !caption.empty() && caption.back() != ' ')
            caption += ' ';
        lines.push_back({caption, value, std::string()});
    }
    return lines;
}

SegmentResult ComputeSegment(const GeometryVertex& a, const GeometryVertex& b, double k, const ResultFormat& format)
{
    SegmentResult r;
    // The test !(length > 0) also catches a NaN length from non-finite input, not just coincident
    // points.
    r.length = Distance(a.x, a.y, b.x, b.y);
    if (!(r.length > 0.0)) {
        r.message = 27;
        return r;
    }
    r.ok = true;
    // The midpoint is always finite here, because the length check has passed.
    r.midpoint = Named((a.x + b.x) / 2, (a.y + b.y) / 2, "M");
    r.rows.push_back({"dodaidt", "D9o65 da2i ", a.name + b.name + " =", "", FormatNumber(r.length, format)});
    r.rows.push_back({"trungdiemdt", "Trung d9ie63m M =", "", "", PointText(r.midpoint.x, r.midpoint.y, format)});
    // K with KA = k·KB: K = (A − k·B)/(1 − k); k = 1 has no such point.
    std::string k1 = "#", ak = "#", bk = "#";
    // Example: A = (0; 0), B = (4; 0), k = -1 gives K = (4 / 2; 0) = (2; 0), the midpoint. For k =
    // 0, K = A.
    if (std::isfinite(k) && k != 1.0) {
        r.division = Named((a.x - k * b.x) / (1 - k), (a.y - k * b.y) / (1 - k), "K");
        // A k close to 1 can overflow the division; K is then invalid, and its three rows keep
        // "#".
        if (r.division.valid) {
            k1 = PointText(r.division.x, r.division.y, format);
            ak = FormatNumber(Distance(a.x, a.y, r.division.x, r.division.y), format);
            bk = FormatNumber(Distance(b.x, b.y, r.division.x, r.division.y), format);
        }
    }
    // The three division rows are always pushed, with "#" when K is missing, so the row count does
    // not depend on k.
    r.rows.push_back({"diemchia", "D9ie63m chia K =", "", "", k1});
    r.rows.push_back({"dodaichia0", "D9o65 da2i ", a.name + "K =", "", ak});
    r.rows.push_back({"dodaichia1", "D9o65 da2i ", b.name + "K =", "", bk});
    return r;
}

TriangleResult ComputeTriangle(const GeometryVertex& A, const GeometryVertex& B, const GeometryVertex& C,
                               const ResultFormat& format)
{
    TriangleResult r;
    // Each side is named after the vertex it faces: a = |BC| faces A, b = |CA| faces B, and c =
    // |AB| faces C.
    const double c = Distance(A.x, A.y, B.x, B.y);
    const double a = Distance(B.x, B.y, C.x, C.y);
    const double b = Distance(C.x, C.y, A.x, A.y);
    // cross is twice the signed area of ABC. The check below needs it to be non-zero, which is
    // what makes the divisions by D and E safe.
    const double cross = (B.x - A.x) * (C.y - A.y) - (B.y - A.y) * (C.x - A.x);
    const double longest = std::max({a, b, c});
    // Coincident or collinear vertices: a side or an angle of 0. The area
    // test is relative to the size of the figure, so that a tiny triangle
    // still counts and rounding noise on a line does not.
    if (!(a > 0 && b > 0 && c > 0) || !std::isfinite(cross) || std::fabs(cross) <= 1e-12 * longest * longest) {
        r.message = 27;
        return r;
    }
    r.ok = true;
    // Each angle is measured between the two sides that meet at its vertex.
    const double alpha = AngleDegrees(B.x - A.x, B.y - A.y, C.x - A.x, C.y - A.y);
    const double beta = AngleDegrees(A.x - B.x, A.y - B.y, C.x - B.x, C.y - B.y);
    const double gamma = AngleDegrees(A.x - C.x, A.y - C.y, B.x - C.x, B.y - C.y);
    r.sides[0] = c;
    r.sides[1] = a;
    r.sides[2] = b;
    r.angles[0] = alpha;
    r.angles[1] = beta;
    r.angles[2] = gamma;
    // p is the semi-perimeter; the perimeter row shows 2p.
    const double p = (a + b + c) / 2;
    // The area comes from the cross product, not from Heron's formula on p.
    r.area = std::fabs(cross) / 2;

    r.centroid = Named((A.x + B.x + C.x) / 3, (A.y + B.y + C.y) / 3, "G");
    // D equals cross. H is where the altitudes from B and C meet: H·(C−A) = B·(C−A) and H·(B−A) =
    // C·(B−A), and that 2×2 system is solved by Cramer's rule.
    const double D = (C.y - A.y) * (B.x - A.x) - (B.y - A.y) * (C.x - A.x);
    const double s1 = B.x * (C.x - A.x) + B.y * (C.y - A.y);
    const double s2 = C.x * (B.x - A.x) + C.y * (B.y - A.y);
    r.orthocentre = Named((s2 * (C.y - A.y) - s1 * (B.y - A.y)) / D, (s1 * (B.x - A.x) - s2 * (C.x - A.x)) / D, "H");
    // E equals −cross. Example: A = (0; 0), B = (4; 0), C = (0; 3) gives E = −12 and a centre at
    // (2; 1.5), the midpoint of the hypotenuse.
    const double E = A.y * (B.x - C.x) + B.y * (C.x - A.x) + C.y * (A.x - B.x);
    const double qa = A.x * A.x + A.y * A.y, qb = B.x * B.x + B.y * B.y, qc = C.x * C.x + C.y * C.y;
    r.circumcentre = Named(0.5 * (qa * (C.y - B.y) + qb * (A.y - C.y) + qc * (B.y - A.y)) / E,
                           0.5 * (qa * (B.x - C.x) + qb * (C.x - A.x) + qc * (A.x - B.x)) / E, "I(R)");
    // Example with sides 3, 4, 5 and area 6: R = 60 / 24 = 2.5 and r = 6 / 6 = 1.
    r.circumradius = a * b * c / (4 * r.area);
    r.inradius = r.area / p;
    // The incentre is the mean of the vertices, each weighted by the length of the side opposite
    // it.
    r.incentre = Named((a * A.x + b * B.x + c * C.x) / (a + b + c), (a * A.y + b * B.y + c * C.y) / (a + b + c), "I(r)");

    r.rows.push_back({"Canhtg0", "Ca5nh ", A.name + B.name + " =", "", FormatNumber(c, format)});
    r.rows.push_back({"Canhtg1", "Ca5nh ", B.name + C.name + " =", "", FormatNumber(a, format)});
    r.rows.push_back({"Canhtg2", "Ca5nh ", C.name + A.name + " =", "", FormatNumber(b, format)});
    r.rows.push_back({"Goctg0", "Go1c d9i3nh ", A.name + " =", "", Degrees(alpha, format)});
    r.rows.push_back({"Goctg1", "Go1c d9i3nh ", B.name + " =", "", Degrees(beta, format)});
    r.rows.push_back({"Goctg2", "Go1c d9i3nh ", C.name + " =", "", Degrees(gamma, format)});
    r.rows.push_back({"Trongtamtg", "Tro5ng ta6m G =", "", "", PointText(r.centroid.x, r.centroid.y, format)});
    r.rows.push_back({"Tructamtg", "Tru75c ta6m H =", "", "", PointText(r.orthocentre.x, r.orthocentre.y, format)});
    r.rows.push_back({"Chuvitg", "Chu vi P =", "", "", FormatNumber(2 * p, format)});
    r.rows.push_back({"Dientichtg", "Die65n ti1ch S =", "", "", FormatNumber(r.area, format)});

    // The kind: angles compared in degrees and sides after rounding to 6
    // decimals, so that a right angle computed as 89.99999999999999 counts.
    const double ra = Round6(alpha), rb = Round6(beta), rc = Round6(gamma);
    // The sides are rounded to 6 decimals, so that sides typed as equal still compare equal after
    // the square roots.
    const double sa = Round6(a), sb = Round6(b), sc = Round6(c);
    std::string kind, vertex;
    // Records a right triangle, choosing the isosceles wording when requested, and names the
    // vertex of the right angle.
    auto right = [&](bool isosceles, const std::string& name) {
        kind = isosceles ? "Tam gia1c vuo6ng ca6n ta5i d9i3nh " : "Tam gia1c vuo6ng ta5i d9i3nh ";
        vertex = name;
    };
    // A right angle is checked first, so that a right isosceles triangle is not reported as only
    // isosceles. The isosceles test compares the two legs that meet at the right angle.
    if (ra == 90)
        right(sb == sc, A.name);
    else if (rb == 90)
        right(sc == sa, B.name);
    else if (rc == 90)
        right(sa == sb, C.name);
    else if (sa == sb && sb == sc)
        kind = "Tam gia1c d9e62u";
    else if (sc == sb)
        kind = "Tam gia1c ca6n ta5i d9i3nh ", vertex = A.name;
    else if (sc == sa)
        kind = "Tam gia1c ca6n ta5i d9i3nh ", vertex = B.name;
    else if (sa == sb)
        kind = "Tam gia1c ca6n ta5i d9i3nh ", vertex = C.name;
    else if (ra > 90 || rb > 90 || rc > 90)
        kind = "Tam gia1c thu7o72ng, tu2";
    else
        kind = "Tam gia1c thu7o72ng, nho5n";
    // The kind goes in the typed value and the vertex name, empty for equilateral and scalene
    // triangles, goes in the plain value.
    r.rows.push_back({"Loaitg", "Ti1nh cha61t tam gia1c", "", kind, vertex});

    r.rows.push_back({"Ing", "I(R) =", "", "", PointText(r.circumcentre.x, r.circumcentre.y, format)});
    r.rows.push_back({"Rtng", "R =", "", "", FormatNumber(r.circumradius, format)});
    r.rows.push_back({"Itr", "I(r) =", "", "", PointText(r.incentre.x, r.incentre.y, format)});
    r.rows.push_back({"Rttr", "r =", "", "", FormatNumber(r.inradius, format)});
    return r;
}

PolygonResult ComputePolygon(const std::vector<GeometryVertex>& P, const ResultFormat& format)
{
    PolygonResult r;
    const std::size_t n = P.size();
    // Fewer than three vertices enclose no area.
    if (n < 3) {
        r.message = 27;
        return r;
    }
    // at() wraps the index, so the side after the last vertex closes the polygon back to the
    // first.
    auto at = [&](std::size_t i) -> const GeometryVertex& { return P[i % n]; };
    std::vector<double> sides(n);
    for (std::size_t i = 0; i < n; ++i) {
        sides[i] = Distance(at(i).x, at(i).y, at(i + 1).x, at(i + 1).y);
        // A repeated consecutive vertex gives a side of 0, and non-finite input gives NaN; both
        // are refused.
        if (!(sides[i] > 0.0)) {
            r.message = 27;
            return r;
        }
        r.perimeter += sides[i];
    }
    // The shoelace sums: the signed area (positive counter-clockwise) and the
    // moments of the centroid. Signed areas make the centroid right for
    // concave polygons too, where a fan of absolute triangle areas counts
    // the parts outside the polygon.
    double twiceArea = 0.0, mx = 0.0, my = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const GeometryVertex& p = at(i);
        const GeometryVertex& q = at(i + 1);
        // w is the cross product of consecutive vertices. For the unit square (0;0), (1;0), (1;1),
        // (0;1), this gives twiceArea = 2 and mx = my = 3, so G = (3 / 6; 3 / 6) = (0.5; 0.5).
        const double w = p.x * q.y - q.x * p.y;
        twiceArea += w;
        mx += (p.x + q.x) * w;
        my += (p.y + q.y) * w;
    }
    r.area = std::fabs(twiceArea) / 2;
    // A signed area of exactly 0 is treated as counter-clockwise.
    const double orientation = twiceArea >= 0 ? 1.0 : -1.0;
    // scale is the largest absolute coordinate; the tolerances on turns and on area are taken
    // relative to its square.
    double scale = 0.0;
    for (const GeometryVertex& v : P)
        scale = std::max({scale, std::fabs(v.x), std::fabs(v.y)});

    // The interior angle at each vertex: the angle between its two sides,
    // taken as 360 minus it at a re-entrant vertex (where the turn goes
    // against the polygon's orientation), so a concave polygon shows its
    // angle over 180 degrees there.
    r.convex = true;
    r.angles.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at j =
        // 0.
        const GeometryVertex& prev = at(j + n - 1);
        const GeometryVertex& cur = at(j);
        const GeometryVertex& next = at(j + 1);
        const double ux = prev.x - cur.x, uy = prev.y - cur.y, vx = next.x - cur.x, vy = next.y - cur.y;
        double angle = AngleDegrees(ux, uy, vx, vy);
        // turn is the cross product of the incoming and outgoing sides. Its sign, compared with
        // the orientation, tells a convex vertex from a re-entrant one; a straight vertex gives 0
        // and an angle of 180.
        const double turn = (cur.x - prev.x) * (next.y - cur.y) - (cur.y - prev.y) * (next.x - cur.x);
        if (turn * orientation < -1e-12 * std::max(1.0, scale * scale)) {
            angle = 360.0 - angle;
            r.convex = false;
        }
        // An angle of about 0 means the boundary doubles back on itself at that vertex.
        if (!(angle > 1e-9)) {
            r.message = 27;
            return r;
        }
        r.angles[j] = angle;
    }
    // Regular: all sides and all angles equal, compared relatively so that
    // coordinates typed to a few decimals still count.
    auto same = [](double u, double v) { return std::fabs(u - v) <= 1e-9 * std::max(std::fabs(u), std::fabs(v)); };
    // A concave polygon is never regular, because the check starts from the convexity flag.
    r.regular = r.convex;
    for (std::size_t j = 1; j < n && r.regular; ++j)
        r.regular = same(sides[j], sides[0]) && same(r.angles[j], r.angles[0]);

    // When the signed area is about 0, as in a figure whose two loops cancel, the centroid stays
    // invalid and its row shows "#".
    if (std::fabs(twiceArea) > 1e-12 * std::max(1.0, scale * scale))
        r.centroid = Named(mx / (3 * twiceArea), my / (3 * twiceArea), "G");
    r.ok = true;

    r.rows.push_back({"Tc", "Lo62i/lo4m?", "", r.convex ? "Lo62i" : "Lo4m", ""});
    r.rows.push_back({"Tc", "D9e62u?", "", r.convex ? (r.regular ? "Co1" : "Kho6ng") : "", r.convex ? "" : "#"});
    // n(n − 3)/2 diagonals; for example n = 5 gives 5. The count is shown only for a convex
    // polygon.
    const double diagonals = (static_cast<double>(n) * n - 3.0 * n) / 2;
    r.rows.push_back({"Tc", "So61 d9u7o72ng che1o?", "", "", r.convex ? PlainNumber(diagonals) : "#"});
    for (std::size_t k = 0; k < n; ++k)
        r.rows.push_back({"Tc", "Ca5nh ", at(k).name + at(k + 1).name, "", FormatNumber(sides[k], format)});
    for (std::size_t k = 0; k < n; ++k)
        r.rows.push_back({"Tc", "Go1c ", at(k).name, "", Degrees(r.angles[k], format)});
    r.rows.push_back({"Chuvidg", "Chu vi P =", "", "", FormatNumber(r.perimeter, format)});
    r.rows.push_back({"Dientichdg", "Die65n ti1ch S =", "", "", FormatNumber(r.area, format)});
    r.rows.push_back({"Trongtam", "Tro5ng ta6m d9a gia1c", "", "",
                      r.centroid.valid ? PointText(r.centroid.x, r.centroid.y, format) : "#"});
    return r;
}

EllipseResult ComputeEllipse(double cx, double cy, double a, double b, const ResultFormat& format)
{
    EllipseResult r;
    // Semi-axes must be positive: a negative one would give a negative
    // perimeter and the square root of a negative number.
    if (!(a > 0 && b > 0) || !std::isfinite(a) || !std::isfinite(b) || !std::isfinite(cx) || !std::isfinite(cy)) {
        // Any non-positive, NaN or infinite input gets message 5 and no rows.
        r.message = 5;
        return r;
    }
    r.ok = true;
    // c is the distance from the centre to each focus. Example: a = 5, b = 3 gives c = 4 and e = 4
    // / 5 = 0.8.
    const double c = std::sqrt(std::fabs(a * a - b * b));
    const double e = c / std::max(a, b);
    // The foci lie on the longer axis. When a = b, the else branch gives c = 0, so both foci are
    // at the centre and e = 0.
    if (a > b) {
        r.focus1 = Named(cx - c, cy, "F1");
        r.focus2 = Named(cx + c, cy, "F2");
    } else {
        r.focus1 = Named(cx, cy - c, "F1");
        r.focus2 = Named(cx, cy + c, "F2");
    }
    // This is Ramanujan's approximation. For a = b = 1 it gives π(6 − √16) = 2π, the exact
    // circumference.
    const double perimeter = Pi * (3 * (a + b) - std::sqrt((3 * a + b) * (a + 3 * b)));
    r.rows.push_back({"tieudiemf1", "Tie6u d9ie63m ", "F1 =", "", PointText(r.focus1.x, r.focus1.y, format)});
    r.rows.push_back({"tieudiemf2", "Tie6u d9ie63m ", "F2 =", "", PointText(r.focus2.x, r.focus2.y, format)});
    r.rows.push_back({"tieucue", "Tie6u cu75 =", "", "", FormatNumber(2 * c, format)});
    r.rows.push_back({"tamsaie", "Ta6m sai e =", "", "", FormatNumber(e, format)});
    r.rows.push_back({"chuvie", "Chu vi P =", "", "", FormatNumber(perimeter, format)});
    r.rows.push_back({"dientiche", "Die65n ti1ch S =", "", "", FormatNumber(Pi * a * b, format)});
    return r;
}

std::pair<std::string, std::string> EllipseFormulas(double cx, double cy, double rx, double ry)
{
    // A negative term is wrapped in parentheses: cx = −2 gives "+(-2)", and rx = −1 gives
    // "(-1)*cos(t)". Because Round6 removes negative zero, 0 is never wrapped.
    auto plus = [](double v) {
        const std::string t = FormulaNumber(Round6(v));
        return t[0] == '-' ? "+(" + t + ")" : "+" + t;
    };
    auto factor = [](double v) {
        const std::string t = FormulaNumber(Round6(v));
        return t[0] == '-' ? "(" + t + ")" : t;
    };
    return {factor(rx) + "*cos(t)" + plus(cx), factor(ry) + "*sin(t)" + plus(cy)};
}

} // namespace kurvex
