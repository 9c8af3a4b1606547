#include "units/unit4/Unit.h"
#include "units/unit4/feelingsgame/Game.h"
#include "units/unit4/storymaker/StoryMaker.h"
#include "units/unit4/wordmachine/WordMachine.h"

namespace units::unit4 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    // units::unit4::journal::Journal: not built yet
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity},
    {.tag = "game", .line = &D::audio_vo_mm_button_game, .make = &make<feelingsgame::Game>},
    {.tag = "wordmachine", .line = &D::audio_vo_mm_button_wm, .make = &make<wordmachine::WordMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit4
