#pragma once

#include "framework/hostlink/HostEngines.h"

#include "platform/host/Application.h"
#include "platform/host/model/Structure.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class ApplicationPreferences;
class UnitManager;
}  // namespace host

// The one door to the host application. It attaches to the running host once per run, and only to
// a visible one; a host that was not there at that moment stays unattached for the rest of the
// run. Host objects, once fetched, stay cached until clearKalvoServers. The link shows no message:
// without a host every member answers False, 0, no object or "" and raises nothing. While attached,
// errors of the host itself (a bar that does not exist, a stale handle) reach the caller.
//
// Arrays handed in by callers are sized one above the count they carry (position size() - 1 is
// spare): members that say "the upper bound" read positions 0 to size() - 2.
class ECKalvo {
public:
    ECKalvo() = default;
    ~ECKalvo();
    ECKalvo(const ECKalvo&) = delete;
    ECKalvo& operator=(const ECKalvo&) = delete;

    // The host application while attached.
    std::shared_ptr<host::Application> kalapp;
    // The view made by KalvoVw.
    std::shared_ptr<hostlink::HostView> view;

    // Collects the bars at a node: +number for a bar that starts there, -number for one that ends
    // there, in ascending bar order. Hands the host back to its user afterwards (KalvoClose).
    void GetBarsConnectedToNode(int32_t nodeNr, std::vector<int32_t>& bar);
    double GetGamma(int32_t barNr);

    std::shared_ptr<host::Application> GetKalvoApplication();
    host::Project* GetKalvoProject();
    std::optional<host::Structure> GetKalvoStructure();
    // View 1 of the project. A cached view is probed first; when it no longer answers, every cache
    // below the project is dropped and the view fetched again.
    std::shared_ptr<hostlink::HostView> GetKalvoView();
    std::optional<host::BarServer> GetKalvoBarServer();
    std::optional<host::NodeServer> GetKalvoNodeServer();
    std::optional<host::ObjectServer> GetKalvoObjObjectServer();
    std::optional<host::LabelServer> GetKalvoLabelServer();
    // While they are cached, the link hears the project preferences dialog's OK.
    host::ProjectPreferences* GetKalvoProjectPreferences();
    // Fetched once for the run; the link hears the preferences dialog's OK from then on.
    host::ApplicationPreferences* GetKalvoPreferences();
    host::UnitManager* GetKalvoUnitMngr();
    // The host folder of a kind, ending with a separator, asked of the host at each call.
    std::string PathTo(int32_t kalvoDir);
    std::string PathToRes();
    std::shared_ptr<hostlink::HostPrintEngine> GetKalvoPrintEngine();
    std::shared_ptr<hostlink::HostPageSetup> GetKalvoPageSetup();

    // Attaches when not attached yet.
    bool IsKalvoOpen();
    // The attach; tried once per run, later calls answer its outcome.
    bool KalvoOpen();
    // Makes the host interactive again.
    void KalvoClose();
    // Makes and shows a 3D view of the project.
    void KalvoVw();

    // Counts of the host's current selections of bars, nodes and cases.
    void GetSelectionNumbers(int32_t& bars, int32_t& nodes, int32_t& cases);
    // The numbers of the selected bars into bars(0 .. n - 1), only when the upper bound of bars is
    // the count n; answers n, or 0 leaving bars alone.
    int32_t GetSelectionBars(std::vector<int32_t>& bars);
    // The numbers of the selected nodes; nodes is resized to an upper bound of their count n.
    int32_t GetSelectionNodes(std::vector<int32_t>& nodes);
    // The forces of a bar at a relative position for a case; the component applies to code
    // combinations only.
    std::optional<hostlink::BarForces> GetEfforts(int32_t barNr, int32_t caseNr, int32_t caseSubNr, double position);
    int32_t GetNodesNumber();
    int32_t GetBarsNumber();

    // A section label from the host's section databases; nothing for a section they do not know.
    void CreateSectionLabel(const std::string& profName);
    void CreateMaterialLabel(const std::string& matName);
    double barLength(const std::optional<host::Bar>& bar) const;
    // Bar 0 means no bar.
    void SetBarMaterialLabel(int32_t i, const std::string& matName);
    void SetBarSectionLabel(int32_t i, const std::string& profName);
    // A hook for messages; the link shows none.
    void DisplayMsg(const std::string& sheet, const std::string& txt, int32_t colorIndx);
    // 1 when the node is the bar's end, 0 its start, -1 neither (or no such bar).
    int32_t GetBarNodeEnd(int32_t barNr, int32_t nodeNr);
    // Over bars(0 .. upper bound - 1): 0 for fewer than two; -1 when two of them share no node; else
    // the node that the first two share.
    int32_t GetBarsCommonNode(const std::vector<int32_t>& bars);
    // Over bars(0 .. upper bound - 1): the index of the steepest bar, the first on ties; 0 when
    // none rises.
    int32_t GetVerticalBar(const std::vector<int32_t>& bars);

    // Drops the cached objects below the project; the application, the project and the
    // application preferences stay.
    void clearKalvoServers();
    // Brings the host's main window forward, except while its print preview is open.
    void ActivateKalvoApp();

    // The host's preference dialogs were closed with OK.
    void m_Preferences_OnDialogOK();
    void m_ProjectPreferences_OnDialogOK();

private:
    template <class Server, class Fetch>
    std::optional<Server> CachedServer(std::optional<Server>& cache, Fetch fetch);

    // Hearing the OK of the preference dialogs; the host's preferences events come with its
    // preferences, so without them these do nothing.
    void ListenToProjectPreferences();
    void StopListeningToProjectPreferences();
    void StopListeningToPreferences();

    bool isOpen_ = false;
    bool firstTry_ = true;
    host::Project* project_ = nullptr;
    std::optional<host::Structure> structure_;
    std::optional<host::NodeServer> nodeServer_;
    std::optional<host::BarServer> barServer_;
    std::optional<host::ObjectServer> objectServer_;
    std::optional<host::LabelServer> labelServer_;
    std::shared_ptr<hostlink::HostView> view_;
    host::UnitManager* unitManager_ = nullptr;
    std::shared_ptr<hostlink::HostPrintEngine> printEngine_;
    std::shared_ptr<hostlink::HostPageSetup> pageSetup_;
    host::ProjectPreferences* m_ProjectPreferences = nullptr;
    host::ApplicationPreferences* m_Preferences = nullptr;
    std::optional<int> projectPreferencesSubscription_;
    std::optional<int> preferencesSubscription_;
};
