/*
 * Turns a compile-time table of thirteen friendship questions into the four round lists that the
 * game plays from. The table holds only names and entry numbers, so it needs no loaded data; the
 * fill step walks it once, looks each number up in the loaded game data, and appends a finished
 * record to the list of the row's round. Wrong clouds stay as names, to be matched to records once
 * the lists are filled. Rows are built by position, so their order must follow the field order.
 */
#include "units/unit5/game/RoundsData.h"

#include <cstdint>

#include "units/unit5/game/GameData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/VideoTexture.h"

namespace units::unit5::game {

namespace {

using D = GameData;

/// One row of the content table: the action, its round, its wrong clouds and its entries.
struct Row {
    // Unique in the table, since the other rows name their wrong clouds by it.
    const char* target;
    // Counted from 1, and at most 4: it picks the list that receives the record.
    int round;
    // Three different names, none of them the row's own target, which makes four clouds with the
    // right one. They may come from another round: share, in round 1, lists cooperate from round 2
    // and giggle from round 3, so finding their records takes all four lists, even for a game of
    // round 1.
    std::array<const char*, 3> distractors;
    // Entry numbers for the audio lookup. All the entry fields share one integer type, so two
    // swapped entries in a row would still compile.
    std::int32_t audio;
    std::int32_t audio2;
    std::int32_t audio3;  ///< -1: none
    std::int32_t video;
    // This and the next two go through the same animation lookup, so only their position tells
    // them apart.
    std::int32_t cloud;
    std::int32_t firstFrame;
    std::int32_t question;
};

using R = RoundsData;

// The thoughtful film and its first frame keep the spelling of their files.
constexpr std::array kRows{
    Row{R::SHARE,
        1,
        {R::HUG, R::COOPERATE, R::GIGGLE},
        D::AUDIO_MVO_SHARE,
        D::AUDIO_VO_SHARE2,
        -1,
        D::VIDEO_SHARE,
        D::ANIMATION_GAM_CLOUD_SHARE,
        D::ANIMATION_FIRST_FRAME_SHARE,
        D::ANIMATION_QUESTION_SHARE},
    Row{R::HUG,
        1,
        {R::GENEROUS, R::THOUGHTFUL, R::TALK},
        D::AUDIO_MVO_HUG,
        D::AUDIO_VO_HUG2,
        D::AUDIO_VO_HUG3,
        D::VIDEO_HUG,
        D::ANIMATION_GAM_CLOUD_HUG,
        D::ANIMATION_FIRST_FRAME_HUG,
        D::ANIMATION_QUESTION_HUG},
    Row{R::HELPFUL,
        1,
        {R::FAIR, R::COMFORT, R::GIGGLE},
        D::AUDIO_MVO_HELPFUL,
        D::AUDIO_VO_HELPFUL2,
        -1,
        D::VIDEO_HELPFUL,
        D::ANIMATION_GAM_CLOUD_HELPFUL,
        D::ANIMATION_FIRST_FRAME_HELPFUL,
        D::ANIMATION_QUESTION_HELPFUL},
    Row{R::PLAY,
        1,
        {R::FAIR, R::HUG, R::THOUGHTFUL},
        D::AUDIO_MVO_PLAY,
        D::AUDIO_VO_PLAY2,
        -1,
        D::VIDEO_PLAY,
        D::ANIMATION_GAM_CLOUD_PLAY,
        D::ANIMATION_FIRST_FRAME_PLAY,
        D::ANIMATION_QUESTION_PLAY},
    Row{R::FAIR,
        2,
        {R::HUG, R::HELPFUL, R::PLAY},
        D::AUDIO_MVO_FAIR,
        D::AUDIO_VO_FAIR2,
        -1,
        D::VIDEO_FAIR,
        D::ANIMATION_GAM_CLOUD_FAIR,
        D::ANIMATION_FIRST_FRAME_FAIR,
        D::ANIMATION_QUESTION_FAIR},
    Row{R::COOPERATE,
        2,
        {R::GENEROUS, R::HUG, R::CELEBRATE},
        D::AUDIO_MVO_COOPERATE,
        D::AUDIO_VO_COOPERATE2,
        -1,
        D::VIDEO_COOPERATE,
        D::ANIMATION_GAM_CLOUD_COOPERATE,
        D::ANIMATION_FIRST_FRAME_COOPERATE,
        D::ANIMATION_QUESTION_COOPERATE},
    Row{R::TALK,
        2,
        {R::GENEROUS, R::COMFORT, R::ENCOURAGE},
        D::AUDIO_MVO_TALK,
        D::AUDIO_VO_TALK2,
        D::AUDIO_VO_TALK3,
        D::VIDEO_TALK,
        D::ANIMATION_GAM_CLOUD_TALK,
        D::ANIMATION_FIRST_FRAME_TALK,
        D::ANIMATION_QUESTION_TALK},
    Row{R::GENEROUS,
        3,
        {R::COMFORT, R::ENCOURAGE, R::CELEBRATE},
        D::AUDIO_MVO_GENEROUS,
        D::AUDIO_VO_GENEROUS2,
        -1,
        D::VIDEO_GENEROUS,
        D::ANIMATION_GAM_CLOUD_GENEROUS,
        D::ANIMATION_FIRST_FRAME_GENEROUS,
        D::ANIMATION_QUESTION_GENEROUS},
    Row{R::THOUGHTFUL,
        3,
        {R::GENEROUS, R::HUG, R::TALK},
        D::AUDIO_MVO_THOUGHTFUL,
        D::AUDIO_VO_THOUGHTFUL2,
        -1,
        D::VIDEO_THOUGTHFUL,
        D::ANIMATION_GAM_CLOUD_THOUGHTFUL,
        D::ANIMATION_FIRST_FRAME_THOUGTHFUL,
        D::ANIMATION_QUESTION_THOUGHTFUL},
    Row{R::GIGGLE,
        3,
        {R::SHARE, R::COMFORT, R::HELPFUL},
        D::AUDIO_MVO_GIGGLE,
        D::AUDIO_VO_GIGGLE2,
        -1,
        D::VIDEO_GIGGLE,
        D::ANIMATION_GAM_CLOUD_GIGGLE,
        D::ANIMATION_FIRST_FRAME_GIGGLE,
        D::ANIMATION_QUESTION_GIGGLE},
    Row{R::COMFORT,
        4,
        {R::SHARE, R::HELPFUL, R::CELEBRATE},
        D::AUDIO_MVO_COMFORT,
        D::AUDIO_VO_COMFORT2,
        -1,
        D::VIDEO_COMFORT,
        D::ANIMATION_GAM_CLOUD_COMFORT,
        D::ANIMATION_FIRST_FRAME_COMFORT,
        D::ANIMATION_QUESTION_COMFORT},
    Row{R::ENCOURAGE,
        4,
        {R::SHARE, R::COMFORT, R::PLAY},
        D::AUDIO_MVO_ENCOURAGE,
        D::AUDIO_VO_ENCOURAGE2,
        -1,
        D::VIDEO_ENCOURAGE,
        D::ANIMATION_GAM_CLOUD_ENCOURAGE,
        D::ANIMATION_FIRST_FRAME_ENCOURAGE,
        D::ANIMATION_QUESTION_ENCOURAGE},
    Row{R::CELEBRATE,
        4,
        {R::GENEROUS, R::HUG, R::COOPERATE},
        D::AUDIO_MVO_CELEBRATE,
        D::AUDIO_VO_CELEBRATE2,
        -1,
        D::VIDEO_CELEBRATE,
        D::ANIMATION_GAM_CLOUD_CELEBRATE,
        D::ANIMATION_FIRST_FRAME_CELEBRATE,
        D::ANIMATION_QUESTION_CELEBRATE},
};

// T appears only in the return type, so the compiler can't deduce it and each call has to name the
// asset type it expects.
template <class T>
base::Ref<T> as(const velbric::core::SceneData::AssetRef& asset)
{
    return base::cast<T>(asset);
}

}  // namespace

// Appends without clearing, so the lists should come in empty: a second call on the same lists
// would hold every question twice. Within a round the questions keep the table's order, so round 2
// gets fair, cooperate and talk at places 0, 1 and 2.
void RoundsData::fillData(Round& round1, Round& round2, Round& round3, Round& round4, const GameData& data)
{
    // Pointers, because an array can't hold references; their order must match the round numbers.
    const std::array<Round*, 4> rounds{&round1, &round2, &round3, &round4};
    for (const Row& row : kRows) {
        // A new record for each row, so nothing carries over: helpful, which has no third line,
        // doesn't inherit the one from hug just before it.
        QuestionRecord record;
        record.target = row.target;
        for (std::size_t i = 0; i < row.distractors.size(); ++i) {
            record.distractors.at(i) = row.distractors.at(i);
        }
        record.audio = as<velbric::assets::Audio>(data.getAudio(row.audio));
        record.audio2 = as<velbric::assets::Audio>(data.getAudio(row.audio2));
        // Only hug and talk have a third line; for the others the lookup is skipped and the field
        // keeps its default, as -1 is no entry.
        if (row.audio3 >= 0) {
            record.audio3 = as<velbric::assets::Audio>(data.getAudio(row.audio3));
        }
        record.video = as<velbric::assets::VideoTexture>(data.getVideoTexture(row.video));
        record.cloud = as<velbric::assets::Animation>(data.getAnimation(row.cloud));
        record.firstFrame = as<velbric::assets::Animation>(data.getAnimation(row.firstFrame));
        record.question = as<velbric::assets::Animation>(data.getAnimation(row.question));
        // Round 1 goes to index 0 and round 4 to index 3. A row with round 0 or 5 would make the
        // checked access throw instead of writing outside the array.
        rounds.at(static_cast<std::size_t>(row.round - 1))->push_back(std::move(record));
    }
}

}  // namespace units::unit5::game
