#include "platform/ui/DesignLoader.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <initializer_list>
#include <cmath>
#include <limits>
#include <map>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/ui/ButtonControls.h"
#include "platform/ui/Image.h"
#include "platform/ui/ListControls.h"
#include "platform/ui/TextControls.h"
#include "platform/ui/ToggleControls.h"

namespace ui {

namespace {

using Creator = Control& (*)(Container&, std::string);

template <class T>
Control& create(Container& parent, std::string name) {
    return parent.Add<T>(std::move(name));
}

// The element of each kind that a container may hold (pages live only in multi-pages).
const std::map<std::string, Creator, std::less<>>& creators() {
    static const std::map<std::string, Creator, std::less<>> table = {
        {"frame", create<Frame>},         {"multipage", create<MultiPage>},
        {"label", create<Label>},         {"textbox", create<TextBox>},
        {"combobox", create<ComboBox>},   {"listbox", create<ListBox>},
        {"checkbox", create<CheckBox>},   {"optionbutton", create<OptionButton>},
        {"togglebutton", create<ToggleButton>}, {"spinbutton", create<SpinButton>},
        {"commandbutton", create<CommandButton>}, {"image", create<Image>}};
    return table;
}

constexpr std::array<std::string_view, 14> kCommonAttributes = {
    "name", "tag", "tip", "left", "top", "width", "height", "visible", "enabled", "locked",
    "backcolor", "forecolor", "backstyle", "borderstyle"};

// The attributes a kind takes besides the common ones.
std::vector<std::string_view> kindAttributes(const Control& control) {
    std::vector<std::string_view> names;
    if (control.HasCaption()) names.push_back("caption");
    if (control.HasPicture()) names.push_back("picture");
    switch (control.Kind()) {
        case ControlKind::OptionButton: names.push_back("group"); break;
        case ControlKind::ComboBox: names.insert(names.end(), {"style", "listwidth"}); break;
        case ControlKind::ListBox: names.insert(names.end(), {"multiselect", "liststyle"}); break;
        case ControlKind::MultiPage: names.insert(names.end(), {"style", "value"}); break;
        case ControlKind::Image: names.push_back("sizemode"); break;
        case ControlKind::SpinButton: names.insert(names.end(), {"min", "max", "smallchange", "value"}); break;
        case ControlKind::CommandButton: names.push_back("cancel"); break;
        default: break;
    }
    return names;
}

class DesignReader {
public:
    DesignReader(std::string_view text, std::string sourceName, std::filesystem::path pictureFolder)
        : text_(text), sourceName_(std::move(sourceName)), pictureFolder_(std::move(pictureFolder)) {}

    std::unique_ptr<Form> Read() {
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(text_.data(), text_.size());
        if (!parsed) {
            throw core::UiError(sourceName_ + ", line " + std::to_string(lineAt(parsed.offset)) +
                                ": not a well-formed dialog design: " + parsed.description());
        }
        const pugi::xml_node root = document.document_element();
        if (std::string_view(root.name()) != "form") fail(root, "the design must begin with <form>");
        auto form = std::make_unique<Form>(required(root, "name"));
        checkAttributes(root, *form);
        applyCommon(root, *form);
        readChildren(root, *form);
        return form;
    }

private:
    // Runs a step of the tree that may refuse the design (a name used twice), with the line.
    template <class F>
    auto& withLine(const pugi::xml_node& node, F step) const {
        try {
            return step();
        } catch (const core::UiError& error) {
            fail(node, error.what());
        }
    }

    int lineAt(ptrdiff_t offset) const {
        const size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(offset, 0)), text_.size());
        return 1 + static_cast<int>(std::count(text_.begin(), text_.begin() + static_cast<ptrdiff_t>(end), '\n'));
    }

    [[noreturn]] void fail(const pugi::xml_node& node, const std::string& what) const {
        throw core::UiError(sourceName_ + ", line " + std::to_string(lineAt(node.offset_debug())) + ": " + what);
    }

    std::string required(const pugi::xml_node& node, const char* name) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute || *attribute.value() == '\0') {
            fail(node, "<" + std::string(node.name()) + "> needs a " + name);
        }
        return attribute.value();
    }

    void checkAttributes(const pugi::xml_node& node, const Control& control) const {
        const std::vector<std::string_view> own = kindAttributes(control);
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            const bool known = std::find(kCommonAttributes.begin(), kCommonAttributes.end(), name) !=
                                   kCommonAttributes.end() ||
                               std::find(own.begin(), own.end(), name) != own.end();
            if (!known) fail(node, "<" + std::string(node.name()) + "> takes no attribute " + std::string(name));
        }
    }

    double number(const pugi::xml_node& node, const char* name) const {
        const std::string text = node.attribute(name).value();
        const std::optional<double> value = core::ParseInvariantNumber(text);
        if (!value) fail(node, std::string(name) + " \"" + text + "\" is not a number");
        return *value;
    }

    int32_t whole(const pugi::xml_node& node, const char* name) const {
        const double value = number(node, name);
        // The range first: casting a number beyond 32 bits is undefined.
        constexpr double kLowest = std::numeric_limits<int32_t>::min();
        constexpr double kHighest = std::numeric_limits<int32_t>::max();
        if (!(value >= kLowest && value <= kHighest) || value != std::trunc(value)) {
            fail(node, std::string(name) + " must be a whole number from " + std::to_string(std::numeric_limits<int32_t>::min()) +
                           " to " + std::to_string(std::numeric_limits<int32_t>::max()));
        }
        return static_cast<int32_t>(value);
    }

    bool boolean(const pugi::xml_node& node, const char* name) const {
        const std::string_view text = node.attribute(name).value();
        if (text == "true") return true;
        if (text == "false") return false;
        fail(node, std::string(name) + " must be true or false");
    }

    // One of the words of a choice, as its value.
    template <class T>
    T choice(const pugi::xml_node& node, const char* name, std::initializer_list<std::pair<std::string_view, T>> words) const {
        const std::string_view text = node.attribute(name).value();
        for (const auto& [word, value] : words) {
            if (word == text) return value;
        }
        std::string allowed;
        for (const auto& word : words) allowed += (allowed.empty() ? "" : ", ") + std::string(word.first);
        fail(node, std::string(name) + " must be one of " + allowed);
    }

    // "#RRGGBB" or "system:N".
    Color color(const pugi::xml_node& node, const char* name) const {
        const std::string text = node.attribute(name).value();
        if (text.size() == 7 && text[0] == '#' && text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            const unsigned long rgb = std::stoul(text.substr(1), nullptr, 16);
            return Color::Rgb(static_cast<int>(rgb >> 16), static_cast<int>(rgb >> 8 & 0xFF), static_cast<int>(rgb & 0xFF));
        }
        if (text.rfind("system:", 0) == 0) {
            const std::optional<double> index = core::ParseInvariantNumber(text.substr(7));
            if (index && *index >= 0 && *index <= 255 && *index == static_cast<int>(*index)) {
                return Color::System(static_cast<int>(*index));
            }
        }
        fail(node, std::string(name) + " \"" + text + "\" is no colour (#RRGGBB or system:N)");
    }

    void applyCommon(const pugi::xml_node& node, Control& control) const {
        if (node.attribute("tag")) control.SetTag(node.attribute("tag").value());
        if (node.attribute("tip")) control.SetControlTipText(node.attribute("tip").value());
        if (node.attribute("caption")) control.SetCaption(node.attribute("caption").value());
        if (node.attribute("left")) control.SetLeft(number(node, "left"));
        if (node.attribute("top")) control.SetTop(number(node, "top"));
        if (node.attribute("width")) control.SetWidth(nonNegative(node, "width"));
        if (node.attribute("height")) control.SetHeight(nonNegative(node, "height"));
        if (node.attribute("visible")) control.SetVisible(boolean(node, "visible"));
        if (node.attribute("enabled")) control.SetEnabled(boolean(node, "enabled"));
        if (node.attribute("locked")) control.SetLocked(boolean(node, "locked"));
        if (node.attribute("backcolor")) control.SetBackColor(color(node, "backcolor"));
        if (node.attribute("forecolor")) control.SetForeColor(color(node, "forecolor"));
        if (node.attribute("backstyle")) {
            control.SetBackStyle(choice<BackStyle>(node, "backstyle", {{"transparent", BackStyle::Transparent},
                                                                      {"opaque", BackStyle::Opaque}}));
        }
        if (node.attribute("borderstyle")) {
            control.SetBorderStyle(choice<BorderStyle>(node, "borderstyle", {{"none", BorderStyle::None},
                                                                            {"single", BorderStyle::Single}}));
        }
        if (node.attribute("picture")) {
            control.SetPicture(Picture::FromFile(pictureFolder_ / node.attribute("picture").value()));
        }
    }

    double nonNegative(const pugi::xml_node& node, const char* name) const {
        const double value = number(node, name);
        if (value < 0) fail(node, std::string(name) + " must not be negative");
        return value;
    }

    void applyKind(const pugi::xml_node& node, Control& control) const {
        if (auto* option = dynamic_cast<OptionButton*>(&control)) {
            option->SetGroupName(node.attribute("group").value());
        } else if (auto* combo = dynamic_cast<ComboBox*>(&control)) {
            if (node.attribute("style")) {
                combo->SetStyle(choice<ComboStyle>(node, "style", {{"dropdown", ComboStyle::DropDownCombo},
                                                                   {"list", ComboStyle::DropDownList}}));
            }
            if (node.attribute("listwidth")) combo->SetListWidth(nonNegative(node, "listwidth"));
        } else if (auto* list = dynamic_cast<ListBox*>(&control)) {
            if (node.attribute("multiselect")) {
                list->SetMultiSelect(choice<MultiSelect>(node, "multiselect", {{"single", MultiSelect::Single},
                                                                                {"multi", MultiSelect::Multi},
                                                                                {"extended", MultiSelect::Extended}}));
            }
            if (node.attribute("liststyle")) {
                list->SetListStyle(choice<ListStyle>(node, "liststyle", {{"plain", ListStyle::Plain}, {"option", ListStyle::Option}}));
            }
        } else if (auto* image = dynamic_cast<Image*>(&control)) {
            if (node.attribute("sizemode")) {
                image->SetPictureSizeMode(choice<PictureSizeMode>(node, "sizemode", {{"clip", PictureSizeMode::Clip},
                                                                                      {"stretch", PictureSizeMode::Stretch}}));
            }
        } else if (auto* button = dynamic_cast<CommandButton*>(&control)) {
            if (node.attribute("cancel")) button->SetCancel(boolean(node, "cancel"));
        } else if (auto* spin = dynamic_cast<SpinButton*>(&control)) {
            spin->SetRange(node.attribute("min") ? whole(node, "min") : spin->Min(),
                           node.attribute("max") ? whole(node, "max") : spin->Max());
            if (node.attribute("smallchange")) spin->SetSmallChange(whole(node, "smallchange"));
            if (node.attribute("value")) spin->SetValue(core::Variant(whole(node, "value")));
        } else if (auto* multiPage = dynamic_cast<MultiPage*>(&control)) {
            if (node.attribute("style")) {
                multiPage->SetStyle(choice<MultiPageStyle>(node, "style", {{"tabs", MultiPageStyle::Tabs},
                                                                          {"buttons", MultiPageStyle::Buttons},
                                                                          {"none", MultiPageStyle::None}}));
            }
        }
    }

    void readPages(const pugi::xml_node& node, MultiPage& multiPage) const {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string_view(child.name()) != "page") fail(child, "a multi-page holds only <page> elements");
            Page& page = addPage(child, multiPage);
            readChildren(child, page);
        }
        if (node.attribute("value")) {
            const int32_t shown = whole(node, "value");
            if (shown < 0 || shown >= multiPage.Pages().Count()) fail(node, "value names no page");
            multiPage.SetValue(core::Variant(shown));
        }
    }

    Page& addPage(const pugi::xml_node& node, MultiPage& multiPage) const {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            const std::string_view name = attribute.name();
            if (name != "name" && name != "caption" && name != "tag" && name != "tip" && name != "visible" &&
                name != "enabled") {
                fail(node, "<page> takes no attribute " + std::string(name));
            }
        }
        Page& page = withLine(node, [&]() -> Page& { return multiPage.AddPage(required(node, "name")); });
        applyCommon(node, page);
        return page;
    }

    void readChildren(const pugi::xml_node& node, Container& container) const {
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            auto found = creators().find(std::string_view(child.name()));
            if (found == creators().end()) fail(child, "unknown control kind <" + std::string(child.name()) + ">");
            Control& control = withLine(child, [&]() -> Control& { return found->second(container, required(child, "name")); });
            checkAttributes(child, control);
            applyCommon(child, control);
            applyKind(child, control);
            if (auto* inner = dynamic_cast<Container*>(&control)) {
                readChildren(child, *inner);
            } else if (auto* multiPage = dynamic_cast<MultiPage*>(&control)) {
                readPages(child, *multiPage);
            } else if (child.find_child([](const pugi::xml_node& n) { return n.type() == pugi::node_element; })) {
                fail(child, "<" + std::string(child.name()) + "> cannot hold other controls");
            }
        }
    }

    std::string_view text_;
    std::string sourceName_;
    std::filesystem::path pictureFolder_;
};

}  // namespace

std::unique_ptr<Form> LoadDesignText(std::string_view xml, const std::string& sourceName,
                                     const std::filesystem::path& pictureFolder) {
    return DesignReader(xml, sourceName, pictureFolder).Read();
}

std::unique_ptr<Form> LoadDesign(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw core::IoError("Cannot open the dialog design " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw core::IoError("Cannot read the dialog design " + file.string());
    return LoadDesignText(text.str(), file.string(), file.parent_path());
}

}  // namespace ui
