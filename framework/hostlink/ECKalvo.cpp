/*
 * Attaches to the running host and hands out its project, structure, servers, view and print
 * objects, which are fetched on first request and then cached. Requests climb a chain: a server
 * needs the structure, the structure needs the project, and the project needs the attach, so the
 * first request triggers it. When the attach fails, the chain yields null pointers and empty
 * optionals, which the members for selections, bars and labels turn into 0, -1 or no action.
 * clearKalvoServers cuts the chain below the project, and later requests fill it again.
 */
#include "framework/hostlink/ECKalvo.h"

#include "framework/hostlink/ProgramServices.h"

#include "platform/core/Error.h"
#include "platform/host/RunningHost.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/View.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

namespace {

// The positions 0 .. upper bound - 1 of a caller's array, sized one above its count.
int32_t CountBelowUpperBound(const std::vector<int32_t>& values) {
    // An array of 4 entries carries 3 values. The empty case is caught here because it would
    // otherwise give -1.
    return values.empty() ? 0 : static_cast<int32_t>(values.size()) - 1;
}

}  // namespace

// The subscriptions end with the link, so that a preferences dialog closed later does not call
// into a destroyed object.
ECKalvo::~ECKalvo() {
    StopListeningToProjectPreferences();
    StopListeningToPreferences();
}

// Attach ---------------------------------------------------------------------------------------

bool ECKalvo::KalvoOpen() {
    if (!firstTry_) return isOpen_;
    // Cleared before connecting, so that the attempt counts as used even if Connect raises.
    firstTry_ = false;
    isOpen_ = false;
    kalapp = host::RunningHost::Connect();
    if (kalapp && kalapp->Visible()) {
        isOpen_ = true;
        kalapp->SetInteractive(true);
        return true;
    }
    // A host that runs invisibly is let go again: kalapp is set only while attached, and other
    // members test it for that.
    kalapp.reset();
    DisplayMsg("", "", 1);
    return false;
}

bool ECKalvo::IsKalvoOpen() {
    if (!isOpen_) KalvoOpen();
    return isOpen_;
}

// The attachment itself stays: kalapp, isOpen_ and the caches are untouched, so the link can be
// used again straight away.
void ECKalvo::KalvoClose() {
    if (kalapp) kalapp->SetInteractive(true);
}

void ECKalvo::DisplayMsg(const std::string&, const std::string&, int32_t) {}

// Accessors ------------------------------------------------------------------------------------

std::shared_ptr<host::Application> ECKalvo::GetKalvoApplication() {
    if (!kalapp) KalvoOpen();
    return kalapp;
}

// The pointer is not owned and is kept for good once found; clearKalvoServers does not reset it.
host::Project* ECKalvo::GetKalvoProject() {
    if (project_) return project_;
    if (IsKalvoOpen()) project_ = &kalapp->Project();
    return project_;
}

std::optional<host::Structure> ECKalvo::GetKalvoStructure() {
    if (structure_) return structure_;
    if (host::Project* project = GetKalvoProject()) structure_ = project->Structure();
    return structure_;
}

// A server of the structure, cached like the structure itself.
template <class Server, class Fetch>
std::optional<Server> ECKalvo::CachedServer(std::optional<Server>& cache, Fetch fetch) {
    // A failed fetch leaves the cache empty, so the next call tries again. Once filled, the cache
    // answers without going through the structure, which is why clearKalvoServers has to reset the
    // servers together with it.
    if (!cache) {
        if (const auto structure = GetKalvoStructure()) cache = fetch(*structure);
    }
    return cache;
}

std::optional<host::BarServer> ECKalvo::GetKalvoBarServer() {
    return CachedServer(barServer_, [](const host::Structure& structure) { return structure.Bars(); });
}

std::optional<host::NodeServer> ECKalvo::GetKalvoNodeServer() {
    return CachedServer(nodeServer_, [](const host::Structure& structure) { return structure.Nodes(); });
}

std::optional<host::ObjectServer> ECKalvo::GetKalvoObjObjectServer() {
    return CachedServer(objectServer_, [](const host::Structure& structure) { return structure.Objects(); });
}

std::optional<host::LabelServer> ECKalvo::GetKalvoLabelServer() {
    return CachedServer(labelServer_, [](const host::Structure& structure) { return structure.Labels(); });
}

host::ProjectPreferences* ECKalvo::GetKalvoProjectPreferences() {
    if (m_ProjectPreferences) return m_ProjectPreferences;
    if (host::Project* project = GetKalvoProject()) {
        m_ProjectPreferences = &project->Preferences();
        // Reached only when the pointer was not cached, so repeated calls do not subscribe twice.
        ListenToProjectPreferences();
    }
    return m_ProjectPreferences;
}

std::shared_ptr<hostlink::HostView> ECKalvo::GetKalvoView() {
    if (view_) {
        try {
            // The projection itself is not used; the call only shows whether the view still
            // answers. A HostError empties view_ along with the other caches, and the code below
            // then fetches a new view from the project, which stays cached.
            view_->Projection();
            return view_;
        } catch (const core::HostError&) {
            // The host closed the view or its project: everything below the project is stale.
            clearKalvoServers();
        }
    }
    if (host::Project* project = GetKalvoProject()) view_ = hostlink::Engines().view(*project, 1);
    return view_;
}

std::shared_ptr<hostlink::HostPrintEngine> ECKalvo::GetKalvoPrintEngine() {
    if (printEngine_) return printEngine_;
    if (host::Project* project = GetKalvoProject()) printEngine_ = hostlink::Engines().printEngine(*project);
    return printEngine_;
}

std::shared_ptr<hostlink::HostPageSetup> ECKalvo::GetKalvoPageSetup() {
    if (pageSetup_) return pageSetup_;
    if (const auto engine = GetKalvoPrintEngine()) pageSetup_ = engine->SharedPageSetup();
    return pageSetup_;
}

// The public view made by KalvoVw is not touched. Copies of servers or of the structure that
// callers took earlier are not affected either, so they should be fetched again after this call.
void ECKalvo::clearKalvoServers() {
    structure_.reset();
    nodeServer_.reset();
    barServer_.reset();
    objectServer_.reset();
    labelServer_.reset();
    view_.reset();
    // Listening stops while m_ProjectPreferences still points to the preferences concerned. It
    // resumes with the next GetKalvoProjectPreferences.
    StopListeningToProjectPreferences();
    m_ProjectPreferences = nullptr;
    unitManager_ = nullptr;
    printEngine_.reset();
    pageSetup_.reset();
}

void ECKalvo::ActivateKalvoApp() {
    if (!IsKalvoOpen()) return;
    if (const auto engine = GetKalvoPrintEngine(); engine && engine->IsPreviewOpen()) return;
    // The host runs in this process: activating its window by title and asking the window to
    // activate itself come to the same thing.
    kalapp->MainWindow().Activate();
}

// Both preference dialogs end in the same notification, so its receiver cannot tell which of them
// was closed.
void ECKalvo::m_Preferences_OnDialogOK() { hostlink::OnHostPreferencesChanged(); }

void ECKalvo::m_ProjectPreferences_OnDialogOK() { hostlink::OnHostPreferencesChanged(); }

// The view ---------------------------------------------------------------------------------------

void ECKalvo::KalvoVw() {
    const auto app = GetKalvoApplication();
    // Visibility is asked again here because the host may have been hidden since the attach.
    if (!app || !app->Visible()) return;
    host::Project& project = app->Project();
    // Each call makes a new view that replaces the previous one in the public member; the view
    // cached by GetKalvoView is separate. The view is stored before the project is tested, so with
    // an inactive project it exists but is neither set up nor shown.
    view = hostlink::Engines().createView(project, 1);
    if (!view || !project.IsActive()) return;
    view->SetSize(310, 155);
    view->SetDisplayParam(host::DisplayAttribute::LinkView, true);
    view->SetProjection(host::ViewProjection::Axonometric);
    view->SetVisible(true);
    view->Redraw(1);
}

// Selections and counts ------------------------------------------------------------------------------

void ECKalvo::GetSelectionNumbers(int32_t& bars, int32_t& nodes, int32_t& cases) {
    // Zeroed first, so that the early return below reports no selection instead of the caller's
    // old values.
    bars = nodes = cases = 0;
    host::Project* project = GetKalvoProject();
    // This test also protects the dereference that follows, since GetKalvoStructure is empty
    // without a project.
    if (!project || !project->IsActive()) return;
    const host::SelectionServer selections = GetKalvoStructure()->Selections();
    bars = selections.Current(host::SelectionKind::Bars).Count();
    nodes = selections.Current(host::SelectionKind::Nodes).Count();
    cases = selections.Current(host::SelectionKind::Cases).Count();
}

int32_t ECKalvo::GetSelectionBars(std::vector<int32_t>& bars) {
    host::Project* project = GetKalvoProject();
    if (!project || !project->IsActive()) return 0;
    const std::vector<int32_t> selected =
        GetKalvoStructure()->Selections().Current(host::SelectionKind::Bars).Numbers();
    const auto n = static_cast<int32_t>(selected.size());
    // With 3 bars selected the caller must pass 4 entries; the numbers go into the first 3 and the
    // last stays as it was. An empty array never matches.
    if (n != static_cast<int32_t>(bars.size()) - 1) return 0;
    std::copy(selected.begin(), selected.end(), bars.begin());
    return n;
}

int32_t ECKalvo::GetSelectionNodes(std::vector<int32_t>& nodes) {
    host::Project* project = GetKalvoProject();
    if (!project || !project->IsActive()) return 0;
    const std::vector<int32_t> selected =
        GetKalvoStructure()->Selections().Current(host::SelectionKind::Nodes).Numbers();
    // One spare entry is added: 3 selected nodes give 4 entries, the last 0. Without an active
    // project the caller's array is left unchanged.
    nodes.assign(selected.size() + 1, 0);
    std::copy(selected.begin(), selected.end(), nodes.begin());
    return static_cast<int32_t>(selected.size());
}

int32_t ECKalvo::GetNodesNumber() {
    const auto nodes = GetKalvoNodeServer();
    return nodes ? nodes->Count() : 0;
}

int32_t ECKalvo::GetBarsNumber() {
    const auto bars = GetKalvoBarServer();
    return bars ? bars->Count() : 0;
}

std::optional<hostlink::BarForces> ECKalvo::GetEfforts(int32_t barNr, int32_t caseNr, int32_t caseSubNr,
                                                       double position) {
    host::Project* project = GetKalvoProject();
    if (!project || !project->IsActive()) return std::nullopt;
    const host::Structure structure = *GetKalvoStructure();
    const std::optional<host::LoadCase> loadCase = structure.Cases().Get(caseNr);
    if (!loadCase) return std::nullopt;
    // The component number is passed on only for a code combination; for the other two types
    // caseSubNr is ignored. Further case types have no forces here.
    switch (loadCase->Type()) {
        case host::CaseType::Simple:
        case host::CaseType::Combination:
            return hostlink::Engines().barForces(structure, barNr, caseNr, std::nullopt, position);
        case host::CaseType::CodeCombination:
            return hostlink::Engines().barForces(structure, barNr, caseNr, caseSubNr, position);
        default:
            return std::nullopt;
    }
}

// Bars and labels -------------------------------------------------------------------------------------

void ECKalvo::GetBarsConnectedToNode(int32_t nodeNr, std::vector<int32_t>& bar) {
    if (!IsKalvoOpen()) return;
    const host::Structure structure = *GetKalvoStructure();
    const host::BarServer bars = structure.Bars();
    std::vector<int32_t> found;
    // Every bar that exists, also above the bar count when numbers have gaps.
    for (int32_t number : structure.Selections().All(host::SelectionKind::Bars).Numbers()) {
        const host::Bar candidate = bars.Get(number);
        // The start is tested first, so a bar with both ends at the node is listed once, as
        // positive.
        if (candidate.StartNode().Number() == nodeNr) {
            found.push_back(number);
        } else if (candidate.EndNode().Number() == nodeNr) {
            found.push_back(-number);
        }
    }
    // Collected aside until here, so that a host error in the loop leaves the caller's list as it
    // was. The list has no spare last entry, unlike the one from GetSelectionNodes.
    bar = std::move(found);
    KalvoClose();
}

double ECKalvo::GetGamma(int32_t barNr) {
    const auto bars = GetKalvoBarServer();
    // Asking first turns a missing bar into 0 instead of a host error.
    if (!bars || !bars->Exists(barNr)) return 0.0;
    return bars->Get(barNr).Gamma();
}

void ECKalvo::CreateSectionLabel(const std::string& profName) {
    const auto labels = GetKalvoLabelServer();
    if (!labels) return;
    if (const auto label = labels->Create(host::LabelKind::Section, profName)) labels->Store(*label);
}

void ECKalvo::CreateMaterialLabel(const std::string& matName) {
    const auto labels = GetKalvoLabelServer();
    if (!labels) return;
    if (const auto label = labels->Create(host::LabelKind::Material, matName)) labels->Store(*label);
}

double ECKalvo::barLength(const std::optional<host::Bar>& bar) const {
    if (!bar) return 0.0;
    const host::Node start = bar->StartNode();
    const host::Node end = bar->EndNode();
    const double dx = end.X() - start.X();
    const double dy = end.Y() - start.Y();
    const double dz = end.Z() - start.Z();
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// Only 0 is filtered out. Unlike in GetGamma, a number without a bar is not checked, so the host's
// error reaches the caller.
void ECKalvo::SetBarMaterialLabel(int32_t i, const std::string& matName) {
    const auto bars = GetKalvoBarServer();
    if (i != 0 && bars) bars->Get(i).SetLabel(host::LabelKind::Material, matName);
}

void ECKalvo::SetBarSectionLabel(int32_t i, const std::string& profName) {
    const auto bars = GetKalvoBarServer();
    if (i != 0 && bars) bars->Get(i).SetLabel(host::LabelKind::Section, profName);
}

int32_t ECKalvo::GetBarNodeEnd(int32_t barNr, int32_t nodeNr) {
    const auto bars = GetKalvoBarServer();
    if (!bars || !bars->Exists(barNr)) return -1;
    const host::Bar bar = bars->Get(barNr);
    // The end is tested first, so a bar with both ends at the node answers 1.
    if (bar.EndNode().Number() == nodeNr) return 1;
    if (bar.StartNode().Number() == nodeNr) return 0;
    return -1;
}

int32_t ECKalvo::GetBarsCommonNode(const std::vector<int32_t>& bars) {
    const int32_t n = CountBelowUpperBound(bars);
    if (n < 2) return 0;
    const auto server = GetKalvoBarServer();
    if (!server) return 0;
    std::vector<std::pair<int32_t, int32_t>> ends;
    ends.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const int32_t number = bars[static_cast<size_t>(i)];
        if (!server->Exists(number)) return -1;  // no bar, no node in common with any other
        const host::Bar bar = server->Get(number);
        ends.emplace_back(bar.StartNode().Number(), bar.EndNode().Number());
    }
    // Two-node sets that meet pairwise either all hold one node or all lie within three nodes,
    // so one pass decides what comparing every pair would.
    auto allHold = [&](int32_t node) {
        return std::all_of(ends.begin(), ends.end(), [&](const auto& e) { return e.first == node || e.second == node; });
    };
    std::unordered_set<int32_t> nodes;
    for (const auto& [start, end] : ends) {
        nodes.insert(start);
        nodes.insert(end);
    }
    const auto [start0, end0] = ends[0];
    // Bars 1-2, 2-3 and 3-4 fail: neither 1 nor 2 is in all of them and they span four nodes. Bars
    // 1-2, 2-3 and 1-3 pass with three nodes, and the answer is 2, although the third bar does not
    // hold it.
    if (!allHold(start0) && !allHold(end0) && nodes.size() > 3) return -1;
    const auto [start1, end1] = ends[1];
    // The test above ensured that the first two bars meet, so if it is not at the first bar's
    // start it is at its end.
    return (start0 == start1 || start0 == end1) ? start0 : end0;
}

int32_t ECKalvo::GetVerticalBar(const std::vector<int32_t>& bars) {
    const auto server = GetKalvoBarServer();
    if (!server) return 0;
    int32_t steepest = 0;
    double steepestRatio = 0.0;
    for (int32_t i = 0; i < CountBelowUpperBound(bars); ++i) {
        const int32_t number = bars[static_cast<size_t>(i)];
        // A missing bar is passed over here, whereas GetBarsCommonNode gives up on one.
        if (!server->Exists(number)) continue;
        const host::Bar bar = server->Get(number);
        const double length = barLength(bar);
        if (length == 0.0) continue;  // no direction to speak of
        // The share of the length that is height, whichever way the bar points: a rise of 3 over a
        // horizontal run of 4 gives 3 / 5 = 0.6, a vertical bar 1.
        const double ratio = std::abs(bar.EndNode().Z() - bar.StartNode().Z()) / length;
        // Strictly greater, so the first of equally steep bars stays and a level bar, with ratio
        // 0, is not chosen. What is kept is the position in the array, not the bar number.
        if (ratio > steepestRatio) {
            steepestRatio = ratio;
            steepest = i;
        }
    }
    return steepest;
}
