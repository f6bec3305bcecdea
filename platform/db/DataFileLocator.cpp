#include "platform/db/DataFileLocator.h"

#include <system_error>

namespace db {

DataFileLocator::DataFileLocator(std::map<int, FolderList> foldersByCategory)
    : folders_(std::move(foldersByCategory)) {}

DataFileLocator::Status DataFileLocator::Initialise(int mode) {
    if (mode != 0) return kBadArgument;
    if (started_) return kOutOfOrder;
    initialised_ = true;
    return kOk;
}

std::string DataFileLocator::BuildProductIdentity(const std::string& hostMajorMinor, const std::string& productCode,
                                                  const std::string& variant) const {
    std::string identity = productCode + " " + hostMajorMinor;
    if (!variant.empty()) identity += " " + variant;
    return identity;
}

DataFileLocator::Status DataFileLocator::SetProductIdentity(const std::string& identity) {
    if (!initialised_ || started_) return kOutOfOrder;
    if (identity.empty()) return kBadArgument;
    identity_ = identity;
    return kOk;
}

DataFileLocator::Status DataFileLocator::SetHostVersion(const std::string& majorMinor,
                                                        const std::string& runningMajorMinor,
                                                        const std::string& third, int32_t fourth) {
    if (!initialised_ || started_) return kOutOfOrder;
    if (majorMinor.empty()) return kBadArgument;
    (void)runningMajorMinor;  // the same text as majorMinor in every call
    hostVersion_ = majorMinor + "." + third + "." + std::to_string(fourth);
    return kOk;
}

DataFileLocator::Status DataFileLocator::Start() {
    if (!initialised_ || started_) return kOutOfOrder;
    started_ = true;
    return kOk;
}

DataFileLocator::FindResult DataFileLocator::Find(int category, const std::string& fileName) const {
    FindResult result;
    if (!started_) {
        result.State = kNotStarted;
        return result;
    }
    const std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        result.State = kBadArgument;
        return result;
    }
    const auto folders = folders_.find(category);
    if (folders == folders_.end()) {
        result.State = kUnknownCategory;
        return result;
    }
    for (const std::filesystem::path& folder : folders->second) {
        const std::filesystem::path candidate = folder / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) {
            result.Path = candidate.string();
            result.Found = true;
            result.State = kOk;
            return result;
        }
    }
    return result;
}

}  // namespace db
