#pragma once

#include "platform/host/model/Bar.h"
#include "platform/host/model/Selection.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace host::detail {
class StructureModel;
}

namespace host {

// The bars of a structure (a handle; see Node). Bars come into being through the structure cache.
// The server takes selections of bars (1) or of bars and objects (-2); it acts on their bars only.
class BarServer {
public:
    BarServer() = default;
    explicit BarServer(std::weak_ptr<detail::StructureModel> model);

    bool Exists(int32_t number) const;
    // HostError when there is no such bar.
    Bar Get(int32_t number) const;
    int32_t Count() const;
    std::vector<Bar> GetMany(const Selection& bars) const;

    // Gives the bars of a selection the stored label of that kind and name.
    void SetLabel(const Selection& bars, int32_t kind, std::string_view name) const;
    // Deletes the bars of a selection; planar objects in it stay.
    void Delete(const Selection& bars) const;
    // Deletes every bar that a selection of bars (1) or of bars and objects (-2) does not name, at
    // the cost of what stays when it names few bars, else in one pass; planar objects stay.
    void DeleteAllBut(const Selection& kept) const;
    // Switches the truss-bar setting of the bars of a list text.
    void SetTruss(std::string_view barList, bool truss) const;

private:
    std::vector<int32_t> BarNumbers(const detail::StructureModel& model, const Selection& bars) const;

    std::weak_ptr<detail::StructureModel> model_;
};

}  // namespace host
