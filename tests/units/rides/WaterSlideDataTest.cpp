/*
 * Checks the water slide's content file against what the game relies on: table sizes and
 * positions, the word tags that lead to voice lines, the raft splits drawn on the cards, and the
 * node trees of its screens. Each test makes its own data object, reads it through position
 * constants, named accessors or lookups by tag and id, and disposes it at its end. The second and
 * third tests rest on the same rule, that a raft seats one to five martians, and recompute the
 * expected entries from it instead of listing them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit12/rides/waterslide/WaterSlideData.h"
#include "units/unit12/rides/waterslide/WaterSlideDataLayouts.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit12::rides::waterslide::WaterSlideData;
using velbric::assets::AudioType;

using testing_support::At;
using testing_support::expectAt;
using testing_support::expectTagsAt;
using testing_support::OpenTables;

// Adds nothing to KitStage; it only gives these tests their own suite name.
class WaterSlideDataTest : public kit_testing::KitStage {};

/// The words a card reports for one to five martians in a raft.
constexpr std::array<std::string_view, 6> kWords{"", "uno", "dos", "tres", "cuatro", "cinco"};

// The constants are plain positions, so an entry added or dropped midway shifts each one after it.
// The sizes catch a changed count, and the sampled entries catch a shift or a swap that leaves the
// count alone.
TEST_F(WaterSlideDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    // OpenTables lets this test read the underscored tables directly. The tests below use the
    // plain class and its public calls.
    auto data = base::make<OpenTables<WaterSlideData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit12/data/rides/waterslide/waterslide.dat");
    EXPECT_EQ(data->_strings.size(), 1u);
    // The count fits four buttons, five single words and 24 pairs: 4 + 5 + 24 = 33. The pair
    // uno_uno has no place, since it would sort after uno_tres, which is already last at 32.
    EXPECT_EQ(data->_tags.size(), 33u);
    EXPECT_EQ(data->_atlases.size(), 2u);
    EXPECT_EQ(data->_animations.size(), 62u);
    EXPECT_EQ(data->_sequences.size(), 1u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    EXPECT_EQ(data->_videos.size(), 0u);
    EXPECT_EQ(data->_audios.size(), 107u);
    EXPECT_EQ(data->_references.size(), 2u);
    EXPECT_EQ(data->_layouts.size(), 3u);

    // The tags stand sorted byte by byte: the level buttons first, the pairs after their first word.
    expectTagsAt(data->_tags, std::array{
                                  At{0, 0, "btn_0"},
                                  At{0, 3, "btn_3"},
                                  At{0, 4, "cinco"},
                                  At{0, 5, "cinco_cinco"},
                                  At{0, 21, "dos_uno"},
                                  At{0, 28, "uno"},
                                  At{0, 32, "uno_tres"},
                              });
    EXPECT_EQ(data->tag_btn_0(), std::string(WaterSlideData::TAG_BTN_0));
    EXPECT_EQ(data->tag_uno_tres(), std::string("uno_tres"));

    // The ends of each run of similar entries, where a missing or misplaced one would show.
    expectAt(data->_animations, std::array{
                                    At{WaterSlideData::ANIMATION__DOCK_BOATS, 0, "_dock_boats"},
                                    At{WaterSlideData::ANIMATION_BIG_NUMBER_0, 3, "big_number_0"},
                                    At{WaterSlideData::ANIMATION_BIG_NUMBER_9, 12, "big_number_9"},
                                    At{WaterSlideData::ANIMATION_BOAT_01, 13, "boat_01"},
                                    At{WaterSlideData::ANIMATION_BOAT_05, 17, "boat_05"},
                                    At{WaterSlideData::ANIMATION_OKKI_CELEBRATION_01, 27, "okki_celebration_01"},
                                    At{WaterSlideData::ANIMATION_IMG_2D_PHOTO_FAIL_01, 36, "img_2d_photo_fail_01"},
                                    At{WaterSlideData::ANIMATION_IMG_2D_PHOTO_FAIL_09, 44, "img_2d_photo_fail_09"},
                                    At{WaterSlideData::ANIMATION_INTERFACE_BOAT_01, 46, "interface_boat_01"},
                                    At{WaterSlideData::ANIMATION_INTERFACE_BOAT_05, 50, "interface_boat_05"},
                                    At{WaterSlideData::ANIMATION_WATERSLIDE_FALLSIDE, 61, "waterslide_fallside"},
                                });
    // Positions 3 to 25 hold the 23 pair lines: 5 x 5 ordered pairs less 1and1 and 5and5. That is
    // why the run starts at 1and2 and ends at 5and4.
    expectAt(data->_audios,
             std::array{
                 At{WaterSlideData::AUDIO_MUSIC_ACIERTOTOBOGANACUATICO, 0, "music_aciertotoboganacuatico"},
                 At{WaterSlideData::AUDIO_MUSIC_TOBOGANACUATICO, 2, "music_toboganacuatico"},
                 At{WaterSlideData::AUDIO_MVO_EX46_1AND2, 3, "mvo_ex46_1and2"},
                 At{WaterSlideData::AUDIO_MVO_EX46_5AND4, 25, "mvo_ex46_5and4"},
                 At{WaterSlideData::AUDIO_SFX_BUTTON, 26, "sfx_button"},
                 At{WaterSlideData::AUDIO_SFX_MARTIANSLAUGHING, 40, "sfx_martianslaughing"},
                 At{WaterSlideData::AUDIO_VO_EX10_LEVEL1, 41, "vo_ex10_level1"},
                 At{WaterSlideData::AUDIO_VO_EX_42_MOVEMARTIANSINTOTHERAFTS, 98, "vo_ex_42_movemartiansintotherafts"},
                 At{WaterSlideData::AUDIO_VO_SG2_CHOOSELEVEL1, 106, "vo_sg2_chooselevel1"},
             });
    expectAt(data->_references, std::array{
                                    At{WaterSlideData::REFERENCE_LADDER_1, 0, "ladder_1"},
                                    At{WaterSlideData::REFERENCE_LETTER, 1, "letter"},
                                });
    expectAt(data->_layouts, std::array{
                                 At{WaterSlideData::LAYOUT_WATERSLIDE, 0, "waterslide"},
                                 At{WaterSlideData::LAYOUT_SELECTORLEVELS, 1, "selectorlevels"},
                                 At{WaterSlideData::LAYOUT_BLANK, 2, "blank"},
                             });

    // Okki's five states, in the order the game numbers them.
    const auto& okki = data->sequence_pulpo()->states();
    // Stops the test on a wrong count, because the lookups below reach up to position 4.
    ASSERT_EQ(okki.size(), 5u);
    EXPECT_EQ(okki.at(WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_3)->id(), "celebration_3");
    // The literal pins the number itself. Reading the state through its constant would still pass
    // if the constant and the file moved together.
    EXPECT_EQ(WaterSlideData::SEQUENCE_PULPO_STATE_CELEBRATION_3, 0);
    EXPECT_EQ(okki.at(WaterSlideData::SEQUENCE_PULPO_STATE_FAIL)->id(), "fail");
    EXPECT_EQ(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING, 4);
    EXPECT_EQ(okki.at(WaterSlideData::SEQUENCE_PULPO_STATE_WAITING)->id(), "waiting");
    data->dispose();
}

// Builds the tag from words and the expected id from digits, so the two namings are checked
// against each other: a = 2 and b = 1 give the tag dos_uno and the id mvo_ex46_2and1. Order
// counts, as uno_dos must lead to 1and2.
TEST_F(WaterSlideDataTest, EverySplitOfThreeToNineFindsItsPairLineByTheCardsWords)
{
    auto data = base::make<WaterSlideData>();
    for (std::size_t a = 1; a <= 5; ++a) {
        for (std::size_t b = 1; b <= 5; ++b) {
            const std::string tag = std::string(kWords[a]) + "_" + std::string(kWords[b]);
            auto line = base::cast<velbric::assets::Audio>(data->getAudioByTag(tag));
            // Only 1 + 1 makes 2 and only 5 + 5 makes 10, so these two pairs are the whole
            // exception. The tag cinco_cinco does stand in the tag table, so a tag alone does not
            // promise a voice line.
            if (a + b == 2 || a + b == 10) {
                EXPECT_FALSE(line) << tag;  // no card of 3 to 9 martians splits so
                continue;
            }
            // The next two lines read through the reference, so an empty one must end the test
            // here.
            ASSERT_TRUE(line) << tag;
            EXPECT_EQ(line->id(), "mvo_ex46_" + std::to_string(a) + "and" + std::to_string(b)) << tag;
            EXPECT_EQ(line->type(), AudioType::VOICE) << tag;
        }
    }
    // The named accessor and the tag lookup must lead to the same audio.
    EXPECT_EQ(data->audio_mvo_ex46_2and1(), base::cast<velbric::assets::Audio>(data->getAudioByTag("dos_uno")));
    data->dispose();
}

// Walks a card from its boats group to boat_<total>, then to option_<k>, whose children a and b
// show the raft pictures for the two parts of the split.
TEST_F(WaterSlideDataTest, ACardOffersEachSplitOfItsTotalIntoTwoRaftsOfOneToFive)
{
    auto data = base::make<WaterSlideData>();
    auto card = data->reference_letter();
    ASSERT_TRUE(card);
    auto boats = base::cast<velbric::core::NodeGroup>(card->getNodeById("boats"));
    ASSERT_TRUE(boats);
    EXPECT_TRUE(base::cast<velbric::ui::AnimationNode>(card->getNodeById("docks")));
    // Gives an empty string for a node that is no picture or has no animation, so a broken card
    // fails as a readable mismatch instead of a null access.
    auto shows = [](const base::Ref<velbric::core::Node>& node) -> std::string {
        auto picture = base::cast<velbric::ui::AnimationNode>(node);
        return picture && picture->animation() != nullptr ? picture->animation()->id() : "";
    };
    for (int total = 2; total <= 10; ++total) {
        auto group = base::cast<velbric::core::NodeGroup>(boats->getNodeById("boat_" + std::to_string(total)));
        ASSERT_TRUE(group) << total;
        // The other raft takes at most five, so the first needs at least total - 5, and each needs
        // at least one. For 7, low is 2 and high is 5, giving four options: 2+5, 3+4, 4+3 and 5+2.
        const int low = std::max(1, total - 5);
        const int high = std::min(5, total - 1);
        EXPECT_EQ(group->nodeCount(), high - low + 1) << total;
        for (int a = low; a <= high; ++a) {
            // Options are numbered from 1 whatever the low end is: for a total of 7, a = 2 is
            // option_1 and a = 5 is option_4.
            auto option =
                base::cast<velbric::core::NodeGroup>(group->getNodeById("option_" + std::to_string(a - low + 1)));
            ASSERT_TRUE(option) << total << " option " << a - low + 1;
            EXPECT_EQ(shows(option->getNodeById("a")), "interface_boat_0" + std::to_string(a)) << total;
            EXPECT_EQ(shows(option->getNodeById("b")), "interface_boat_0" + std::to_string(total - a)) << total;
        }
    }
    // A total of 1 cannot fill two rafts, and the range above would give no option for it (low 1,
    // high 0). Its group still holds one child, so it is checked apart from the loop.
    auto one = base::cast<velbric::core::NodeGroup>(boats->getNodeById("boat_1"));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->nodeCount(), 1);
    data->dispose();
}

// Sets apart what is built anew on each call, the layout and the splash animation, from what is
// shared, the sound. It then looks up the pieces of the screen by accessor and by id, so a renamed
// node shows here.
TEST_F(WaterSlideDataTest, TheSlideScreenIsAFreshTreeEachTimeWithThePiecesTheGameDrives)
{
    auto data = base::make<WaterSlideData>();
    auto one = data->layout_waterslide();
    auto two = data->layout_waterslide();
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_NE(one.get(), two.get());
    // Moving a card in one tree must leave the other at the position the layout gives it, which
    // proves that the nodes below the root are separate too.
    one->letter_2()->setX(100);
    EXPECT_FLOAT_EQ(two->letter_2()->x(), 876);
    EXPECT_EQ(data->audio_sfx_camerashutter(), data->audio_sfx_camerashutter());
    EXPECT_EQ(data->audio_music_toboganacuatico()->type(), AudioType::MUSIC);
    // Unlike the sound above, each call must give a different animation object.
    EXPECT_NE(data->animation_splash_water_fx(), data->animation_splash_water_fx());

    for (const auto& node : {two->letter_1(), two->letter_2(), two->letter_3()}) {
        auto card = base::cast<velbric::core::NodeGroup>(node);
        ASSERT_TRUE(card);
        EXPECT_TRUE(card->getNodeById("boats"));
        EXPECT_TRUE(card->getNodeById("docks"));
    }
    auto ladder = base::cast<velbric::core::NodeGroup>(two->ladder_1());
    ASSERT_TRUE(ladder);
    for (int n = 1; n <= 8; ++n) {
        EXPECT_TRUE(base::cast<velbric::ui::AnimationNode>(ladder->getNodeById("green_" + std::to_string(n)))) << n;
    }
    // Each raft has five seats, each with the martian who sits there.
    for (const auto& raft : {base::cast<velbric::core::NodeGroup>(two->boat()->boat_1()),
                             base::cast<velbric::core::NodeGroup>(two->boat()->boat_2())}) {
        ASSERT_TRUE(raft);
        // Each seat is reached step by step, g_boat_<seat>, then aliens, then alien, and the
        // asserts stop the test before a missing group is used for the next lookup.
        for (int seat = 1; seat <= 5; ++seat) {
            auto place = raft->byId<velbric::core::NodeGroup>("g_boat_" + std::to_string(seat));
            ASSERT_TRUE(place) << seat;
            auto aliens = place->byId<velbric::core::NodeGroup>("aliens");
            ASSERT_TRUE(aliens) << seat;
            EXPECT_TRUE(aliens->byId<velbric::ui::AnimationNode>("alien")) << seat;
        }
    }
    for (int n = 1; n <= 9; ++n) {
        EXPECT_TRUE(two->photos()->getNodeById("photo_" + std::to_string(n))) << n;
    }
    EXPECT_TRUE(two->semaphore()->btn_semaphore());
    EXPECT_TRUE(two->semaphore()->btn_semaphore_tutorial());
    EXPECT_TRUE(two->animationfail()->splash_water_fx());
    EXPECT_TRUE(two->animationfail()->green_alien_falling());
    EXPECT_TRUE(two->pulpo());
    EXPECT_TRUE(two->txt());

    // The level selection's four buttons are found by their tags.
    auto levels = data->layout_selectorlevels();
    // The play tests pick a level by the tag btn_<level>, so the tags must stay on nodes that are
    // real buttons; a picture with the same tag fails the cast.
    for (std::string_view tag : {"btn_0", "btn_1", "btn_2", "btn_3"}) {
        EXPECT_TRUE(base::cast<velbric::ui::Button>(levels->getNodeByTag(std::string(tag)))) << tag;
    }
    EXPECT_TRUE(data->layout_blank());
    data->dispose();
}

}  // namespace
