/*
 * Drives the captain and the check button of a boat's cabin. The constructor looks up the nodes by
 * name; showCharacter then picks one captain, sets him waving and hides the button, and the
 * celebration swaps that same captain's animation for the cheering one. The index kept in between
 * ties the two together, so a new boat's captain has to be shown before its celebration.
 */
#include "units/unit10/game/CabinBoat.h"

#include <array>

#include "units/shared/RequiredChild.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
using velbric::ui::Button;

namespace {

// The position in this array is the captain's index, and the two switches below must keep the same
// order.
constexpr std::array<const char*, 3> kCaptains{"drakko", "okki", "bommi"};

}  // namespace

CabinBoat::CabinBoat(const base::Ref<NodeGroup>& cabin, GameData& data)
    : _cabin(cabin),
      _data(data),
      _characters(requiredChild<NodeGroup>(*cabin, "characters", "CabinBoat")),
      _check(requiredChild<Button>(*cabin, "check", "CabinBoat"))
{
}

base::Ref<velbric::assets::Animation> CabinBoat::waving(std::size_t captain) const
{
    switch (captain) {
        case 0:
            return _data.animation_drakko_waves();
        case 1:
            return _data.animation_okki_waves();
        default:
            return _data.animation_bommi_waves();
    }
}

base::Ref<velbric::assets::Animation> CabinBoat::cheering(std::size_t captain) const
{
    switch (captain) {
        case 0:
            return _data.animation_drakko_celebrating();
        case 1:
            return _data.animation_okki_celebrating();
        default:
            return _data.animation_bommi_celebrating();
    }
}

void CabinBoat::showCharacter(int captain)
{
    _captain = captain;
    for (std::size_t c = 0; c < kCaptains.size(); ++c) {
        auto friendNode = requiredChild<AnimationNode>(*_characters, kCaptains[c], "CabinBoat");
        friendNode->setVisible(static_cast<int>(c) == captain);
        if (static_cast<int>(c) == captain) {
            friendNode->setAnimation(waving(c));
            friendNode->play(-1);
        } else {
            friendNode->stop();
        }
    }
    hideButtons();
}

void CabinBoat::showButtons()
{
    _check->setVisible(true);
    // Hiding leaves the touch state alone, so showing sets it as well.
    _check->setTouchable(true);
}

void CabinBoat::hideButtons()
{
    _check->setVisible(false);
}

void CabinBoat::celebrationCharacteres()
{
    hideButtons();
    // An index outside 0 to 2 throws here, whereas showCharacter accepts it and shows no captain.
    auto captain =
        requiredChild<AnimationNode>(*_characters, kCaptains.at(static_cast<std::size_t>(_captain)), "CabinBoat");
    captain->setAnimation(cheering(static_cast<std::size_t>(_captain)));
    captain->play(-1);
}

}  // namespace units::unit10::game
