#pragma once

#include "platform/core/Error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The note as one document tree: the composition builds it, the template markup fills it, and each
// output format has its own writer (rich text, HTML here; PDF and ODF through Qt). Nothing in the
// tree belongs to one format.
namespace report {

// A document that cannot be read, or markup that does not balance.
class ReportError : public core::Error {
public:
    explicit ReportError(const std::string& message) : core::Error(message) {}
};

// A text whose value is known only when the pages are laid out.
enum class Field { None, PageNumber, PageCount };

// A piece of text in one style. A field's text is its last known value (what a writer without pages
// shows).
struct Run {
    std::string text;  // UTF-8
    bool bold = false;
    bool italic = false;
    double pointSize = 0;  // 0: the document's body size
    Field field = Field::None;

    bool SameStyle(const Run& other) const {
        return bold == other.bold && italic == other.italic && pointSize == other.pointSize && field == other.field;
    }
    bool operator==(const Run&) const = default;
};

enum class Align { Left, Center, Right, Justify };

// A paragraph; a heading is a paragraph with a level (1 the highest).
struct Paragraph {
    std::vector<Run> runs;
    Align align = Align::Left;
    int32_t headingLevel = 0;

    std::string Text() const;
    bool operator==(const Paragraph&) const = default;
};

// A table of single-paragraph cells; the first row is the header when `header` is set.
struct Table {
    std::vector<std::vector<Paragraph>> rows;
    bool header = false;
    bool operator==(const Table&) const = default;
};

// A PNG picture with its size on the page in points. A picture drawn for a note may be packed into
// its PNG bytes only when an output first asks for them (the pages draw the picture as it was
// drawn, and printing never asks): copies share the bytes, which are packed once.
class Picture {
public:
    Picture() = default;
    Picture(std::string png, double widthPt, double heightPt);
    // A picture whose bytes `pack` makes when they are first asked for, on the thread that asks.
    static Picture PackedWhenAsked(std::function<std::string()> pack, double widthPt, double heightPt);

    // The file's bytes ("" for a picture without any).
    const std::string& Png() const;
    // What the picture and its copies share (their bytes, packed or not), as a reference that does
    // not keep them: empty for a picture without bytes.
    std::weak_ptr<const void> Identity() const { return bytes_; }
    bool operator==(const Picture& other) const {
        return widthPt == other.widthPt && heightPt == other.heightPt && Png() == other.Png();
    }

    double widthPt = 0;
    double heightPt = 0;

private:
    struct Bytes;
    std::shared_ptr<Bytes> bytes_;
};

// A new page. A section's break (an item of the composition that asks for a new page) is kept by
// an output that lays out its own pages only when the section after it does not fit on the rest of
// the page before it, so that short sections do not each take a page; the other outputs, and a
// break written in a fragment, start a new page.
struct PageBreak {
    bool section = false;
    bool operator==(const PageBreak&) const = default;
};

using Block = std::variant<Paragraph, Table, Picture, PageBreak>;

struct Document {
    std::vector<Block> blocks;

    void Append(const Document& other);
    bool operator==(const Document&) const = default;
};

// Builders for the common blocks.
Paragraph TextParagraph(const std::string& text, Align align = Align::Left);
Paragraph Heading(const std::string& text, int32_t level);
// The text of a message line that stands in for a part of the note that could not be made.
Paragraph Placeholder(const std::string& message);

// The font every writer names: Liberation Sans, with the metrics of Arial, which the programs ship
// as a dependency and load from its files, so that a note lays out the same on every machine and a
// reader without it falls back on Arial's metrics (docs/notes.md, "The note's font").
inline constexpr const char* kNoteFontFamily = "Liberation Sans";
inline constexpr const char* kNoteFontFallback = "Arial";

// The body size of every writer, in points, and the size of a heading of a level.
inline constexpr double kBodyPointSize = 10;
double HeadingPointSize(int32_t level);
// The size a run is drawn at in its paragraph.
double EffectivePointSize(const Run& run, const Paragraph& paragraph);

// The width and height in pixels of a PNG (from its header); {0, 0} when it is none.
std::pair<int32_t, int32_t> PngSize(const std::string& png);

}  // namespace report
