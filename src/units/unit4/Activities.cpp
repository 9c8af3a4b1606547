#include <span>

#include "units/unit4/Unit.h"
#include "units/unit4/feelingsgame/Game.h"
#include "units/unit4/storymaker/StoryMaker.h"
#include "units/unit4/wordmachine/WordMachine.h"

namespace units::unit4 {

namespace {

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr shared::menu::Activity<Unit::MenuData> kActivities[] = {
    // units::unit4::journal::Journal: not built yet
    {.tag = "activity", .line = &Unit::MenuData::audio_vo_mm_button_activity},
    {.tag = "game", .line = &Unit::MenuData::audio_vo_mm_button_game, .make = &shared::menu::make<feelingsgame::Game>},
    {.tag = "wordmachine",
     .line = &Unit::MenuData::audio_vo_mm_button_wm,
     .make = &shared::menu::make<wordmachine::WordMachine>},
    {.tag = "storymaker",
     .line = &Unit::MenuData::audio_vo_mm_button_storymaker,
     .make = &shared::menu::make<storymaker::StoryMaker>},
};

}  // namespace

std::span<const shared::menu::Activity<Unit::MenuData>> Unit::activities()
{
    return kActivities;
}

}  // namespace units::unit4
