#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace db {
class Database;
class Table;
}  // namespace db

namespace ui {
class Control;
class Form;
}  // namespace ui

// Translates a dialog into the host's interface language when it is created: every caption, page
// caption and tool tip whose design text the language table holds is replaced by the table's text
// (docs/translation.md). The table is "QV" + the language number in three digits + ".xml" in the
// host's resource folder, table "ControlsData". One translator serves one dialog creation.
class clRLang {
public:
    clRLang();
    ~clRLang();
    clRLang(const clRLang&) = delete;
    clRLang& operator=(const clRLang&) = delete;

    int16_t privNdx = 0;

    // Chooses the table of the host's interface language and translates the dialog; answers the
    // dialog's caption translated. Without a host it answers "" and translates nothing. `appl` is
    // not used.
    std::string Init(const std::string& pProjName, ui::Form& pFrm, const std::string& pFrmName, const std::string& pCaption,
                     const std::string& appl = "");
    // As Init, in the language of that number rather than the interface's.
    std::string InitInLanguage(const std::string& pProjName, ui::Form& pFrm, const std::string& pFrmName,
                               const std::string& pCaption, int32_t language);
    // Translates the dialog with the table chosen by Init; answers pFrmCaption translated.
    std::string setLanguage(ui::Form& pFrm, const std::string& pFrmName, const std::string& pFrmCaption);

    // The table file's name: "QV" and 33 give "QV033.xml", 1033 gives "QV1033.xml".
    static std::string TableFileName(const std::string& projName, int32_t language);
    // The path Init chose ("" before Init or without a host).
    const std::string& TablePath() const { return path_; }

private:
    void OpenLanguageTable();
    bool HasCaption(const ui::Control& control) const;
    // The first row of (form name, key) whose "baseCaption" is `text`; without such a row, the
    // first row of the key. False when the key has no row.
    bool FindControlRecord(const std::string& formName, const std::string& key, const std::string& text, int& row) const;
    std::string GetBaseCaption(int row) const;
    std::string GetNewCaption(int row) const;
    // The translation rule: the row's new text when its base text is `text`, else `text`.
    std::string Translated(const std::string& formName, const std::string& key, const std::string& text) const;
    void TranslateControl(ui::Control& control);

    std::string path_;
    ui::Form* form_ = nullptr;
    std::string formName_;
    std::unique_ptr<db::Database> database_;
    const db::Table* table_ = nullptr;
};

// What every dialog does when it is created: a translator made for it, Init with "QV", the
// dialog's name and caption, and the caption set to the answer.
void TranslateDialog(ui::Form& form);
// The same in the language of that number (the note's, for the texts a note prints).
void TranslateDialogInLanguage(ui::Form& form, int32_t language);
