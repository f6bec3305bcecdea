/*
 * Keeps a project's current codes and default material, and reads material names from a catalog it
 * shares with its supplier. Material queries pass through CheckMaterialKind first, while code
 * kinds are plain map keys that are stored unchecked. The catalog pointer is never null, which
 * lets the readers dereference it directly.
 */
#include "platform/host/model/ProjectPreferences.h"

#include "platform/host/model/Codes.h"

#include "platform/core/Error.h"

namespace host {

ProjectPreferences::ProjectPreferences()
    : codes_{{CodeKind::Design, "CM66"},
             {CodeKind::Connection, "CM66"},
             {CodeKind::SnowAndWind, "NV65 / N84 Mod. 96"},
             {CodeKind::Combinations, "CM66"}},
      materials_(std::make_shared<MaterialCatalog>()) {}

bool ProjectPreferences::SetCurrentCode(int32_t kind, std::string_view name) {
    // Adds the kind or replaces its earlier code; neither the kind nor the name is checked.
    codes_[kind] = std::string(name);
    return true;
}

std::string ProjectPreferences::CurrentCode(int32_t kind) const {
    // Uses find rather than operator[], which would add an empty entry that Codes() would then
    // list.
    const auto found = codes_.find(kind);
    return found == codes_.end() ? std::string() : found->second;
}

void ProjectPreferences::CheckMaterialKind(int32_t kind, const char* what) {
    if (kind != MaterialCatalog::kSteel) {
        // The caller's word completes the message, as in "The host has no material list kind 2".
        throw core::HostError(std::string("The host has no material ") + what + " " + std::to_string(kind));
    }
}

std::vector<std::string> ProjectPreferences::MaterialNames(int32_t listKind) const {
    CheckMaterialKind(listKind, "list kind");
    return materials_->Names(listKind);
}

std::string ProjectPreferences::DefaultMaterialName(int32_t materialKind) const {
    CheckMaterialKind(materialKind, "kind");
    // A set name is returned without looking it up in the catalog, so it outlasts a change of
    // catalog.
    if (!defaultMaterial_.empty()) return defaultMaterial_;
    const std::vector<std::string> names = materials_->Names(materialKind);
    return names.empty() ? std::string() : names.front();
}

void ProjectPreferences::SetDefaultMaterialName(int32_t materialKind, std::string_view name) {
    CheckMaterialKind(materialKind, "kind");
    // Storing an empty name clears the choice, and DefaultMaterialName falls back to the catalog's
    // first name.
    defaultMaterial_ = std::string(name);
}

void ProjectPreferences::SetMaterials(std::shared_ptr<const MaterialCatalog> materials) {
    // Null is replaced by an empty catalog, because Materials() dereferences the pointer without a
    // test.
    materials_ = materials ? std::move(materials) : std::make_shared<MaterialCatalog>();
}

void ProjectPreferences::RaiseDialogOK() { dialogOK_.RaiseAfter(saveSettings_); }

}  // namespace host
