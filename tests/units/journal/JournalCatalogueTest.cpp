/*
 * Builds the journal's data over a scratch folder and looks up feelings by tag and narrations by
 * sticker name. The first test switches the game's locale on the same data and follows the names
 * and joined clips as they change order and come back. The second covers sticker names that have a
 * narration and names that must throw.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Error.h"
#include "support/ScratchFolder.h"
#include "units/support/KitStage.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "velbric/assets/Audio.h"

namespace {

using units::unit4::journal::JournalExtendedData;

class JournalCatalogueTest : public kit_testing::KitStage {
protected:
    testing_support::ScratchFolder folder{"journal"};
};

TEST_F(JournalCatalogueTest, FeelingsComeInTheTagsOrderWithTheirNamesAndTheirPairsFollowTheLanguage)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    ASSERT_EQ(data->feelings().size(), 14U);
    EXPECT_EQ(data->feelings().front().tag(), "angry");
    EXPECT_EQ(data->feelings().back().tag(), "worried");
    auto* embarrassed = data->getFeeling("embarrassed");
    ASSERT_NE(embarrassed, nullptr);
    EXPECT_EQ(embarrassed->text1(), "Embarrassed");
    EXPECT_EQ(embarrassed->text2(), "Avergonzado");
    EXPECT_EQ(embarrassed->mvo1()->id(), "mvo_embarrased_en") << "the file's spelling";
    EXPECT_EQ(embarrassed->fc1()->id(), "vo_fc_thisisembarassed");
    EXPECT_EQ(data->getFeeling("hungry"), nullptr);
    EXPECT_FALSE(embarrassed->page().exists());

    // Kept across the locale change: the comparisons are by identity, so Spanish must give another
    // joined clip and the return to English this one again.
    const auto& english = embarrassed->mvo12();
    game->setLocale("es");
    EXPECT_EQ(embarrassed->text1(), "Avergonzado");
    EXPECT_EQ(embarrassed->mvo1()->id(), "mvo_embarrased_es");
    EXPECT_EQ(embarrassed->cvo2()->id(), "cvo_embarrassed_en");
    EXPECT_NE(embarrassed->mvo12(), english) << "the Spanish-first pair";
    // Half a second separates the two names: clips of 1 s and 1.2 s would join into 2.7 s.
    EXPECT_NEAR(embarrassed->mvo12()->duration(),
                embarrassed->mvo1()->duration() + 0.5 + embarrassed->mvo2()->duration(), 0.01);
    EXPECT_NEAR(embarrassed->vo12()->duration(), embarrassed->vo1()->duration() + embarrassed->vo2()->duration(), 0.01)
        << "the narrator's names follow one another without a pause";
    game->setLocale("en");
    EXPECT_EQ(embarrassed->mvo12(), english);
}

TEST_F(JournalCatalogueTest, EachStickerHasItsNarrationAndANameOfNoStickerFails)
{
    auto data = base::make<JournalExtendedData>(std::nullopt, true, folder.path().string());
    struct Case {
        const char* sticker;
        const char* narration;
    };
    for (const Case& c :
         {Case{"sticker_angry_01", "vo_ft_st_fightingovertoy"}, Case{"sticker_kind_04", "vo_ft_st_helpingfriendshurt"},
          Case{"sticker_embarrassed_03", "vo_ft_st_spillingfood"}, Case{"sticker_worried_04", "vo_ft_st_losingtoy"}}) {
        EXPECT_EQ(data->getStickerAudio(c.sticker)->id(), c.narration) << c.sticker;
    }
    // Near misses: feelings without stickers, a number out of range, the bare prefix, a name
    // without the prefix and an empty name.
    for (const char* none : {"sticker_grouchy_01", "sticker_shy_02", "sticker_happy_05", "sticker_", "happy_01", ""}) {
        try {
            (void)data->getStickerAudio(none);
            // Reached only when nothing was thrown; it is non-fatal, so the remaining names are
            // still tried.
            ADD_FAILURE() << none;
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find("sticker audio not found"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
