/*
 * Plays the closing trophy screen as one timeline and then hands control on. Going on stage
 * settles the art, tints the alien, hides the cups and keys the spoken line, the pops and a last
 * script that calls finish(). From there a screen with a board reports its count and switches to
 * that board, while one without runs its callback. The count picks the tune and the lines and
 * limits the cups; _started and _reported keep either half from running through twice.
 */
#include "units/shared/boardgame/TrophyScene.h"

#include <algorithm>

#include "base/Error.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/BoardData.h"
#include "units/shared/boardgame/BoardRow.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AbstractImageNode.h"

namespace units::shared::boardgame {

namespace {

constexpr double kFadeIn = 0.4;
constexpr double kLineAt = 0.5;
constexpr double kPopGrow = 0.25;
constexpr double kMusicVolume = 0.5;
constexpr double kFadeWait = 0.2;

base::Ref<velbric::core::Node> child(velbric::core::NodeGroup& screen, std::string_view id)
{
    auto node = screen.getNodeById(id);
    if (!node) {
        throw base::NullReference("TrophyScene()", "Trophy screen without node", id);
    }
    return node;
}

void tint(velbric::core::Node& group, std::uint32_t color)
{
    auto* alien = dynamic_cast<velbric::core::NodeGroup*>(&group);
    // A node that is no group leaves the mask null too, so both failures end in the one throw
    // below.
    auto mask = alien != nullptr ? base::cast<velbric::ui::AbstractImageNode>(alien->getNodeById("mask")) : nullptr;
    if (!mask) {
        throw base::NullReference("TrophyScene()", "Trophy alien without mask");
    }
    mask->setColor(color);
}

}  // namespace

// Clamping keeps the count usable as an index into the tunes and lines and as a limit for the two
// cups: 5 becomes 2 and -1 becomes 0.
TrophyScene::TrophyScene(base::Ref<kidora::KidoraScene> root, int trophies)
    : _root(std::move(root)), _trophies(std::clamp(trophies, 0, 2))
{
}

TrophyScene::TrophyScene(TrophyArt art, std::uint32_t color, int trophies, std::function<void()> done)
    : _done(std::move(done)), _art(std::move(art)), _color(color), _trophies(std::clamp(trophies, 0, 2))
{
}

TrophyArt TrophyScene::art(const BoardData& data, const BoardRow& row)
{
    TrophyArt art;
    art.screen = data.layout("trophy");
    art.atlas = data.atlas("screen_trophy");
    for (std::size_t i = 0; i < art.music.size(); ++i) {
        art.music.at(i) = data.audio(row.trophyMusic.at(i));
        for (const Entry line : row.trophyLines.at(i)) {
            // Empty entries are left out, so the random pick on stage draws only from lines that
            // are named.
            if (!line.empty()) {
                art.lines.at(i).push_back(data.audio(line));
            }
        }
    }
    art.bell = data.audio(row.bell);
    return art;
}

BoardHost& TrophyScene::host() const
{
    auto* host = dynamic_cast<BoardHost*>(_root.get());
    if (host == nullptr) {
        throw base::NullReference("TrophyScene.host()", "No board game scene");
    }
    return *host;
}

void TrophyScene::onAddedToStage()
{
    NodeGroup::onAddedToStage();
    if (_started) {
        return;
    }
    _started = true;
    const bool onBoard = static_cast<bool>(_root);
    if (onBoard) {
        BoardHost& board = host();
        _art = board.trophyArt();
        _color = board.config().current().color;
    }
    if (!_art.screen) {
        throw base::NullReference("TrophyScene()", "No trophy screen");
    }
    if (_art.atlas) {
        _art.atlas->loadResources();
    }
    auto& screen = *_art.screen;
    tint(*child(screen, "alien"), _color);
    child(screen, "cheer")->setVisible(_trophies > 0);
    child(screen, "comfort")->setVisible(_trophies == 0);
    // Both cups are looked up whatever the count, so a screen lacking either one throws even for 0
    // trophies.
    std::array<base::Ref<velbric::core::Node>, 2> cups{child(screen, "trophy1"), child(screen, "trophy2")};
    for (auto& cup : cups) {
        cup->setVisible(false);
    }
    addNode(_art.screen);

    auto& a = animator();
    a.reset();
    if (onBoard) {  // Over the emptied challenge; a scene of its own has its arrival's fade.
        setAlpha(0);
        a.alpha().addKeyframe(0, 0.0).addKeyframe(kFadeIn, 1.0, velbric::animator::Keyframe::LINEAR);
    }

    if (auto& tune = _art.music.at(static_cast<std::size_t>(_trophies))) {
        tune->setVolume(kMusicVolume);
        tune->play();
    }
    // Tracks when the last event ends: a line of 2 seconds gives 0.5 + 2 = 2.5, and without a line
    // it starts from 0.5.
    double end = kLineAt;
    const auto& lines = _art.lines.at(static_cast<std::size_t>(_trophies));
    if (!lines.empty()) {
        const auto pick =
            static_cast<std::size_t>(velbric::math::MathUtil::random(0, static_cast<int>(lines.size()) - 1));
        auto line = lines[pick];
        a.addScript(kLineAt, this, [line] { line->play(); });
        end += line->duration();
    }
    for (int i = 0; i < _trophies; ++i) {
        // The cups start at 0.9 and 1.7 seconds. The second is done at 1.7 + 2 * 0.25 = 2.2, so a
        // line ending at 2.5 decides the end and _seconds becomes 4.0.
        const double at = kFirstTrophy + kNextTrophy * i;
        auto cup = cups.at(static_cast<std::size_t>(i));
        a.addScript(at, this, [this, cup] {
            // Scaled to nothing before it is shown, so that the cup doesn't flash at full size
            // ahead of its pop.
            cup->setScale(0);
            cup->setVisible(true);
            auto& pop = cup->animator();
            pop.reset();
            pop.scale(1.3, kPopGrow).scale(1, kPopGrow);
            pop.play();
            if (_art.bell) {
                _art.bell->play();
            }
        });
        end = std::max(end, at + 2 * kPopGrow);
    }
    _seconds = end + kRest;
    a.addScript(_seconds, this, [this] { finish(); });
    a.play();
}

void TrophyScene::finish()
{
    if (_reported) {
        return;
    }
    for (velbric::core::NodeGroup* up = parent(); up != nullptr; up = up->parent()) {
        auto* scene = dynamic_cast<kidora::KidoraScene*>(up);
        if (scene != nullptr && scene->fading()) {
            // A switch during the scene's own fade would be refused and drop the board: wait.
            auto& wait = animator();
            wait.reset();
            wait.addScript(kFadeWait, this, [this] { finish(); });
            wait.play();
            return;
        }
    }
    // Set only once no scene above is fading, since the guard at the top would otherwise turn the
    // delayed retry away.
    _reported = true;
    if (!_root) {
        // The callback is moved to a local first: if it leads to this node's disposal, onDispose
        // clears _done without destroying the function that is running.
        if (auto done = std::move(_done)) {
            _done = nullptr;
            done();
        }
        return;
    }
    backToBoard();
}

void TrophyScene::backToBoard()
{
    host().onChallengeFinished(_trophies);
    // The pictures stay loaded while the white fade covers them; they go with the screen.
    // The scene that shows this screen is the challenge's; it leaves for the board scene.
    for (velbric::core::NodeGroup* up = parent(); up != nullptr; up = up->parent()) {
        // Tested before the plain scene, so that a unit scene is left only through its own
        // mayLeave() check.
        if (auto* unitScene = dynamic_cast<units::shared::UnitScene*>(up)) {
            if (unitScene->mayLeave()) {  // A leave refused would let go of the board.
                unitScene->leaveFor(_root);
            }
            return;
        }
        if (auto* scene = dynamic_cast<kidora::KidoraScene*>(up)) {
            scene->gotoScene(_root);
            return;
        }
    }
    throw base::NullReference("TrophyScene.finish()", "Not on a scene");
}

void TrophyScene::onDispose()
{
    // Goes first, because clearing _art drops the reference to the atlas.
    if (_art.atlas) {
        _art.atlas->unloadResources();
    }
    _art = {};
    _root = nullptr;
    _done = nullptr;
    NodeGroup::onDispose();
}

}  // namespace units::shared::boardgame
