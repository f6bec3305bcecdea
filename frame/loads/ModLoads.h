#pragma once

#include "frame/generator/tableType.h"

#include <cstdint>
#include <optional>
#include <string>

class ParametersCollection;
class clGeometry;
namespace host {
class DesignGroup;
class DesignGroups;
class DesignSelection;
class DesignServer;
class FamilyList;
class FrameDescriptions;
class SnowWindGenerator;
struct SectionData;
}  // namespace host

// The loads and design data of a frame model that concern the whole model rather than one bay: the
// self-weight case, the code combinations, the section recorded per bar table and the design groups
// over all bays (DimGroups.cpp). The bay's own loads,
// claddings and member types are members of clGeometry (BayLoads.cpp, MemberTypes.cpp,
// BayDesignGroups.cpp).
namespace ModLoads {

// Installs the loads and design data into the frame generator's services, so that every Start
// run of the generator writes them. Tests and the program call it once before generating.
void InstallFrameLoads();

// A dead-load case under the next free number, first in gDeadCaseList, with one self-weight record
// over the whole structure.
void CreateSelfWeightCase();

// The host's code combinations of the model's load cases: the dead cases together, each bay's crane
// cases one at a time with the bay's live cases, the wind and snow cases the host's generator made,
// and the accidental group. Case numbers that name no case (a sub-model's cut removes empty cases)
// are left out, and a list left empty is not added. Answers True.
bool CreateCodeCombinations(ParametersCollection& Params);

// Hands the host's snow and wind generator the outline of the frame (all bays), the building's
// length and spacing, the site and climate settings and, in 3D, the description of every frame,
// and runs it; nothing when neither "Snow" nor "Wind" is on. Answers True.
bool CreateClimLoads(ParametersCollection& Params, bool is3D, int16_t bayCount);
// The site, door, pressure and region settings of the generator.
void SetClimParams(ParametersCollection& Params, const host::SnowWindGenerator& generator);
// The outline of frame 0 over all bays as a number list of nodes: up the first column line, over
// every roof (and the acroteria and eaves met on the way), down the last column line.
std::string GetFrameContour(int16_t bayCount);
// What one contour walk remembers from one append to the next: the node appended last, and the
// node that the next append leaves out (0, none: only the column node met again after an eaves).
struct ContourWalk {
    int32_t last = 0;
    int32_t skip = 0;
};
// Appends a node unless it is 0 or less, the node appended last, or the node to skip.
void AppendContourNode(std::string& contour, int32_t node, ContourWalk& walk);
// Out along one eaves of a bay and back: positions 0 .. 3 and 3 .. 0 of its node table.
void AppendEaveContour(std::string& contour, const clGeometry& bay, tableType eaveTable, ContourWalk& walk);
// One description per frame, each listing the bars of every bay in that frame.
void SetClimBayStructures(host::FrameDescriptions& frames, int16_t bayCount);

// The design groups over all bays: one group per member kind, or per member kind and bay without
// "OtherGroups", listing the design member of each bar that has one. Answers True.
bool CreateDimGroups(ParametersCollection& Params);
// The group (with "OtherGroups") or the groups per bay of one member kind; tableCode2 (0: none)
// joins the first table's group over all bays, and with table2InEachBay also each bay's group.
void AddKindDimGroups(ParametersCollection& Params, const host::DesignServer& designServer,
                      const host::DesignGroups& groups, host::FamilyList& families, tableType tableCode,
                      const std::string& groupName, tableType tableCode2, const std::string& kind,
                      bool table2InEachBay = false);
// One design group of a member list, with the family of a section label and the kind's material;
// nothing, and no group number used, for an empty list or a section the host holds no family for.
void AddDimGroup(ParametersCollection& Params, const host::DesignServer& designServer, const host::DesignGroups& groups,
                 host::FamilyList& families, const std::string& memberList, const std::string& sectionName,
                 const std::string& groupName, const std::string& kind);
// Appends the members of a bar table of one bay, or of every bay when bay is negative: per frame
// and position, the design member of the bar, else the bar itself; a gable table's rear gable
// frame too. Bars that a sub-model's cut removed are left out.
void AppendElemList(std::string& list, tableType tableCode, int32_t bay);

// The host's design server; HostError when the host link holds no application.
host::DesignServer GetDesignServer();
// The number that the next design member takes: gMemberGroupNo, first raised above every bar and
// planar object, since group lists and the purlin model's kept list mix member and bar numbers.
int32_t NextMemberNumber();
// The project's default steel material, asked of the host on first use in a run.
const std::string& DefaultMaterial();
// The data of the section label of a name, when the host holds one that has a family key.
std::optional<host::SectionData> FamilySection(const std::string& sectionName);
// Gives a group the section family of a section: one entry, its key and the first word of its name.
void SetGroupFamily(host::DesignGroup& group, host::FamilyList& families, host::DesignSelection& selection,
                    const host::SectionData& section);

// Records the section of a bar table for this run; an empty name changes nothing.
void SetTypeSect(tableType tableCode, const std::string& sectionName);
// Gives the first section recorded in the range of codes to every code of the range without one.
void FillTypeSectRange(tableType fromCode, tableType toCode);
// FillTypeSectRange over the groups of related tables (rafters, columns, acroteria, slabs, eaves,
// truss bars, bracing, purlins).
void CompleteTypeSects();
// The family of a section name: the text before its first blank ("IPE" for "IPE 300"); "" when the
// name holds no blank or starts with one.
std::string GetFirstWord(const std::string& text);

}  // namespace ModLoads
