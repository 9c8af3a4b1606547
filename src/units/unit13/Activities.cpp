#include "units/unit13/Unit.h"
#include "units/unit13/mathmachine/MathMachine.h"
#include "units/unit13/storymaker/StoryMaker.h"

namespace units::unit13 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    // units::unit13::activity::Activity: not built yet
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity},
    // units::unit13::game::Game: not built yet
    {.tag = "game", .line = &D::audio_vo_mm_button_game},
    {.tag = "mathmachine", .line = &D::audio_vo_mm_button_mathmachine, .make = &make<mathmachine::MathMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit13
