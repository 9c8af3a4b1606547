#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/drive/Png.h"
#include "base/Ref.h"
#include "units/boardgame/TestBoard.h"
#include "units/support/KitStage.h"

namespace board_testing {

/// One of unit 1's challenges played by touches on the unit's built content, from a board that
/// holds only what a challenge sees of it.
template <class Challenge>
class ChallengeStage : public kit_testing::KitStage {
protected:
    void TearDown() override
    {
        game->setScene(scene);
        step();
        challenge = nullptr;
        if (board) {
            board->dispose();
            board = nullptr;
        }
        KitStage::TearDown();
    }

    /// Opens the challenge for player 1 (green) on `level` (with the identify question `group`),
    /// shows its invitation (`name`_intro), and waits for the 3-2-1 to start the clock.
    void open(int level, const std::string& name, unsigned group = 1)
    {
        board = base::make<TestBoard>();
        board->settings.level = level;
        board->settings.group = group;
        board->settings.turn = 1;
        board->settings.at(1).color = units::shared::boardgame::kColorGreen;
        challenge = base::make<Challenge>(base::Ref<kidora::KidoraScene>(board), nullptr);
        game->setScene(challenge);
        run(1);
        ASSERT_FALSE(challenge->outcome().clockRuns());  // Mippo invites first.
        shot(name + "_intro_level" + std::to_string(level));
        for (int i = 0; i < 200 && !challenge->outcome().clockRuns(); ++i) {
            run(0.1);
        }
        ASSERT_TRUE(challenge->outcome().clockRuns());
    }
    /// A tap in the middle of `node`.
    void tapNode(velbric::core::Node& node)
    {
        const auto b = node.getBounds(challenge.get());
        tap(b.x + b.width / 2, b.y + b.height / 2);
    }
    /// A swipe from `thrown` (the ball, the teddy) to (x, y), then `flight` seconds for it to fly
    /// and a moment for it to come back.
    void swipe(velbric::core::Node& thrown, float x, float y, double flight)
    {
        const float x0 = thrown.x();
        const float y0 = thrown.y();
        touch(platform::TouchPhase::Began, x0, y0);
        step();
        touch(platform::TouchPhase::Moved, (x0 + x) / 2, (y0 + y) / 2);
        step();
        touch(platform::TouchPhase::Ended, x, y);
        step();
        run(flight + 1.1);
    }
    /// Taps the visible button of that tag.
    void tapTagged(const char* tag)
    {
        for (const auto& node : challenge->getNodesByTag(tag)) {
            if (node->visible() && node->parent()->visible()) {
                tapNode(*node);
                return;
            }
        }
        FAIL() << "no visible " << tag;
    }
    /// Waits for the trophy screen to hand the count over and the board to be current again.
    void backOnTheBoard()
    {
        for (int i = 0; i < 200 && game->scene() != board.get(); ++i) {
            run(0.1);
        }
        ASSERT_EQ(game->scene(), board.get());
    }
    /// Keeps the screen in $KIDORA_SHOTS as `name`.png, when that is set.
    void shot(const std::string& name)
    {
        if (const char* dir = std::getenv("KIDORA_SHOTS")) {
            game->drawNow();
            app::drive::writePng(device->display().readPixels(),
                                 (std::filesystem::path(dir) / (name + ".png")).string());
        }
    }

    base::Ref<TestBoard> board;
    base::Ref<Challenge> challenge;
};

}  // namespace board_testing
