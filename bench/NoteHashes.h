#pragma once

#include "ResultHashes.h"

#include "platform/host/notes/NoteOutput.h"
#include "platform/report/Document.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>

// Hashes of the notes a Start prints and of the model files it saves, printed with the results'
// hashes (BENCH_RESULT_HASHES), so that a change that must leave every note and model file as it
// was is checked to do so (scripts/result-hashes.sh runs them all).
namespace bench {

namespace detail {

// A number as the C locale writes it, whatever the locale's decimal separator.
inline std::string PlainNumber(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a date as the note writes it ("15/12/2026") starts at `at`.
inline bool DateAt(std::string_view text, size_t at) {
    static constexpr std::string_view kShape = "00/00/0000";
    if (text.size() - at < kShape.size()) return false;
    for (size_t i = 0; i < kShape.size(); ++i) {
        if (kShape[i] == '/' ? text[at + i] != '/' : !IsDigit(text[at + i])) return false;
    }
    return true;
}

}  // namespace detail

// What a note prints, as text: the title line of its pages, then each paragraph on a line of its
// own (a heading after as many "#" as its level), each table row as its cells between "|" (after a
// mark when its first row is a header), and a mark for each picture (with its size on the page)
// and each new page. Left out: the styles, the fonts and the pages' layout; a page number or count
// (a field) is a mark, since its value depends on the pages; a picture's pixels, which depend on
// the machine's fonts and drawing.
inline std::string NoteText(const report::Document& document, const host::PageFormat& format) {
    std::string text = "title: " + format.titleLine + "\nfirst page: " + std::to_string(format.firstPageNumber) + "\n";
    const auto paragraphText = [](const report::Paragraph& paragraph) {
        std::string line;
        for (const report::Run& run : paragraph.runs) {
            if (run.field == report::Field::PageNumber) line += "[page]";
            else if (run.field == report::Field::PageCount) line += "[pages]";
            else line += run.text;
        }
        return line;
    };
    for (const report::Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<report::Paragraph>(&block)) {
            if (paragraph->headingLevel > 0) text += std::string(static_cast<size_t>(paragraph->headingLevel), '#') + " ";
            text += paragraphText(*paragraph);
        } else if (const auto* table = std::get_if<report::Table>(&block)) {
            if (table->header) text += "[table with a header row]\n";
            for (const auto& row : table->rows) {
                for (const report::Paragraph& cell : row) text += "| " + paragraphText(cell) + " ";
                text += "|\n";
            }
            continue;
        } else if (const auto* picture = std::get_if<report::Picture>(&block)) {
            text += "[picture " + detail::PlainNumber(picture->widthPt) + " x " + detail::PlainNumber(picture->heightPt) + " pt]";
        } else {
            text += std::get<report::PageBreak>(block).section ? "[section on a new page]" : "[new page]";
        }
        text += "\n";
    }
    return text;
}

// The text without what differs from one run or machine to another: each date written as the note
// writes today's ("15/12/2026") becomes "<date>", and the run's home folder (KALVO_HOME, named
// after the process under the temporary folder, in the paths of the note's fragments that a model
// file keeps) becomes "<home>".
inline std::string WithoutRunParts(std::string_view text, std::string_view home) {
    std::string kept;
    kept.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        if (!home.empty() && text.compare(at, home.size(), home) == 0) {
            kept += "<home>";
            at += home.size();
        } else if ((at == 0 || !detail::IsDigit(text[at - 1])) && detail::DateAt(text, at) &&
                   (at + 10 == text.size() || !detail::IsDigit(text[at + 10]))) {
            kept += "<date>";
            at += 10;
        } else {
            kept += text[at++];
        }
    }
    return kept;
}

inline uint64_t TextHash(std::string_view text) {
    Fnv hash;
    hash.Add(text.data(), text.size());
    return hash.Value();
}

// Prints "hashes <what> <label>: <hash>" of the text without its run's parts (for a file that
// could not be read, "missing"). ZORVAN_BENCH_NOTES names a folder that keeps the hashed text as
// <label>.<extension>, so that two builds whose hashes differ are compared by their texts.
inline void PrintTextHash(const char* what, const std::string& label, const std::string* text, std::string_view home,
                          const char* extension) {
    if (!ResultHashesAsked()) return;
    if (!text) {
        std::fprintf(stderr, "hashes %s %s: missing\n", what, label.c_str());
        return;
    }
    const std::string kept = WithoutRunParts(*text, home);
    std::fprintf(stderr, "hashes %s %s: %016llx\n", what, label.c_str(), static_cast<unsigned long long>(TextHash(kept)));
    if (const char* folder = std::getenv("ZORVAN_BENCH_NOTES")) {
        std::string name = label;
        for (char& c : name) c = c == '/' || c == ' ' ? '-' : c;
        std::ofstream(std::string(folder) + "/" + name + "." + extension, std::ios::binary) << kept;
    }
}

// The hash of a printed note; none when nothing was printed.
inline void PrintNoteHash(const std::string& label, const report::Document* document, const host::PageFormat& format,
                          std::string_view home) {
    if (!ResultHashesAsked()) return;
    const std::string text = document ? NoteText(*document, format) : std::string();
    PrintTextHash("note", label, document ? &text : nullptr, home, "txt");
}

// The hash of a model file's bytes; "missing" when the run saved none.
inline void PrintModelFileHash(const std::string& label, const std::string& path, std::string_view home) {
    if (!ResultHashesAsked()) return;
    std::ifstream file(path, std::ios::binary);
    const bool read = !path.empty() && file.is_open();
    const std::string bytes = read ? std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()) : "";
    PrintTextHash("model file", label, read ? &bytes : nullptr, home, "ktd");
}

}  // namespace bench
