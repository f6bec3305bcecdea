#include "framework/params/modRegister.h"

#include <bit>

namespace modRegister {

namespace {

const sys::RegistryValue* findValue(sys::RegistryRoot root, const std::string& subKey, const std::string& valueName) {
    const sys::RegistryKey* key = sys::ProcessRegistry().OpenKey(root, subKey);
    return key ? key->FindValue(valueName) : nullptr;
}

int32_t asLong(uint32_t dword) { return std::bit_cast<int32_t>(dword); }

}  // namespace

int32_t QueryRegValue(const sys::RegistryKey& hKey, const std::string& valueName, core::Variant& value) {
    const sys::RegistryValue* found = hKey.FindValue(valueName);
    if (!found) return ERROR_FILE_NOT_FOUND;
    switch (found->type) {
        case sys::RegistryType::String:
            value = core::Variant(found->text);
            return ERROR_SUCCESS;
        case sys::RegistryType::Dword:
            value = core::Variant(asLong(found->dword));
            return ERROR_SUCCESS;
        default:
            return STATUS_OTHER_TYPE;
    }
}

std::string GetRegString(sys::RegistryRoot root, const std::string& subKey, const std::string& valueName) {
    const sys::RegistryValue* found = findValue(root, subKey, valueName);
    if (!found || found->type != sys::RegistryType::String) return "";
    return found->text.substr(0, found->text.find('\0'));
}

int32_t GetRegDword(sys::RegistryRoot root, const std::string& subKey, const std::string& valueName) {
    const sys::RegistryValue* found = findValue(root, subKey, valueName);
    if (!found || found->type != sys::RegistryType::Dword) return 0;
    return asLong(found->dword);
}

}  // namespace modRegister
