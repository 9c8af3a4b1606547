/*
 * Plays the presenter's video sections beside the grid and shows pictures on the easel. open()
 * puts the film, its frame and the easel into the scene, and listen() chains the sections, so that
 * the end of one starts the next or moves the round on. playSection() is the single way to start a
 * section: it picks the video from the quiz's round and tutorial step unless the caller passes
 * one. Before open() and after close() the node references are null, and the methods that need
 * them return without effect.
 */
#include "units/shared/quiz/Presenter.h"

#include "tween/Juggler.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/quiz/PicturePath.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/math/MathUtil.h"

namespace units::shared::quiz {

using velbric::assets::VideoTexture;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr int kFilmRound = 4;
// In this round, outside a tutorial, playSection() uses "mippo" instead of "mippo_easel".
constexpr int kNoEaselRound = 3;
// The presenter's picture and the easel, on the design stage.
constexpr float kVideoX = 20;
constexpr float kVideoY = 160;
constexpr float kFilmX = 25;
constexpr float kFilmY = 130;
constexpr float kEaselX = 225;
constexpr float kEaselY = 331;

}  // namespace

Presenter::Presenter(Quiz& quiz) : _quiz(quiz) {}

void Presenter::open(NodeGroup& game)
{
    _countSectionIdle = 0;
    _film = base::make<Film>();
    _film->setTouchable(false);
    // The film must exist by now, because listen() registers its callbacks on it.
    listen();
    _quiz.scene().addNode(_film);
    if (auto frame = game.getNodeById("video_frame", true)) {
        _videoFrame = frame->duplicate();
        _videoFrame->setVisible(true);
        _videoFrame->setTouchable(false);
        // The frame starts 8 units left of and above the film, at 12, 152; playSection() keeps
        // that offset when the film moves.
        _videoFrame->setPosition(kVideoX - 8, kVideoY - 8);
        _quiz.scene().addNode(_videoFrame);
    }
    _easelNode = base::make<NodeGroup>();
    _easelNode->setTouchable(false);
    _quiz.scene().addNode(_easelNode);
}

void Presenter::close()
{
    _easelNode = nullptr;
    _film = nullptr;
    _videoFrame = nullptr;
}

void Presenter::playSection(std::string_view section, VideoTexture* video, int loops)
{
    if (!_film) {
        return;
    }
    auto& data = _quiz.data();
    const int round = _quiz.round;
    const int tutorialStep = _quiz.tutorialStep;
    base::Ref<VideoTexture> film(video);
    // A video passed in wins over the round's choice. Otherwise round 3 takes "mippo" and round 4
    // the question's own video, but both only at tutorial step 0: round 4 at step 1 still gets
    // "mippo_easel".
    if (!film) {
        if (round == kNoEaselRound && tutorialStep == 0) {
            film = base::cast<VideoTexture>(data.getVideoById("mippo"));
        } else if (round != kFilmRound || tutorialStep > 0) {
            film = base::cast<VideoTexture>(data.getVideoById("mippo_easel"));
        } else {
            film = base::cast<VideoTexture>(data.getVideo(_quiz.question().video.index));
        }
    }
    // A video without the section changes nothing, so whatever is playing goes on.
    if (!film || !film->getSectionByName(std::string(section))) {
        return;
    }
    if (section == "watching_easepointing" && film->id() != "mippo_easel") {
        return;  // only the presenter at the easel can point at it
    }
    const bool isFilm = round == kFilmRound && tutorialStep == 0;
    _film->setPosition(isFilm ? kFilmX : kVideoX, isFilm ? kFilmY : kVideoY);
    if (_videoFrame) {
        _videoFrame->setPosition(_film->x() - 8, _film->y() - 8);
    }
    _film->play(*film, std::string(section), loops);
}

void Presenter::listen()
{
    for (const char* name : {"idle", "timeout_anim", "watching_easepointing"}) {
        // Passing the ended film on to playSection() keeps the next section in the same video,
        // even if the round has changed meanwhile.
        _film->onSectionEnd(name, [this](VideoTexture& film) { idleEnded(film, false); });
    }
    for (const char* name : {"succes_anim", "mistake_anim"}) {
        _film->onSectionEnd(name, [this](VideoTexture& film) { idleEnded(film, true); });
    }
    _film->onSectionEnd("silly_anim", [this](VideoTexture& film) { playSection("idle", &film); });
    _film->onSectionEnd("intro", [this](VideoTexture& film) {
        playSection("idle", &film, -1);
        // A section can end when no grid or round exists, so both are checked before the grid is
        // filled.
        if (_quiz.grid() != nullptr && _quiz.rounds() != nullptr) {
            _quiz.grid()->fillGrid(_quiz.rounds()->extraIcons, false);
        }
    });
    _film->onSectionEnd("resolution", [this](VideoTexture& /*film*/) {
        if (_quiz.rounds() != nullptr) {
            _quiz.rounds()->resolutionEnded();
        }
    });
}

void Presenter::idleEnded(VideoTexture& film, bool reaction)
{
    if (reaction) {
        _countSectionIdle = 0;
    }
    // The limit is drawn anew at each ending and lies between 2 and 4, so a count up to 2 always
    // leads to "idle" and a count of 5 never does. A hit or miss sets the count to 0, which gives
    // at least three idles before a change.
    if (_countSectionIdle > velbric::math::MathUtil::random(2, 4)) {
        _countSectionIdle = 0;
        if (velbric::math::MathUtil::random(0, 1) == 0 && _quiz.round != kFilmRound) {
            playSection("timeout_anim", &film);
        } else if (_quiz.unit.behaviour.presenterGlances) {
            playSection("watching_easepointing", &film);
        }
        // Otherwise the presenter stands on the section's last frame until the next hit,
        // miss or question asks for a section.
    } else {
        playSection("idle", &film);
    }
    // Counts the section just started as well, so after a reset to 0 the next ending sees 1.
    ++_countSectionIdle;
}

void Presenter::hide()
{
    if (_film) {
        _film->stop();
        _film->setVisible(false);
    }
    if (_videoFrame) {
        _videoFrame->setVisible(false);
    }
}

void Presenter::showEasel(std::string_view id)
{
    if (!_easelNode) {
        return;
    }
    // The old picture goes first, so an id that leads to no node leaves the easel empty.
    _easelNode->removeNodes(true);
    auto tree = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.easel));
    Node* node = pictureAt(tree.get(), id);
    if (node == nullptr) {
        return;
    }
    // A copy is shown, which leaves the picture in the tree untouched for later use.
    auto picture = node->duplicate();
    picture->setVisible(true);
    picture->setPosition(kEaselX, kEaselY);
    // The picture fades in on the easel, in unit 6 after a moment and more slowly.
    const auto& behaviour = _quiz.unit.behaviour;
    picture->setAlpha(0);
    if (behaviour.easelFadeDelay > 0) {
        skipNextFrame();
    }
    tween::to(picture, behaviour.easelFade, {.alpha = 1}).delay(behaviour.easelFadeDelay);
    _easelNode->addNode(picture);
    _easelNode->setVisible(true);
    if (_quiz.unit.behaviour.presenterGlances) {
        _quiz.delays.after(1, [this] {
            // The step is checked when the delay ends, as a tutorial may have begun since. The
            // easel video is named outright because rounds 3 and 4 would pick another one, and
            // playSection() refuses this section for any other.
            if (_quiz.tutorialStep == 0) {
                playSection("watching_easepointing",
                            base::cast<VideoTexture>(_quiz.data().getVideoById("mippo_easel")).get());
            }
        });
    }
}

void Presenter::hideEasel()
{
    if (_easelNode) {
        _easelNode->removeNodes(true);
    }
}

}  // namespace units::shared::quiz
