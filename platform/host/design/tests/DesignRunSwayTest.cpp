// The columns of sway frames under EC3 observed through the object model: their buckling length in
// the frame's plane from the stiffness of the frame around them, the frame's elastic critical load
// that amplifies its sway or refuses it, the sway imperfection, and the stability table of the report.
#include "DesignRunFixture.h"

#include "platform/host/RunningHost.h"

#include "platform/host/model/ApplicationPreferences.h"

#include <algorithm>
#include <cmath>

using namespace host;

namespace {

// A sway portal under EC3: HEA 300 columns of 6 m (Iy = 18 260 cm4) and a flat IPE 400 beam of
// 20 m (Iy = 23 130 cm4) joined rigidly to their heads, loaded by 400 kN on each head. The column
// type holds the columns out of the plane at 1 m, so that buckling in the frame's plane governs
// and the report's Lcr is the sway buckling length.
class SwayBucklingTest : public DesignRunTest {
protected:
    // I/L of the columns, k I/L of the beam between two joints in sway (1.5) or pinned at its far
    // end (0.75), with the section database's constants (the producers' tables round them).
    double KColumn() const { return Iy("HEA 300") / 6.0; }
    double KBeam(double k) const { return k * Iy("IPE 400") / 20.0; }

    double Iy(const std::string& section) const {
        return Model().Labels().Get(LabelKind::Section, section).Section().values.at(SectionValue::SecondMomentY);
    }

    void ColumnType(int16_t foot, int16_t sway, const std::string& name = "Column") const {
        host::Label label = *Model().Labels().Create(LabelKind::MemberType, name);
        MemberTypeData& type = label.MemberType();
        type.kind = MemberKind::Column;
        type.SetOption(MemberSwayOption::Index, sway);
        type.bucklingLength1 = 6.0;  // the storey height, as the frame wizard gives it
        type.bucklingLength2 = 1.0;
        Ec3CodeParameters codes;
        codes.E1 = foot;
        codes.E7 = 1.0;
        codes.E8 = 1.0;
        type.codeParameters = codes;
        Model().Labels().Store(label);
    }

    // Feet of the given support; the left column in two bars at a free bracket when `bracket`; the
    // beam hinged at the left head when `hinged`. Along Y instead of X when `alongY`, the columns
    // turned to sway in that plane (a 3D project's).
    void Portal(const std::string& foot, bool bracket = false, bool hinged = false, double load = 400e3, bool alongY = false) const {
        StoreSection("HEA 300");
        StoreSection("IPE 400");
        host::StructureCache cache = Model().CreateCache();
        const auto node = [&](double along, double z) { return alongY ? cache.AddNode(0, along, z) : cache.AddNode(along, 0, z); };
        const double gamma = alongY ? 90.0 : 0.0;
        const int32_t n1 = node(0, 0);
        const int32_t n2 = node(0, 6);
        const int32_t n3 = node(20, 6);
        const int32_t n4 = node(20, 0);
        if (bracket) {
            const int32_t n5 = node(0, 4.5);
            cache.AddBar(1, n1, n5, "HEA 300", "S235", gamma);
            cache.AddBar(5, n5, n2, "HEA 300", "S235", gamma);
            cache.AddBar(6, n5, node(0.5, 4.5), "HEA 300", "S235", 0.0);
        } else {
            cache.AddBar(1, n1, n2, "HEA 300", "S235", gamma);
        }
        cache.AddBar(2, n2, n3, "IPE 400", "S235", 0.0);
        cache.AddBar(3, n4, n3, "HEA 300", "S235", gamma);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 4"), 0, foot);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, bracket ? "1 3 5" : "1 3"), LabelKind::MemberType, "Column");
        if (hinged) {
            host::Label release(LabelKind::Release, "HingeAtStart", ReleaseData{});
            release.Release().start.RY = 1;
            Model().Labels().Store(release);
            Model().Bars().SetLabel(Select(SelectionKind::Bars, "2"), LabelKind::Release, "HingeAtStart");
        }
        std::optional<LoadCase> loadCase = Model().Cases().CreateSimpleCase(1, "case", CaseNature::Dead, 1);
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
        record.SetValue(2, -load);
        record.Objects().ReadText("2 3");
    }

    // The portal on pinned feet under w (N/m) on its beam alone, designed: a gravity case, without
    // horizontal load.
    void DesignGravityPortal(double w) const {
        ColumnType(4, 1);
        Portal("Pinned", false, false, 0.0);
        Uniform(1, "2", -w);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
    }
    std::optional<MemberResult> MemberOf(int32_t bar) const {
        for (const GroupResult& g : Groups()) {
            for (const MemberResult& m : g.members) {
                if (m.bars == std::vector<int32_t>{bar}) return m;
            }
        }
        return std::nullopt;
    }

    // The members of these bars are not designed, each saying why.
    void ExpectNotDesigned(std::initializer_list<int32_t> bars, const std::string& why) const {
        for (const int32_t bar : bars) {
            const std::optional<MemberResult> m = MemberOf(bar);
            ASSERT_TRUE(m) << "bar " << bar;
            EXPECT_FALSE(m->designed) << "bar " << bar;
            EXPECT_NE(m->reason.find(why), std::string::npos) << m->reason;
        }
    }

    // A value of the governing check of a bar's member.
    static std::optional<double> ValueOf(const MemberResult& m, const std::string& name) {
        for (const steel::Value& v : m.values) {
            if (v.name == name) return v.value;
        }
        return std::nullopt;
    }

    // The in-plane buckling length of an HEA 300 bar's member, from its governing check: 6.3.1
    // about y names it; the interaction of 6.3.3 (which governs once the sway imperfection bends the
    // column) gives chi,y, whose slenderness curve b (h/b <= 1.2, Table 6.2: alpha 0.34) gives
    // back: Lcr = lambda pi sqrt(E Iy / N,Rk), N,Rk = A fy of the same check.
    std::optional<double> Lcr(int32_t bar) const {
        const std::optional<MemberResult> m = MemberOf(bar);
        if (!m) return std::nullopt;
        EXPECT_TRUE(m->designed) << m->reason;
        if (m->clause.find("6.3.1") != std::string::npos) return ValueOf(*m, "Lcr");
        EXPECT_NE(m->clause.find("6.3.3"), std::string::npos) << m->clause;
        const std::optional<double> chi = ValueOf(*m, "chi,y");
        if (!chi || !ValueOf(*m, "N,Rk")) return std::nullopt;
        const auto chiOf = [](double lambda) {
            const double phi = 0.5 * (1 + 0.34 * (lambda - 0.2) + lambda * lambda);
            return std::min(1.0, 1 / (phi + std::sqrt(phi * phi - lambda * lambda)));
        };
        double low = 0.2, high = 10.0;
        for (int i = 0; i < 200; ++i) (chiOf((low + high) / 2) > *chi ? low : high) = (low + high) / 2;
        return (low + high) / 2 * kPi * std::sqrt(E * Iy("HEA 300") / ValueOf(*m, "N,Rk").value_or(0));
    }
};

// l/L = sqrt((1 - 0.2 (eta1 + eta2) - 0.12 eta1 eta2) / (1 - 0.8 (eta1 + eta2) + 0.6 eta1 eta2)).
double SwayRatio(double eta1, double eta2) {
    return std::sqrt((1 - 0.2 * (eta1 + eta2) - 0.12 * eta1 * eta2) / (1 - 0.8 * (eta1 + eta2) + 0.6 * eta1 * eta2));
}

// By hand: eta2 = Kc / (Kc + 1.5 Ib/Lb) = 3043 / (3043 + 1735) = 0.637 at the heads. A pinned foot
// (eta1 = 1): l/L = 2.865, Lcr = 17.19 m; a fixed foot (eta1 = 0): l/L = 1.334, Lcr = 8.00 m.
TEST_F(SwayBucklingTest, AColumnOfASwayFrameBucklesOverItsSwayLengthInThePlane) {
    struct Case {
        const char* foot;
        int16_t code;
        double eta1;
        double Lcr;  // the hand value, rounded
    };
    for (const Case& c : {Case{"Pinned", 4, 1.0, 17.19}, Case{"Fixed", 5, 0.0, 8.00}}) {
        SCOPED_TRACE(c.foot);
        app->Project().NewProject(ProjectType::PlaneFrame);
        ColumnType(c.code, 1);
        Portal(c.foot);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const double eta2 = KColumn() / (KColumn() + KBeam(1.5));
        EXPECT_NEAR(eta2, 0.637, 5e-4);
        const double expected = SwayRatio(c.eta1, eta2) * 6.0;
        EXPECT_NEAR(expected, c.Lcr, 0.005);
        for (const int32_t bar : {1, 3}) EXPECT_NEAR(Lcr(bar).value_or(0), expected, 1e-6) << "bar " << bar;
    }
}

// A column in two bars at a free bracket is still one column of 6 m: both its bars buckle as the
// column in one bar does (their governing check, the interaction of 6.3.3, takes the same chi,y).
TEST_F(SwayBucklingTest, AColumnInTwoBarsAtABracketBucklesAsOneColumn) {
    ColumnType(4, 1);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::optional<MemberResult> whole = MemberOf(1);
    ASSERT_TRUE(whole && whole->designed);
    const double chi = ValueOf(*whole, whole->clause.find("6.3.1") != std::string::npos ? "chi" : "chi,y").value_or(0);
    ASSERT_GT(chi, 0);

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", true);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    for (const int32_t bar : {1, 5}) {
        const std::optional<MemberResult> piece = MemberOf(bar);
        ASSERT_TRUE(piece && piece->designed) << "bar " << bar;
        const std::optional<double> chiY = ValueOf(*piece, piece->clause.find("6.3.1") != std::string::npos ? "chi" : "chi,y");
        EXPECT_NEAR(chiY.value_or(0), chi, 1e-9) << "bar " << bar << ": " << piece->clause;
    }
}

// The frame's elastic critical load factor, by hand for the pinned-foot portal in sway: a column
// pinned at its foot, held at its head by the beam in double curvature (6 E Ib / Lb), no shear in
// either column: kh tan(kh) = 6 (Ib / Ic)(h / Lb) = 6 x 23 130 / 18 260 x 6 / 20 = 2.280, kh =
// 1.1157, Pcr = (kh)² E Ic / h² = 1325.9 kN on each column. The initial sway imperfection (EN
// 1993-1-1 5.3.2(3)): h = 6 m, alpha_h = 2/sqrt(6) = 0.8165, two columns, alpha_m = sqrt(0.75) =
// 0.8660, phi = 0.8165 x 0.8660 / 200 = 1/282.8. The equivalent forces phi P at both heads sway the
// portal, whose pinned columns each take half: My = k phi P h at the heads, k = 1/(1 - 1/alpha_cr).
// Under 400 kN a column: alpha_cr = 3.315, k = 1.432, My = 12.15 kNm. Under 500 kN alpha_cr =
// 2.65: below 3 the frame is not designed.
TEST_F(SwayBucklingTest, TheFramesCriticalLoadAmplifiesItsSwayAndRefusesItBelowThree) {
    ColumnType(4, 1);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const double kh = 1.1157;
    EXPECT_NEAR(kh * std::tan(kh), 6 * Iy("IPE 400") / Iy("HEA 300") * 6.0 / 20.0, 2e-3);
    const double pcr = kh * kh * E * Iy("HEA 300") / 36.0;
    EXPECT_NEAR(pcr, 1325.9e3, 2e3);
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u);
    ASSERT_TRUE(stability[0].alphaCr);
    const double alpha = *stability[0].alphaCr;
    EXPECT_NEAR(alpha, pcr / 400e3, 0.02 * pcr / 400e3);
    const double phi = 2 / std::sqrt(6.0) * std::sqrt(0.75) / 200;
    EXPECT_NEAR(stability[0].phi, phi, 1e-9);
    const double k = 1 / (1 - 1 / alpha);
    EXPECT_NEAR(stability[0].amplification, k, 1e-12);
    for (const int32_t bar : {1, 3}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column && column->designed);
        EXPECT_NE(column->clause.find("6.3.3"), std::string::npos) << column->clause;
        EXPECT_NEAR(std::abs(ValueOf(*column, "My,Ed").value_or(0)), k * phi * 400e3 * 6.0, 0.005 * k * phi * 400e3 * 6.0);
    }

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", false, false, 500e3);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    for (const GroupResult& group : Groups()) {
        for (const MemberResult& m : group.members) {
            EXPECT_FALSE(m.designed);
            // It names the frame, its mode and what would help.
            for (const char* part : {"frame 1 (y = 0.00 m) is too sensitive to sway", "its column heads move along X", "under case 1 of 2.6",
                                     "stiffen that frame in its plane"}) {
                EXPECT_NE(m.reason.find(part), std::string::npos) << m.reason;
            }
        }
    }
}

// The frame's elastic stability per case goes into the model file with the members' results: the
// reopened portal answers the same critical load factors, amplifications and imperfections.
TEST_F(SwayBucklingTest, TheFramesStabilityIsKeptInTheModelFile) {
    ColumnType(4, 1);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u);
    const std::string path = (home.Path() / "portal.ktd").string();
    app->Project().SaveAs(path);
    const auto other = RunningHost::Start();
    other->Project().Open(path);
    const DesignServer server = other->AddIn(kDesignServerName);
    EXPECT_TRUE(server.Engine().Results().Stability() == stability);
    EXPECT_TRUE(server.Engine().Results().Groups() == Groups());
}

// A refused frame's summary says that nothing passes or fails, how many members were held back and
// why, with what the user can do, in English and French: the portal above under 500 kN a column
// (alpha cr = 2.65 by hand, below 3).
TEST_F(SwayBucklingTest, TheSummaryOfARefusedFrameSaysWhyAndWhatToDo) {
    ColumnType(4, 1);
    Portal("Pinned", false, false, 500e3);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const struct {
        int32_t language;
        const char* counts;
        const char* refused;
        const char* why;
        const char* remedy;
    } languages[] = {
        {ApplicationPreferences::kEnglish, "Members that pass: 0, that fail: 0, not designed: 2.",
         "Not designed (2): frame 1 ", "is too sensitive to sway", "stiffen that frame in its plane"},
        {ApplicationPreferences::kFrench, "Barres vérifiées : 0, non vérifiées : 0, non dimensionnées : 2.",
         "Non dimensionnées (2) : le portique 1 ", "est trop sensible au déplacement latéral", "rigidifier ce portique"},
    };
    for (const auto& l : languages) {
        const std::vector<std::string> lines = Server().Engine().Results().SummaryLines(l.language);
        ASSERT_EQ(lines.size(), 2u) << "no worst member and no advice on sections: " << lines.back();
        EXPECT_EQ(lines[0], l.counts);
        EXPECT_EQ(lines[1].rfind(l.refused, 0), 0u) << lines[1];
        EXPECT_NE(lines[1].find(l.why), std::string::npos) << lines[1];
        EXPECT_NE(lines[1].find(l.remedy), std::string::npos) << lines[1];
    }
}

// Two portals of the frame above side by side, 5 m apart along Y and joined at one head by a strut
// (a braced compression member): the first under 500 kN a head (alpha cr = 2.65 by hand, below 3),
// the second under 300 kN (1325.9 / 300 = 4.42). Only the first frame and the strut joined to it are
// not designed, each saying why; the second frame is designed with its sway amplified, and the
// summary names the refused frame beside the members it designed.
TEST_F(SwayBucklingTest, OnlyTheFrameTooSensitiveToSwayAndWhatIsJoinedToItAreNotDesigned) {
    ColumnType(4, 1);
    ColumnType(4, 0, "Strut");
    StoreSection("HEA 300");
    StoreSection("IPE 400");
    host::StructureCache cache = Model().CreateCache();
    for (const double y : {0.0, 5.0}) {
        const int32_t first = y == 0.0 ? 1 : 11;
        const int32_t n1 = cache.AddNode(0, y, 0);
        const int32_t n2 = cache.AddNode(0, y, 6);
        const int32_t n3 = cache.AddNode(20, y, 6);
        const int32_t n4 = cache.AddNode(20, y, 0);
        cache.AddBar(first, n1, n2, "HEA 300", "S235", 0.0);
        cache.AddBar(first + 1, n2, n3, "IPE 400", "S235", 0.0);
        cache.AddBar(first + 2, n4, n3, "HEA 300", "S235", 0.0);
    }
    cache.AddBar(20, cache.AddNode(0, 0, 6), cache.AddNode(0, 5, 6), "HEA 300", "S235", 0.0);
    Model().Apply(cache);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "1 4 5 8"), 0, "Pinned");
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "1 3 11 13"), LabelKind::MemberType, "Column");
    Model().Bars().SetLabel(Select(SelectionKind::Bars, "20"), LabelKind::MemberType, "Strut");
    std::optional<LoadCase> loadCase = Model().Cases().CreateSimpleCase(1, "case", CaseNature::Dead, 1);
    for (const auto& [heads, load] : {std::pair{"2 3", 500e3}, std::pair{"6 7", 300e3}}) {
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
        record.SetValue(2, -load);
        record.Objects().ReadText(heads);
    }
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);

    ExpectNotDesigned({1, 3}, "frame 1 (y = 0.00 m) is too sensitive to sway");
    ExpectNotDesigned({20}, "it is joined to a frame that is not designed: frame 1 (y = 0.00 m)");
    for (const int32_t bar : {11, 13}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column);
        EXPECT_TRUE(column->designed) << column->reason;
        EXPECT_GT(column->ratio, 0.0);
    }
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u);
    EXPECT_NEAR(stability[0].alphaCr.value_or(0), 1325.9e3 / 500e3, 0.02 * 1325.9e3 / 500e3);
    const std::vector<std::string> lines = Server().Engine().Results().SummaryLines(ApplicationPreferences::kEnglish);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("not designed: 3."), std::string::npos) << lines[0];
    const auto says = [&lines](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(says("Not designed (2): frame 1 (y = 0.00 m) is too sensitive to sway"));
    EXPECT_TRUE(says("Not designed (1): it is joined to a frame that is not designed"));
    const std::vector<std::string> french = Server().Engine().Results().SummaryLines(ApplicationPreferences::kFrench);
    EXPECT_TRUE(std::any_of(french.begin(), french.end(), [](const std::string& line) {
        return line.find("elle est assemblée à un portique non dimensionné : le portique 1") != std::string::npos;
    }));
}

// A slender post in the portal's plane, pinned at its foot and hinged to the beam's middle (a gable
// wind post), carries 50 kN: its own buckling (Euler's load of an IPE 80 over 6 m, pi^2 E Iy / h^2 =
// pi^2 x 210e9 x 80.1e-8 / 36 = 46 kN) is the lowest mode of the model, but it is left to its member
// checks: the frame's factor is that of its sway with the post leaning on it, the same as with a
// stiff post (an HEA 300) carrying the same load, and the portal is designed (before, the lowest
// mode of the model, the post's, refused it). By hand, the portal
// alone under 300 kN a head has 4.42 (1325.9 / 300); the leaning load lowers it about in proportion
// to the whole load, 4.42 x 600 / 650 = 4.08. A case that lifts the portal has no sway mode.
TEST_F(SwayBucklingTest, AMembersOwnBucklingIsLeftToItsChecksNotTakenForTheFramesSway) {
    const auto alphaWithPost = [this](const std::string& post, double load) -> std::optional<double> {
        app->Project().NewProject(ProjectType::PlaneFrame);
        ColumnType(4, 1);
        Portal("Pinned", false, false, load);
        StoreSection(post);
        host::StructureCache cache = Model().CreateCache();
        const int32_t top = cache.AddNode(10, 0, 6);
        const int32_t foot = cache.AddNode(10, 0, 0);
        const int32_t middle = cache.AddNode(10, 0, 3);
        cache.AddBar(7, foot, middle, post, "S235", 0.0);
        cache.AddBar(8, middle, top, post, "S235", 0.0);
        Model().Apply(cache);
        Model().Nodes().SetLabel(Select(SelectionKind::Nodes, std::to_string(foot)), 0, "Pinned");
        host::Label release(LabelKind::Release, "HingeAtEnd", ReleaseData{});
        release.Release().end.RY = 1;
        Model().Labels().Store(release);
        Model().Bars().SetLabel(Select(SelectionKind::Bars, "8"), LabelKind::Release, "HingeAtEnd");
        std::optional<LoadCase> loadCase = Model().Cases().Get(1);
        const LoadRecord record = loadCase->Record(loadCase->AddRecord(RecordKind::NodalForce));
        record.SetValue(2, load > 0 ? -50e3 : 50e3);
        record.Objects().ReadText(std::to_string(top));
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
        EXPECT_EQ(stability.size(), 1u);
        return stability.empty() ? std::nullopt : stability[0].alphaCr;
    };
    const std::optional<double> slender = alphaWithPost("IPE 80", 300e3);
    ASSERT_TRUE(slender);
    EXPECT_NEAR(*slender, 4.08, 0.05 * 4.08);
    for (const GroupResult& group : Groups()) {
        for (const MemberResult& m : group.members) EXPECT_TRUE(m.designed) << m.reason;
    }
    // Only the post's shortening under the sway differs (its area): 0.02% here.
    EXPECT_NEAR(alphaWithPost("HEA 300", 300e3).value_or(0), *slender, 1e-3 * *slender);
    EXPECT_FALSE(alphaWithPost("IPE 80", -300e3).has_value());
    const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
    EXPECT_NE(text.find("no sway mode"), std::string::npos) << text;
}

// The initial sway imperfection acts in the sense unfavourable to each member: a case of gravity
// alone has no sense of its own, so both are taken and the two columns of a symmetric portal come
// out alike. By hand, the two-hinged portal above under w = 20 kN/m on its beam alone (Kleinlogel's
// portal, force method with the horizontal reaction redundant): k = (Ib/Ic)(h/L), the knee moment
// M = w L^2 / (4 (2k + 3)); each column carries N = w L / 2 = 200 kN; the forces phi N at both heads,
// shared by the two pinned columns, add k_amp phi N h at one head and take it from the other in
// one sense, the other way round in the other: each head has M + k_amp phi N h in its worse sense.
TEST_F(SwayBucklingTest, TheSwayImperfectionOfAGravityCaseActsInBothSenses) {
    const double w = 20e3;
    DesignGravityPortal(w);
    const std::vector<CaseStability> stability = Server().Engine().Results().Stability();
    ASSERT_EQ(stability.size(), 1u) << "one line a case, whatever the senses taken";
    const double kAmp = stability[0].amplification;
    const double phi = 2 / std::sqrt(6.0) * std::sqrt(0.75) / 200;
    const double k = Iy("IPE 400") / Iy("HEA 300") * 6.0 / 20.0;
    const double knee = w * 20.0 * 20.0 / (4 * (2 * k + 3));
    const double sway = kAmp * phi * (w * 20.0 / 2) * 6.0;
    std::vector<double> heads;
    for (const int32_t bar : {1, 3}) {
        const std::optional<MemberResult> column = MemberOf(bar);
        ASSERT_TRUE(column && column->designed);
        heads.push_back(std::abs(ValueOf(*column, "My,Ed").value_or(0)));
        EXPECT_NEAR(heads.back(), knee + sway, 0.005 * (knee + sway)) << "column " << bar;
    }
    EXPECT_NEAR(heads[0], heads[1], 1e-6 * heads[0]);
}

// What the design adds for the sway, as a client reads it (a sub-model handed the building's
// forces): the portal above under its gravity case, once for each sense of the imperfection, each
// column's head moment k_amp φ N h of the hand calculation above and the other sense its opposite;
// nothing under CM66, which takes no sway effects.
TEST_F(SwayBucklingTest, AClientReadsTheSwayEffectsOfEachSense) {
    const double w = 20e3;
    DesignGravityPortal(w);
    const double phi = 2 / std::sqrt(6.0) * std::sqrt(0.75) / 200;
    const double sway = Server().Engine().Results().Stability().at(0).amplification * phi * (w * 20.0 / 2) * 6.0;
    const DesignParameters parameters = Server().Engine().Parameters();
    const std::vector<SwayEndForces> effects = Server().Engine().SwayEffects(parameters, {1, 2, 3, 9});
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].loadCase, 1);
    ASSERT_EQ(effects[0].senses.size(), 2u);
    for (const int32_t column : {1, 3}) {
        const auto& one = effects[0].senses[0].at(column);
        const auto& other = effects[0].senses[1].at(column);
        EXPECT_NEAR(std::abs(one[1].MY), sway, 0.005 * sway) << "column " << column << ", its head";
        EXPECT_NEAR(one[0].MY, 0.0, 1e-6 * sway) << "column " << column << ", its pinned foot";
        for (size_t end = 0; end < 2; ++end) EXPECT_NEAR(other[end].MY, -one[end].MY, 1e-9 * sway);
    }
    EXPECT_FALSE(effects[0].senses[0].contains(9)) << "no such bar";

    app->Project().Preferences().SetCurrentCode(CodeKind::Design, "CM66");
    EXPECT_TRUE(Server().Engine().SwayEffects(parameters, {1, 2, 3}).empty());
}

// The frame's critical load and sway imperfection are worked out for frames in XZ planes; the same
// portal standing in a YZ plane (its columns turned so that they sway along Y) is not designed as
// if it were braced: its columns are refused, saying why.
TEST_F(SwayBucklingTest, AFrameSwayingInAnotherPlaneIsRefusedNotTakenAsBraced) {
    app->Project().NewProject(ProjectType::Frame3D);
    ColumnType(5, 1);
    Portal("Fixed", false, false, 200e3, true);
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    ExpectNotDesigned({1, 3}, "sways in a plane other than XZ");
}

// The stability table in the report's French: the portal above amplified under 400 kN, then
// refused under 500 kN, with the reason its members are not designed.
TEST_F(SwayBucklingTest, TheStabilityTableIsWrittenInTheNoteLanguage) {
    app->Preferences().SetLanguage(ApplicationPreferences::kNoteLanguage, ApplicationPreferences::kFrench);
    struct Case {
        double load;
        const char* analysis;
    };
    for (const Case& c : {Case{400e3, "premier ordre, effets du déplacement latéral amplifiés"},
                          Case{500e3, "le portique sous 3 n'est pas dimensionné"}}) {
        app->Project().NewProject(ProjectType::PlaneFrame);
        ColumnType(4, 1);
        Portal("Pinned", false, false, c.load);
        Calculate();
        Design(DesignType::Verification, "all", 1, 0);
        const std::string text = ReportText(Server().Engine().Results().WriteReport(Text("all"), "", ""));
        for (const char* french : {"Stabilité de l'ossature", "Coefficient critique élastique de l'ossature", "Analyse", c.analysis}) {
            EXPECT_NE(text.find(french), std::string::npos) << french << " in " << text;
        }
        // The reason a refused frame's members are not designed, with its values, in French too.
        if (c.load == 500e3) {
            const std::string reason = "le portique 1 (y = 0.00 m) est trop sensible au déplacement latéral : dans son premier mode";
            EXPECT_NE(text.find(reason), std::string::npos) << text;
        }
        for (const char* english : {"Frame stability", "Elastic critical", "Analysis", "first order", "refused", "too sensitive", "not designed"}) {
            EXPECT_EQ(text.find(english), std::string::npos) << english << " in " << text;
        }
    }
}

// A frame braced in its plane (option 1 = 0) does not sway: its columns keep the storey height
// given. A column pinned at its foot whose beam is hinged at its head has nothing to hold it in
// sway: it is reported not designed, with the reason; the other column, fixed at its foot, takes
// the hinged beam at 0.75 I/L.
TEST_F(SwayBucklingTest, ABracedFrameKeepsTheStoreyHeightAndAMechanismIsNotDesigned) {
    ColumnType(4, 0);
    Portal("Pinned");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    EXPECT_NEAR(Lcr(1).value_or(0), 6.0, 1e-6);
    EXPECT_NEAR(Lcr(3).value_or(0), 6.0, 1e-6);

    app->Project().NewProject(ProjectType::PlaneFrame);
    ColumnType(4, 1);
    Portal("Pinned", false, true);
    Model().Nodes().SetLabel(Select(SelectionKind::Nodes, "4"), 0, "Fixed");
    Calculate();
    Design(DesignType::Verification, "all", 1, 0);
    const std::optional<MemberResult> left = MemberOf(1);
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->designed);
    EXPECT_NE(left->reason.find("mechanism"), std::string::npos) << left->reason;
    EXPECT_NEAR(Lcr(3).value_or(0), SwayRatio(0.0, KColumn() / (KColumn() + KBeam(0.75))) * 6.0, 1e-6);
}

}  // namespace
