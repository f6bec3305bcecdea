#pragma once

#include "framework/hostlink/DialogLink.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// What the beam generator calls of the beam wizard's dialog and run: the Preview flag, the captions
// of the dialog's hidden labels and check boxes, the refresh of its controls and the stage progress.
// The dialog and the run install themselves here; until then the defaults below stand in, so that
// the generator runs without a dialog.
namespace beam {

// The dialog's part (hostlink::DialogLink): previewOnly is True while the Preview command generates
// the beam, with no code combinations; dialogCaption answers the captions of the hidden support
// labels ("LabelSupportPinned" ...) and the dead and live check boxes ("CheckBoxForceDeadLoad" ...),
// by default those before translation and "" for any other control.
struct GeneratorServices : hostlink::DialogLink {
    // Moves the progress to the first stage item of an id; nothing when no item has it. Default:
    // nothing (there is no progress controller).
    std::function<void(int32_t id)> selectStage;
};

// The services in use; ResetGeneratorServices puts back the defaults.
GeneratorServices& Services();
void ResetGeneratorServices();

bool PreviewOnly();
std::string DialogCaption(std::string_view control);
void RefreshDialog();
void SelectStage(int32_t id);

// The beam wizard's string table (the labels of its frmTexts) with the captions before
// translation: the names the beam writes into the host ("Fixed_", "Self-weight", "Beam", "CM66",
// "EC3", "Thermal"), its stage names and "QVBeam". "" for a label the table does not hold. The beam
// program installs it as the host link's captions (hostlink::Services().caption).
std::string BeamTextCaption(std::string_view label);

}  // namespace beam
