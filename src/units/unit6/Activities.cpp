#include "units/unit6/Unit.h"
#include "units/unit6/game/Game.h"
#include "units/unit6/storymaker/StoryMaker.h"
#include "units/unit6/wordmachine/WordMachine.h"

namespace units::unit6 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    // units::unit6::activity::Activity: its road plays, its pair screens are not built yet
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity},
    {.tag = "game", .line = &D::audio_vo_mm_button_game, .make = &make<game::Game>},
    {.tag = "wordmachine", .line = &D::audio_vo_mm_button_wm, .make = &make<wordmachine::WordMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
    // units::unit6::journal::Journal: not built yet
    {.tag = "song", .line = &D::audio_vo_mm_button_song},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit6
