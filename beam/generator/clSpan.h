#pragma once

#include "platform/host/model/LoadCase.h"
#include "platform/host/model/LoadRecord.h"

#include <cstdint>
#include <optional>
#include <string>

class ParametersCollection;

// One span of the continuous beam. The driver (GeometryBeam) makes the span current in the
// parameter collection before it calls the object, so plain per-span names read this span's copy.
// The span creates its two nodes and its bar through the open structure cache, and, once the host
// holds the bars, writes its attributes: releases, supports, section, self-weight, dead, live and
// thermal cases with their loads, member type and, on Start, the code combinations.
//
// The host model is new or emptied before the beam is written and bars are created in span order,
// so span n's bar is bar n: member types and load records address the bar by the span number.
class clSpan {
public:
    using Case = std::optional<host::LoadCase>;
    using Record = std::optional<host::LoadRecord>;

    // The host number of the span's bar; 0 after Init.
    int32_t elem = 0;

    // The span's start node at the insertion point and its end node one span length further.
    void genNodes(ParametersCollection& Params);
    // The span's bar between its two nodes.
    void genElem(ParametersCollection& Params);
    // Every attribute of the span, in a fixed order (see clSpan.cpp); always True. prevSpan is not
    // read.
    bool Attributes(ParametersCollection& Params, int16_t span, const clSpan* prevSpan = nullptr);
    void Init();
    // A support label of that name on the node, its fixities by the support captions.
    void SuppBeam(int32_t node, const std::string& TypeSupport);
    // End releases, then supports at the ends without release; always True.
    bool addBeamSuppAndRel(ParametersCollection& Params);
    // The span's live case, then its dead case, each when one of its load switches is set.
    void CaseL(ParametersCollection& Params, int16_t span);

    // Loads (SpanLoads.cpp). The records act on bar nspan.
    static Record ForceConc(const Case& rsc, double ForceDistance, double ForceValue, int16_t nspan,
                            const std::string& forcetype);
    static Record TrapLoad(const Case& rsc, double ForceDistance1, double ForceDistance2, double ForceValue1,
                           double ForceValue2, int16_t nspan);
    static Record TermLoad(const Case& rsc, double Value, int16_t nspan);
    void addForceFZ(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl);
    void addForceCY(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl);
    void addUniform(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl);
    void addTrap(ParametersCollection& Params, int16_t span, const Case& rscd, const Case& rscl);
    void addTermLoad(ParametersCollection& Params, int16_t span);
    void addSW(ParametersCollection& Params, int16_t span);

    int32_t StartNode() const { return startNode_; }
    int32_t EndNode() const { return endNode_; }
    const Case& DeadCase() const { return deadCase_; }
    const Case& LiveCase() const { return liveCase_; }

private:
    // The switches of one load family: its dead and its live set is applied.
    struct LoadSwitches {
        bool dead = false;
        bool live = false;
    };

    void AddSelfWeightCase(int16_t span);
    void AddCodeCombinations();
    void SetMemberType(ParametersCollection& Params, int16_t span);

    int32_t startNode_ = 0;
    int32_t endNode_ = 0;
    Case deadCase_;
    Case liveCase_;
    LoadSwitches forces_;
    LoadSwitches moments_;
    LoadSwitches uniform_;
    LoadSwitches trapezoidal_;
    // The support texts of the ends without release; "" at a released end.
    std::string leftSupport_;
    std::string rightSupport_;
};
