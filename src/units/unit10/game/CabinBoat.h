#pragma once

#include "base/Ref.h"
#include "units/unit10/game/GameData.h"
#include "units/unit10/game/Rows.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit10::game {

/// The boat's cabin: its captain, who waves and cheers as the boat leaves, and the check button
/// on its roof. Owned by its level.
class CabinBoat {
public:
    CabinBoat(const base::Ref<velbric::core::NodeGroup>& cabin, GameData& data);

    /// Shows the captain of index 0 (Drakko), 1 (Okki) or 2 (Bommi), waving.
    void showCharacter(int captain);
    void showButtons();
    void hideButtons();
    void celebrationCharacteres();

    [[nodiscard]] const base::Ref<velbric::ui::Button>& check() const { return _check; }
    [[nodiscard]] int captain() const { return _captain; }

private:
    [[nodiscard]] base::Ref<velbric::assets::Animation> waving(std::size_t captain) const;
    [[nodiscard]] base::Ref<velbric::assets::Animation> cheering(std::size_t captain) const;

    base::Ref<velbric::core::NodeGroup> _cabin;
    GameData& _data;
    base::Ref<velbric::core::NodeGroup> _characters;
    base::Ref<velbric::ui::Button> _check;
    int _captain = 0;
};

}  // namespace units::unit10::game
