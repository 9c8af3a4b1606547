#include "units/shared/game/Emitters.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "render/Bitmap.h"
#include "render/Texture.h"
#include "units/shared/Particles.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/particles/ParticleDefinition.h"

namespace units::shared::game {

namespace {

/// Whether an emitter has nothing more to show or can no longer be shown.
bool finished(const Particles& emitter)
{
    return emitter.disposed() || !emitter.onStage() || (!emitter.emitting() && emitter.liveCount() == 0);
}

void drop(Particles& emitter)
{
    if (!emitter.disposed()) {
        emitter.removeFromParent(true);
    }
}

}  // namespace

Emitters::~Emitters()
{
    // The nodes go with their screen; only the holds are let go here.
    _held.clear();
}

base::Ref<Particles> Emitters::make(velbric::core::NodeGroup& parent,
                                    const velbric::particles::ParticleDefinition& look,
                                    base::Ref<render::Texture> picture)
{
    auto emitter = base::make<Particles>(look, std::move(picture));
    parent.addNode(emitter);
    _held.push_back(emitter);
    return emitter;
}

void Emitters::hold(base::Ref<Particles> emitter)
{
    if (!emitter || emitter->disposed() || holds(*emitter)) {
        return;
    }
    _held.push_back(std::move(emitter));
}

void Emitters::update(double elapsed)
{
    if (_held.empty()) {
        return;
    }
    // The step works on the list as it stood: an end action or a node that goes may change the
    // list while it runs, and no emitter may be stepped twice or skipped for it.
    const std::vector<base::Ref<Particles>> step = _held;
    for (const auto& emitter : step) {
        if (!finished(*emitter) && holds(*emitter)) {
            emitter->update(elapsed);
        }
    }
    std::vector<base::Ref<Particles>> gone;
    std::erase_if(_held, [&gone](const base::Ref<Particles>& emitter) {
        if (finished(*emitter)) {
            gone.push_back(emitter);
            return true;
        }
        return false;
    });
    for (const auto& emitter : gone) {
        drop(*emitter);
    }
    if (!gone.empty() && _held.empty()) {
        _empty();
    }
}

void Emitters::clear()
{
    auto held = std::exchange(_held, {});
    for (const auto& emitter : held) {
        drop(*emitter);
    }
}

void Emitters::onEmpty(const base::Object* owner, std::function<void()> action)
{
    _empty = base::Bound<void()>(owner, std::move(action));
}

bool Emitters::holds(const Particles& emitter) const
{
    return std::ranges::any_of(_held, [&emitter](const base::Ref<Particles>& held) { return held.get() == &emitter; });
}

base::Ref<render::Texture> sparkPicture(int size, double falloff)
{
    render::Bitmap dot(size, size);
    const double middle = (size - 1) / 2.0;
    const double radius = size / 2.0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - middle, y - middle) / radius;
            const double alpha = d >= 1 ? 0 : std::pow(1 - d, falloff);
            dot.setPixel32(x, y, (static_cast<std::uint32_t>(std::lround(alpha * 255)) << 24U) | 0xFFFFFFU);
        }
    }
    return render::Texture::fromBitmap(dot);
}

}  // namespace units::shared::game
