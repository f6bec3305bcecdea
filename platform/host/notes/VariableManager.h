#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What a client implements to answer the note variables that the host does not know itself.
class IKalvoVariableMngrExtension {
public:
    virtual ~IKalvoVariableMngrExtension() = default;
    // True with the answer in varValue when the extension knows the variable.
    virtual bool GetValue(const std::string& varName, std::string& varValue) = 0;
    // The same inside a repetition: the current index and the last one, from 1.
    virtual bool GetIndexedValue(const std::string& varName, int32_t curIndex, int32_t maxIndex, std::string& varValue) = 0;
};

// The note variables of the print engine's page setup. The host answers its own variables first:
// "ADDRESS" and "TITLE" (numbered variables 7 and 8), "DATE" (the day the note is laid out,
// dd/mm/yyyy) and "REPORT_PAGE_COUNT" (the page count of the last printed report, known after a
// print); "PAGE" and "PAGE_COUNT" are page fields, filled where the pages are laid out. Then each
// registered extension in the order added; an extension that raises counts as not answering.
// The extensions stay for the host's whole session (a new or opened project keeps them); the
// numbered variables belong to the project.
class VariableManager {
public:
    static constexpr int32_t kAddress = 7;
    static constexpr int32_t kTitle = 8;

    // A numbered variable (7 address and city, 8 title); HostError for a number below 1.
    void SetVariable(int32_t number, const std::string& text);
    // "" when it was never set.
    std::string Variable(int32_t number) const;
    const std::map<int32_t, std::string>& NumberedVariables() const { return numbered_; }
    void ClearVariables();

    // Adding an extension that is already there keeps the one.
    void AddExtension(std::shared_ptr<IKalvoVariableMngrExtension> extension);
    void RemoveExtension(const IKalvoVariableMngrExtension& extension);
    bool HasExtension(const IKalvoVariableMngrExtension& extension) const;
    size_t ExtensionCount() const { return extensions_.size(); }

    // Whether the host itself knows the variable now (names in any case).
    bool IsKnown(const std::string& name) const;
    // The host's answer, then the extensions'; none when nobody answers.
    std::optional<std::string> Value(const std::string& name);
    std::optional<std::string> IndexedValue(const std::string& name, int32_t current, int32_t last);

    // Set by the print engine after each print.
    void SetReportPageCount(int32_t pages) { reportPageCount_ = pages; }

private:
    std::optional<std::string> OwnValue(const std::string& name) const;

    std::map<int32_t, std::string> numbered_;
    std::vector<std::shared_ptr<IKalvoVariableMngrExtension>> extensions_;
    std::optional<int32_t> reportPageCount_;
};

// The page setup of the print engine: the note variables, the number of the first page (so that
// several notes can be printed with continuous page numbers) and its header's options.
class PageSetup {
public:
    // Option 1 of the header: the note's title and address at the top of every page (on).
    static constexpr int32_t kTitleLine = 1;

    VariableManager& Variables() { return variables_; }
    const VariableManager& Variables() const { return variables_; }

    int32_t FirstPageNumber() const { return firstPageNumber_; }
    // HostError for a number below 0.
    void SetFirstPageNumber(int32_t number);

    // The header's options by number; HostError for an option the header has not.
    int32_t HeaderOption(int32_t option) const;
    void SetHeaderOption(int32_t option, int32_t value);

    // A new project's page setup; the extensions of the variables stay.
    void Reset();

private:
    VariableManager variables_;
    int32_t firstPageNumber_ = 1;
    int32_t titleLine_ = 1;
};

}  // namespace host
