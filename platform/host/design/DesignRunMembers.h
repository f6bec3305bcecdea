#pragma once

// The members of a design run and their plans (docs/design.md): the listed groups and their
// members, and each member's bars, geometry, section, material and member type, with the
// buckling lengths and the flanges' restraints that its member type gives. Only the host
// library includes this header.

#include "platform/host/design/DesignRunPlan.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class DesignGroup;
struct SectionData;
}  // namespace host

namespace host::detail {

class StructureModel;

// A constant of a section's data; 0 when the data lacks it.
double ValueOf(const SectionData& data, int32_t index);
// The steel section of a section label's data; the reason when it cannot be checked.
std::optional<steel::Section> SteelSection(const SectionData& data, std::string& reason);

// A design member, or a bar designed as a member of its own.
struct MemberRef {
    int32_t number = 0;
    bool isBar = false;
};

// The groups that the design parameters list, each once.
std::vector<int32_t> ListedGroups(const StructureModel& model);
// The members that a group lists: design members, and bars where a number names no member
// (numbers that name neither are left out).
std::vector<MemberRef> MembersOf(const StructureModel& model, const DesignGroup& group);
// Design members of no group, and bars with a member type in no member and no group.
std::vector<MemberRef> Ungrouped(const StructureModel& model);

// Makes the members' plans of a run; the options are read as each plan is made.
class MemberPlanner {
public:
    MemberPlanner(StructureModel& model, const Options& options);

    // The plans of a group's members, one by one (the frame around the sway columns is made at
    // the first); `failure`, when not empty, is the reason why none can be designed.
    std::vector<MemberPlan> PlansOf(const std::vector<MemberRef>& refs, const std::string& material, const std::string& failure);

private:
    // The plan of a member: its bars, geometry, section, material and member type; `ready` false
    // with the reason when it cannot be designed.
    MemberPlan Plan(const MemberRef& ref, const std::string& groupMaterial, const std::string& failure);
    // The frame around the columns, made at the first sway column (the plans are made one by one).
    const FrameGraph& Graph();

    StructureModel& model_;
    const Options& options_;
    std::unique_ptr<FrameGraph> graph_;
};

}  // namespace host::detail
