#pragma once

#include "base/Ref.h"
#include "velbric/core/SceneData.h"

namespace units::shared::boardgame {

/// What passes between the board and the challenges it starts: the trophies a challenge won, and
/// the bindings a challenge hands over so that the next challenge of the same kind in the same
/// cycle of turns need not read its scene file again. Owned by the board scene, which lives on
/// while the challenges are current.
///
/// The board shares the ownership of handed-over bindings with whoever uses them: they stay
/// readable until the board lets go of them (a new cycle, the final walk, a quit, home), and only
/// then are they disposed. A challenge that handed its bindings over must not dispose them.
class ChallengeLink {
public:
    ChallengeLink() = default;
    ChallengeLink(const ChallengeLink&) = delete;
    ChallengeLink& operator=(const ChallengeLink&) = delete;
    ~ChallengeLink() { clearData(); }

    /// Keeps `data` for the next challenge of this cycle. Bindings kept before are disposed unless
    /// they are the same; disposed bindings are refused (nothing is kept).
    void onChallengeData(base::Ref<velbric::core::SceneData> data);
    /// The challenge's result, held for the board's return: 0 to 2 trophies (clamped).
    void onChallengeFinished(int trophies);

    /// The trophies reported since the last call, then none: a challenge that reports nothing
    /// (skipped, or left without its trophy screen) earns 0, never the previous challenge's count.
    [[nodiscard]] int takeTrophies();
    [[nodiscard]] bool reported() const { return _reported; }

    /// The kept bindings as `D`, none when nothing is kept or they are of another kind.
    template <class D>
    [[nodiscard]] base::Ref<D> dataAs() const
    {
        return base::cast<D>(_data);
    }
    [[nodiscard]] bool holdsData() const { return static_cast<bool>(_data); }
    [[nodiscard]] bool holds(const velbric::core::SceneData* data) const
    {
        return data != nullptr && data == _data.get();
    }
    /// Disposes the kept bindings and keeps none.
    void clearData();

private:
    base::Ref<velbric::core::SceneData> _data;
    int _trophies = 0;
    bool _reported = false;
};

}  // namespace units::shared::boardgame
