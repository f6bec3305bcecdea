#pragma once

// The member checks of EN 1993-1-1 with the French national choices (docs/design.md): one
// function per clause, each answering its ratio with the values that lead to it.

#include "platform/steel/Check.h"

#include <span>
#include <string_view>
#include <string>
#include <vector>

namespace steel::Ec3 {

// French national choices: partial factors gammaM0 = gammaM1 = 1.0, shear factor eta = 1.0.
inline constexpr double kGammaM0 = 1.0;
inline constexpr double kGammaM1 = 1.0;
inline constexpr double kEta = 1.0;
// Lateral-torsional buckling of every section by the general case 6.3.2.2 (plateau 0.2, beta
// 1.0, the curves of Table 6.4): the national values for 6.3.2.3 could not be read from a source
// (docs/design.md).

// epsilon = sqrt(235 MPa / fy), Table 5.2.
double Epsilon(const Material& material);

// The cross-section class (1 to 4) under the forces (5.5, Table 5.2), with the slenderness c/t
// of the flange and of the web and their limits.
struct Classification {
    int sectionClass = 1;
    Values values;
};
Classification CrossSectionClass(const Section& section, const Material& material, const Forces& forces);

// Cross-section resistance (6.2). The class decides plastic (1, 2) or elastic (3) resistance.
Check Tension(const Section& section, const Material& material, const Forces& forces);                // 6.2.3
Check Compression(const Section& section, const Material& material, const Forces& forces);            // 6.2.4
Check ShearZ(const Section& section, const Material& material, const Forces& forces);                 // 6.2.6
Check ShearY(const Section& section, const Material& material, const Forces& forces);                 // 6.2.6
Check BendingY(const Section& section, const Material& material, const Forces& forces, int sectionClass);  // 6.2.5, 6.2.8
Check BendingZ(const Section& section, const Material& material, const Forces& forces, int sectionClass);  // 6.2.5, 6.2.8
// N, My and Mz together by the linear sum of 6.2.1(7), with the shear reductions of 6.2.8.
Check CrossSectionInteraction(const Section& section, const Material& material, const Forces& forces, int sectionClass);

// The class alone, without the slendernesses that decide it.
int SectionClass(const Section& section, const Material& material, const Forces& forces);

// SectionClass of one section and material under many forces (every place of a member under every
// case): an I or channel section whose web is class 1 even in uniform compression (the most
// severe of its limits) takes the class of its flanges, which depends only on whether the forces
// compress them. The same class as SectionClass.
class SectionClassifier {
public:
    SectionClassifier(const Section& section, const Material& material);
    int Of(const Forces& forces) const;

private:
    const Section& section_;
    const Material& material_;
    bool webAlwaysClass1_ = false;
    int compressedFlangeClass_ = 1;
};

// What the cross-section checks take: the forces at one place and the class there.
struct SectionInput {
    const Section& section;
    const Material& material;
    const Forces& forces;
    int sectionClass = 1;
};
// A cross-section check as its ratio alone, plain numbers, and as the whole check with its clause
// and values; the ratio is the check's to the last bit. A verification checks every member at
// every sample of every case, and keeps of all those checks only the one that governs and those
// that fail: it works the ratios out first and makes whole only the checks it keeps.
struct SectionCheck {
    double (*ratio)(const SectionInput& input);
    Check (*check)(const SectionInput& input);
};
// Every cross-section check above, in the order a member lists them.
std::span<const SectionCheck> SectionChecks();

// The imperfection factor of a buckling curve "a0", "a", "b", "c", "d" (Table 6.1).
double ImperfectionFactor(const std::string& curve);
// The reduction factor chi of a relative slenderness on a curve (6.49).
double ReductionFactor(double slenderness, double alpha);
// The buckling curve of the section about y (strong) or z (Table 6.2).
std::string FlexuralCurve(const Section& section, bool aboutY);
// Flexural buckling of a compressed member about y or z (6.3.1).
Check FlexuralBuckling(const Section& section, const Material& material, const MemberData& member, const Forces& forces,
                       bool aboutY, int sectionClass);
// The same in two steps, for a member checked under many cases: its resistance about an axis does
// not change with the compression, which the check takes at the end (the same numbers).
struct FlexuralResistance {
    double lcr = 0.0;
    double lambda = 0.0;
    double chi = 1.0;
    double nbRd = 0.0;
    std::string_view clause;
};
FlexuralResistance FlexuralBucklingResistance(const Section& section, const Material& material, const MemberData& member, bool aboutY);
Check FlexuralBuckling(const FlexuralResistance& resistance, const Forces& forces);

// The factor C1 of a linear moment diagram of end ratio psi (smaller over larger end moment, with
// sign) between fork supports: the values of NCCI SN003 for psi = 1, 0.75, ..., -0.75,
// interpolated linearly; below -0.75 the value there, 2.57.
double C1(double psi);
// C1 of a moment diagram between two lateral restraints (docs/design.md): of its end ratio psi
// when it is linear, else of its quarter-point moments, 4 Mmax / sqrt(Mmax^2 + 4 Ma^2 + 7 Mb^2 +
// 4 Mc^2) <= 2.5 (1.131 for a uniform load on a simple span, 1.265 for a central point load).
double C1(const MomentDiagram& diagram);
// The elastic critical moment of lateral-torsional buckling of a member with fork supports:
// Mcr = C1 pi^2 E Iz / L^2 (sqrt(Iw/Iz + L^2 G It / (pi^2 E Iz) + (C2 zg)^2) - C2 zg), zg the height
// of the load above the shear centre (0 at the shear centre, positive on the compressed flange).
double CriticalMoment(const Section& section, const Material& material, double length, double c1, double c2 = 0.0,
                      double zg = 0.0);
// C2 of a uniform load on a member with fork supports (ECCS 119, Table 3.1; NCCI SN003).
inline constexpr double kC2UniformLoad = 0.454;
// The lateral-torsional buckling curve of the section in the general case (Table 6.4: rolled I
// sections a for h/b <= 2, b above; other sections d); empty for sections that do not buckle
// laterally.
std::string LateralTorsionalCurve(const Section& section);
// Lateral-torsional buckling of a member in bending about y by the general case 6.3.2.2:
// chi,LT of equation 6.56 with the curve of Table 6.4.
Check LateralTorsionalBuckling(const Section& section, const Material& material, const MemberData& member,
                               const Forces& forces, int sectionClass);
// Its ratio alone, the check's to the last bit: a member's segments are checked under every case,
// and only the checks that govern or fail are kept whole.
double LateralTorsionalBucklingRatio(const Section& section, const Material& material, const MemberData& member,
                                     const Forces& forces, int sectionClass);

// The equivalent uniform moment factor Cm of Table B.3 for a linear diagram of end ratio psi,
// 0.6 + 0.4 psi >= 0.4; 0.9 for the moments of a plane in which the member buckles in the sway
// mode.
double Cm(double psi, bool sway);
// What the interaction factors of 6.3.3 are worked out from, in numbers (SI units): a check
// gathers them once and both annexes take them.
struct InteractionInput {
    double n = 0.0;     // N,Ed, compression positive
    double nRk = 0.0;   // A fy
    double myRk = 0.0;  // W fy of the class, about y and z
    double mzRk = 0.0;
    double my = 0.0;    // |My,Ed|, |Mz,Ed|
    double mz = 0.0;
    double chiY = 1.0;
    double chiZ = 1.0;
    double chiLT = 1.0;
    double lambdaY = 0.0;  // relative slenderness of flexural buckling
    double lambdaZ = 0.0;
    bool plastic = true;   // classes 1 and 2
    // The moment diagrams: end ratios (Annex B, Annex A), sway planes.
    double psiY = 1.0;
    double psiZ = 1.0;
    double psiLT = 1.0;
    bool swayY = false;
    bool swayZ = false;
    // An open I section or channel with a length between lateral restraints: it may buckle
    // laterally and twist.
    bool torsional = false;
    // Annex A only.
    double ncrY = 0.0;  // Euler loads about y and z, the torsional critical force (infinite when
    double ncrZ = 0.0;  // there is no buckling of that kind)
    double ncrT = 0.0;
    double lambda0 = 0.0;       // lateral-torsional slenderness under a uniform moment (0 for a
                                // member that does not buckle laterally)
    double c1 = 1.0;            // C1 of the lateral-torsional length's diagram
    double aLT = 0.0;           // 1 - It/Iy >= 0
    double areaOverWely = 0.0;  // A / Wel,y
    double wy = 1.0;            // Wpl/Wel <= 1.5
    double wz = 1.0;
    double welyOverWply = 1.0;
    double welzOverWplz = 1.0;
};

// The factors and the two ratios of 6.3.3 by one annex.
struct Interaction {
    double cmy = 0.0;
    double cmz = 0.0;
    double cmLT = 0.0;
    double kyy = 0.0;
    double kyz = 0.0;
    double kzy = 0.0;
    double kzz = 0.0;
    double eq61 = 0.0;
    double eq62 = 0.0;
    double Ratio() const { return eq61 > eq62 ? eq61 : eq62; }
};

// Annex B, Tables B.1 to B.3.
Interaction AnnexB(const InteractionInput& in);
// Annex A, Tables A.1 and A.2, for a doubly symmetric section, taking at each point where its text
// could not be read the reading that gives the larger factor (docs/design.md); equation ratios of
// +infinity when the compression reaches an elastic critical force (the member buckles).
Interaction AnnexA(const InteractionInput& in);
// Whether Annex A is written for the section: doubly symmetric ones (I, hollow, solid).
bool AnnexAApplies(const Section& section);

// Which interaction factors a check of 6.3.3 takes: one annex, or both and the larger ratio.
enum class Annex { A, B, Larger };

// Bending and axial compression (6.3.3, equations 6.61 and 6.62). By default both annexes and the
// larger ratio (the clause names the annex that gives it); Annex B alone where Annex A does not apply.
Check BendingAndCompression(const Section& section, const Material& material, const MemberData& member,
                            const Forces& forces, int sectionClass, Annex annex = Annex::Larger);

// Every check of a member at one position. A class 4 section is not designed: `designed` false
// with the reason, never a pass.
struct MemberVerdict {
    bool designed = true;
    std::string reason;
    int sectionClass = 1;
    std::vector<Check> checks;
};
MemberVerdict CheckMember(const Section& section, const Material& material, const MemberData& member,
                          const Forces& forces, bool stability);
// The same into a verdict whose list of checks is reused (no allocation once it has room).
void CheckMember(const Section& section, const Material& material, const MemberData& member, const Forces& forces,
                 bool stability, MemberVerdict& verdict);

}  // namespace steel::Ec3
