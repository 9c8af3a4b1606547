/*
 * Splits a ladder into an owning list of its martians, a list of those still waiting and a fixed
 * list of step positions. The waiting martian at index i belongs on step i, so one leaving shifts
 * those after it.
 */
#include "units/unit12/rides/slidepractice/Ladder.h"

#include <algorithm>

#include "tween/Juggler.h"

namespace units::unit12::rides::slidepractice {

void Ladder::init(base::Ref<velbric::core::NodeGroup> container, WaterSlide& /*scene*/)
{
    _container = std::move(container);
    _all.clear();
    _aliens.clear();
    _steps.clear();
    for (int i = 0; i < _container->nodeCount(); ++i) {
        auto node = base::cast<velbric::ui::AnimationNode>(base::Ref<velbric::core::Node>(&_container->getNodeAt(i)));
        if (!node || node->id().rfind("alien_", 0) != 0) {
            continue;
        }
        _all.push_back(std::make_unique<Alien>(node));
        _aliens.push_back(_all.back().get());
        _steps.push_back(_all.back()->step());
    }
}

void Ladder::recolocatedAliens(std::int32_t number)
{
    // Only the waiting list shrinks; the martian stays owned, so pointers to it remain good.
    std::erase_if(_aliens, [number](const Alien* a) { return a->number() == number; });
    for (std::size_t i = 0; i < _aliens.size(); ++i) {
        Alien& alien = *_aliens[i];
        // The new step is set before the glide, so a later drop returns there. If the second of
        // five leaves, the third takes index 1 and the lowest step stays empty.
        alien.setStep(_steps.at(i));
        tween::to(alien.node(), kClimbSeconds, {.x = _steps.at(i).x, .y = _steps.at(i).y});
    }
}

std::int32_t Ladder::getNumAlien() const
{
    return _aliens.empty() ? 0 : _aliens.front()->number();
}

Alien* Ladder::alienOf(const velbric::core::Node* node) const
{
    for (Alien* alien : _aliens) {
        if (alien->node().get() == node) {
            return alien;
        }
    }
    return nullptr;
}

Alien* Ladder::alien(std::int32_t number) const
{
    // Searches the owned martians, including those that have slid, unlike alienOf.
    for (const auto& alien : _all) {
        if (alien->number() == number) {
            return alien.get();
        }
    }
    return nullptr;
}

}  // namespace units::unit12::rides::slidepractice
