#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace db {

// Finds the host's data files by category and file name. The folders of each category are given
// by whoever makes the locator, the user's own copies first and the installed files after them,
// so that a file the user has changed (a copy of the climate data, for example) wins over the
// installed one. It is prepared once at start-up: Initialise, the product identity, the host
// version, Start; Find answers only after Start.
class DataFileLocator {
public:
    // Categories of data files.
    static constexpr int kClimateData = 262;

    // Status of each operation.
    enum Status : int {
        kOk = 0,
        kNotFound = 1,
        kUnknownCategory = 2,
        kNotStarted = 3,
        kOutOfOrder = 4,  // a preparation step before Initialise, or Start twice
        kBadArgument = 5,
    };

    struct FindResult {
        std::string Path;  // the full path; meaningful only when Found is set
        bool Found = false;
        Status State = kNotFound;
    };

    using FolderList = std::vector<std::filesystem::path>;

    // The folders searched for each category, in search order.
    explicit DataFileLocator(std::map<int, FolderList> foldersByCategory);

    // Mode 0 is the only one.
    Status Initialise(int mode);
    // The identity of the calling product: its code and the host version a.b, plus an optional
    // variant text, as "KVZ 25.0" or "KVZ 25.0 variant".
    std::string BuildProductIdentity(const std::string& hostMajorMinor, const std::string& productCode,
                                     const std::string& variant) const;
    Status SetProductIdentity(const std::string& identity);
    // The host version in its parts: major and minor as a.b (given twice by the callers: the
    // version asked for and the version running), third part, fourth part.
    Status SetHostVersion(const std::string& majorMinor, const std::string& runningMajorMinor,
                          const std::string& third, int32_t fourth);
    Status Start();

    // The first folder of the category holding a regular file of that name. The name must be a
    // bare file name: a name with a folder part or ".." is refused (kBadArgument), so that a
    // name from a data file cannot reach outside the data folders.
    FindResult Find(int category, const std::string& fileName) const;

    const std::string& ProductIdentity() const { return identity_; }
    // "a.b.third.fourth", or "" before SetHostVersion.
    const std::string& HostVersion() const { return hostVersion_; }

private:
    std::map<int, FolderList> folders_;
    bool initialised_ = false;
    bool started_ = false;
    std::string identity_;
    std::string hostVersion_;
};

}  // namespace db
