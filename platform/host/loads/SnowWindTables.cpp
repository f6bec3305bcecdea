#include "platform/host/loads/SnowWindTables.h"

#include "platform/host/model/XmlAttributes.h"

#include "platform/core/Error.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>
#include <sstream>

namespace host::SnowWindTables {

const WindRegion* Tables::FindWind(std::string_view name) const {
    for (const WindRegion& r : wind) {
        if (r.name == name || r.alias == name) return &r;
    }
    return nullptr;
}

const SnowRegion* Tables::FindSnow(std::string_view name) const {
    for (const SnowRegion& r : snow) {
        if (r.name == name || std::find(r.olderNames.begin(), r.olderNames.end(), name) != r.olderNames.end()) return &r;
    }
    return nullptr;
}

double Interpolate(const std::vector<Point>& points, double x) {
    if (points.empty()) return 0.0;
    if (x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    const auto upper = std::upper_bound(points.begin(), points.end(), x, [](double v, const Point& p) { return v < p.x; });
    const Point& b = *upper;
    const Point& a = *(upper - 1);
    return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
}

double Tables::Delta(double dimension) const { return Interpolate(delta, dimension); }

Gamma0Range Tables::Gamma0(double height, double width, double length) const {
    const auto slender = [this, height](double side) { return side > 0 && height / side > gamma0Slenderness; };
    if (slender(width) || slender(length)) return {gamma0, gamma0Highest};
    return {gamma0, gamma0};
}

double Tables::AltitudeIncrease(const SnowRegion& region, double altitude) const {
    const AltitudeStep* step = nullptr;
    for (const AltitudeStep& s : this->altitude) {
        if (s.law == region.altitudeLaw && altitude > s.above) step = &s;
    }
    return step ? step->factor * altitude + step->offset : 0.0;
}

RoofPoint Tables::Roof(double angle) const {
    std::vector<Point> windward;
    std::vector<Point> leeward;
    for (const RoofPoint& p : roof) {
        windward.push_back({p.angle, p.windward});
        leeward.push_back({p.angle, p.leeward});
    }
    return {angle, Interpolate(windward, angle), Interpolate(leeward, angle)};
}

namespace {

// The words of a text separated by blanks.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

template <class T>
void CheckAscending(const std::vector<T>& points, double T::*x, const pugi::xml_node& node, const detail::XmlAttributes& a) {
    for (size_t i = 1; i < points.size(); ++i) {
        if (!(points[i].*x > points[i - 1].*x)) a.Fail(node, "the points of a table must ascend");
    }
}

}  // namespace

Tables Load(const std::string& path) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_file(path.c_str());
    if (!parsed) throw core::HostError("The snow and wind tables " + path + " cannot be read: " + parsed.description());
    const detail::XmlAttributes a([&path](const pugi::xml_node& node, const std::string& fault) {
        return "The snow and wind tables " + path + " cannot be read: " + fault + " (<" + node.name() + ">)";
    });
    const pugi::xml_node root = document.document_element();
    if (std::strcmp(root.name(), "snowWind") != 0) a.Fail(root, "the root is not <snowWind>");
    Tables t;
    bool hasGamma0 = false;
    for (const pugi::xml_node& n : root.children()) {
        if (n.type() != pugi::node_element) continue;
        const std::string name = n.name();
        if (name == "wind") {
            t.wind.push_back({a.Required(n, "name"), n.attribute("alias").value(), a.Number(n, "normal"),
                              {a.Number(n, "ksProtected"), a.Number(n, "ksNormal"), a.Number(n, "ksExposed")}});
        } else if (name == "snow") {
            t.snow.push_back({a.Required(n, "name"), a.Number(n, "normal"), a.Number(n, "accidental"), a.Required(n, "altitudeLaw"),
                              Words(n.attribute("olderNames").value())});
        } else if (name == "altitude") {
            const AltitudeStep step{a.Required(n, "law"), a.Number(n, "above"), a.Number(n, "factor"), a.Number(n, "offset")};
            for (const AltitudeStep& before : t.altitude) {
                if (before.law == step.law && !(step.above > before.above)) a.Fail(n, "the steps of an altitude law must ascend");
            }
            t.altitude.push_back(step);
        } else if (name == "delta") {
            t.delta.push_back({a.Number(n, "dimension"), a.Number(n, "value")});
            CheckAscending(t.delta, &Point::x, n, a);
        } else if (name == "gamma0") {
            t.gamma0 = a.Number(n, "value");
            t.gamma0Highest = a.Number(n, "highest");
            t.gamma0Slenderness = a.Number(n, "lowUpTo");
            if (!(t.gamma0Highest >= t.gamma0)) a.Fail(n, "the highest gamma0 lies below the value of low buildings");
            hasGamma0 = true;
        } else if (name == "roof") {
            t.roof.push_back({a.Number(n, "angle"), a.Number(n, "windward"), a.Number(n, "leeward")});
            CheckAscending(t.roof, &RoofPoint::angle, n, a);
        } else {
            a.Fail(n, "<" + name + "> is not expected");
        }
    }
    if (t.wind.empty() || t.snow.empty() || t.delta.empty() || t.roof.empty() || !hasGamma0) {
        a.Fail(root, "it lacks one of the tables wind, snow, delta, gamma0, roof");
    }
    for (const SnowRegion& region : t.snow) {
        const bool known = std::any_of(t.altitude.begin(), t.altitude.end(),
                                       [&region](const AltitudeStep& s) { return s.law == region.altitudeLaw; });
        if (!known) a.Fail(root, "snow region " + region.name + " names the altitude law \"" + region.altitudeLaw + "\", which has no step");
    }
    return t;
}

}  // namespace host::SnowWindTables
