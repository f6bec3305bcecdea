#pragma once

// The host's design server ("KDimServer"): design members and design groups, the parameters of a
// design run, the run itself and its results. Everything set here is part of the structure, kept
// in the model file and cleared with the structure (docs/host-object-model.md, docs/design.md).

#include "platform/host/design/DesignResults.h"
#include "platform/host/model/DesignData.h"
#include "platform/host/model/LabelData.h"
#include "platform/host/model/Results.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

class Structure;

// The name under which the application offers its design server.
inline constexpr std::string_view kDesignServerName = "KDimServer";

// The design members of the structure (a handle).
class DesignMembers {
public:
    explicit DesignMembers(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

    // A new member of a number (kind 0 is the only kind), not stored yet.
    DesignMember Create(int32_t kind, int32_t number) const;
    // Keeps the member, replacing one of the same number; bars that do not exist are left out,
    // and a member left without bars is not kept (one of that number stored before goes).
    void Store(const DesignMember& member) const;
    bool Exists(int32_t number) const;
    // HostError when there is none.
    DesignMember Get(int32_t number) const;
    void Delete(int32_t number) const;
    // Ascending.
    std::vector<int32_t> Numbers() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

// The design groups of the structure (a handle).
class DesignGroups {
public:
    explicit DesignGroups(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

    // A new, empty group of a number (kind 0 is the only kind), at once in the collection
    // (replacing one of that number), so that Get answers it.
    DesignGroup Create(int32_t kind, int32_t number) const;
    void Store(const DesignGroup& group) const;
    bool Exists(int32_t number) const;
    // HostError when there is none.
    DesignGroup Get(int32_t number) const;
    void Delete(int32_t number) const;
    std::vector<int32_t> Numbers() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

// Makes the server's small objects.
class DesignFactory {
public:
    DesignSelection NewSelection() const { return {}; }
    FamilyList NewFamilyList() const { return {}; }
    DesignParameter NewParameter() const { return {}; }
};

// What the sway effects of an EC3 design (docs/design.md, "Sway frames") add to bars' forces under
// one strength case: for each sense in which the design takes the case's initial sway imperfection
// (that of its horizontal load, or both senses), each bar's internal forces at its start and at
// its end, as Results::BarForces gives them.
struct SwayEndForces {
    int32_t loadCase = 0;
    std::vector<std::unordered_map<int32_t, std::array<BarForceValues, 2>>> senses;
};

// The design calculation engine (a handle).
class DesignEngine {
public:
    explicit DesignEngine(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

    DesignParameters Parameters() const;
    void SetParameters(const DesignParameters& parameters) const;

    // Runs the design of the parameters with the last calculation's results (docs/design.md):
    // members that cannot be designed are reported so, with the reason, and the others designed.
    void Run() const;
    // Designs as Run would with the given parameters and answers the groups it designs, keeping
    // nothing: the structure's parameters and the results of its last run stay as they were. For
    // a client that must know a ratio before it changes the structure.
    std::vector<GroupResult> Check(const DesignParameters& parameters) const;
    // The sway effects that a design of the given parameters adds to the given bars, each strength
    // case that has some; none when the design takes none (CM66, no sway frame, the stability
    // checks off) or cannot work them out. Keeps nothing, as Check.
    std::vector<SwayEndForces> SwayEffects(const DesignParameters& parameters, const std::vector<int32_t>& bars) const;
    // What the last run found.
    DesignResults Results() const { return DesignResults(model_); }

private:
    std::weak_ptr<detail::StructureModel> model_;
};

// The design server of the project's current structure (a handle; it raises HostError once a new
// project replaced that structure).
class DesignServer {
public:
    explicit DesignServer(const Structure& structure);

    DesignMembers Members() const;
    DesignGroups Groups() const;
    DesignFactory Factory() const { return {}; }
    // The server's mode, 0 in a new structure; the wizards set kWizardMode before they attach
    // parameter objects to member types (docs/design.md).
    static constexpr int32_t kWizardMode = 1;
    int32_t Mode() const;
    void SetMode(int32_t mode) const;
    DesignEngine Engine() const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
