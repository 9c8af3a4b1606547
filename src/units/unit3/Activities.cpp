#include "units/unit3/Unit.h"
#include "units/unit3/colorremote/ColorRemote.h"
#include "units/unit3/storymaker/StoryMaker.h"
#include "units/unit3/wordmachine/WordMachine.h"

namespace units::unit3 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity, .make = &make<colorremote::ColorRemote>},
    // units::unit3::whacamole::Whacamole: not built yet
    {.tag = "game", .line = &D::audio_vo_mm_button_game},
    {.tag = "wordmachine", .line = &D::audio_vo_mm_button_wm, .make = &make<wordmachine::WordMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
    // units::unit3::song::Song (built with true): not built yet
    {.tag = "song", .line = &D::audio_vo_mm_button_song},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit3
