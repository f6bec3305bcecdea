#include "BeamFixture.h"

#include "platform/host/model/Results.h"

#include <cmath>

// A Start run's beam calculated by the host: two equal spans L on pinned, movable and movable
// supports, each with a whole-span dead load w (the shipped beam with its live loads off).

class EndToEndTest : public BeamTest {
protected:
    void Calculate() {
        host::CalculationEngine& engine = app->Project().CalcEngine();
        engine.GenerateModel();
        ASSERT_EQ(engine.Calculate(), 1) << engine.Message();
    }
    // The vertical reaction of a node, summed over cases.
    double ReactionZ(int32_t node, std::initializer_list<const char*> cases) const {
        double sum = 0;
        for (const char* name : cases) sum += (*Model().Results().Reaction(node, CaseNamed(name).Number()))[2];
        return sum;
    }
    static void ExpectClose(double actual, double expected) {
        EXPECT_NEAR(actual, expected, 1e-6 * std::fabs(expected)) << "expected " << expected;
    }
};

TEST_F(EndToEndTest, TwoEqualSpansUnderTheirDeadLoads) {
    const double L = 6.0;
    const double w = 5000.0;
    Set("1UniformLiveLoad", "0");
    Set("2UniformLiveLoad", "0");
    Start();
    const int32_t combinations = CodeCombinationCount();
    Calculate();

    const auto dead = {"Dead load 1", "Dead load 2"};
    ExpectClose(ReactionZ(1, dead), 3.0 / 8 * w * L);
    ExpectClose(ReactionZ(2, dead), 10.0 / 8 * w * L);
    ExpectClose(ReactionZ(3, dead), 3.0 / 8 * w * L);
    const host::Results results = Model().Results();
    const double support = results.BarForces(1, CaseNamed("Dead load 1").Number(), 1.0)->MY +
                           results.BarForces(1, CaseNamed("Dead load 2").Number(), 1.0)->MY;
    ExpectClose(support, -w * L * L / 8);

    // The self-weight cases together carry the beam's weight once.
    const double area = Model().Labels().Get(host::LabelKind::Section, "IPE 270").Section().Value(host::SectionValue::Area).doubleValue();
    const std::string steel = app->Project().Preferences().DefaultMaterialName(host::MaterialCatalog::kSteel);
    const double unitWeight = Model().Labels().Get(host::LabelKind::Material, steel).Material().unitWeight;
    const auto selfWeight = {"Self-weight1", "Self-weight2"};
    ExpectClose(ReactionZ(1, selfWeight) + ReactionZ(2, selfWeight) + ReactionZ(3, selfWeight), unitWeight * area * 2 * L);

    // The combinations exist once, not once per span.
    EXPECT_EQ(Model().Cases().CodeCombinations().Generate(), combinations);
}
