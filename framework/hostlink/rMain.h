#pragma once

#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/FileSystem.h"
#include "framework/hostlink/HostEngines.h"

#include "platform/db/DataFileLocator.h"

#include <cstdint>
#include <memory>
#include <string>

// The program-wide services of the host link: the link itself, the file services made at
// start-up, the note-variable extension released at the end, and the host's version.
namespace rMain {

struct State {
    std::unique_ptr<ECKalvo> gKalvo;
    // Made by InitFileServices.
    std::unique_ptr<db::DataFileLocator> gDataFileLocator;
    std::unique_ptr<hostlink::FileSystem> gFileSystem;
    // The note-variable extension: made by the note composer the first time it composes a note,
    // kept for the rest of the run, released by ReleaseNoteVariables.
    std::shared_ptr<hostlink::IKalvoVariableMngrExtension> gNoteVariables;
};
State& state();
// A new run: no link, no file services, no note variables.
void ResetState();

// The host application once the link is made, without making it (making it rewires the parameters'
// and the store's access to the host); none before, or when the link finds no host.
std::shared_ptr<host::Application> LinkedApplication();

// Makes the file-system object and the data-file locator, primed with the host's version. Reading
// the version is the link's first attach attempt.
void InitFileServices();

// Adds the note-variable extension to the variable manager of the host's page setup. Adding it
// where it is registered already changes nothing. False when there is no extension or no page
// setup.
bool AddNoteVariables();
// Removes the note-variable extension from the host and releases it; nothing when it was never
// made.
void ReleaseNoteVariables();

// The host's version text "a.b.c.d" in its parts: "a.b", "c" and d (its leading number, rounded
// half to even). "18.03", "0", 0 when the text has fewer than three dots or no host is attached.
void GetHostVersion(std::string& majorMinor, std::string& third, int32_t& fourth);

}  // namespace rMain

// The one host link of the program, made on first use. Making it also gives the units cache of the
// parameters (framework/params) its way to the host's unit manager, and the template store its way
// to the host's folders and version.
ECKalvo& gKalvo();
