/*
 * Keeps the settings of the combination and the snow and wind engines in two child elements of a
 * model file's root and fills them again from there. Writing and reading mirror each other by
 * attribute and element names spelled out on both sides, so a name changed in a writer must change
 * in its reader too. Frames and their elements carry no number: their order in the file is their
 * numbering. Values read go straight into the caller's settings, and a section that is missing
 * leaves its half untouched.
 */
#include "platform/host/loads/EngineSettingsFile.h"

#include "platform/host/model/EngineSettings.h"
#include "platform/host/model/NumberList.h"
#include "platform/host/model/XmlAttributes.h"

#include "platform/core/Error.h"
#include "platform/core/NumberText.h"

#include <cstring>
#include <limits>
#include <sstream>

namespace host::detail {

namespace {

// Goes through core::FormatInvariant because std::to_string would cut a double to six decimals and
// follow the C locale's decimal separator.
void Number(pugi::xml_node node, const char* name, double value) {
    node.append_attribute(name) = core::FormatInvariant(value).c_str();
}
void Whole(pugi::xml_node node, const char* name, int64_t value) { node.append_attribute(name) = std::to_string(value).c_str(); }
void Flag(pugi::xml_node node, const char* name, bool value) { node.append_attribute(name) = value ? "1" : "0"; }
void Text(pugi::xml_node node, const char* name, const std::string& value) { node.append_attribute(name) = value.c_str(); }

// Attribute names count from 1 while the containers count from 0: index 0 of "option" gives
// "option1".
std::string Indexed(const char* name, size_t index) { return name + std::to_string(index + 1); }

// The list {3, 5, 8} becomes "3 5 8" and an empty list the empty text; SplitNumbers takes the text
// apart again when reading.
std::string JoinNumbers(const std::vector<int32_t>& numbers) {
    std::string text;
    for (int32_t n : numbers) text += (text.empty() ? "" : " ") + std::to_string(n);
    return text;
}

void WriteCombinations(pugi::xml_node root, const CombinationSettings& c) {
    pugi::xml_node node = root.append_child("combinations");
    for (size_t i = 0; i < c.options.size(); ++i) Flag(node, Indexed("option", i).c_str(), c.options[i]);
    for (size_t i = 0; i < c.kinds.size(); ++i) Flag(node, Indexed("kind", i).c_str(), c.kinds[i]);
    // Just the switches present in the map are written, each with its own index, so gaps between
    // indexes survive.
    for (const auto& [index, on] : c.switches) {
        pugi::xml_node s = node.append_child("switch");
        Whole(s, "index", index);
        Flag(s, "on", on);
    }
    // The entries of all natures stand in one flat list, each with its nature; within a nature
    // they keep their order, which the reader restores by adding them one after another.
    for (size_t nature = 0; nature < c.entries.size(); ++nature) {
        for (const CaseGroupEntry& entry : c.entries[nature].List()) {
            pugi::xml_node e = node.append_child("entry");
            Whole(e, "nature", static_cast<int64_t>(nature));
            Text(e, "cases", entry.cases);
            Whole(e, "flag", entry.flag);
        }
    }
    // Every nature gets a relation element, even one without pairs.
    for (size_t nature = 0; nature < c.relations.size(); ++nature) {
        const CombinationRelation& relation = c.relations[nature];
        pugi::xml_node r = node.append_child("relation");
        Whole(r, "nature", static_cast<int64_t>(nature));
        Whole(r, "a", relation.A());
        Whole(r, "b1", relation.B().first);
        Whole(r, "b2", relation.B().second);
        for (const auto& [first, second] : relation.Pairs()) {
            pugi::xml_node p = r.append_child("pair");
            Whole(p, "first", first);
            Whole(p, "second", second);
        }
    }
}

void WriteSnowWind(pugi::xml_node root, const SnowWindSettings& s) {
    pugi::xml_node node = root.append_child("snowWind");
    Text(node, "contour", s.contour);
    Number(node, "length", s.length);
    Number(node, "spacing", s.spacing);
    Flag(node, "switch1", s.switches[0]);
    Flag(node, "switch2", s.switches[1]);
    Flag(node, "snow", s.snow);
    Flag(node, "wind", s.wind);
    Flag(node, "ran", s.ran);
    Text(node, "cases", JoinNumbers(s.cases));

    const SnowWindValues& v = s.values;
    pugi::xml_node p = node.append_child("parameters");
    Whole(p, "site", v.site);
    Number(p, "altitude", v.altitude);
    Flag(p, "variableWindPressure", v.variableWindPressure);
    Flag(p, "automaticWindPressure", v.automaticWindPressure);
    Number(p, "windPressure", v.windPressure);
    Flag(p, "coastalArea", v.coastalArea);
    Flag(p, "automaticDelta", v.automaticDelta);
    Number(p, "delta", v.delta);
    Flag(p, "ceCiMinimum", v.ceCiMinimum);
    Text(p, "windRegion", v.windRegion);
    Text(p, "snowRegion", v.snowRegion);
    Flag(p, "snowRedistribution", v.snowRedistribution);
    Flag(p, "automaticExtremeSnow", v.automaticExtremeSnow);
    Number(p, "extremeSnowPressure", v.extremeSnowPressure);
    Flag(p, "automaticNormalSnow", v.automaticNormalSnow);
    Number(p, "normalSnowPressure", v.normalSnowPressure);
    // Walls are numbered 1 to 4 in the file and 0 to 3 in the array.
    for (size_t wall = 0; wall < 4; ++wall) {
        pugi::xml_node d = p.append_child("door");
        Whole(d, "wall", static_cast<int64_t>(wall + 1));
        Flag(d, "on", v.doors[wall].on);
        Number(d, "doorPermeability", v.doors[wall].doorPermeability);
        Number(d, "wallPermeability", v.doors[wall].wallPermeability);
    }

    // Frame and Element count from 1. A frame without elements is still written, since leaving it
    // out would shift the number of each frame after it.
    for (int32_t f = 1; f <= s.frames.Count(); ++f) {
        pugi::xml_node frame = node.append_child("frame");
        const FrameDescription& description = s.frames.Frame(f);
        for (int32_t e = 1; e <= description.Count(); ++e) {
            const FrameElement& element = description.Element(e);
            pugi::xml_node x = frame.append_child("element");
            Whole(x, "bar", element.Bar());
            Flag(x, "wallColumn", element.WallColumn());
            Flag(x, "gable", element.Gable());
            Text(x, "purlins", JoinNumbers(element.Purlins()));
        }
    }
}

}  // namespace

// Blank-separated whole numbers, in order.

namespace {

// The sizes of the options and kinds in `c` decide how many attributes are asked for, so enlarging
// either makes the reader look for names that files already saved do not hold.
void ReadCombinations(const pugi::xml_node& node, const XmlAttributes& a, CombinationSettings& c) {
    for (size_t i = 0; i < c.options.size(); ++i) c.options[i] = a.Flag(node, Indexed("option", i).c_str());
    for (size_t i = 0; i < c.kinds.size(); ++i) c.kinds[i] = a.Flag(node, Indexed("kind", i).c_str());
    const int32_t natures = CombinationParameters::kNatureCount;
    Children(node, a, {"switch", "entry", "relation"}, [&](const pugi::xml_node& child) {
        if (std::strcmp(child.name(), "switch") == 0) {
            // The index must be at least 1 and fit an int32_t, which makes the narrowing cast
            // lossless.
            const auto index = static_cast<int32_t>(a.Whole(child, "index", 1, std::numeric_limits<int32_t>::max()));
            // emplace keeps the first value and reports false for an index already there; without
            // this test the second switch would be dropped silently.
            if (!c.switches.emplace(index, a.Flag(child, "on")).second) a.Fail(child, "a combination switch comes twice");
        } else if (std::strcmp(child.name(), "entry") == 0) {
            // The range given to Whole bounds the nature before it serves as an array index.
            const auto nature = static_cast<size_t>(a.Whole(child, "nature", 0, natures - 1));
            const std::string cases = a.Required(child, "cases");
            try {
                // Parsed for its exception alone: the entry keeps the text as it was written.
                // Catching the error here lets Fail report it together with the element at fault.
                NumberList::Parse(cases);
            } catch (const core::HostError& error) {
                a.Fail(child, error.what());
            }
            // For imposed cases, flag 0 marks cases that act together and flag 1 alternatives.
            c.entries[nature].Add({cases, static_cast<int32_t>(a.Whole(child, "flag", 0, 1))});
        } else {
            const auto nature = static_cast<size_t>(a.Whole(child, "nature", 0, natures - 1));
            // Built apart and assigned once its pairs are in, so it replaces the nature's relation
            // whole and never mixes with pairs already held there.
            CombinationRelation relation;
            relation.SetA(static_cast<int32_t>(a.Whole(child, "a", 0, 2)));
            relation.SetB(a.Int32(child, "b1"), a.Int32(child, "b2"));
            Children(child, a, {"pair"}, [&](const pugi::xml_node& p) {
                relation.AddPair(a.Int32(p, "first"), a.Int32(p, "second"));
            });
            c.relations[nature] = relation;
        }
    });
}

void ReadSnowWind(const pugi::xml_node& node, const XmlAttributes& a, SnowWindSettings& s) {
    // pugixml gives the empty text for a missing attribute, so a missing contour goes to Parse
    // like an empty one.
    s.contour = node.attribute("contour").value();
    try {
        NumberList::Parse(s.contour);
    } catch (const core::HostError& error) {
        a.Fail(node, error.what());
    }
    s.length = a.Number(node, "length");
    s.spacing = a.Number(node, "spacing");
    s.switches = {a.Flag(node, "switch1"), a.Flag(node, "switch2")};
    s.snow = a.Flag(node, "snow");
    s.wind = a.Flag(node, "wind");
    s.ran = a.Flag(node, "ran");
    s.cases = SplitNumbers(node, "cases", a);

    Children(node, a, {"parameters", "frame"}, [&](const pugi::xml_node& child) {
        if (std::strcmp(child.name(), "frame") == 0) {
            // Each frame element adds one frame at the end: with two frames held, the next becomes
            // number 3. The settings passed in must therefore start without frames, or those read
            // would follow the old ones.
            s.frames.SetCount(s.frames.Count() + 1);
            FrameDescription& frame = s.frames.Frame(s.frames.Count());
            Children(child, a, {"element"}, [&](const pugi::xml_node& x) {
                // Relies on Element making the element that follows the last: after two elements
                // the call asks for Element(3).
                FrameElement& element = frame.Element(frame.Count() + 1);
                element.SetBar(a.Int32(x, "bar"));
                element.SetWallColumn(a.Flag(x, "wallColumn"));
                element.SetGable(a.Flag(x, "gable"));
                const std::vector<int32_t> purlins = SplitNumbers(x, "purlins", a);
                // The count comes first to make room for the purlins, which are then set by places
                // counted from 1.
                element.SetPurlinCount(static_cast<int32_t>(purlins.size()));
                for (size_t i = 0; i < purlins.size(); ++i) element.SetPurlin(static_cast<int32_t>(i + 1), purlins[i]);
            });
            return;
        }
        // What is not a frame is read as the parameters; their place before or after the frames
        // does not matter.
        SnowWindValues& v = s.values;
        v.site = static_cast<int32_t>(a.Whole(child, "site", Site::Protected, Site::Exposed));
        v.altitude = a.Number(child, "altitude");
        v.variableWindPressure = a.Flag(child, "variableWindPressure");
        v.automaticWindPressure = a.Flag(child, "automaticWindPressure");
        v.windPressure = a.Number(child, "windPressure");
        v.coastalArea = a.Flag(child, "coastalArea");
        v.automaticDelta = a.Flag(child, "automaticDelta");
        v.delta = a.Number(child, "delta");
        v.ceCiMinimum = a.Flag(child, "ceCiMinimum");
        v.windRegion = child.attribute("windRegion").value();
        v.snowRegion = child.attribute("snowRegion").value();
        v.snowRedistribution = a.Flag(child, "snowRedistribution");
        v.automaticExtremeSnow = a.Flag(child, "automaticExtremeSnow");
        v.extremeSnowPressure = a.Number(child, "extremeSnowPressure");
        v.automaticNormalSnow = a.Flag(child, "automaticNormalSnow");
        v.normalSnowPressure = a.Number(child, "normalSnowPressure");
        Children(child, a, {"door"}, [&](const pugi::xml_node& d) {
            // Wall 4 goes to doors[3]. The element's wall number decides the slot, not its
            // position, and a wall that is not listed keeps the values it had.
            SnowWindValues::Door& door = v.doors[static_cast<size_t>(a.Whole(d, "wall", 1, 4) - 1)];
            door.on = a.Flag(d, "on");
            door.doorPermeability = a.Number(d, "doorPermeability");
            door.wallPermeability = a.Number(d, "wallPermeability");
        });
    });
}

}  // namespace

// Appends to `root` without looking for earlier sections, so call it once per root: a second call
// would leave doubled elements that ReadEngineSettings refuses.
void WriteEngineSettings(pugi::xml_node root, const EngineSettings& settings) {
    WriteCombinations(root, settings.combinations);
    WriteSnowWind(root, settings.snowWind);
}

void ReadEngineSettings(const pugi::xml_node& root, const XmlAttributes& attributes, EngineSettings& settings) {
    // child(name) finds just the first element of a name, so a second would be ignored unnoticed.
    // Both names are checked before anything is read, hence a doubled section leaves the settings
    // unchanged.
    for (const char* name : {"combinations", "snowWind"}) {
        const pugi::xml_node first = root.child(name);
        if (first && first.next_sibling(name)) attributes.Fail(first.next_sibling(name), std::string("<") + name + "> comes twice");
    }
    if (const pugi::xml_node node = root.child("combinations")) ReadCombinations(node, attributes, settings.combinations);
    if (const pugi::xml_node node = root.child("snowWind")) ReadSnowWind(node, attributes, settings.snowWind);
}

}  // namespace host::detail
