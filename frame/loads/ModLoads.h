#pragma once

#include "frame/generator/tableType.h"

#include <string>

class ParametersCollection;

// The loads and design data of a frame model that concern the whole model rather than one bay: the
// self-weight case and the section recorded per bar table over all bays. The bay's own loads,
// claddings and member types are members of clGeometry (BayLoads.cpp, MemberTypes.cpp,
// BayDesignGroups.cpp).
namespace ModLoads {

// Installs the loads and design data into the frame generator's services, so that every Start
// run of the generator writes them. Tests and the program call it once before generating.
void InstallFrameLoads();

// A dead-load case under the next free number, first in gDeadCaseList, with one self-weight record
// over the whole structure.
void CreateSelfWeightCase();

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
