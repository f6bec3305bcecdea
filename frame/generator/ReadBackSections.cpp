#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/params/ParametersCollection.h"

#include <functional>
#include <optional>
#include <utility>

// After the host's design has replaced sections, every bay's profile parameters take the section
// now carried by one representative bar of their member kind, so that the dialog and the next run
// show the designed sections. A bay without a member of some kind takes the section of the first
// bay that has one.

namespace ModGeometry {

namespace {

struct ProfileRow {
    const char* baseName;
    tableType tbl;
};

// The profile parameters and the bar table each is read from.
constexpr ProfileRow kProfileRows[] = {
    {"Profile1", tableElemsL},
    {"Profile2", tableElemsR},
    {"Profile3", tableElemsRoofL},
    {"Profile4", tableElemsRoofR},
    {"CantileverProfile", tableElemsCanti},
    {"LeftEavesProfile", tableElemsEavesL},
    {"RightEavesProfile", tableElemsEavesR},
    {"LeftSlabProfile", tableElemsSlabBeamL},
    {"RightSlabProfile", tableElemsSlabBeamR},
    {"LeftSlabColProfile", tableElemsSlabColL},
    {"RightSlabColProfile", tableElemsSlabColR},
    {"LeftAcroteriumProfile", tableElemsAcrotL},
    {"RightAcroteriumProfile", tableElemsAcrotR},
};

int32_t FirstOfKindInBay(tableType tbl, int32_t bay) {
    const clGeometry* geom = GetBayGeometry(bay);
    return geom ? GetFirstElemOfKind(tbl, *geom) : 0;
}

// The representative bars of one member kind, given by the bar a bay has of its own (0 for none).
// The fallback (the first bay that has one) is worked out at most once, so that reading every bay
// walks each bay's table a bounded number of times even when no bay has that kind.
class KindBars {
public:
    using OwnBar = std::function<int32_t(int32_t bay)>;
    explicit KindBars(OwnBar own) : own_(std::move(own)) {}
    explicit KindBars(tableType tbl) : own_([tbl](int32_t bay) { return FirstOfKindInBay(tbl, bay); }) {}

    int32_t Of(int32_t bay) {
        if (const int32_t bar = own_(bay); bar > 0) return bar;
        if (!fallback_) fallback_ = FirstOfAnyBay();
        return *fallback_;
    }

private:
    int32_t FirstOfAnyBay() const {
        for (int32_t bay = 1; bay <= state().gBayCount; ++bay) {
            if (const int32_t bar = own_(bay); bar > 0) return bar;
        }
        return 0;
    }

    OwnBar own_;
    std::optional<int32_t> fallback_;
};

bool FullWidthSlab(ParametersCollection& Params, int32_t bay) {
    const int16_t current = Params.mBay;
    Params.mBay = static_cast<int16_t>(bay);
    const bool full = generator::ReadBool(Params, "Slab");
    Params.mBay = current;
    return full;
}

// A full-width slab is described by the right slab profile, which all its beams carry; without a
// slab column on each side it has no beam in the right slab beam table, so its first beam stands
// for it.
KindBars RightSlabBars(ParametersCollection& Params) {
    return KindBars([&Params](int32_t bay) {
        const int32_t bar = FirstOfKindInBay(tableElemsSlabBeamR, bay);
        if (bar > 0 || !FullWidthSlab(Params, bay)) return bar;
        return FirstOfKindInBay(tableElemsSlabBeam, bay);
    });
}

KindBars BarsOfRow(ParametersCollection& Params, const ProfileRow& row) {
    return row.tbl == tableElemsSlabBeamR ? RightSlabBars(Params) : KindBars(row.tbl);
}

// The parameter takes the section of the bar, marked computed so that the dialog shows it instead
// of the text typed last.
void CopyBarSection(ParametersCollection& Params, const std::string& name, int32_t bar) {
    if (bar <= 0) return;
    const std::string sect = RKalvo::GetBarSectionName(bar);
    if (sect.empty()) return;
    clRParameter* par = Params.Item(name);
    if (!par) return;
    par->SetValue4(sect);
    par->SetCalculatedValue(true);
}

std::string BayParamName(int32_t bay, const char* baseName) { return std::to_string(bay) + baseName; }

}  // namespace

clGeometry* GetBayGeometry(int32_t bay) { return BayGeom(bay); }

int32_t GetFirstElemOfKind(tableType tbl, const clGeometry& geom) {
    const int32_t highest = geom.getMaxElem(tbl);
    for (int32_t fr = 0; fr < state().gFrameCount; ++fr) {
        for (int32_t pos = 0; pos <= highest; ++pos) {
            if (const int32_t bar = geom.getElem(tbl, pos, fr); bar > 0) return bar;
        }
    }
    return 0;
}

int32_t FindElemOfKind(tableType tbl, int32_t bay) { return KindBars(tbl).Of(bay); }

void ReadProfileParam(ParametersCollection& Params, int32_t bay, const std::string& name, tableType tbl) {
    CopyBarSection(Params, name, FindElemOfKind(tbl, bay));
}

bool ReadDesignedProfiles(ParametersCollection& Params) {
    const int16_t bayCount = generator::ReadInt(Params, "BayCount");
    for (const ProfileRow& row : kProfileRows) {
        KindBars bars = BarsOfRow(Params, row);
        for (int32_t bay = 1; bay <= bayCount; ++bay) {
            CopyBarSection(Params, BayParamName(bay, row.baseName), bars.Of(bay));
        }
    }
    generator::Services().refreshDialog();
    return true;
}

}  // namespace ModGeometry
