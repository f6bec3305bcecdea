#pragma once

#include <span>
#include <string>
#include <unordered_map>

namespace ui {
class Form;
}

// The item texts of a wizard dialog: the captions of its hidden labels, from which the lists are
// filled and with which the page rules and the generators recognise the item chosen. They are
// designed in English and translated with the dialog, so a template written on a host of another
// language names its items in texts that no list or rule of this host knows. The parameter form
// gives such parameters the texts of this host before every transfer
// (clRParamForm::SetItemTexts).
class ItemTexts {
public:
    // Translates the wizard dialog as every dialog is translated (TranslateDialog) and keeps the
    // item texts the translation changed: built once, as the dialog keeps its language.
    static ItemTexts OfTranslatedDialog(ui::Form& dialog);
    // Adds the items that a list takes from the string table (frmTexts): its labels of these
    // names, as designed and as translated. A label the table lacks is left out.
    void AddStringTableItems(std::span<const char* const> labels);
    // Adds the names of the supports every new structure of the host holds (host::DefaultSupports),
    // which the support lists offer: named in the host's language, so that a template written on a
    // host of the other language (the shipped starting template among them, in English) names
    // them in that one. Nothing without a host.
    void AddHostSupportNames();

    // An item whose text in the other language is `other` and in this host's language `here`
    // (data named in both languages, such as the covers); nothing when the two are the same.
    void Add(std::string other, std::string here);

    // The translated text of an item designed as `designed`; nullptr when no item has that design
    // text or its translation left it as it was.
    const std::string* Translated(const std::string& designed) const;
    bool Empty() const { return translated_.empty(); }

private:
    // Designed text -> translated text; of two items designed alike the first counts.
    std::unordered_map<std::string, std::string> translated_;
};
