#include "units/unit1/Unit.h"
#include "units/unit1/game/Game.h"
#include "units/unit1/storymaker/StoryMaker.h"
#include "units/unit1/wordmachine/WordMachine.h"

namespace units::unit1 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    // units::unit1::activity::Activity: not built yet
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity},
    {.tag = "game", .line = &D::audio_vo_mm_button_game, .make = &make<game::Game>},
    {.tag = "wordmachine", .line = &D::audio_vo_mm_button_wm, .make = &make<wordmachine::WordMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit1
