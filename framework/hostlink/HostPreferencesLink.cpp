// The members of the link over the host's preferences, folders, units, material lists and model
// files.
#include "framework/hostlink/ECKalvo.h"
#include "framework/hostlink/RKalvo.h"
#include "framework/hostlink/clRLabel.h"
#include "framework/hostlink/rMain.h"

#include "platform/core/Error.h"
#include "platform/host/Application.h"
#include "platform/host/Project.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/ProjectPreferences.h"
#include "platform/host/model/UnitManager.h"

// ECKalvo -----------------------------------------------------------------------------------------

host::ApplicationPreferences* ECKalvo::GetKalvoPreferences() {
    if (m_Preferences) return m_Preferences;
    if (const auto app = GetKalvoApplication()) {
        m_Preferences = &app->Preferences();
        preferencesSubscription_ = m_Preferences->Subscribe([this] { m_Preferences_OnDialogOK(); });
    }
    return m_Preferences;
}

host::UnitManager* ECKalvo::GetKalvoUnitMngr() {
    if (unitManager_) return unitManager_;
    if (host::ProjectPreferences* preferences = GetKalvoProjectPreferences()) unitManager_ = &preferences->Units();
    return unitManager_;
}

std::string ECKalvo::PathTo(int32_t kalvoDir) {
    if (!IsKalvoOpen()) return "";
    return kalapp->Preferences().FolderPath(kalvoDir);
}

std::string ECKalvo::PathToRes() { return PathTo(host::ApplicationPreferences::kResources); }

void ECKalvo::ListenToProjectPreferences() {
    StopListeningToProjectPreferences();
    if (m_ProjectPreferences) {
        projectPreferencesSubscription_ = m_ProjectPreferences->Subscribe([this] { m_ProjectPreferences_OnDialogOK(); });
    }
}

void ECKalvo::StopListeningToProjectPreferences() {
    if (m_ProjectPreferences && projectPreferencesSubscription_) {
        m_ProjectPreferences->Unsubscribe(*projectPreferencesSubscription_);
    }
    projectPreferencesSubscription_.reset();
}

void ECKalvo::StopListeningToPreferences() {
    if (m_Preferences && preferencesSubscription_) m_Preferences->Unsubscribe(*preferencesSubscription_);
    preferencesSubscription_.reset();
}

// clRLabel -----------------------------------------------------------------------------------------

bool clRLabel::fillMaterNames(std::vector<std::string>& attrColl) {
    if (!gKalvo().IsKalvoOpen()) return false;
    host::ProjectPreferences* preferences = gKalvo().GetKalvoProjectPreferences();
    if (!preferences) return false;
    attrColl = SortedNames(preferences->MaterialNames(host::MaterialCatalog::kSteel));
    return true;
}

// RKalvo -------------------------------------------------------------------------------------------

namespace RKalvo {

bool SaveProjectAs(const std::string& path) {
    host::Project* project = gKalvo().GetKalvoProject();
    if (!project) return false;
    try {
        project->SaveAs(path);
        return true;
    } catch (const core::Error&) {
        return false;  // the host refused; the caller only needs to know that
    }
}

}  // namespace RKalvo
