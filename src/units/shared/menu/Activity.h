#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "velbric/assets/Audio.h"

namespace units::shared::menu {

/// Makes an activity scene of a unit, built at the click while the menu still shows.
using SceneMaker = base::Ref<kidora::KidoraScene> (*)();

/// The maker of a scene built with no argument.
template <class S>
base::Ref<kidora::KidoraScene> make()
{
    return base::make<S>();
}

/// The scenes a unit's activity buttons open: one `SceneMaker` a button, named after the button's
/// tag in the order of the unit's menu scene file (its `activities`, which give each button's tag
/// and voice line). A button without a maker is an activity not built yet: its button is dimmed
/// and takes no touches.
template <class Data>
using Activities = typename Data::template ActivityMakers<SceneMaker>;

/// Calls `visit(button, maker)` for each activity button of the unit's menu, in the menu's order:
/// the button's row in `Data::ACTIVITIES` (tag and voice line) and its maker, null when not built.
template <class Data, class Visit>
void forEachActivity(const Activities<Data>& makers, Visit&& visit)
{
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(Data::ACTIVITIES)); ++i) {
        visit(Data::ACTIVITIES[i], makers[i]);
    }
}

/// The maker of the activity button with `tag` in the unit's menu, or none.
template <class Data>
SceneMaker findActivity(const Activities<Data>& makers, std::string_view tag)
{
    SceneMaker found = nullptr;
    forEachActivity<Data>(makers, [&](const auto& button, SceneMaker make) {
        if (button.tag == tag) {
            found = make;
        }
    });
    return found;
}

}  // namespace units::shared::menu
