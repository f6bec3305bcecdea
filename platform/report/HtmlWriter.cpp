#include "platform/report/Html.h"

#include "platform/report/Base64.h"

#include <cmath>
#include <sstream>

namespace report {

namespace {

// The note's font first; a reader without it takes Arial, whose metrics it has.
const std::string kStyleSheet =
    std::string("body { font-family: \"") + kNoteFontFamily + "\", " + kNoteFontFallback +
    ", sans-serif; font-size: 10pt; margin: 2em auto; max-width: 48em; }\n"
    "h1 { font-size: 16pt; } h2 { font-size: 13pt; } h3 { font-size: 11pt; }\n"
    "p { margin: 0 0 0.4em 0; }\n"
    "table { border-collapse: collapse; margin: 0.5em 0; }\n"
    "td, th { border: 1px solid #444; padding: 2px 6px; text-align: right; }\n"
    "th { background: #e8e8e8; }\n"
    "img { display: block; margin: 0.5em auto; }\n"
    ".page-break { page-break-after: always; break-after: page; }\n";

std::string Escape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\n': out += "<br>"; break;
            default: out += c;
        }
    }
    return out;
}

const char* AlignName(Align align) {
    switch (align) {
        case Align::Center: return "center";
        case Align::Right: return "right";
        case Align::Justify: return "justify";
        case Align::Left: break;
    }
    return nullptr;
}

const char* CellAlignName(Align align) {
    const char* name = AlignName(align);
    return name != nullptr ? name : "left";
}

std::string Points(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

void WriteRuns(std::string& out, const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) {
        std::string text = Escape(run.text);
        if (run.pointSize > 0) text = "<span style=\"font-size: " + Points(run.pointSize) + "pt\">" + text + "</span>";
        if (run.italic) text = "<em>" + text + "</em>";
        if (run.bold && paragraph.headingLevel == 0) text = "<strong>" + text + "</strong>";
        out += text;
    }
}

void WriteParagraph(std::string& out, const Paragraph& paragraph) {
    const std::string tag = paragraph.headingLevel > 0 ? "h" + std::to_string(std::min(paragraph.headingLevel, 3)) : "p";
    out += "<" + tag;
    if (const char* align = AlignName(paragraph.align)) out += std::string(" style=\"text-align: ") + align + "\"";
    out += ">";
    WriteRuns(out, paragraph);
    out += "</" + tag + ">\n";
}

void WriteTable(std::string& out, const Table& table) {
    out += "<table>\n";
    for (size_t r = 0; r < table.rows.size(); ++r) {
        const char* cell = table.header && r == 0 ? "th" : "td";
        out += "<tr>";
        for (const Paragraph& paragraph : table.rows[r]) {
            // Cells are right-aligned by the style sheet (the numbers of the results tables); a
            // cell of another alignment says so.
            out += std::string("<") + cell;
            if (paragraph.align != Align::Right) out += std::string(" style=\"text-align: ") + CellAlignName(paragraph.align) + "\"";
            out += ">";
            WriteRuns(out, paragraph);
            out += std::string("</") + cell + ">";
        }
        out += "</tr>\n";
    }
    out += "</table>\n";
}

void WritePicture(std::string& out, const Picture& picture) {
    // 96 pixels to the inch on screen: one point is 4/3 of a pixel.
    out += "<img alt=\"\" width=\"" + std::to_string(std::lround(picture.widthPt * 4 / 3)) + "\" height=\"" +
           std::to_string(std::lround(picture.heightPt * 4 / 3)) + "\" src=\"data:image/png;base64," +
           EncodeBase64(picture.Png()) + "\">\n";
}

}  // namespace

std::string WriteHtml(const Document& document, const std::string& title) {
    std::string out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + Escape(title) +
                      "</title>\n<style>\n" + kStyleSheet + "</style>\n</head>\n<body>\n";
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
            WriteParagraph(out, *paragraph);
        } else if (const auto* table = std::get_if<Table>(&block)) {
            WriteTable(out, *table);
        } else if (const auto* picture = std::get_if<Picture>(&block)) {
            WritePicture(out, *picture);
        } else {
            out += "<div class=\"page-break\"></div>\n";
        }
    }
    out += "</body>\n</html>\n";
    return out;
}

}  // namespace report
