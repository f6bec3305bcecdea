#pragma once

#include <Eigen/Dense>
#include <Eigen/Sparse>

#include <array>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

namespace analysis {

class CholmodSession;

// A fill-reducing order of the vertices of an undirected graph (ComputeFillReducingOrder,
// GraphOrder.h): order[k] is the vertex to eliminate k-th. Ordering a structure's nodes instead
// of its degrees of freedom gives the same separators from a graph 36 times smaller. The orders
// of the last few graphs are kept: the same graph is not ordered again.
std::vector<int32_t> FillReducingOrder(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges);

// Finds the fill-reducing order of a large graph on a thread of its own, while the caller goes
// on with work that does not need it (the first order of a large structure takes a good part of
// its first calculation): FillReducingOrder then takes it, waiting for it if it must. Nothing is
// started for a small graph, for one whose order is kept or being found, or for one with an
// edge that is not between two of its vertices. Destroying the object waits for its thread.
class FillReducingOrderAhead {
public:
    FillReducingOrderAhead(int32_t vertexCount, std::vector<std::array<int32_t, 2>> edges);
    ~FillReducingOrderAhead();
    FillReducingOrderAhead(const FillReducingOrderAhead&) = delete;
    FillReducingOrderAhead& operator=(const FillReducingOrderAhead&) = delete;

    // Whether a thread was started.
    bool Started() const { return thread_.joinable(); }

    // Graphs of fewer vertices are ordered when asked: their order takes a few milliseconds.
    static constexpr int32_t kVertices = 1000;

private:
    std::thread thread_;
};

// The order in which to number the unknowns of a symmetric matrix, given by its lower triangle
// numbered in a fill-reducing order, so that SparseCholesky factorises it as it stands: the
// post-order of its elimination tree that CHOLMOD's analysis would take (children by increasing
// column count), which keeps the fill and makes the supernodes runs of consecutive columns.
// order[k] is the column of `lower` to number k-th. Only the places of the entries count; the
// orders of the last few patterns are kept.
std::vector<int32_t> FactorOrder(const Eigen::SparseMatrix<double>& lower);

// The Cholesky factor L·Lᵀ of a sparse symmetric matrix, from its lower triangle in the order it
// is given (number the unknowns in a fill-reducing order first): CHOLMOD's supernodal factor,
// whose dense blocks go to the BLAS, computed on the calling thread alone. CHOLMOD post-orders
// the unknowns; a matrix numbered in FactorOrder's order is its own post-order, and its lower
// triangle is then factorised as it stands instead of through two transposed copies made at
// every factorisation. The symbolic analyses of the last few patterns are kept: a matrix of the
// same pattern (the same structure with other sections) is only factorised numerically.
class SparseCholesky {
public:
    explicit SparseCholesky(const Eigen::SparseMatrix<double>& lower);
    // Only the symbolic analysis of the matrix's pattern (FactorEntries, FactorFlops): Refactor
    // then factorises it. A caller that holds much memory beside a large factor can let some
    // of it go between the two.
    enum class Step { Analyse };
    SparseCholesky(const Eigen::SparseMatrix<double>& lower, Step step);
    ~SparseCholesky();
    SparseCholesky(const SparseCholesky&) = delete;
    SparseCholesky& operator=(const SparseCholesky&) = delete;

    // Factorises a matrix of the same pattern again, keeping the order and the symbolic analysis
    // of the first (the values change, the places of the entries do not).
    void Refactor(const Eigen::SparseMatrix<double>& lower);
    // False when the matrix is not positive definite.
    bool Succeeded() const { return succeeded_; }
    // The first column that is not positive definite, or -1.
    int32_t FailedColumn() const;
    // The smallest pivot relative to the largest (CHOLMOD's estimate of the reciprocal condition).
    double ReciprocalCondition();
    // The column of the smallest pivot relative to the largest. The factor is turned into a
    // simplicial one for this, so ask only once it is of no further use.
    int32_t WeakestColumn();
    // The solutions for every column of rhs.
    Eigen::MatrixXd Solve(const Eigen::MatrixXd& rhs);
    // The solutions for every column of b, written over b: the same numbers as Solve without a
    // second matrix of that size (CHOLMOD reads the right-hand sides into its own workspace
    // before it writes a solution).
    void SolveInPlace(Eigen::MatrixXd& b);
    // The same for columns held elsewhere (copied through a matrix when the factor is not solved in place).
    void SolveInPlace(Eigen::Map<Eigen::MatrixXd> b);
    // CHOLMOD's settings and workspace for solves beside the factor's own: solves with the same
    // factor may run on several threads at once, each with a workspace of its own (the factor is
    // only read). A workspace keeps its memory for the next solve of the same size.
    class Workspace {
    public:
        Workspace();
        ~Workspace();
        Workspace(const Workspace&) = delete;
        Workspace& operator=(const Workspace&) = delete;

    private:
        friend class SparseCholesky;
        std::unique_ptr<CholmodSession> session_;
    };
    // The solutions for every column of rhs, into x (resized as needed), with that workspace: the
    // same numbers as Solve.
    void Solve(const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x, Workspace& workspace) const;

    // The entries of the factor and the floating-point operations of one numerical
    // factorisation (from the symbolic analysis); the seconds the numerical factorisations took
    // (wall, and the CPU of the calling thread), and how many there were.
    double FactorEntries() const { return factorEntries_; }
    double FactorFlops() const { return factorFlops_; }
    double FactorSeconds() const { return factorSeconds_; }
    double FactorCpuSeconds() const { return factorCpuSeconds_; }
    int32_t Factorisations() const { return factorisations_; }

private:
    void Analyse(const Eigen::SparseMatrix<double>& lower);
    void Factorise(const Eigen::SparseMatrix<double>& lower);

    std::unique_ptr<CholmodSession> cholmod_;
    bool succeeded_ = false;
    double factorEntries_ = 0.0;
    double factorFlops_ = 0.0;
    double factorSeconds_ = 0.0;
    double factorCpuSeconds_ = 0.0;
    int32_t factorisations_ = 0;
};

}  // namespace analysis
