#include "RoofFixture.h"

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

// Every node and bar of a table of generated buildings, as the host holds them, against a digest
// taken when the generator was known to be right: work on the generator's speed must not move a
// node, renumber a bar or change a label. A change of what the generator builds changes digests on
// purpose; the failure prints the new ones, and with ZORVAN_MODEL_DUMP set to a folder the full
// listing of each model is written there to compare before and after.
struct FingerprintedBuilding;

class ModelFingerprintTest : public RoofTest, public ::testing::WithParamInterface<FingerprintedBuilding> {
public:
    void Portal() {}
    void PortalWithEveryPart() { EveryFramePart(); }
    void ThreeBays() {
        SetInt("BayCount", 3, false);
        Building(5);
        EveryFramePart();
    }
    void SinglePitch() {
        Building(4);
        SetBool("SinglePitchRoof", true);
        SetBool("SymetricFrame", false);
        SetDouble("RightColumnHeight", 7);
    }
    void Braced() { BracedBuilding(3, 7, 4, kEveryBracing); }
    void BracedTruss() {
        BracedBuilding(2, 6, 4, kEveryBracing);
        TrussRoof(3, 8);
    }
    void TrussWithGables() {
        Building(4);
        TrussRoof(2, 6);
        SetBool("MomentsReleased", true);
        GableFrames();
    }

protected:
    // Ten bays' worth of the members that join frames (BracedBuilding): purlins, eaves and ridge
    // beams, and the wall and roof bracing of every kind below.
    static inline const std::vector<std::pair<const char*, int16_t>> kEveryBracing = {
        {"WallBracingType1", 7}, {"WallBracingType2", 2}, {"WallBracingType3", 4}, {"WallBracingType4", 1},
        {"WallBracingType5", 8}, {"WallBracingType6", 3}, {"RoofBracing1", 1},     {"RoofBracing2", 2},
        {"RoofBracing3", 1}};
    void EveryFramePart() {
        for (const char* name : {"LeftSlab", "RightSlab", "LeftEaves", "RightEaves", "Cantilever", "LeftAcroterium",
                                 "RightAcroterium"}) {
            SetBool(name, true);
        }
    }
    void GableFrames() {
        SetText("FrameType", "Type 3");
        SetBool("FrontEqualsBack", true);
        SetDouble("OFBasement", 0.5);
        SetText("OuterFrameProfile1", "HEA 140");
    }

    // A double exact to the bit, as printf's %a writes it in the "C" locale ("0x1.8p+1"), whatever
    // the process's locale.
    static std::string Hex(double value) {
        char digits[64];
        const auto [end, error] = std::to_chars(digits, digits + sizeof digits, std::abs(value), std::chars_format::hex);
        EXPECT_EQ(error, std::errc());
        return std::string(std::signbit(value) ? "-0x" : "0x") + std::string(digits, end);
    }

    // Nodes and bars with every value a view or an engine reads, numbers exact to the bit.
    std::string Listing() const {
        std::string text;
        for (int32_t n : Model().Selections().All(host::SelectionKind::Nodes).Numbers()) {
            const host::Node node = Model().Nodes().Get(n);
            text += "node " + std::to_string(n) + " " + Hex(node.X()) + " " + Hex(node.Y()) + " " + Hex(node.Z()) + " " +
                    node.SupportName() + "\n";
        }
        for (int32_t n : Model().Selections().All(host::SelectionKind::Bars).Numbers()) {
            const host::Bar bar = Model().Bars().Get(n);
            text += "bar " + std::to_string(n) + " " + std::to_string(bar.StartNode().Number()) + " " +
                    std::to_string(bar.EndNode().Number()) + " " + Hex(bar.Gamma()) + " " + (bar.IsTruss() ? "1" : "0") +
                    " [" + bar.BracketName(true) + "|" + bar.BracketName(false) + "]";
            for (int32_t kind : {host::LabelKind::Section, host::LabelKind::Release, host::LabelKind::Offset,
                                 host::LabelKind::Material, host::LabelKind::MemberType}) {
                text += " " + bar.LabelName(kind) + "/" + std::to_string(bar.LabelExtra(kind));
            }
            text += "\n";
        }
        return text;
    }

    static uint64_t Digest(const std::string& text) {
        uint64_t hash = 14695981039346656037ull;  // FNV-1a
        for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
        return hash;
    }
};

struct FingerprintedBuilding {
    const char* name;
    void (ModelFingerprintTest::*fill)();
    TypeOfStructure kind;  // a sub-model is cut out of the 3D building
    uint64_t digest;
};

TEST_P(ModelFingerprintTest, GeneratedModelsStayNodeForNodeAndBarForBar) {
    const FingerprintedBuilding& building = GetParam();
    (this->*building.fill)();
    Generate(building.kind == str2DFrame ? str2DFrame : str3D);
    if (building.kind == str2DPurling || building.kind == str2DBracing) {
        ASSERT_TRUE(ModGeometry::FinishStructure(building.kind));
    }
    ASSERT_GT(BarCount(), 0);
    const std::string listing = Listing();
    if (const char* folder = std::getenv("ZORVAN_MODEL_DUMP")) {
        std::FILE* out = std::fopen((std::string(folder) + "/" + building.name + ".txt").c_str(), "w");
        ASSERT_NE(out, nullptr);
        std::fputs(listing.c_str(), out);
        std::fclose(out);
    }
    EXPECT_EQ(Digest(listing), building.digest) << std::hex << "0x" << Digest(listing) << " for " << building.name;
}

// The size hint the structure cache gets before the geometry pass: far off, it either wastes memory
// or leaves the cache growing step by step.
TEST_P(ModelFingerprintTest, SizeEstimateLiesWithinAFactorOfTwoOfTheModel) {
    const FingerprintedBuilding& building = GetParam();
    (this->*building.fill)();
    Generate(building.kind == str2DFrame ? str2DFrame : str3D);  // the building a sub-model is cut from
    const ModGeometry::ModelSize estimate = ModGeometry::EstimateModelSize(Params);
    const auto nodes = static_cast<int64_t>(Model().Nodes().Count());
    const auto bars = static_cast<int64_t>(BarCount());
    EXPECT_LE(estimate.nodes, 2 * nodes) << building.name;
    EXPECT_GE(2 * estimate.nodes, nodes) << building.name;
    EXPECT_LE(estimate.bars, 2 * bars) << building.name;
    EXPECT_GE(2 * estimate.bars, bars) << building.name;
}

using T = ModelFingerprintTest;
const FingerprintedBuilding kBuildings[] = {
    {"portal", &T::Portal, str2DFrame, 0x72fc01946979eac2},
    {"portal_every_part", &T::PortalWithEveryPart, str2DFrame, 0x6ca36437e65c26ca},
    {"three_bays", &T::ThreeBays, str3D, 0xab23c7a8f6845142},
    {"single_pitch", &T::SinglePitch, str3D, 0xbe93d53b0ce85748},
    {"braced", &T::Braced, str3D, 0x61e9cc5b24b32fd3},
    {"braced_truss", &T::BracedTruss, str3D, 0x37cf9cea7ec3841b},
    {"truss_gables", &T::TrussWithGables, str3D, 0x6e6405e25b43c7df},
    {"purlin_model", &T::Braced, str2DPurling, 0x5567dfce1ecad278},
    {"bracing_model", &T::Braced, str2DBracing, 0x5d184965b9601d5},
};
INSTANTIATE_TEST_SUITE_P(Buildings, ModelFingerprintTest, ::testing::ValuesIn(kBuildings),
                         [](const ::testing::TestParamInfo<FingerprintedBuilding>& info) {
                             return std::string(info.param.name);
                         });
