#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/TilePlan.h"
#include "units/shared/common/Entry.h"
#include "velbric/core/SceneData.h"

namespace units::shared::boardgame {

class BoardGame;

/// What a tile hands the challenge it starts: the board game scene (which lives on behind the
/// challenge), the bindings a challenge of the same kind handed over earlier in this cycle of
/// turns (none otherwise), and the tile itself (its first-visit flag, its question group).
struct ChallengeStart {
    base::Ref<kidora::KidoraScene> root;
    base::Ref<velbric::core::SceneData> kept;
    Tile tile;
};

/// Makes the scene of one kind of challenge.
using ChallengeMaker = base::Ref<kidora::KidoraScene> (*)(const ChallengeStart& start);
/// Makes the unit's certificate after the podium, over the board game scene and the ranking.
using CertificateMaker = base::Ref<kidora::KidoraScene> (*)(base::Ref<BoardGame> root, std::vector<Player> ranking);

/// The maker of a unit's certificate scene `Scene`, for its row.
template <class Scene>
base::Ref<kidora::KidoraScene> makeCertificate(base::Ref<BoardGame> root, std::vector<Player> ranking)
{
    return base::make<Scene>(std::move(root), std::move(ranking));
}

/// The maker of a unit's bindings or common kit `Data`, for its row.
template <class Data>
base::Ref<velbric::core::SceneData> makeData()
{
    return base::make<Data>();
}

/// What differs between the board games of units 1 and 12, as plain data and a few makers: the
/// unit's kits and bindings, how the tiles are planned, which picture of the tile sequence shows
/// each challenge and which scene plays it, where the challenge clock stands, whether a challenge
/// may be skipped, the few entries whose names differ between the two scene files, and the
/// certificate. The rest of the board game is one design, reading the entries both files share
/// by their ids.
struct BoardRow {
    static constexpr std::size_t kChallenges = static_cast<std::size_t>(Challenge::Finish) + 1;

    int unit = 0;
    /// The unit's common kit (corner buttons, hand), one copy for each scene of the game.
    UnitScene::CommonFactory common = nullptr;
    /// The board game's bindings, read at once in the game's language.
    base::Ref<velbric::core::SceneData> (*makeData)() = nullptr;
    /// Tiles t1 to t7 for a level; `draw` gives the random numbers of a plan that draws.
    Plan (*plan)(int level, const Draw& draw) = nullptr;
    /// The state of the tile sequence for each challenge (by `Challenge`), -1 for one the unit
    /// has not.
    std::array<std::int32_t, kChallenges> tileState{};
    /// The scene of each challenge (by `Challenge`); none for one the unit has not, or whose
    /// game is not in the program yet.
    std::array<ChallengeMaker, kChallenges> challenges{};
    /// The clock's top-left corner, in design units, and its scale.
    float clockX = 20;
    float clockY = 20;
    float clockScale = 0.7F;
    /// Unit 1 asks before a challenge is skipped; unit 12's challenges have no skip.
    bool offersSkip = false;

    /// The music of the set-up and of the board.
    Entry menuMusic;
    Entry boardMusic;
    /// Rung as a won trophy lands on a score panel or on the trophy screen.
    Entry bell;
    /// The trophy screen's tune for 0, 1 and 2 trophies, and its lines (one of each row is
    /// drawn; empty entries are not lines).
    std::array<Entry, 3> trophyMusic{};
    std::array<std::array<Entry, 3>, 3> trophyLines{};

    /// The certificate after the podium, the atlases it loads while it shows (empty names are
    /// none) and its music.
    CertificateMaker certificate = nullptr;
    std::array<std::string_view, 2> certificateAtlases{"screen_certificate"};
    Entry certificateMusic;

    /// The tile state for `challenge`; throws for one this unit's board has not.
    [[nodiscard]] std::int32_t stateOf(Challenge challenge) const;
    /// The maker of `challenge`'s scene; throws for one the program cannot start.
    [[nodiscard]] ChallengeMaker makerOf(Challenge challenge) const;
    /// Whether every challenge the unit's boards hold has its scene, so that a game can be
    /// played to its end.
    [[nodiscard]] bool playable() const;
};

}  // namespace units::shared::boardgame
