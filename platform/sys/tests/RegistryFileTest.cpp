#include "platform/sys/RegistryFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace sys;

namespace {

const std::string kData = ZORVAN_TEST_DATA_DIR;
constexpr RegistryRoot HKLM = RegistryRoot::LocalMachine;
constexpr RegistryRoot HKCU = RegistryRoot::CurrentUser;

TEST(RegistryFile, ReadsValuesOfEveryType) {
    const RegistryFile registry = RegistryFile::Load(kData + "/registry.xml");
    ASSERT_EQ(registry.error(), "");
    const RegistryKey* key = registry.OpenKey(HKLM, "software\\MAKER\\product");  // any case
    ASSERT_NE(key, nullptr);

    struct {
        const char* name;
        RegistryType type;
        std::string text;
        uint32_t dword;
    } cases[] = {
        {"Version", RegistryType::String, "12.5", 0},
        {"VERSION", RegistryType::String, "12.5", 0},
        {"Count", RegistryType::Dword, "", 42},
        {"Mask", RegistryType::Dword, "", 0xFFFFFFFFu},
        {"Home", RegistryType::ExpandString, "%HOME%\\product", 0},
        {"Split", RegistryType::String, std::string("before\0after", 12), 0},
        {"Blanks", RegistryType::String, "  two  ", 0},
        {"Empty", RegistryType::String, "", 0},
        {"", RegistryType::String, "default", 0},
    };
    for (const auto& c : cases) {
        const RegistryValue* value = key->FindValue(c.name);
        ASSERT_NE(value, nullptr) << c.name;
        EXPECT_EQ(value->type, c.type) << c.name;
        EXPECT_EQ(value->text, c.text) << c.name;
        EXPECT_EQ(value->dword, c.dword) << c.name;
    }
    EXPECT_EQ(key->FindValue("Split")->size(), 13u);  // the closing NUL counts
    EXPECT_EQ(key->FindValue("Count")->size(), 4u);
    EXPECT_EQ(key->FindValue("Missing"), nullptr);
}

TEST(RegistryFile, KeysByPathUnderTheirRoot) {
    const RegistryFile registry = RegistryFile::Load(kData + "/registry.xml");
    struct {
        RegistryRoot root;
        const char* path;
        bool exists;
    } cases[] = {
        {HKLM, "SOFTWARE\\Maker\\Product", true},
        {HKLM, "SOFTWARE\\Maker", true},  // the keys above a key exist
        {HKLM, "", true},
        {HKCU, "SOFTWARE\\Maker\\Product\\Profiles", true},
        {HKCU, "SOFTWARE\\Maker\\Product", true},
        {HKLM, "SOFTWARE\\Maker\\Product\\Profiles", false},  // other root
        {HKLM, "SOFTWARE\\Other", false},
        {HKLM, "SOFTWARE\\\\Maker", false},  // an empty part names no key
        {HKLM, "SOFTWARE\\Maker\\", false},
        {HKLM, "\\SOFTWARE", false},
        {HKLM, "SOFTWARE\\Make", false},
    };
    for (const auto& c : cases) EXPECT_EQ(registry.OpenKey(c.root, c.path) != nullptr, c.exists) << c.path;
}

TEST(RegistryFile, MissingFileIsAnEmptyRegistryWithoutError) {
    const RegistryFile registry = RegistryFile::Load(kData + "/no-such-file.xml");
    EXPECT_EQ(registry.error(), "");
    EXPECT_EQ(registry.OpenKey(HKLM, "SOFTWARE"), nullptr);
    EXPECT_NE(registry.OpenKey(HKLM, ""), nullptr);  // roots always exist
}

TEST(RegistryFile, MalformedFileIsReportedAndReadsAsEmpty) {
    struct {
        const char* file;
        const char* position;
        const char* what;
    } cases[] = {
        {"/corrupt.xml", ":4:", "mismatch"},
        {"/bad-dword.xml", ":7:", "4294967296"},
    };
    for (const auto& c : cases) {
        const std::string path = kData + c.file;
        const RegistryFile registry = RegistryFile::Load(path);
        const std::string& error = registry.error();
        EXPECT_NE(error.find(path + c.position), std::string::npos) << error;
        EXPECT_NE(error.find(c.what), std::string::npos) << error;
        EXPECT_EQ(registry.OpenKey(HKLM, "A"), nullptr) << c.file;  // nothing half-read is kept
    }
}

TEST(RegistryFile, ShippedFileHoldsTheHostVersion) {
    const RegistryFile registry = RegistryFile::Load(std::string(ZORVAN_SOURCE_DATA_DIR) + "/registry.xml");
    ASSERT_EQ(registry.error(), "");
    const RegistryKey* key = registry.OpenKey(HKLM, "SOFTWARE\\Venmora\\VXPR");
    ASSERT_NE(key, nullptr);
    const RegistryValue* version = key->FindValue("CURRENTVER");
    ASSERT_NE(version, nullptr);
    const RegistryKey* versionKey = registry.OpenKey(HKLM, "SOFTWARE\\Venmora\\VXPR\\" + version->text);
    ASSERT_NE(versionKey, nullptr);
    EXPECT_NE(versionKey->FindValue("KOCVersion"), nullptr);
}

}  // namespace
