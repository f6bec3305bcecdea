#pragma once

#include "platform/host/notes/PrintEngine.h"
#include "platform/report/Document.h"

#include <filesystem>
#include <string>
#include <variant>

// The items of a composed note in order, one word each: a fragment or file by its name without
// folder and extension, "view", "table(columns)", "template:" and a host template's name; "!" in
// front of an item that starts a new page.
inline std::string NoteSequence(const host::PrintEngine& engine) {
    std::string sequence;
    for (int32_t i = 1; i <= engine.ItemCount(); ++i) {
        const host::NoteItem& item = engine.Item(i);
        if (!sequence.empty()) sequence += ' ';
        if (item.newPage) sequence += '!';
        switch (item.kind) {
        case host::NoteItemKind::RichText: sequence += std::filesystem::path(item.name).stem().string(); break;
        case host::NoteItemKind::ViewPicture: sequence += "view"; break;
        case host::NoteItemKind::ResultTable: {
            sequence += "table(";
            for (size_t c = 0; c < item.columns.size(); ++c) sequence += (c ? " " : "") + std::to_string(item.columns[c]);
            sequence += ")";
            break;
        }
        case host::NoteItemKind::HostTemplate: sequence += "template:" + item.name; break;
        }
    }
    return sequence;
}

// The paragraphs' text of a laid-out note, one line each.
inline std::string NoteText(const report::Document& note) {
    std::string text;
    for (const report::Block& block : note.blocks) {
        if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) {
            for (const report::Run& run : paragraph->runs) text += run.text;
            text += '\n';
        }
    }
    return text;
}
