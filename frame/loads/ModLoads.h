#pragma once

#include "frame/generator/tableType.h"

#include <cstdint>
#include <string>

class ParametersCollection;
class clGeometry;
namespace host {
class FrameDescriptions;
class SnowWindGenerator;
}  // namespace host

// The loads and design data of a frame model that concern the whole model rather than one bay: the
// self-weight case, the code combinations and the section recorded per bar table over all bays. The bay's own loads,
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
// Appends a node unless it is 0 or less, the node appended last, or the node to skip.
void AppendContourNode(std::string& contour, int32_t node);
// Out along one eaves of a bay and back: positions 0 .. 3 and 3 .. 0 of its node table.
void AppendEaveContour(std::string& contour, const clGeometry& bay, tableType eaveTable);
// One description per frame, each listing the bars of every bay in that frame.
void SetClimBayStructures(host::FrameDescriptions& frames, int16_t bayCount);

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
