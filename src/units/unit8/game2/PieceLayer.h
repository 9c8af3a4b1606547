#pragma once

#include <memory>
#include <span>
#include <stdexcept>

#include "units/unit8/game2/Spawner.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit8::game2 {

/// What the scene calls on the piece layer of its level, whichever level it is.
class Pieces {
public:
    virtual ~Pieces() = default;
    virtual void init(GameData& data, Game_2& game, Spawner::Practice practice = {}) = 0;
    virtual void update(double elapsed, velbric::core::Node* colision) = 0;
    virtual void startNewRound() = 0;
    virtual void sendObjects() = 0;
    /// The layer's spawner; throws before `init`.
    [[nodiscard]] virtual Spawner& spawner() const = 0;
};

/// A piece layer of the game layout: the layout's own group (`Layout`, which binds its template
/// `piece`) with the spawner of its rounds. The scene file names each level's layer class, so
/// reading the layout makes it; the spawner lives from `init` until the layer is disposed.
template <class Layout>
class PieceLayer : public Layout, public Pieces, public velbric::assets::AnimationListener {
public:
    void init(GameData& data, Game_2& game, Spawner::Practice practice = {}) override
    {
        _spawner = std::make_unique<Spawner>(*this, rounds(), cutsVoice(), [this](velbric::ui::AnimationNode& splash) {
            splash.setAnimationListener(this);
        });
        _spawner->init(data, game, std::move(practice));
    }
    void update(double elapsed, velbric::core::Node* colision) override { spawner().update(elapsed, colision); }
    void startNewRound() override { spawner().startNewRound(); }
    void sendObjects() override { spawner().sendObjects(); }
    [[nodiscard]] Spawner& spawner() const override
    {
        if (!_spawner) {
            throw std::logic_error("PieceLayer.spawner(): not initialised");
        }
        return *_spawner;
    }
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override
    {
        if (_spawner) {
            _spawner->onAnimationEvent(event);
        }
    }

protected:
    [[nodiscard]] virtual std::span<const PieceRound> rounds() const = 0;
    /// Whether a catch cuts the voice before the shape's name.
    [[nodiscard]] virtual bool cutsVoice() const { return false; }
    void onDispose() override
    {
        _spawner = nullptr;
        Layout::onDispose();
    }

private:
    std::unique_ptr<Spawner> _spawner;
};

}  // namespace units::unit8::game2
