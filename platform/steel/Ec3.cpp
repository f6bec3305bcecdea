/*
 * Works out how heavily a steel member is used under one set of forces, as ratios of action to
 * resistance with the values behind them. The forces and section dimensions first give a class
 * from 1 to 4, and that class picks plastic or elastic moduli for the bending checks. Member
 * checks then go from buckling length to relative slenderness, to a buckling curve, to the
 * reduction chi and so to a resistance; the combined check feeds those same numbers to the
 * interaction annexes. CheckMember runs the sequence and stops at class 4. Quantities are in SI
 * units, and a negative N is compression throughout.
 */
#include "platform/steel/Ec3.h"

#include "platform/core/Error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <span>
#include <string>
#include <string_view>

namespace steel::Ec3 {

namespace {

constexpr double kPi = std::numbers::pi;

// The action's sign is dropped, so callers may pass signed forces. A resistance that is zero or
// negative gives 0 instead of a division by zero.
double Ratio(double action, double resistance) { return resistance > 0.0 ? std::abs(action) / resistance : 0.0; }

// The shapes made of flanges and a web. The same test decides whether the class can be precomputed
// and whether the member can buckle laterally and twist, so a shape added here changes both.
bool IsOpenI(const Section& s) { return s.shape == Shape::RolledI || s.shape == Shape::Channel; }

// The class of a part from its slenderness and the limits of classes 1, 2 and 3.
int PartClass(double slenderness, double limit1, double limit2, double limit3) {
    // The limits must rise from class 1 to class 3, since the first one that holds wins. A
    // slenderness exactly on a limit takes the better class.
    if (slenderness <= limit1) return 1;
    if (slenderness <= limit2) return 2;
    if (slenderness <= limit3) return 3;
    return 4;
}

// Internal compression part under N and My (Table 5.2, sheet 1): alpha for classes 1 and 2, psi
// for class 3. Compression is N < 0.
int WebClass(double ct, double c, double t, const Section& s, const Material& m, const Forces& f, double eps) {
    // Tension is dropped here, so a web in tension is classed as if under bending alone.
    const double compression = std::max(-f.N, 0.0);
    // Alpha is the compressed share of the web depth once the section is fully plastic. No
    // compression gives 0.5, a force of half c t fy gives 0.75, and c t fy or more is held at 1,
    // the whole web compressed.
    const double alpha = std::clamp(0.5 * (1.0 + compression / (c * t * m.fy)), 0.5, 1.0);
    // With alpha at 1 the limit is 396 / 12 = 33 epsilon. At 0.5 both forms give 72 epsilon, so
    // the change of formula makes no jump.
    const double limit1 = alpha > 0.5 ? 396.0 * eps / (13.0 * alpha - 1.0) : 36.0 * eps / alpha;
    const double limit2 = alpha > 0.5 ? 456.0 * eps / (13.0 * alpha - 1.0) : 41.5 * eps / alpha;
    const double axial = compression / s.A;
    // The elastic stress at the web's edge from the whole section's modulus. A zero modulus counts
    // as no bending stress, which avoids dividing by it.
    const double bending = s.Wely > 0.0 ? std::abs(f.My) / s.Wely : 0.0;
    const double sigma1 = axial + bending;
    // The ratio of the stresses at the two edges, compression positive: 100 MPa axial with 50 MPa
    // of bending gives 50 / 150 = 0.33. An unstressed web takes 1, the value with the strictest
    // limit.
    const double psi = sigma1 > 0.0 ? (axial - bending) / sigma1 : 1.0;
    // Since the axial part is never negative, psi cannot fall below -1, and the second form serves
    // bending alone: 62 x 2 x 1 = 124 epsilon. Uniform compression, psi 1, gives 42 epsilon.
    const double limit3 = psi > -1.0 ? 42.0 * eps / (0.67 + 0.33 * psi) : 62.0 * eps * (1.0 - psi) * std::sqrt(-psi);
    return PartClass(ct, limit1, limit2, limit3);
}

// The bending resistance of a class: plastic for 1 and 2, elastic for 3.
double BendingResistance(double wpl, double wel, int sectionClass, double fy) {
    // Any class above 2 gets the elastic modulus, class 4 included; CheckMember returns before it
    // could ask for that.
    return (sectionClass <= 2 ? wpl : wel) * fy / kGammaM0;
}

// The shear reduction of 6.2.8: (1 - rho) on the yield strength when V exceeds half of Vpl,Rd.
double ShearReduction(double v, double vplRd) {
    // Up to and including half of the shear resistance the moment is left whole. A section without
    // shear resistance is not reduced either, which also keeps the division below from meeting
    // zero.
    if (vplRd <= 0.0 || std::abs(v) <= 0.5 * vplRd) return 1.0;
    // At half of the resistance rho is 0, so the reduction starts smoothly. At three quarters, rho
    // = (1.5 - 1)^2 = 0.25 and 0.75 of the bending resistance remains.
    const double rho = std::pow(2.0 * std::abs(v) / vplRd - 1.0, 2);
    return 1.0 - rho;
}

// Steel yields in shear at fy / sqrt(3), the von Mises criterion: 355 MPa gives about 205 MPa over
// the shear area.
double ShearResistance(double av, const Material& m) { return kEta * av * (m.fy / std::sqrt(3.0)) / kGammaM0; }

// The relative slenderness, the root of the yield load over the Euler load; it is 1 where the two
// are equal. `second` is the second moment of area about the axis of buckling and must go with the
// length of that same axis.
double Slenderness(const Section& s, const Material& m, double second, double lcr) {
    // A length of zero stands for a member held against this buckling: slenderness 0 leads
    // ReductionFactor to answer 1, no reduction.
    if (lcr <= 0.0 || second <= 0.0) return 0.0;
    const double ncr = kPi * kPi * m.E * second / (lcr * lcr);
    return std::sqrt(s.A * m.fy / ncr);
}

}  // namespace

// The yield strength must be in pascals. 355e6 gives 0.81, so the slenderness limits of that steel
// are about a fifth tighter than those of 235 MPa.
double Epsilon(const Material& material) { return std::sqrt(235e6 / material.fy); }

namespace {

// The class of the section and, into `values` when given, the slendernesses that decide it: a
// verification classifies every sample and reads none of them.
int Classify(const Section& s, const Material& m, const Forces& f, Values* values) {
    const double eps = Epsilon(m);
    // Does nothing when the caller passed no list, so both uses of Classify go through the same
    // arithmetic and cannot disagree on the class.
    const auto note = [values](const Value& value) {
        if (values) values->push_back(value);
    };
    note({"epsilon", eps});
    int sectionClass = 1;
    switch (s.shape) {
    case Shape::RolledI:
    case Shape::Channel: {
        const double cf = s.shape == Shape::RolledI ? (s.b - s.tw - 2.0 * s.r) / 2.0 : s.b - s.tw - s.r;
        // The straight part of the web, between the fillets and not between the flanges.
        const double cw = s.h - 2.0 * s.tf - 2.0 * s.r;
        const double flange = cf / s.tf;
        const double web = cw / s.tw;
        // A flange is in compression wherever there is axial compression or bending about y.
        const bool flangeCompressed = f.N < 0.0 || f.My != 0.0 || f.Mz != 0.0;
        // The flange is judged as if uniformly compressed whichever force compresses it. Without
        // compression it answers 1, the neutral value for the maximum below, and the web alone
        // decides.
        const int flangeClass = flangeCompressed ? PartClass(flange, 9.0 * eps, 10.0 * eps, 14.0 * eps) : 1;
        const int webClass = WebClass(web, cw, s.tw, s, m, f, eps);
        // The section is as good as its worst part.
        sectionClass = std::max(flangeClass, webClass);
        note({"c/tf flange", flange});
        note({"c/tw web", web});
        break;
    }
    case Shape::RectangularHollow: {
        // The wider wall governs, as the thickness is the same around the section. Three
        // thicknesses are taken off for the two rounded corners: 200 x 100 x 5 mm gives (200 - 15)
        // / 5 = 37.
        const double wall = (std::max(s.h, s.b) - 3.0 * s.tw) / s.tw;
        // Any compression, however small, brings the limits of a uniformly compressed wall;
        // otherwise those of pure bending apply. With epsilon 1, a wall of 37 is class 2 under
        // compression and class 1 without it. These are the values WebClass reaches at its two
        // extremes.
        sectionClass = f.N < 0.0 ? PartClass(wall, 33.0 * eps, 38.0 * eps, 42.0 * eps)
                                 : PartClass(wall, 72.0 * eps, 83.0 * eps, 124.0 * eps);
        note({"c/t wall", wall});
        break;
    }
    case Shape::CircularHollow: {
        // For a tube, h holds the outer diameter and tw the wall thickness. The limits go with
        // epsilon squared, and the forces play no part.
        const double dt = s.h / s.tw;
        sectionClass = PartClass(dt, 50.0 * eps * eps, 70.0 * eps * eps, 90.0 * eps * eps);
        note({"d/t", dt});
        break;
    }
    case Shape::Angle: {
        // Angles are at best class 3 (Table 5.2, sheet 3). Its limits are those of an angle in
        // compression: a leg in tension does not buckle locally, so an angle under tension alone
        // is class 3 whatever its legs (elastic resistances, as for a class 3 angle); bending
        // compresses the tip of a leg, an outstand (Table 5.2, sheet 2: class 3 up to 14 epsilon,
        // the leg's whole width taken).
        const double ht = s.h / s.tw;
        bool class3 = true;
        if (f.N < 0.0) {
            // Both conditions must hold. A 100 x 100 x 10 mm leg pair has h/t = 10 and a mean of
            // 200 / 20 = 10: class 3 with epsilon 1, but class 4 at 355 MPa, where the second
            // limit drops to 11.5 x 0.81 = 9.4.
            class3 = ht <= 15.0 * eps && (s.h + s.b) / (2.0 * s.tw) <= 11.5 * eps;
        } else if (f.My != 0.0 || f.Mz != 0.0) {
            class3 = std::max(s.h, s.b) / s.tw <= 14.0 * eps;
        }
        sectionClass = class3 ? 3 : 4;
        note({"h/t", ht});
        break;
    }
    case Shape::SolidBar:
        sectionClass = 1;
        break;
    }
    note({"class", static_cast<double>(sectionClass)});
    return sectionClass;
}

}  // namespace

Classification CrossSectionClass(const Section& s, const Material& m, const Forces& f) {
    Classification result;
    result.sectionClass = Classify(s, m, f, &result.values);
    return result;
}

int SectionClass(const Section& s, const Material& m, const Forces& f) { return Classify(s, m, f, nullptr); }

// Keeps references, not copies: the section and the material must outlive the classifier and stay
// unchanged, since the members below are computed once. Other shapes leave the flag false, so Of
// classifies them in full.
SectionClassifier::SectionClassifier(const Section& s, const Material& m) : section_(s), material_(m) {
    if (!IsOpenI(s)) return;
    // WebClass's limits for classes 1 and 2 fall as alpha grows and that of class 3 as psi does:
    // the least is that of uniform compression (alpha = psi = 1), the same sums as WebClass's.
    const double eps = Epsilon(m);
    const double cw = s.h - 2.0 * s.tf - 2.0 * s.r;
    // The divisor is written out so that rounding matches WebClass at alpha 1; the limit is 33
    // epsilon.
    webAlwaysClass1_ = cw / s.tw <= 396.0 * eps / (13.0 * 1.0 - 1.0);
    // Must remain the same outstand as in Classify, or the shortcut would answer another class
    // than SectionClass.
    const double cf = s.shape == Shape::RolledI ? (s.b - s.tw - 2.0 * s.r) / 2.0 : s.b - s.tw - s.r;
    compressedFlangeClass_ = PartClass(cf / s.tf, 9.0 * eps, 10.0 * eps, 14.0 * eps);
}

// With a web that stays class 1, the maximum taken in Classify comes down to the flange class, so
// only the test for compression is left to do. The other sections go through Classify at each
// call.
int SectionClassifier::Of(const Forces& f) const {
    if (!webAlwaysClass1_) return Classify(section_, material_, f, nullptr);
    const bool flangeCompressed = f.N < 0.0 || f.My != 0.0 || f.Mz != 0.0;
    return flangeCompressed ? compressedFlangeClass_ : 1;
}

namespace {

// Each cross-section check's numbers, from which both its ratio alone and its whole check are made:
// the two are the same arithmetic, so the ratio is the check's to the last bit.
struct AxialNumbers {
    double n = 0.0;   // the action, compression or tension positive
    double rd = 0.0;  // its resistance
};
// A compressed section gives an action of 0 here, hence a ratio of 0, rather than being left out;
// CompressionNumbers does the same under tension. The list of checks therefore keeps its length
// whatever the sign of N.
AxialNumbers TensionNumbers(const Section& s, const Material& m, const Forces& f) {
    return {std::max(f.N, 0.0), s.A * m.fy / kGammaM0};
}
AxialNumbers CompressionNumbers(const Section& s, const Material& m, const Forces& f) {
    return {std::max(-f.N, 0.0), s.A * m.fy / kGammaM0};
}

struct BendingNumbers {
    double reduction = 1.0;  // (1 - rho) of the shear across the axis
    // Already multiplied by the reduction, which must not be applied a second time.
    double mRd = 0.0;
};
// Bending about y goes with the shear along z, both acting in the same plane; BendingZNumbers
// pairs Mz with Vy likewise.
BendingNumbers BendingYNumbers(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    const double reduction = ShearReduction(f.Vz, ShearResistance(s.Avz, m));
    return {reduction, BendingResistance(s.Wply, s.Wely, sectionClass, m.fy) * reduction};
}
BendingNumbers BendingZNumbers(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    const double reduction = ShearReduction(f.Vy, ShearResistance(s.Avy, m));
    return {reduction, BendingResistance(s.Wplz, s.Welz, sectionClass, m.fy) * reduction};
}

struct InteractionNumbers {
    double nRd = 0.0;
    double myRd = 0.0;
    double mzRd = 0.0;
    double ratio = 0.0;
};
InteractionNumbers CrossSectionInteractionNumbers(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    InteractionNumbers x;
    // The axial resistance is not lowered by shear; only the two moments are.
    x.nRd = s.A * m.fy / kGammaM0;
    x.myRd = BendingResistance(s.Wply, s.Wely, sectionClass, m.fy) * ShearReduction(f.Vz, ShearResistance(s.Avz, m));
    x.mzRd = BendingResistance(s.Wplz, s.Welz, sectionClass, m.fy) * ShearReduction(f.Vy, ShearResistance(s.Avy, m));
    // Absolute ratios are added, so forces of opposite sign never relieve one another: 0.3 from N,
    // 0.4 from My and 0.2 from Mz make 0.9.
    x.ratio = Ratio(f.N, x.nRd) + Ratio(f.My, x.myRd) + Ratio(f.Mz, x.mzRd);
    return x;
}

}  // namespace

Check Tension(const Section& s, const Material& m, const Forces& f) {
    const AxialNumbers x = TensionNumbers(s, m, f);
    return {Ratio(x.n, x.rd), "EN 1993-1-1 6.2.3", {{"N,Ed", x.n, Quantity::Force}, {"Nt,Rd", x.rd, Quantity::Force}}};
}

Check Compression(const Section& s, const Material& m, const Forces& f) {
    const AxialNumbers x = CompressionNumbers(s, m, f);
    return {Ratio(x.n, x.rd), "EN 1993-1-1 6.2.4", {{"N,Ed", x.n, Quantity::Force}, {"Nc,Rd", x.rd, Quantity::Force}}};
}

Check ShearZ(const Section& s, const Material& m, const Forces& f) {
    const double vRd = ShearResistance(s.Avz, m);
    return {Ratio(f.Vz, vRd), "EN 1993-1-1 6.2.6", {{"Vz,Ed", std::abs(f.Vz), Quantity::Force}, {"Avz", s.Avz, Quantity::Area}, {"Vpl,z,Rd", vRd, Quantity::Force}}};
}

Check ShearY(const Section& s, const Material& m, const Forces& f) {
    const double vRd = ShearResistance(s.Avy, m);
    return {Ratio(f.Vy, vRd), "EN 1993-1-1 6.2.6", {{"Vy,Ed", std::abs(f.Vy), Quantity::Force}, {"Avy", s.Avy, Quantity::Area}, {"Vpl,y,Rd", vRd, Quantity::Force}}};
}

// The class must be the one found under these same forces, as it picks the modulus. The clause
// quoted follows the reduction: 6.2.8 once shear has lowered the resistance, 6.2.5 otherwise.
Check BendingY(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    const BendingNumbers x = BendingYNumbers(s, m, f, sectionClass);
    return {Ratio(f.My, x.mRd), x.reduction < 1.0 ? "EN 1993-1-1 6.2.8" : "EN 1993-1-1 6.2.5",
            {{"My,Ed", std::abs(f.My), Quantity::Moment}, {"(1 - rho)", x.reduction}, {"My,Rd", x.mRd, Quantity::Moment}}};
}

Check BendingZ(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    const BendingNumbers x = BendingZNumbers(s, m, f, sectionClass);
    return {Ratio(f.Mz, x.mRd), x.reduction < 1.0 ? "EN 1993-1-1 6.2.8" : "EN 1993-1-1 6.2.5",
            {{"Mz,Ed", std::abs(f.Mz), Quantity::Moment}, {"(1 - rho)", x.reduction}, {"Mz,Rd", x.mRd, Quantity::Moment}}};
}

Check CrossSectionInteraction(const Section& s, const Material& m, const Forces& f, int sectionClass) {
    const InteractionNumbers x = CrossSectionInteractionNumbers(s, m, f, sectionClass);
    return {x.ratio, "EN 1993-1-1 6.2.1(7)", {{"N,Rd", x.nRd, Quantity::Force}, {"My,Rd", x.myRd, Quantity::Moment}, {"Mz,Rd", x.mzRd, Quantity::Moment}}};
}

namespace {

// The cross-section checks as ratios alone and as whole checks, in the order a member lists them.
const SectionCheck kSectionCheckList[] = {
    {[](const SectionInput& in) { const AxialNumbers x = TensionNumbers(in.section, in.material, in.forces); return Ratio(x.n, x.rd); },
     [](const SectionInput& in) { return Tension(in.section, in.material, in.forces); }},
    {[](const SectionInput& in) { const AxialNumbers x = CompressionNumbers(in.section, in.material, in.forces); return Ratio(x.n, x.rd); },
     [](const SectionInput& in) { return Compression(in.section, in.material, in.forces); }},
    {[](const SectionInput& in) { return Ratio(in.forces.Vz, ShearResistance(in.section.Avz, in.material)); },
     [](const SectionInput& in) { return ShearZ(in.section, in.material, in.forces); }},
    {[](const SectionInput& in) { return Ratio(in.forces.Vy, ShearResistance(in.section.Avy, in.material)); },
     [](const SectionInput& in) { return ShearY(in.section, in.material, in.forces); }},
    {[](const SectionInput& in) { return Ratio(in.forces.My, BendingYNumbers(in.section, in.material, in.forces, in.sectionClass).mRd); },
     [](const SectionInput& in) { return BendingY(in.section, in.material, in.forces, in.sectionClass); }},
    {[](const SectionInput& in) { return Ratio(in.forces.Mz, BendingZNumbers(in.section, in.material, in.forces, in.sectionClass).mRd); },
     [](const SectionInput& in) { return BendingZ(in.section, in.material, in.forces, in.sectionClass); }},
    {[](const SectionInput& in) { return CrossSectionInteractionNumbers(in.section, in.material, in.forces, in.sectionClass).ratio; },
     [](const SectionInput& in) { return CrossSectionInteraction(in.section, in.material, in.forces, in.sectionClass); }},
};

}  // namespace

// The span views a constant array that lasts as long as the program, so callers may keep it.
// Positions are stable too: an entry's ratio and its whole check share an index.
std::span<const SectionCheck> SectionChecks() { return kSectionCheckList; }

// An unknown name throws rather than falling back on some curve. That includes the empty name
// LateralTorsionalCurve gives to closed sections, so callers must rule those out first.
double ImperfectionFactor(const std::string& curve) {
    if (curve == "a0") return 0.13;
    if (curve == "a") return 0.21;
    if (curve == "b") return 0.34;
    if (curve == "c") return 0.49;
    if (curve == "d") return 0.76;
    throw core::Error("There is no buckling curve \"" + curve + "\"");
}

double ReductionFactor(double slenderness, double alpha) {
    // The plateau: stocky members lose nothing to buckling.
    if (slenderness <= 0.2) return 1.0;
    // On curve b (0.34) at slenderness 1, phi = 0.5 x (1 + 0.272 + 1) = 1.136 and chi = 1 / (1.136
    // + 0.539) = 0.60. Phi is never less than the slenderness for a positive alpha, so the root
    // below stays real.
    const double phi = 0.5 * (1.0 + alpha * (slenderness - 0.2) + slenderness * slenderness);
    return std::min(1.0, 1.0 / (phi + std::sqrt(phi * phi - slenderness * slenderness)));
}

namespace {

// The clause texts of the buckling checks, one literal per axis and curve: a check names its
// clause at every sample, and putting the text together there cost more than the check.
constexpr std::string_view kCurves[] = {"a0", "a", "b", "c", "d"};
// The row is the axis, y then z, and the column the place in kCurves: reordering one without the
// other would quote the wrong clause.
constexpr std::string_view kFlexuralClauses[2][std::size(kCurves)] = {
    {"EN 1993-1-1 6.3.1 (y, curve a0)", "EN 1993-1-1 6.3.1 (y, curve a)", "EN 1993-1-1 6.3.1 (y, curve b)",
     "EN 1993-1-1 6.3.1 (y, curve c)", "EN 1993-1-1 6.3.1 (y, curve d)"},
    {"EN 1993-1-1 6.3.1 (z, curve a0)", "EN 1993-1-1 6.3.1 (z, curve a)", "EN 1993-1-1 6.3.1 (z, curve b)",
     "EN 1993-1-1 6.3.1 (z, curve c)", "EN 1993-1-1 6.3.1 (z, curve d)"}};
constexpr std::string_view kLateralTorsionalClauses[std::size(kCurves)] = {
    "EN 1993-1-1 6.3.2.2 (curve a0)", "EN 1993-1-1 6.3.2.2 (curve a)", "EN 1993-1-1 6.3.2.2 (curve b)",
    "EN 1993-1-1 6.3.2.2 (curve c)", "EN 1993-1-1 6.3.2.2 (curve d)"};

// Gives the column of a curve in the clause tables, with the same error as ImperfectionFactor for
// a name not listed.
size_t CurveIndex(const std::string& curve) {
    for (size_t i = 0; i < std::size(kCurves); ++i) {
        if (kCurves[i] == curve) return i;
    }
    throw core::Error("There is no buckling curve \"" + curve + "\"");
}

}  // namespace

std::string FlexuralCurve(const Section& s, bool aboutY) {
    switch (s.shape) {
    case Shape::RolledI:
        // Thicknesses are in metres, so 0.040 is 40 mm. A section 300 mm high and 150 mm wide has
        // h/b = 2 and, with thin flanges, takes curve a about y and b about z.
        if (s.h / s.b > 1.2) return s.tf <= 0.040 ? (aboutY ? "a" : "b") : (aboutY ? "b" : "c");
        // For squat sections, flanges over 100 mm take curve d about both axes.
        return s.tf <= 0.100 ? (aboutY ? "b" : "c") : "d";
    case Shape::RectangularHollow:
    case Shape::CircularHollow:
        return "a";  // hot finished
    case Shape::Channel:
    case Shape::Angle:
    case Shape::SolidBar:
        return "c";
    }
    // Reached only by a value outside the enumerators listed; it answers with the most severe
    // curve.
    return "d";
}

// Length, second moment, curve and clause must all follow the same `aboutY`. A buckling length of
// 0 gives slenderness 0 and chi 1, so the resistance is then the full A fy / gammaM1.
FlexuralResistance FlexuralBucklingResistance(const Section& s, const Material& m, const MemberData& member, bool aboutY) {
    FlexuralResistance r;
    r.lcr = aboutY ? member.Lcry : member.Lcrz;
    r.lambda = Slenderness(s, m, aboutY ? s.Iy : s.Iz, r.lcr);
    const std::string curve = FlexuralCurve(s, aboutY);
    r.chi = ReductionFactor(r.lambda, ImperfectionFactor(curve));
    r.nbRd = r.chi * s.A * m.fy / kGammaM1;
    r.clause = kFlexuralClauses[aboutY ? 0 : 1][CurveIndex(curve)];
    return r;
}

// Tension counts as an action of 0, so a resistance worked out once can be tried against cases of
// either sign.
Check FlexuralBuckling(const FlexuralResistance& r, const Forces& f) {
    const double n = std::max(-f.N, 0.0);
    return {Ratio(n, r.nbRd), r.clause,
            {{"Lcr", r.lcr, Quantity::Length}, {"lambda", r.lambda}, {"chi", r.chi}, {"Nb,Rd", r.nbRd, Quantity::Force}, {"N,Ed", n, Quantity::Force}}};
}

Check FlexuralBuckling(const Section& s, const Material& m, const MemberData& member, const Forces& f, bool aboutY,
                       int sectionClass) {
    (void)sectionClass;  // classes 1 to 3 take the whole area
    return FlexuralBuckling(FlexuralBucklingResistance(s, m, member, aboutY), f);
}

double C1(double psi) {
    // NCCI SN003, end moments, k = 1: psi from +1 down to -0.75 in steps of 0.25.
    static constexpr std::array<double, 8> kTable = {1.00, 1.14, 1.31, 1.52, 1.77, 2.05, 2.33, 2.57};
    constexpr double kStep = 0.25;
    // Turns psi into a position in the table: psi 0.4 gives 0.6 / 0.25 = 2.4 steps, so 0.4 of the
    // way from 1.31 to 1.52, that is 1.394.
    const double steps = (1.0 - std::clamp(psi, -1.0, 1.0)) / kStep;
    // Seven steps or more, psi at -0.75 or below, take the last value. This must come before the
    // interpolation, which reads the entry after `below`.
    if (steps >= static_cast<double>(kTable.size() - 1)) return kTable.back();
    const auto below = static_cast<size_t>(steps);
    const double t = steps - static_cast<double>(below);
    return kTable[below] + t * (kTable[below + 1] - kTable[below]);
}

// The diagram must hold five moments, at the ends and the quarter points: the chord divides by 4
// and the last formula reads places 1 to 3. `largest` is separate because the peak may fall
// between those points; a peak more than 1% above the ends already rules out a linear diagram.
double C1(const MomentDiagram& d) {
    const double first = d.at.front();
    const double last = d.at.back();
    const double larger = std::max(std::abs(first), std::abs(last));
    // Linear: the quarter points lie on the chord of the ends, within 1% of the largest moment.
    bool linear = d.largest <= larger * 1.01;
    // Visits the inner points only and stops at the first one off the chord.
    for (size_t k = 1; linear && k + 1 < d.at.size(); ++k) {
        const double chord = first + (last - first) * static_cast<double>(k) / 4.0;
        linear = std::abs(d.at[k] - chord) <= 0.01 * d.largest;
    }
    if (linear) {
        // No moment at either end of a linear diagram: the ratio below would be 0 / 0, so the
        // factor of a uniform moment is taken.
        if (larger <= 0.0) return 1.0;
        const bool firstLarger = std::abs(first) >= std::abs(last);
        // The smaller end goes over the larger with its sign kept, so the end where the peak lies
        // does not matter: -50 and 100 give psi -0.5 and C1 2.33.
        return C1(std::clamp((firstLarger ? last : first) / (firstLarger ? first : last), -1.0, 1.0));
    }
    const double mmax = d.largest;
    // A uniform load on a simple span has 0, 0.75, 1, 0.75, 0 of its peak: 1 + 2.25 + 7 + 2.25 =
    // 12.5, and 4 / sqrt(12.5) = 1.131. Squares make the signs of the moments irrelevant.
    const double sum = mmax * mmax + 4.0 * d.at[1] * d.at[1] + 7.0 * d.at[2] * d.at[2] + 4.0 * d.at[3] * d.at[3];
    return std::min(4.0 * mmax / std::sqrt(sum), 2.5);
}

// Length and Iz are divisors and must be positive; LateralTorsionalValues returns before calling
// when the length is not.
double CriticalMoment(const Section& s, const Material& m, double length, double c1, double c2, double zg) {
    const double pi2 = kPi * kPi;
    const double euler = pi2 * m.E * s.Iz / (length * length);
    const double height = c2 * zg;
    // Under the root stand the warping part, the torsion part and the load height. The height is
    // also subtracted outside, so a load above the shear centre lowers the result and one below
    // raises it.
    return c1 * euler * (std::sqrt(s.Iw / s.Iz + length * length * m.G * s.It / (pi2 * m.E * s.Iz) + height * height) - height);
}

std::string LateralTorsionalCurve(const Section& s) {
    switch (s.shape) {
    case Shape::RolledI:
        return s.h / s.b <= 2.0 ? "a" : "b";  // Table 6.4
    case Shape::Channel:
        return "d";  // Table 6.4, other sections
    case Shape::Angle:
    case Shape::RectangularHollow:
    case Shape::CircularHollow:
    case Shape::SolidBar:
        break;
    }
    // An empty name tells callers that there is no curve to look up.
    return {};
}

namespace {

// The reduction of lateral-torsional buckling of a member in bending about y (6.3.2.2); chi 1
// for closed and solid sections and for members restrained all along.
struct LateralTorsional {
    double c1 = 1.0;
    double mcr = 0.0;
    double lambda = 0.0;
    double chi = 1.0;
    std::string curve;
};

LateralTorsional LateralTorsionalValues(const Section& s, const Material& m, const MemberData& member, double mRk) {
    LateralTorsional lt;
    // The defaults go back untouched: chi 1 leaves the bending resistance whole, and the empty
    // curve tells LateralTorsionalBuckling that no such buckling was considered.
    if (!IsOpenI(s) || member.Llt <= 0.0) return lt;
    // A known diagram takes precedence; the end ratio serves only when the diagram holds no
    // moment.
    lt.c1 = member.diagramLT.largest > 0.0 ? C1(member.diagramLT) : C1(member.psiLT);
    lt.mcr = CriticalMoment(s, m, member.Llt, lt.c1, member.C2, member.loadHeight);
    // `mRk` is the resistance of the class before any partial factor, so a class 3 section gets a
    // lower slenderness than a plastic one of the same shape.
    lt.lambda = std::sqrt(mRk / lt.mcr);
    lt.curve = LateralTorsionalCurve(s);
    lt.chi = ReductionFactor(lt.lambda, ImperfectionFactor(lt.curve));
    return lt;
}

}  // namespace

// Repeats the arithmetic of LateralTorsionalBuckling without building its list of values. A change
// to the resistance in one must be made in the other for the ratios to stay equal.
double LateralTorsionalBucklingRatio(const Section& s, const Material& m, const MemberData& member, const Forces& f, int sectionClass) {
    const double mRk = (sectionClass <= 2 ? s.Wply : s.Wely) * m.fy;
    const LateralTorsional lt = LateralTorsionalValues(s, m, member, mRk);
    const double mbRd = lt.chi * mRk / kGammaM1;
    return Ratio(f.My, mbRd);
}

Check LateralTorsionalBuckling(const Section& s, const Material& m, const MemberData& member, const Forces& f,
                               int sectionClass) {
    const double mRk = (sectionClass <= 2 ? s.Wply : s.Wely) * m.fy;
    const LateralTorsional lt = LateralTorsionalValues(s, m, member, mRk);
    const double mbRd = lt.chi * mRk / kGammaM1;
    // Without a curve there is no clause text to index and CurveIndex would throw, so this case
    // answers first, with the plain bending resistance.
    if (lt.curve.empty()) {
        return {Ratio(f.My, mbRd), "EN 1993-1-1 6.3.2 (no lateral-torsional buckling)", {{"Mb,Rd", mbRd, Quantity::Moment}}};
    }
    return {Ratio(f.My, mbRd), kLateralTorsionalClauses[CurveIndex(lt.curve)],
            {{"L", member.Llt, Quantity::Length}, {"C1", lt.c1}, {"C2 zg", member.C2 * member.loadHeight, Quantity::Length}, {"Mcr", lt.mcr, Quantity::Moment}, {"lambda,LT", lt.lambda}, {"chi,LT", lt.chi},
             {"Mb,Rd", mbRd, Quantity::Moment}, {"My,Ed", std::abs(f.My), Quantity::Moment}}};
}

namespace {

// No length means no buckling of that kind, shown as an infinite force: dividing a load by it
// gives 0. `ei` may be a bending stiffness or, for torsion, the warping stiffness E Iw.
double CriticalForce(double ei, double length) {
    return length > 0.0 ? kPi * kPi * ei / (length * length) : std::numeric_limits<double>::infinity();
}

}  // namespace

// Gathers the actions, characteristic resistances and reductions once, then lets the annexes work
// out their factors from them. The shear reductions of the cross-section checks do not enter here.
Check BendingAndCompression(const Section& s, const Material& m, const MemberData& member, const Forces& f,
                            int sectionClass, Annex annex) {
    InteractionInput in;
    in.n = std::max(-f.N, 0.0);
    in.nRk = s.A * m.fy;
    in.plastic = sectionClass <= 2;
    in.myRk = (in.plastic ? s.Wply : s.Wely) * m.fy;
    in.mzRk = (in.plastic ? s.Wplz : s.Welz) * m.fy;
    in.my = std::abs(f.My);
    in.mz = std::abs(f.Mz);
    in.lambdaY = Slenderness(s, m, s.Iy, member.Lcry);
    in.lambdaZ = Slenderness(s, m, s.Iz, member.Lcrz);
    in.chiY = ReductionFactor(in.lambdaY, ImperfectionFactor(FlexuralCurve(s, true)));
    in.chiZ = ReductionFactor(in.lambdaZ, ImperfectionFactor(FlexuralCurve(s, false)));
    const LateralTorsional lt = LateralTorsionalValues(s, m, member, in.myRk);
    in.chiLT = lt.chi;
    in.psiY = member.psiY;
    in.psiZ = member.psiZ;
    in.psiLT = member.psiLT;
    in.swayY = member.swayY;
    in.swayZ = member.swayZ;
    in.torsional = IsOpenI(s) && member.Llt > 0.0;

    // Worked out whichever annex is asked for, since it is the fallback as well as the other side
    // of the comparison.
    const Interaction b = AnnexB(in);
    // Asking for Annex A on a section it does not cover quietly gives Annex B; the clause text
    // shows which one was used.
    const bool withA = annex != Annex::B && AnnexAApplies(s);
    Interaction a;
    if (withA) {
        in.ncrY = CriticalForce(m.E * s.Iy, member.Lcry);
        in.ncrZ = CriticalForce(m.E * s.Iz, member.Lcrz);
        in.ncrT = std::numeric_limits<double>::infinity();
        if (in.torsional) {
            // Ncr,T = (G It + pi^2 E Iw / L^2) / i0^2 of a doubly symmetric section, over the longer
            // of the lateral-torsional and the flexural length about z.
            const double length = std::max(member.Llt, member.Lcrz);
            in.ncrT = (m.G * s.It + CriticalForce(m.E * s.Iw, length)) / ((s.Iy + s.Iz) / s.A);
            // Deliberately without the diagram's C1 and the load height: this slenderness is that
            // of a uniform moment, and C1 goes to the annex separately.
            const double mcr0 = CriticalMoment(s, m, member.Llt, 1.0);
            in.lambda0 = std::sqrt(in.myRk / mcr0);
            in.c1 = lt.c1;
        }
        // It can exceed Iy, as in a round tube where it is twice as large; the factor then stops
        // at 0.
        in.aLT = std::max(1.0 - s.It / s.Iy, 0.0);
        in.areaOverWely = s.A / s.Wely;
        // Capped for the annex: a round bar has a ratio near 1.7 and enters with 1.5. The inverse
        // ratios below are not capped.
        in.wy = std::min(s.Wply / s.Wely, 1.5);
        in.wz = std::min(s.Wplz / s.Welz, 1.5);
        in.welyOverWply = s.Wely / s.Wply;
        in.welzOverWplz = s.Welz / s.Wplz;
        a = AnnexA(in);
    }
    // On equal ratios Annex B is named. An infinite ratio from Annex A, a member past its critical
    // force, wins the comparison and so reaches the result.
    const bool byA = withA && (annex == Annex::A || a.Ratio() > b.Ratio());
    const Interaction& g = byA ? a : b;
    // Names the equation that gives the ratio, 6.61 on a tie.
    const bool first = g.eq61 >= g.eq62;
    const std::string_view clause = byA ? (first ? "EN 1993-1-1 6.3.3 (6.61, Annex A)" : "EN 1993-1-1 6.3.3 (6.62, Annex A)")
                                        : (first ? "EN 1993-1-1 6.3.3 (6.61, Annex B)" : "EN 1993-1-1 6.3.3 (6.62, Annex B)");
    Check check{g.Ratio(), clause,
                {{"N,Ed", in.n, Quantity::Force}, {"My,Ed", in.my, Quantity::Moment}, {"Mz,Ed", in.mz, Quantity::Moment},
                 {"N,Rk", in.nRk, Quantity::Force}, {"My,Rk", in.myRk, Quantity::Moment}, {"Mz,Rk", in.mzRk, Quantity::Moment},
                 {"chi,y", in.chiY}, {"chi,z", in.chiZ}, {"chi,LT", in.chiLT}, {"Cmy", g.cmy}, {"Cmz", g.cmz}, {"CmLT", g.cmLT},
                 {"kyy", g.kyy}, {"kyz", g.kyz}, {"kzy", g.kzy}, {"kzz", g.kzz}, {"(6.61)", g.eq61}, {"(6.62)", g.eq62}}};
    // Both ratios are shown only when the choice was made here between two annexes, so the reader
    // can see the margin.
    if (withA && annex == Annex::Larger) {
        check.values.push_back({"Annex A", a.Ratio()});
        check.values.push_back({"Annex B", b.Ratio()});
    }
    return check;
}

MemberVerdict CheckMember(const Section& s, const Material& m, const MemberData& member, const Forces& f, bool stability) {
    MemberVerdict verdict;
    CheckMember(s, m, member, f, stability, verdict);
    return verdict;
}

void CheckMember(const Section& s, const Material& m, const MemberData& member, const Forces& f, bool stability,
                 MemberVerdict& verdict) {
    // The verdict may still hold an earlier call's result, so its fields are reset before anything
    // can return.
    verdict.designed = true;
    verdict.reason.clear();
    verdict.checks.clear();
    verdict.sectionClass = CrossSectionClass(s, m, f).sectionClass;
    // Leaves with an empty list of checks: readers must look at `designed`, because no ratio will
    // reveal the failure.
    if (verdict.sectionClass == 4) {
        verdict.designed = false;
        verdict.reason = "class 4 cross-section";
        return;
    }
    const int c = verdict.sectionClass;
    // The list keeps its room from one call to the next: a member is checked at every sample of
    // every case.
    verdict.checks.reserve(11);
    // Holds references to the arguments and lives only for this call.
    const SectionInput in{s, m, f, c};
    // Seven checks come from the list; two of flexural buckling, one of lateral-torsional buckling
    // and one of interaction can follow, which fills the eleven places reserved.
    for (const SectionCheck& check : SectionChecks()) verdict.checks.push_back(check.check(in));
    if (stability) {
        // Flexural buckling needs compression. Without it these checks are left out instead of
        // being listed at 0, so the length of the list depends on the forces.
        if (f.N < 0.0) {
            verdict.checks.push_back(FlexuralBuckling(s, m, member, f, true, c));
            verdict.checks.push_back(FlexuralBuckling(s, m, member, f, false, c));
        }
        if (f.My != 0.0) verdict.checks.push_back(LateralTorsionalBuckling(s, m, member, f, c));
        // Needs compression together with a moment about either axis, and leaves the annex at its
        // default, the larger of the two.
        if (f.N < 0.0 && (f.My != 0.0 || f.Mz != 0.0)) verdict.checks.push_back(BendingAndCompression(s, m, member, f, c));
    }
}

}  // namespace steel::Ec3
