#include <fstream>
#include <sstream>

#include "MediaTesting.h"

using namespace content::media;

namespace {

class GuideTest : public media_testing::MediaTest {
protected:
    void SetUp() override
    {
        MediaTest::SetUp();
        options.dataDir = repoData();
    }
};

std::string bytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

int pageCount(const std::string& pdf)
{
    int pages = 0;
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
        std::filesystem::remove_all(options.cacheDir);
        EXPECT_EQ(bytes(renderGuide(guide, options).file), pdf);

        for (int i = 0; i < 30; ++i) {
            guide.blocks.push_back({GuideBlock::Kind::Paragraph, std::string(300, 'a') + " end", ""});
        }
        RenderedFile longer = renderGuide(guide, options);
        EXPECT_GE(longer.duration, 2);
        EXPECT_EQ(pageCount(bytes(longer.file)), static_cast<int>(longer.duration));
    }
}

TEST_F(GuideTest, BadMarkupColoursAndPicturesAreErrors)
{
    Guide broken{.id = "g", .blocks = {{GuideBlock::Kind::Paragraph, "<b>open", ""}}};
    EXPECT_THROW(renderGuide(broken, options), MediaError);
    Guide pale{.id = "g", .accent = "teal", .blocks = {}};
    EXPECT_THROW(renderGuide(pale, options), MediaError);
    Guide lost{.id = "g", .blocks = {{GuideBlock::Kind::Picture, "", "kit/none.svg"}}};
    EXPECT_THROW(renderGuide(lost, options), MediaError);
    Guide stranger{.id = "g", .blocks = {{GuideBlock::Kind::Picture, "", "cast:unicorn"}}};
    EXPECT_THROW(renderGuide(stranger, options), MediaError);
    EXPECT_TRUE(std::filesystem::is_empty(options.cacheDir / "guide")) << "a refused guide leaves no file behind";
}

}  // namespace
