#include "framework/hostlink/rMain.h"

#include "framework/params/ECKalvoUnitsCollection.h"
#include "framework/params/StoreHost.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"
#include "platform/sys/Folders.h"

namespace rMain {

namespace {

// The product code under which the wizards ask the locator for the host's data files.
constexpr const char* kProductCode = "KVZ";

// The user's own copies first, so that a changed copy of a data file wins over the installed one.
// The climate data's user copy lives in the host's user data folder (PathTo 4, where the covers
// write it), the shipped file in the configuration folder.
std::map<int, db::DataFileLocator::FolderList> DataFileFolders() {
    return {{db::DataFileLocator::kClimateData, {sys::UserDataDir() + "data/", sys::InstalledDataDir() + "config/"}}};
}

}  // namespace

State& state() {
    static State instance;
    return instance;
}

void ResetState() { state() = State(); }

std::shared_ptr<host::Application> LinkedApplication() {
    try {
        if (state().gKalvo) return state().gKalvo->GetKalvoApplication();
    } catch (const std::exception&) {
    }
    return nullptr;
}

void InitFileServices() {
    State& s = state();
    s.gFileSystem = std::make_unique<hostlink::FileSystem>();
    std::string majorMinor;
    std::string third;
    int32_t fourth = 0;
    GetHostVersion(majorMinor, third, fourth);
    s.gDataFileLocator = std::make_unique<db::DataFileLocator>(DataFileFolders());
    db::DataFileLocator& locator = *s.gDataFileLocator;
    locator.Initialise(0);
    locator.SetProductIdentity(locator.BuildProductIdentity(majorMinor, kProductCode, ""));
    locator.SetHostVersion(majorMinor, majorMinor, third, fourth);
    locator.Start();
}

bool AddNoteVariables() {
    const auto& extension = state().gNoteVariables;
    if (!extension) return false;
    const auto pageSetup = gKalvo().GetKalvoPageSetup();
    if (!pageSetup) return false;
    hostlink::HostVariableManager& manager = pageSetup->Variables();
    if (!manager.HasExtension(*extension)) manager.AddExtension(extension);
    return true;
}

void ReleaseNoteVariables() {
    auto& extension = state().gNoteVariables;
    if (!extension) return;
    if (const auto pageSetup = gKalvo().GetKalvoPageSetup()) {
        hostlink::HostVariableManager& manager = pageSetup->Variables();
        if (manager.HasExtension(*extension)) manager.RemoveExtension(*extension);
    }
    extension.reset();
}

void GetHostVersion(std::string& majorMinor, std::string& third, int32_t& fourth) {
    const auto app = gKalvo().GetKalvoApplication();
    const std::string text = app ? app->VersionText() : std::string();
    const size_t firstDot = text.find('.');
    const size_t secondDot = firstDot == std::string::npos ? firstDot : text.find('.', firstDot + 1);
    const size_t thirdDot = secondDot == std::string::npos ? secondDot : text.find('.', secondDot + 1);
    if (thirdDot == std::string::npos) {
        majorMinor = "18.03";
        third = "0";
        fourth = 0;
        return;
    }
    majorMinor = text.substr(0, secondDot);
    third = text.substr(secondDot + 1, thirdDot - secondDot - 1);
    try {
        fourth = core::ToInt32(core::Val(text.substr(thirdDot + 1)));
    } catch (const core::OverflowError&) {
        fourth = 0;  // a part no version can have
    }
}

}  // namespace rMain

ECKalvo& gKalvo() {
    auto& link = rMain::state().gKalvo;
    if (!link) {
        link = std::make_unique<ECKalvo>();
        // The units cache and the template store reach the host through the link, whichever link
        // is current then.
        SetUnitManagerProvider([] { return gKalvo().GetKalvoUnitMngr(); });
        SetStoreHost({[](int32_t kind) { return gKalvo().PathTo(kind); }, [] {
                          // Unknown without a host: the store then keeps its version stamp.
                          if (!gKalvo().IsKalvoOpen()) return std::string();
                          std::string majorMinor;
                          std::string third;
                          int32_t fourth = 0;
                          rMain::GetHostVersion(majorMinor, third, fourth);
                          return majorMinor;
                      }});
    }
    return *link;
}
