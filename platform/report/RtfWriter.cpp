/*
 * Turns a document's blocks into one rich-text string. WriteRtf writes the font and page set-up,
 * then hands the blocks in document order to the writer for their kind. Paragraphs and table cells
 * share ParagraphStart and WriteRuns, so a change of formatting there reaches both. The writers
 * append to the same string and close the groups they open; the document's own group stays open
 * until WriteRtf ends it.
 */
#include "platform/report/Rtf.h"

#include "platform/report/Utf8.h"

#include <cmath>
#include <cstdio>

namespace report {

namespace {

// The A4 width of 11906 twips less the two side margins of 1134 set in WriteRtf gives 9638, so
// change them together.
constexpr int32_t kTextWidthTwips = 9638;  // 17 cm between the margins of an A4 page

// Text as rich text: 7-bit characters as they are, the braces and the backslash escaped, line breaks
// as \line, tabs as \tab, and everything else as a Unicode escape with "?" for readers without it.
std::string EscapeText(const std::string& text) {
    std::string out;
    // Control characters other than line break and tab match no branch below and are dropped.
    for (uint32_t cp : utf8::CodePoints(text)) {
        if (cp == '\\' || cp == '{' || cp == '}') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp == '\n') {
            out += "\\line ";
        } else if (cp == '\t') {
            out += "\\tab ";
        } else if (cp >= 0x20 && cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            out += "\\u" + std::to_string(static_cast<int16_t>(0xD800 + (v >> 10))) + "?";
            out += "\\u" + std::to_string(static_cast<int16_t>(0xDC00 + (v & 0x3FF))) + "?";
        } else if (cp >= 0x80) {
            out += "\\u" + std::to_string(static_cast<int16_t>(cp)) + "?";
        }
    }
    return out;
}

const char* AlignWord(Align align) {
    switch (align) {
        case Align::Center: return "\\qc";
        case Align::Right: return "\\qr";
        case Align::Justify: return "\\qj";
        case Align::Left: break;
    }
    return "\\ql";
}

// RTF font sizes count half points: 10.5 points become 21.
std::string HalfPoints(double points) { return std::to_string(static_cast<int32_t>(std::lround(points * 2))); }

void WriteRun(std::string& out, const Run& run, const Paragraph& paragraph) {
    std::string style = "{";
    if (run.bold) style += "\\b";
    if (run.italic) style += "\\i";
    // The space ends the control word; without it, text starting with a digit would be read as
    // part of the size.
    style += "\\fs" + HalfPoints(EffectivePointSize(run, paragraph)) + " ";
    if (run.field == Field::None) {
        out += style + EscapeText(run.text) + "}";
        return;
    }
    const char* instruction = run.field == Field::PageNumber ? "PAGE" : "NUMPAGES";
    out += style + "{\\field{\\*\\fldinst " + instruction + "}{\\fldrslt " + EscapeText(run.text) + "}}}";
}

void WriteRuns(std::string& out, const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) WriteRun(out, run, paragraph);
}

std::string ParagraphStart(const Paragraph& paragraph) {
    std::string start = "\\pard\\plain";
    start += AlignWord(paragraph.align);
    // RTF outline levels start at 0, so a level 1 heading gets \outlinelevel0 and body text (level
    // 0) gets none.
    if (paragraph.headingLevel > 0) start += "\\outlinelevel" + std::to_string(paragraph.headingLevel - 1);
    return start + "\\sa120 ";
}

void WriteParagraph(std::string& out, const Paragraph& paragraph) {
    out += ParagraphStart(paragraph);
    WriteRuns(out, paragraph);
    out += "\\par\n";
}

void WriteTable(std::string& out, const Table& table) {
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        // Besides having nothing to show, an empty row would make the width below a division by
        // zero.
        if (row.empty()) continue;
        out += "\\trowd\\trgaph70";
        if (table.header && r == 0) out += "\\trhdr";
        // \cellx takes the right edge of a cell, not its width: three cells get 3212 twips each
        // and edges at 3212, 6424 and 9636.
        const int32_t width = kTextWidthTwips / static_cast<int32_t>(row.size());
        for (size_t c = 0; c < row.size(); ++c) {
            out += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs\\cellx" +
                   std::to_string(width * static_cast<int32_t>(c + 1));
        }
        out += "\n";
        for (const Paragraph& cell : row) {
            // \intbl must come after the \pard in ParagraphStart, which would reset it.
            out += ParagraphStart(cell) + "\\intbl ";
            WriteRuns(out, cell);
            out += "\\cell\n";
        }
        out += "\\row\n";
    }
    out += "\\pard\n";
}

void WritePicture(std::string& out, const Picture& picture) {
    const std::string& png = picture.Png();
    const auto [w, h] = PngSize(png);
    // \picw and \pich carry the size read from the PNG, the goals the size on the page in twips,
    // 20 to a point: 150 points become 3000.
    out += "\\pard\\plain\\qc{\\pict\\pngblip\\picw" + std::to_string(w) + "\\pich" + std::to_string(h) +
           "\\picwgoal" + std::to_string(std::lround(picture.widthPt * 20)) + "\\pichgoal" +
           std::to_string(std::lround(picture.heightPt * 20)) + "\n";
    static const char* kHex = "0123456789abcdef";
    size_t column = 0;
    for (unsigned char byte : png) {
        out += kHex[byte >> 4];
        out += kHex[byte & 15];
        if (++column == 64) {
            out += '\n';
            column = 0;
        }
    }
    out += "}\\par\n";
}

}  // namespace

std::string WriteRtf(const Document& document) {
    // The note's font, with Arial as the alternative a word processor takes where it is missing.
    std::string out = std::string("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fswiss ") + kNoteFontFamily +
                      "{\\*\\falt " + kNoteFontFallback + "};}}\n"
                      "\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n";
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            WriteParagraph(out, *paragraph);
        } else if (const auto* table = std::get_if<Table>(&block)) {
            WriteTable(out, *table);
        } else if (const auto* picture = std::get_if<Picture>(&block)) {
            WritePicture(out, *picture);
        } else if (std::get<PageBreak>(block).section) {
            // A section break: a word processor starts the section on a new page.
            out += "\\sect\n";
        } else {
            out += "\\page\n";
        }
    }
    out += "}\n";
    return out;
}

}  // namespace report
