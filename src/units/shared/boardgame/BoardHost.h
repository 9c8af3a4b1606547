#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "base/Ref.h"
#include "kidora/KidoraScene.h"
#include "units/shared/boardgame/BoardSettings.h"
#include "units/shared/boardgame/ChallengeClock.h"
#include "units/shared/boardgame/ChallengeLink.h"
#include "units/shared/boardgame/Countdown.h"
#include "units/shared/boardgame/TallyScreen.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Font.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeGroup.h"

namespace units::shared::boardgame {

/// What the trophy screen after a challenge shows and plays, from the board's bindings.
///
/// `screen` is a fresh copy of the board's trophy layout. Its children by id: `alien` (a group
/// whose `mask` takes the player's colour), `cheer` (a character handing over the trophies, shown
/// when one or two are won), `comfort` (the same character comforting, shown for none), and
/// `trophy1`, `trophy2` (the trophies, hidden until they pop in).
struct TrophyArt {
    base::Ref<velbric::core::NodeGroup> screen;
    base::Ref<velbric::assets::TextureAtlas> atlas;
    /// The tune for 0, 1 and 2 trophies.
    std::array<base::Ref<velbric::assets::Audio>, 3> music;
    /// The lines for 0, 1 and 2 trophies; one of each is drawn.
    std::array<std::vector<base::Ref<velbric::assets::Audio>>, 3> lines;
    /// Rung as each trophy lands.
    base::Ref<velbric::assets::Audio> bell;
};

/// The tally a challenge shows of what the child collected, from the board's bindings: a fresh
/// screen, the pictures and the digits it needs loaded, and the picture of one thing collected.
struct TallyArt {
    base::Ref<TallyScreen> screen;
    base::Ref<velbric::assets::TextureAtlas> atlas;
    base::Ref<velbric::assets::Font> font;
    base::Ref<velbric::assets::Animation> item;
};

/// The board game scene as its challenges see it: the settings, the clock and the countdown it
/// makes for them, its help pause, and the link through which a challenge reports its trophies
/// and hands its bindings over. A challenge holds the board scene by a `Ref`: the scene lives on
/// (and keeps its board, its players and its bindings) while the challenge is current, and a
/// challenge's trophy screen makes that same scene current again.
class BoardHost {
public:
    BoardHost() = default;
    BoardHost(const BoardHost&) = delete;
    BoardHost& operator=(const BoardHost&) = delete;
    virtual ~BoardHost() = default;

    [[nodiscard]] virtual Config& config() = 0;
    [[nodiscard]] virtual ChallengeLink& challenges() = 0;
    /// A new, full clock placed where the unit shows it; the caller adds it to its own scene.
    [[nodiscard]] virtual base::Ref<ChallengeClock> createTimer() = 0;
    /// A new 3-2-1 that calls `done` when over; the caller adds it to its own scene.
    [[nodiscard]] virtual base::Ref<Countdown> createCountdown(std::function<void()> done) = 0;
    /// Pauses the current scene for `lines` (each followed by half a second), then lets it go on.
    virtual void help(const std::vector<base::Ref<velbric::assets::Audio>>& lines) = 0;
    /// Asks before a challenge is skipped: true on the press that answers the question (skip
    /// now), false on the first (the question plays). A board without skipping says false.
    virtual bool skip(velbric::core::Node& button) = 0;
    /// Whether a help (or a skip question) pauses the game now.
    [[nodiscard]] virtual bool inHelp() const = 0;
    /// The trophy screen's pictures and sounds (a fresh screen on every call).
    [[nodiscard]] virtual TrophyArt trophyArt() = 0;
    /// The tally's pictures (a fresh screen on every call).
    [[nodiscard]] virtual TallyArt tallyArt() = 0;
    /// The board game scene itself, made current again when a challenge is over.
    [[nodiscard]] virtual base::Ref<kidora::KidoraScene> boardScene() = 0;

    void onChallengeData(base::Ref<velbric::core::SceneData> data) { challenges().onChallengeData(std::move(data)); }
    void onChallengeFinished(int trophies) { challenges().onChallengeFinished(trophies); }
};

}  // namespace units::shared::boardgame
