#include "platform/host/model/HostTexts.h"

#include <gtest/gtest.h>

namespace {

// The design run's reasons and clauses carry values of their own (a case number, a factor, a
// section's name, the text of another reason): the French keeps each value where its words put
// it, a reason inside another is put into French too, and a text of no entry stays as it is.
TEST(HostTextsTest, AReasonWithItsValuesReadsInFrench) {
    const struct {
        const char* english;
        const char* french;
    } table[] = {
        {"the section \"IPE 999\" does not exist", "la section \"IPE 999\" n'existe pas"},
        {"the member type \"Col 1\" is of kind 7, which the design does not know",
         "le type de barre \"Col 1\" est de nature 7, que le dimensionnement ne connaît pas"},
        {"EN 1993-1-1 6.3.1 (z, curve c)", "EN 1993-1-1 6.3.1 (z, courbe c)"},
        {"with the chosen sections the frame's elastic critical load could not be calculated: class 4 cross-section",
         "avec les sections choisies, la charge critique élastique de l'ossature n'a pas pu être calculée : section "
         "transversale de classe 4"},
        // The calculation's message: its reason and the nodes and bars it names.
        {"The structure cannot be calculated: the structure is a mechanism (nodes 5)",
         "La structure ne peut pas être calculée : la structure est un mécanisme (nœuds 5)"},
        {"The structure cannot be calculated: a part of the structure has no support (nodes 3 4, bars 7)",
         "La structure ne peut pas être calculée : une partie de la structure n'a pas d'appui (nœuds 3 4, barres 7)"},
        {"The structure cannot be calculated: under case 12 the structure is a mechanism once its compressed "
         "tension-only bars are left out (bars 9)",
         "La structure ne peut pas être calculée : sous le cas 12, la structure est un mécanisme une fois retirées ses "
         "barres tendues seules qui sont comprimées (barres 9)"},
        // The words of an entry with nothing where its value goes, or more after its end, are no match.
        {"the section \"\" does not exist", "la section \"\" n'existe pas"},
        {"the section \"IPE 200\" does not exist at all", "the section \"IPE 200\" does not exist at all"},
        {"EN 1993-1-1 6.2.4", "EN 1993-1-1 6.2.4"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(host::HostPatternText(row.english, 33), row.french) << row.english;
        EXPECT_EQ(host::HostPatternText(row.english, 44), row.english);
    }
}

}  // namespace
