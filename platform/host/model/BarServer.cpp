/*
 * Finds, labels and deletes the bars of a structure, one by number or many by selection. Calls
 * that take a Selection pass it through BarNumbers, which refuses other kinds and gives the bar
 * numbers to act on. Changes of labels and truss flags are reported to the model with Changed(),
 * while deletions also clear the bars from the design's members and end with Touch().
 */
#include "platform/host/model/BarServer.h"

#include "platform/host/model/SelectionServer.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <algorithm>

namespace host {

BarServer::BarServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

// The kind is checked before the numbers, so a selection of the wrong kind throws even when it is
// empty. Callers look the returned numbers up with at(), which relies on each of them being a bar
// of this model.
std::vector<int32_t> BarServer::BarNumbers(const detail::StructureModel& model, const Selection& bars) const {
    const int32_t kind = bars.Kind();
    if (kind != SelectionKind::Bars && kind != SelectionKind::BarsAndObjects) {
        throw core::HostError("The bar server needs a selection of bars");
    }
    return model.Existing(SelectionKind::Bars, bars.Numbers());
}

bool BarServer::Exists(int32_t number) const { return detail::Lock(model_)->bars.contains(number); }

Bar BarServer::Get(int32_t number) const {
    const auto model = detail::Lock(model_);
    const detail::BarData* bar = model->bars.Find(number);
    if (bar == nullptr) throw core::HostError("There is no bar " + std::to_string(number));
    // The handle takes the stamp the bar has now, which Bar::Data later uses to find the record
    // again.
    return Bar(model_, number, bar->stamp);
}

int32_t BarServer::Count() const { return static_cast<int32_t>(detail::Lock(model_)->bars.size()); }

std::vector<Bar> BarServer::GetMany(const Selection& bars) const {
    const auto model = detail::Lock(model_);
    std::vector<Bar> result;
    for (int32_t n : BarNumbers(*model, bars)) result.emplace_back(model_, n, model->bars.at(n).stamp);
    return result;
}

void BarServer::SetLabel(const Selection& bars, int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    detail::CheckBarLabelKind(kind);
    // Kind and name are checked ahead of the loop, so a bad one throws before any bar has changed,
    // and also when no bar is selected.
    model->StoredLabel(kind, name);
    const detail::BarLabel label{model->names.Intern(name), 0};
    for (int32_t n : BarNumbers(*model, bars)) {
        detail::BarLabels& labels = model->bars.at(n).labels;
        const detail::BarLabel* had = labels.Find(kind);
        // Giving a bar the label it has (a design that keeps a section) changes nothing.
        if (had == nullptr || had->name != label.name || had->extra != 0) model->Changed();
        labels.Set(kind, label);
    }
}

void BarServer::Delete(const Selection& bars) const {
    const auto model = detail::Lock(model_);
    // Listed before erasing, because the design needs the same numbers once the bars are gone.
    const std::vector<int32_t> deleted = BarNumbers(*model, bars);
    model->bars.EraseMany(deleted);
    model->design.ForgetBars(deleted);
    model->Touch();
}

void BarServer::DeleteAllBut(const Selection& kept) const {
    const auto model = detail::Lock(model_);
    // Must be in ascending order for the binary search below. With bars 1 to 4 and only 2 kept,
    // the test holds for 1, 3 and 4; with none kept, it holds for every existing bar.
    const std::vector<int32_t> keptBars = BarNumbers(*model, kept);
    // The members learn of the bars that go before they go, asked of the members' bars only: a bar
    // goes when it exists and is not kept.
    model->design.ForgetBarsWhere([&](int32_t bar) {
        return model->bars.contains(bar) && !std::binary_search(keptBars.begin(), keptBars.end(), bar);
    });
    model->bars.KeepOnly(keptBars);
    model->Touch();
}

void BarServer::SetTruss(std::string_view barList, bool truss) const {
    const auto model = detail::Lock(model_);
    // A selection made for this call reads the text, so the list follows the same syntax as other
    // selections of bars.
    const Selection bars = SelectionServer(model_).Create(SelectionKind::Bars);
    bars.ReadText(barList);
    for (int32_t n : bars.Numbers()) model->bars.at(n).truss = truss;
    // Reported once for the whole list, even when the bars already had this setting.
    model->Changed();
}

}  // namespace host
