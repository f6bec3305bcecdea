#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/ListText.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/NumberText.h"

// The attributes of the attribute pass, given straight to the host, one table position in all
// frames at a time: the supports of a bay's column feet, slab column feet and gable column feet,
// the brackets, and the truss-bar setting.

using generator::ReadBool;
using generator::ReadDouble;

bool clGeometry::SetTableSupport(int32_t table, int16_t pos, int16_t n, const std::string& paramName,
                                 ParametersCollection& Params) {
    const std::string sup = generator::ReadText(Params, paramName);
    // The middle frame tells whether the position holds a node at all.
    const auto middle = static_cast<int32_t>(core::RoundHalfEven((Table(table).Frames() - 1) / 2.0));
    if (Table(table)(pos, middle) > 0 && !sup.empty()) return RKalvo::SetTableNodesSupport(Table(table), pos, n, sup);
    return true;
}

bool clGeometry::AssignSupports(ParametersCollection& Params, bool is3D, clGeometry* prevBay) {
    const int16_t N = ModGeometry::state().gFrameCount;
    const bool sym = generator::ReadBool(Params, "SymetricFrame");
    const std::string supL = generator::ReadText(Params, "SupportLeft");
    const std::string rightName = (!singlePitch && sym) ? "SupportLeft" : "SupportRight";
    const std::string supR = generator::ReadText(Params, rightName);

    // The foot is the lowest level that has a node of its own.
    SetTableSupport(tableNodesL, Table(tableNodesL)(0, 0) > 0 ? 0 : 1, N, "SupportLeft", Params);
    SetTableSupport(tableNodesR, Table(tableNodesR)(0, 0) > 0 ? 0 : 1, N, rightName, Params);
    if (prevBay) prevBay->colR.support = supL;
    colL.support = supL;
    colR.support = supR;

    const BayTable& slab = Table(tableNodesSlab);
    const bool slabColumns = slab(0, 0) > 0 || slab(2, 0) > 0 || (is3D && N > 1 && (slab(0, 1) > 0 || slab(2, 1) > 0));
    if (slabColumns) {
        SetTableSupport(tableNodesSlab, 0, N, "SlabSupportLeft", Params);
        SetTableSupport(tableNodesSlab, 2, N, "SlabSupportRight", Params);
    }

    // The gable column feet at both ends of the bay. A gable frame without a support name gets none,
    // as the other feet do. A gable frame whose only columns are intermediate ones (under the roof
    // bracing points, or a single-pitch roof without a middle column) has feet too.
    const std::string ofs = generator::ReadText(Params, "OFSupport");
    auto gable = [&](int32_t columns, int32_t inner, int16_t frame, bool always) {
        const BayTable& feet = Table(columns);
        bool hasFeet = always || feet(0, frame) > 0 || feet(2, frame) > 0 || feet(4, frame) > 0;
        for (int32_t p = 0; p <= Count(inner) && !hasFeet; p += 2) hasFeet = Table(inner)(p, frame) > 0;
        if (!hasFeet || ofs.empty()) return;
        for (const int16_t p : {0, 2, 4}) RKalvo::SetTableNodesSupport(feet, p, N, ofs);
        for (int32_t p = 0; p <= Count(inner); p += 2) {
            RKalvo::SetTableNodesSupport(Table(inner), static_cast<int16_t>(p), N, ofs);
        }
    };
    gable(tableNodesClOutFr, tableNodesCl1OutFr, 0, hasType99OuterFrame);
    gable(tableNodesClOutFrBack, tableNodesCl1OutFrBack, static_cast<int16_t>(N - 1), false);
    return true;
}

// Brackets (haunches): 1 at the ridge ends of the rafters, 2 at their eaves ends, 3 at the wall ends
// of the slab beams, and the eaves brackets at the wall.
bool clGeometry::ApplyBrackets(ParametersCollection& Params) {
    const int16_t N = ModGeometry::state().gFrameCount;
    const BayTable& slab = Table(tableElemsSlab);
    auto holdsSlabBeam = [&](int32_t pos) { return slab(pos, 0) > 0 || (N > 1 && slab(pos, 1) > 0); };

    for (const std::string k : {"1", "2", "3"}) {
        const bool relH = ReadBool(Params, "RelHBracket" + k);
        const bool relL = ReadBool(Params, "RelLBracket" + k);
        if (!ReadBool(Params, "Bracket" + k)) continue;
        const double height = ReadDouble(Params, (relH ? "BracketRelHeight" : "BracketHeight") + k);
        const double length = ReadDouble(Params, (relL ? "BracketRelLength" : "BracketLength") + k);
        auto put = [&](int32_t table, int16_t pos, bool atStart) {
            SetBracketOnTable(relH, relL, length, height, table, pos, N, atStart);
        };
        if (k == "1") {  // the left rafter ends at the ridge, the right one starts there
            if (!singlePitch) {
                put(tableElemsRoofL, 0, false);
                put(tableElemsRoofR, 0, true);
            }
        } else if (k == "2") {
            if (singlePitch) {  // the single rafter meets a column at both ends
                put(tableElemsRoofL, 0, false);
                put(tableElemsRoofL, 0, true);
            } else {
                put(tableElemsRoofL, 0, true);
                put(tableElemsRoofR, 0, false);
            }
        } else {
            put(tableElemsSlab, 2, true);
            if (holdsSlabBeam(3)) {
                put(tableElemsSlab, 3, true);  // the right slab beam starts at the right wall
            } else {
                put(tableElemsSlab, holdsSlabBeam(5) ? 5 : 2, false);
            }
        }
    }
    if (ReadBool(Params, "LeftEavesBracket")) {
        SetBracketOnTable(false, false, ReadDouble(Params, "LeftEavesBracketLength"),
                          ReadDouble(Params, "LeftEavesBracketHeight"), tableElemsEaves, 0, N, true);
    }
    if (ReadBool(Params, "RightEavesBracket")) {
        SetBracketOnTable(false, false, ReadDouble(Params, "RightEavesBracketLength"),
                          ReadDouble(Params, "RightEavesBracketHeight"), tableElemsEaves, 1, N, true);
    }
    return true;
}

bool clGeometry::SetBracketOnTable(bool relHeight, bool relLength, double length, double height, int32_t table,
                                   int16_t pos, int16_t n, bool atStart) {
    std::string label;
    for (int32_t frame = 0; frame < n; ++frame) {
        const int32_t bar = Table(table)(pos, frame);
        if (bar <= 0) continue;
        if (label.empty()) {
            label = RKalvo::CreateBracketLabel(relHeight, relLength, length, height);
            if (label.empty()) return false;
        }
        RKalvo::SetBarBracket(label, bar, atStart);
    }
    return true;
}

// The host treats the web of a truss whose moments are released (and its chords, unless they are
// continuous) and every bracing bar as truss bars, carrying axial forces only.
bool clGeometry::SetTrussBars(ParametersCollection& Params) {
    const int16_t N = ModGeometry::state().gFrameCount;
    std::string list;
    // Frame by frame, the order the table is stored in; the host takes the bars in any order.
    auto append = [&](int32_t table) {
        const BayTable& bars = Table(table);
        for (int32_t frame = 0; frame < N; ++frame) {
            for (int32_t pos = 0; pos <= Count(table); ++pos) {
                if (const int32_t bar = bars(pos, frame); bar > 0) hostlink::AppendToList(list, bar);
            }
        }
    };
    if (ReadBool(Params, "MomentsReleased")) {
        append(tableElemsTrussDiagonals);
        append(tableElemsTrussDiagonalsC);
        append(tableElemsTrussPosts);
        if (!ReadBool(Params, "ContinousChords")) {
            append(tableElemsTrussLChord);
            append(tableElemsTrussUChord);
        }
    }
    append(tableElemsBracingRoof);
    append(tableElemsBracingWall);
    if (list.empty()) return true;
    if (const auto bars = gKalvo().GetKalvoBarServer()) bars->SetTruss(list, true);
    return true;
}
