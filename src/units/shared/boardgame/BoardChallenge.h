#pragma once

#include <string>
#include <utility>

#include "base/Error.h"
#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardHost.h"
#include "units/shared/boardgame/TrophyScene.h"
#include "velbric/core/SceneData.h"

namespace units::shared::boardgame {

/// The base of every challenge scene of a board game, on a unit's root scene `Base`, with its
/// bindings `Data`. It holds the board scene (`root`, shared) and its bindings: those the board
/// kept from an earlier challenge of the same kind in this cycle, or its own, read at once. The
/// bindings are not the scene's data, so the scene's removal does not dispose them: it disposes
/// them itself unless it handed them to the board (`handOver`), which then owns their end.
///
/// A challenge ends once, through `end(trophies)`: its media stop, its nodes go, its pictures are
/// unloaded, and a `TrophyScene` shows the count and takes the child back to the board.
template <class Base, class Data>
class BoardChallenge : public Base {
public:
    BoardChallenge(base::Ref<kidora::KidoraScene> root, base::Ref<Data> kept)
        : _root(std::move(root)), _host(dynamic_cast<BoardHost*>(_root.get()))
    {
        if (_host == nullptr) {
            throw base::NullReference("BoardChallenge()", "No board game scene");
        }
        _data = kept && !kept->disposed() ? std::move(kept) : base::make<Data>();
    }

    [[nodiscard]] BoardHost& board() const { return *_host; }
    [[nodiscard]] Data& data() const { return *_data; }
    [[nodiscard]] const base::Ref<kidora::KidoraScene>& root() const { return _root; }
    [[nodiscard]] bool ended() const { return _ended; }

protected:
    /// A challenge cannot stand without its board, so no empty one is made for a copy.
    [[nodiscard]] base::Ref<velbric::core::Node> makeEmpty() const override
    {
        throw base::Error(std::string(this->className()) + ".makeEmpty()", "A challenge is made with its board");
    }

    /// Lets the board keep the bindings for the next challenge of this kind in the cycle.
    void handOver() { _host->onChallengeData(base::Ref<velbric::core::SceneData>(_data)); }

    /// Ends the challenge with `trophies` (0 to 2); a second call does nothing.
    void end(int trophies)
    {
        if (_ended) {
            return;
        }
        _ended = true;
        stopMedia(media::kAll);
        this->removeNodes(true);
        _data->unloadResources();
        this->addNode(base::make<TrophyScene>(_root, trophies));
    }

    void onDispose() override
    {
        if (_data && !_host->challenges().holds(_data.get())) {
            _data->dispose();
        }
        _data = nullptr;
        Base::onDispose();
        _root = nullptr;
    }

private:
    base::Ref<kidora::KidoraScene> _root;
    BoardHost* _host;
    base::Ref<Data> _data;
    bool _ended = false;
};

}  // namespace units::shared::boardgame
