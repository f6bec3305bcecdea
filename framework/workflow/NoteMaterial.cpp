#include "framework/workflow/NoteMaterial.h"

#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/core/Strings.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/LabelServer.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ProjectPreferences.h"

namespace modNoteItems {

namespace {

host::ProjectPreferences& ProjectPreferences() {
    host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences();
    if (!preferences) throw core::HostError("The host gives no project preferences");
    return *preferences;
}

}  // namespace

std::string GetMaterialValue(const std::string& materialName, const std::string& itemName) {
    const auto structure = gKalvo().GetKalvoStructure();
    if (!structure) throw core::HostError("The host has no model to read the material " + materialName + " from");
    const host::LabelServer labels = structure->Labels();
    if (materialName.empty() || !labels.Exists(host::LabelKind::Material, materialName)) return "";
    const host::Label label = labels.Get(host::LabelKind::Material, materialName);
    const host::MaterialData& data = label.Material();
    const std::string item = core::UCase(itemName);
    double value = 0;
    if (item == "MAT_RE") {
        value = data.yieldStrength / 1e7;
    } else if (item == "STEEL_MAT_E") {
        value = data.youngModulus / 1e7;
    } else if (item == "MAT_RO") {
        value = data.unitWeight / 10;
    } else {
        return "";
    }
    return core::FormatGeneral(value);
}

std::optional<std::string> GetMaterialItemValue(const std::string& item) {
    if (item != "MAT_NAME" && item != "STEEL_MAT_E" && item != "MAT_RE" && item != "MAT_RO") return std::nullopt;
    const std::string material = ProjectPreferences().DefaultMaterialName(host::MaterialCatalog::kSteel);
    return item == "MAT_NAME" ? material : GetMaterialValue(material, item);
}

std::string GetProjectCode(int32_t kind) { return ProjectPreferences().CurrentCode(kind); }

}  // namespace modNoteItems
