#include <span>

#include "units/unit5/Unit.h"
#include "units/unit5/storymaker/StoryMaker.h"
#include "units/unit5/wordmachine/WordMachine.h"

namespace units::unit5 {

namespace {

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr shared::menu::Activity<Unit::MenuData> kActivities[] = {
    // units::unit5::activity::Activity: not built yet
    {.tag = "activity", .line = &Unit::MenuData::audio_vo_mm_button_activity},
    // units::unit5::game::Game: not built yet
    {.tag = "game", .line = &Unit::MenuData::audio_vo_mm_button_game},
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

}  // namespace units::unit5
