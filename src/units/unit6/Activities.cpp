#include <span>

#include "units/unit6/Unit.h"
#include "units/unit6/game/Game.h"
#include "units/unit6/storymaker/StoryMaker.h"
#include "units/unit6/wordmachine/WordMachine.h"

namespace units::unit6 {

namespace {

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr shared::menu::Activity<Unit::MenuData> kActivities[] = {
    // units::unit6::activity::Activity: not built yet
    {.tag = "activity", .line = &Unit::MenuData::audio_vo_mm_button_activity},
    {.tag = "game", .line = &Unit::MenuData::audio_vo_mm_button_game, .make = &shared::menu::make<game::Game>},
    {.tag = "wordmachine",
     .line = &Unit::MenuData::audio_vo_mm_button_wm,
     .make = &shared::menu::make<wordmachine::WordMachine>},
    {.tag = "storymaker",
     .line = &Unit::MenuData::audio_vo_mm_button_storymaker,
     .make = &shared::menu::make<storymaker::StoryMaker>},
    // units::unit6::journal::Journal: not built yet
    {.tag = "song", .line = &Unit::MenuData::audio_vo_mm_button_song},
};

}  // namespace

std::span<const shared::menu::Activity<Unit::MenuData>> Unit::activities()
{
    return kActivities;
}

}  // namespace units::unit6
