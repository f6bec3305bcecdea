#pragma once

#include "platform/host/model/EventSource.h"
#include "platform/host/model/HostSettingsFile.h"
#include "platform/host/model/UnitManager.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace host {

// The host application's preferences: its folders by kind, its language numbers, and the event of
// its preferences dialog closed with OK. The host's own settings (the languages, the display
// units of the project preferences and the main window's place) live in a small file in the
// user's folder, read when the application starts (docs/host-preferences-file.md).
class ApplicationPreferences {
public:
    // Folder kinds.
    static constexpr int32_t kProgram = 1;
    static constexpr int32_t kResources = 2;
    static constexpr int32_t kConfiguration = 3;
    static constexpr int32_t kUserData = 4;
    static constexpr int32_t kNoteTemplates = 5;
    static constexpr int32_t kHelp = 6;
    static constexpr int32_t kReports = 7;
    static constexpr int32_t kUserFiles = 10;

    // Language kinds, and the languages of a new installation: French (33) when the system
    // locale's language is French, English (44) otherwise, for both kinds.
    static constexpr int32_t kInterfaceLanguage = 1;
    static constexpr int32_t kNoteLanguage = 2;
    static constexpr int32_t kFrench = 33;
    static constexpr int32_t kEnglish = 44;
    // The language of the system locale: LC_ALL, then LC_MESSAGES, then LANG, as the C library
    // chooses the language of messages.
    static int32_t SystemLanguage();

    // Reads the settings file into the languages and into `units`. A missing file leaves the
    // defaults; a file that cannot be read leaves them too, is reported by LoadProblem() and is
    // never overwritten.
    explicit ApplicationPreferences(UnitManager& units);
    ApplicationPreferences(const ApplicationPreferences&) = delete;
    ApplicationPreferences& operator=(const ApplicationPreferences&) = delete;

    // The folder of a kind, ending with "/", worked out at each call from the environment (see
    // docs/architecture.md, Folders): 1 the program's folder; 2 resources, 3 configuration,
    // 5 note templates, 6 help in the installed data folder; 4 user data, 7 reports, 10 user
    // files in the user folder, created when asked for. HostError for another kind, or when a
    // user folder cannot be created.
    std::string FolderPath(int32_t kind) const;

    // The language number of a kind (1 interface, 2 notes); HostError for another kind.
    int32_t Language(int32_t kind) const;
    // HostError for another kind or a number below 1.
    void SetLanguage(int32_t kind, int32_t language);
    // The user's choice of the interface language, for the next start: the settings file takes it
    // at the next Save, while this run's windows and dialogs keep the language they started in, so
    // that the interface never speaks two languages at once. HostError for a number below 1.
    void ChooseInterfaceLanguageForNextStart(int32_t language);
    // The interface language of the next start: the one chosen, else this run's.
    int32_t NextInterfaceLanguage() const { return nextInterfaceLanguage_.value_or(Language(kInterfaceLanguage)); }

    // Where the host's main window was when it last closed; none before. Saved with the settings.
    const std::optional<HostSettingsFile::WindowPlacement>& MainWindowPlacement() const { return mainWindow_; }
    void SetMainWindowPlacement(const HostSettingsFile::WindowPlacement& placement) { mainWindow_ = placement; }

    // The event OnDialogOK: the user closed the host's preferences dialog with OK.
    int Subscribe(std::function<void()> handler) { return dialogOK_.Subscribe(std::move(handler)); }
    void Unsubscribe(int subscription) { dialogOK_.Unsubscribe(subscription); }
    // What the host does on that OK: it saves its settings, then raises the event; a failed save
    // is raised to the caller after the handlers ran.
    void RaiseDialogOK();

    // Writes the settings that changed since the file was read or last saved over the file as it
    // is on disk (atomically, under the folder's change lock), so that what the other wizard saved
    // meanwhile stays. HostError when the file that was there at the start, or is there now, cannot
    // be read: it stays for the user to repair or remove.
    void Save() const;
    // The settings file: "host-preferences.xml" in the user folder at the start.
    const std::string& SettingsPath() const { return settingsPath_; }
    // Why the settings file could not be read at the start; "" when it could or did not exist.
    const std::string& LoadProblem() const { return loadProblem_; }

private:
    void CheckLanguageKind(int32_t kind) const;

    UnitManager& units_;
    std::map<int32_t, int32_t> languages_;
    std::optional<int32_t> nextInterfaceLanguage_;
    std::optional<HostSettingsFile::WindowPlacement> mainWindow_;
    std::string settingsPath_;
    // The settings as the file had them when read or last saved: what differs from them is what
    // this program changed.
    mutable HostSettingsFile::Settings saved_;
    std::string loadProblem_;
    EventSource dialogOK_;
};

}  // namespace host
