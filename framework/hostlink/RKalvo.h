#pragma once

#include "framework/hostlink/BayTable.h"

#include "platform/core/Variant.h"
#include "platform/host/model/Label.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/LoadCase.h"
#include "platform/host/model/LoadRecord.h"
#include "platform/host/model/Point.h"
#include "platform/host/model/StructureCache.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {
class Form;
}

// The operations with which the generators write a model into the host: the project, the
// structure cache, nodes and bars at the insertion offset, number-list texts, labels, load cases
// and load records. Every host object comes through the host link; without a host each operation
// answers False, 0, no object or "" and changes nothing.
//
// Number-list texts are built by appending, for each number, a blank and the number with its sign
// position: "  7  9". The host reads any blanks between numbers.
namespace RKalvo {

struct State {
    // The open structure cache; none while closed.
    std::optional<host::StructureCache> gStructureCache;
    // While set, bar labels go into the structure cache with the bars (the geometry pass).
    bool gUseStructureCache = false;
    // The number that AddBar gives the next bar.
    int32_t gNextBarNumber = 1;
    // Added to every node and contour point; set and advanced by the generation driver.
    host::Point gInsertionPoint;
    // The view was given the wizards' display switches once: from then on they are the user's.
    bool gViewSetUp = false;
};
State& state();
void ResetState();

// The project and the structure cache ------------------------------------------------------------

// Opens a new structure cache; one still open is dropped unapplied.
void BeginStructureCache();
// The host structure creates the cache's nodes, bars and bar labels; the cache is closed.
void ApplyStructureCache();
// Through the attached application only; no attach attempt.
void SetInteractive(bool interactive);
// The geometric tolerance, 1e-6.
core::Variant DefaultEps();
// A new host project of type 4 (is3D) or 1; bars are numbered from 1 again. The view keeps the
// display switches it had.
bool NewModelProject(bool is3D);
// Reuses the open project when its type fits, clearing its structure; otherwise NewModelProject.
bool PrepareModelProject(bool is3D);
// A node at point (x, y, z, ...) plus the insertion point, through the open cache; its number.
int32_t AddNode(const std::vector<double>& point);
// A bar under the next bar number through the open cache; 0 (and no number used) for a node
// number below 1 or no open cache.
int32_t AddBar(int32_t node1, int32_t node2, double gamma);
// Appends the entries above 0 of one position of frames 0 .. n - 1; always answers False.
bool AppendTableColumnToList(std::string& list, const BayTable& table, int16_t pos, int16_t n);
// Projection of the host view for a new model, and the first time in the program's run the
// display switches of a generated model (releases, sections, supports, member types); later the
// user's switches stay as they are. False without a view.
bool SetupModelView(bool is3D);
// A planar object with the corners (x1, y1, z1), (x1, y2, z1), (x2, y2, z2), (x2, y1, z2) plus the
// insertion point; its number.
int32_t CreateContourObject(double x1, double z1, double x2, double z2, double y1, double y2);
// False when the host refuses (a folder that does not exist, for example).
bool SaveProjectAs(const std::string& path);
// "" for a bar that does not exist.
std::string GetBarSectionName(int32_t bar);
// Deletes every bar that the list does not name; planar objects stay.
bool DeleteBars(const std::string& list);
// Deletes every node that the list does not name (nodes of remaining bars stay).
bool DeleteNodes(const std::string& list);
// Makes a window a child of the host's main window, unless keepFree.
void ParentToHostWindow(ui::Form& window, bool keepFree);
// Makes a dialog an owned window of the host's main window: its own title bar, in front of the
// host and centred on it. Without a host window the dialog stays a window of its own.
void OwnByHostWindow(ui::Form& dialog);

// Labels ------------------------------------------------------------------------------------------

// The stored label of that kind and name, or a new one (not stored; the caller stores it after
// filling its data). A new member type (16) is preceded by the host's preparation for it.
std::optional<host::Label> GetOrCreateLabel(const std::optional<host::LabelServer>& labels, int32_t kind,
                                            const std::string& name);
// A stored support label that blocks every direction.
bool IsFixedSupportLabel(const std::string& name);
// A stored support label that blocks the three translations and no rotation.
bool IsPinnedSupportLabel(const std::string& name);
// The pinned support "<caption> 0", "_1" appended when the rotation about x is blocked too.
std::string CreateSupportLabel(bool rxFixed);
// The release "<caption>" with "_1"/"_2" (start/end only) or "_3"/"_4"/"_5" with third: the
// rotation about y released, about z too with third.
std::string CreateReleaseLabel(bool startOnly, bool endOnly, bool third);
// A stored section label of that name, made from the host's section databases when missing.
bool EnsureSectionLabel(const std::string& name);

// Gives the bars of a table a label: frames 0 .. n - 1, or only frame -n - 1 when n < 0 (n then
// becomes -n); position pos, or positions 0 .. -pos - 1 when pos < 0. Entries of 0 or less are
// skipped. Through the open structure cache (with extra) while gUseStructureCache, else in one
// selection; False when the cache is to be used but none is open.
bool SetBarsLabel(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t kind,
                  int32_t extra);
bool SetBarsSection(const BayTable& table, int16_t pos, int16_t& n, const std::string& name);
// The section label of that name on one bar, made from the host's section databases when missing.
// A section the host cannot provide leaves the bar as it was.
void SetBarSection(int32_t bar, const std::string& section);
bool SetBarsRelease(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t extra);
bool SetBarsOffset(const BayTable& table, int16_t pos, int16_t& n, const std::string& name, int32_t extra);
// The bracket "<caption><length>x<height>", both with two decimals and the locale's separator;
// "" when the host did not keep it.
std::string CreateBracketLabel(bool relHeight, bool relLength, double length, double height);
// The offset "<caption> 12" tied to the axis of object (bar) objectNumber; "" when the host did
// not keep it.
std::string CreateOffsetLabel(int32_t objectNumber);
bool SetBarBracket(const std::string& name, int32_t bar, bool atStart);
bool SetNodesSupport(const std::string& nodeList, const std::string& supportName);
// The nodes of position pos of frames 0 .. n - 1.
bool SetTableNodesSupport(const BayTable& table, int16_t pos, int16_t n, const std::string& supportName);
// Makes a code current for a kind of the project preferences; an empty code changes nothing.
bool SetProjectCode(int32_t kind, const std::string& code);

// Load cases and records -------------------------------------------------------------------------------

// The number-list text of the cases that are not simple.
std::string ListNonSimpleCases();
// A simple case under the next free number, with analysis kind 1; its number is appended to
// caseList.
std::optional<host::LoadCase> CreateSimpleCase(int32_t nature, const std::string& name, std::string& caseList);
std::optional<host::LoadCase> AddSimpleCase(int32_t nature, const std::string& name);
// Records of a case; the caller then reads their objects from a number-list text.
std::optional<host::LoadRecord> AddUniformRecord(const std::optional<host::LoadCase>& loadCase, double p);
std::optional<host::LoadRecord> AddNodalForceRecord(const std::optional<host::LoadCase>& loadCase, double fx,
                                                    double fy, double fz);
std::optional<host::LoadRecord> AddContourLoadRecord(const std::optional<host::LoadCase>& loadCase, double p);
// Deletes the records of simple cases that apply to nothing any more, then the simple cases left
// without records.
void RemoveEmptyCases();

}  // namespace RKalvo
