/*
 * Expands the tags of a fragment in two passes of the same shape, first over whole blocks and then
 * over the text inside a paragraph or table cell. Each pass feeds a TreeBuilder, which checks that
 * sections balance, and then walks the finished tree, dropping or repeating sections and asking
 * for variables on the way. The block tree is complete before the first variable is asked, while a
 * paragraph's own tree is built when the walk reaches it. The stack of repetition indices is
 * shared by both passes, so text inside a repeated block sees that block's index.
 */
#include "platform/report/Template.h"

#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

namespace report {

namespace {

enum class TagKind { Variable, OpenIf, OpenRepeat, CloseIf, CloseRepeat };

struct Tag {
    TagKind kind = TagKind::Variable;
    std::string argument;
};

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The blank after "#if" and "#repeat" is part of the match, and since the tag is trimmed first, a
// bare "{{#if}}" counts as a variable named "#if". The argument is copied, so the tag may outlive
// the text it came from.
Tag ParseTag(std::string_view inner) {
    inner = TrimBlanks(inner);
    const auto argumentAfter = [&](size_t length) { return std::string(TrimBlanks(inner.substr(length))); };
    if (inner.starts_with("#if ")) return {TagKind::OpenIf, argumentAfter(4)};
    if (inner.starts_with("#repeat ")) return {TagKind::OpenRepeat, argumentAfter(8)};
    if (inner == "/if") return {TagKind::CloseIf, ""};
    if (inner == "/repeat") return {TagKind::CloseRepeat, ""};
    return {TagKind::Variable, std::string(inner)};
}

bool IsOpen(TagKind kind) { return kind == TagKind::OpenIf || kind == TagKind::OpenRepeat; }
bool Closes(TagKind close, TagKind open) {
    return (close == TagKind::CloseIf && open == TagKind::OpenIf) || (close == TagKind::CloseRepeat && open == TagKind::OpenRepeat);
}
const char* TagText(TagKind kind) {
    switch (kind) {
        case TagKind::OpenIf: return "{{#if}}";
        case TagKind::OpenRepeat: return "{{#repeat}}";
        case TagKind::CloseIf: return "{{/if}}";
        case TagKind::CloseRepeat: return "{{/repeat}}";
        case TagKind::Variable: break;
    }
    return "{{}}";
}

std::optional<int64_t> WholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars accepts a minus sign but no plus sign, so the plus of "+2" is removed first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "3" passes, while "3x", an empty text or a number too large
    // for int64_t gives no value.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One tag found in a text: where it starts and ends (after its closing braces).
struct Found {
    size_t begin = 0;
    size_t end = 0;
    Tag tag;
};

std::vector<Found> FindTags(const std::string& text) {
    std::vector<Found> tags;
    size_t at = 0;
    while ((at = text.find("{{", at)) != std::string::npos) {
        // An opening "{{" pairs with the next "}}" after it; when there is none, the rest stays
        // ordinary text.
        const size_t close = text.find("}}", at + 2);
        if (close == std::string::npos) break;
        tags.push_back({at, close + 2, ParseTag(std::string_view(text).substr(at + 2, close - at - 2))});
        at = close + 2;
    }
    return tags;
}

// Section trees: a node is a leaf or a section with its children. A leaf is a block at the block
// level and a tag or a piece of text inside a paragraph.
template <class Leaf>
struct Node {
    Leaf leaf{};
    bool isSection = false;
    Tag open;
    std::vector<Node> children;
};

template <class Leaf>
class TreeBuilder {
public:
    TreeBuilder(const std::string& fragment) : fragment_(fragment) { stack_.push_back(&root_.children); }

    void Add(Leaf leaf) {
        Node<Leaf> node;
        node.leaf = std::move(leaf);
        stack_.back()->push_back(std::move(node));
    }

    void Open(const Tag& tag, int32_t line) {
        Node<Leaf> section;
        section.isSection = true;
        section.open = tag;
        stack_.back()->push_back(std::move(section));
        // This pointer into the parent's last node stays valid because nothing is added to the
        // parent list, which could reallocate it, until Close has popped the pointer.
        stack_.push_back(&stack_.back()->back().children);
        opens_.push_back({tag.kind, line});
    }

    void Close(const Tag& tag, int32_t line) {
        if (opens_.empty() || !Closes(tag.kind, opens_.back().first)) {
            throw ReportError("Fragment " + fragment_ + ": " + TagText(tag.kind) + " without its opening tag at line " +
                              std::to_string(line));
        }
        opens_.pop_back();
        stack_.pop_back();
    }

    std::vector<Node<Leaf>> Finish() {
        // With several sections open, the innermost is the one reported.
        if (!opens_.empty()) {
            throw ReportError("Fragment " + fragment_ + ": " + TagText(opens_.back().first) + " at line " +
                              std::to_string(opens_.back().second) + " is never closed");
        }
        // The tree is moved out, so Finish is to be called once, after the last Add or Close.
        return std::move(root_.children);
    }

private:
    const std::string& fragment_;
    Node<Leaf> root_;
    std::vector<std::vector<Node<Leaf>>*> stack_;
    std::vector<std::pair<TagKind, int32_t>> opens_;
};

// A piece of a paragraph: a slice of its text, or a variable tag.
struct Piece {
    // Byte offsets into Paragraph::Text(), the end exclusive. For a variable they cover the whole
    // tag, braces included.
    size_t begin = 0;
    size_t end = 0;
    std::optional<std::string> variable;
};

class Evaluator {
public:
    Evaluator(TemplateVariables& variables, const std::string& fragment) : variables_(variables), fragment_(fragment) {}

    Document Evaluate(const Document& source) {
        TreeBuilder<const Block*> builder(fragment_);
        int32_t line = 0;
        for (const Block& block : source.blocks) {
            // Counts blocks of all kinds, so tables, pictures and page breaks also advance the
            // line given in errors.
            ++line;
            // Keyed by address, so the source document must stay unchanged while it is evaluated.
            lines_[&block] = line;
            if (const auto* paragraph = std::get_if<Paragraph>(&block)) {
                const std::string text = paragraph->Text();
                const std::vector<Found> tags = FindTags(text);
                // A section tag alone in its paragraph, blanks aside, opens or closes a section of
                // blocks, and the paragraph itself disappears from the result. With other text
                // beside it, the tag is left to EvaluateParagraph, and its section must then
                // balance within that paragraph.
                if (tags.size() == 1 && tags[0].tag.kind != TagKind::Variable && TrimBlanks(text) == TrimBlanks(text.substr(tags[0].begin, tags[0].end - tags[0].begin))) {
                    if (IsOpen(tags[0].tag.kind)) builder.Open(tags[0].tag, line);
                    else builder.Close(tags[0].tag, line);
                    continue;
                }
            }
            builder.Add(&block);
        }
        Document out;
        Walk(builder.Finish(), [&](const Block* block) { out.blocks.push_back(EvaluateBlock(*block)); });
        return out;
    }

private:
    // std::type_identity_t keeps the visitor out of template deduction, so Leaf comes from the
    // nodes alone and a lambda can convert to std::function.
    template <class Leaf>
    void Walk(const std::vector<Node<Leaf>>& nodes, const std::function<void(const std::type_identity_t<Leaf>&)>& visit) {
        for (const Node<Leaf>& node : nodes) {
            if (!node.isSection) {
                visit(node.leaf);
                continue;
            }
            Section(node.open, [&] { Walk(node.children, visit); });
        }
    }

    void Section(const Tag& open, const std::function<void()>& body) {
        if (open.kind == TagKind::OpenIf) {
            // The comparison is exact: an unknown variable, "0" or " 1" drops the section, and
            // nothing inside it is asked.
            if (Lookup(open.argument) == std::optional<std::string>("1")) body();
            return;
        }
        // The count is worked out before the new index is pushed, so inside another repetition the
        // expression is asked with the outer index.
        const int64_t count = RepeatCount(open.argument);
        for (int32_t i = 1; i <= count; ++i) {
            indices_.push_back({i, static_cast<int32_t>(count)});
            body();
            indices_.pop_back();
        }
    }

    std::optional<std::string> Lookup(const std::string& name) {
        // Only the innermost repetition's index is offered. A variable without an indexed answer
        // falls back to its plain value, which is how {{#if QV_ONE}} works inside a repetition.
        if (!indices_.empty()) {
            if (auto value = variables_.IndexedValue(name, indices_.back().first, indices_.back().second)) return value;
        }
        return variables_.Value(name);
    }

    // The whole expression is asked first (a program may know "QV_BAYCOUNT+1" itself); when that
    // gives no number, the variable before the sign is asked and the number added.
    int64_t RepeatCount(const std::string& expression) {
        std::optional<int64_t> count;
        if (const auto value = Lookup(expression)) count = WholeNumber(*value);
        if (!count) {
            // For "QV_THREE-1" with QV_THREE answering " 3", the offset is read as -1 with its
            // sign, the base as 3, and the count is 2. A sign in first place has no variable
            // before it and is ignored.
            const size_t sign = expression.find_last_of("+-");
            if (sign != std::string::npos && sign > 0) {
                const auto offset = WholeNumber(std::string_view(expression).substr(sign));
                const auto base = Lookup(std::string(TrimBlanks(std::string_view(expression).substr(0, sign))));
                const auto baseCount = base ? WholeNumber(*base) : std::nullopt;
                if (offset && baseCount) count = *baseCount + *offset;
            }
        }
        // No usable number means no repetitions, and a negative result is raised to 0 below; too
        // large a count is an error, not a shortened list.
        const int64_t n = count.value_or(0);
        if (n > kMaxRepetitions) {
            throw ReportError("Fragment " + fragment_ + ": " + expression + " asks for " + std::to_string(n) +
                              " repetitions, more than " + std::to_string(kMaxRepetitions));
        }
        return std::max<int64_t>(n, 0);
    }

    Block EvaluateBlock(const Block& block) {
        const int32_t line = lines_.at(&block);
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) return EvaluateParagraph(*paragraph, line);
        if (const auto* table = std::get_if<Table>(&block)) {
            Table out = *table;
            for (auto& row : out.rows) {
                // Cells are evaluated one by one, so a section has to close in the cell where it
                // opens. Errors in any cell give the line of the table.
                for (Paragraph& cell : row) cell = EvaluateParagraph(cell, line);
            }
            return out;
        }
        return block;
    }

    Paragraph EvaluateParagraph(const Paragraph& paragraph, int32_t line) {
        const std::string text = paragraph.Text();
        const std::vector<Found> tags = FindTags(text);
        if (tags.empty()) return paragraph;
        TreeBuilder<Piece> builder(fragment_);
        size_t at = 0;
        for (const Found& found : tags) {
            if (found.begin > at) builder.Add(Piece{at, found.begin, std::nullopt});
            if (found.tag.kind == TagKind::Variable) builder.Add(Piece{found.begin, found.end, found.tag.argument});
            else if (IsOpen(found.tag.kind)) builder.Open(found.tag, line);
            else builder.Close(found.tag, line);
            at = found.end;
        }
        if (at < text.size()) builder.Add(Piece{at, text.size(), std::nullopt});

        // Copying first keeps alignment and heading level; the runs are then rebuilt. If its
        // sections drop all the text, the paragraph remains, without runs.
        Paragraph out = paragraph;
        out.runs.clear();
        Walk(builder.Finish(), [&](const Piece& piece) {
            if (!piece.variable) {
                CopySlice(paragraph, piece.begin, piece.end, out);
                return;
            }
            // The inserted text takes the style of the run that holds the tag's first brace, even
            // when the tag extends over several runs.
            Run run = RunAt(paragraph, piece.begin);
            if (const auto field = variables_.FieldOf(*piece.variable)) {
                run.field = *field;
                run.text.clear();
                // Pushed directly because AppendRun would discard a run with empty text. A field
                // is recognised before Lookup, so its name is not asked as an ordinary variable.
                out.runs.push_back(std::move(run));
                return;
            }
            run.text = Lookup(*piece.variable).value_or(*piece.variable);
            AppendRun(out, std::move(run));
        });
        return out;
    }

    static Run RunAt(const Paragraph& paragraph, size_t offset) {
        size_t start = 0;
        for (const Run& run : paragraph.runs) {
            // A run without text can't satisfy this test, so the run found really holds the
            // offset.
            if (offset < start + run.text.size()) return run;
            start += run.text.size();
        }
        return paragraph.runs.empty() ? Run{} : paragraph.runs.back();
    }

    static void CopySlice(const Paragraph& source, size_t begin, size_t end, Paragraph& out) {
        size_t start = 0;
        for (const Run& run : source.runs) {
            const size_t runEnd = start + run.text.size();
            // Cuts the slice at run borders so that each part keeps its style. With runs covering
            // 0 to 8 and 8 to 13, the slice 7 to 10 gives one byte of the first run and two of the
            // second.
            const size_t from = std::max(begin, start);
            const size_t to = std::min(end, runEnd);
            if (from < to) {
                Run piece = run;
                piece.text = run.text.substr(from - start, to - from);
                AppendRun(out, std::move(piece));
            }
            start = runEnd;
        }
    }

    static void AppendRun(Paragraph& out, Run run) {
        if (run.text.empty()) return;
        // Neighbours of the same style are joined, so an inserted value doesn't split the text
        // around it; a run with a field is kept apart.
        if (!out.runs.empty() && out.runs.back().SameStyle(run) && run.field == Field::None) {
            out.runs.back().text += run.text;
        } else {
            out.runs.push_back(std::move(run));
        }
    }

    TemplateVariables& variables_;
    const std::string& fragment_;
    std::vector<std::pair<int32_t, int32_t>> indices_;
    std::map<const Block*, int32_t> lines_;
};

}  // namespace

Document EvaluateTemplate(const Document& fragment, TemplateVariables& variables, const std::string& fragmentName) {
    return Evaluator(variables, fragmentName).Evaluate(fragment);
}

}  // namespace report
