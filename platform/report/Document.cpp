#include "platform/report/Document.h"

#include <mutex>

namespace report {

struct Picture::Bytes {
    std::once_flag packed;
    std::function<std::string()> pack;
    std::string png;
};

Picture::Picture(std::string png, double widthPt, double heightPt)
    : widthPt(widthPt), heightPt(heightPt), bytes_(std::make_shared<Bytes>()) {
    bytes_->png = std::move(png);
}

Picture Picture::PackedWhenAsked(std::function<std::string()> pack, double widthPt, double heightPt) {
    Picture picture("", widthPt, heightPt);
    picture.bytes_->pack = std::move(pack);
    return picture;
}

const std::string& Picture::Png() const {
    static const std::string kNone;
    if (!bytes_) return kNone;
    Bytes& bytes = *bytes_;
    std::call_once(bytes.packed, [&] {
        if (!bytes.pack) return;
        bytes.png = bytes.pack();
        bytes.pack = nullptr;  // what it held (the drawn image) is let go
    });
    return bytes.png;
}

std::string Paragraph::Text() const {
    std::string text;
    for (const Run& run : runs) text += run.text;
    return text;
}

void Document::Append(const Document& other) { blocks.insert(blocks.end(), other.blocks.begin(), other.blocks.end()); }

Paragraph TextParagraph(const std::string& text, Align align) {
    Paragraph paragraph;
    if (!text.empty()) paragraph.runs.push_back(Run{text});
    paragraph.align = align;
    return paragraph;
}

Paragraph Heading(const std::string& text, int32_t level) {
    Paragraph paragraph = TextParagraph(text);
    paragraph.headingLevel = level;
    for (Run& run : paragraph.runs) run.bold = true;
    return paragraph;
}

Paragraph Placeholder(const std::string& message) {
    Paragraph paragraph = TextParagraph("[" + message + "]");
    paragraph.runs.front().italic = true;
    return paragraph;
}

double HeadingPointSize(int32_t level) {
    switch (level) {
        case 1: return 16;
        case 2: return 13;
        default: return 11;
    }
}

double EffectivePointSize(const Run& run, const Paragraph& paragraph) {
    if (run.pointSize > 0) return run.pointSize;
    return paragraph.headingLevel > 0 ? HeadingPointSize(paragraph.headingLevel) : kBodyPointSize;
}

std::pair<int32_t, int32_t> PngSize(const std::string& png) {
    static const std::string kSignature = "\x89PNG\r\n\x1a\n";
    if (png.size() < 24 || png.compare(0, kSignature.size(), kSignature) != 0) return {0, 0};
    const auto be32 = [&](size_t at) {
        return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint8_t>(png[at])) << 24) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 1])) << 16) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(png[at + 2])) << 8) |
                                    static_cast<uint32_t>(static_cast<uint8_t>(png[at + 3])));
    };
    return {be32(16), be32(20)};
}

}  // namespace report
