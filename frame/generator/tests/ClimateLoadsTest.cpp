#include "RoofFixture.h"

#include "platform/host/model/SnowWindGenerator.h"

// The host's snow and wind generator loads a generated 3D building through the frame descriptions
// (as the frame wizard hands them over), and the decisive-purlin search of the purlin model picks
// its purlin from those cases.
class ClimateLoadsTest : public RoofTest {
protected:
    // Columns and rafters of every frame of bay 1, the left rafter once more with the left slope's
    // purlins and the right rafter with the right slope's.
    host::FrameDescriptions Frames(int16_t frameCount) const {
        const clGeometry& bay = Bay();
        host::FrameDescriptions frames;
        frames.SetCount(frameCount);
        for (int32_t f = 0; f < frameCount; ++f) {
            host::FrameDescription& frame = frames.Frame(f + 1);
            for (tableType table : {tableElemsL, tableElemsRoofL, tableElemsRoofR, tableElemsR}) {
                for (int32_t bar : TableBars(table, f)) frame.Element(frame.Count() + 1).SetBar(bar);
            }
            const auto purlins = [&](int32_t rafter, int32_t from, int32_t to) {
                host::FrameElement& element = frame.Element(frame.Count() + 1);
                element.SetBar(rafter);
                std::vector<int32_t> bars;
                for (int32_t pos = from; pos <= to; ++pos) {
                    if (const int32_t bar = bay.getElem(tableElemsPurlins, pos, f); bar > 0) bars.push_back(bar);
                }
                element.SetPurlinCount(static_cast<int32_t>(bars.size()));
                for (size_t i = 0; i < bars.size(); ++i) element.SetPurlin(static_cast<int32_t>(i + 1), bars[i]);
            };
            purlins(bay.getElem(tableElemsRoofL, 0, f), 0, bay.PurlinNumLeft);
            purlins(bay.getElem(tableElemsRoofR, 0, f), bay.PurlinNumLeft + 1, bay.getMaxElem(tableElemsPurlins));
        }
        return frames;
    }
};

TEST_F(ClimateLoadsTest, TheDecisivePurlinComesFromTheSnowAndWindCases) {
    Building(3);
    PurlinsByNumber(3, 3);
    generator::Services().createClimLoads = [this](ParametersCollection&, bool, int16_t) {
        const host::SnowWindGenerator climate = Model().Cases().SnowWind();
        const double ridge = RidgeZ(6, 5);
        std::string contour;
        for (P p : {P{0, 0, 0}, P{0, 0, 6}, P{5, 0, ridge}, P{10, 0, 6}, P{10, 0, 0}}) contour += " " + std::to_string(NodeAt(p));
        climate.SetContour(contour);
        climate.SetLength(10);
        climate.SetSpacing(5);
        climate.Parameters().SetWindRegion("2");
        climate.Parameters().SetSnowRegion("B1");
        climate.Run();
        climate.SetFrames(Frames(3));
        return true;
    };
    Generate(str3D);
    ASSERT_FALSE(Model().Cases().SnowWind().Cases().empty());

    // Snow decides (440 Pa on plan against at most about 330 Pa of wind suction), and the purlins
    // in the middle of a slope carry twice the strip of those at the eaves and the ridge.
    int32_t bay = 0;
    int32_t pos = 0;
    ASSERT_TRUE(ModGeometry::FindDecisivePurlin(bay, pos));
    EXPECT_EQ(bay, 1);
    EXPECT_TRUE(pos == 1 || pos == 4) << pos;
}
