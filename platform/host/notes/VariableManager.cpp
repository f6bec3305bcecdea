/*
 * Answers the variable names used in a note with text and keeps the page setup around them. A
 * lookup by name tries the host's own variables first and turns to the extensions, in the order
 * they were added, when the host has no answer; an indexed lookup goes straight to the extensions.
 * The numbered texts feed the host's title and address, so a lookup returns what was last set.
 * PageSetup owns the variables and resets their project-bound part together with the page number
 * and the header option.
 */
#include "platform/host/notes/VariableManager.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

#include <algorithm>
#include <ctime>
#include <exception>
#include <iostream>

namespace host {

namespace {

std::string Upper(std::string text) {
    // The lambda takes an unsigned char because std::toupper is undefined for negative values,
    // which bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date needs ten characters and its terminator, so 16 bytes leave room.
    char text[16];
    std::strftime(text, sizeof text, "%d/%m/%Y", &local);
    return text;
}

}  // namespace

void VariableManager::SetVariable(int32_t number, const std::string& text) {
    if (number < 1) throw core::HostError("The note has no variable number " + std::to_string(number));
    numbered_[number] = text;
}

std::string VariableManager::Variable(int32_t number) const {
    const auto found = numbered_.find(number);
    return found == numbered_.end() ? std::string() : found->second;
}

void VariableManager::ClearVariables() {
    numbered_.clear();
    // REPORT_PAGE_COUNT becomes unknown again until a page count is next set.
    reportPageCount_.reset();
}

void VariableManager::AddExtension(std::shared_ptr<IKalvoVariableMngrExtension> extension) {
    // Extensions are compared by address, so two equal but separate objects both stay. The null
    // test must come first, as HasExtension takes a reference.
    if (!extension || HasExtension(*extension)) return;
    extensions_.push_back(std::move(extension));
}

void VariableManager::RemoveExtension(const IKalvoVariableMngrExtension& extension) {
    std::erase_if(extensions_, [&](const auto& e) { return e.get() == &extension; });
}

bool VariableManager::HasExtension(const IKalvoVariableMngrExtension& extension) const {
    return std::any_of(extensions_.begin(), extensions_.end(), [&](const auto& e) { return e.get() == &extension; });
}

std::optional<std::string> VariableManager::OwnValue(const std::string& name) const {
    const std::string upper = Upper(name);
    // An address or title that was never set answers "", which still counts as an answer, so the
    // extensions are not asked for it.
    if (upper == "ADDRESS") return Variable(kAddress);
    if (upper == "TITLE") return Variable(kTitle);
    if (upper == "DATE") return Today();
    if (upper == "REPORT_PAGE_COUNT" && reportPageCount_) return std::to_string(*reportPageCount_);
    return std::nullopt;
}

bool VariableManager::IsKnown(const std::string& name) const { return OwnValue(name).has_value(); }

std::optional<std::string> VariableManager::Value(const std::string& name) {
    if (auto own = OwnValue(name)) return own;
    // A copy: an extension may add or remove extensions while it answers.
    const auto extensions = extensions_;
    for (const auto& extension : extensions) {
        // A fresh string for each extension keeps out text left by one that then returned false or
        // threw.
        std::string value;
        try {
            if (extension->GetValue(name, value)) return value;
        } catch (const std::exception& failure) {
            std::clog << "The note variable " << name << " could not be answered: " << failure.what() << "\n";
        }
    }
    return std::nullopt;
}

std::optional<std::string> VariableManager::IndexedValue(const std::string& name, int32_t current, int32_t last) {
    const auto extensions = extensions_;
    for (const auto& extension : extensions) {
        std::string value;
        try {
            if (extension->GetIndexedValue(name, current, last, value)) return value;
        } catch (const std::exception& failure) {
            std::clog << "The note variable " << name << " could not be answered: " << failure.what() << "\n";
        }
    }
    return std::nullopt;
}

void PageSetup::SetFirstPageNumber(int32_t number) {
    // Zero is accepted; only negative numbers are refused.
    if (number < 0) throw core::HostError("The first page number cannot be " + std::to_string(number));
    firstPageNumber_ = number;
}

int32_t PageSetup::HeaderOption(int32_t option) const {
    if (option != kTitleLine) throw core::HostError("The page header has no option " + std::to_string(option));
    return titleLine_;
}

void PageSetup::SetHeaderOption(int32_t option, int32_t value) {
    if (option != kTitleLine) throw core::HostError("The page header has no option " + std::to_string(option));
    titleLine_ = value;
}

void PageSetup::Reset() {
    variables_.ClearVariables();
    firstPageNumber_ = 1;
    titleLine_ = 1;
}

}  // namespace host
