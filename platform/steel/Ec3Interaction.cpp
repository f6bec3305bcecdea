#include "platform/steel/Ec3.h"

#include <algorithm>
#include <cmath>

// The interaction of compression and bending in a member (EN 1993-1-1 6.3.3): the factors of
// Annex B and of Annex A.

namespace steel::Ec3 {

double Cm(double psi, bool sway) { return sway ? 0.9 : std::max(0.6 + 0.4 * psi, 0.4); }

Interaction AnnexB(const InteractionInput& in) {
    Interaction r;
    const double nY = in.n / (in.chiY * in.nRk / kGammaM1);
    const double nZ = in.n / (in.chiZ * in.nRk / kGammaM1);
    r.cmy = Cm(in.psiY, in.swayY);
    r.cmz = Cm(in.psiZ, in.swayZ);
    r.cmLT = Cm(in.psiLT, false);
    if (in.plastic) {  // Table B.1 and B.2, classes 1 and 2
        r.kyy = r.cmy * std::min(1.0 + (in.lambdaY - 0.2) * nY, 1.0 + 0.8 * nY);
        r.kzz = r.cmz * std::min(1.0 + (2.0 * in.lambdaZ - 0.6) * nZ, 1.0 + 1.4 * nZ);
        r.kyz = 0.6 * r.kzz;
        r.kzy = in.torsional ? std::max(1.0 - 0.1 * in.lambdaZ * nZ / (r.cmLT - 0.25), 1.0 - 0.1 * nZ / (r.cmLT - 0.25))
                             : 0.6 * r.kyy;
        if (in.torsional && in.lambdaZ < 0.4) r.kzy = std::min(0.6 + in.lambdaZ, r.kzy);
    } else {  // class 3
        r.kyy = r.cmy * std::min(1.0 + 0.6 * in.lambdaY * nY, 1.0 + 0.6 * nY);
        r.kzz = r.cmz * std::min(1.0 + 0.6 * in.lambdaZ * nZ, 1.0 + 0.6 * nZ);
        r.kyz = r.kzz;
        r.kzy = in.torsional ? std::max(1.0 - 0.05 * in.lambdaZ * nZ / (r.cmLT - 0.25), 1.0 - 0.05 * nZ / (r.cmLT - 0.25))
                             : 0.8 * r.kyy;
    }
    r.eq61 = nY + r.kyy * in.my / (in.chiLT * in.myRk / kGammaM1) + r.kyz * in.mz / (in.mzRk / kGammaM1);
    r.eq62 = nZ + r.kzy * in.my / (in.chiLT * in.myRk / kGammaM1) + r.kzz * in.mz / (in.mzRk / kGammaM1);
    return r;
}

namespace {

// Cmi,0 of Table A.2 for a linear diagram of end ratio psi, bounded from below by 1 - NEd/Ncr,i
// (the French national choice) and, in a plane that sways, by the 0.9 of Table B.3.
double Cm0(double psi, double nOverNcr, bool sway) {
    const double cm0 = std::max(0.79 + 0.21 * psi + 0.36 * (psi - 0.33) * nOverNcr, 1.0 - nOverNcr);
    return sway ? std::max(cm0, 0.9) : cm0;
}

// The factors of Annex A for one pair Cmy, CmLT (Table A.1), each the largest of the readings
// docs/design.md lists.
Interaction AnnexAFactors(const InteractionInput& in, double cmy, double cmz, double cmLT, double muY, double muZ) {
    Interaction r;
    r.cmy = cmy;
    r.cmz = cmz;
    r.cmLT = cmLT;
    const double ampY = 1.0 / (1.0 - in.n / in.ncrY);
    const double ampZ = 1.0 / (1.0 - in.n / in.ncrZ);
    // kyy with mu,y or without it (<= 1): the larger.
    const double muYyy = std::max(muY, 1.0);
    if (!in.plastic) {  // class 3: elastic, no Cij
        r.kyy = cmy * cmLT * muYyy * ampY;
        r.kyz = cmz * muY * ampZ;
        r.kzy = cmy * cmLT * muZ * ampY;
        r.kzz = cmz * muZ * ampZ;
        return r;
    }
    const double npl = in.n / (in.nRk / kGammaM0);
    const double lmax = std::max(in.lambdaY, in.lambdaZ);
    const double wy = in.wy;
    const double wz = in.wz;
    const double l0 = in.lambda0;
    const double l0sq = l0 * l0;
    // The moment terms of bLT to eLT; Mpl,Rd = W fy / gammaM0 of classes 1 and 2.
    const double mplyRd = in.myRk / kGammaM0;
    const double mplzRd = in.mzRk / kGammaM0;
    const double my = in.my / (cmy * in.chiLT * mplyRd);
    const double mz = in.mz / (cmz * mplzRd);
    const double lz4 = std::pow(in.lambdaZ, 4);
    const double bLT = 0.5 * in.aLT * l0sq * in.my * in.mz / (in.chiLT * mplyRd * mplzRd);
    const double cLT = 10.0 * in.aLT * l0sq / (5.0 + lz4) * my;
    // dLT, eLT with lambda,0 or lambda,0^2: the larger.
    const double l0dLT = std::max(l0, l0sq) / (0.1 + lz4);
    const double dLT = 2.0 * in.aLT * l0dLT * my * mz;
    const double eLT = 1.7 * in.aLT * l0dLT * my;
    const double cmy2 = cmy * cmy;
    const double cmz2 = cmz * cmz;
    const double cyy = std::max(1.0 + (wy - 1.0) * ((2.0 - 1.6 / wy * cmy2 * lmax - 1.6 / wy * cmy2 * lmax * lmax) * npl - bLT),
                                in.welyOverWply);
    // The lower bounds of Cyz and Czy, with the square root of the w ratio or the ratio itself:
    // the smaller.
    const double rzy = wz / wy;
    const double boundYz = 0.6 * std::min(std::sqrt(rzy), rzy) * in.welzOverWplz;
    const double ryz = wy / wz;
    const double boundZy = 0.6 * std::min(std::sqrt(ryz), ryz) * in.welyOverWply;
    const double cyz = std::max(1.0 + (wz - 1.0) * ((2.0 - 14.0 * cmz2 * lmax * lmax / std::pow(wz, 5)) * npl - cLT), boundYz);
    // Czy over wy^5 or wz^5: the smaller power.
    const double w5 = std::pow(std::min(wy, wz), 5);
    const double czy = std::max(1.0 + (wy - 1.0) * ((2.0 - 14.0 * cmy2 * lmax * lmax / w5) * npl - dLT), boundZy);
    // Czz with eLT subtracted after the term in npl or inside it: the smaller.
    const double zzBracket = 2.0 - 1.6 / wz * cmz2 * lmax - 1.6 / wz * cmz2 * lmax * lmax;
    const double czz = std::max(1.0 + (wz - 1.0) * std::min(zzBracket * npl - eLT, (zzBracket - eLT) * npl), in.welzOverWplz);
    r.kyy = cmy * cmLT * muYyy * ampY / cyy;
    r.kyz = cmz * muY * ampZ / cyz * 0.6 * std::sqrt(rzy);
    r.kzy = cmy * cmLT * muZ * ampY / czy * 0.6 * std::sqrt(ryz);
    r.kzz = cmz * muZ * ampZ / czz;
    return r;
}

}  // namespace

bool AnnexAApplies(const Section& s) { return s.shape != Shape::Channel && s.shape != Shape::Angle; }

Interaction AnnexA(const InteractionInput& in) {
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    Interaction r;
    // Lateral-torsional terms: the torsional critical force of the two readings (Ncr,T or the
    // flexural-torsional one, the lower of Ncr,T and Ncr,z of a doubly symmetric section).
    const double ncrT = in.torsional ? std::min(in.ncrT, in.ncrZ) : kInfinity;
    if (in.n >= in.ncrY || in.n >= in.ncrZ || (in.torsional && in.aLT > 0.0 && in.n >= ncrT)) {
        // The compression reaches an elastic critical force: the member buckles.
        r.eq61 = r.eq62 = kInfinity;
        return r;
    }
    const double nY = in.n / in.ncrY;
    const double nZ = in.n / in.ncrZ;
    const double muY = (1.0 - nY) / (1.0 - in.chiY * nY);
    const double muZ = (1.0 - nZ) / (1.0 - in.chiZ * nZ);
    const double cmy0 = Cm0(in.psiY, nY, in.swayY);
    const double cmz0 = Cm0(in.psiZ, nZ, in.swayZ);
    // The lateral-torsional terms come in when lambda,0 exceeds 0.2 sqrt(C1) times the fourth root
    // of (1 - N/Ncr,z)(1 - N/Ncr,T); with the two readings of the torsional force the bound may fall
    // on either side of lambda,0, and then both cases are computed.
    bool on = false;
    bool off = true;
    double cmyOn = cmy0;
    double cmLTOn = 1.0;
    if (in.torsional && in.aLT > 0.0) {
        const double nT = in.n / ncrT;
        const double boundHigh = 0.2 * std::sqrt(in.c1) * std::pow((1.0 - nZ) * (1.0 - in.n / in.ncrT), 0.25);
        const double boundLow = 0.2 * std::sqrt(in.c1) * std::pow((1.0 - nZ) * (1.0 - nT), 0.25);
        on = in.lambda0 > boundLow;
        off = in.lambda0 <= boundHigh;
        // epsilon,y = My/N A/Wel,y; Cmy = Cmy,0 + (1 - Cmy,0) sqrt(eps) aLT / (1 + sqrt(eps) aLT).
        const double epsilonY = in.n > 0.0 ? in.my / in.n * in.areaOverWely : kInfinity;
        const double t = std::sqrt(epsilonY) * in.aLT;
        cmyOn = cmy0 + (1.0 - cmy0) * (std::isinf(t) ? 1.0 : t / (1.0 + t));
        // CmLT = Cmy^2 aLT / sqrt((1 - N/Ncr,z)(1 - N/Ncr,T)) >= 1, with the lower torsional force.
        cmLTOn = std::max(1.0, cmyOn * cmyOn * in.aLT / std::sqrt((1.0 - nZ) * (1.0 - nT)));
    }
    if (on) r = AnnexAFactors(in, cmyOn, cmz0, cmLTOn, muY, muZ);
    if (off) {
        const Interaction o = AnnexAFactors(in, cmy0, cmz0, 1.0, muY, muZ);
        if (!on) {
            r = o;
        } else {
            r.cmy = std::max(r.cmy, o.cmy);
            r.cmLT = std::max(r.cmLT, o.cmLT);
            r.kyy = std::max(r.kyy, o.kyy);
            r.kyz = std::max(r.kyz, o.kyz);
            r.kzy = std::max(r.kzy, o.kzy);
            r.kzz = std::max(r.kzz, o.kzz);
        }
    }
    r.eq61 = in.n / (in.chiY * in.nRk / kGammaM1) + r.kyy * in.my / (in.chiLT * in.myRk / kGammaM1) +
             r.kyz * in.mz / (in.mzRk / kGammaM1);
    r.eq62 = in.n / (in.chiZ * in.nRk / kGammaM1) + r.kzy * in.my / (in.chiLT * in.myRk / kGammaM1) +
             r.kzz * in.mz / (in.mzRk / kGammaM1);
    return r;
}

}  // namespace steel::Ec3
