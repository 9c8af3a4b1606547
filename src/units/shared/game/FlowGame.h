#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/Error.h"
#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/GameFlow.h"

namespace units::shared::game {

/// The shell of a game on the kit's flow, over its unit's root scene `Root`: it owns the game's
/// bindings, its delays and its flow (the level selection, play, back to the selection). The game
/// makes its flow in its constructor with `makeFlow`, and keeps what lasts for one level in the
/// `Level` that its `play` makes, which the flow drops at the level's end; the shell enters on the
/// level selection with the unit's common pictures loaded, hands the flow the loading screen's end,
/// steps the delays every frame and, when the scene goes, has the flow drop the level and lets the
/// flow go.
template <class Root, class Data>
class FlowGame : public Root {
public:
    [[nodiscard]] Data& data() const { return *_data; }
    [[nodiscard]] Delays& delays() { return _delays; }
    [[nodiscard]] GameFlow& flow() const { return *_flow; }
    /// The level in play as the game's own `Level` type; none between levels (and before the flow).
    template <class L>
    [[nodiscard]] L* staged() const
    {
        return _flow ? _flow->level<L>() : nullptr;
    }
    /// The level in play as the game's own `Level` type; between levels it throws, naming the game.
    template <class L>
    [[nodiscard]] L& stage() const
    {
        L* level = staged<L>();
        if (level == nullptr) {
            throw base::Error(std::string(this->className()) + ".stage()", "no level in play");
        }
        return *level;
    }

    void update(double seconds) override
    {
        _delays.advance(seconds);
        step(seconds);
    }

protected:
    explicit FlowGame(base::Ref<Data> data) : Root(data), _data(std::move(data)) {}

    void makeFlow(GameFlow::Setup setup, GameFlow::Game game)
    {
        if (!game.loadSelection) {
            game.loadSelection = [this] { loadSelection(); };
        }
        _flow = std::make_unique<GameFlow>(*this, *_data, _delays, std::move(setup), std::move(game));
    }

    void onAddedToStage() override
    {
        if (_selectionUnderCover) {
            this->commonKit().loadResources();
            loadSelection();
            _flow->showSelection();
            Root::onAddedToStage();
            return;
        }
        Root::onAddedToStage();
        this->commonKit().loadResources();
        loadSelection();
        _flow->showSelection();
    }

    /// The loading screen has read what the level needs: the flow starts it.
    void onLoadComplete() override
    {
        Root::onLoadComplete();
        _flow->loaded();
        if (_flow->playing()) {
            levelLoaded();
        }
    }

    void onDispose() override
    {
        _flow->close();
        _flow = nullptr;
        Root::onDispose();
    }

    /// What the level selection needs loaded beyond the common pictures (nothing by default); again
    /// after every level with `GameFlow::Setup::reloadSelection`.
    virtual void loadSelection() {}
    /// A level that loaded behind the loading screen has started: what the game builds of it
    /// there, under the screen's white, before it fades (nothing by default).
    virtual void levelLoaded() {}
    /// The game's own per-frame work, after its delays.
    virtual void step(double /*seconds*/) {}

    base::Ref<Data> _data;
    /// Whether the first selection comes in under the white cover of the scene's entry, as the
    /// nodes of a scene do, rather than above it.
    bool _selectionUnderCover = false;
    Delays _delays{*this};
    std::unique_ptr<GameFlow> _flow;
};

}  // namespace units::shared::game
