#include "platform/host/HostTexts.h"

#include "platform/host/ApplicationPreferences.h"
#include "platform/host/RunningHost.h"

#include <string>
#include <unordered_map>

namespace host {

namespace {

// French, the host's one language besides English. "&" marks a menu's access key.
const std::unordered_map<std::string_view, std::string_view>& French() {
    static const std::unordered_map<std::string_view, std::string_view> table = {
        // The main window's menus and toolbars.
        {"&File", "&Fichier"},
        {"&Open...", "&Ouvrir..."},
        {"&Save", "&Enregistrer"},
        {"Save &as...", "Enregistrer &sous..."},
        {"&View", "&Affichage"},
        {"View", "Affichage"},
        {"Fit all", "Tout afficher"},
        {"Display", "Afficher"},
        {"Node numbers", "Numéros des nœuds"},
        {"Bar numbers", "Numéros des barres"},
        {"Sections", "Sections"},
        {"Supports", "Appuis"},
        {"Releases", "Relâchements"},
        {"Offsets", "Excentrements"},
        {"Member types", "Types de barres"},
        {"Loads", "Charges"},
        {"&Results", "&Résultats"},
        {"&Options", "&Options"},
        {"&Language", "&Langue"},
        {"The language takes effect at the next start of the program.",
         "La langue sera appliquée au prochain démarrage du programme."},
        {"Open a model file", "Ouvrir un fichier de modèle"},
        {"Save the model file", "Enregistrer le fichier de modèle"},
        {"Model files (*.ktd)", "Fichiers de modèle (*.ktd)"},
        {"Case", "Cas"},
        // The results shown in the view and their legend.
        {"No results", "Aucun résultat"},
        {"Deformed shape", "Déformée"},
        {"Reactions", "Réactions"},
        {"Design ratios", "Taux de travail"},
        {"case", "cas"},
        {"No design results: design the model", "Aucun résultat de dimensionnement : dimensionner le modèle"},
        {"No results: calculate the model", "Aucun résultat : calculer le modèle"},
        {"Scale x", "Échelle x"},
        {"Largest displacement", "Plus grand déplacement"},
        {"Forces in", "Efforts en"},
        {"moments in", "moments en"},
        {"to", "à"},
        {"above", "au-delà de"},
        {"not designed", "non dimensionné"},
        {"Largest", "Plus grand"},
        {"smallest", "plus petit"},
        {"Values in", "Valeurs en"},
        // The supports of a new structure.
        {"Fixed", "Encastré"},
        {"Movable", "Glissant"},
        {"Pinned", "Articulé"},
        // The cases and combinations that the host generates.
        {"Snow", "Neige"},
        {"Snow half on left slope", "Neige, moitié sur le versant gauche"},
        {"Snow half on right slope", "Neige, moitié sur le versant droit"},
        {"Snow accidental", "Neige accidentelle"},
        {"Wind side left", "Vent latéral gauche"},
        {"Wind side right", "Vent latéral droit"},
        {"Wind gable", "Vent sur pignon"},
        {"ULS", "ELU"},
        {"SLS", "ELS"},
        // The notes' results tables.
        {"Node", "Nœud"},
        {"Bar", "Barre"},
        // The print preview.
        {"Print preview", "Aperçu avant impression"},
        // The design report.
        {"Steel design", "Dimensionnement acier"},
        {"Design code:", "Règlement :"},
        {"Optimisation of the sections of each group.", "Optimisation des sections de chaque groupe."},
        {"Verification of the members.", "Vérification des barres."},
        {"Ratios are actions over resistances (or displacements over limits); a member passes when every ratio is at most 1.",
         "Les taux sont les sollicitations rapportées aux résistances (ou les déplacements aux limites) ; une barre est "
         "vérifiée quand chaque taux est au plus égal à 1."},
        {"Members of no group", "Barres sans groupe"},
        {"Group", "Groupe"},
        {"Section:", "Section :"},
        {"(chosen by the optimisation)", "(choisie par l'optimisation)"},
        {"material:", "matériau :"},
        {"that of each bar", "celui de chaque barre"},
        {"Summary", "Récapitulatif"},
        {"Member", "Barre"},
        {"Name", "Nom"},
        {"Bars", "Barres"},
        {"Section", "Section"},
        {"Ratio", "Taux"},
        {"Clause", "Article"},
        {"Position (m)", "Position (m)"},
        {"Result", "Résultat"},
        {"Members", "Barres"},
        {"Highest ratio", "Taux maximal"},
        {"passes", "vérifiée"},
        {"fails", "non vérifiée"},
        {"fails by instability", "instable"},
        {"unstable", "instable"},
        {"not designed:", "non dimensionnée :"},
        {"bar", "barre"},
        {"member", "barre de dimensionnement"},
        {"each member's own", "propre à chaque barre"},
        {"No section of the families of group {} passes.", "Aucune section des familles du groupe {} n'est vérifiée."},
        // The design report's frame stability.
        {"Frame stability", "Stabilité de l'ossature"},
        {"Elastic critical load factor of the frame under each strength case (EN 1993-1-1 5.2.1), from its linear "
         "buckling analysis. The forces of each case include the initial sway imperfection (5.3.2); below 10 the "
         "sway effects are amplified by 1/(1 - 1/alpha cr) (5.2.2); below 3 the frame is not designed.",
         "Coefficient critique élastique de l'ossature sous chaque cas à l'état limite ultime (EN 1993-1-1 5.2.1), "
         "issu de son analyse linéaire de flambement. Les efforts de chaque cas comprennent le défaut initial "
         "d'aplomb (5.3.2) ; au-dessous de 10, les effets du déplacement latéral sont amplifiés par "
         "1/(1 - 1/alpha cr) (5.2.2) ; au-dessous de 3, l'ossature n'est pas dimensionnée."},
        {"Analysis", "Analyse"},
        {"first order", "premier ordre"},
        {"first order, sway effects amplified", "premier ordre, effets du déplacement latéral amplifiés"},
        {"refused: alpha cr below 3", "refusée : alpha cr inférieur à 3"},
        {"no buckling", "pas de flambement"},
        {"infinite", "infini"},
        {"-infinite", "-infini"},
    };
    return table;
}

}  // namespace

bool IsFrenchLanguage(int32_t language) { return language == ApplicationPreferences::kFrench || language == 1036; }

std::string HostText(std::string_view english, int32_t language) {
    if (!IsFrenchLanguage(language)) return std::string(english);
    const auto found = French().find(english);
    return std::string(found == French().end() ? english : found->second);
}

std::string HostText(std::string_view english) {
    const auto application = RunningHost::Connect();
    if (!application) return std::string(english);
    return HostText(english, application->Preferences().Language(ApplicationPreferences::kInterfaceLanguage));
}

std::string HostNoteText(std::string_view english) {
    const auto application = RunningHost::Connect();
    if (!application) return std::string(english);
    return HostText(english, application->Preferences().Language(ApplicationPreferences::kNoteLanguage));
}

}  // namespace host
