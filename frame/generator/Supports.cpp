#include "frame/generator/FrameInputs.h"
#include "frame/generator/ModGeometry.h"
#include "frame/generator/clGeometry.h"
#include "framework/hostlink/RKalvo.h"

#include "platform/core/NumberText.h"

// The supports of a bay's column feet, slab column feet and gable column feet, given in the
// attribute pass straight to the host, one table position in all frames at a time.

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
    // as the other feet do.
    const std::string ofs = generator::ReadText(Params, "OFSupport");
    auto gable = [&](int32_t columns, int32_t inner, int16_t frame, bool always) {
        const BayTable& feet = Table(columns);
        if (!always && feet(0, frame) <= 0 && feet(2, frame) <= 0 && feet(4, frame) <= 0) return;
        if (ofs.empty()) return;
        for (const int16_t p : {0, 2, 4}) RKalvo::SetTableNodesSupport(feet, p, N, ofs);
        for (int32_t p = 0; p <= Count(inner); p += 2) {
            RKalvo::SetTableNodesSupport(Table(inner), static_cast<int16_t>(p), N, ofs);
        }
    };
    gable(tableNodesClOutFr, tableNodesCl1OutFr, 0, hasType99OuterFrame);
    gable(tableNodesClOutFrBack, tableNodesCl1OutFrBack, static_cast<int16_t>(N - 1), false);
    return true;
}

// Brackets at the rafter, slab beam and eaves ends, and the truss-bar setting of truss webs and
// bracing, come with the next generators; until then they answer True.
bool clGeometry::ApplyBrackets(ParametersCollection&) { return true; }

bool clGeometry::SetTrussBars(ParametersCollection&) { return true; }
