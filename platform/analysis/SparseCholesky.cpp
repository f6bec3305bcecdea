#include "platform/analysis/SparseCholesky.h"

#include "platform/analysis/GraphOrder.h"
#include "platform/analysis/LargePages.h"

#include "platform/core/Error.h"

#include <Eigen/CholmodSupport>

#include <dlfcn.h>
#include <sched.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <mutex>
#include <numeric>
#include <optional>
#include <utility>

namespace analysis {

namespace {

// A factor smaller than this (floating-point operations) is not worth sharing between threads.
constexpr double kThreadedFlops = 2e8;
// The cores this thread may run on that the machine leaves free: those of its affinity less the
// load average (which counts this thread), at least one.
int FreeCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    const int cores = sched_getaffinity(0, sizeof(set), &set) == 0 ? CPU_COUNT(&set) : 1;
    double load = 0.0;
    if (getloadavg(&load, 1) != 1) return 1;
    return std::clamp(cores - static_cast<int>(std::ceil(load)) + 1, 1, cores);
}

// Tells a BLAS that has threads how many to use (the reference BLAS has nothing to tell).
void SetBlasThreads(int threads) {
    using SetInt = void (*)(int);
    static const auto set = reinterpret_cast<SetInt>(dlsym(RTLD_DEFAULT, "openblas_set_num_threads"));
    if (set) set(threads);
}

// A threaded BLAS shares the dense blocks of a large factor between the free cores (on a busy
// machine a thread that waits for a core holds up all the others: a factor of seconds took
// minutes), and is kept to the calling thread for a small one. Once the factor is made the BLAS
// goes back to the calling thread alone: the solves that follow (a handful of right-hand sides,
// or the many small ones of the elastic stability) gain nothing from threads, whose waking and
// spinning between the calls cost more than their share of the work.
class BlasThreadsForFactor {
public:
    explicit BlasThreadsForFactor(double flops) : shared_(flops >= kThreadedFlops) {
        SetBlasThreads(shared_ ? FreeCores() : 1);
    }
    ~BlasThreadsForFactor() {
        if (shared_) SetBlasThreads(1);
    }
    BlasThreadsForFactor(const BlasThreadsForFactor&) = delete;
    BlasThreadsForFactor& operator=(const BlasThreadsForFactor&) = delete;

private:
    bool shared_;
};

// Two hashes of a run of integers (FNV-1a and a multiplicative one): a pattern is known by both,
// with its sizes, without keeping a copy of it.
std::array<uint64_t, 2> HashOf(const int32_t* values, size_t count, std::array<uint64_t, 2> h = {1469598103934665603ull, 0x9e3779b97f4a7c15ull}) {
    for (size_t k = 0; k < count; ++k) {
        const auto v = static_cast<uint64_t>(static_cast<uint32_t>(values[k]));
        h[0] = (h[0] ^ v) * 1099511628211ull;
        h[1] = (h[1] + v + 1) * 0xff51afd7ed558ccdull;
        h[1] ^= h[1] >> 29;
    }
    return h;
}

// What the last few structures' orders and symbolic analyses were: an optimisation analyses the
// same structure again with other sections (the same graph and the same pattern), and the
// elastic stability factorises the matrix of the analysis it follows. Both are kept by a key of
// the sizes and hashes of the graph or pattern, the most recent first.
struct PatternKey {
    size_t size = 0;
    size_t entries = 0;
    std::array<uint64_t, 2> hash{};
    bool operator==(const PatternKey&) const = default;
};

}  // namespace

// CHOLMOD's workspace and settings, and the factor it made.
class CholmodSession {
public:
    CholmodSession() {
        AdviseCholmodLargePages();
        cholmod_start(&common);
    }
    ~CholmodSession() {
        for (cholmod_dense** dense : {&workY, &workE}) {
            if (*dense) cholmod_free_dense(dense, &common);
        }
        if (factor) cholmod_free_factor(&factor, &common);
        cholmod_finish(&common);
    }
    CholmodSession(const CholmodSession&) = delete;
    CholmodSession& operator=(const CholmodSession&) = delete;

    cholmod_common common;
    cholmod_factor* factor = nullptr;
    // The factor's pattern, when its symbolic analysis is the one kept for that pattern
    // (KeptAnalyses): lent to the factor while it lives, it goes back when the factor goes.
    std::optional<PatternKey> lent;
    // The workspace of the last solve, kept for the next of the same size.
    cholmod_dense* workY = nullptr;
    cholmod_dense* workE = nullptr;
};

namespace {

// A supernodal symbolic factor with the pattern of a supernodal one, symbolic or numerical: what
// CHOLMOD's copy of a factor makes, without the values. Only the parts that a factorisation
// never writes are read, so the factor may be factorised on another thread meanwhile.
cholmod_factor* SymbolicCopy(const cholmod_factor& factor, cholmod_common& common) {
    cholmod_factor* copy = cholmod_allocate_factor(factor.n, &common);
    if (!copy) return nullptr;
    copy->ordering = factor.ordering;
    std::copy_n(static_cast<const int*>(factor.Perm), factor.n, static_cast<int*>(copy->Perm));
    std::copy_n(static_cast<const int*>(factor.ColCount), factor.n, static_cast<int*>(copy->ColCount));
    copy->xsize = factor.xsize;
    copy->ssize = factor.ssize;
    copy->nsuper = factor.nsuper;
    // Allocates the supernodes' pattern (and sets what a supernodal analysis sets: an LLᵀ factor
    // without a failed column).
    if (!cholmod_change_factor(CHOLMOD_PATTERN, 1, 1, 1, 1, copy, &common)) {
        cholmod_free_factor(&copy, &common);
        return nullptr;
    }
    copy->maxcsize = factor.maxcsize;
    copy->maxesize = factor.maxesize;
    const size_t supernodes = factor.nsuper + 1;
    std::copy_n(static_cast<const int*>(factor.super), supernodes, static_cast<int*>(copy->super));
    std::copy_n(static_cast<const int*>(factor.pi), supernodes, static_cast<int*>(copy->pi));
    std::copy_n(static_cast<const int*>(factor.px), supernodes, static_cast<int*>(copy->px));
    std::copy_n(static_cast<const int*>(factor.s), factor.ssize, static_cast<int*>(copy->s));
    copy->is_monotonic = factor.is_monotonic;
    return copy;
}

constexpr size_t kKeptPatterns = 3;

class KeptAnalyses {
public:
    ~KeptAnalyses() {
        for (KeptFactor& s : symbolic_) cholmod_free_factor(&s.factor, &session_.common);
    }

    // Registers the order of a graph as being found ahead (FillReducingOrderAhead): false when
    // it is kept or already being found.
    bool Pend(const PatternKey& key, const std::shared_future<std::vector<int32_t>>& order) {
        const std::lock_guard lock(mutex_);
        for (const auto& [k, kept] : orders_[static_cast<size_t>(OrderKind::Graph)]) {
            if (k == key) return false;
        }
        if (std::any_of(pending_.begin(), pending_.end(), [&key](const auto& p) { return p.first == key; })) return false;
        pending_.emplace_back(key, order);
        return true;
    }
    // The order of a graph being found ahead, if it is.
    std::optional<std::shared_future<std::vector<int32_t>>> Pending(const PatternKey& key) {
        const std::lock_guard lock(mutex_);
        for (const auto& [k, order] : pending_) {
            if (k == key) return order;
        }
        return std::nullopt;
    }
    // An order found ahead is kept (unless finding it failed: empty) and no longer pending.
    void Settle(const PatternKey& key, const std::vector<int32_t>& order) {
        const std::lock_guard lock(mutex_);
        if (!order.empty()) Keep(OrderKind::Graph, key, order);
        std::erase_if(pending_, [&key](const auto& p) { return p.first == key; });
    }

    // The orders of graphs (FillReducingOrder) and of patterns (FactorOrder), each kind apart.
    enum class OrderKind { Graph, Factor };
    std::optional<std::vector<int32_t>> Order(OrderKind kind, const PatternKey& key) {
        const std::lock_guard lock(mutex_);
        for (const auto& [k, order] : orders_[static_cast<size_t>(kind)]) {
            if (k == key) return order;
        }
        return std::nullopt;
    }
    void KeepOrder(OrderKind kind, const PatternKey& key, const std::vector<int32_t>& order) {
        const std::lock_guard lock(mutex_);
        Keep(kind, key, order);
    }

    // The symbolic analysis of a pattern for a factor of its own, with its entries and flops, or
    // null when none is kept. The analysis kept is lent to that factor (Lend), not copied: the
    // symbolic analysis of a large structure is held once, beside its factor or here. Another
    // factor of the pattern while it is lent gets a copy of its symbolic part.
    cholmod_factor* SymbolicFactor(const PatternKey& key, cholmod_common& common, double& entries, double& flops) {
        const std::lock_guard lock(mutex_);
        for (auto s = symbolic_.begin(); s != symbolic_.end(); ++s) {
            if (s->key != key) continue;
            cholmod_factor* factor = s->factor;
            entries = s->entries;
            flops = s->flops;
            symbolic_.erase(s);
            return factor;
        }
        for (const KeptFactor& l : lent_) {
            if (l.key != key) continue;
            entries = l.entries;
            flops = l.flops;
            return SymbolicCopy(*l.factor, common);
        }
        return nullptr;
    }
    // A factor of the pattern, still symbolic or factorised, now holds the pattern's analysis.
    void Lend(const PatternKey& key, cholmod_factor* factor, double entries, double flops) {
        const std::lock_guard lock(mutex_);
        lent_.push_back({key, factor, entries, flops});
    }
    // The factor lent the analysis of its pattern goes, or turns into another kind of factor: the
    // analysis is kept again, taken from the factor itself, which is then null (with `copy`, from
    // a copy of its symbolic part, the factor staying as it is), unless one is kept already.
    void GiveBack(const PatternKey& key, cholmod_factor*& factor, cholmod_common& common, bool copy) {
        const std::lock_guard lock(mutex_);
        const auto l = std::find_if(lent_.begin(), lent_.end(), [factor](const KeptFactor& k) { return k.factor == factor; });
        if (l == lent_.end()) return;
        const KeptFactor given = *l;
        lent_.erase(l);
        if (!factor->is_super) return;
        if (std::any_of(symbolic_.begin(), symbolic_.end(), [&key](const KeptFactor& k) { return k.key == key; })) return;
        cholmod_factor* symbolic = nullptr;
        if (copy) {
            symbolic = SymbolicCopy(*factor, session_.common);
            if (!symbolic) return;
        } else {
            // A numerical supernodal factor back to its symbolic analysis: its values are freed,
            // its pattern is that of the analysis.
            if (factor->xtype != CHOLMOD_PATTERN) cholmod_change_factor(CHOLMOD_PATTERN, 1, 1, 1, 1, factor, &common);
            symbolic = std::exchange(factor, nullptr);
        }
        symbolic_.insert(symbolic_.begin(), {key, symbolic, given.entries, given.flops});
        if (symbolic_.size() > kKeptPatterns) {
            cholmod_free_factor(&symbolic_.back().factor, &session_.common);
            symbolic_.pop_back();
        }
    }

private:
    void Keep(OrderKind kind, const PatternKey& key, const std::vector<int32_t>& order) {
        auto& orders = orders_[static_cast<size_t>(kind)];
        orders.insert(orders.begin(), {key, order});
        if (orders.size() > kKeptPatterns) orders.pop_back();
    }

    struct KeptFactor {
        PatternKey key;
        cholmod_factor* factor = nullptr;
        double entries = 0.0;
        double flops = 0.0;
    };
    std::mutex mutex_;
    CholmodSession session_;
    std::array<std::vector<std::pair<PatternKey, std::vector<int32_t>>>, 2> orders_;
    std::vector<KeptFactor> symbolic_;
    std::vector<KeptFactor> lent_;
    std::vector<std::pair<PatternKey, std::shared_future<std::vector<int32_t>>>> pending_;
};

// Never destroyed: an order being found ahead (FillReducingOrderAhead) keeps its order here from
// its own thread, which an object destroyed at the process's end could still be waiting for.
KeptAnalyses& Kept() {
    static KeptAnalyses& kept = *new KeptAnalyses;
    return kept;
}

PatternKey GraphKey(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges) {
    return {static_cast<size_t>(vertexCount), edges.size(), HashOf(edges.empty() ? nullptr : edges.front().data(), 2 * edges.size())};
}

PatternKey KeyOf(const Eigen::SparseMatrix<double>& lower) {
    const auto size = static_cast<size_t>(lower.outerSize());
    const auto entries = static_cast<size_t>(lower.nonZeros());
    return {size, entries, HashOf(lower.innerIndexPtr(), entries, HashOf(lower.outerIndexPtr(), size + 1))};
}

// CHOLMOD's analysis keeping the order given (and post-ordering it).
void KeepGivenOrder(cholmod_common& common) {
    common.nmethods = 1;
    common.method[0].ordering = CHOLMOD_NATURAL;
    common.postorder = 1;
}

bool IsIdentity(const int* perm, size_t size) {
    for (size_t k = 0; k < size; ++k) {
        if (perm[k] != static_cast<int>(k)) return false;
    }
    return true;
}

}  // namespace

std::vector<int32_t> FillReducingOrder(int32_t vertexCount, const std::vector<std::array<int32_t, 2>>& edges) {
    const PatternKey key = GraphKey(vertexCount, edges);
    if (std::optional<std::vector<int32_t>> kept = Kept().Order(KeptAnalyses::OrderKind::Graph, key)) return *std::move(kept);
    if (std::optional<std::shared_future<std::vector<int32_t>>> ahead = Kept().Pending(key)) {
        // Empty when finding it there failed: it is found here, and fails here if it must.
        if (std::vector<int32_t> order = ahead->get(); !order.empty()) return order;
    }
    std::vector<int32_t> order = ComputeFillReducingOrder(vertexCount, edges);
    Kept().KeepOrder(KeptAnalyses::OrderKind::Graph, key, order);
    return order;
}

FillReducingOrderAhead::FillReducingOrderAhead(int32_t vertexCount, std::vector<std::array<int32_t, 2>> edges) {
    if (vertexCount < kVertices) return;
    const bool between = std::all_of(edges.begin(), edges.end(), [vertexCount](const std::array<int32_t, 2>& e) {
        return e[0] >= 0 && e[1] >= 0 && e[0] < vertexCount && e[1] < vertexCount && e[0] != e[1];
    });
    if (!between) return;
    const PatternKey key = GraphKey(vertexCount, edges);
    std::promise<std::vector<int32_t>> promise;
    if (!Kept().Pend(key, promise.get_future().share())) return;
    thread_ = std::thread([vertexCount, key, edges = std::move(edges), promise = std::move(promise)]() mutable {
        std::vector<int32_t> order;
        try {
            order = ComputeFillReducingOrder(vertexCount, edges);
        } catch (...) {
            order.clear();
        }
        Kept().Settle(key, order);
        promise.set_value(std::move(order));
    });
}

FillReducingOrderAhead::~FillReducingOrderAhead() {
    if (thread_.joinable()) thread_.join();
}

std::vector<int32_t> FactorOrder(const Eigen::SparseMatrix<double>& lower) {
    const PatternKey key = KeyOf(lower);
    if (std::optional<std::vector<int32_t>> kept = Kept().Order(KeptAnalyses::OrderKind::Factor, key)) return *std::move(kept);
    CholmodSession session;
    KeepGivenOrder(session.common);
    // The post-order comes from the elimination tree and the column counts alone: no supernodes.
    session.common.supernodal = CHOLMOD_SIMPLICIAL;
    cholmod_sparse a = Eigen::viewAsCholmod(lower.selfadjointView<Eigen::Lower>());
    cholmod_factor* symbolic = cholmod_analyze(&a, &session.common);
    if (!symbolic) throw core::Error("The analysis of the stiffness matrix failed");
    const auto* perm = static_cast<const int*>(symbolic->Perm);
    std::vector<int32_t> order(perm, perm + symbolic->n);
    cholmod_free_factor(&symbolic, &session.common);
    Kept().KeepOrder(KeptAnalyses::OrderKind::Factor, key, order);
    return order;
}

SparseCholesky::SparseCholesky(const Eigen::SparseMatrix<double>& lower) : SparseCholesky(lower, Step::Analyse) { Factorise(lower); }

SparseCholesky::SparseCholesky(const Eigen::SparseMatrix<double>& lower, Step) : cholmod_(std::make_unique<CholmodSession>()) { Analyse(lower); }

void SparseCholesky::Analyse(const Eigen::SparseMatrix<double>& lower) {
    cholmod_common& common = cholmod_->common;
    // The unknowns come numbered in a fill-reducing order: keep it (and let CHOLMOD post-order it).
    KeepGivenOrder(common);
    common.supernodal = CHOLMOD_SUPERNODAL;
    cholmod_sparse a = Eigen::viewAsCholmod(lower.selfadjointView<Eigen::Lower>());
    const PatternKey key = KeyOf(lower);
    cholmod_->factor = Kept().SymbolicFactor(key, common, factorEntries_, factorFlops_);
    if (!cholmod_->factor) {
        cholmod_->factor = cholmod_analyze(&a, &common);
        if (!cholmod_->factor) throw core::Error("The analysis of the stiffness matrix failed");
        // A post-order that moves nothing leaves the natural order: CHOLMOD then factorises the
        // lower triangle as it stands (it permutes and transposes a copy for any other order).
        if (IsIdentity(static_cast<const int*>(cholmod_->factor->Perm), cholmod_->factor->n)) cholmod_->factor->ordering = CHOLMOD_NATURAL;
        factorEntries_ = common.lnz;
        factorFlops_ = common.fl;
    }
    // The factor holds the pattern's analysis while it lives (not a copy made now, beside the
    // factorisation, the largest memory of an analysis): kept again from the factor when it goes.
    Kept().Lend(key, cholmod_->factor, factorEntries_, factorFlops_);
    cholmod_->lent = key;
}

SparseCholesky::~SparseCholesky() {
    if (cholmod_->lent) Kept().GiveBack(*cholmod_->lent, cholmod_->factor, cholmod_->common, false);
}

void SparseCholesky::Refactor(const Eigen::SparseMatrix<double>& lower) { Factorise(lower); }

namespace {

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

}  // namespace

void SparseCholesky::Factorise(const Eigen::SparseMatrix<double>& lower) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    cholmod_sparse a = Eigen::viewAsCholmod(lower.selfadjointView<Eigen::Lower>());
    {
        const BlasThreadsForFactor threads(factorFlops_);
        cholmod_factorize(&a, cholmod_->factor, &cholmod_->common);
    }
    succeeded_ = cholmod_->common.status == CHOLMOD_OK;
    ++factorisations_;
    factorSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    factorCpuSeconds_ += ThreadCpuSeconds() - cpuStart;
}

int32_t SparseCholesky::FailedColumn() const {
    const cholmod_factor* factor = cholmod_->factor;
    if (factor->minor >= factor->n) return -1;
    const auto* perm = static_cast<const int*>(factor->Perm);
    return perm ? perm[factor->minor] : static_cast<int32_t>(factor->minor);
}

double SparseCholesky::ReciprocalCondition() { return cholmod_rcond(cholmod_->factor, &cholmod_->common); }

int32_t SparseCholesky::WeakestColumn() {
    // The factor turns simplicial: its pattern's analysis is kept from it before.
    if (cholmod_->lent) Kept().GiveBack(*std::exchange(cholmod_->lent, std::nullopt), cholmod_->factor, cholmod_->common, true);
    cholmod_factor* factor = cholmod_->factor;
    cholmod_change_factor(CHOLMOD_REAL, 1, 0, 1, 1, factor, &cholmod_->common);
    const auto* p = static_cast<const int*>(factor->p);
    const auto* x = static_cast<const double*>(factor->x);
    const auto* perm = static_cast<const int*>(factor->Perm);
    int32_t weakest = 0;
    for (size_t j = 1; j < factor->n; ++j) {
        if (std::abs(x[p[j]]) < std::abs(x[p[weakest]])) weakest = static_cast<int32_t>(j);
    }
    return perm ? perm[weakest] : weakest;
}

namespace {

// CHOLMOD only reads the right-hand sides, and writes the solutions straight into x (a solution
// of its own the same size would be one more copy).
void SolveInto(cholmod_factor* factor, const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x, CholmodSession& s) {
    cholmod_dense bView = Eigen::viewAsCholmod(const_cast<Eigen::MatrixXd&>(rhs));
    if (x.rows() != rhs.rows() || x.cols() != rhs.cols()) {
        x.resize(rhs.rows(), rhs.cols());
        AdviseLargePages(x.data(), sizeof(double) * static_cast<size_t>(x.size()));
    }
    cholmod_dense xView = Eigen::viewAsCholmod(x);
    cholmod_dense* solution = &xView;
    if (!cholmod_solve2(CHOLMOD_A, factor, &bView, nullptr, &solution, nullptr, &s.workY, &s.workE, &s.common) || solution != &xView)
        throw core::Error("The solution of the stiffness equations failed");
}

}  // namespace

Eigen::MatrixXd SparseCholesky::Solve(const Eigen::MatrixXd& rhs) {
    Eigen::MatrixXd x;
    SolveInto(cholmod_->factor, rhs, x, *cholmod_);
    return x;
}

namespace {

// A supernodal LLᵀ factor in its own order is solved where the right-hand sides lie: CHOLMOD
// would copy them into a workspace of the same size, solve there with these two calls and copy
// the solutions back (the same operations on the same numbers). False when the factor is not such.
template <class Dense>
bool SolveSupernodalInPlace(cholmod_factor* factor, Dense& b, CholmodSession& s) {
    if (!(factor->is_super && factor->is_ll && factor->ordering == CHOLMOD_NATURAL && b.cols() > 0 &&
          static_cast<size_t>(b.rows()) == factor->n))
        return false;
    const auto rhs = static_cast<size_t>(b.cols());
    if (s.workE && (s.workE->nrow != rhs || s.workE->ncol != factor->maxesize)) cholmod_free_dense(&s.workE, &s.common);
    if (!s.workE) s.workE = cholmod_allocate_dense(rhs, factor->maxesize, rhs, CHOLMOD_REAL, &s.common);
    cholmod_dense x = Eigen::viewAsCholmod(b);
    if (!s.workE || !cholmod_super_lsolve(factor, &x, s.workE, &s.common) || !cholmod_super_ltsolve(factor, &x, s.workE, &s.common))
        throw core::Error("The solution of the stiffness equations failed");
    return true;
}

}  // namespace

void SparseCholesky::SolveInPlace(Eigen::MatrixXd& b) {
    if (!SolveSupernodalInPlace(cholmod_->factor, b, *cholmod_)) SolveInto(cholmod_->factor, b, b, *cholmod_);
}

void SparseCholesky::SolveInPlace(Eigen::Map<Eigen::MatrixXd> b) {
    if (SolveSupernodalInPlace(cholmod_->factor, b, *cholmod_)) return;
    Eigen::MatrixXd copy = b;
    SolveInto(cholmod_->factor, copy, copy, *cholmod_);
    b = copy;
}

SparseCholesky::Workspace::Workspace() : session_(std::make_unique<CholmodSession>()) {}

SparseCholesky::Workspace::~Workspace() = default;

void SparseCholesky::Solve(const Eigen::MatrixXd& rhs, Eigen::MatrixXd& x, Workspace& workspace) const {
    SolveInto(cholmod_->factor, rhs, x, *workspace.session_);
}

}  // namespace analysis

// CHOLMOD opens an OpenMP region around small loops inside every supernode, and the OpenMP
// runtime wakes the region's threads through the kernel at its end, however many it has: on a
// virtual machine those calls took half of a factorisation's time. Threads there wait for cores
// far longer than their work takes, so every region of the process runs on the thread that
// opens it (the runtime treats the region's loops as those of a team of one). The regions of
// libraries this program loads are the only ones: the program itself has none.
extern "C" void GOMP_parallel(void (*body)(void*), void* data, unsigned /*threads*/, unsigned /*flags*/) { body(data); }
