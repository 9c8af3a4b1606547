/*
 * Renders guides to PDF with renderGuide and reads the files back in two ways. The raw bytes show
 * the header, the number of pages and whether a second render is identical; Poppler gives the text
 * of each page, to see which blocks ended up together. The duration of a rendered guide is
 * expected to hold its page count.
 */
#include <poppler.h>

#include <fstream>
#include <sstream>

#include "MediaTesting.h"

using namespace content::media;

namespace {

class GuideTest : public media_testing::MediaTest {
protected:
    void SetUp() override
    {
        // The cast and kit pictures named in the guides are in the repository's data, so this
        // replaces the empty folder the base has just set.
        MediaTest::SetUp();
        options.dataDir = repoData();
    }
};

std::string bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    // A file that can't be opened gives an empty string, so the expectations on its contents fail
    // instead of the helper.
    s << in.rdbuf();
    return s.str();
}

int pageCount(const std::string& pdf)
{
    int pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the node of the page tree, so those hits
    // are skipped: a file with one of each counts as one page. This works only while the page
    // objects stand uncompressed in the file.
    for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
        if (pdf.compare(at, 12, "/Type /Pages") != 0) {
            ++pages;
        }
    }
    return pages;
}

TEST_F(GuideTest, BothLanguagesMakePagesThatFlowOnAndRepeatByteForByte)
{
    for (Language language : {Language::En, Language::Es}) {
        bool en = language == Language::En;
        Guide guide{.id = "guide", .language = language, .accent = "#4fc3b0"};
        guide.blocks = {
            {GuideBlock::Kind::Title, en ? "Playing together" : "Jugamos juntos", ""},
            {GuideBlock::Kind::Paragraph,
             en ? "Sit beside your child and <b>listen</b>." : "Siéntese junto a su hijo y <b>escuche</b>.", ""},
            {GuideBlock::Kind::Picture, "", "cast:mippo:wave:excited"},
            {GuideBlock::Kind::Picture, "", "kit/hand.svg"},
            {GuideBlock::Kind::Bullet, en ? "Name the colours you see." : "Nombren los colores que ven.", ""}};
        RenderedFile one = renderGuide(guide, options);
        std::string pdf = bytes(one.file);
        EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
        EXPECT_EQ(one.duration, 1);
        EXPECT_EQ(pageCount(pdf), 1);
        // Empties the cache so that the second call has to render again and can't hand back the
        // first file. The first file's bytes are already held in pdf.
        std::filesystem::remove_all(options.cacheDir);
        EXPECT_EQ(bytes(renderGuide(guide, options).file), pdf);

        // Each paragraph starts with one unbroken word of 300 letters, and thirty of them must run
        // past the first page.
        for (int i = 0; i < 30; ++i) {
            guide.blocks.push_back({GuideBlock::Kind::Paragraph, std::string(300, 'a') + " end", ""});
        }
        RenderedFile longer = renderGuide(guide, options);
        EXPECT_GE(longer.duration, 2);
        EXPECT_EQ(pageCount(bytes(longer.file)), static_cast<int>(longer.duration));
    }
}

/// The text of each page.
std::vector<std::string> pageTexts(const std::filesystem::path& pdf)
{
    std::vector<std::string> out;
    GError* error = nullptr;
    const std::string uri = "file://" + std::filesystem::absolute(pdf).string();
    PopplerDocument* document = poppler_document_new_from_file(uri.c_str(), nullptr, &error);
    // Records the failure and returns no pages; the caller's ASSERT_FALSE then stops the test.
    if (document == nullptr) {
        ADD_FAILURE() << (error != nullptr ? error->message : "no document");
        g_clear_error(&error);
        return out;
    }
    for (int i = 0; i < poppler_document_get_n_pages(document); ++i) {
        PopplerPage* page = poppler_document_get_page(document, i);
        // The text is a fresh allocation and the page a new reference, so both are released on
        // each turn, and the document after the last page.
        char* text = poppler_page_get_text(page);
        out.emplace_back(text != nullptr ? text : "");
        g_free(text);
        g_object_unref(page);
    }
    g_object_unref(document);
    return out;
}

TEST_F(GuideTest, AHeadingGoesOverToTheNextPageWithWhatFollowsIt)
{
    // Longer and longer paragraphs bring the heading down to every place near the foot of the page.
    int movedOver = 0;
    // Fourteen lengths, from 120 to 198 words. The filler is used twice, so each step puts 12 more
    // words above the heading.
    for (int words = 120; words < 200; words += 6) {
        Guide guide{.id = "orphans", .language = Language::En};
        std::string filler;
        for (int i = 0; i < words; ++i) {
            filler += "playing ";
        }
        guide.blocks = {{GuideBlock::Kind::Paragraph, filler, ""},
                        {GuideBlock::Kind::Paragraph, filler, ""},
                        {GuideBlock::Kind::Heading, "Things to try", ""},
                        {GuideBlock::Kind::Paragraph, "Sing the song together at bath time.", ""}};
        auto pages = pageTexts(renderGuide(guide, options).file);
        ASSERT_FALSE(pages.empty());
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (pages[p].find("Things to try") != std::string::npos) {
                EXPECT_NE(pages[p].find("Sing the song"), std::string::npos) << words << " words: page " << p + 1;
                // Counts the headings found on any page after the first.
                movedOver += p > 0 ? 1 : 0;
            }
        }
    }
    // If the heading had stayed on the first page at every length, the check in the loop would
    // have shown nothing about page breaks.
    EXPECT_GT(movedOver, 0) << "some heading reached the foot of the first page";
}

TEST_F(GuideTest, BadMarkupColoursAndPicturesAreErrors)
{
    Guide broken{.id = "g", .blocks = {{GuideBlock::Kind::Paragraph, "<b>open", ""}}};
    EXPECT_THROW(renderGuide(broken, options), MediaError);
    // With no blocks in the guide, only the accent is left to be refused.
    Guide pale{.id = "g", .accent = "teal", .blocks = {}};
    EXPECT_THROW(renderGuide(pale, options), MediaError);
    Guide lost{.id = "g", .blocks = {{GuideBlock::Kind::Picture, "", "kit/none.svg"}}};
    EXPECT_THROW(renderGuide(lost, options), MediaError);
    Guide stranger{.id = "g", .blocks = {{GuideBlock::Kind::Picture, "", "cast:unicorn"}}};
    EXPECT_THROW(renderGuide(stranger, options), MediaError);
    // is_empty throws when the folder doesn't exist, so this also needs the refused renders to
    // have got as far as making it.
    EXPECT_TRUE(std::filesystem::is_empty(options.cacheDir / "guide")) << "a refused guide leaves no file behind";
}

}  // namespace
