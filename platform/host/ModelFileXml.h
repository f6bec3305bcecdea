#pragma once

// The writer and the reader of a model file's XML, which the files that write and read its parts
// share: ModelFile.cpp the file as a whole (its preferences, its view and the other servers'
// parts), ModelFileLabels.cpp the labels, ModelFileStructure.cpp the nodes, bars, planar
// objects, load cases and selections. Only these files include this header.

#include "platform/host/model/StructureModel.h"
#include "platform/host/model/XmlAttributes.h"

#include "platform/core/NumberText.h"

#include <pugixml.hpp>

#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace host::ModelFile {

class Writer {
public:
    static void Number(pugi::xml_node node, const char* name, double value) {
        node.append_attribute(name) = core::FormatInvariant(value).c_str();
    }
    static void Whole(pugi::xml_node node, const char* name, int64_t value) {
        node.append_attribute(name) = std::to_string(value).c_str();
    }
    static void Text(pugi::xml_node node, const char* name, const std::string& value) {
        node.append_attribute(name) = value.c_str();
    }
    static void TextIfAny(pugi::xml_node node, const char* name, const std::string& value) {
        if (!value.empty()) Text(node, name, value);
    }
    static void Flag(pugi::xml_node node, const char* name, bool value) { node.append_attribute(name) = value ? "1" : "0"; }

    static void Directions(pugi::xml_node node, const DirectionValues& v) {
        Whole(node, "UX", v.UX);
        Whole(node, "UY", v.UY);
        Whole(node, "UZ", v.UZ);
        Whole(node, "RX", v.RX);
        Whole(node, "RY", v.RY);
        Whole(node, "RZ", v.RZ);
    }

    static void NumberedValues(pugi::xml_node node, const std::map<int32_t, double>& values) {
        for (const auto& [index, value] : values) {
            pugi::xml_node v = node.append_child("value");
            Whole(v, "index", index);
            Number(v, "v", value);
        }
    }

    static void Label(pugi::xml_node labels, const host::Label& label);
    static void MemberType(pugi::xml_node node, const MemberTypeData& type);
    static void Model(pugi::xml_node root, const detail::StructureModel& model);
};

class Reader {
public:
    Reader(const std::string& path, const std::string& text);

    // " (line l, column c)" of a byte offset into the file's text; "" for an offset outside it.
    static std::string Place(const std::string& text, ptrdiff_t offset);

    // A model file holds its data in attributes: one root element and, anywhere, no text; the
    // elements that hold only attributes hold no elements either. What the reader would pass over
    // unread is refused instead of being lost.
    void CheckShape(const pugi::xml_document& document) const;

private:
    static bool IsText(const pugi::xml_node& node) {
        return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
    }
    void CheckNoText(const pugi::xml_node& element) const;

public:

    [[noreturn]] void Fail(const pugi::xml_node& node, const std::string& what) const { attributes_.Fail(node, what); }
    const detail::XmlAttributes& Attributes() const { return attributes_; }
    int64_t Whole(const pugi::xml_node& node, const char* name, int64_t low, int64_t high) const {
        return attributes_.Whole(node, name, low, high);
    }
    int32_t Int32(const pugi::xml_node& node, const char* name) const { return attributes_.Int32(node, name); }
    int16_t Int16(const pugi::xml_node& node, const char* name) const { return attributes_.Int16(node, name); }
    double Number(const pugi::xml_node& node, const char* name) const { return attributes_.Number(node, name); }
    bool Flag(const pugi::xml_node& node, const char* name) const { return attributes_.Flag(node, name); }
    std::string Text(const pugi::xml_node& node, const char* name) const { return attributes_.Required(node, name); }
    static std::string TextIfAny(const pugi::xml_node& node, const char* name) { return node.attribute(name).value(); }
    int32_t Index(const pugi::xml_node& node, int32_t low, int32_t high) const {
        return static_cast<int32_t>(Whole(node, "index", low, high));
    }

    // The element children of a node, each of the one name expected there.
    template <class F>
    void Children(const pugi::xml_node& parent, const char* name, F&& each) const {
        for (const pugi::xml_node& child : parent.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), name) != 0) {
                Fail(child, std::string("<") + child.name() + "> is not expected in <" + parent.name() + ">");
            }
            each(child);
        }
    }

    // The one child of that name; an empty node when there is none.
    pugi::xml_node Single(const pugi::xml_node& parent, const char* name) const {
        const pugi::xml_node first = parent.child(name);
        if (first && first.next_sibling(name)) Fail(first.next_sibling(name), std::string("<") + name + "> comes twice");
        return first;
    }

    void Directions(const pugi::xml_node& node, DirectionValues& v) const {
        if (!node) Fail(node, "a release lacks <start> or <end>");
        v.UX = Int32(node, "UX");
        v.UY = Int32(node, "UY");
        v.UZ = Int32(node, "UZ");
        v.RX = Int32(node, "RX");
        v.RY = Int32(node, "RY");
        v.RZ = Int32(node, "RZ");
    }

    std::map<int32_t, double> NumberedValues(const pugi::xml_node& node, int32_t low) const {
        std::map<int32_t, double> values;
        Children(node, "value", [&](const pugi::xml_node& v) {
            const int32_t index = Index(v, low, std::numeric_limits<int32_t>::max());
            if (!values.emplace(index, Number(v, "v")).second) Fail(v, "value " + std::to_string(index) + " comes twice");
        });
        return values;
    }

    host::Label Label(const pugi::xml_node& node, int32_t kind) const;
    MemberTypeData MemberType(const pugi::xml_node& node) const;
    void Labels(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Nodes(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Bars(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Objects(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Cases(const pugi::xml_node& node, detail::StructureModel& model) const;
    void Selections(const pugi::xml_node& node, detail::StructureModel& model) const;
    // The numbers of a list text, each of which must name an object of the kind.
    std::vector<int32_t> ExistingNumbers(const pugi::xml_node& node, const std::string& text, int32_t kind,
                                         const detail::StructureModel& model) const;
    void CheckLabelStored(const pugi::xml_node& node, const detail::StructureModel& model, int32_t kind,
                          const std::string& name) const {
        if (!model.labels.Find(kind, name)) {
            Fail(node, "it refers to label \"" + name + "\" of kind " + std::to_string(kind) + ", which it does not hold");
        }
    }

private:
    detail::XmlAttributes attributes_;
};

}  // namespace host::ModelFile
