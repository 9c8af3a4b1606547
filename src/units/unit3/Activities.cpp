#include <span>

#include "units/unit3/Unit.h"
#include "units/unit3/storymaker/StoryMaker.h"
#include "units/unit3/wordmachine/WordMachine.h"

namespace units::unit3 {

namespace {

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr shared::menu::Activity<Unit::MenuData> kActivities[] = {
    // units::unit3::colorremote::ColorRemote: not built yet
    {.tag = "activity", .line = &Unit::MenuData::audio_vo_mm_button_activity},
    // units::unit3::whacamole::Whacamole: not built yet
    {.tag = "game", .line = &Unit::MenuData::audio_vo_mm_button_game},
    {.tag = "wordmachine",
     .line = &Unit::MenuData::audio_vo_mm_button_wm,
     .make = &shared::menu::make<wordmachine::WordMachine>},
    {.tag = "storymaker",
     .line = &Unit::MenuData::audio_vo_mm_button_storymaker,
     .make = &shared::menu::make<storymaker::StoryMaker>},
    // units::unit3::song::Song (built with true): not built yet
    {.tag = "song", .line = &Unit::MenuData::audio_vo_mm_button_song},
};

}  // namespace

std::span<const shared::menu::Activity<Unit::MenuData>> Unit::activities()
{
    return kActivities;
}

}  // namespace units::unit3
