/*
 * Runs a pool of particle records and turns the live ones into textured quads in the mesh's vertex
 * and index lists. Slots 0 to _numParticles - 1 are alive and the rest wait for reuse; slot k owns
 * vertices 4k to 4k + 3. advanceTime() ages and removes particles, then emits new ones, then has
 * writeQuads() rebuild the quads; populate() and emit() add particles outside that step and end
 * with the same rebuild. Subclasses shape a particle's start and motion through virtual hooks,
 * while the bookkeeping of slots and time stays here.
 */
#include "velbric/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/BlendMode.h"
#include "render/Painter.h"
#include "velbric/math/MathUtil.h"

namespace velbric::particles {
namespace {

constexpr float kPlainSize = 10;  // Side of a quad without texture, at scale 1.

}  // namespace

ParticleSystem::ParticleSystem(base::Ref<render::Texture> texture)
{
    // During construction the virtual createParticle() resolves to this class's own, so these 128
    // records are plain Particle objects. A later setCapacity() keeps existing records and calls
    // createParticle() only for added slots.
    setCapacity(128);
    setTexture(std::move(texture));
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::start(double duration)
{
    // A start at rate 0 is dropped, not postponed: raising the rate later needs another start().
    if (_emissionRate != 0) {
        _emissionTime = duration;
    }
}

void ParticleSystem::stop(bool clearParticles)
{
    _emissionTime = 0;
    if (clearParticles) {
        clear();
    }
}

// Corners run top left, top right, bottom left, bottom right, the order writeQuads() and its
// indices assume. The u and v set here last, since writeQuads() rewrites only positions and
// colours.
void ParticleSystem::templateQuad(render::Vertex* quad) const
{
    const float w = texture() ? texture()->width() : kPlainSize;
    const float h = texture() ? texture()->height() : kPlainSize;
    const float xs[4] = {0, w, 0, w};
    const float ys[4] = {0, 0, h, h};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xs[i];
        quad[i].y = ys[i];
        quad[i].u = xs[i] > 0 ? 1.0F : 0.0F;
        quad[i].v = ys[i] > 0 ? 1.0F : 0.0F;
    }
}

void ParticleSystem::setCapacity(int capacity)
{
    // The upper limit keeps indices within 16 bits: 16383 quads have 65532 vertices, so the
    // highest index is 65531.
    const auto next = static_cast<std::size_t>(std::clamp(capacity, 0, MAX_NUM_PARTICLES));
    const std::size_t old = _particles.size();
    auto& vertices = mutableVertices();
    vertices.resize(next * 4);
    for (std::size_t slot = old; slot < next; ++slot) {
        templateQuad(&vertices[slot * 4]);
        _particles.push_back(createParticle());
    }
    if (next < old) {
        _particles.resize(next);
    }
    vertices.shrink_to_fit();
    auto& indices = mutableIndices();
    indices.reserve(next * 6);  // Only the live particles' triangles are listed, without allocating.
    // writeQuads() appends only the indices missing from this list, so emptying it makes the next
    // call list each live quad anew.
    indices.clear();
    setRequiresRedraw();
}

void ParticleSystem::setTexture(base::Ref<render::Texture> texture)
{
    // Has to come first, because templateQuad() takes its size from the texture in place.
    Mesh::setTexture(std::move(texture));
    if (this->texture()) {
        auto& vertices = mutableVertices();
        for (std::size_t slot = _particles.size(); slot-- > 0;) {
            templateQuad(&vertices[slot * 4]);
        }
    }
    updateBlendMode();
}

void ParticleSystem::setBlendFactorSource(std::string factor)
{
    _blendSource = std::move(factor);
    updateBlendMode();
}

void ParticleSystem::setBlendFactorDestination(std::string factor)
{
    _blendDestination = std::move(factor);
    updateBlendMode();
}

void ParticleSystem::updateBlendMode()
{
    // The painter blends colours already multiplied by their alpha, whatever the texture holds:
    // a source weighted by its alpha is so already, and weighting it again would count the alpha
    // twice (an additive glow at half alpha would come out at a quarter).
    render::BlendFactor source = render::blendFactorFromName(_blendSource, render::BlendFactor::One);
    if (source == render::BlendFactor::SourceAlpha) {
        source = render::BlendFactor::One;
    }
    _blendName = _blendSource + ", " + _blendDestination;
    setBlendMode(render::registerBlendMode(
        _blendName, render::BlendFactors{.source = source,
                                         .destination = render::blendFactorFromName(
                                             _blendDestination, render::BlendFactor::OneMinusSourceAlpha)}));
}

// Records are reused, so an override must set each field it relies on; scale and rotation, for
// one, keep their former values here.
void ParticleSystem::initParticle(Particle& particle)
{
    particle.x = static_cast<float>(_emitterX);
    particle.y = static_cast<float>(_emitterY);
    particle.currentTime = 0;
    particle.totalTime = 1;
    particle.color = static_cast<std::uint32_t>(math::MathUtil::randomNumber(0, 1) * 0xFFFFFF);
}

void ParticleSystem::advanceParticle(Particle& particle, double passedTime)
{
    particle.y += static_cast<float>(250 * passedTime);
    // Uses the age before this step: at age 0.5 of 1 s, a step of 0.1 s gives alpha 0.5 and then
    // age 0.6.
    particle.alpha = 1 - particle.currentTime / particle.totalTime;
    particle.currentTime += static_cast<float>(passedTime);
}

void ParticleSystem::populate(int count)
{
    const int added = std::min(count, capacity() - _numParticles);
    for (int i = 0; i < added; ++i) {
        Particle& p = particle(_numParticles);
        initParticle(p);
        advanceParticle(p, math::MathUtil::randomNumber(0, 1) * p.totalTime);
        ++_numParticles;
    }
    writeQuads();
}

void ParticleSystem::emit(int count)
{
    const int added = std::min(count, capacity() - _numParticles);
    for (int i = 0; i < added; ++i) {
        Particle& p = particle(_numParticles);
        initParticle(p);
        // A particle without a lifetime isn't counted, so its slot goes to the next one and fewer
        // than `count` may be added.
        if (p.totalTime > 0) {
            ++_numParticles;
        }
    }
    writeQuads();
}

void ParticleSystem::complete()
{
    if (_onComplete.live()) {
        // Keeps the system alive through the callback, which may drop the last other reference to
        // it.
        const base::Ref<ParticleSystem> self(this);
        _onComplete();
    }
}

void ParticleSystem::advanceTime(double passedTime)
{
    const base::Ref<ParticleSystem> self(this);
    setRequiresRedraw();
    // Ageing: an expired particle takes the last live one's record, which is looked at next.
    for (int k = 0; k < _numParticles;) {
        Particle& p = particle(k);
        if (p.currentTime < p.totalTime) {
            advanceParticle(p, passedTime);
            ++k;
            continue;
        }
        if (k != _numParticles - 1) {
            // Swapping the pointers keeps the expired record for reuse. With 5 live and slot 1
            // expired, slot 4's record moves to slot 1, the count drops to 4 and k stays 1.
            std::swap(_particles[static_cast<std::size_t>(k)], _particles[static_cast<std::size_t>(_numParticles - 1)]);
        }
        --_numParticles;
        if (_numParticles == 0 && _emissionTime == 0) {
            complete();
        }
    }
    if (_emissionTime > 0) {
        const double interval = 1 / _emissionRate;
        _frameTime += passedTime;
        // Each particle is aged by the time since it was due, which spaces them evenly within a
        // step. At 10 per second, a step of 0.25 s from zero emits three, aged 0.25, 0.15 and 0.05
        // s, and carries -0.05 s over.
        while (_frameTime > 0) {
            if (_numParticles < capacity()) {
                Particle& p = particle(_numParticles);
                initParticle(p);
                if (p.totalTime > 0) {
                    advanceParticle(p, _frameTime);
                    ++_numParticles;
                }
            }
            // Runs even when the pool is full, so missed particles are skipped and don't burst out
            // once slots free up.
            _frameTime -= interval;
        }
        // The endless value is compared exactly, so it must not be counted down. Other durations
        // stop at exactly 0, which the tests for completion need.
        if (_emissionTime != kEndless) {
            _emissionTime = std::max(0.0, _emissionTime - passedTime);
        }
        if (_numParticles == 0 && _emissionTime == 0) {
            complete();
        }
    }
    writeQuads();
}

void ParticleSystem::writeQuads()
{
    auto& vertices = mutableVertices();
    const float halfW = (texture() ? texture()->width() : kPlainSize) / 2;
    const float halfH = (texture() ? texture()->height() : kPlainSize) / 2;
    for (int k = 0; k < _numParticles; ++k) {
        const Particle& p = particle(k);
        render::Vertex* q = &vertices[static_cast<std::size_t>(k) * 4];
        const std::uint32_t color = _uniformColor == 0 ? p.color : _uniformColor;
        // Rounds to the nearest step: alpha 0.5 gives 127.5 and is stored as 128.
        const auto alpha = static_cast<std::uint8_t>(std::lround(std::clamp(p.alpha, 0.0F, 1.0F) * 255));
        for (int i = 0; i < 4; ++i) {
            q[i].r = static_cast<std::uint8_t>((color >> 16) & 0xFF);
            q[i].g = static_cast<std::uint8_t>((color >> 8) & 0xFF);
            q[i].b = static_cast<std::uint8_t>(color & 0xFF);
            q[i].a = alpha;
        }
        const float hw = halfW * p.scale;
        const float hh = halfH * p.scale;
        // Turns the corners about the particle's centre. At a quarter turn c is about 0 and s is
        // 1, so the first corner lands at x + hh, y - hw. Without rotation the sine and cosine are
        // spared.
        if (p.rotation != 0) {
            const float c = std::cos(p.rotation);
            const float s = std::sin(p.rotation);
            q[0].x = p.x - c * hw + s * hh;
            q[0].y = p.y - s * hw - c * hh;
            q[1].x = p.x + c * hw + s * hh;
            q[1].y = p.y + s * hw - c * hh;
            q[2].x = p.x - c * hw - s * hh;
            q[2].y = p.y - s * hw + c * hh;
            q[3].x = p.x + c * hw - s * hh;
            q[3].y = p.y + s * hw + c * hh;
        } else {
            q[0].x = p.x - hw;
            q[0].y = p.y - hh;
            q[1].x = p.x + hw;
            q[1].y = p.y - hh;
            q[2].x = p.x - hw;
            q[2].y = p.y + hh;
            q[3].x = p.x + hw;
            q[3].y = p.y + hh;
        }
    }
    auto& indices = mutableIndices();
    const auto wanted = static_cast<std::size_t>(_numParticles) * 6;
    const std::size_t had = indices.size();
    indices.resize(wanted);  // Within the reserved capacity: no allocation.
    // Indices depend only on the slot, so those already listed stay valid. Growing from 2 to 5
    // live particles writes slots 2 to 4, the first as 8, 9, 10 and 9, 11, 10; shrinking just cuts
    // the list.
    for (std::size_t i = had / 6; i < wanted / 6; ++i) {
        const auto v = static_cast<std::uint16_t>(i * 4);
        std::uint16_t* t = &indices[i * 6];
        t[0] = v;
        t[1] = static_cast<std::uint16_t>(v + 1);
        t[2] = static_cast<std::uint16_t>(v + 2);
        t[3] = static_cast<std::uint16_t>(v + 1);
        t[4] = static_cast<std::uint16_t>(v + 3);
        t[5] = static_cast<std::uint16_t>(v + 2);
    }
    setRequiresRedraw();
}

render::Rect ParticleSystem::getBounds(const render::DisplayObject* targetSpace) const
{
    const render::Point origin = getTransformationMatrix(targetSpace).transformPoint({0, 0});
    return render::Rect{origin.x, origin.y, 0, 0};
}

void ParticleSystem::render(render::Painter& painter)
{
    // clear() resets only the count and leaves the old indices listed, so this test keeps cleared
    // particles from being drawn.
    if (_numParticles > 0) {
        Mesh::render(painter);
    }
}

}  // namespace velbric::particles
