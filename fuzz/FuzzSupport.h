#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

// What the harnesses share: a scratch folder of the fuzzing process, the input written to a file
// in it for the readers that take a path, and the one way to report a finding that is not a crash.
namespace fuzz {

// A folder of this process under the temporary folder, made on first use. KALVO_HOME points at it,
// so that a harness that starts the embedded host touches none of the user's own files.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("zorvan-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path / "user");
        ::setenv("KALVO_HOME", path.c_str(), 1);
        return path;
    }();
    return folder;
}

// The input as a file of that name in the scratch folder; its path.
inline std::string AsFile(const uint8_t* data, size_t size, const std::string& name) {
    const std::filesystem::path path = Scratch() / name;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    return path.string();
}

inline std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A rule the reader broke without crashing (a round trip that changed the data): stops the run
// the way a crash does, so that libFuzzer keeps the input.
[[noreturn]] inline void Finding() { __builtin_trap(); }

}  // namespace fuzz
