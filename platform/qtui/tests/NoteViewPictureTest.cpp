#include <QImage>

#include <array>
#include <map>
#include <set>

#include "NoteOutputFixture.h"
#include "cmake/TestOutput.h"
#include "platform/host/model/ApplicationPreferences.h"
#include "platform/qtui/ModelDrawing.h"

// The note's picture of a structure's view.

TEST_F(NoteOutputTest, TheViewPictureShowsWhatTheViewsDisplayAttributesSwitchOn) {
    CalculatedBeam();
    using namespace host::DisplayAttribute;
    const auto plain = output->DrawView(app->Project(), 1, {});
    const auto numbered = output->DrawView(app->Project(), 1, {{NodeNumbers, true}, {BarNumbers, true}, {Supports, true}});
    const auto switchedOff = output->DrawView(app->Project(), 1, {{NodeNumbers, false}, {BarNumbers, false}, {Supports, false}});
    ASSERT_TRUE(plain && numbered && switchedOff);
    EXPECT_NE(plain->Png(), numbered->Png());
    EXPECT_EQ(plain->Png(), switchedOff->Png());

    // On paper: as wide as the page's text (A4 less 2 × 20 mm), the beam a line of 1 to 3 points
    // and its node numbers readable (5 to 12 points high).
    EXPECT_NEAR(numbered->widthPt, (210.0 - 40.0) / 25.4 * 72.0, 1.0);
    const QImage image = QImage::fromData(reinterpret_cast<const uchar*>(numbered->Png().data()), int(numbered->Png().size()));
    ASSERT_FALSE(image.isNull());
    const double pointsPerPixel = numbered->widthPt / image.width();
    const auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 160; };
    int line = 0;
    // (across the bar between its end and its middle, where its labels stand)
    for (int y = 0; y < image.height(); ++y) line += inked(image.width() * 3 / 8, y) ? 1 : 0;
    EXPECT_GE(line * pointsPerPixel, 1.0);
    EXPECT_LE(line * pointsPerPixel, 3.0);
    // The node number "1" by the left end: where the picture with node numbers differs from the
    // plain one in its left half. A digit stands about 0.7 of its font's size high.
    const auto withNumbers = output->DrawView(app->Project(), 1, {{NodeNumbers, true}});
    ASSERT_TRUE(withNumbers);
    const QImage numbers = QImage::fromData(reinterpret_cast<const uchar*>(withNumbers->Png().data()), int(withNumbers->Png().size()));
    const QImage bare = QImage::fromData(reinterpret_cast<const uchar*>(plain->Png().data()), int(plain->Png().size()));
    int top = image.height();
    int bottom = -1;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width() / 2; ++x) {
            if (numbers.pixel(x, y) == bare.pixel(x, y)) continue;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(bottom, top);
    const double digitPt = (bottom - top + 1) * pointsPerPixel;
    EXPECT_GE(digitPt, 4.5);
    EXPECT_LE(digitPt, 9.0);
}

// Bars between the points given (x, y, z), each with a section and a member type; the first
// and last points of `supported` rest on pinned supports.
void BuildFrame(const host::Structure& model, const std::vector<std::array<double, 3>>& points,
                const std::vector<std::pair<int, int>>& bars, const std::vector<std::string>& memberTypes,
                const std::vector<int>& supported) {
    model.Labels().Store(*model.Labels().Create(host::LabelKind::Section, "IPE 300"));
    for (const std::string& type : std::set<std::string>(memberTypes.begin(), memberTypes.end())) {
        model.Labels().Store(*model.Labels().Create(host::LabelKind::MemberType, type));
    }
    host::StructureCache cache = model.CreateCache();
    std::vector<int32_t> nodes;
    for (const auto& p : points) nodes.push_back(cache.AddNode(p[0], p[1], p[2]));
    for (size_t b = 0; b < bars.size(); ++b) {
        cache.AddBar(int32_t(b + 1), nodes[size_t(bars[b].first)], nodes[size_t(bars[b].second)], "IPE 300", "", 0.0);
    }
    model.Apply(cache);
    for (size_t b = 0; b < bars.size(); ++b) {
        host::Selection bar = model.Selections().Create(host::SelectionKind::Bars);
        bar.ReadText(std::to_string(b + 1));
        model.Bars().SetLabel(bar, host::LabelKind::MemberType, memberTypes[b]);
    }
    host::Selection feet = model.Selections().Create(host::SelectionKind::Nodes);
    std::string list;
    for (int n : supported) list += std::to_string(nodes[size_t(n)]) + " ";
    feet.ReadText(list);
    model.Nodes().SetLabel(feet, 0, "Pinned");
}

// The note's picture, with supports, sections and member types shown as the wizards' notes show
// them, keeps every text whole inside it and clear of the support symbols: a beam of three spans
// whose member types are long (their labels ran under the next support) and a 3D frame whose
// labels reach the picture's right side (they were cut there). The picture's edge holds nothing
// but its background, whatever the font measures.
TEST_F(NoteOutputTest, TheViewPicturesTextsStayWholeInsideItAndClearOfTheSupports) {
    using namespace host::DisplayAttribute;
    const std::map<int32_t, bool> shown{{Supports, true}, {SectionNames, true}, {MemberTypes, true}};
    const struct {
        const char* name;
        int32_t type;
        std::function<void()> build;
        bool everyText;
    } models[] = {
        {"beam of three spans", host::ProjectType::PlaneFrame,
         [&] {
             BuildFrame(Model(), {{0, 0, 0}, {6, 0, 0}, {12, 0, 0}, {18, 0, 0}}, {{0, 1}, {1, 2}, {2, 3}},
                        {"Continuous beam, first span", "Continuous beam, middle span", "Continuous beam, last span"}, {0, 1, 2, 3});
         },
         true},
        {"3D portal frames", host::ProjectType::Frame3D,
         [&] {
             std::vector<std::array<double, 3>> points;
             std::vector<std::pair<int, int>> bars;
             std::vector<std::string> types;
             std::vector<int> feet;
             for (int frame = 0; frame < 3; ++frame) {
                 const int at = int(points.size());
                 const double y = 6.0 * frame;
                 for (const auto& p : std::vector<std::array<double, 3>>{{0, y, 0}, {0, y, 6}, {10, y, 8}, {20, y, 6}, {20, y, 0}}) {
                     points.push_back(p);
                 }
                 for (int i = 0; i < 4; ++i) bars.emplace_back(at + i, at + i + 1);
                 types.insert(types.end(), {"Column of a portal frame", "Rafter of a portal frame", "Rafter of a portal frame",
                                            "Column of the right wall, braced"});
                 feet.insert(feet.end(), {at, at + 4});
             }
             BuildFrame(Model(), points, bars, types, feet);
         },
         false},
    };
    for (const auto& m : models) {
        SCOPED_TRACE(m.name);
        app->Project().NewProject(m.type);
        m.build();
        const qtui::NoteViewPicture picture =
            qtui::DrawNoteView(Model(), m.type == host::ProjectType::PlaneFrame ? 1 : 3, shown, host::ApplicationPreferences::kEnglish);
        const qtui::DrawnElements& drawn = picture.drawn;
        ASSERT_FALSE(drawn.textBoxes.empty());
        ASSERT_FALSE(drawn.supportBoxes.empty());
        if (m.everyText) {
            EXPECT_EQ(drawn.omittedTexts, 0);
        }
        for (const qtui::DrawnElements::Text& drawnText : drawn.textBoxes) {
            const QRectF& text = drawnText.box;
            EXPECT_TRUE(picture.window.contains(text)) << drawnText.text;
            for (const QRectF& support : drawn.supportBoxes) {
                EXPECT_FALSE(text.intersects(support)) << "a text at " << text.left() << ", " << text.top() << " over the support at "
                                                       << support.left() << ", " << support.top();
            }
        }
        const QImage& image = picture.image;
        constexpr int kEdge = 3;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = x < kEdge || y < kEdge || x >= image.width() - kEdge || y >= image.height() - kEdge;
                if (edge && image.pixel(x, y) != qtui::kModelBackground) ++inked;
            }
        }
        EXPECT_EQ(inked, 0) << "pixels drawn at the picture's edge, where a text would be cut";
        image.save(QString::fromStdString(TestOutputFolder("note-pictures") + "/" + m.name + ".png"));
    }
}

// The supports every structure is given bear the interface's names; a French note's picture names
// them in French, as the note's text does, and a support the user named keeps its name.
TEST_F(NoteOutputTest, TheViewPictureNamesTheGivenSupportsInTheNotesLanguage) {
    BuildFrame(Model(), {{0, 0, 0}, {6, 0, 0}}, {{0, 1}}, {"Beam"}, {0});
    host::Label own(host::LabelKind::Support, "Wall anchor", host::SupportData{});
    own.Support().UZ = 1;
    Model().Labels().Store(own);
    host::Selection end = Model().Selections().Create(host::SelectionKind::Nodes);
    end.ReadText("2");
    Model().Nodes().SetLabel(end, 0, "Wall anchor");
    using namespace host::DisplayAttribute;
    const auto supportNames = [&](int32_t language) {
        std::set<std::string> names;
        for (const auto& t : qtui::DrawNoteView(Model(), 1, {{Supports, true}}, language).drawn.textBoxes) names.insert(t.text);
        return names;
    };
    EXPECT_EQ(supportNames(host::ApplicationPreferences::kFrench), (std::set<std::string>{"Articulé", "Wall anchor"}));
    EXPECT_EQ(supportNames(host::ApplicationPreferences::kEnglish), (std::set<std::string>{"Pinned", "Wall anchor"}));
}
