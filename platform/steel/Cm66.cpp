#include "platform/steel/Cm66.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace steel::Cm66 {

namespace {

constexpr double kPi = std::numbers::pi;

double CriticalStress(const Material& m, const Section& s, double second, double length) {
    if (length <= 0.0 || second <= 0.0) return std::numeric_limits<double>::infinity();
    const double radius = std::sqrt(second / s.A);
    const double lambda = length / radius;
    return kPi * kPi * m.E / (lambda * lambda);
}

double Ratio(double stress, double yieldStrength) { return std::abs(stress) / yieldStrength; }

}  // namespace

double BucklingCoefficient(double yieldStrength, double criticalStress) {
    if (!std::isfinite(criticalStress)) return 1.0;
    const double r = yieldStrength / criticalStress;
    const double a = 0.5 + 0.65 * r;
    return std::max(1.0, a + std::sqrt(a * a - r));
}

double K1(double mu) { return mu > kLowestMu ? (mu - 1.0) / (mu - 1.3) : std::numeric_limits<double>::infinity(); }

double Kf(double mu) { return mu > kLowestMu ? (mu + 0.25) / (mu - 1.3) : std::numeric_limits<double>::infinity(); }

double MomentFactorC(double psi) {
    const double p = std::clamp(psi, -1.0, 1.0);
    return std::min(1.88 - 1.40 * p + 0.52 * p * p, 2.5);
}

double LoadPositionFactorB(const Section& s, double D, double c2, double zg) {
    if (s.h <= 0.0 || D <= 0.0) return 1.0;
    const double t = 2.0 * c2 * zg / (s.h * D);
    return std::sqrt(1.0 + t * t) - t;
}

double MomentFactorC(const MomentDiagram& d) {
    const double mmax = d.largest;
    if (!(mmax > 0.0)) return 1.0;
    const double sum = mmax * mmax + 4.0 * d.at[1] * d.at[1] + 7.0 * d.at[2] * d.at[2] + 4.0 * d.at[3] * d.at[3];
    return std::clamp(4.0 * mmax / std::sqrt(sum), 1.0, 2.5);
}

namespace {

// kd of 3,64 with the factors C and c2 (B of the load's height zg) given.
LateralTorsional Coefficient(const Section& s, const Material& m, double length, double C, double c2, double zg) {
    LateralTorsional lt;
    if (length <= 0.0 || !(s.shape == Shape::RolledI || s.shape == Shape::Channel)) return lt;
    const double h = s.h;
    lt.D = std::sqrt(1.0 + 4.0 * m.G * s.It * length * length / (kPi * kPi * m.E * s.Iz * h * h));
    lt.C = C;
    lt.B = LoadPositionFactorB(s, lt.D, c2, zg);
    const double BC = lt.B * lt.C;
    // 40 000 kg/mm2 of the rule is pi^2 E / 5.2 with E = 21 000 kg/mm2.
    lt.sigmaD = kPi * kPi * m.E / 5.2 * (s.Iz / s.Iy) * (h * h) / (length * length) * (lt.D - 1.0) * BC;
    if (lt.sigmaD >= m.fy) return lt;
    // The strong over the weak second moment: lambda0 is the slenderness of the compressed flange.
    const double lambda0 = length / h * std::sqrt(4.0 * s.Iy / (BC * s.Iz) * (1.0 - lt.sigmaD / m.fy));
    const double k0 = BucklingCoefficient(m.fy, kPi * kPi * m.E / (lambda0 * lambda0));
    lt.kd = k0 / (1.0 + lt.sigmaD / m.fy * (k0 - 1.0));
    return lt;
}

}  // namespace

LateralTorsional LateralTorsionalCoefficient(const Section& s, const Material& m, double length, double psi, double c2, double zg) {
    return Coefficient(s, m, length, MomentFactorC(psi), c2, zg);
}

LateralTorsional LateralTorsionalCoefficientOfC(const Section& s, const Material& m, double length, double C, double zg) {
    return Coefficient(s, m, length, C, kLoadPositionFactor * C, zg);
}

Check Stress(const Section& s, const Material& m, const Forces& f) {
    const double axial = std::abs(f.N) / s.A;
    const double bending = std::abs(f.My) / s.Wely + (s.Welz > 0.0 ? std::abs(f.Mz) / s.Welz : 0.0);
    return {Ratio(axial + bending, m.fy), "CM66 3,1 / 3,2", {{"sigma,N", axial, Quantity::Stress}, {"sigma,M", bending, Quantity::Stress}}};
}

Check Compression(const Section& s, const Material& m, const MemberData& member, const Forces& f) {
    const double sigma = std::max(-f.N, 0.0) / s.A;
    const double sk = std::min(CriticalStress(m, s, s.Iy, member.Lcry), CriticalStress(m, s, s.Iz, member.Lcrz));
    const double k = BucklingCoefficient(m.fy, sk);
    return {Ratio(k * sigma, m.fy), "CM66 13,411", {{"sigma", sigma, Quantity::Stress}, {"sigma,k", sk, Quantity::Stress}, {"k", k}}};
}

Check BendingAndCompression(const Section& s, const Material& m, const MemberData& member, const Forces& f) {
    const double sigma = std::max(-f.N, 0.0) / s.A;
    const double sigmaFy = std::abs(f.My) / s.Wely;
    const double sigmaFz = s.Welz > 0.0 ? std::abs(f.Mz) / s.Welz : 0.0;
    const double skY = CriticalStress(m, s, s.Iy, member.Lcry);
    const double skZ = CriticalStress(m, s, s.Iz, member.Lcrz);
    // The compression buckles in the weaker plane (k1); each moment is amplified by the buckling
    // of its own plane of bending (kf).
    const auto muOf = [&](double sk) { return sigma > 0.0 ? sk / sigma : std::numeric_limits<double>::infinity(); };
    const double mu = muOf(std::min(skY, skZ));
    if (mu <= kLowestMu) {
        return {std::numeric_limits<double>::infinity(), "CM66 13,51 (sigma,k / sigma at most 1.3: the member buckles)",
                {{"sigma", sigma, Quantity::Stress}, {"sigma,k", std::min(skY, skZ), Quantity::Stress}, {"mu", mu}}};
    }
    const auto amplified = [](double factor(double), double muPlane) { return std::isfinite(muPlane) ? factor(muPlane) : 1.0; };
    const double k1 = amplified(K1, mu);
    const double kfY = amplified(Kf, muOf(skY));
    const double kfZ = amplified(Kf, muOf(skZ));
    // A transverse load between the restraints (C2 set) takes C of its diagram when the diagram is
    // known; end moments alone C of their ratio.
    const bool loaded = member.C2 > 0.0 && member.diagramLT.largest > 0.0;
    const LateralTorsional lt =
        loaded ? LateralTorsionalCoefficientOfC(s, m, member.Llt, MomentFactorC(member.diagramLT), member.loadHeight)
               : LateralTorsionalCoefficient(s, m, member.Llt, member.psiLT, member.C2, member.loadHeight);
    const double stress = k1 * sigma + lt.kd * (kfY * sigmaFy + kfZ * sigmaFz);
    Values values;
    values.Append({{"sigma", sigma, Quantity::Stress}, {"sigma,f,y", sigmaFy, Quantity::Stress},
                                 {"sigma,f,z", sigmaFz, Quantity::Stress}});
    if (std::isfinite(mu)) {
        values.Append({{"sigma,k,y", skY, Quantity::Stress}, {"sigma,k,z", skZ, Quantity::Stress}, {"mu", mu},
                                     {"k1", k1}, {"kf,y", kfY}, {"kf,z", kfZ}});
    }
    values.Append({{"B", lt.B}, {"C", lt.C}, {"sigma,d", lt.sigmaD, Quantity::Stress}, {"kd", lt.kd}});
    return {Ratio(stress, m.fy), "CM66 13,51 / 13,6", values};
}

Check Shear(const Section& s, const Material& m, const Forces& f) {
    const double tauZ = s.Avz > 0.0 ? std::abs(f.Vz) / s.Avz : 0.0;
    const double tauY = s.Avy > 0.0 ? std::abs(f.Vy) / s.Avy : 0.0;
    const double tau = std::max(tauZ, tauY);
    return {Ratio(1.54 * tau, m.fy), "CM66 3,3", {{"tau", tau, Quantity::Stress}}};
}

}  // namespace steel::Cm66
