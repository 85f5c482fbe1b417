// The pen-nib outlines: every band edge is the median moved across the fixed
// pen direction; the trait rows, sub-pieces, bands, colours and pieces are
// the encapsulation pass's frame.
#include "document/DocumentModel.h"
#include "engine/ContoursEncapsulation.h"
#include "engine/CurveRoutines.h"

namespace contours_encapsulation {

BordsBande BordsPlume(const Cubic& a1, const Cubic& b1, const Cubic& a2, const Cubic& b2, double w,
                      double anglePlume) {
    using ModuleDessin::DemiPi;
    auto deplacer = [w](const Cubic& c, double angle) {
        auto point = [&](Point2D m) { return ModuleDessin::RotationXY(m.x, m.y, m.x + w / 2.0, m.y, angle); };
        return Bord{point(c.p0), point(c.p1), point(c.p2), point(c.p3)};
    };
    BordsBande bande;
    bande.bord1A = deplacer(a1, anglePlume + DemiPi);
    bande.bord1B = deplacer(b1, anglePlume + DemiPi);
    bande.bord2A = deplacer(a2, anglePlume - DemiPi);
    bande.bord2B = deplacer(b2, anglePlume - DemiPi);
    return bande;
}

BordsBande BordsPlume(const Cubic& a, const Cubic& b, double w, double anglePlume) {
    return BordsPlume(a, b, a, b, w, anglePlume);
}

}  // namespace contours_encapsulation

void B_4_CalculTraitsContoursPlumeArray(DocumentModel& doc) {
    contours_encapsulation::CalculContoursPlume(doc, contours_classiques::ObservateurContours());
}
