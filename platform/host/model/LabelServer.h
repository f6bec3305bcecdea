#pragma once

#include "platform/host/model/Label.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// The labels of a structure (a handle; see Node). Labels are values: Get and Create hand out
// copies; Store keeps a label, replacing the data of a stored label of the same kind and name.
// Names are compared exactly. A kind the host does not know raises HostError everywhere. The
// materials of the host's material database are labels of every structure: one is stored the
// first time it is asked for (Exists, Get, or a bar that refers to it).
class LabelServer {
public:
    LabelServer() = default;
    explicit LabelServer(std::weak_ptr<detail::StructureModel> model);

    bool Exists(int32_t kind, std::string_view name) const;
    // HostError when no such label is stored.
    Label Get(int32_t kind, std::string_view name) const;
    // A new label, not yet stored, or none when the host refuses it: a section label is made from
    // the section catalog and refused for a name the catalog does not know. A material label takes
    // the constants of the material database when it knows the name. A new member type carries
    // the code-parameter form of the project's design code: CM66 for "CM66", EC3 for any other
    // code.
    std::optional<Label> Create(int32_t kind, std::string_view name) const;
    void Store(const Label& label) const;
    // Deletes a stored label and every reference to it; nothing when there is none. This is the
    // host's preparation before a new member type of that name.
    void Delete(int32_t kind, std::string_view name) const;
    // The names offered for a kind: the stored labels in the order of first storing; for sections
    // also every name of the section catalog, for materials every name of the material database,
    // that no stored label has yet.
    std::vector<std::string> Names(int32_t kind) const;

private:
    std::weak_ptr<detail::StructureModel> model_;
};

// The supports every new structure holds, so that support lists are not empty in a fresh session,
// named in the host's interface language when the structure is made: fixed, the roller "Movable"
// free to slide along x (the shipped starting template gives it to the right end of the first
// span or bay), and pinned.
struct DefaultSupport {
    std::string name;
    SupportData data;
};
std::vector<DefaultSupport> DefaultSupports(int32_t language);

}  // namespace host
