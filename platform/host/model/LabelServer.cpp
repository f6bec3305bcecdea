/*
 * Looks up, builds, stores and deletes the labels of one structure, which it reaches through a
 * weak reference that each method locks first. A kind given as a plain number passes CheckKind
 * before the model is asked. Create only builds a label, from the catalogs or from default data;
 * the structure holds it once Store is called. Store and Delete end by telling the model that it
 * changed.
 */
#include "platform/host/model/LabelServer.h"

#include "platform/host/model/HostTexts.h"
#include "platform/host/model/LabelKindName.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

#include <unordered_set>

namespace host {

namespace {

void CheckKind(int32_t kind) {
    if (!Label::IsKnownKind(kind)) throw core::HostError("The host has no label of " + LabelKindName(kind));
}

CodeParameters CodeFormFor(const ProjectContext& project) {
    if (project.Preferences().CurrentCode(CodeKind::Design) == "CM66") return Cm66CodeParameters{};
    return Ec3CodeParameters{};
}

}  // namespace

LabelServer::LabelServer(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

bool LabelServer::Exists(int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckKind(kind);
    return model->FindLabel(kind, name) != nullptr;
}

Label LabelServer::Get(int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckKind(kind);
    return model->StoredLabel(kind, name);
}

std::optional<Label> LabelServer::Create(int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckKind(kind);
    if (kind == LabelKind::Section) {
        std::optional<SectionData> section = model->project.Owner().Sections().Find(name);
        if (!section) return std::nullopt;
        // A catalog entry without a section name of its own takes the name it was found under, so
        // the label does not carry an empty one.
        if (section->sectionName.empty()) section->sectionName = std::string(name);
        return Label(kind, std::string(name), std::move(*section));
    }
    if (kind == LabelKind::MemberType) return Label(kind, std::string(name), MemberTypeData(CodeFormFor(model->project)));
    if (kind == LabelKind::Material) {
        // Unlike a section, a material the database does not know is not refused: the label is
        // made with a default MaterialData.
        const std::optional<MaterialData> material = model->project.Owner().Materials().Find(name);
        return Label(kind, std::string(name), material.value_or(MaterialData{}));
    }
    return Label(kind, std::string(name), Label::DefaultData(kind));
}

void LabelServer::Store(const Label& label) const {
    const auto model = detail::Lock(model_);
    model->labels.Store(label);
    model->Changed();
}

void LabelServer::Delete(int32_t kind, std::string_view name) const {
    const auto model = detail::Lock(model_);
    CheckKind(kind);
    // References to the label are dropped only when the store reports that it removed one.
    if (model->labels.Remove(kind, name)) model->ForgetLabel(kind, name);
    model->Changed();
}

std::vector<std::string> LabelServer::Names(int32_t kind) const {
    const auto model = detail::Lock(model_);
    CheckKind(kind);
    std::vector<std::string> names = model->labels.Names(kind);
    std::vector<std::string> offered;
    if (kind == LabelKind::Section) offered = model->project.Owner().Sections().Names();
    if (kind == LabelKind::Material) offered = model->project.Owner().Materials().Names(MaterialCatalog::kSteel);
    // The set keeps copies, so an offered name can be moved into the result after its insertion.
    // With "A" stored and "A" and "B" offered, the result is "A", "B".
    std::unordered_set<std::string> known(names.begin(), names.end());
    for (std::string& name : offered) {
        if (known.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

std::vector<DefaultSupport> DefaultSupports(int32_t language) {
    // A 1 holds a direction and a 0 frees it, x first: the leading 0 of Movable is its slide along
    // x.
    return {{HostText("Fixed", language), SupportData{{1, 1, 1, 1, 1, 1}}},
            {HostText("Movable", language), SupportData{{0, 1, 1, 0, 0, 0}}},
            {HostText("Pinned", language), SupportData{{1, 1, 1, 0, 0, 0}}}};
}

}  // namespace host
