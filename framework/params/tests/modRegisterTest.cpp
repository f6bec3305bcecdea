#include "framework/params/clRConf.h"
#include "framework/params/modRegister.h"

#include <gtest/gtest.h>

#include <string>

using namespace modRegister;
using core::Variant;

namespace {

const std::string kData = ZORVAN_TEST_DATA_DIR;
const std::string kTypes = "SOFTWARE\\Test\\Types";

class RegistryTest : public ::testing::Test {
protected:
    sys::ProcessRegistryScope registry_{sys::RegistryFile::Load(kData + "/registry.xml")};
};

TEST_F(RegistryTest, QueryRegValueReadsTextAndDwordOnly) {
    const sys::RegistryKey* key = sys::ProcessRegistry().OpenKey(HKEY_LOCAL_MACHINE, kTypes);
    ASSERT_NE(key, nullptr);
    const Variant untouched("untouched");
    struct {
        const char* name;
        int32_t status;
        Variant value;
    } cases[] = {
        {"Text", ERROR_SUCCESS, Variant("abc")},
        {"Split", ERROR_SUCCESS, Variant(std::string("ab\0cd", 5))},  // the whole text
        {"", ERROR_SUCCESS, Variant("default")},
        {"Count", ERROR_SUCCESS, Variant(int32_t{42})},
        {"AllBits", ERROR_SUCCESS, Variant(int32_t{-1})},
        {"Expand", STATUS_OTHER_TYPE, untouched},
        {"Missing", ERROR_FILE_NOT_FOUND, untouched},
    };
    for (const auto& c : cases) {
        Variant value = untouched;
        EXPECT_EQ(QueryRegValue(*key, c.name, value), c.status) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
}

TEST_F(RegistryTest, GetRegStringAndDwordRefuseOtherTypes) {
    struct {
        sys::RegistryRoot root;
        std::string key;
        const char* name;
        std::string text;
        int32_t dword;
    } cases[] = {
        {HKEY_LOCAL_MACHINE, kTypes, "Text", "abc", 0},
        {HKEY_LOCAL_MACHINE, "software\\test\\TYPES", "TEXT", "abc", 0},
        {HKEY_LOCAL_MACHINE, kTypes, "Split", "ab", 0},  // up to the NUL
        {HKEY_LOCAL_MACHINE, kTypes, "", "default", 0},
        {HKEY_LOCAL_MACHINE, kTypes, "Count", "", 42},
        {HKEY_LOCAL_MACHINE, kTypes, "Expand", "", 0},
        {HKEY_LOCAL_MACHINE, kTypes, "Missing", "", 0},
        {HKEY_LOCAL_MACHINE, "SOFTWARE\\Test\\Missing", "Text", "", 0},
        {HKEY_CURRENT_USER, kTypes, "Text", "", 0},  // no fallback to the other root
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetRegString(c.root, c.key, c.name), c.text) << c.key << " " << c.name;
        EXPECT_EQ(GetRegDword(c.root, c.key, c.name), c.dword) << c.key << " " << c.name;
    }
}

TEST(clRConf, ReadsTheProductConfiguration) {
    struct {
        const char* file;
        const char* program;
        const char* configuration;
        const char* resource;
        const char* data;
        int32_t lang;
    } cases[] = {
        {"/registry.xml", "C:\\Kalvo\\Bin\\", "C:\\Kalvo\\Cfg\\", "C:\\Kalvo\\Res\\", "C:\\Common\\Data\\Reinf", 3},
        // Without the CAD product the profile is empty and names no key: language 0.
        {"/no-cad.xml", "C:\\Kalvo\\Bin\\", "", "", "Data\\Reinf", 0},
        {"/no-such-file.xml", "", "", "", "Data\\Reinf", 0},
    };
    for (const auto& c : cases) {
        sys::ProcessRegistryScope registry(sys::RegistryFile::Load(kData + c.file));
        const clRConf conf;
        EXPECT_EQ(conf.GetPathToProgram(), c.program) << c.file;
        EXPECT_EQ(conf.GetPathToConfiguration(), c.configuration) << c.file;
        EXPECT_EQ(conf.GetPathToResource(), c.resource) << c.file;
        EXPECT_EQ(conf.GetPathToData(), c.data) << c.file;
        EXPECT_EQ(conf.GetLang(), c.lang) << c.file;
    }
}

}  // namespace
