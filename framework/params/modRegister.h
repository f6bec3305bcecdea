#pragma once

#include "platform/core/Variant.h"
#include "platform/sys/RegistryFile.h"

#include <cstdint>
#include <string>

// Read-only readers of the registry (the process-wide registry file, sys::ProcessRegistry). None
// of them raises an error for a missing key or value. A key is opened with
// sys::ProcessRegistry().OpenKey(root, path), which answers nullptr when the key is missing.
namespace modRegister {

inline constexpr sys::RegistryRoot HKEY_LOCAL_MACHINE = sys::RegistryRoot::LocalMachine;
inline constexpr sys::RegistryRoot HKEY_CURRENT_USER = sys::RegistryRoot::CurrentUser;

// Value types.
inline constexpr int32_t REG_SZ = 1;
inline constexpr int32_t REG_EXPAND_SZ = 2;
inline constexpr int32_t REG_DWORD = 4;

// Statuses of QueryRegValue.
inline constexpr int32_t ERROR_SUCCESS = 0;
inline constexpr int32_t ERROR_FILE_NOT_FOUND = 2;  // no such key or value
inline constexpr int32_t STATUS_OTHER_TYPE = -1;    // a value of a type the reader does not read

// Reads a REG_SZ value as its whole text (NUL characters inside included) or a REG_DWORD as a
// Long into `value`. A missing value answers ERROR_FILE_NOT_FOUND and a value of another type
// STATUS_OTHER_TYPE; both leave `value` as it was. The empty name reads the default value.
int32_t QueryRegValue(const sys::RegistryKey& hKey, const std::string& valueName, core::Variant& value);

// The REG_SZ value's text up to its first NUL character; "" when the key or the value is
// missing or the value is of another type.
std::string GetRegString(sys::RegistryRoot root, const std::string& subKey, const std::string& valueName);

// The REG_DWORD value (its 32 bits as a signed integer); 0 when the key or the value is missing
// or the value is of another type.
int32_t GetRegDword(sys::RegistryRoot root, const std::string& subKey, const std::string& valueName);

}  // namespace modRegister
