#pragma once

#include <string>
#include <string_view>
#include <vector>

// The two small query languages that callers of the database use: row criteria and the query
// that selects a whole table.
namespace db {

struct Criterion {
    std::string Column;
    std::string Text;
};

// Reads "Column = 'text'" conditions joined by AND (any case). Column names run up to the "=" and
// may hold blanks; a quote inside a text is written twice. DbError for anything else.
std::vector<Criterion> ParseCriteria(std::string_view criteria);

// The table named by "SELECT * FROM name" with an optional ";" and blanks around (keywords in any
// case). DbError for any other query.
std::string ParseSelectAll(std::string_view sql);

}  // namespace db
