#include "units/unit9/Unit.h"
#include "units/unit9/mathmachine/MathMachine.h"
#include "units/unit9/storymaker/StoryMaker.h"

namespace units::unit9 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    // units::unit9::activity::Activity: not built yet
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity},
    // units::unit9::game::Game: not built yet
    {.tag = "game", .line = &D::audio_vo_mm_button_game},
    {.tag = "mathmachine", .line = &D::audio_vo_mm_button_mathmachine, .make = &make<mathmachine::MathMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
    // units::unit9::journal::Journal: not built yet
    {.tag = "extra", .line = &D::audio_vo_mm_button_extra},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit9
