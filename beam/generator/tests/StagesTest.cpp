#include "BeamFixture.h"

#include "beam/generator/BeamStages.h"

using beam::modStages::StageItem;
using Stages = std::vector<StageItem>;

using StagesTest = BeamTest;

TEST_F(StagesTest, PreviewAndStartLists) {
    const std::string geometry = "Geometry and attributes definition";
    const std::string post = "Saving files, creating drawings, documentation etc.";
    Set("SpanCount", "1");
    EXPECT_EQ(beam::modStages::PreProcessStages(Params()),
              (Stages{{1000, "Geometry", geometry}, {1101, "- Definition", geometry}, {1201, "- Attributes", geometry}}));

    Set("SpanCount", "2");
    const Stages twoSpans{{1000, "Geometry", geometry},
                          {1101, "- Definition - Bay #1", geometry},
                          {1102, "- Definition - Bay #2", geometry},
                          {1201, "- Attributes - Bay #1", geometry},
                          {1202, "- Attributes - Bay #2", geometry}};
    EXPECT_EQ(beam::modStages::PreProcessStages(Params()), twoSpans);

    Stages start = twoSpans;
    start.push_back({3000, "Calculations", "Calculations"});
    start.push_back({2000, "Postprocessing", post});
    start.push_back({4000, "Documentation", post});
    EXPECT_EQ(beam::modStages::CalculationStages(Params()), start);

    Set("Dvex", "1");
    start.insert(start.end() - 1, {2100, "PostProcess", post});
    EXPECT_EQ(beam::modStages::CalculationStages(Params()), start);
}
