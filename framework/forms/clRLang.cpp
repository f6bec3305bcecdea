#include "framework/forms/clRLang.h"

#include "framework/hostlink/rMain.h"

#include "platform/core/Variant.h"
#include "platform/db/Database.h"
#include "platform/host/Application.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/ui/Containers.h"
#include "platform/ui/Form.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace {

constexpr const char* kTableName = "ControlsData";

// A text inside a quoted criteria text: each quote written twice.
std::string Quoted(const std::string& text) {
    std::string quoted;
    for (char c : text) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Controls that the table never touches: a Tag "NO LANG" in any case, or "_noDB" in the name.
bool IsSkipped(const ui::Control& control) {
    return Upper(control.Tag()) == "NO LANG" || control.Name().find("_noDB") != std::string::npos;
}

}  // namespace

clRLang::clRLang() = default;
clRLang::~clRLang() = default;

std::string clRLang::TableFileName(const std::string& projName, int32_t language) {
    std::string number = std::to_string(language);
    if (number.size() < 3) number.insert(0, 3 - number.size(), '0');
    return projName + number + ".xml";
}

std::string clRLang::Init(const std::string& pProjName, ui::Form& pFrm, const std::string& pFrmName, const std::string& pCaption,
                          const std::string&) {
    // The link is made at the program's start; before that there is no host to ask.
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    if (!app) return {};
    return InitInLanguage(pProjName, pFrm, pFrmName, pCaption, app->InterfaceLanguage());
}

std::string clRLang::InitInLanguage(const std::string& pProjName, ui::Form& pFrm, const std::string& pFrmName,
                                    const std::string& pCaption, int32_t language) {
    const std::shared_ptr<host::Application> app = rMain::LinkedApplication();
    if (!app) return {};
    try {
        std::string folder = app->Preferences().FolderPath(host::ApplicationPreferences::kResources);
        if (!folder.empty() && folder.back() != '/') folder += '/';
        path_ = folder + TableFileName(pProjName, language);
    } catch (const std::exception&) {
        path_.clear();
    }
    return setLanguage(pFrm, pFrmName, pCaption);
}

void clRLang::OpenLanguageTable() {
    database_.reset();
    table_ = nullptr;
    if (path_.empty()) return;
    try {
        auto database = std::make_unique<db::Database>();
        database->Load(path_);
        const db::Table* table = database->FindTable(kTableName);
        if (!table) return;
        database_ = std::move(database);
        table_ = table;
    } catch (const std::exception&) {
        // A missing or unreadable table leaves every text as designed.
    }
}

bool clRLang::HasCaption(const ui::Control& control) const { return control.HasCaption(); }

bool clRLang::FindControlRecord(const std::string& formName, const std::string& key, const std::string& text, int& row) const {
    if (!table_) return false;
    try {
        const std::string criteria = "FormName = '" + Quoted(formName) + "' AND CtrlName = '" + Quoted(key) + "'";
        const int first = table_->FindRow(0, criteria);
        if (first < 0) return false;
        // Rows sharing a key (the texts that differ between the wizards) are told apart by their
        // base text.
        for (int found = first; found >= 0; found = table_->FindRow(found + 1, criteria)) {
            if (GetBaseCaption(found) == text) {
                row = found;
                return true;
            }
        }
        row = first;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string clRLang::GetBaseCaption(int row) const {
    const int field = table_->Definition().FieldIndex("baseCaption");
    if (field < 0) return {};
    const core::Variant& value = table_->Value(row, field);
    return value.IsNull() ? std::string() : core::CStr(value);
}

std::string clRLang::GetNewCaption(int row) const {
    const int field = table_->Definition().FieldIndex("newCaption");
    if (field < 0) return {};
    const core::Variant& value = table_->Value(row, field);
    return value.IsNull() ? std::string() : core::CStr(value);
}

std::string clRLang::Translated(const std::string& formName, const std::string& key, const std::string& text) const {
    int row = -1;
    if (!FindControlRecord(formName, key, text, row)) return text;
    try {
        if (GetBaseCaption(row) == text) return GetNewCaption(row);
    } catch (const std::exception&) {
    }
    return text;
}

void clRLang::TranslateControl(ui::Control& control) {
    if (IsSkipped(control)) return;
    if (HasCaption(control)) {
        control.SetCaption(Translated(formName_, control.Name(), control.Caption()));
    } else if (auto* multiPage = dynamic_cast<ui::MultiPage*>(&control)) {
        const ui::PageCollection pages = multiPage->Pages();
        for (int n = 0; n < pages.Count(); ++n) {
            ui::Page& page = pages.Item(n);
            page.SetCaption(Translated(formName_, control.Name() + "#" + std::to_string(n), page.Caption()));
        }
    }
    if (!control.ControlTipText().empty()) {
        control.SetControlTipText(Translated(formName_ + "TIP", control.Name(), control.ControlTipText()));
    }
}

std::string clRLang::setLanguage(ui::Form& pFrm, const std::string& pFrmName, const std::string& pFrmCaption) {
    form_ = &pFrm;
    formName_ = pFrmName;
    OpenLanguageTable();
    if (!table_) return pFrmCaption;
    for (ui::Control* control : pFrm.Controls()) {
        // Pages are translated through their multi-page, under its keys.
        if (control->Kind() != ui::ControlKind::Page) TranslateControl(*control);
    }
    return Translated(formName_, formName_, pFrmCaption);
}

void TranslateDialog(ui::Form& form) {
    clRLang translator;
    std::string caption = translator.Init("QV", form, form.Name(), form.Caption(), "Kalvo");
    // Without a host (or before the link is made) nothing was translated: the dialog keeps its title instead of an empty one.
    if (!translator.TablePath().empty()) form.SetCaption(std::move(caption));
}

void TranslateDialogInLanguage(ui::Form& form, int32_t language) {
    clRLang translator;
    std::string caption = translator.InitInLanguage("QV", form, form.Name(), form.Caption(), language);
    if (!translator.TablePath().empty()) form.SetCaption(std::move(caption));
}
