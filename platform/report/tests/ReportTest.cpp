/*
 * Checks the report writers, the rich-text reader, Base64 and the template evaluation against
 * small documents built in memory. SampleDocument feeds both the rich-text round trip and the HTML
 * test, so a change to it affects both. The template tests turn lists of strings into paragraphs
 * with Paragraphs, evaluate them with answers from MapVariables, and compare the resulting strings
 * from Texts or the error message.
 */
#include "platform/report/Base64.h"
#include "platform/report/Html.h"
#include "platform/report/Rtf.h"
#include "platform/report/Template.h"

#include <gtest/gtest.h>

#include <map>

using namespace report;

namespace report {
// Failures show the document's blocks and runs.
void PrintTo(const Document& document, std::ostream* out) {
    // GoogleTest finds PrintTo through the namespace of its argument, so it has to stay in report
    // beside Document. A bold run "x" of size 14 starts as {x|b1i0s14.
    const auto runs = [&](const Paragraph& p) {
        *out << "[h" << p.headingLevel << " a" << static_cast<int>(p.align);
        for (const Run& r : p.runs) {
            *out << " {" << r.text << "|b" << r.bold << "i" << r.italic << "s" << r.pointSize << "f" << static_cast<int>(r.field) << "}";
        }
        *out << "]";
    };
    for (const Block& block : document.blocks) {
        if (const auto* p = std::get_if<Paragraph>(&block)) runs(*p);
        else if (const auto* t = std::get_if<Table>(&block)) {
            *out << "<table h" << t->header;
            for (const auto& row : t->rows) for (const auto& cell : row) runs(cell);
            *out << ">";
        } else if (const auto* pic = std::get_if<Picture>(&block)) *out << "<picture " << pic->Png().size() << " " << pic->widthPt << "x" << pic->heightPt << ">";
        else *out << (std::get<PageBreak>(block).section ? "<section>" : "<page>");
        *out << "\n";
    }
}
}  // namespace report

namespace {

// A 1×1 PNG (a white pixel).
const std::string kPixelPng = DecodeBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4//8/AAX+Av4N70a4AAAAAElFTkSuQmCC");

// Holds a block of every kind the writers handle, with content that is easy to lose: characters
// that need escaping, fields, an empty paragraph and a character above U+FFFF.
Document SampleDocument() {
    Document document;
    document.blocks.push_back(Heading("Note de calcul – été", 1));
    Paragraph mixed;
    mixed.align = Align::Justify;
    // The braces and the backslash are control characters in rich text, and the last run's tab and
    // line break need control words of their own.
    mixed.runs = {Run{"Plain {braces} \\ "}, Run{"bold", true}, Run{" italic 14", false, true, 14},
                  Run{"\ttab\nline"}};
    document.blocks.push_back(mixed);
    Paragraph page = TextParagraph("Page ", Align::Right);
    // The "3" is the text stored with the field; the round trip expects it back together with the
    // field kind.
    page.runs.push_back(Run{"3", false, false, 0, Field::PageNumber});
    page.runs.push_back(Run{" / "});
    page.runs.push_back(Run{"9", false, false, 0, Field::PageCount});
    document.blocks.push_back(page);
    document.blocks.push_back(PageBreak{});
    Table table;
    table.header = true;
    table.rows = {{TextParagraph("Node"), TextParagraph("FX", Align::Right)}, {TextParagraph("1"), TextParagraph("-12.5", Align::Right)}};
    document.blocks.push_back(table);
    // The size is in points. 150 by 75 becomes 3000 by 1500 twips in rich text and 200 by 100
    // pixels in HTML, at 96 pixels to 72 points.
    document.blocks.push_back(Picture{kPixelPng, 150, 75});
    document.blocks.push_back(PageBreak{.section = true});
    // An empty paragraph straight after a section break has to survive the round trip as a block
    // of its own.
    document.blocks.push_back(TextParagraph(""));
    document.blocks.push_back(TextParagraph("End 😀", Align::Center));
    return document;
}

// Variables from a map; indexed answers from "name#current/last" entries. Records the order of
// the questions.
class MapVariables : public TemplateVariables {
public:
    explicit MapVariables(std::map<std::string, std::string> values) : values_(std::move(values)) {}
    std::optional<std::string> Value(const std::string& name) override {
        asked.push_back(name);
        const auto found = values_.find(name);
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    std::optional<std::string> IndexedValue(const std::string& name, int32_t current, int32_t last) override {
        // The second of three repetitions looks for a key such as "QV_BAY#2/3".
        const auto found = values_.find(name + "#" + std::to_string(current) + "/" + std::to_string(last));
        if (found == values_.end()) return std::nullopt;
        return found->second;
    }
    // Filled by Value alone; names answered by IndexedValue don't appear here.
    std::vector<std::string> asked;

private:
    std::map<std::string, std::string> values_;
};

Document Paragraphs(const std::vector<std::string>& texts) {
    Document document;
    for (const auto& text : texts) document.blocks.push_back(TextParagraph(text));
    return document;
}

// Tables, pictures and breaks are skipped, so positions in this list can differ from those in
// document.blocks.
std::vector<std::string> Texts(const Document& document) {
    std::vector<std::string> texts;
    for (const Block& block : document.blocks) {
        if (const auto* paragraph = std::get_if<Paragraph>(&block)) texts.push_back(paragraph->Text());
    }
    return texts;
}

}  // namespace

TEST(RtfTest, AWrittenDocumentReadsBackTheSame) {
    const Document document = SampleDocument();
    const std::string rtf = WriteRtf(document);
    // Looks for these two byte values. The sample's dash is E2 80 93 in UTF-8, so text passed
    // through unescaped would be caught.
    EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "rich text is 7-bit";
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fswiss Liberation Sans{\\*\\falt Arial};}}"), std::string::npos) << "the note's font";
    // Comparing whole documents covers alignment, styles, fields and the table as well as the
    // text.
    EXPECT_EQ(ReadRtf(rtf), document);
}

TEST(RtfTest, ReadsWhatOtherWordProcessorsWrite) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Times;}}{\\colortbl;\\red0\\green0\\blue0;}\n"
        "{\\*\\generator Writer;}{\\info{\\title Secret}}{\\header Header text\\par}\n"
        "\\pard\\qc\\b Caf\\'e9 \\ldblquote x\\rdblquote\\b0  and \\u8364? euro\\par\n"
        "\\pard{\\*\\unknowndest ignored}plain\\line next\\par\n"
        "{\\pict\\wmetafile8\\picw10\\pich10 0102}\\par\n"
        "\\pard\\intbl a\\cell b\\cell\\row\n"
        "\\pard after\\par}";
    // The input mixes a code page character, named quotes, a Unicode escape with its "?" fallback,
    // and groups whose text must not reach the document: generator, title, header and an unknown
    // destination.
    const Document document = ReadRtf(rtf);
    // The two blanks after \b0 give one blank in the text, as the first ends the control word. The
    // table's cells are missing here because Texts skips tables.
    EXPECT_EQ(Texts(document),
              (std::vector<std::string>{"Café “x” and € euro", "plain\nnext", "[A picture in a format other than PNG is left out]", "after"}));
    const auto& first = std::get<Paragraph>(document.blocks[0]);
    EXPECT_EQ(first.align, Align::Center);
    // Bold starts before "Café" and ends at \b0, so the first run is bold and the last is not.
    EXPECT_TRUE(first.runs[0].bold);
    EXPECT_FALSE(first.runs.back().bold);
    // Two paragraphs and the notice that replaces the metafile picture come first, which puts the
    // table at index 3.
    const auto& table = std::get<Table>(document.blocks[3]);
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0][1].Text(), "b");
}

TEST(RtfTest, TextThatIsNoRichTextOrDoesNotBalanceIsRefused) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {{"plain text", "Not a rich-text file"},
                 {"{\\rtf1 open {\\b group\\par}", "ends inside a group"},
                 {"{\\rtf1 x}}", ""},  // text after the closing brace is left alone
                 {"{\\rtf1 \\'4", "cut short"},
                 {"{\\rtf1 \\'zz}", "not hexadecimal"}};
    for (const auto& c : cases) {
        // An empty message marks input that must be read without an error.
        if (*c.message == '\0') {
            EXPECT_NO_THROW(ReadRtf(c.text));
            continue;
        }
        try {
            ReadRtf(c.text);
            // Reached when nothing was thrown. An exception of another type isn't caught here and
            // fails the test as well.
            ADD_FAILURE() << c.text;
        } catch (const ReportError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

TEST(HtmlTest, HoldsTheTextsTheTableAndTheEmbeddedPicture) {
    // The angle brackets in the title check that it is escaped, as the expected &lt;1&gt; below
    // shows.
    const std::string html = WriteHtml(SampleDocument(), "Note <1>");
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    EXPECT_NE(html.find("body { font-family: \"Liberation Sans\", Arial, sans-serif;"), std::string::npos) << "the note's font";
    EXPECT_NE(html.find("<title>Note &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<h1>Note de calcul – été</h1>"), std::string::npos);
    EXPECT_NE(html.find("<strong>bold</strong>"), std::string::npos);
    EXPECT_NE(html.find("<em><span style=\"font-size: 14pt\"> italic 14</span></em>"), std::string::npos);
    EXPECT_NE(html.find("tab<br>line"), std::string::npos);
    // Cells keep their alignment: right by the style sheet, others by their own style.
    EXPECT_NE(html.find("<tr><th style=\"text-align: left\">Node</th><th>FX</th></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td style=\"text-align: left\">1</td><td>-12.5</td></tr>"), std::string::npos) << html;
    // The picture is expected inside the page as a data URL, so the HTML needs no file beside it.
    EXPECT_NE(html.find("width=\"200\" height=\"100\" src=\"data:image/png;base64," + EncodeBase64(kPixelPng)), std::string::npos);
    EXPECT_NE(html.find("class=\"page-break\""), std::string::npos);
}

// A picture packed when asked: never before an output asks, once for all its copies, and what
// the writers write is what it packs into.
TEST(NotePictureTest, IsPackedOnceWhenAnOutputFirstAsksForItsBytes) {
    int packed = 0;
    // The function counts its calls and then returns the bytes, so packed shows how often the work
    // was done.
    const Picture picture = Picture::PackedWhenAsked([&] { return ++packed, kPixelPng; }, 200, 100);
    Document document;
    document.blocks.push_back(picture);
    // Copied before any bytes were asked for, so the copy can't simply have inherited finished
    // ones.
    const Document copy = document;
    EXPECT_EQ(packed, 0);
    const std::string html = WriteHtml(copy, "");
    const std::string rtf = WriteRtf(document);
    // The HTML came from the copy and the rich text from the original, yet one packing served
    // both.
    EXPECT_EQ(packed, 1);
    EXPECT_NE(html.find("src=\"data:image/png;base64," + EncodeBase64(kPixelPng)), std::string::npos);
    // Read back, the picture must equal one built directly from the same bytes and size.
    EXPECT_EQ(ReadRtf(rtf), (Document{{Picture(kPixelPng, 200, 100)}}));
}

TEST(Base64Test, RoundTripsEveryLength) {
    // Lengths 0 to 4 cover the three possible remainders of a division by 3, and so Base64 endings
    // with no, one and two padding signs. The last text starts with a zero byte, hence the
    // explicit length.
    for (const std::string& bytes : std::vector<std::string>{"", "a", "ab", "abc", "abcd", std::string("\0\xff\x10", 3)}) {
        EXPECT_EQ(DecodeBase64(EncodeBase64(bytes)), bytes);
    }
    // A fixed result is needed too, because a round trip would still pass if both directions
    // shared the same mistake.
    EXPECT_EQ(EncodeBase64("Man"), "TWFu");
    EXPECT_THROW(DecodeBase64("TW*u"), ReportError);
}

// Each case gives the paragraphs of a fragment and the paragraphs expected from it. Inline
// sections keep their paragraph, so two false conditions beside "shown" still leave one text,
// while tags standing alone vanish with their paragraphs.
TEST(TemplateTest, VariablesConditionsAndRepetitions) {
    const struct {
        std::vector<std::string> fragment;
        std::vector<std::string> expected;
    } cases[] = {
        {{"Title {{QV_TITLE}}, {{QV_MISSING}}."}, {"Title Hall, QV_MISSING."}},
        {{"{{#if QV_ONE}}shown{{/if}}{{#if QV_ZERO}}hidden{{/if}}{{#if QV_MISSING}}hidden{{/if}}"}, {"shown"}},
        {{"{{#repeat QV_THREE}}[{{QV_BAY}}]{{/repeat}}"}, {"[b1][b2][b3]"}},
        {{"{{#repeat QV_THREE-1}}x{{/repeat}}", "{{#repeat QV_THREE+2}}y{{/repeat}}"}, {"xx", "yyyyy"}},
        {{"{{#repeat QV_KNOWN+1}}z{{/repeat}}"}, {"zz"}},  // the whole expression is a variable
        {{"{{#repeat QV_MISSING}}never{{/repeat}}|{{#repeat QV_TITLE}}never{{/repeat}}"}, {"|"}},
        {{"before", "{{#repeat QV_THREE}}", "bay {{QV_BAY}}", "{{#if QV_ONE}}", "kept", "{{/if}}", "{{/repeat}}", "after"},
         {"before", "bay b1", "kept", "bay b2", "kept", "bay b3", "kept", "after"}},
        {{"{{ unterminated"}, {"{{ unterminated"}},
    };
    for (const auto& c : cases) {
        // QV_THREE has a leading blank to check that numbers are trimmed. QV_KNOWN has no entry of
        // its own, so "zz" can come only from asking the whole expression. QV_BAY has indexed
        // answers for a total of 3 and nothing else.
        MapVariables variables({{"QV_TITLE", "Hall"}, {"QV_ONE", "1"}, {"QV_ZERO", "0"}, {"QV_THREE", " 3"},
                                {"QV_KNOWN+1", "2"}, {"QV_BAY#1/3", "b1"}, {"QV_BAY#2/3", "b2"}, {"QV_BAY#3/3", "b3"}});
        // The fragment's first paragraph is printed on failure to tell which case it was.
        EXPECT_EQ(Texts(EvaluateTemplate(Paragraphs(c.fragment), variables, "f")), c.expected) << c.fragment.front();
    }
}

TEST(TemplateTest, VariablesAreAskedInTextOrderAndKeepTheirRunStyle) {
    MapVariables variables({{"A", "1"}, {"B", "bee"}});
    Paragraph paragraph;
    // Run is qualified because a test body is a member of a class derived from testing::Test,
    // whose own Run member would be found first.
    paragraph.runs = {report::Run{"x {{A}} "}, report::Run{"{{B}}", true}, report::Run{" {{C}}"}};
    Document fragment;
    fragment.blocks.push_back(paragraph);
    const Document out = EvaluateTemplate(fragment, variables, "f");
    // C has no entry but is still asked, and stands in the list after A and B.
    EXPECT_EQ(variables.asked, (std::vector<std::string>{"A", "B", "C"}));
    const auto& runs = std::get<Paragraph>(out.blocks[0]).runs;
    // Six pieces become three runs: "x ", "1" and " " join as "x 1 ", the bold "bee" stays alone,
    // and the blank joins with the name of the unknown C.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1], (report::Run{"bee", true}));
    EXPECT_EQ(runs[2].text, " C");
}

TEST(TemplateTest, UnbalancedSectionsNameTheFragmentAndLine) {
    const struct {
        std::vector<std::string> fragment;
        const char* message;
    } cases[] = {
        {{"a", "{{#if X}}", "b"}, "Fragment ac1_bays: {{#if}} at line 2 is never closed"},
        {{"a", "b {{/repeat}}"}, "Fragment ac1_bays: {{/repeat}} without its opening tag at line 2"},
        {{"{{#if X}}", "{{/repeat}}"}, "{{/repeat}} without its opening tag at line 2"},
        {{"{{#repeat BIG}}x{{/repeat}}"}, "more than 10000"},
    };
    for (const auto& c : cases) {
        // 1000000 exceeds kMaxRepetitions, so the last case must fail on the count before any
        // repetition runs.
        MapVariables variables(std::map<std::string, std::string>{{"BIG", "1000000"}});
        try {
            EvaluateTemplate(Paragraphs(c.fragment), variables, "ac1_bays");
            ADD_FAILURE() << c.message;
        } catch (const ReportError& error) {
            // The message is searched for the expected part, so a case may leave out the
            // fragment's name.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}
