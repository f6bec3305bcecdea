#include "RoofFixture.h"

#include <map>
#include <random>
#include <set>
#include <sstream>
#include <utility>

// The whole model that the generator leaves in the host, checked as an analysis would meet it: no
// two bars join the same two nodes, no bar joins a node to itself, and every node is used by a bar.
// First a table of the configurations where bars were doubled (shared column lines, eaves beams
// over eaves purlins, truss bays side by side), then random buildings over every option.

class ModelSoundnessTest : public RoofTest {
protected:
    void SetUp() override {
        RoofTest::SetUp();
        NoExtras();
    }
    // No bracing, gable frame, purlins or beams unless a test asks for them.
    void NoExtras() {
        for (int i = 1; i <= 6; ++i) SetInt("WallBracingType" + std::to_string(i), 0);
        for (int i = 1; i <= 3; ++i) SetInt("RoofBracing" + std::to_string(i), 0);
        SetDouble("WallBracingHeight1", 3);
        SetDouble("WallBracingHeight2", 3);
        SetText("FrameType", "None");
        for (const char* name : {"PurlinsAvailable", "LongitudinalBeam", "TopLongitudinalBeam", "PurlinsIsColOffset",
                                 "PurlinsIsTopOffset", "ContinousChords"}) {
            SetBool(name, false);
        }
        SetText("TrussProfile1", "IPE 200");
    }

    // What an analysis of the model would trip over, one line per fault; empty for a sound model.
    std::string ModelFaults() const {
        std::ostringstream faults;
        std::map<std::pair<int32_t, int32_t>, int32_t> joined;
        std::set<int32_t> used;
        for (const int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            const int32_t a = bar.StartNode().Number();
            const int32_t b = bar.EndNode().Number();
            used.insert(a);
            used.insert(b);
            if (a == b) faults << "bar " << n << " joins node " << a << " to itself\n";
            const auto [it, fresh] = joined.emplace(std::minmax(a, b), n);
            if (!fresh) faults << "bars " << it->second << " and " << n << " join nodes " << a << " and " << b << "\n";
        }
        for (const int32_t n : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            if (!used.contains(n)) {
                const host::Node node = Model().Nodes().Get(n);
                faults << "node " << n << " (" << node.X() << "," << node.Y() << "," << node.Z() << ") has no bar\n";
            }
        }
        return faults.str();
    }

    // A value for bay `bay`: the base parameter for bay 1, bay n's own copy otherwise.
    static std::string ForBay(int bay, const std::string& name) {
        return bay == 1 ? name : std::to_string(bay) + name;
    }
};

// Rafter and truss bays in every pairing, with and without eaves beams, purlins with column
// offsets of 0, two and three frames, and both sub-models.
TEST_F(ModelSoundnessTest, GeneratorConfigurations) {
    struct Bay {
        int16_t trussType;  // -1: rafters
    };
    std::vector<std::pair<Bay, Bay>> pairs = {{{-1}, {-1}}};
    for (int16_t t = 0; t <= 5; ++t) {
        pairs.push_back({{-1}, {t}});
        pairs.push_back({{t}, {-1}});
        pairs.push_back({{t}, {t}});
    }
    for (const auto& [first, second] : pairs) {
        for (const bool eavesBeams : {false, true}) {
            for (const bool colOffset : {false, true}) {
                for (const int16_t frames : {2, 3}) {
                    for (const TypeOfStructure kind : {str3D, str2DBracing, str2DPurling}) {
                        SCOPED_TRACE(::testing::Message() << "truss types " << first.trussType << "/" << second.trussType
                                                          << (eavesBeams ? " eaves beams" : "")
                                                          << (colOffset ? " column offsets 0" : "") << ", " << frames
                                                          << " frames, kind " << kind);
                        ResetProgram();
                        Building(frames);
                        SetInt("BayCount", 2, false);
                        PurlinsByNumber(3, 3);
                        SetBool("LongitudinalBeam", eavesBeams);
                        SetBool("PurlinsIsColOffset", colOffset);
                        SetDouble("PurlinsColOffsetLeft", 0);
                        SetDouble("PurlinsColOffsetRight", 0);
                        SetInt("RoofBracing1", 1);
                        SetInt("WallBracingType1", 1);
                        for (const auto& [bay, b] : {std::pair{1, first}, std::pair{2, second}}) {
                            SetBool(ForBay(bay, "Truss"), b.trussType >= 0);
                            if (b.trussType < 0) continue;
                            SetInt(ForBay(bay, "TrussType"), b.trussType);
                            SetDouble(ForBay(bay, "LeftPostHeight"), 1);
                            SetDouble(ForBay(bay, "RightPostHeight"), 1);
                            SetDouble(ForBay(bay, "MiddlePostHeight"), 2);
                            SetDouble(ForBay(bay, "LowerChordLift"), 0);
                            SetInt(ForBay(bay, "NumberOfFields"), 3);
                            SetInt(ForBay(bay, "NumberOfRightFields"), 3);
                            SetBool(ForBay(bay, "TopLeftDiagonals"), true);
                        }
                        Generate(kind);
                        EXPECT_EQ(ModelFaults(), "");
                    }
                }
            }
        }
    }
}

// Random buildings over every option of the generator: one or two bays, two to four frames, rafter
// and truss roofs of every type, slabs, eaves, cantilever, acroteria, gable frames of every type,
// bracing, the 3D building and the bracing model.
TEST_F(ModelSoundnessTest, RandomBuildings) {
    std::mt19937 random(20261212);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    auto chance = [&] { return pick(0, 1) == 1; };
    auto length = [&](double low, double high) {
        return low + (high - low) * std::uniform_int_distribution<int>(0, 20)(random) / 20.0;
    };
    const char* frameTypes[] = {"None", "Type 1", "Type 2", "Type 3"};

    for (int building = 0; building < 400; ++building) {
        ResetProgram();
        NoExtras();
        std::ostringstream described;
        const int bays = pick(1, 2);
        const int16_t frames = static_cast<int16_t>(pick(2, 4));
        Building(frames);
        SetInt("BayCount", static_cast<int16_t>(bays), false);
        const TypeOfStructure kind = chance() ? str3D : str2DBracing;
        described << "building " << building << ": " << bays << " bays, " << frames << " frames, kind " << kind;
        for (int bay = 1; bay <= bays; ++bay) {
            auto setB = [&](const std::string& name, bool v) {
                SetBool(ForBay(bay, name), v);
                described << " " << name << "=" << v;
            };
            auto setI = [&](const std::string& name, int v) {
                SetInt(ForBay(bay, name), static_cast<int16_t>(v));
                described << " " << name << "=" << v;
            };
            auto setD = [&](const std::string& name, double v) {
                SetDouble(ForBay(bay, name), v);
                described << " " << name << "=" << v;
            };
            auto setT = [&](const std::string& name, const std::string& v) {
                SetText(ForBay(bay, name), v);
                described << " " << name << "=" << v;
            };
            described << " | bay " << bay << ":";
            const double width = length(6, 14);
            setD("FrameWidth", width);
            setD("FrameHalfWidth", length(0.3, 0.7) * width);
            setD("LeftColumnHeight", length(4, 8));
            setD("RightColumnHeight", length(4, 8));
            setB("SymetricFrame", chance());
            setB("SinglePitchRoof", pick(0, 4) == 0);
            setD("RoofAngle", length(0, 0.3));
            const bool truss = chance();
            setB("Truss", truss);
            if (truss) {
                const int type = pick(0, 5);
                setI("TrussType", type);
                setD("LeftPostHeight", length(0.5, 1.5));
                setD("RightPostHeight", length(0.5, 1.5));
                setD("MiddlePostHeight", length(1.5, 3));
                setD("LowerChordLift", chance() ? 0 : length(0, 0.5));
                setI("NumberOfFields", pick(type == 3 ? 2 : 1, 5));
                setI("NumberOfRightFields", pick(type == 3 ? 2 : 1, 5));
                setB("TopLeftDiagonals", chance());
                setB("ContinousChords", pick(0, 3) == 0);
            }
            setB("Slab", pick(0, 3) == 0);
            setB("LeftSlab", chance());
            setB("RightSlab", chance());
            setB("LeftColSlab", chance());
            setB("RightColSlab", chance());
            setB("LeftEaves", pick(0, 3) == 0);
            setB("RightEaves", pick(0, 3) == 0);
            setB("Cantilever", pick(0, 3) == 0);
            setB("LeftAcroterium", pick(0, 3) == 0);
            setB("RightAcroterium", pick(0, 3) == 0);
            setT("FrameType", frameTypes[pick(0, 3)]);
            setB("FrontEqualsBack", chance());
            for (const char* dims : {"", "Back"}) {
                setD(std::string("OFDim1") + dims, length(0, 1.5));
                setD(std::string("OFDim2") + dims, length(0, 3));
                setD(std::string("OFDim3") + dims, length(0, 3));
                setD(std::string("OFDim4") + dims, length(0, 3));
                setD(std::string("OFBasement") + dims, length(0, 0.5));
                setI(std::string("OFNumberOfColumns1") + dims, pick(0, 3));
                setI(std::string("OFNumberOfColumns2") + dims, pick(0, 3));
            }
            setB("PurlinsAvailable", pick(0, 3) != 0);
            setB("DefineByPurlinNo", chance());
            // By spacing: one spacing or a list of them, as the dialog's list-of-lengths box holds it.
            for (const char* name : {"PurlinsEspacementLeft", "PurlinsEspacementRight"}) {
                const std::string text = chance() ? "1.5" : (pick(0, 1) == 0 ? "2 1.25" : "0.8 1.6 2.4");
                clRParameter& spacing = Parameter(ForBay(bay, name), true);
                spacing.SetUnit(UnitCode::LengthsList);
                spacing.SetStringValue(text);
                described << " " << name << "=" << text;
            }
            setI("NumberOfPurlinsLeft", pick(0, 6));
            setI("NumberOfPurlinsRight", pick(0, 6));
            setB("LongitudinalBeam", chance());
            setB("TopLongitudinalBeam", chance());
            setB("PurlinsIsColOffset", chance());
            setD("PurlinsColOffsetLeft", chance() ? 0 : length(0, 1));
            setD("PurlinsColOffsetRight", chance() ? 0 : length(0, 1));
            setB("PurlinsIsTopOffset", chance());
            setD("PurlinsTopOffsetLeft", chance() ? 0 : length(0, 1));
            setD("PurlinsTopOffsetRight", chance() ? 0 : length(0, 1));
            for (int i = 1; i <= 6; ++i) setI("WallBracingType" + std::to_string(i), pick(0, 9));
            for (int i = 1; i <= 3; ++i) setI("RoofBracing" + std::to_string(i), pick(0, 2));
            setD("WallBracingHeight1", length(1, 4));
            setD("WallBracingHeight2", length(1, 4));
        }
        SCOPED_TRACE(described.str());
        Generate(kind);
        ASSERT_EQ(ModelFaults(), "");
    }
}
