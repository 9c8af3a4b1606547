/*
 * Sorts the weather buttons by season. On its first arrival on stage it finds the four season
 * groups, lists the buttons of each and adds hit buttons for the thin ones. After that a change of
 * season only flips which group is visible, and seasonButtons finds the shown list by that same
 * visibility.
 */
#include "units/unit2/weatherexplorer/WeatherDock.h"

#include <array>

#include "base/Error.h"
#include "units/unit2/weatherexplorer/DockMotion.h"
#include "velbric/assets/Audio.h"

namespace units::unit2::weatherexplorer {

using velbric::core::NodeGroup;
using velbric::ui::Button;

namespace {

constexpr std::array<std::string_view, 4> kSeasons{"season_spring", "season_summer", "season_fall", "season_winter"};

}  // namespace

void WeatherDock::onAddedToStage()
{
    const bool first = _groups.empty();
    Dock::onAddedToStage();
    if (!first) {
        return;
    }
    for (auto season : kSeasons) {
        auto group = base::cast<NodeGroup>(getNodeByTag(season));
        if (!group) {
            throw base::Error("WeatherDock.onAddedToStage()", "no season group", season);
        }
        // The list is taken before widen adds its plain buttons, which are Buttons too; the other
        // way round they would count as weathers and be picked for blinks and taps.
        _groups.push_back({.tag = season, .node = group, .buttons = Dock::buttonsOf(*group)});
        widen(_groups.back().buttons);
    }
    setSeason("");
}

void WeatherDock::widen(const std::vector<base::Ref<Button>>& buttons)
{
    for (const auto& button : buttons) {
        auto* parentGroup = button->parent();
        const auto bounds = button->getBounds(parentGroup);
        const auto hit = DockMotion::widerHit({bounds.x, bounds.y, bounds.width, bounds.height});
        if (!hit) {
            continue;
        }
        auto plain = Button::createPlainButton(static_cast<std::int32_t>(hit->width),
                                               static_cast<std::int32_t>(hit->height), 0xFFFFFF, 1, 0);
        plain->setPosition(hit->x, hit->y);
        plain->setTag(button->tag());
        plain->setAudio(base::Ref<velbric::assets::Audio>(button->audio()));
        // The explorer looks for exactly a `Ref<Button>` here and acts on that button instead, so
        // the bounce is seen on the picture and not on the hit area.
        plain->setUserObject(button);
        plain->setAlpha(0);
        parentGroup->addNodeAt(plain, 0);
    }
}

void WeatherDock::setSeason(std::string_view season)
{
    for (auto& group : _groups) {
        group.node->setVisible(group.tag == season);
    }
}

const std::vector<base::Ref<Button>>* WeatherDock::seasonButtons() const
{
    for (const auto& group : _groups) {
        if (group.node->visible()) {
            // Points into `_groups`, which grows only on the first arrival on stage.
            return &group.buttons;
        }
    }
    return nullptr;
}

const std::vector<base::Ref<Button>>& WeatherDock::buttonsOf(std::string_view season) const
{
    for (const auto& group : _groups) {
        if (group.tag == season) {
            return group.buttons;
        }
    }
    throw base::Error("WeatherDock.buttonsOf()", "no season", season);
}

}  // namespace units::unit2::weatherexplorer
