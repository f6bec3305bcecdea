/*
 * Keeps the host's languages, display units and main window place in step with an XML file in the
 * user's folder, and works out the host's folders. The constructor sets the defaults, lays the
 * file's settings over them and remembers the result in saved_, which Save later hands over with
 * the present settings so that the difference can be written. A read failure at the start is kept
 * as text instead of thrown, and from then on it blocks Save. The units belong to the caller's
 * UnitManager, which must outlive this object.
 */
#include "platform/host/model/ApplicationPreferences.h"

#include "platform/host/model/HostSettingsFile.h"

#include "platform/core/Error.h"
#include "platform/sys/Folders.h"

#include <cstdlib>
#include <filesystem>

namespace host {

namespace {

// The name is appended as it stands, so it brings its own closing "/". A folder that exists
// already is no error, which lets callers ask again and again.
std::string UserFolder(const char* name) {
    const std::string folder = sys::UserDataDir() + name;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        throw core::HostError("The host cannot create its folder " + folder + ": " + error.message());
    }
    return folder;
}

}  // namespace

int32_t ApplicationPreferences::SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        // The first variable that is set and not empty decides alone: LC_ALL=C with LANG=fr_FR
        // gives English (44), while an empty LC_ALL with LANG=fr_FR.UTF-8 gives French (33).
        return std::string(value).rfind("fr", 0) == 0 ? kFrench : kEnglish;
    }
    return kEnglish;
}

// saved_ is declared after languages_, so it can copy the defaults here; with no file, a default
// left alone then does not count as a change.
ApplicationPreferences::ApplicationPreferences(UnitManager& units)
    : units_(units),
      languages_{{kInterfaceLanguage, SystemLanguage()}, {kNoteLanguage, SystemLanguage()}},
      settingsPath_(sys::UserDataDir() + "host-preferences.xml"),
      saved_{languages_, units_, std::nullopt} {
    std::error_code error;
    if (!std::filesystem::exists(settingsPath_, error)) return;
    try {
        // Nothing is assigned until Read has returned, so a throw leaves the languages, units and
        // window at their defaults.
        HostSettingsFile::Settings settings = HostSettingsFile::Read(settingsPath_, {languages_, units_, std::nullopt});
        languages_ = std::move(settings.languages);
        units_ = std::move(settings.units);
        mainWindow_ = settings.mainWindow;
        // Copied from the members, because the languages and units of settings have been moved
        // out.
        saved_ = {languages_, units_, mainWindow_};
    } catch (const core::HostError& failure) {
        loadProblem_ = failure.what();
    }
}

std::string ApplicationPreferences::FolderPath(int32_t kind) const {
    switch (kind) {
        case kProgram: return sys::ProgramDir();
        case kResources: return sys::InstalledDataDir() + "resources/";
        case kConfiguration: return sys::InstalledDataDir() + "config/";
        case kNoteTemplates: return sys::InstalledDataDir() + "notes/";
        case kHelp: return sys::InstalledDataDir() + "help/";
        case kUserData: return UserFolder("data/");
        case kReports: return UserFolder("reports/");
        case kUserFiles: return UserFolder("files/");
        default: throw core::HostError("The host has no folder kind " + std::to_string(kind));
    }
}

void ApplicationPreferences::CheckLanguageKind(int32_t kind) const {
    if (!languages_.contains(kind)) throw core::HostError("The host has no language kind " + std::to_string(kind));
}

int32_t ApplicationPreferences::Language(int32_t kind) const {
    CheckLanguageKind(kind);
    return languages_.at(kind);
}

void ApplicationPreferences::SetLanguage(int32_t kind, int32_t language) {
    CheckLanguageKind(kind);
    if (language < 1) throw core::HostError("A language number must be above 0, not " + std::to_string(language));
    // Without the check above, operator[] would add an unknown kind to the map.
    languages_[kind] = language;
}

void ApplicationPreferences::ChooseInterfaceLanguageForNextStart(int32_t language) {
    if (language < 1) throw core::HostError("A language number must be above 0, not " + std::to_string(language));
    nextInterfaceLanguage_ = language;
}

void ApplicationPreferences::RaiseDialogOK() {
    dialogOK_.RaiseAfter([this] { Save(); });
}

void ApplicationPreferences::Save() const {
    if (!loadProblem_.empty()) {
        throw core::HostError("The host preferences are not saved, so that the file that could not be read stays as it is: " +
                              settingsPath_);
    }
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(settingsPath_).parent_path(), error);
    try {
        // Only what changed here goes over the file: the other wizard shares it.
        HostSettingsFile::Settings now{languages_, units_, mainWindow_};
        // The choice goes into this copy only: with 44 running and 33 chosen, the file gets 33
        // while Language() still answers 44.
        if (nextInterfaceLanguage_) now.languages[kInterfaceLanguage] = *nextInterfaceLanguage_;
        HostSettingsFile::WriteChanges(settingsPath_, saved_, now);
        // Reached only after a successful write, so a failed Save keeps its differences for the
        // next one.
        saved_ = std::move(now);
    } catch (const core::IoError& failure) {
        throw core::HostError(std::string("The host preferences cannot be saved: ") + failure.what());
    }
}

}  // namespace host
