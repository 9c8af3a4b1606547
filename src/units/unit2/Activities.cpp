#include "units/unit2/Unit.h"
#include "units/unit2/storymaker/StoryMaker.h"
#include "units/unit2/weatherexplorer/WeatherExplorer.h"
#include "units/unit2/wordmachine/WordMachine.h"

namespace units::unit2 {

namespace {

using D = Unit::MenuData;
using shared::menu::make;

// A line without `.make` is an activity not built yet: its button is dimmed and takes no touches.
constexpr Unit::Line kTable[] = {
    {.tag = "activity", .line = &D::audio_vo_mm_button_activity, .make = &make<weatherexplorer::WeatherExplorer>},
    // units::unit2::weathersequence::WeatherSequence: not built yet
    {.tag = "game", .line = &D::audio_vo_mm_button_game},
    {.tag = "wordmachine", .line = &D::audio_vo_mm_button_wm, .make = &make<wordmachine::WordMachine>},
    {.tag = "storymaker", .line = &D::audio_vo_mm_button_storymaker, .make = &make<storymaker::StoryMaker>},
};

}  // namespace

constinit const std::span<const Unit::Line> Unit::kActivities = kTable;

}  // namespace units::unit2
