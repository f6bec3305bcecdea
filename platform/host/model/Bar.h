#pragma once

#include "platform/host/model/Node.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace host::detail {
class StructureModel;
struct BarData;
}  // namespace host::detail

namespace host {

// A bar of the structure (a handle; see Node).
class Bar {
public:
    Bar() = default;
    // The bar of a number and of the stamp its store gave it.
    Bar(std::weak_ptr<detail::StructureModel> model, int32_t number, uint64_t stamp);

    int32_t Number() const;
    Node StartNode() const;
    Node EndNode() const;
    // The rotation of the section about the bar's axis, in degrees.
    double Gamma() const;
    // Its local axes x, y, z (rows, global unit vectors) from its nodes and gamma, as the
    // calculation takes them (docs/analysis.md, Conventions): what loads in local axes refer to.
    std::array<std::array<double, 3>, 3> LocalAxes() const;

    // The name of its label of a kind (3 section, 4 release, 5 offset, 8 material, 16 member type);
    // "" when it has none.
    std::string LabelName(int32_t kind) const;
    // The extra value that came with that label through the structure cache (0 otherwise).
    int32_t LabelExtra(int32_t kind) const;
    // Gives it the stored label of that kind and name; HostError for a kind a bar cannot take or a
    // label that is not stored.
    void SetLabel(int32_t kind, std::string_view name) const;

    // Bracket labels (kind 7) at either end.
    void SetBracket(std::string_view name, bool atStart) const;
    std::string BracketName(bool atStart) const;

    bool IsTruss() const;

private:
    detail::BarData& Data() const;

    std::weak_ptr<detail::StructureModel> model_;
    int32_t number_ = 0;
    uint64_t stamp_ = 0;
};

}  // namespace host
