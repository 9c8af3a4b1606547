#pragma once

#include <span>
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

/// One line of a unit's activity table: the tag of the menu button, the voice line that the
/// button says (an accessor of the unit's menu bindings) and the scene it opens. An activity
/// that is not built yet has no maker: its button is dimmed and takes no touches.
template <class Data>
struct Activity {
    std::string_view tag;
    base::Ref<velbric::assets::Audio> (Data::*line)() const = nullptr;
    SceneMaker make = nullptr;
};

/// The maker of the activity with `tag` in `table`, or none.
template <class Data>
SceneMaker findActivity(std::span<const Activity<Data>> table, std::string_view tag)
{
    for (const Activity<Data>& a : table) {
        if (a.tag == tag) {
            return a.make;
        }
    }
    return nullptr;
}

}  // namespace units::shared::menu
