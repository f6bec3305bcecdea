// Table files: load, then save and reload, which must give the same file again.
#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/db/Database.h"

#include <fstream>
#include <sstream>

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = fuzz::AsFile(data, size, "table.xml");
    db::Database database;
    try {
        database.Load(input);
    } catch (const core::Error&) {
        return 0;  // refused with a message: what a damaged file should get
    }
    const std::string first = (fuzz::Scratch() / "first.xml").string();
    const std::string second = (fuzz::Scratch() / "second.xml").string();
    database.Save(first);
    db::Database again;
    try {
        again.Load(first);
    } catch (const core::Error&) {
        fuzz::Finding();  // the program refuses what it wrote itself
    }
    again.Save(second);
    if (ReadAll(first) != ReadAll(second)) fuzz::Finding();
    return 0;
}
