#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Form.h"

// Dialog designs: XML files (data/ui/*.xml, described in docs/dialog-design.md) that give a
// form's controls, their nesting, texts, positions and sizes in points, and list and option
// styles. Loading makes the control tree; the dialog's code then binds its handlers.
namespace ui {

// Loads a design file; pictures named in it are read relative to the file's folder.
// core::IoError when the file cannot be read; core::UiError, naming the file and the line, for a
// design that is not well formed or names an unknown element, attribute or value.
std::unique_ptr<Form> LoadDesign(const std::filesystem::path& file);

// The same from text in memory; sourceName names it in error messages.
std::unique_ptr<Form> LoadDesignText(std::string_view xml, const std::string& sourceName,
                                     const std::filesystem::path& pictureFolder);

}  // namespace ui
