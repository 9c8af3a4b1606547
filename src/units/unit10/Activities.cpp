#include <span>

#include "units/unit10/Unit.h"
#include "units/unit10/mathmachine/MathMachine.h"
#include "units/unit10/storymaker/StoryMaker.h"

namespace units::unit10 {

namespace {

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr shared::menu::Activity<Unit::MenuData> kActivities[] = {
    // units::unit10::activity::Activity: not built yet
    {.tag = "activity", .line = &Unit::MenuData::audio_vo_mm_button_activity},
    // units::unit10::game::Game: not built yet
    {.tag = "game", .line = &Unit::MenuData::audio_vo_mm_button_game},
    {.tag = "mathmachine",
     .line = &Unit::MenuData::audio_vo_mm_button_mathmachine,
     .make = &shared::menu::make<mathmachine::MathMachine>},
    {.tag = "storymaker",
     .line = &Unit::MenuData::audio_vo_mm_button_storymaker,
     .make = &shared::menu::make<storymaker::StoryMaker>},
    // units::unit10::game2::Game: not built yet
    {.tag = "extra", .line = &Unit::MenuData::audio_vo_mm_button_extra},
};

}  // namespace

std::span<const shared::menu::Activity<Unit::MenuData>> Unit::activities()
{
    return kActivities;
}

}  // namespace units::unit10
