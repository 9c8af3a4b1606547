#pragma once

#include <array>
#include <optional>

#include "base/Ref.h"
#include "units/shared/FallingOverlay.h"
#include "units/shared/common/GlowBlur.h"
#include "units/shared/game/GameFlow.h"
#include "units/shared/game/StarRow.h"
#include "units/unit11/common/Kit.h"
#include "units/unit11/game2/Fades.h"
#include "units/unit11/game2/Game.h"
#include "units/unit11/game2/GameData.h"
#include "units/unit11/game2/Rounds.h"

namespace units::unit11::game2 {

/// Seconds of the scene's fade out at the end of the dance.
inline constexpr double kDanceFade = 0.3;

/// One level of the whack-a-number: its screen, the round and its counts, and what plays in it.
struct Game::Play : shared::game::Level {
    Play(Game& game, int level) : game(game), level(level), rounds(levelRounds(level)) {}
    ~Play() override
    {
        // The bursts go with the screen: none may stay in the lists to be stepped.
        game._holeBursts.clear();
        game._wallBursts.clear();
        for (auto* script : {&tutorialScript, &prompt, &payoffLine}) {
            if (*script) {
                (*script)->dispose();
            }
        }
    }

    Game& game;
    int level;
    const LevelRounds& rounds;
    int round = 1;
    int targets = 0;
    int targetScore = 0;
    int target = 0;
    bool inTutorial = false;
    bool payoff = false;
    bool dancing = false;
    int flying = 0;
    base::Ref<velbric::core::NodeGroup> gameContainer;
    base::Ref<gamedata_layouts::layout_S_game> layout;
    base::Ref<common::CommonLayout> common;
    std::optional<shared::game::StarRow> bar;
    std::array<base::Ref<velbric::core::Node>, Game::kHoles> popped{};  // the tinted picture standing in each hole
    base::Ref<common::Script> tutorialScript;
    base::Ref<common::Script> prompt;
    base::Ref<common::Script> payoffLine;
    base::Ref<shared::common::GlowBlur> boardGlow;
    base::Ref<shared::FallingOverlay> confetti;

    /// The dance as the level's end: it shows, and the level selection comes back after it.
    struct Dance : shared::game::EndScreen {
        explicit Dance(Game& game) : game(game) {}
        void show() override { game.finalDance(); }
        [[nodiscard]] double seconds() const override { return kDance + kDanceFade; }
        Game& game;
    } dance{game};
};

}  // namespace units::unit11::game2
