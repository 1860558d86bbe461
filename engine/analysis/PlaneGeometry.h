#pragma once
// Plane geometry of a set of points: a segment (two points), a triangle
// (three), a polygon (four or more), and an ellipse from its centre and
// semi-axes. Each computation returns the numbers the geometry window keeps
// for its add and build buttons and the rows it shows, in its order.
//
// A row is what one label and its box show: the label is the program's
// caption (typed, converted for display) followed by the point names as the
// user wrote them, never converted (a point named A1 stays "A1", where the
// converter would make it "Á"); the box is a typed text of the program
// ("Lo62i") or a plain value (numbers, points). Lines() gives the rows as
// result lines for kurvex-cli: caption and typed value together, then names
// and value.
//
// Vertices are kept in a std::vector: a polygon may have any number of
// vertices.

#include "engine/analysis/ResultFormat.h"
#include "engine/analysis/ResultLine.h"

#include <string>
#include <vector>

namespace kurvex {

struct GeometryVertex {
    double x = 0.0;
    double y = 0.0;
    std::string name;
};

struct GeometryRow {
    std::string control;     ///< the window's box that shows it ("dodaidt"; "Tc" for the polygon's list)
    std::string caption;     ///< typed text of the label ("D9o65 da2i ")
    std::string names;       ///< point names after the caption, as typed by the user ("AB =")
    std::string typedValue;  ///< a typed text of the program shown in the box ("Lo62i")
    std::string value;       ///< a plain value shown in the box ("3", "( 1.5 ; 0 )")
};

/// What a figure computation gives: its rows, or the coded message that
/// refused it (27: the points form no such figure; 5: an ellipse's input).
struct GeometryResult {
    bool ok = false;
    int message = 0;
    std::vector<GeometryRow> rows;

    /// The rows as result lines: caption (with the typed value) and the
    /// names with the value.
    std::vector<ResultLine> Lines() const;
};

/// A computed point: its position, the name it gets when added, and
/// whether it exists (the division point for k = 1 does not).
struct GeometryPoint {
    bool valid = false;
    double x = 0.0;
    double y = 0.0;
    std::string name;
};

struct SegmentResult : GeometryResult {
    GeometryPoint midpoint;  ///< "M"
    GeometryPoint division;  ///< "K", with KA = k·KB; invalid for k = 1
    double length = 0.0;
};

/// The segment AB and the point K that divides it in the ratio k (KA = k·KB).
SegmentResult ComputeSegment(const GeometryVertex& a, const GeometryVertex& b, double k, const ResultFormat& format);

struct TriangleResult : GeometryResult {
    GeometryPoint centroid;      ///< "G"
    GeometryPoint orthocentre;   ///< "H"
    GeometryPoint circumcentre;  ///< "I(R)"
    GeometryPoint incentre;      ///< "I(r)"
    double circumradius = 0.0;
    double inradius = 0.0;
    double sides[3] = {};   ///< |AB|, |BC|, |CA|
    double angles[3] = {};  ///< at A, B, C, in degrees
    double area = 0.0;
};

/// The triangle ABC: sides, angles, perimeter, area, centres and circles, and
/// its kind. Coincident or collinear vertices: message 27.
TriangleResult ComputeTriangle(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c,
                               const ResultFormat& format);

struct PolygonResult : GeometryResult {
    GeometryPoint centroid;  ///< "G"; invalid when the signed area is 0
    bool convex = false;
    bool regular = false;
    double perimeter = 0.0;
    double area = 0.0;
    std::vector<double> angles;  ///< interior angles in degrees, over 180 at re-entrant vertices
};

/// The polygon of the vertices in order, closed: sides, interior angles,
/// perimeter, area (shoelace), centroid (of the signed areas), convexity,
/// regularity and the number of diagonals. A side of 0 or an angle of 0:
/// message 27.
PolygonResult ComputePolygon(const std::vector<GeometryVertex>& vertices, const ResultFormat& format);

struct EllipseResult : GeometryResult {
    GeometryPoint focus1;  ///< "F1"
    GeometryPoint focus2;  ///< "F2"
};

/// The ellipse of centre (cx; cy) and semi-axes a along Ox and b along Oy:
/// foci, focal distance, eccentricity, perimeter (Ramanujan) and area. A
/// semi-axis that is not positive: message 5.
EllipseResult ComputeEllipse(double cx, double cy, double a, double b, const ResultFormat& format);

/// The formulas x(t), y(t) of the circle or ellipse of centre (cx; cy) and
/// semi-axes rx, ry, the numbers rounded to 6 decimals («0.707107*cos(t)+0.5»).
std::pair<std::string, std::string> EllipseFormulas(double cx, double cy, double rx, double ry);

/// A point as the window shows it: "( x ; y )".
std::string PointText(double x, double y, const ResultFormat& format);

} // namespace kurvex
