#include "framework/forms/ItemTexts.h"

#include "framework/forms/clRLang.h"
#include "framework/forms/frmTexts.h"
#include "framework/hostlink/rMain.h"

#include "platform/host/Application.h"
#include "platform/host/model/LabelServer.h"

#include "platform/core/Error.h"

#include "platform/ui/Form.h"

#include <utility>
#include <vector>

namespace {

bool IsItemLabel(const ui::Control& control) {
    return control.Kind() == ui::ControlKind::Label && !control.Visible() && !control.Caption().empty();
}

}  // namespace

ItemTexts ItemTexts::OfTranslatedDialog(ui::Form& dialog) {
    // The design texts must be read before the translation replaces them.
    std::vector<std::pair<const ui::Control*, std::string>> designed;
    for (const ui::Control* control : dialog.Controls()) {
        if (IsItemLabel(*control)) designed.emplace_back(control, control->Caption());
    }
    TranslateDialog(dialog);
    ItemTexts texts;
    for (const auto& [label, design] : designed) {
        if (label->Caption() != design) texts.translated_.emplace(design, label->Caption());
    }
    return texts;
}

void ItemTexts::AddStringTableItems(std::span<const char* const> labels) {
    for (const char* label : labels) {
        try {
            std::string design = frmTexts::DesignedCaption(label);
            std::string translated = frmTexts::Caption(label);
            if (translated != design) translated_.emplace(std::move(design), std::move(translated));
        } catch (const core::UiError&) {
            // Set-up goes on without the item, as the list that is filled from it does.
        }
    }
}

void ItemTexts::AddHostSupportNames() {
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    if (!app) return;
    const std::vector<host::DefaultSupport> here = host::DefaultSupports(app->InterfaceLanguage());
    for (const int32_t other : {host::ApplicationPreferences::kEnglish, host::ApplicationPreferences::kFrench}) {
        const std::vector<host::DefaultSupport> there = host::DefaultSupports(other);
        for (size_t i = 0; i < here.size() && i < there.size(); ++i) {
            if (there[i].name != here[i].name) translated_.emplace(there[i].name, here[i].name);
        }
    }
}

void ItemTexts::Add(std::string other, std::string here) {
    if (other != here) translated_.emplace(std::move(other), std::move(here));
}

const std::string* ItemTexts::Translated(const std::string& designed) const {
    const auto found = translated_.find(designed);
    return found == translated_.end() ? nullptr : &found->second;
}
