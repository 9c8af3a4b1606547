/*
 * Opens the journal's content file and checks that its tables agree with the constants and
 * accessors on order, names and counts. It then fetches assets through the accessors to see which
 * are shared and which are copied, and looks inside the trees for nodes by id or tag. The last
 * test changes the locale on data already in use and compares what was fetched before with what
 * comes after.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "support/SceneTables.h"
#include "units/support/KitStage.h"
#include "units/unit4/journal/JournalData.h"
#include "units/unit4/journal/TriggerBox.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace {

using units::unit4::journal::JournalData;
using velbric::assets::AudioType;

using testing_support::At;
using testing_support::expectAt;
using testing_support::OpenTables;

class JournalDataTest : public kit_testing::KitStage {};

// The order is that of the tag table, compared position by position below, and each name must also
// be the tag of a button in the index layout. A new feeling therefore changes this list, the table
// and the layout together.
constexpr std::array<std::string_view, 14> kFeelings{"angry",   "brave",  "delighted", "embarrassed", "excited",
                                                     "grouchy", "happy",  "kind",      "lonely",      "proud",
                                                     "sad",     "scared", "shy",       "worried"};

TEST_F(JournalDataTest, TheFileHoldsEveryTableAtThePositionsOfItsBindings)
{
    auto data = base::make<OpenTables<JournalData>>();
    EXPECT_EQ(data->file(), std::string(KIDORA_CONTENT_DIR) + "/unit4/data/journal/journal.dat");
    EXPECT_EQ(data->_strings.size(), 28u);
    EXPECT_EQ(data->_atlases.size(), 40u);  // 14 of them Mippo's poses, 12 the feelings' stickers
    // Counts and positions belong together: 173 animations put the last at 172, where
    // vid_okki_looking is expected below, and 281 audios end at 280 with vo_you_try.
    EXPECT_EQ(data->_animations.size(), 173u);
    EXPECT_EQ(data->_sequences.size(), 3u);
    EXPECT_EQ(data->_fonts.size(), 1u);
    EXPECT_EQ(data->_videos.size(), 17u);
    EXPECT_EQ(data->_audios.size(), 281u);
    EXPECT_EQ(data->_references.size(), 5u);
    EXPECT_EQ(data->_layouts.size(), 5u);
    // A fatal check, since the loop below indexes both lists up to the size of kFeelings.
    ASSERT_EQ(data->_tags.size(), kFeelings.size());
    for (std::size_t i = 0; i < kFeelings.size(); ++i) {
        EXPECT_EQ(data->_tags[i], kFeelings[i]);
    }
    EXPECT_EQ(data->tag_angry(), JournalData::TAG_ANGRY);
    // Made a std::string so that text is compared; EXPECT_EQ on two char pointers would compare
    // addresses.
    EXPECT_EQ(std::string(JournalData::TAG_ANGRY), "angry");

    // The ends of each run of similar entries, where a missing or misplaced one would show.
    expectAt(data->_animations,
             std::array{
                 At{JournalData::ANIMATION_BTN_FEELINGINDEX, 0, "btn_feelingindex"},
                 At{JournalData::ANIMATION_FIX_BTN_GENERIC_OVER_TAPPED, 12, "fix_btn_generic_over_tapped"},
                 At{JournalData::ANIMATION_HAND, 40, "hand"},
                 At{JournalData::ANIMATION_JP_CELLO, 43, "jp_cello"},
                 At{JournalData::ANIMATION_MG1_FILMSTRIP_BIG, 60, "mg1_filmstrip_big"},
                 At{JournalData::ANIMATION_PB_COUNTDOWN, 90, "pb_countdown"},
                 At{JournalData::ANIMATION_STICKER_ANGRY_01, 108, "sticker_angry_01"},
                 At{JournalData::ANIMATION_STICKER_WORRIED_04, 155, "sticker_worried_04"},
                 At{JournalData::ANIMATION_VID_OKKI_LOOKING, 172, "vid_okki_looking"},
             });
    // With musica_activity at 28, one clip missing among places 0 to 27 would bring it to 27 and
    // fail here, even if cvo_angry_en at 0 still passed.
    expectAt(data->_audios, std::array{
                                At{JournalData::AUDIO_CVO_ANGRY_EN, 0, "cvo_angry_en"},
                                At{JournalData::AUDIO_MUSICA_ACTIVITY, 28, "musica_activity"},
                                At{JournalData::AUDIO_SFX_APPLAUSE_BOMMI, 58, "sfx_applause_bommi"},
                                At{JournalData::AUDIO_VO_ADDED_ALL_PAGES, 72, "vo_added_all_pages"},
                                At{JournalData::AUDIO_VO_FT_ST_BALLOONS, 171, "vo_ft_st_balloons"},
                                At{JournalData::AUDIO_VO_YOU_TRY, 280, "vo_you_try"},
                            });
    expectAt(data->_videos, std::array{
                                At{JournalData::VIDEO_ANGRY, 0, "angry"},
                                At{JournalData::VIDEO_OKKI, 5, "okki"},
                                At{JournalData::VIDEO_MQ, 12, "mq"},
                                At{JournalData::VIDEO_WORRIED, 16, "worried"},
                            });
    expectAt(data->_layouts, std::array{
                                 At{JournalData::LAYOUT_FASTPHOTOS, 0, "fastphotos"},
                                 At{JournalData::LAYOUT_INDEX, 4, "index"},
                             });
    data->dispose();
}

TEST_F(JournalDataTest, SoundsAndAtlasesAreSharedWhileAnimationsAndTreesAreCopies)
{
    auto data = base::make<JournalData>();
    // Two calls must return the same object for a sound and, below, different ones for an
    // animation, so that each caller has its own.
    EXPECT_EQ(data->audio_sfx_beep(), data->audio_sfx_beep());
    EXPECT_EQ(data->audio_musica_activity()->type(), AudioType::MUSIC);
    EXPECT_EQ(data->audio_vo_ft_st_helpingfriendshurt()->type(), AudioType::VOICE);
    EXPECT_NE(data->animation_hand(), data->animation_hand());
    // The 3-2-1 runs on its frames 2, 1 and 0.
    EXPECT_EQ(data->animation_pb_countdown()->frameCount(), 3);

    // Two sticker boxes are two trees of the editor's own class, each with its parts.
    base::Ref<units::unit4::journal::TriggerBox> one = data->reference_trigger_box_sticker();
    base::Ref<units::unit4::journal::TriggerBox> two = data->reference_trigger_box_sticker();
    ASSERT_TRUE(one);
    ASSERT_TRUE(two);
    EXPECT_NE(one->id(), two->id());
    for (const auto& box : {one, two}) {
        // A null cast fails, so this asks both that the part exists and that it is an
        // AnimationNode.
        EXPECT_TRUE(base::cast<velbric::ui::AnimationNode>(box->getNodeById("grid")));
        EXPECT_TRUE(base::cast<velbric::ui::AnimationNode>(box->getNodeById("sticker")));
    }
    base::Ref<units::unit4::journal::TriggerBox> draw = data->reference_trigger_box_draw();
    EXPECT_TRUE(base::cast<velbric::ui::AnimationNode>(draw->getNodeById("fill")));
    // The written type is part of the check: with auto, a binding that returned some other class
    // would still compile.
    base::Ref<velbric::ui::Button> back = data->reference_button_index();
    EXPECT_TRUE(back);

    // The index has a button for every feeling, found by its tag.
    auto index = data->layout_index();
    for (std::string_view feeling : kFeelings) {
        EXPECT_TRUE(base::cast<velbric::ui::Button>(index->getNodeByTag(std::string(feeling)))) << feeling;
    }
    // The pages viewer finds its recording control by its id.
    EXPECT_TRUE(data->layout_journalpages()->getNodeById("mic"));

    const auto& booth = data->sequence_pb_bommi()->states();
    ASSERT_EQ(booth.size(), 10u);
    // The constant picks the state and the id names what was found, so a state moved by one place
    // fails here even though the count is still ten.
    EXPECT_EQ(booth.at(JournalData::SEQUENCE_PB_BOMMI_STATE_BACK_SHOT)->id(), "back_shot");
    EXPECT_EQ(data->sequence_jp_bommi()->states().at(JournalData::SEQUENCE_JP_BOMMI_STATE_CLAP_OUT)->id(), "clap_out");
    // Section names are plain text constants, checked here without opening the videos.
    EXPECT_EQ(std::string(JournalData::VIDEO_ANGRY_SECTION_MQ_ANGRY_CICLO), "mq_angry_ciclo");
    EXPECT_EQ(std::string(JournalData::VIDEO_MQ_SECTION_WORRIED_TOIDLE), "worried_toidle");
    EXPECT_EQ(std::string(JournalData::VIDEO_OKKI_SECTION_PHOTO_05), "photo_05");
    data->dispose();
}

TEST_F(JournalDataTest, AfterASwitchToSpanishTheSameClipsSpeakSpanish)
{
    auto data = base::make<JournalData>();
    // Taken before the switch, so the comparison after it shows that a clip already held is still
    // the one the accessor returns.
    auto clip = data->audio_vo_fi_firstchoose();
    data->reloadLocale("es");
    EXPECT_EQ(data->audio_vo_fi_firstchoose(), clip);
    // These accessors carry their language in their names, so both texts must stay readable after
    // the switch.
    EXPECT_EQ(data->string_feeling_angry_es(), "Enojado");
    EXPECT_EQ(data->string_feeling_angry_en(), "Angry");
    data->dispose();
}

}  // namespace
