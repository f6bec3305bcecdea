#pragma once

// The elastic stability of a solved frame: the elastic critical load factor of a load case or a
// combination of cases (the factor by which its loads would have to grow for the structure to
// buckle elastically), from the geometric stiffness of its elements' axial forces; and the
// response of the same structure to further nodal forces (the equivalent forces of an initial
// sway imperfection). The method, its sources and its limits are in docs/analysis.md
// ("Elastic critical load factor").

#include "platform/analysis/LinearStaticAnalysis.h"

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace analysis {

class SparseCholesky;

// A load case of the analysis times a factor; a combination is a sum of them.
using CaseFactors = std::vector<std::pair<int32_t, double>>;

// The geometric stiffness of an element in its local axes under an axial force N (tension
// positive): the consistent matrix of the cubic shape functions of both bending planes, of the
// condensed shape where an end is released (a pin-ended element's N/L across its axis).
Matrix12 LocalGeometricStiffness(const Element& element, double length, double axialForce);

// The displacements of responses solved together, a column each, in memory that the system hands
// over zeroed: the forces go in and the solution is written over them. Clearing a matrix of that
// size (some 100 MB at 100 frames) again was a third of the responses' time.
class SolvedColumns {
public:
    SolvedColumns(Eigen::Index rows, Eigen::Index cols);
    ~SolvedColumns();
    SolvedColumns(const SolvedColumns&) = delete;
    SolvedColumns& operator=(const SolvedColumns&) = delete;
    Eigen::Map<Eigen::MatrixXd> Matrix() { return {data_, rows_, cols_}; }
    double operator()(Eigen::Index row, Eigen::Index col) const { return data_[col * rows_ + row]; }
    const double* At(Eigen::Index row, Eigen::Index col) const { return data_ + col * rows_ + row; }
    Eigen::Index Rows() const { return rows_; }

private:
    double* data_ = nullptr;
    Eigen::Index rows_ = 0;
    Eigen::Index cols_ = 0;
};

// The displacements of a solved structure under nodal forces, from which its elements' forces are
// read as from a load case.
class NodalResponse {
public:
    NodalResponse(const LinearStaticAnalysis& analysis, const Eigen::VectorXd& displacements);
    // The column of a solution shared by the responses solved together.
    NodalResponse(const LinearStaticAnalysis& analysis, std::shared_ptr<const SolvedColumns> solution, Eigen::Index column);
    // Local axes, at distance x along the element's flexible part, as LinearStaticAnalysis answers.
    Dof6 InternalForces(int32_t element, double x) const;
    // The same from the element's end forces, made once for all the places read along it: the
    // same numbers as InternalForces(element, x).
    Vector12 EndForces(int32_t element) const;
    // The same with the element's stiffness given (BeamElement::EndForceStiffness of the analysis's
    // element), which the responses read one after another can share.
    Vector12 EndForces(int32_t element, const Matrix12& endForceStiffness) const;
    const LinearStaticAnalysis& Analysis() const { return analysis_; }
    Dof6 InternalForces(int32_t element, const Vector12& endForces, double x) const;
    // Asks the memory for the displacements that EndForces(element) reads, ahead of reading them:
    // the responses' columns are far apart, and a member reads its elements under each in turn.
    void Prefetch(int32_t element) const;
    // Whether this response's displacements are those of the other negated, every one to the last
    // bit (ElasticStability::Respond finds it): its forces are then the other's negated, to the
    // last bit, as what makes them (sums and products of the displacements) keeps the sign.
    bool Negates(const NodalResponse& other) const {
        return negates_ >= 0 && other.solution_ == solution_ && other.column_ == negates_;
    }

private:
    friend class ElasticStability;
    const LinearStaticAnalysis& analysis_;
    // The displacements of the free directions: a column of a solution.
    std::shared_ptr<const SolvedColumns> solution_;
    Eigen::Index column_ = 0;
    Eigen::Index negates_ = -1;  // the column of the solution whose negation this one is
};

// The directions a buckled shape may take: every free one, or only those of the XZ plane (UX, UZ and
// RY; the others held), the plane in which frames across the Y axis sway while the structure is
// braced along Y.
enum class BucklingDirections { All, InPlaneXZ };

// A plane frame of the structure that stands in an XZ plane and sways along X: the elements that
// lie in its plane and its column lines, each from its foot to its head (nodes of the model).
struct SwayFrame {
    struct Column {
        int32_t foot = 0;
        int32_t head = 0;
    };
    std::vector<int32_t> elements;
    std::vector<Column> columns;
};

// The elastic critical load factor of a plane frame's sway under a combination (docs/analysis.md,
// "Sway of a plane frame").
struct SwayFactor {
    // False when the frame alone is a mechanism in its plane: nothing of its own holds its sway.
    bool stiff = true;
    // Of the frame's lowest sway mode; none when the combination compresses nothing that sways.
    std::optional<double> eigen;
    // (H / V)(h / δ) of 5.2.1(4)B, the lowest of the frame's columns under forces V / 200 at their
    // heads; none where it does not apply (a roof steeper than 26°, a significant rafter
    // compression: NEd above 0.09 Ncr of its span) or no column is compressed.
    std::optional<double> simplified;
    double slope = 0.0;         // the steepest roof member of the frame's spans (rad)
    double rafterRatio = 0.0;   // the largest NEd / Ncr of a roof member over its span
    int32_t column = -1;        // the column whose head sways most in the mode
    // The frame's factor: the lower of the two (the safe side); none without a sway mode.
    std::optional<double> alphaCr;
};

class ElasticStability {
public:
    // The analysis and its model must outlive this. Factorises the structure's stiffness once, or
    // takes the analysis's own factor of it when the analysis kept it (the same numbers).
    explicit ElasticStability(const LinearStaticAnalysis& analysis, BucklingDirections directions = BucklingDirections::All);
    ~ElasticStability();
    ElasticStability(const ElasticStability&) = delete;
    ElasticStability& operator=(const ElasticStability&) = delete;

    // The elastic critical load factor of the loads of a combination: the smallest positive λ with
    // (K + λ KG) φ = 0, KG of the elements' mean axial forces under the combination. None when no
    // load factor makes the structure buckle (nothing is compressed).
    std::optional<double> CriticalLoadFactor(const CaseFactors& combination);

    // The mean axial force of an element (tension positive) under a combination.
    double AxialForce(const CaseFactors& combination, int32_t element) const;

    // The structure's response to nodal forces (global axes, six values a node).
    NodalResponse Respond(const std::vector<NodalLoad>& loads);
    // Its responses to several sets of them, solved together (one pass over the factor). A set
    // whose forces are those of the set before it negated (the two senses of an imperfection) is
    // marked as that response's negation when its solution is, to the last bit
    // (NodalResponse::Negates).
    std::vector<NodalResponse> Respond(const std::vector<std::vector<NodalLoad>>& sets);

    // The sway of a plane frame of the structure taken alone in its plane (UX, UZ and RY), under
    // the axial forces of a combination: its members' own buckling between their nodes is left
    // to the member checks. Its index for SwayOf.
    size_t AddSwayFrame(SwayFrame frame);
    SwayFactor SwayOf(size_t frame, const CaseFactors& combination);

private:
    Eigen::SparseMatrix<double> GeometricStiffness(const CaseFactors& combination) const;
    // An element's geometric stiffness under an axial force, global axes at its nodes.
    Matrix12 GlobalGeometricStiffness(int32_t element, double axialForce) const;
    // The slack tension-only elements of a combination solved as a case of its own; those of the
    // last combination asked are kept.
    const std::vector<int32_t>& SlackOf(const CaseFactors& combination);
    struct FrameShapes;
    FrameShapes& ShapesOf(size_t frame, const std::vector<int32_t>& slack);
    // A frame's roof members: its steepest slope and each member's Euler load over its span.
    struct Roof {
        struct Member {
            size_t element;  // its place in the frame's elements
            double euler;
        };
        double slope = 0.0;
        std::vector<Member> members;
    };
    Roof RoofMembers(const SwayFrame& frame) const;
    void RoofOf(size_t frame, const std::vector<double>& axial, SwayFactor& out) const;
    // The slack elements of a combination that lie in a frame, ascending.
    const std::vector<int32_t>& SlackIn(size_t frame, const CaseFactors& combination);
    SparseCholesky& FactorFor(const std::vector<int32_t>& slack);
    // A matrix of the free directions (lower triangle) on the directions a buckled shape may take.
    Eigen::SparseMatrix<double> Restricted(const Eigen::SparseMatrix<double>& lower) const;

    const LinearStaticAnalysis& analysis_;
    // The stiffness, lower triangle, every element active: assembled when first asked.
    const Eigen::SparseMatrix<double>& Stiffness();
    Eigen::SparseMatrix<double> stiffness_;
    bool assembled_ = false;
    std::vector<Eigen::Index> kept_;         // the free directions a buckled shape may take, ascending
    std::vector<Eigen::Index> position_;     // of each free direction among them, -1 when held
    // The factor of the stiffness on those directions, per set of slack tension-only elements
    // (empty: all active), and the factor of the whole stiffness for further forces.
    std::map<std::vector<int32_t>, std::unique_ptr<SparseCholesky>> factors_;
    std::map<std::vector<int32_t>, Eigen::SparseMatrix<double>> slackStiffness_;
    std::unique_ptr<SparseCholesky> fullFactor_;
    std::vector<SwayFrame> swayFrames_;
    std::vector<std::vector<int32_t>> sortedFrameElements_;  // each frame's elements, ascending
    // The static sway shapes of each plane frame, per set of its slack elements.
    std::vector<std::map<std::vector<int32_t>, std::unique_ptr<FrameShapes>>> frameShapes_;
    std::optional<std::pair<CaseFactors, std::vector<int32_t>>> slackOf_;
    // Of the combination of slackOf_, by frame (empty until asked).
    std::vector<std::vector<int32_t>> slackByFrame_;
    // The sway frame each element lies in, -1 for none.
    static constexpr int32_t kInSeveralFrames = -2;
    std::vector<int32_t> frameOfElement_;
    std::vector<Roof> roofs_;
};

}  // namespace analysis
