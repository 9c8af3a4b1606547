/*
 * Drives one particle system shown through a display node of this group. Bursts and streaks both
 * work by moving the system's emitter, and `update` aims a streak at its node before advancing the
 * system, so new particles start from the node's present place.
 */
#include "units/shared/Particles.h"

#include <utility>

#include "render/Texture.h"
#include "velbric/particles/DefinedParticleSystem.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace units::shared {

Particles::Particles(const velbric::particles::ParticleDefinition& look, base::Ref<render::Texture> picture)
{
    _system = base::make<velbric::particles::DefinedParticleSystem>(look, std::move(picture));
    // The system fires its end once the last particle is gone while nothing emits; the end
    // action belongs to whoever asked for it, and the emitter keeps it only while it stands.
    _system->setOnComplete(base::Bound<void()>(this, [this] { _done(); }));
    addNode(base::make<velbric::ui::GpuDisplayObjectNode>(_system));
    setTouchable(false);
}

void Particles::burst(float x, float y, int count)
{
    if (!_system) {
        return;
    }
    _system->setEmitterX(x);
    _system->setEmitterY(y);
    _system->emit(count);
}

void Particles::follow(const base::Ref<velbric::core::Node>& node)
{
    _followed = node;
    _following = true;
    // Emission starts at once only if the node can be located now. Otherwise the flag stays set,
    // and the next `update` that still cannot find the node clears it through `stop`.
    if (track()) {
        start();
    }
}

void Particles::start(double seconds)
{
    if (!_system) {
        return;
    }
    if (seconds > 0) {
        _system->start(seconds);
    } else {
        _system->start();
    }
}

void Particles::stop(bool clear)
{
    _followed.reset();
    _following = false;
    if (_system) {
        _system->stop(clear);
    }
}

void Particles::update(double elapsed)
{
    if (!_system || disposed()) {
        return;
    }
    if (_following && !track()) {
        stop();  // The node has gone: the streak ends where it was last seen.
    }
    _system->advanceTime(elapsed);
}

void Particles::setSingleColour(bool single)
{
    if (!_system) {
        return;
    }
    if (single) {
        _system->changeColorRed();
    } else {
        _system->restartColor();
    }
}

bool Particles::singleColour() const
{
    return _system && _system->uniformColor() != 0;
}

void Particles::onDone(const base::Object* owner, std::function<void()> action)
{
    // The system's completion callback reads `_done` when it fires, so a new action replaces the
    // old one without registering again.
    _done = base::Bound<void()>(owner, std::move(action));
}

bool Particles::emitting() const
{
    return _system && _system->isEmitting();
}

int Particles::liveCount() const
{
    return _system ? _system->numParticles() : 0;
}

velbric::display::Point Particles::emitter() const
{
    if (!_system) {
        return {};
    }
    return {static_cast<float>(_system->emitterX()), static_cast<float>(_system->emitterY())};
}

bool Particles::track()
{
    // The lock keeps the node alive through this call. Bounds are taken in this group's space: x
    // 100 and width 40 put the emitter at 120.
    const base::Ref<velbric::core::Node> node = _followed.lock();
    if (!node || node->disposed() || !node->onStage()) {
        return false;
    }
    const velbric::display::Rectangle b = node->getBounds(this);
    _system->setEmitterX(b.x + b.width / 2);
    _system->setEmitterY(b.y + b.height / 2);
    return true;
}

void Particles::onDispose()
{
    // The end action goes first, so stopping the system below cannot run it.
    _done.reset();
    _followed.reset();
    _following = false;
    if (_system) {
        // The member is emptied before the stop, so a call coming back into this object meanwhile
        // finds no system.
        auto system = std::move(_system);
        system->stop(true);
    }
    NodeGroup::onDispose();
}

}  // namespace units::shared
