// Polygon tools, the vertex figure, the five regular solids and the backdrop
// of the polygon preview.

#include "Drawings.h"
#include "Style.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace Pictures {

namespace {

// Paints flat polygon pictures, shaded solids and a preview backdrop in the coordinates of small
// pictures, the first two laid out around (15, 15). The flat figures take corner lists from
// RegularPolygon and pass them to the painter through ToPolygon. The solids share one path: a list
// of corners goes to Hull, which finds the faces, and DrawSolid turns, scales, shades and paints
// them. The corner order that Hull gives a face is a contract, since DrawSolid works out from it
// which faces look at the viewer.
constexpr qreal kPi = 3.14159265358979323846;

QPolygonF ToPolygon(const std::vector<QPointF>& pts) {
  QPolygonF poly;
  for (const QPointF& q : pts) poly << q;
  return poly;
}

void PolygonOutline(QPainter& p, const std::vector<QPointF>& pts) {
  p.save();
  p.setPen(RoundPen(Colour::Glyph, 1.4));
  p.setBrush(QColor(236, 214, 160, 46));
  p.drawPolygon(ToPolygon(pts));
  p.restore();
}

// A regular polygon with a vertex at `v`, lying in the angle that opens
// anticlockwise from direction `fromDeg` at v.
std::vector<QPointF> PolygonAtVertex(QPointF v, qreal side, int sides, qreal fromDeg) {
  // For a square the interior angle is 90 degrees and the radius is side / (2 sin 45), about 0.707
  // of a side. The centre lies on the bisector of the corner at v, and the direction back from the
  // centre to v is the opposite one, hence the added 180.
  const qreal interior = 180.0 * (sides - 2) / sides;
  const qreal radius = side / (2 * std::sin(kPi / sides));
  const QPointF centre = Polar(v, radius, fromDeg + interior / 2);
  const qreal toVertexDeg = fromDeg + interior / 2 + 180.0;
  return RegularPolygon(centre, radius, sides, toVertexDeg);
}

// --- Regular solids -------------------------------------------------------

struct Vec3 {
  qreal x = 0, y = 0, z = 0;
};
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator*(Vec3 a, qreal k) { return {a.x * k, a.y * k, a.z * k}; }
qreal Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 CrossProduct(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
qreal Length(Vec3 a) { return std::sqrt(Dot(a, a)); }
Vec3 Normalised(Vec3 a) {
  const qreal l = Length(a);
  // A zero vector comes back unchanged instead of being divided by its length.
  return l > 0 ? a * (1.0 / l) : a;
}

struct Solid {
  std::vector<Vec3> vertices;
  std::vector<std::vector<int>> faces;  // vertex indices, anticlockwise seen from outside
};

// The faces of a convex polyhedron whose vertices are given: every plane
// through three vertices that leaves all the others on one side holds a face.
Solid Hull(std::vector<Vec3> vertices) {
  Solid s;
  s.vertices = std::move(vertices);
  // The parameter has been moved from, so the search must read the list that s now holds.
  const auto& v = s.vertices;
  const int n = static_cast<int>(v.size());
  std::vector<std::vector<int>> seen;
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      for (int k = j + 1; k < n; ++k) {
        Vec3 normal = CrossProduct(v[j] - v[i], v[k] - v[i]);
        // Three corners on one line span no plane. Scaling the normal to unit length makes d below
        // a true distance, so the tolerance of 1e-6 does not depend on how large the triple is.
        if (Length(normal) < 1e-9) continue;
        normal = Normalised(normal);
        int above = 0, below = 0;
        std::vector<int> on;
        for (int m = 0; m < n; ++m) {
          const qreal d = Dot(v[m] - v[i], normal);
          if (d > 1e-6) ++above;
          else if (d < -1e-6) ++below;
          else on.push_back(m);
        }
        // Corners on both sides mean that the plane cuts through the solid. In the octahedron, the
        // plane through (1, 0, 0), (-1, 0, 0) and (0, 1, 0) has (0, 0, 1) and (0, 0, -1) on
        // opposite sides.
        if (above > 0 && below > 0) continue;
        // The four corners of a cube face form four triples, which all lead here. Since m counts
        // upwards they give identical lists, so the comparison must use the list as collected,
        // before the sort by angle.
        if (std::find(seen.begin(), seen.end(), on) != seen.end()) continue;
        seen.push_back(on);
        if (above > 0) normal = normal * -1.0;  // point outwards
        // Order the face's vertices around its centre.
        Vec3 centre;
        for (int m : on) centre = centre + v[m];
        centre = centre * (1.0 / on.size());
        const Vec3 u = Normalised(v[on[0]] - centre);
        // Seen from outside, w is a quarter turn anticlockwise from u, so rising atan2 gives the
        // order that Solid promises. Rounding may put a corner opposite u at pi or at -pi, but
        // both ends of the list give the same cycle.
        const Vec3 w = CrossProduct(normal, u);
        std::vector<int> face = on;
        std::sort(face.begin(), face.end(), [&](int a, int b) {
          const Vec3 da = v[a] - centre, db = v[b] - centre;
          return std::atan2(Dot(da, w), Dot(da, u)) < std::atan2(Dot(db, w), Dot(db, u));
        });
        s.faces.push_back(face);
      }
  return s;
}

// With z towards the viewer, a positive first angle carries the front to the right and a positive
// second angle tips the top forwards. The order of the two turns matters.
Vec3 Rotate(Vec3 p, qreal aboutYDeg, qreal aboutXDeg) {
  const qreal a = aboutYDeg * kPi / 180, b = aboutXDeg * kPi / 180;
  const Vec3 r1{p.x * std::cos(a) + p.z * std::sin(a), p.y, -p.x * std::sin(a) + p.z * std::cos(a)};
  return {r1.x, r1.y * std::cos(b) - r1.z * std::sin(b), r1.y * std::sin(b) + r1.z * std::cos(b)};
}

// Draws the solid turned about the vertical then the horizontal axis, seen
// from the front (z towards the viewer): hidden edges faint, visible faces
// shaded by a light from the upper left.
void DrawSolid(QPainter& p, const Solid& solid, qreal aboutY, qreal aboutX, qreal radius) {
  std::vector<Vec3> r;
  qreal reach = 0;
  for (const Vec3& v : solid.vertices) {
    r.push_back(Rotate(v, aboutY, aboutX));
    reach = std::max(reach, std::hypot(r.back().x, r.back().y));
  }
  // The corner that lies farthest out after the turn lands exactly `radius` from the middle,
  // whatever size the solid was given in. At least one corner must project away from the centre,
  // or reach stays 0.
  const qreal scale = radius / reach;
  // Screen y grows downwards, so y is flipped here. This also reverses the winding, which is why
  // the facing test below uses r and not the screen points.
  auto screen = [&](int i) { return QPointF(15.0 + r[i].x * scale, 15.0 - r[i].y * scale); };
  const Vec3 light = Normalised({-0.5, 0.65, 0.6});

  struct Face {
    QPolygonF poly;
    qreal shade;
    bool front;
  };
  std::vector<Face> faces;
  for (const auto& f : solid.faces) {
    Face face;
    for (int i : f) face.poly << screen(i);
    const Vec3 normal = Normalised(CrossProduct(r[f[1]] - r[f[0]], r[f[2]] - r[f[0]]));
    // Hull's anticlockwise order makes this normal point outwards. Faces seen exactly edge-on
    // count as hidden.
    face.front = normal.z > 1e-6;
    face.shade = std::max<qreal>(0.0, Dot(normal, light));
    faces.push_back(face);
  }
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Colour::Dim, 0.8));
  // Hidden faces go first, so that the slightly transparent fill of the front faces leaves their
  // edges faint. Front faces of a convex solid do not overlap on the screen and need no depth
  // sort.
  for (const Face& f : faces)
    if (!f.front) p.drawPolygon(f.poly);
  for (const Face& f : faces) {
    if (!f.front) continue;
    // The floor of 0.25 keeps unlit faces from going black: red runs from 107 at shade 0 to 220 at
    // shade 1.
    const qreal k = 0.25 + 0.75 * f.shade;
    const QColor c(static_cast<int>(70 + k * 150), static_cast<int>(62 + k * 140), static_cast<int>(48 + k * 100),
                   225);
    p.setBrush(c);
    p.setPen(QPen(Colour::Glyph, 1.0));
    p.drawPolygon(f.poly);
  }
  p.restore();
}

constexpr qreal kPhi = 1.6180339887498949;

}  // namespace

void PolygonOnEdge(QPainter& p, QSizeF) {
  const QPointF a(9, 23.5), b(21, 23.5);
  const qreal radius = 12.0 / (2 * std::sin(kPi / 5));
  // The centre sits one apothem above the edge, 6 / tan 36 or about 8.26, so the lowest side of
  // the pentagon falls on the segment from a to b.
  const QPointF centre(15, 23.5 - 6.0 / std::tan(kPi / 5));
  const std::vector<QPointF> pentagon = RegularPolygon(centre, radius, 5, 90);
  PolygonOutline(p, pentagon);
  p.save();
  p.setPen(FlatPen(Colour::Accent, 2.2));
  p.drawLine(a, b);
  p.restore();
  DrawGraphPoint(p, a, 2.4, Colour::Accent);
  DrawGraphPoint(p, b, 2.4, Colour::Accent);
}

void PolygonFromCentre(QPainter& p, QSizeF) {
  const QPointF centre(15, 15.6);
  // Starting at 18 degrees still gives an upright pentagon, as 18 + 72 = 90, but the first corner,
  // where the radius is drawn, lies to the side.
  const std::vector<QPointF> pentagon = RegularPolygon(centre, 10.5, 5, 90 - 72);
  PolygonOutline(p, pentagon);
  p.save();
  p.setPen(DashedPen(Colour::Accent, 1.3, 2.0, 1.2));
  p.drawLine(centre, pentagon[0]);
  p.restore();
  DrawGraphPoint(p, centre, 2.4, Colour::Accent);
  DrawGraphPoint(p, pentagon[0], 2.4, Colour::Accent);
}

void VertexFigure(QPainter& p, QSizeF) {
  // The configuration 3.3.4.3.4: triangle, triangle, square, triangle,
  // square around one vertex.
  const QPointF v(15, 15);
  const qreal side = 8.6;
  const QColor triangle(236, 178, 70, 150), square(120, 170, 240, 120);
  struct Piece {
    int sides;
    QColor fill;
  };
  const Piece pieces[] = {{3, triangle}, {3, triangle}, {4, square}, {3, triangle}, {4, square}};
  qreal from = 75;
  p.save();
  for (const Piece& piece : pieces) {
    p.setPen(RoundPen(Colour::Glyph, 1.2));
    p.setBrush(piece.fill);
    p.drawPolygon(ToPolygon(PolygonAtVertex(v, side, piece.sides, from)));
    // The next piece starts where this one ends: 75, 135, 195, 285, 345, and finally 435, a full
    // turn past 75. The angles must sum to 360 or the pieces leave a gap or overlap.
    from += 180.0 * (piece.sides - 2) / piece.sides;
  }
  p.restore();
  DrawGraphPoint(p, v, 2.4, Colour::Accent);
}

void Tetrahedron(QPainter& p, QSizeF) {
  // Four alternate corners of a cube, no two sharing a cube edge. The static solid is built on the
  // first call and reused.
  static const Solid s = Hull({{1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}});
  DrawSolid(p, s, -30, 30, 11.5);
}

void Hexahedron(QPainter& p, QSizeF) {
  std::vector<Vec3> v;
  // The three low bits of i choose the signs of x, y and z; i = 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
  static const Solid s = Hull(v);
  DrawSolid(p, s, 30, 24, 11.5);
}

void Octahedron(QPainter& p, QSizeF) {
  static const Solid s = Hull({{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}});
  DrawSolid(p, s, 22, 16, 11.5);
}

void Dodecahedron(QPainter& p, QSizeF) {
  std::vector<Vec3> v;
  for (int i = 0; i < 8; ++i) v.push_back({i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0});
  // As 1/phi squared plus phi squared is 3, the twelve corners added below lie at the same
  // distance from the origin as the eight cube corners.
  const qreal a = 1 / kPhi, b = kPhi;
  for (int sy : {-1, 1})
    for (int sz : {-1, 1}) {
      v.push_back({0, sy * a, sz * b});
      v.push_back({sy * a, sz * b, 0});
      v.push_back({sz * b, 0, sy * a});
    }
  static const Solid s = Hull(v);
  DrawSolid(p, s, 18, 20, 11.8);
}

void Icosahedron(QPainter& p, QSizeF) {
  std::vector<Vec3> v;
  for (int sy : {-1, 1})
    for (int sz : {-1, 1}) {
      // Cyclic shifts of (0, 1, phi) with both signs give twelve corners. The casts are needed
      // because braces reject narrowing an int variable to qreal.
      v.push_back({0, static_cast<qreal>(sy), sz * kPhi});
      v.push_back({static_cast<qreal>(sy), sz * kPhi, 0});
      v.push_back({sz * kPhi, 0, static_cast<qreal>(sy)});
    }
  static const Solid s = Hull(v);
  DrawSolid(p, s, 12, 18, 11.8);
}

void PolygonPreviewBackdrop(QPainter& p, QSizeF s) {
  // The preview draws its polygon about (35, 35) with radius 30: a faint
  // circle and centre mark guide the eye.
  const QPointF c(35.5, 35.5);
  p.save();
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Colour::Faint, 1.0));
  // Insetting by half a unit keeps the whole width of the 1-unit pen inside the picture.
  p.drawRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1));
  p.setPen(QPen(QColor(190, 190, 190), 1.5));
  p.drawEllipse(c, 30, 30);
  p.setPen(FlatPen(Colour::Dim, 1.0));
  // Twelve ticks, 30 degrees apart, reach 3 units to either side of the circle of radius 30.
  for (int i = 0; i < 12; ++i) p.drawLine(Polar(c, 27, i * 30), Polar(c, 33, i * 30));
  p.setPen(FlatPen(Colour::Glyph, 1.0));
  p.drawLine(QPointF(c.x() - 4, c.y()), QPointF(c.x() + 4, c.y()));
  p.drawLine(QPointF(c.x(), c.y() - 4), QPointF(c.x(), c.y() + 4));
  p.restore();
}

}  // namespace Pictures
