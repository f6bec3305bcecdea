#include "platform/qtui/ResultsDrawing.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/core/NumberText.h"
#include "platform/host/design/DesignResults.h"
#include "platform/host/design/DesignServer.h"
#include "platform/host/design/DesignSummary.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/HostTexts.h"
#include "platform/qtui/ModelDrawing.h"

namespace qtui {

namespace {

using Vector = std::array<double, 3>;
using Axes = std::array<Vector, 3>;

// Diagrams: the largest value reaches this far from its bar.
constexpr double kDiagramPixels = 30;
// Deformed shape: the largest displacement is drawn as about this share of the model's size.
constexpr double kDeformedShare = 0.08;
// Positions along a bar between its stations: a diagram is sampled at least this finely.
constexpr int kSamples = 10;
// Either side of a kink (a point load, a node on the bar), so that a jump of the shear shows.
constexpr double kBeside = 1e-7;
// The value slot of a point load's distance from its bar's start (docs/model-file.md).
constexpr int32_t kPointPositionSlot = 6;

double Length(const Vector& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// The force of a kind, and the local axis (index into the axes, with a sign) a positive one is
// drawn towards. Moments are drawn on the side of the fibres they stretch (docs/analysis.md).
std::pair<double, std::pair<int, double>> ForceOf(ResultKind kind, const host::BarForceValues& f) {
    switch (kind) {
        case ResultKind::N: return {f.FX, {2, 1.0}};
        case ResultKind::Vy: return {f.FY, {1, 1.0}};
        case ResultKind::Vz: return {f.FZ, {2, 1.0}};
        case ResultKind::Mx: return {f.MX, {2, 1.0}};
        case ResultKind::My: return {f.MY, {2, -1.0}};
        case ResultKind::Mz: return {f.MZ, {1, -1.0}};
        default: return {0, {2, 1.0}};
    }
}

bool IsDiagram(ResultKind kind) {
    return kind == ResultKind::N || kind == ResultKind::Vy || kind == ResultKind::Vz || kind == ResultKind::Mx ||
           kind == ResultKind::My || kind == ResultKind::Mz;
}

// The positions of the point loads on each bar in the case's simple cases, by bar index.
std::vector<std::vector<double>> PointLoadPositions(const host::Structure& structure, const ModelSketch& sketch,
                                                    const host::LoadCase& loadCase) {
    std::vector<std::vector<double>> positions(sketch.bars.size());
    std::unordered_map<int32_t, size_t> barIndex;
    for (size_t b = 0; b < sketch.barLabels.size(); ++b) barIndex.emplace(sketch.barLabels[b].number, b);
    std::vector<host::LoadCase> simple;
    if (loadCase.Type() == host::CaseType::Simple) {
        simple.push_back(loadCase);
    } else {
        for (int32_t c = 1; c <= loadCase.ComponentCount(); ++c) {
            if (auto component = structure.Cases().Get(loadCase.Component(c).caseNumber)) simple.push_back(*component);
        }
    }
    for (const host::LoadCase& one : simple) {
        for (int32_t r = 1; r <= one.RecordCount(); ++r) {
            const host::LoadRecord record = one.Record(r);
            if (record.Kind() != host::RecordKind::PointLoadOnBar) continue;
            for (int32_t number : record.Objects().Numbers()) {
                const auto found = barIndex.find(number);
                if (found == barIndex.end()) continue;
                const ModelSketch::Node& a = sketch.nodes[sketch.bars[found->second].first];
                const ModelSketch::Node& b = sketch.nodes[sketch.bars[found->second].second];
                const double length = Length({b.x - a.x, b.y - a.y, b.z - a.z});
                if (length > 0) positions[found->second].push_back(record.Value(kPointPositionSlot) / length);
            }
        }
    }
    return positions;
}

// Where a bar's results are read: evenly spaced positions, and either side of every kink.
std::vector<double> Positions(const std::vector<double>& stations, const std::vector<double>& kinks, int samples) {
    std::vector<double> at;
    for (int i = 0; i <= samples; ++i) at.push_back(double(i) / samples);
    const auto beside = [&](double t) {
        if (t <= 0 || t >= 1) return;
        at.push_back(std::max(0.0, t - kBeside));
        at.push_back(std::min(1.0, t + kBeside));
    };
    for (double t : stations) beside(t);
    for (double t : kinks) beside(t);
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    return at;
}

void ReadDiagrams(const host::Structure& structure, const ModelSketch& sketch, const host::LoadCase& loadCase,
                  ResultSketch& results) {
    const host::Results answers = structure.Results();
    const std::vector<std::vector<double>> kinks = PointLoadPositions(structure, sketch, loadCase);
    results.diagrams.resize(sketch.bars.size());
    results.maximum = -INFINITY;
    results.minimum = INFINITY;
    for (size_t b = 0; b < sketch.bars.size(); ++b) {
        const int32_t bar = sketch.barLabels[b].number;
        const std::optional<Axes> axes = answers.BarAxes(bar);
        if (!axes) continue;
        ResultSketch::Curve& curve = results.diagrams[b];
        for (double t : Positions(answers.BarStations(bar), kinks[b], kSamples)) {
            const std::optional<host::BarForceValues> forces = answers.BarForces(bar, loadCase.Number(), t);
            if (!forces) continue;
            const auto [value, side] = ForceOf(results.kind, *forces);
            for (size_t k = 0; k < 3; ++k) curve.towards[k] = side.second * (*axes)[size_t(side.first)][k];
            curve.at.push_back(t);
            curve.values.push_back(value);
            results.largest = std::max(results.largest, std::abs(value));
            results.maximum = std::max(results.maximum, value);
            results.minimum = std::min(results.minimum, value);
        }
    }
    if (results.maximum < results.minimum) results.maximum = results.minimum = 0;
}

// The largest round scale (1, 2 or 5 times a power of ten) not above the value.
double RoundScale(double value) {
    if (!(value > 0) || !std::isfinite(value)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= value) return step * power;
    }
    return power;
}

void ReadShapes(const host::Structure& structure, const ModelSketch& sketch, int32_t loadCase, ResultSketch& results) {
    const host::Results answers = structure.Results();
    std::vector<std::optional<std::array<double, 6>>> nodes(sketch.nodes.size());
    for (size_t i = 0; i < sketch.nodes.size(); ++i) nodes[i] = answers.Displacement(sketch.nodes[i].number, loadCase);
    results.shapes.resize(sketch.bars.size());
    for (size_t b = 0; b < sketch.bars.size(); ++b) {
        const auto& start = nodes[sketch.bars[b].first];
        const auto& end = nodes[sketch.bars[b].second];
        const int32_t bar = sketch.barLabels[b].number;
        const std::optional<Axes> axes = answers.BarAxes(bar);
        if (!start || !end || !axes) continue;
        ResultSketch::Shape& shape = results.shapes[b];
        for (double t : Positions(answers.BarStations(bar), {}, kSamples)) {
            const std::optional<std::array<double, 3>> deflection = answers.BarDeflection(bar, loadCase, t);
            if (!deflection) continue;
            // The chord between the end nodes' translations, and the deflection off it in global axes.
            Vector moved{};
            for (size_t g = 0; g < 3; ++g) {
                moved[g] = (*start)[g] + t * ((*end)[g] - (*start)[g]);
                for (size_t k = 0; k < 3; ++k) moved[g] += (*axes)[k][g] * (*deflection)[k];
            }
            shape.at.push_back(t);
            shape.moved.push_back(moved);
            results.largest = std::max(results.largest, Length(moved));
        }
    }
    double size = 0;
    if (!sketch.nodes.empty()) {
        Vector low{INFINITY, INFINITY, INFINITY}, high{-INFINITY, -INFINITY, -INFINITY};
        for (const ModelSketch::Node& node : sketch.nodes) {
            const Vector p{node.x, node.y, node.z};
            for (size_t k = 0; k < 3; ++k) {
                low[k] = std::min(low[k], p[k]);
                high[k] = std::max(high[k], p[k]);
            }
        }
        for (size_t k = 0; k < 3; ++k) size = std::max(size, high[k] - low[k]);
    }
    results.deformationScale = results.largest > 0 ? RoundScale(kDeformedShare * size / results.largest) : 1;
}

void ReadReactions(const host::Structure& structure, const ModelSketch& sketch, int32_t loadCase, ResultSketch& results) {
    const host::Results answers = structure.Results();
    for (size_t i = 0; i < sketch.nodes.size(); ++i) {
        if (!sketch.nodes[i].supported) continue;
        const std::optional<host::ReactionRange> range = answers.ReactionOverPatterns(sketch.nodes[i].number, loadCase);
        if (!range) continue;
        results.reactions.push_back({i, range->largest, range->least});
        for (size_t k = 0; k < 3; ++k) {
            results.largest = std::max({results.largest, std::abs(range->largest[k]), std::abs(range->least[k])});
        }
    }
    const double threshold = 1e-9 * std::max(results.largest, 1.0);
    for (const ResultSketch::Reaction& reaction : results.reactions) {
        for (size_t k = 0; k < 6; ++k) {
            if (std::abs(reaction.values[k] - reaction.least[k]) > threshold) results.reactionRanges = true;
        }
    }
}

// The governing ratio of the member of each bar (the largest where a bar is in several).
// A bar that only members of another model hold shows their ratio apart, for information.
void ReadRatios(const host::Structure& structure, const ModelSketch& sketch, ResultSketch& results) {
    struct Ratio {
        double ratio = 0;
        bool otherModel = true;
    };
    std::unordered_map<int32_t, Ratio> ratioOf;
    for (const host::GroupResult& group : host::DesignServer(structure).Engine().Results().Groups()) {
        for (const host::MemberResult& member : group.members) {
            if (!member.designed) continue;
            for (int32_t bar : member.bars) {
                auto [at, added] = ratioOf.emplace(bar, Ratio{member.ratio, member.designedElsewhere});
                if (added) continue;
                // This model's own verdict on the bar comes first.
                if (at->second.otherModel && !member.designedElsewhere) at->second = {member.ratio, false};
                else if (at->second.otherModel == member.designedElsewhere) at->second.ratio = std::max(at->second.ratio, member.ratio);
            }
        }
    }
    results.ratios.assign(sketch.bars.size(), NAN);
    results.otherModel.assign(sketch.bars.size(), 0);
    for (size_t b = 0; b < sketch.barLabels.size(); ++b) {
        const auto found = ratioOf.find(sketch.barLabels[b].number);
        if (found == ratioOf.end()) continue;
        results.ratios[b] = found->second.ratio;
        results.otherModel[b] = found->second.otherModel;
        if (!found->second.otherModel) results.largest = std::max(results.largest, found->second.ratio);
    }
}

// A legend line keeps to a width the view's corner can hold: a longer text goes on at the next
// line, broken between words.
constexpr size_t kLegendLineLength = 90;

std::vector<std::string> WrapWords(const std::string& text, size_t length) {
    std::vector<std::string> lines(1);
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find(' ', from);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(from, end - from);
        if (!lines.back().empty() && lines.back().size() + 1 + word.size() > length) lines.emplace_back();
        lines.back() += (lines.back().empty() ? "" : " ") + word;
        from = end + 1;
    }
    return lines;
}

// Why a design left no ratio to show: it has not run on this structure (or the results its model
// file kept could not be read, with the fault), it found no member, or it designed none, with the
// reasons.
std::vector<std::string> WhyNoRatios(const host::Structure& structure) {
    const host::DesignResults design = host::DesignServer(structure).Engine().Results();
    if (design.RunCount() == 0) {
        const std::string problem = design.KeptResultsProblem();
        if (problem.empty()) {
            return {host::HostText("No design results: the model has not been designed since it was made or opened; the wizard's "
                                   "Start designs it.")};
        }
        std::vector<std::string> lines{host::HostText("No design results: those the model file kept could not be read; the "
                                                      "wizard's Start designs the model again.")};
        for (std::string& part : WrapWords(problem, kLegendLineLength)) lines.push_back(std::move(part));
        return lines;
    }
    const host::DesignSummary summary = host::Summarise(design.Groups());
    if (summary.notDesigned == 0) return {host::HostText("No design results: the design found no member to check; give the bars member types.")};
    std::vector<std::string> lines{host::HostText("No design results: no member could be designed.")};
    for (const std::string& line : host::SummaryLines(summary, {}, host::HostInterfaceLanguage())) {
        for (std::string& part : WrapWords(line, kLegendLineLength)) lines.push_back(std::move(part));
    }
    return lines;
}

}  // namespace

QRgb RatioColour(double ratio) {
    if (std::isnan(ratio)) return kNotDesignedColor;
    for (const RatioBand& band : kRatioBands) {
        if (ratio <= band.upTo) return band.colour;
    }
    return kOverRatioColor;
}

const char* ResultName(ResultKind kind) {
    switch (kind) {
        case ResultKind::None: return "No results";
        case ResultKind::Deformed: return "Deformed shape";
        case ResultKind::N: return "N";
        case ResultKind::Vy: return "Vy";
        case ResultKind::Vz: return "Vz";
        case ResultKind::Mx: return "Mx";
        case ResultKind::My: return "My";
        case ResultKind::Mz: return "Mz";
        case ResultKind::Reactions: return "Reactions";
        case ResultKind::Ratios: return "Design ratios";
    }
    return "";
}

ResultSketch ResultSketch::Of(const host::Structure& structure, const ModelSketch& sketch, ResultKind kind,
                              int32_t loadCase, const ValueUnits& units) {
    ResultSketch results;
    results.kind = kind;
    results.units = units;
    if (kind == ResultKind::None) return results;
    if (kind == ResultKind::Ratios) {
        // The design's ratios hold for every case it checked.
        ReadRatios(structure, sketch, results);
        results.valid = std::any_of(results.ratios.begin(), results.ratios.end(), [](double r) { return !std::isnan(r); });
        if (!results.valid) results.noRatiosBecause = WhyNoRatios(structure);
        return results;
    }
    const std::optional<host::LoadCase> shown = structure.Cases().Get(loadCase);
    if (!shown) return results;
    results.caseText = std::to_string(shown->Number()) + " " + shown->Name();
    const host::Results answers = structure.Results();
    // A case without results answers nothing for any node.
    if (answers.Valid() == host::Results::kNotValid) return results;
    if (IsDiagram(kind)) {
        ReadDiagrams(structure, sketch, *shown, results);
        results.valid = std::any_of(results.diagrams.begin(), results.diagrams.end(), [](const Curve& c) { return !c.at.empty(); });
    } else if (kind == ResultKind::Deformed) {
        ReadShapes(structure, sketch, loadCase, results);
        results.valid = std::any_of(results.shapes.begin(), results.shapes.end(), [](const Shape& s) { return !s.at.empty(); });
    } else if (kind == ResultKind::Reactions) {
        ReadReactions(structure, sketch, loadCase, results);
        results.valid = !results.reactions.empty();
    }
    return results;
}

namespace {

// A model point moved by a vector times a factor, in the picture.
QPointF MapMoved(const ModelLayout& layout, const ModelSketch::Node& a, const ModelSketch::Node& b, double t,
                 const Vector& by, double factor) {
    return layout.Map(a.x + t * (b.x - a.x) + factor * by[0], a.y + t * (b.y - a.y) + factor * by[1],
                      a.z + t * (b.z - a.z) + factor * by[2]);
}

bool Seen(const QRectF& visible, QPointF a, QPointF b) {
    return visible.intersects(QRectF(a, b).normalized().adjusted(-kDiagramPixels, -kDiagramPixels, kDiagramPixels, kDiagramPixels));
}

void DrawDiagrams(QPainter& painter, const ModelSketch& sketch, const ResultSketch& results, const ModelLayout& layout,
                  const std::vector<QPointF>& at, const QRectF& visible, TextPlacer& placer, DrawnElements& drawn) {
    if (!(results.largest > 0)) return;
    // Model units per value unit, so that the largest value lies kDiagramPixels from its bar.
    const double factor = kDiagramPixels / layout.Camera().scale / results.largest;
    const QColor colour = QColor::fromRgba(kDiagramColor);
    QColor fill = colour;
    fill.setAlpha(50);
    const ValueUnits::Unit& unit = results.kind == ResultKind::N || results.kind == ResultKind::Vy || results.kind == ResultKind::Vz
                           ? results.units.force
                           : results.units.moment;
    for (size_t b = 0; b < results.diagrams.size(); ++b) {
        const ResultSketch::Curve& curve = results.diagrams[b];
        const auto [start, end] = sketch.bars[b];
        if (curve.at.empty() || !Seen(visible, at[start], at[end])) continue;
        const ModelSketch::Node& a = sketch.nodes[start];
        const ModelSketch::Node& e = sketch.nodes[end];
        QPolygonF outline;
        outline << at[start];
        for (size_t i = 0; i < curve.at.size(); ++i) {
            outline << MapMoved(layout, a, e, curve.at[i], curve.towards, factor * curve.values[i]);
        }
        outline << at[end];
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPolygon(outline);
        painter.setPen(QPen(colour, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(outline);
        ++drawn.diagrams;
        // The values at the ends, and the largest and smallest between them; nothing for a zero.
        const std::vector<double>& values = curve.values;
        const size_t last = values.size() - 1;
        const size_t highest = size_t(std::max_element(values.begin(), values.end()) - values.begin());
        const size_t lowest = size_t(std::min_element(values.begin(), values.end()) - values.begin());
        // Values that the unit would write as zero are left out.
        const double threshold = std::max(1e-6 * results.largest, 0.5 * unit.coefficient * std::pow(10.0, -unit.decimals));
        for (size_t i : {size_t(0), last, highest, lowest}) {
            if (std::abs(values[i]) <= threshold) continue;
            if (i != 0 && i != last && (values[i] == values[0] || values[i] == values[last])) continue;
            PlaceText(painter, placer, outline[int(i) + 1] + QPointF(2, -2), unit.Text(values[i]), drawn);
        }
    }
}

void DrawShapes(QPainter& painter, const ModelSketch& sketch, const ResultSketch& results, const ModelLayout& layout,
                const QRectF& visible, TextPlacer& placer, DrawnElements& drawn) {
    painter.setPen(QPen(QColor::fromRgba(kDeformedColor), 1.5));
    painter.setBrush(Qt::NoBrush);
    std::optional<QPointF> largestAt;
    double largest = -1;
    for (size_t b = 0; b < results.shapes.size(); ++b) {
        const ResultSketch::Shape& shape = results.shapes[b];
        if (shape.at.empty()) continue;
        const ModelSketch::Node& a = sketch.nodes[sketch.bars[b].first];
        const ModelSketch::Node& e = sketch.nodes[sketch.bars[b].second];
        QPolygonF line;
        for (size_t i = 0; i < shape.at.size(); ++i) {
            line << MapMoved(layout, a, e, shape.at[i], shape.moved[i], results.deformationScale);
            const double size = Length(shape.moved[i]);
            if (size > largest) {
                largest = size;
                largestAt = line.back();
            }
        }
        if (!visible.intersects(line.boundingRect().adjusted(-1, -1, 1, 1))) continue;
        painter.drawPolyline(line);
        ++drawn.deformed;
    }
    if (largestAt && largest > 0) {
        painter.drawEllipse(*largestAt, 3, 3);
        PlaceText(painter, placer, *largestAt + QPointF(5, -5), results.units.displacement.Text(largest), drawn);
    }
}

void DrawReactions(QPainter& painter, const ResultSketch& results, const ModelLayout& layout,
                   const std::vector<QPointF>& at, TextPlacer& placer, DrawnElements& drawn) {
    painter.setPen(QPen(QColor::fromRgba(kReactionColor), 2));
    const QPointF origin = layout.Map(0, 0, 0);
    const double threshold = 1e-9 * std::max(results.largest, 1.0);
    for (const ResultSketch::Reaction& reaction : results.reactions) {
        const QPointF node = at[reaction.node];
        // An arrow per force component, pointing at the node along the force the support exerts
        // (the larger in size of its largest and least): its value, or the least and the largest
        // along the arrow where the live loads' patterns make them differ.
        for (size_t k = 0; k < 3; ++k) {
            const double largest = reaction.values[k];
            const double least = reaction.least[k];
            const double value = std::abs(largest) >= std::abs(least) ? largest : least;
            if (std::abs(value) <= threshold) continue;
            double axis[3] = {0, 0, 0};
            axis[k] = value > 0 ? 1 : -1;
            const QPointF direction = layout.Map(axis[0], axis[1], axis[2]) - origin;
            const double length = std::hypot(direction.x(), direction.y());
            if (length < 1e-9) continue;  // seen end-on
            DrawArrow(painter, node, direction);
            const double low = std::min(axis[k] * least, axis[k] * largest);
            const double high = std::max(axis[k] * least, axis[k] * largest);
            const std::string text = high - low <= threshold ? results.units.force.Text(high)
                                                             : results.units.force.Text(low) + " " + host::HostText("to") + " " +
                                                                   results.units.force.Text(high);
            PlaceTextBeyond(painter, placer, node - direction / length * kArrowLength, -direction / length, text, drawn);
            ++drawn.reactions;
        }
        const double moment = Length({reaction.values[3], reaction.values[4], reaction.values[5]});
        const double leastMoment = Length({reaction.least[3], reaction.least[4], reaction.least[5]});
        if (std::max(moment, leastMoment) > threshold) {
            const std::string text = std::abs(moment - leastMoment) <= threshold
                                         ? results.units.moment.Text(moment)
                                         : results.units.moment.Text(std::min(moment, leastMoment)) + " " + host::HostText("to") +
                                               " " + results.units.moment.Text(std::max(moment, leastMoment));
            PlaceTextBeyond(painter, placer, node, QPointF(0.7071, -0.7071), "M " + text, drawn);
        }
    }
}

}  // namespace

std::vector<std::string> LegendLines(const ResultSketch& results) {
    std::vector<std::string> lines{host::HostText(ResultName(results.kind)) +
                                   (results.caseText.empty() ? "" : ", " + host::HostText("case") + " " + results.caseText)};
    if (!results.valid) {
        if (results.kind == ResultKind::Ratios) {
            lines.insert(lines.end(), results.noRatiosBecause.begin(), results.noRatiosBecause.end());
        } else {
            lines.push_back(host::HostText("No results: calculate the model"));
        }
        return lines;
    }
    const ValueUnits& units = results.units;
    switch (results.kind) {
        case ResultKind::Deformed:
            lines.push_back(host::HostText("Scale x") + " " + ValueText(results.deformationScale));
            lines.push_back(host::HostText("Largest displacement") + " " + units.displacement.Text(results.largest));
            break;
        case ResultKind::Reactions:
            lines.push_back(host::HostText("Forces in") + " " + units.force.name + ", " + host::HostText("moments in") + " " + units.moment.name);
            if (results.reactionRanges) lines.push_back(host::HostText("Least to largest over the live loads' patterns"));
            break;
        case ResultKind::Ratios: {
            double from = 0;
            for (const RatioBand& band : kRatioBands) {
                lines.push_back(core::FormatFixed(from, 2) + " " + host::HostText("to") + " " + core::FormatFixed(band.upTo, 2));
                from = band.upTo;
            }
            lines.push_back(host::HostText("above") + " " + core::FormatFixed(from, 2));
            lines.push_back(host::HostText("not designed"));
            if (std::find(results.otherModel.begin(), results.otherModel.end(), 1) != results.otherModel.end()) {
                lines.push_back(host::HostText("designed in another model"));
            }
            lines.push_back(host::HostText("Largest") + " " + core::FormatFixed(results.largest, 2));
            break;
        }
        default: {
            const bool force = results.kind == ResultKind::N || results.kind == ResultKind::Vy || results.kind == ResultKind::Vz;
            const ValueUnits::Unit& unit = force ? units.force : units.moment;
            lines.push_back(host::HostText("Values in") + " " + unit.name);
            lines.push_back(host::HostText("Largest") + " " + unit.Text(results.maximum) + ", " + host::HostText("smallest") + " " +
                            unit.Text(results.minimum));
            break;
        }
    }
    return lines;
}

namespace {

constexpr double kLegendInset = 6;  // from the picture's corner

// The legend's box at the top left of the area.
QRectF LegendBox(const std::vector<std::string>& lines, const QFontMetricsF& metrics, ResultKind kind, const QRectF& area) {
    double width = 0;
    for (const std::string& line : lines) width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(line)));
    const double height = metrics.height() * double(lines.size());
    const double swatch = kind == ResultKind::Ratios ? 30 : 0;
    return QRectF(area.left() + kLegendInset, area.top() + kLegendInset, width + 12 + swatch, height + 8);
}

void DrawLegend(QPainter& painter, const ResultSketch& results, TextPlacer& placer) {
    const std::vector<std::string> lines = LegendLines(results);
    const QFontMetricsF metrics(painter.font());
    const QRectF box = LegendBox(lines, metrics, results.kind, QRectF(painter.window()));
    placer.Reserve(box);
    painter.setPen(QPen(QColor::fromRgba(kTextColor), 1));
    painter.setBrush(QColor::fromRgba(kLegendColor));
    painter.drawRect(box);
    QPointF line = box.topLeft() + QPointF(6, 4 + metrics.ascent());
    for (size_t i = 0; i < lines.size(); ++i) {
        painter.drawText(line, QString::fromStdString(lines[i]));
        line += QPointF(0, metrics.height());
    }
    // The ratios' lines 1 to 6 name the bands: a swatch of each colour after the text.
    if (results.kind == ResultKind::Ratios && results.valid) {
        std::vector<QRgb> colours;
        for (const RatioBand& band : kRatioBands) colours.push_back(band.colour);
        colours.push_back(kOverRatioColor);
        colours.push_back(kNotDesignedColor);
        if (std::find(results.otherModel.begin(), results.otherModel.end(), 1) != results.otherModel.end()) {
            colours.push_back(kOtherModelColor);
        }
        for (size_t i = 0; i < colours.size(); ++i) {
            const double top = box.top() + 4 + metrics.height() * double(i + 1) + metrics.height() / 2;
            painter.setPen(QPen(QColor::fromRgba(colours[i]), 4));
            painter.drawLine(QPointF(box.right() - 30, top), QPointF(box.right() - 8, top));
        }
    }
}

// Each designed bar over again in the colour of its ratio, with the ratio at its middle.
void DrawRatios(QPainter& painter, const ModelSketch& sketch, const ResultSketch& results, const std::vector<QPointF>& at,
                TextPlacer& placer, DrawnElements& drawn) {
    for (size_t b = 0; b < results.ratios.size(); ++b) {
        const auto [start, end] = sketch.bars[b];
        const double ratio = results.ratios[b];
        const bool otherModel = b < results.otherModel.size() && results.otherModel[b];
        painter.setPen(QPen(QColor::fromRgba(otherModel ? kOtherModelColor : RatioColour(ratio)), 3));
        painter.drawLine(at[start], at[end]);
        ++drawn.ratios;
        // Another model's ratio in brackets: information, not this model's verdict.
        const std::string text = otherModel ? "(" + core::FormatFixed(ratio, 2) + ")" : core::FormatFixed(ratio, 2);
        if (!std::isnan(ratio)) PlaceText(painter, placer, (at[start] + at[end]) / 2 + QPointF(3, -3), text, drawn);
    }
}

}  // namespace

QSizeF LegendCorner(const ResultSketch& results, const QFont& font) {
    if (results.kind == ResultKind::None) return {};
    const QRectF box = LegendBox(LegendLines(results), QFontMetricsF(font), results.kind, QRectF());
    return QSizeF(box.right() + kLegendInset, box.bottom() + kLegendInset);
}

void DrawResults(QPainter& painter, const ModelSketch& sketch, const ResultSketch& results, const ModelLayout& layout,
                 const std::vector<QPointF>& at, TextPlacer& placer, DrawnElements& drawn) {
    if (results.kind == ResultKind::None) return;
    painter.save();
    DrawLegend(painter, results, placer);
    const QRectF visible = QRectF(painter.window());
    if (results.valid) {
        if (IsDiagram(results.kind)) DrawDiagrams(painter, sketch, results, layout, at, visible, placer, drawn);
        if (results.kind == ResultKind::Deformed) DrawShapes(painter, sketch, results, layout, visible, placer, drawn);
        if (results.kind == ResultKind::Reactions) DrawReactions(painter, results, layout, at, placer, drawn);
        if (results.kind == ResultKind::Ratios) DrawRatios(painter, sketch, results, at, placer, drawn);
    }
    painter.restore();
}

}  // namespace qtui
