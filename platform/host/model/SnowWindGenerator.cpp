/*
 * Gives access to the snow and wind settings kept inside the structure model, and passes runs on
 * to the project's load engine. The generator and parameter objects hold only a weak pointer, so
 * their setters are const: they change the model, not the handle. The frame classes are plain
 * values instead: a caller gets a copy from Frames(), edits it and gives it back through
 * SetFrames, which runs the generator again if it has run before. Indexes in the interface count
 * from 1 and are checked before they become positions from 0.
 */
#include "platform/host/model/SnowWindGenerator.h"

#include "platform/host/model/EngineMethods.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/ProjectContext.h"
#include "platform/host/model/StructureModel.h"

#include "platform/core/Error.h"

namespace host {

namespace {

// Answers the model's own settings, not a copy, so an assignment through the reference changes the
// structure. The lock is taken anew on each call because a handle may outlive its structure.
detail::SnowWindSettings& Settings(const std::weak_ptr<detail::StructureModel>& model) {
    return detail::Lock(model)->engines.snowWind;
}

// Turns walls 1 to 4 into slots 0 to 3; the check comes first, since wall 0 would otherwise wrap
// to a huge size_t.
size_t WallSlot(int32_t wall) {
    detail::CheckIndex(wall, 4, "wall");
    return static_cast<size_t>(wall - 1);
}

}  // namespace

void FrameElement::SetPurlinCount(int32_t count) {
    // Refused before the cast, which would turn -1 into the largest size_t.
    if (count < 0) throw core::HostError("A purlin list cannot hold " + std::to_string(count) + " purlins");
    // Entries that remain keep their bars and new ones start at 0: the list 7 9 set to three
    // entries becomes 7 9 0, and set to one becomes 7.
    purlins_.resize(static_cast<size_t>(count), 0);
}

int32_t FrameElement::Purlin(int32_t index) const {
    detail::CheckIndex(index, PurlinCount(), "purlin entry");
    return purlins_[static_cast<size_t>(index - 1)];
}

// Replaces an entry that exists; the list grows through SetPurlinCount alone.
void FrameElement::SetPurlin(int32_t index, int32_t bar) {
    detail::CheckIndex(index, PurlinCount(), "purlin entry");
    purlins_[static_cast<size_t>(index - 1)] = bar;
}

// Writing access may also extend the frame by one element, so a caller can fill it in order
// without setting a count first.
FrameElement& FrameDescription::Element(int32_t index) {
    // In an empty frame Count() is 0, so index 1 appends an element and then passes the check
    // below, which counts again. Index 2 appends nothing there and is left to the check, so no gap
    // can arise.
    if (index == Count() + 1) elements_.emplace_back();
    detail::CheckIndex(index, Count(), "frame element");
    return elements_[static_cast<size_t>(index - 1)];
}

// Reading never appends: here the index after the last goes to the check like any other outside
// the frame.
const FrameElement& FrameDescription::Element(int32_t index) const {
    detail::CheckIndex(index, Count(), "frame element");
    return elements_[static_cast<size_t>(index - 1)];
}

void FrameDescriptions::SetCount(int32_t count) {
    if (count < 0) throw core::HostError("A building cannot have " + std::to_string(count) + " frames");
    // Frames that remain keep their elements, added ones are empty, and a smaller count drops
    // frames from the end.
    frames_.resize(static_cast<size_t>(count));
}

// Unlike Element, this does not append; SetCount has to make room first.
FrameDescription& FrameDescriptions::Frame(int32_t index) {
    detail::CheckIndex(index, Count(), "frame description");
    return frames_[static_cast<size_t>(index - 1)];
}

const FrameDescription& FrameDescriptions::Frame(int32_t index) const {
    detail::CheckIndex(index, Count(), "frame description");
    return frames_[static_cast<size_t>(index - 1)];
}

SnowWindParameters::SnowWindParameters(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

// The getters and setters below pass through here, so each call works on the live values and none
// are cached in the handle.
SnowWindValues& SnowWindParameters::Data() const { return Settings(model_).values; }

// A copy of all values at this moment; later setters do not alter it.
SnowWindValues SnowWindParameters::Values() const { return Data(); }

int32_t SnowWindParameters::Site() const { return Data().site; }
void SnowWindParameters::SetSite(int32_t site) const {
    // Relies on the site constants being consecutive, so the two ends bound the choice. A site of
    // 3 raises before the stored one is touched.
    if (site < Site::Protected || site > Site::Exposed) {
        throw core::HostError("A site is 0 protected, 1 normal or 2 exposed, not " + std::to_string(site));
    }
    Data().site = site;
}
double SnowWindParameters::Altitude() const { return Data().altitude; }
void SnowWindParameters::SetAltitude(double metres) const { Data().altitude = metres; }
bool SnowWindParameters::Door(int32_t wall) const { return Data().doors[WallSlot(wall)].on; }
// Switches the door alone; its permeability stays stored and is there again when the door is
// switched back on.
void SnowWindParameters::SetDoor(int32_t wall, bool on) const { Data().doors[WallSlot(wall)].on = on; }
double SnowWindParameters::DoorPermeability(int32_t wall) const { return Data().doors[WallSlot(wall)].doorPermeability; }
void SnowWindParameters::SetDoorPermeability(int32_t wall, double share) const {
    Data().doors[WallSlot(wall)].doorPermeability = share;
}
double SnowWindParameters::WallPermeability(int32_t wall) const { return Data().doors[WallSlot(wall)].wallPermeability; }
void SnowWindParameters::SetWallPermeability(int32_t wall, double share) const {
    Data().doors[WallSlot(wall)].wallPermeability = share;
}
bool SnowWindParameters::VariableWindPressure() const { return Data().variableWindPressure; }
void SnowWindParameters::SetVariableWindPressure(bool on) const { Data().variableWindPressure = on; }
bool SnowWindParameters::AutomaticWindPressure() const { return Data().automaticWindPressure; }
// The switch and the pressure are stored apart: turning this on does not overwrite a pressure set
// by hand, and setting a pressure does not turn this off. The delta and snow pairs below work the
// same way.
void SnowWindParameters::SetAutomaticWindPressure(bool on) const { Data().automaticWindPressure = on; }
double SnowWindParameters::WindPressure() const { return Data().windPressure; }
void SnowWindParameters::SetWindPressure(double pascals) const { Data().windPressure = pascals; }
bool SnowWindParameters::CoastalArea() const { return Data().coastalArea; }
void SnowWindParameters::SetCoastalArea(bool on) const { Data().coastalArea = on; }
bool SnowWindParameters::AutomaticDelta() const { return Data().automaticDelta; }
void SnowWindParameters::SetAutomaticDelta(bool on) const { Data().automaticDelta = on; }
double SnowWindParameters::Delta() const { return Data().delta; }
void SnowWindParameters::SetDelta(double factor) const { Data().delta = factor; }
bool SnowWindParameters::CeCiMinimum() const { return Data().ceCiMinimum; }
void SnowWindParameters::SetCeCiMinimum(bool on) const { Data().ceCiMinimum = on; }
std::string SnowWindParameters::WindRegion() const { return Data().windRegion; }
// Copies the characters, because the view may point to text that ends with the call.
void SnowWindParameters::SetWindRegion(std::string_view region) const { Data().windRegion = std::string(region); }
std::string SnowWindParameters::SnowRegion() const { return Data().snowRegion; }
void SnowWindParameters::SetSnowRegion(std::string_view region) const { Data().snowRegion = std::string(region); }
bool SnowWindParameters::SnowRedistribution() const { return Data().snowRedistribution; }
void SnowWindParameters::SetSnowRedistribution(bool on) const { Data().snowRedistribution = on; }
bool SnowWindParameters::AutomaticExtremeSnow() const { return Data().automaticExtremeSnow; }
void SnowWindParameters::SetAutomaticExtremeSnow(bool on) const { Data().automaticExtremeSnow = on; }
double SnowWindParameters::ExtremeSnowPressure() const { return Data().extremeSnowPressure; }
void SnowWindParameters::SetExtremeSnowPressure(double pascals) const { Data().extremeSnowPressure = pascals; }
bool SnowWindParameters::AutomaticNormalSnow() const { return Data().automaticNormalSnow; }
void SnowWindParameters::SetAutomaticNormalSnow(bool on) const { Data().automaticNormalSnow = on; }
double SnowWindParameters::NormalSnowPressure() const { return Data().normalSnowPressure; }
void SnowWindParameters::SetNormalSnowPressure(double pascals) const { Data().normalSnowPressure = pascals; }

SnowWindGenerator::SnowWindGenerator(std::weak_ptr<detail::StructureModel> model) : model_(std::move(model)) {}

std::string SnowWindGenerator::Contour() const { return Settings(model_).contour; }
void SnowWindGenerator::SetContour(std::string_view nodes) const {
    auto& settings = Settings(model_);
    // The parsed list is dropped; the call is there so that a malformed text raises before the
    // stored contour changes. The text itself is kept as it was written, not as numbers.
    NumberList::Parse(nodes);
    settings.contour = std::string(nodes);
}
double SnowWindGenerator::Length() const { return Settings(model_).length; }
void SnowWindGenerator::SetLength(double metres) const { Settings(model_).length = metres; }
double SnowWindGenerator::Spacing() const { return Settings(model_).spacing; }
void SnowWindGenerator::SetSpacing(double metres) const { Settings(model_).spacing = metres; }
bool SnowWindGenerator::Switch(int32_t index) const {
    // Switches 1 and 2 are entries 0 and 1 of the stored array.
    detail::CheckIndex(index, 2, "generator switch");
    return Settings(model_).switches[static_cast<size_t>(index - 1)];
}
void SnowWindGenerator::SetSwitch(int32_t index, bool on) const {
    detail::CheckIndex(index, 2, "generator switch");
    Settings(model_).switches[static_cast<size_t>(index - 1)] = on;
}
bool SnowWindGenerator::Snow() const { return Settings(model_).snow; }
void SnowWindGenerator::SetSnow(bool on) const { Settings(model_).snow = on; }
bool SnowWindGenerator::Wind() const { return Settings(model_).wind; }
void SnowWindGenerator::SetWind(bool on) const { Settings(model_).wind = on; }

SnowWindParameters SnowWindGenerator::Parameters() const {
    // The result is not needed: the lock refuses a handle without a structure here instead of at
    // the first use of the parameters.
    detail::Lock(model_);
    return SnowWindParameters(model_);
}

int32_t SnowWindGenerator::Run() const {
    // Held in a local so that the structure stays alive for the whole run, since the engine is
    // given only a reference to it.
    const auto model = detail::Lock(model_);
    return model->project.Engines().loads.RunSnowWind(*model);
}

SnowWindSite SnowWindGenerator::Site() const {
    const auto model = detail::Lock(model_);
    return model->project.Engines().loads.SnowWindSiteOf(*model);
}

// Answers a copy, so editing it changes nothing in the structure until it is given to SetFrames.
FrameDescriptions SnowWindGenerator::Frames() const { return Settings(model_).frames; }

// Either takes the new frames and, where needed, runs with them, or raises with the old frames
// back in place.
void SnowWindGenerator::SetFrames(const FrameDescriptions& frames) const {
    const auto model = detail::Lock(model_);
    // Copied before the model is touched, so a failure to copy changes nothing. After the swap
    // this variable holds the old frames, ready to be put back.
    FrameDescriptions previous = frames;
    std::swap(previous, model->engines.snowWind.frames);
    // Before a first run the frames are only stored, and a later Run() uses them.
    if (!model->engines.snowWind.ran) return;
    try {
        model->project.Engines().loads.RunSnowWind(*model);
    } catch (...) {
        // Puts back the frames alone, then passes the same error on to the caller.
        model->engines.snowWind.frames = std::move(previous);
        throw;
    }
}

// A copy of the list kept in the settings, so a caller's changes to it do not reach the model.
std::vector<int32_t> SnowWindGenerator::Cases() const { return Settings(model_).cases; }

}  // namespace host
