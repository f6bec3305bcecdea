#include "frame/generator/FrameInputs.h"
#include "frame/generator/GeneratorServices.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include "platform/core/Strings.h"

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
    const bool given = RKalvo::SetBarsSection(Table(table), pos, frames, sect);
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
    auto eachPosition = [&](int32_t table, const std::string& name, tableType tt, bool isSectName) {
        for (int32_t pos = 0; pos <= Count(table); ++pos) {
            SetTableSection(table, static_cast<int16_t>(pos), N, name, Params, tt, isSectName);
        }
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
    auto bothGables = [&](int32_t front, int32_t back, const std::string& name, const std::string& rearName,
                          bool isSectName) {
        for (int32_t pos = 0; pos <= Count(front); ++pos) {
            SetTableSection(front, static_cast<int16_t>(pos), N, name, Params, tableNothing, isSectName);
            SetTableSection(back, static_cast<int16_t>(pos), N, rearName, Params, tableNothing, isSectName);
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

// Releases of hinged members and the purlin offsets come with the member attributes of the next
// generators (slab beams, purlins, chords, gable frames); until then they answer True.
bool clGeometry::AssignReleases(ParametersCollection&) { return true; }

bool clGeometry::SetPurlinOffsets(ParametersCollection&, bool) { return true; }
