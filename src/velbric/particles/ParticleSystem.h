#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Bound.h"
#include "base/Ref.h"
#include "render/Mesh.h"
#include "render/Texture.h"

namespace velbric::particles {

/// What the emitter reads and writes of one particle. Subclasses of the emitter may extend it.
struct Particle {
    virtual ~Particle() = default;
    float x = 0;
    float y = 0;
    float scale = 1;
    float rotation = 0;  ///< Radians.
    std::uint32_t color = 0xFFFFFF;
    float alpha = 1;
    float currentTime = 0;  ///< Seconds lived.
    float totalTime = 1;    ///< Lifetime in seconds.
};

/// A display object that emits, ages and draws up to 16383 particles as one mesh of textured
/// quads, rebuilt on every step. Subclasses give particles their own life through three hooks.
/// Hosted by a node of the scene that advances it with the frame step; owned by that node.
class ParticleSystem : public render::Mesh {
public:
    static constexpr int MAX_NUM_PARTICLES = 16383;
    /// The uniform colour of `changeColorRed`.
    static constexpr std::uint32_t kUniformColor = 0x00A0AA;

    explicit ParticleSystem(base::Ref<render::Texture> texture = nullptr);
    ~ParticleSystem() override;

    /// Emits for `duration` seconds (endless by default); nothing while the rate is 0.
    void start(double duration = kEndless);
    void stop(bool clearParticles = false);
    void clear() noexcept { _numParticles = 0; }
    /// Adds up to `count` particles at once, each already aged by a random part of its life.
    void populate(int count);
    /// Adds up to `count` new particles at once at the emitter, as a burst does.
    void emit(int count);
    /// One step of `passedTime` seconds: ages, emits, and rebuilds the quads.
    void advanceTime(double passedTime);

    /// Draws every particle in 0x00A0AA, each with its own alpha.
    void changeColorRed() noexcept { _uniformColor = kUniformColor; }
    /// Each particle shows its own colour again.
    void restartColor() noexcept { _uniformColor = 0; }
    [[nodiscard]] std::uint32_t uniformColor() const noexcept { return _uniformColor; }

    [[nodiscard]] int capacity() const noexcept { return static_cast<int>(_particles.size()); }
    /// Cut to `MAX_NUM_PARTICLES`.
    void setCapacity(int capacity);
    [[nodiscard]] bool isEmitting() const noexcept { return _emissionTime > 0 && _emissionRate > 0; }
    [[nodiscard]] int numParticles() const noexcept { return _numParticles; }
    [[nodiscard]] double emissionRate() const noexcept { return _emissionRate; }
    void setEmissionRate(double rate) noexcept { _emissionRate = rate; }
    [[nodiscard]] double emitterX() const noexcept { return _emitterX; }
    void setEmitterX(double x) noexcept { _emitterX = x; }
    [[nodiscard]] double emitterY() const noexcept { return _emitterY; }
    void setEmitterY(double y) noexcept { _emitterY = y; }
    [[nodiscard]] const std::string& blendFactorSource() const noexcept { return _blendSource; }
    void setBlendFactorSource(std::string factor);
    [[nodiscard]] const std::string& blendFactorDestination() const noexcept { return _blendDestination; }
    void setBlendFactorDestination(std::string factor);
    /// The name of the blend mode in force, "<source>, <destination>".
    [[nodiscard]] const std::string& blendModeName() const noexcept { return _blendName; }
    void setTexture(base::Ref<render::Texture> texture) override;
    [[nodiscard]] const Particle& particleAt(int slot) const { return *base::at(_particles, slot); }

    /// Called once when the last particle has gone while no emission is left.
    void setOnComplete(base::Bound<void()> onComplete) { _onComplete = std::move(onComplete); }

    /// Particles never take touches.
    [[nodiscard]] render::DisplayObject* hitTest(render::Point /*local*/) override { return nullptr; }
    /// A rectangle of no size at the system's origin.
    [[nodiscard]] render::Rect getBounds(const render::DisplayObject* targetSpace) const override;
    void render(render::Painter& painter) override;

protected:
    static constexpr double kEndless = 1.7976931348623157e308;

    virtual std::unique_ptr<Particle> createParticle() { return std::make_unique<Particle>(); }
    /// The base starts a particle at the emitter with a lifetime of 1 s and a random colour.
    virtual void initParticle(Particle& particle);
    /// The base moves it down by 250 per second and fades it over its life.
    virtual void advanceParticle(Particle& particle, double passedTime);

    Particle& particle(int slot) { return *base::at(_particles, slot); }

private:
    void updateBlendMode();
    void complete();
    void writeQuads();
    void templateQuad(render::Vertex* quad) const;

    std::vector<std::unique_ptr<Particle>> _particles;
    int _numParticles = 0;
    double _frameTime = 0;
    double _emissionRate = 10;
    double _emissionTime = 0;
    double _emitterX = 0;
    double _emitterY = 0;
    std::string _blendSource = "one";
    std::string _blendDestination = "oneMinusSourceAlpha";
    std::string _blendName;
    std::uint32_t _uniformColor = 0;
    base::Bound<void()> _onComplete;
};

}  // namespace velbric::particles
