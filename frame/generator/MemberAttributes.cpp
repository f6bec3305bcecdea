#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include "platform/core/Strings.h"

#include <optional>

// The sections of a bay's members. In the column-info pass only the column lines learn their
// sections (the merge of shared lines keeps the larger); in the geometry pass every bar table gets
// its section through the structure cache, and the section given is recorded per table code for
// the design groups.

using generator::ReadBool;

bool clGeometry::SetTableSection(int32_t table, int16_t pos, int16_t n, const std::string& name,
                                 ParametersCollection& Params, tableType tt, bool isSectName) {
    const std::string sect = core::Trim(isSectName ? name : generator::ReadText(Params, name));
    if (sect.empty()) return true;
    int16_t frames = n;
    const bool given = RKalvo::SetBarsSection(OwnBars(table), pos, frames, sect);
    // Recorded also when the host does not hold the section: the design groups name it.
    SetFamilySect(tt, sect);
    return given;
}

void clGeometry::SetFamilySect(tableType tt, const std::string& sect) {
    if (!sect.empty() && tt >= tableNothing && tt <= tableEleMax) familySect[static_cast<size_t>(tt)] = sect;
    generator::Services().setTypeSect(tt, sect);
}

bool clGeometry::AssignProfiles(ParametersCollection& Params) {
    // The right column and rafter repeat the left ones when the design groups span the bays, or on
    // a symmetric double-pitch roof.
    const bool sameAsLeft =
        ReadBool(Params, "OtherGroups") || (ReadBool(Params, "SymetricFrame") && !singlePitch);
    const std::string rightColumn = sameAsLeft ? "Profile1" : "Profile2";
    const std::string rightRafter = sameAsLeft ? "Profile3" : "Profile4";

    if (isColumnInfo) {
        colL.addSect("Profile1", Params);
        colR.addSect(rightColumn, Params);
        colL.addSectA("LeftAcroteriumProfile", Params);
        colR.addSectA("RightAcroteriumProfile", Params);
        return true;
    }

    const int16_t N = ModGeometry::state().gFrameCount;
    // Every position 0 .. count at once (a negative position names a run from 0): one walk of the
    // table frame by frame, the order it is stored in, instead of a walk across the frames per
    // position.
    auto eachPosition = [&](int32_t table, const std::string& name, tableType tt, bool isSectName) {
        if (Count(table) < 0) return;
        SetTableSection(table, static_cast<int16_t>(-Count(table) - 1), N, name, Params, tt, isSectName);
    };
    auto wholeTable = [&](int32_t table, const std::string& name, tableType tt) {
        if (Count(table) > 0) SetTableSection(table, static_cast<int16_t>(-Count(table)), N, name, Params, tt, false);
    };

    if (colL.addAttrib) eachPosition(tableElemsL, colL.sect, tableElemsL, true);
    if (colR.addAttrib) eachPosition(tableElemsR, colR.sect, tableElemsR, true);
    SetTableSection(tableElemsRoofL, 0, N, "Profile3", Params, tableElemsRoofL, false);
    if (!singlePitch) SetTableSection(tableElemsRoofR, 0, N, rightRafter, Params, tableElemsRoofL, false);
    SetTableSection(tableElemsSlab, 0, N, "LeftSlabColProfile", Params, tableElemsSlabCol, false);
    SetTableSection(tableElemsSlab, 1, N, "RightSlabColProfile", Params, tableElemsSlabCol, false);
    if (ReadBool(Params, "LeftSlab") && !ReadBool(Params, "Slab")) {
        SetTableSection(tableElemsSlab, 2, N, "LeftSlabProfile", Params, tableElemsSlab, false);
        SetTableSection(tableElemsSlab, 3, N, "RightSlabProfile", Params, tableElemsSlab, false);
    } else {
        for (const int16_t pos : {2, 4, 5, 3}) {
            SetTableSection(tableElemsSlab, pos, N, "RightSlabProfile", Params, tableElemsSlab, false);
        }
    }
    if (colL.addAttrib) SetTableSection(tableElemsAcrot, 0, N, colL.sectA, Params, tableElemsAcrotL, true);
    if (colR.addAttrib) SetTableSection(tableElemsAcrot, 1, N, colR.sectA, Params, tableElemsAcrot, true);
    SetTableSection(tableElemsEaves, 0, N, "LeftEavesProfile", Params, tableElemsEaves, false);
    SetTableSection(tableElemsEaves, 1, N, "RightEavesProfile", Params, tableElemsEaves, false);
    wholeTable(tableElemsPurlins, "PurlinsProfile", tableElemsPurlins);
    wholeTable(tableElemsPurlinsLB, "LongBeamProfile", tableElemsPurlinsLB);
    wholeTable(tableElemsPurlinsTLB, "TopLongBeamProfile", tableElemsPurlinsTLB);
    SetTableSection(tableElemsCanti, 0, N, "CantileverProfile", Params, tableElemsCanti, false);
    SetTableSection(tableElemsCanti, 1, N, "CantileverProfile", Params, tableElemsCanti, false);
    eachPosition(tableElemsBracingWall, "BracingProfile2", tableElemsBracingWall, false);
    eachPosition(tableElemsBracingRoof, "BracingProfile1", tableElemsBracingRoof, false);
    eachPosition(tableElemsTrussUChord, "TrussProfile3", tableElemsTrussUChord, false);
    eachPosition(tableElemsTrussLChord, "TrussProfile1", tableElemsTrussLChord, false);
    eachPosition(tableElemsTrussDiagonals, "TrussProfile4", tableElemsTrussDiagonals, false);
    eachPosition(tableElemsTrussDiagonalsC, "TrussProfile4", tableElemsTrussDiagonalsC, false);
    eachPosition(tableElemsTrussPosts, "TrussProfile2", tableElemsTrussPosts, false);

    // The gable frames: front and rear, the rear with its own sections unless it equals the front.
    const bool frontEqualsBack = ReadBool(Params, "FrontEqualsBack");
    auto backName = [frontEqualsBack](const std::string& front) { return frontEqualsBack ? front : front + "Back"; };
    // Each gable table's section is recorded for its design groups.
    auto bothGables = [&](int32_t front, int32_t back, const std::string& name, const std::string& rearName,
                          bool isSectName) {
        const auto tt = static_cast<tableType>(front);
        for (int32_t pos = 0; pos <= Count(front); ++pos) {
            SetTableSection(front, static_cast<int16_t>(pos), N, name, Params, tt, isSectName);
            SetTableSection(back, static_cast<int16_t>(pos), N, rearName, Params, tt, isSectName);
        }
    };
    bothGables(tableElemsClOutFr, tableElemsClOutFrBack, "OuterFrameProfile1", backName("OuterFrameProfile1"), false);
    if (hasType99OuterFrame) {
        bothGables(tableElemsCl1OutFr, tableElemsCl1OutFrBack, colL.sect, colL.sect, true);
    } else {
        bothGables(tableElemsCl1OutFr, tableElemsCl1OutFrBack, "OuterFrameProfile1", backName("OuterFrameProfile1"),
                   false);
    }
    bothGables(tableElemsBmOutFr, tableElemsBmOutFrBack, "OuterFrameProfile2", backName("OuterFrameProfile2"), false);
    bothGables(tableElemsOutFr, tableElemsOutFrBack, "OuterFrameProfile3", backName("OuterFrameProfile3"), false);
    return true;
}

namespace {

// A release label made at its first use in one call, and its name reused for the rest of it.
class ReleaseName {
public:
    ReleaseName(bool startOnly, bool endOnly, bool third) : startOnly_(startOnly), endOnly_(endOnly), third_(third) {}
    const std::string& operator()() {
        if (!name_) name_ = RKalvo::CreateReleaseLabel(startOnly_, endOnly_, third_);
        return *name_;
    }

private:
    bool startOnly_;
    bool endOnly_;
    bool third_;
    std::optional<std::string> name_;
};

}  // namespace

// Hinged members: slab beams, purlins and longitudinal beams, the chords of a truss whose moments
// are released, and the gable frame columns and beams. With the extra value 1 the host applies a
// release mirrored, start and end swapped.
bool clGeometry::AssignReleases(ParametersCollection& Params) {
    const int16_t N = ModGeometry::state().gFrameCount;
    ReleaseName bothEnds(false, false, false);
    ReleaseName startOnly(true, false, false);
    auto release = [&](int32_t table, int32_t pos, int32_t n, const std::string& name, int32_t extra) {
        auto frames = static_cast<int16_t>(n);
        RKalvo::SetBarsRelease(OwnBars(table), static_cast<int16_t>(pos), frames, name, extra);
    };
    auto eachPosition = [&](int32_t table, ReleaseName& name, int32_t extra) {
        for (int32_t pos = 0; pos <= Count(table); ++pos) release(table, pos, N, name(), extra);
    };

    // The slab beams, when a frame with slabs has any (the end frames of a building have none).
    const int32_t slabFrame = N > 1 ? 1 : 0;
    const BayTable& slab = Table(tableElemsSlab);
    if (slab(2, slabFrame) > 0 || slab(3, slabFrame) > 0 || slab(4, slabFrame) > 0 || slab(5, slabFrame) > 0) {
        for (const int32_t pos : {2, 3, 4, 5}) release(tableElemsSlab, pos, N, bothEnds(), 0);
    }

    // Continuous purlins are hinged only at the building's ends: the first span's bars at their
    // start, the last span's at their end.
    if (Count(tableElemsPurlins) > 0) {
        if (ReadBool(Params, "ContinousPurlins")) {
            for (int32_t pos = 0; pos <= Count(tableElemsPurlins); ++pos) {
                release(tableElemsPurlins, pos, 1, startOnly(), 0);
                release(tableElemsPurlins, pos, 1 - N, startOnly(), 1);
            }
        } else {
            eachPosition(tableElemsPurlins, bothEnds, 0);
        }
    }
    if (Count(tableElemsPurlinsLB) > 0) eachPosition(tableElemsPurlinsLB, bothEnds, 0);
    if (Count(tableElemsPurlinsTLB) > 0) eachPosition(tableElemsPurlinsTLB, bothEnds, 0);

    // Continuous chords with released moments: a hinged lower chord, and an upper chord hinged at
    // the columns.
    if (isTruss && ReadBool(Params, "ContinousChords") && ReadBool(Params, "MomentsReleased")) {
        eachPosition(tableElemsTrussLChord, bothEnds, 0);
        release(tableElemsTrussUChord, 0, N, startOnly(), 0);
        if (const int32_t last = LastUpperChordBar(); last > 0) release(tableElemsTrussUChord, last, N, startOnly(), 1);
    }

    // The gable columns are hinged at the top, the gable beams at both ends. Both labels exist in
    // every model.
    ReleaseName columnTop(true, false, true);
    columnTop();
    for (const int32_t table : {int32_t{tableElemsClOutFr}, int32_t{tableElemsClOutFrBack}, int32_t{tableElemsCl1OutFr},
                                int32_t{tableElemsCl1OutFrBack}}) {
        eachPosition(table, columnTop, 1);
    }
    ReleaseName beamEnds(false, false, true);
    beamEnds();
    for (const int32_t table : {int32_t{tableElemsBmOutFr}, int32_t{tableElemsBmOutFrBack}}) eachPosition(table, beamEnds, 0);
    return true;
}

// The purlins of each roof side take an offset tied to the axis of a bar of that side: the rafter,
// or on a truss roof the first or the last upper chord bar.
bool clGeometry::SetPurlinOffsets(ParametersCollection&, bool is3D) {
    if (!is3D) return true;
    const int16_t N = ModGeometry::state().gFrameCount;
    const int32_t purlins = Count(tableElemsPurlins);
    auto giveOffset = [&](const std::string& name, int32_t from, int32_t to) {
        for (int32_t pos = from; pos <= to; ++pos) {
            int16_t frames = N;
            RKalvo::SetBarsOffset(OwnBars(tableElemsPurlins), static_cast<int16_t>(pos), frames, name, 0);
        }
    };

    std::string left;
    if (const int32_t rafter = Table(tableElemsRoofL)(0, 0); rafter > 0) {
        left = RKalvo::CreateOffsetLabel(rafter);
    } else if (const int32_t chord = Table(tableElemsTrussUChord)(0, 0); isTruss && chord > 0) {
        left = RKalvo::CreateOffsetLabel(chord);
    }
    if (!left.empty()) giveOffset(left, 0, singlePitch && lastLeftPurlinPos < 0 ? purlins : lastLeftPurlinPos);

    std::string right;
    if (const int32_t rafter = Table(tableElemsRoofR)(0, 0); rafter > 0) {
        right = RKalvo::CreateOffsetLabel(rafter);
    } else if (isTruss && !singlePitch) {
        if (const int32_t chord = Table(tableElemsTrussUChord)(LastUpperChordBar(), 0); chord > 0) {
            right = RKalvo::CreateOffsetLabel(chord);
        }
    }
    if (!right.empty()) giveOffset(right, lastLeftPurlinPos + 1, purlins);
    return true;
}
