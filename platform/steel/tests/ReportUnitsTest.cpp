#include "platform/steel/Cm66.h"
#include "platform/steel/Ec3.h"
#include "platform/steel/Serviceability.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/steel/tests/Sections.h"

using namespace steel;
using steel::fixtures::Ipe300;

namespace {

ReportedValue Reported(const Check& check, const std::string& name) {
    for (const Value& v : check.values) {
        if (v.name == name) return InReportUnits(v);
    }
    ADD_FAILURE() << "no value " << name;
    return {};
}

}  // namespace

// The design report prints each check's intermediate values as an engineer writes them: the CM66
// worked hand calculation of docs/design.md in MPa, an EC3 resistance in kN and kN.m, a buckling
// length in m, a displacement against its limit in mm, ratios and factors bare. A value that its
// check leaves without a quantity would print in Pa or N with nothing to say so.
TEST(ReportUnits, IntermediateValuesReadInEngineersUnits) {
    const Material s235;
    const MemberData member{6.0, 6.0, 6.0, 6.0, 1, 1, 0};
    const Forces forces{-100e3, 0, 0, 40e3, 0};
    const Check cm66 = Cm66::BendingAndCompression(Ipe300(), s235, member, forces);
    const Check buckling = Ec3::FlexuralBuckling(Ipe300(), s235, member, forces, false, 1);
    const Check lateral = Ec3::LateralTorsionalBuckling(Ipe300(), s235, member, forces, 1);
    const Check drift = Serviceability::Limit(0.04626, 6.0, 150, "drift");
    // The interaction names the forces and the resistances it compares: N,Rk = A fy of an IPE 300.
    const Check interaction = Ec3::BendingAndCompression(Ipe300(), s235, member, forces, 1);
    const struct {
        const Check& check;
        const char* name;
        double value;
        const char* unit;
    } cases[] = {
        {cm66, "sigma", 18.58, "MPa"},      {cm66, "sigma,f,y", 71.80, "MPa"},   {cm66, "sigma,d", 102.11, "MPa"},
        {cm66, "kd", 1.2195, ""},           {buckling, "Lcr", 6.0, "m"},       {buckling, "N,Ed", 100.0, "kN"},
        {lateral, "My,Ed", 40.0, "kN.m"},   {drift, "displacement", 46.26, "mm"}, {drift, "L/n", 40.0, "mm"},
        {interaction, "N,Ed", 100.0, "kN"}, {interaction, "My,Ed", 40.0, "kN.m"}, {interaction, "N,Rk", 1264.5, "kN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReportedValue shown = Reported(c.check, c.name);
        EXPECT_NEAR(shown.value, c.value, 0.002 * c.value);
        EXPECT_EQ(shown.unit, c.unit);
    }
    const Check shear = Ec3::ShearZ(Ipe300(), s235, {0, 0, 100e3, 0, 0});
    EXPECT_EQ(Reported(shear, "Avz").unit, "cm2");
    EXPECT_NEAR(Reported(shear, "Avz").value, 25.68, 0.01);
}

// The rounding noise of the analysis is no action: forces below a millionth of the section's
// resistance and displacements below a millionth of their limit count as zero, larger ones stay.
TEST(ReportUnits, NoiseIsNoAction) {
    const Material s235;
    const Forces noise{-1e-6, 1e-6, -1e-6, 1e-6, -1e-6};
    const Forces kept = WithoutNoise(noise, Ipe300(), s235);
    for (double value : {kept.N, kept.Vy, kept.Vz, kept.My, kept.Mz}) EXPECT_EQ(value, 0.0);
    const Forces small{-2.0, 2.0, -2.0, 1.0, -1.0};  // above 1.26 N and 0.131 N.m, the millionths of A fy and Wel,y fy
    const Forces real = WithoutNoise(small, Ipe300(), s235);
    EXPECT_EQ(real.N, -2.0);
    EXPECT_EQ(real.Vz, -2.0);
    EXPECT_EQ(real.My, 1.0);
    EXPECT_EQ(real.Mz, -1.0);

    // The noise of a member that carries much grows with it: below a millionth of the member's
    // largest force or moment a component is noise even above a millionth of the resistance.
    // A member of an IPE 300 that carries 3000 kN of shear somewhere (largest force) and 800 kN.m
    // (largest moment): 2 N and 0.5 N.m are below 3 N and 0.8 N.m; 4 N and 1 N.m stay.
    LargestForces heavy;
    heavy.Include({-10e3, 0, 3000e3, 800e3, 0});
    heavy.Include({5e3, 0, -100e3, -200e3, 20e3});
    EXPECT_EQ(heavy.force, 3000e3);
    EXPECT_EQ(heavy.moment, 800e3);
    const Forces inHeavy = WithoutNoise(small, Ipe300(), s235, heavy);
    for (double value : {inHeavy.N, inHeavy.Vy, inHeavy.Vz}) EXPECT_EQ(value, 0.0);
    EXPECT_EQ(inHeavy.My, 1.0);
    const Forces keptInHeavy = WithoutNoise({-4.0, 0, 0, 0.5, -1.0}, Ipe300(), s235, heavy);
    EXPECT_EQ(keptInHeavy.N, -4.0);
    EXPECT_EQ(keptInHeavy.My, 0.0);
    EXPECT_EQ(keptInHeavy.Mz, -1.0);

    const Check still = Serviceability::Limit(1e-15, 6.0, 200, "deflection");
    EXPECT_EQ(still.ratio, 0.0);
    EXPECT_EQ(Reported(still, "displacement").value, 0.0);
    EXPECT_GT(Serviceability::Limit(1e-6, 6.0, 200, "deflection").ratio, 0.0);
}
