/*
 * Stands in for the board scene that challenges are played on, so that tests can run one without a
 * whole board. A challenge reaches its settings, clock, countdown, help and art through the
 * BoardHost overrides, while the test sets and reads the same public members directly. Clock face
 * and trophy screen are built from empty nodes; the tally comes from unit 1's real data, which the
 * board owns and disposes.
 */
#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "units/shared/boardgame/BoardHost.h"
#include "units/shared/boardgame/HelpPause.h"
#include "units/unit1/KidoraScene.h"
#include "units/unit1/game/common/GameData.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/ui/ImageNode.h"

namespace board_testing {

using base::make;
using base::Ref;

/// A clock face of `states` empty states.
inline Ref<velbric::assets::Sequence> face(int states = 9)
{
    // The states get the ids "t0" to "t8" by default, each with no animations and no times.
    std::vector<Ref<velbric::assets::SequenceState>> list;
    for (int i = 0; i < states; ++i) {
        list.push_back(make<velbric::assets::SequenceState>(
            "t" + std::to_string(i), std::vector<Ref<velbric::assets::Animation>>{}, std::vector<double>{}));
    }
    return make<velbric::assets::Sequence>("timer", "", std::move(list));
}

/// A trophy screen of plain nodes with the ids the trophy screen needs.
inline Ref<velbric::core::NodeGroup> trophyScreen()
{
    auto screen = make<velbric::core::NodeGroup>();
    auto alien = make<velbric::core::NodeGroup>();
    alien->_setId("alien");
    auto mask = make<velbric::ui::ImageNode>();
    mask->_setId("mask");
    // The mask goes inside the alien, not directly under the screen like the four nodes below.
    alien->addNode(mask);
    screen->addNode(alien);
    for (const char* id : {"cheer", "comfort", "trophy1", "trophy2"}) {
        auto node = make<velbric::core::NodeGroup>();
        node->_setId(id);
        screen->addNode(node);
    }
    return screen;
}

/// Unit 1's board game scene as its challenges see it, without the board behind it: the
/// settings, a silent clock and countdown, the real help pause and skip question, the link.
class TestBoard : public units::unit1::KidoraScene, public units::shared::boardgame::BoardHost {
public:
    TestBoard() : units::unit1::KidoraScene(nullptr, false, ONREMOVE_STOP) {}

    units::shared::boardgame::Config& config() override { return settings; }
    units::shared::boardgame::ChallengeLink& challenges() override { return link; }
    Ref<units::shared::boardgame::ChallengeClock> createTimer() override
    {
        // Kept as well as returned, so a test can reach the clock the challenge runs on; a second
        // call replaces the one kept here.
        clock = make<units::shared::boardgame::ChallengeClock>(face(), nullptr, nullptr);
        return clock;
    }
    Ref<units::shared::boardgame::Countdown> createCountdown(std::function<void()> done) override
    {
        return make<units::shared::boardgame::Countdown>(nullptr, nullptr, std::move(done));
    }
    void help(const std::vector<Ref<velbric::assets::Audio>>& lines) override
    {
        // Counts every request before passing it on, whatever the pause then does with the lines.
        ++helps;
        pause.help(lines);
    }
    bool skip(velbric::core::Node& button) override { return pause.skip(button, nullptr); }
    bool inHelp() const override { return pause.inHelp(); }
    units::shared::boardgame::TrophyArt trophyArt() override
    {
        units::shared::boardgame::TrophyArt art;
        art.screen = trophyScreen();
        return art;
    }
    /// The real tally of unit 1's board, from its bindings, read when first asked for.
    units::shared::boardgame::TallyArt tallyArt() override
    {
        // Later calls reuse the same data, so screen, atlas, font and item all come from one
        // GameData, and a test that never asks for the tally never creates it.
        if (!boardData) {
            boardData = make<units::unit1::game::common::GameData>();
        }
        return {.screen = boardData->reference_tally(),
                .atlas = boardData->atlas_screen_tally(),
                .font = boardData->font_tally(),
                .item = boardData->animation_tally_item()};
    }
    Ref<kidora::KidoraScene> boardScene() override { return Ref<kidora::KidoraScene>(this); }

    units::shared::boardgame::Config settings;
    units::shared::boardgame::ChallengeLink link;
    // Takes the board while it is still being constructed: settings and link exist by then, but
    // the members declared below do not.
    units::shared::boardgame::HelpPause pause{*this};
    Ref<units::shared::boardgame::ChallengeClock> clock;
    int helps = 0;
    Ref<units::unit1::game::common::GameData> boardData;

protected:
    void onDispose() override
    {
        // The data exists only if the tally was asked for. Clearing the reference keeps a repeated
        // call from disposing it twice.
        if (boardData) {
            boardData->dispose();
            boardData = nullptr;
        }
        units::unit1::KidoraScene::onDispose();
    }
};

}  // namespace board_testing
