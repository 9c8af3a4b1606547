/*
 * Shows the podium and then leaves for the diploma. The constructor reduces the ranking to a
 * podium choice, which decides the layout group, the players' places and moods, and the name that
 * is spoken. Being added to the stage builds the picture and starts the music; once faded in, a
 * script speaks the lines and opens the certificate scene with the same board scene and ranking.
 * The board scene must be given, since the bindings are reached through it.
 */
#include "units/unit1/game/GameOverScene.h"

#include <array>
#include <string>

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "units/unit1/game/CertificateScene.h"
#include "units/unit1/game/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit1::game {

namespace {

using shared::boardgame::Podium;
using shared::boardgame::Winner;

constexpr double kMusicVolume = 0.5;

std::string_view groupOf(Podium podium)
{
    // The names stand in the order of the Podium values, because the value is the index: 2 gives
    // "players2_tie". A value past the end throws in at().
    static constexpr std::array kGroups{"players1",        "players2_notie",  "players2_tie", "players3_notie",
                                        "players3_tie1_3", "players3_tie1_2", "players3_tie2"};
    return kGroups.at(static_cast<std::size_t>(podium));
}

base::Ref<velbric::assets::Audio> nameLine(common::GameData& d, Winner winner)
{
    switch (winner) {
        case Winner::You:
            return d.audio_vo_gm66_you();
        case Winner::Everybody:
            return d.audio_vo_gm66_everybody();
        case Winner::Player1:
            return d.audio_vo_gm66_player1();
        case Winner::Player2:
            return d.audio_vo_gm66_player2();
        case Winner::Player3:
            return d.audio_vo_gm66_player3();
        case Winner::Players12:
            return d.audio_vo_gm66_player1_player2();
        case Winner::Players13:
            return d.audio_vo_gm66_player1_player3();
        case Winner::Players23:
            return d.audio_vo_gm66_player2_player3();
    }
    // A value that no case takes gets the line for everybody.
    return d.audio_vo_gm66_everybody();
}

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return shared::requiredChild<T>(group, id, "GameOverScene()");
}

}  // namespace

GameOverScene::GameOverScene(base::Ref<Game> root, std::vector<shared::boardgame::Player> ranking)
    : _root(std::move(root)), _ranking(std::move(ranking))
{
    // Kept in the same order as _ranking, so that a place's entry can be used as an index into
    // _ranking later. The member is read here because the parameter has been moved from.
    std::vector<shared::boardgame::Ranked> ranked;
    for (const auto& p : _ranking) {
        ranked.push_back({.index = p.index, .trophies = p.trophies});
    }
    _choice = shared::boardgame::choosePodium(ranked);
}

void GameOverScene::onAddedToStage()
{
    // The picture is built and the music started only the first time the scene is added.
    if (!_built) {
        _built = true;
        auto& d = _root->data();
        // The atlas is loaded before the layout is made; onRemovedFromStage() unloads it.
        d.atlas_screen_gameover()->loadResources();
        _layout = d.layout_gameover();
        auto group = child<velbric::core::NodeGroup>(*_layout, groupOf(_choice.podium));
        group->setVisible(true);
        for (int i = 0; i < _choice.placeCount; ++i) {
            const auto& place = _choice.places.at(static_cast<std::size_t>(i));
            // Places count from 0 but the layout's groups from 1, so the first place is "pos1".
            auto pos = child<velbric::core::NodeGroup>(*group, "pos" + std::to_string(i + 1));
            const auto& player = _ranking.at(static_cast<std::size_t>(place.entry));
            auto mask = child<velbric::ui::SequenceNode>(*pos, "mask");
            auto ghost = child<velbric::ui::SequenceNode>(*pos, "ghost");
            mask->setColor(player.color);
            mask->setState(0, 1);
            ghost->setState(0, 1);
            // The mood's number is used directly as the state of both sequences, so the enum and
            // the states must stay in step.
            const auto mood = static_cast<std::int32_t>(place.mood);
            auto& a = pos->animator();
            a.reset();
            // Mask and ghost change state in the same callback, so the coloured part and the rest
            // of the figure stay together.
            a.addScript(place.delay, this, [mask, ghost, mood] {
                mask->setState(mood, -1);
                ghost->setState(mood, -1);
            });
            a.play();
        }
        addNode(_layout);
        auto music = d.audio_trophy_screen_podium();
        music->setVolume(kMusicVolume);
        music->play();
    }
    unit1::KidoraScene::onAddedToStage();
}

void GameOverScene::onFadedIn()
{
    auto& d = _root->data();
    // The certificate scene gets its own copy of the ranking, and the script's last step holds the
    // scene until it is shown.
    auto next = base::make<CertificateScene>(_root, _ranking);
    _script = base::make<shared::common::Script>(this);
    // The waits add up to 1 + 0.5 + 3 + 0.5 = 5 s, on top of the two spoken lines. The music is
    // told to stop half a second before the scene leaves.
    _script->wait(kBeforeWinner)
        .audio(d.audio_vo_gm66_thewinneris())
        .wait(kBeforeName)
        .audio(nameLine(d, _choice.winner))
        .wait(kAfterName)
        .call([this] { _root->data().audio_trophy_screen_podium()->stop(kMusicFade); })
        .wait(kBeforeDiploma)
        .call([this, next] { leaveFor(next); });
    _script->play();
}

void GameOverScene::onRemovedFromStage()
{
    unit1::KidoraScene::onRemovedFromStage();
    if (_layout) {
        // The nodes go before the atlas is unloaded below.
        _layout->removeNodes(true);
        _layout = nullptr;
    }
    // The board scene is missing if the scene was made by the default constructor or has already
    // been disposed of.
    if (_root) {
        _root->data().atlas_screen_gameover()->unloadResources();
    }
}

void GameOverScene::onDispose()
{
    if (_script) {
        // The script's steps hold this scene's pointer and the next scene, so it is reset before
        // the references go.
        _script->reset();
        _script = nullptr;
    }
    _layout = nullptr;
    _root = nullptr;
    unit1::KidoraScene::onDispose();
}

}  // namespace units::unit1::game
