#include "platform/report/Rtf.h"

#include "platform/report/Utf8.h"

#include <array>
#include <cctype>
#include <optional>
#include <set>

namespace report {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the others are Latin-1.
constexpr std::array<uint16_t, 32> kCp1252High = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

uint32_t FromCp1252(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kCp1252High[byte - 0x80] : byte; }

// Groups whose content is not text of the note.
const std::set<std::string> kSkippedDestinations = {
    "fonttbl", "colortbl", "stylesheet", "info",    "header",  "headerl",   "headerr", "headerf",
    "footer",  "footerl",  "footerr",    "footerf", "object",  "nonshppict", "listtable",
    "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping",
    "latentstyles", "datastore", "filetbl", "revtbl", "pgdsctbl", "footnote", "annotation"};

enum class Destination { Text, Skip, FieldInstruction, Picture };

struct GroupState {
    bool bold = false;
    bool italic = false;
    int32_t halfPoints = 0;
    int32_t unicodeSkip = 1;
    Destination destination = Destination::Text;
    Field field = Field::None;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Document Read() {
        if (text_.substr(0, 5) != "{\\rtf") throw ReportError("Not a rich-text file: it does not start with {\\rtf");
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '{') {
                ++pos_;
                OpenGroup();
            } else if (c == '}') {
                ++pos_;
                CloseGroup();
                if (stack_.empty()) break;
            } else if (c == '\\') {
                ++pos_;
                ControlWord();
            } else if (c == '\n' || c == '\r') {
                if (c == '\n') ++line_;
                ++pos_;
            } else {
                ++pos_;
                Character(static_cast<uint8_t>(c));
            }
        }
        if (!stack_.empty()) throw ReportError("Unbalanced braces: the rich text ends inside a group (line " + std::to_string(line_) + ")");
        EndParagraph(false);
        CloseTable();
        return std::move(document_);
    }

private:
    GroupState& State() { return stack_.back(); }

    void OpenGroup() {
        GroupState state = stack_.empty() ? GroupState{} : stack_.back();
        stack_.push_back(state);
        groupStart_ = true;
    }

    void CloseGroup() {
        if (stack_.empty()) throw ReportError("Unbalanced braces: a closing brace without an opening one at line " + std::to_string(line_));
        if (State().destination == Destination::Picture) FinishPicture();
        const bool wasInstruction = State().destination == Destination::FieldInstruction;
        stack_.pop_back();
        if (wasInstruction && !stack_.empty()) fieldOfResult_ = FieldOf(instruction_);
        groupStart_ = false;
    }

    static Field FieldOf(const std::string& instruction) {
        std::string word;
        for (char c : instruction) {
            if (std::isalpha(static_cast<unsigned char>(c))) word += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else if (!word.empty()) break;
        }
        if (word == "PAGE") return Field::PageNumber;
        if (word == "NUMPAGES") return Field::PageCount;
        return Field::None;
    }

    void ControlWord() {
        if (pos_ >= text_.size()) throw ReportError("The rich text ends after a backslash");
        const char c = text_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            ControlSymbol(c);
            return;
        }
        const size_t start = pos_;
        while (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) ++pos_;
        const std::string word(text_.substr(start, pos_ - start));
        std::optional<int32_t> parameter;
        const size_t numberStart = pos_;
        if (pos_ < text_.size() && (text_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(text_[pos_])))) {
            ++pos_;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) ++pos_;
            const std::string digits(text_.substr(numberStart, pos_ - numberStart));
            if (digits != "-") parameter = static_cast<int32_t>(std::stol(digits.substr(0, 10)));
        }
        if (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
        const bool atGroupStart = groupStart_;
        groupStart_ = false;
        Word(word, parameter, atGroupStart);
    }

    void ControlSymbol(char c) {
        if (c == '*') {
            starredGroup_ = true;  // the group start stays marked for the word that follows
            return;
        }
        groupStart_ = false;
        switch (c) {
            case '\\': case '{': case '}': Character(static_cast<uint8_t>(c)); break;
            case '~': Code(0xA0); break;
            case '_': Code(0x2011); break;
            case '\'': {
                if (pos_ + 2 > text_.size()) throw ReportError("A hexadecimal character escape is cut short at line " + std::to_string(line_));
                const std::string hex(text_.substr(pos_, 2));
                pos_ += 2;
                if (!std::isxdigit(static_cast<unsigned char>(hex[0])) || !std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                    throw ReportError("A hexadecimal character escape is not hexadecimal at line " + std::to_string(line_));
                }
                const auto byte = static_cast<uint8_t>(std::stoi(hex, nullptr, 16));
                if (skip_ > 0) {
                    --skip_;
                } else {
                    Code(FromCp1252(byte));
                }
                break;
            }
            case '\n': case '\r': if (c == '\n') ++line_; EndParagraph(true); break;
            default: break;  // \- optional hyphen, \| and the others: nothing to show
        }
        starredGroup_ = false;
    }

    void Word(const std::string& word, std::optional<int32_t> parameter, bool atGroupStart) {
        const bool starred = starredGroup_;
        starredGroup_ = false;
        if (State().destination == Destination::Skip) return;
        if (State().destination == Destination::Picture) {
            if (word == "pngblip") picture_.isPng = true;
            else if (word == "picwgoal") picture_.widthTwips = parameter.value_or(0);
            else if (word == "pichgoal") picture_.heightTwips = parameter.value_or(0);
            else if (word == "picw") picture_.widthPixels = parameter.value_or(0);
            else if (word == "pich") picture_.heightPixels = parameter.value_or(0);
            return;
        }
        if (word == "fldinst") {
            State().destination = Destination::FieldInstruction;
            instruction_.clear();
            return;
        }
        if (word == "fldrslt") {
            State().field = fieldOfResult_;
            return;
        }
        if (word == "pict") {
            State().destination = Destination::Picture;
            picture_ = PictureData{};
            return;
        }
        if (kSkippedDestinations.count(word) || (starred && atGroupStart)) {
            State().destination = Destination::Skip;
            return;
        }
        if (State().destination == Destination::FieldInstruction) return;
        const int32_t value = parameter.value_or(1);
        if (word == "par") EndParagraph(true);
        else if (word == "pard") ResetParagraph();
        else if (word == "plain") { State().bold = State().italic = false; State().halfPoints = 0; }
        else if (word == "b") State().bold = value != 0;
        else if (word == "i") State().italic = value != 0;
        else if (word == "fs") State().halfPoints = value;
        else if (word == "ql") paragraph_.align = Align::Left;
        else if (word == "qc") paragraph_.align = Align::Center;
        else if (word == "qr") paragraph_.align = Align::Right;
        else if (word == "qj") paragraph_.align = Align::Justify;
        else if (word == "outlinelevel") paragraph_.headingLevel = value + 1;
        else if (word == "intbl") inTable_ = true;
        else if (word == "trowd") row_.clear();
        else if (word == "trhdr") rowIsHeader_ = true;
        else if (word == "cell") EndCell();
        else if (word == "row") EndRow();
        else if (word == "page") PageBreakHere(false);
        else if (word == "sect") PageBreakHere(true);
        else if (word == "line") Code('\n');
        else if (word == "tab") Code('\t');
        else if (word == "uc") State().unicodeSkip = value;
        else if (word == "u") Unicode(value);
        else if (word == "emdash") Code(0x2014);
        else if (word == "endash") Code(0x2013);
        else if (word == "bullet") Code(0x2022);
        else if (word == "lquote") Code(0x2018);
        else if (word == "rquote") Code(0x2019);
        else if (word == "ldblquote") Code(0x201C);
        else if (word == "rdblquote") Code(0x201D);
    }

    void Unicode(int32_t value) {
        uint32_t cp = static_cast<uint32_t>(value < 0 ? value + 65536 : value);
        if (cp >= 0xDC00 && cp < 0xE000 && highSurrogate_) {
            cp = 0x10000 + ((*highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00);
            highSurrogate_.reset();
        } else if (cp >= 0xD800 && cp < 0xDC00) {
            highSurrogate_ = cp;
            skip_ = State().unicodeSkip;
            return;
        }
        Code(cp);
        skip_ = State().unicodeSkip;
    }

    void Character(uint8_t byte) {
        groupStart_ = false;
        starredGroup_ = false;
        if (State().destination == Destination::Picture) {
            if (std::isxdigit(byte)) picture_.hex += static_cast<char>(byte);
            return;
        }
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (State().destination == Destination::FieldInstruction) {
            instruction_ += static_cast<char>(byte);
            return;
        }
        Code(FromCp1252(byte));
    }

    void Code(uint32_t cp) {
        if (State().destination != Destination::Text) {
            if (State().destination == Destination::FieldInstruction) utf8::Append(instruction_, cp);
            return;
        }
        const GroupState& state = State();
        Run style;
        style.bold = state.bold;
        style.italic = state.italic;
        style.pointSize = state.halfPoints / 2.0;
        style.field = state.field;
        if (paragraph_.runs.empty() || !paragraph_.runs.back().SameStyle(style)) paragraph_.runs.push_back(style);
        utf8::Append(paragraph_.runs.back().text, cp);
    }

    // Sizes equal to what the paragraph gives anyway are kept as "default", so that a written and
    // read document compares equal.
    static void Normalise(Paragraph& paragraph) {
        for (Run& run : paragraph.runs) {
            Run plain = run;
            plain.pointSize = 0;
            if (run.pointSize == EffectivePointSize(plain, paragraph)) run.pointSize = 0;
        }
    }

    void EndParagraph(bool explicitEnd) {
        if (inTable_) {
            if (explicitEnd) Code(' ');
            return;
        }
        CloseTable();
        const bool swallow = swallowParagraphEnd_;
        swallowParagraphEnd_ = false;
        if (!paragraph_.runs.empty() || (explicitEnd && !swallow)) {
            Normalise(paragraph_);
            document_.blocks.emplace_back(std::in_place_type<Paragraph>, paragraph_);
        }
        paragraph_.runs.clear();
    }

    void ResetParagraph() {
        if (!paragraph_.runs.empty()) EndParagraph(false);
        paragraph_ = Paragraph{};
        inTable_ = false;
    }

    void EndCell() {
        Normalise(paragraph_);
        row_.push_back(paragraph_);
        paragraph_.runs.clear();
    }

    void EndRow() {
        if (!table_) table_ = Table{};
        if (table_->rows.empty() && rowIsHeader_) table_->header = true;
        table_->rows.push_back(std::move(row_));
        row_.clear();
        rowIsHeader_ = false;
        inTable_ = false;
    }

    void CloseTable() {
        if (!table_) return;
        document_.blocks.emplace_back(std::in_place_type<Table>, std::move(*table_));
        table_.reset();
    }

    void PageBreakHere(bool section) {
        const bool inTable = inTable_;
        inTable_ = false;
        EndParagraph(false);
        inTable_ = inTable;
        document_.blocks.emplace_back(PageBreak{.section = section});
    }

    void FinishPicture() {
        const bool inTable = inTable_;
        inTable_ = false;
        EndParagraph(false);
        inTable_ = inTable;
        swallowParagraphEnd_ = true;  // the paragraph that holds the picture ends right after it
        if (!picture_.isPng || picture_.hex.size() % 2 != 0) {
            document_.blocks.emplace_back(std::in_place_type<Paragraph>, Placeholder("A picture in a format other than PNG is left out"));
            return;
        }
        std::string png;
        png.reserve(picture_.hex.size() / 2);
        for (size_t i = 0; i < picture_.hex.size(); i += 2) {
            png += static_cast<char>(std::stoi(picture_.hex.substr(i, 2), nullptr, 16));
        }
        const auto [w, h] = PngSize(png);
        const double widthPt = picture_.widthTwips > 0 ? picture_.widthTwips / 20.0 : w * 0.75;
        const double heightPt = picture_.heightTwips > 0 ? picture_.heightTwips / 20.0 : h * 0.75;
        document_.blocks.emplace_back(std::in_place_type<Picture>, std::move(png), widthPt, heightPt);
    }

    struct PictureData {
        bool isPng = false;
        int32_t widthTwips = 0;
        int32_t heightTwips = 0;
        int32_t widthPixels = 0;
        int32_t heightPixels = 0;
        std::string hex;
    };

    std::string_view text_;
    size_t pos_ = 0;
    int32_t line_ = 1;
    std::vector<GroupState> stack_;
    bool groupStart_ = false;
    bool starredGroup_ = false;
    int32_t skip_ = 0;
    std::optional<uint32_t> highSurrogate_;
    std::string instruction_;
    Field fieldOfResult_ = Field::None;
    PictureData picture_;
    Document document_;
    Paragraph paragraph_;
    bool inTable_ = false;
    bool rowIsHeader_ = false;
    bool swallowParagraphEnd_ = false;
    std::vector<Paragraph> row_;
    std::optional<Table> table_;
};

}  // namespace

Document ReadRtf(std::string_view text) { return Reader(text).Read(); }

}  // namespace report
