/*
 * Turns a ranking into a podium and plays the closing sequence over it. The constructor chooses
 * the podium, the first entry on stage fills the layout from that choice and starts the music, and
 * the end of the fade-in starts a script that names the winner and leaves for the next scene.
 * Layout, atlas and sounds come through the board scene in _root, so that reference is kept until
 * disposal.
 */
#include "units/shared/boardgame/GameOverScene.h"

#include <array>
#include <string>

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/boardgame/BoardGame.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::boardgame {

namespace {

constexpr double kMusicVolume = 0.5;

std::string_view groupOf(Podium podium)
{
    // The enum value is the index, so the order here must follow Podium: ThreeTiedFirst is 5 and
    // gives players3_tie1_2.
    static constexpr std::array kGroups{"players1",        "players2_notie",  "players2_tie", "players3_notie",
                                        "players3_tie1_3", "players3_tie1_2", "players3_tie2"};
    return kGroups.at(static_cast<std::size_t>(podium));
}

std::string_view nameLine(Winner winner)
{
    switch (winner) {
        case Winner::You:
            return "vo_gm66_you";
        case Winner::Everybody:
            return "vo_gm66_everybody";
        case Winner::Player1:
            return "vo_gm66_player1";
        case Winner::Player2:
            return "vo_gm66_player2";
        case Winner::Player3:
            return "vo_gm66_player3";
        case Winner::Players12:
            return "vo_gm66_player1_player2";
        case Winner::Players13:
            return "vo_gm66_player1_player3";
        case Winner::Players23:
            return "vo_gm66_player2_player3";
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return "vo_gm66_everybody";
}

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return requiredChild<T>(group, id, "GameOverScene()");
}

}  // namespace

// The base class is initialised before the members, so root can still be read for its row; only
// then is it moved into _root.
GameOverScene::GameOverScene(base::Ref<BoardGame> root, std::vector<Player> ranking)
    : UnitScene(root->row().unit, root->row().common, nullptr, false, ONREMOVE_STOP_DISPOSE),
      _root(std::move(root)),
      _ranking(std::move(ranking))
{
    std::vector<Ranked> ranked;
    for (const auto& p : _ranking) {
        // Keeps the order of _ranking, so that the entry of a chosen place can index _ranking
        // later.
        ranked.push_back({.index = p.index, .trophies = p.trophies});
    }
    _choice = choosePodium(ranked);
}

void GameOverScene::onAddedToStage()
{
    if (!_built) {
        _built = true;
        const auto d = _root->assets();
        d.atlas("screen_gameover")->loadResources();
        _layout = d.layout("gameover");
        auto group = child<velbric::core::NodeGroup>(*_layout, groupOf(_choice.podium));
        group->setVisible(true);
        for (int i = 0; i < _choice.placeCount; ++i) {
            const auto& place = _choice.places.at(static_cast<std::size_t>(i));
            // Places count from 0 but the layout's ids from 1: place 0 fills pos1.
            auto pos = child<velbric::core::NodeGroup>(*group, "pos" + std::to_string(i + 1));
            const auto& player = _ranking.at(static_cast<std::size_t>(place.entry));
            auto mask = child<velbric::ui::SequenceNode>(*pos, "mask");
            auto ghost = child<velbric::ui::SequenceNode>(*pos, "ghost");
            mask->setColor(player.color);
            // Both pictures start in state 0 and change to the mood in one script step, so they
            // stay in step with each other.
            mask->setState(0, 1);
            ghost->setState(0, 1);
            // The mood's number is the state number, so reordering Mood would change what is
            // shown: Happy is 2, SuperHappy 3.
            const auto mood = static_cast<std::int32_t>(place.mood);
            auto& a = pos->animator();
            a.reset();
            a.addScript(place.delay, this, [mask, ghost, mood] {
                mask->setState(mood, -1);
                ghost->setState(mood, -1);
            });
            a.play();
        }
        addNode(_layout);
        // The script in onFadedIn stops this music by asking for the same name, so the two names
        // must stay equal.
        auto music = d.audio("trophy_screen_podium");
        music->setVolume(kMusicVolume);
        music->play();
    }
    UnitScene::onAddedToStage();
}

void GameOverScene::onFadedIn()
{
    const auto d = _root->assets();
    // Made through the kit while the podium shows: a certificate that cannot be made (its unit's
    // kit lost or cut short) is said, and the podium hands back to the board, whose fresh set-up
    // follows the certificate anyway.
    base::Ref<kidora::KidoraScene> next =
        makeScreen("certificate", [this] { return _root->row().certificate(_root, _ranking); });
    if (!next) {
        next = _root;
    }
    _script = base::make<common::Script>(this);
    // The 0.5 s before leaving is shorter than the music's 1 s fade, so the change of scene begins
    // while the music is still fading.
    _script->wait(kBeforeWinner)
        .audio(d.audio("vo_gm66_thewinneris"))
        .wait(kBeforeName)
        .audio(d.audio(nameLine(_choice.winner)))
        .wait(kAfterName)
        .call([this] { _root->assets().audio("trophy_screen_podium")->stop(kMusicFade); })
        .wait(kBeforeDiploma)
        .call([this, next] { leaveFor(next); });
    _script->play();
}

void GameOverScene::onRemovedFromStage()
{
    UnitScene::onRemovedFromStage();
    if (_layout) {
        _layout->removeNodes(true);
        _layout = nullptr;
    }
    // Gives back the atlas loaded in onAddedToStage. The check is needed because onDispose clears
    // _root.
    if (_root) {
        _root->assets().atlas("screen_gameover")->unloadResources();
    }
}

void GameOverScene::onDispose()
{
    // The script goes first, since its steps use this scene and _root, which is cleared below.
    if (_script) {
        _script->reset();
        _script = nullptr;
    }
    _layout = nullptr;
    _root = nullptr;
    UnitScene::onDispose();
}

}  // namespace units::shared::boardgame
