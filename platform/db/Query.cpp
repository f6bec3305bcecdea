#include "platform/db/Query.h"

#include "platform/core/Error.h"
#include "platform/core/Strings.h"

namespace db {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A cursor over a query text that reports errors with the whole text.
class Scanner {
public:
    Scanner(std::string_view text, const char* what) : text_(text), what_(what) {}

    bool AtEnd() {
        SkipBlanks();
        return pos_ >= text_.size();
    }
    void SkipBlanks() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
    }
    // Consumes `word` (any case) when it stands next, followed by a blank or the end.
    bool Keyword(std::string_view word) {
        SkipBlanks();
        if (!core::IStartsWith(text_.substr(pos_), word)) return false;
        const size_t end = pos_ + word.size();
        if (end < text_.size() && !isBlank(text_[end]) && word != "*") return false;
        pos_ = end;
        return true;
    }
    void Expect(char c, const char* expected) {
        SkipBlanks();
        if (pos_ >= text_.size() || text_[pos_] != c) Fail(expected);
        ++pos_;
    }
    // Everything up to the first `stop` character (or the end), without blanks at either end.
    std::string Until(char stop) {
        SkipBlanks();
        const size_t end = std::min(text_.find(stop, pos_), text_.size());
        std::string piece(text_.substr(pos_, end - pos_));
        pos_ = end;
        while (!piece.empty() && isBlank(piece.back())) piece.pop_back();
        return piece;
    }
    // A text between single quotes; two quotes stand for one.
    std::string Quoted() {
        Expect('\'', "a quoted text");
        std::string out;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c != '\'') {
                out.push_back(c);
            } else if (pos_ < text_.size() && text_[pos_] == '\'') {
                out.push_back('\'');
                ++pos_;
            } else {
                return out;
            }
        }
        Fail("a closing quote");
    }
    [[noreturn]] void Fail(const std::string& expected) const {
        throw core::DbError(std::string(what_) + " \"" + std::string(text_) + "\": expected " + expected +
                            " at position " + std::to_string(pos_ + 1));
    }

private:
    std::string_view text_;
    const char* what_;
    size_t pos_ = 0;
};

}  // namespace

std::vector<Criterion> ParseCriteria(std::string_view criteria) {
    Scanner scan(criteria, "criteria");
    std::vector<Criterion> out;
    do {
        Criterion c;
        c.Column = scan.Until('=');
        if (c.Column.empty()) scan.Fail("a field name");
        scan.Expect('=', "\"=\"");
        c.Text = scan.Quoted();
        out.push_back(std::move(c));
    } while (scan.Keyword("AND"));
    if (!scan.AtEnd()) scan.Fail("AND or the end");
    return out;
}

std::string ParseSelectAll(std::string_view sql) {
    Scanner scan(sql, "query");
    if (!scan.Keyword("SELECT")) scan.Fail("SELECT");
    if (!scan.Keyword("*")) scan.Fail("*");
    if (!scan.Keyword("FROM")) scan.Fail("FROM");
    std::string table = scan.Until(';');
    if (table.empty()) scan.Fail("a table name");
    if (!scan.AtEnd()) {
        scan.Expect(';', "\";\"");
        if (!scan.AtEnd()) scan.Fail("the end after \";\"");
    }
    return table;
}

}  // namespace db
