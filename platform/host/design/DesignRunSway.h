#pragma once

// The frame around a column that decides its buckling length in the frame's plane when the frame
// sways: where the column line ends (a support or a joint with beams), how long it is, and how
// stiffly the beams and the columns beyond hold its ends. Read from the calculation model, so that
// nodes lying on bars, releases and supports count as the analysis counts them. The method and
// its limits are in docs/design.md ("Sway buckling length of a portal column").

#include "platform/host/model/CalculationModel.h"
#include "platform/host/model/LabelData.h"

#include <optional>
#include <vector>

namespace host::detail {

// A sway column whose plane's normal (its local y) is this close to the Y axis sways in an XZ plane.
constexpr double kSwaysInXZ = 1.0 - 1e-3;

// One end of a column line: a support, or a joint with the effective stiffnesses (sums of I/L,
// m3) of the beams in the column's plane and of the column that continues beyond it.
struct SwayEnd {
    bool support = false;
    bool fixed = false;   // a support that holds the rotation in the column's plane
    bool hinged = false;  // the column itself is released there: the joint does not hold it
    // Held by a frame that can only turn as a rigid body: a truss pinned to the column line at two
    // points holds it through the couple of its chords (the lower point is then the end).
    bool rigid = false;
    double beams = 0.0;
    double columns = 0.0;
};

struct SwayColumn {
    double length = 0.0;  // of the column line, from end to end
    // The normal of the plane in which the column sways (its local y), a unit vector.
    analysis::Vec3 planeNormal{};
    SwayEnd bottom;
    SwayEnd top;
    // The nodes of the calculation model where the column line ends.
    int32_t bottomNode = -1;
    int32_t topNode = -1;
};

// The buckling length of a sway column of a section: the distribution factors of its ends, l/L
// (none for a mechanism) and Lcr = l/L times the column line's length.
struct SwayLength {
    double eta1 = 1.0;  // bottom
    double eta2 = 1.0;  // top
    std::optional<double> ratio;
    double length = 0.0;
};
SwayLength SwayBucklingLength(const SwayColumn& column, double Iy);

// The solver elements at every node of a calculation model, made once per design run.
class FrameGraph {
public:
    explicit FrameGraph(const CalculationModel& calc);

    // The column line through a member's bars, in the plane of the bars' local x and z axes; none
    // when the bars have no piece in the calculation model.
    std::optional<SwayColumn> ColumnOf(const std::vector<int32_t>& bars) const;

private:
    struct Direction;
    double Length(int32_t element) const;
    analysis::Vec3 Along(int32_t element, int32_t from) const;
    int32_t Other(int32_t element, int32_t node) const;
    bool Released(int32_t element, int32_t node, const Direction& plane) const;
    double Inertia(int32_t element, const Direction& plane) const;
    bool InPlane(int32_t element, const Direction& plane) const;
    bool Parallel(int32_t element, const Direction& plane) const;
    bool Supported(int32_t node) const;
    bool HoldsRotation(int32_t node, const Direction& plane) const;
    double BeamStiffness(int32_t node, const Direction& plane) const;
    double ChainStiffness(int32_t node, int32_t element, const Direction& plane) const;
    std::optional<int32_t> ContinuingColumn(int32_t node, int32_t from) const;
    double ColumnBeyond(int32_t node, int32_t from, const Direction& plane) const;
    SwayEnd EndAt(int32_t node, int32_t last, const Direction& plane) const;
    int32_t WalkColumn(int32_t node, int32_t& last, double& length, const Direction& plane) const;
    bool FreeToTurn(const SwayEnd& end) const;
    bool Attached(int32_t node, const Direction& plane) const;
    void HoldByCouple(SwayColumn& column, int32_t bottom, int32_t bottomPiece, int32_t top, const Direction& plane) const;

    const analysis::FrameModel& frame_;
    const CalculationModel& calc_;
    std::vector<std::vector<int32_t>> elementsAt_;
};

}  // namespace host::detail
