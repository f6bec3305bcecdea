#pragma once

// The stability of a sway frame under the strength cases of an EC3 design (docs/design.md, "Sway
// frames: the elastic critical load factor"): αcr of each case from the calculated structure, the
// initial sway imperfection's equivalent forces, and the amplification of the sway effects,
// 1/(1 − 1/αcr), when αcr is below 10.

#include "platform/host/model/CalculationModel.h"

#include "platform/analysis/ElasticStability.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host::detail {

class StructureModel;

// Below this αcr the sway effects of a first-order analysis are amplified; below kRefusedBelow the
// frame is not designed by this method (EN 1993-1-1 5.2.1(3), 5.2.2(6)B).
constexpr double kFirstOrderFrom = 10.0;
constexpr double kRefusedBelow = 3.0;

// A plan position to the millimetre: the pieces of one column line, and the nodes of one frame's
// plane (its Y), share it.
inline int64_t Millimetres(double v) { return std::llround(v * 1000.0); }

// A frame that this method cannot design under a case: its plane (its Y to the millimetre), its
// critical load factor (0 when it is a mechanism alone in its plane) and why.
struct FrameRefusal {
    int64_t plane = 0;
    double alphaCr = 0.0;
    std::string reason;
};

// What a strength case adds to its first-order forces.
struct SwayEffects {
    std::optional<double> alphaCr;  // of the frame that sways first; none: no frame has a sway mode
    double amplification = 1.0;     // the largest of the frames': 1 / (1 − 1 / αcr) below 10, else 1
    double phi = 0.0;               // the initial sway imperfection (rad)
    std::string frame;              // the frame of the lowest αcr, as the report names it
    // The frames that cannot be designed by this method under the case; the others can.
    std::vector<FrameRefusal> refused;
    // (amplification − 1) HEd + amplification φ VEd at the nodes, each frame with its own
    // amplification, and the structure's response to them (FrameStability::Respond): added to the
    // case's forces.
    std::vector<analysis::NodalLoad> loads;
    std::shared_ptr<const analysis::NodalResponse> response;
};

class FrameStability {
public:
    FrameStability(const StructureModel& model, const CalculationResults& results);

    // The effects of a case given by its terms, one for each sense in which its initial sway
    // imperfection is unfavourable: that of the case's horizontal load, or both senses when the
    // case has none (gravity alone: on a symmetric frame each side is the worse one for some
    // member). Throws core::Error when a solve fails.
    std::vector<SwayEffects> Of(const CaseTerms& terms, int32_t caseNumber);
    // The structure's responses to the forces of the effects of every case, solved together.
    void Respond(const std::vector<std::shared_ptr<SwayEffects>>& effects);

private:
    // A plane frame of sway columns standing in an XZ plane.
    struct Frame {
        int32_t number = 0;  // from 1, by its place along Y
        double y = 0.0;
        std::vector<analysis::SwayFrame::Column> columns;
    };
    void FindFrames();
    std::string FrameName(size_t frame) const;
    // The frames' critical load factors under the case, the amplification of each frame's sway and
    // the lowest factor with its frame.
    void Amplify(const CaseTerms& terms, int32_t caseNumber, SwayEffects& effects, std::vector<double>& amplification);
    // The case's horizontal loads along X at the nodes: its nodal loads and its bar loads'
    // equivalent nodal forces; the sum of their vertical loads' sizes goes to `vertical`.
    std::vector<double> HorizontalLoads(const CaseTerms& terms, double& vertical);
    std::vector<analysis::NodalLoad> EquivalentForces(const CaseTerms& terms, const std::vector<double>& horizontal,
                                                      const std::vector<double>& amplification, double sense, double& phi) const;
    // The amplification at a node: that of its frame, else the largest.
    double AmplificationAt(int32_t node, const std::vector<double>& amplification) const;

    const StructureModel& model_;
    const CalculationResults& results_;
    analysis::ElasticStability stability_;
    std::vector<Frame> frames_;
    std::vector<int32_t> frameOfNode_;  // the frame in whose plane a node lies, or -1
    // The nodal loads along X and Z of each loaded element under a simple case, by solver case.
    struct ElementPush {
        int32_t nodeI = 0;
        int32_t nodeJ = 0;
        double xI = 0.0;
        double zI = 0.0;
        double xJ = 0.0;
        double zJ = 0.0;
    };
    std::map<int32_t, std::vector<ElementPush>> elementLoads_;
    // The elements standing within some 8° of the vertical, ascending: the column pieces whose
    // compression the initial sway imperfection pushes.
    std::vector<int32_t> columnPieces_;
    std::vector<bool> ownSolverCase_;  // by solver case: a combination solved as a case of its own, or its own loads
};

}  // namespace host::detail
