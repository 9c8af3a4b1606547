#include "units/shared/quiz/Presenter.h"

#include "units/shared/quiz/PicturePath.h"
#include "units/shared/quiz/Quiz.h"
#include "units/shared/quiz/RoundFlow.h"
#include "units/shared/quiz/TileGrid.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/assets/VideoSection.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::quiz {

using velbric::assets::VideoTexture;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr int kFilmRound = 4;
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
    _videoNode = base::make<NodeGroup>();
    _quiz.scene().addNode(_videoNode);
    if (auto frame = game.getNodeById("video_frame", true)) {
        _videoFrame = frame->duplicate();
        _videoFrame->setVisible(true);
        _videoFrame->setTouchable(false);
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
    _videoNode = nullptr;
    _videoFrame = nullptr;
    _actualVideo.clear();
}

void Presenter::playSection(std::string_view section, VideoTexture* video, int loops)
{
    if (!_videoNode) {
        return;
    }
    auto& data = _quiz.data();
    const int round = _quiz.round;
    const int tutorialStep = _quiz.tutorialStep;
    base::Ref<VideoTexture> film(video);
    if (!film) {
        if (round == kNoEaselRound && tutorialStep == 0) {
            film = base::cast<VideoTexture>(data.getVideoById("mippo"));
        } else if (round != kFilmRound || tutorialStep > 0) {
            film = base::cast<VideoTexture>(data.getVideoById("mippo_easel"));
        } else {
            film = base::cast<VideoTexture>(data.getVideo(_quiz.question().video.index));
        }
    }
    if (!film || !film->getSectionByName(std::string(section))) {
        return;
    }
    if (section == "watching_easepointing" && film->id() != "mippo_easel") {
        return;  // only the presenter at the easel can point at it
    }
    if (film->id() != _actualVideo) {
        _actualVideo = film->id();
        _videoNode->removeNodes(true);
        velbric::assets::VideoManager::stop();
    }
    const bool isFilm = round == kFilmRound && tutorialStep == 0;
    _videoNode->setPosition(isFilm ? kFilmX : kVideoX, isFilm ? kFilmY : kVideoY);
    if (_videoFrame) {
        _videoFrame->setPosition(_videoNode->x() - 8, _videoNode->y() - 8);
    }
    film->setListener(&_quiz);
    film->playSection(std::string(section), loops);
    if (_videoNode->nodeCount() == 0) {
        auto picture = base::make<velbric::ui::TextureNode>();
        picture->setTouchable(false);
        film->setContainer(picture.get());
        _videoNode->addNode(picture);
    }
}

void Presenter::sectionEnded(const velbric::assets::VideoEvent& event)
{
    if (event.type() != velbric::assets::VideoEvent::SECTION_END || !event.section() || !_videoNode) {
        return;
    }
    auto video = base::ref(dynamic_cast<VideoTexture*>(event.video()));
    const std::string& name = event.section()->name();
    if (name == "idle" || name == "timeout_anim" || name == "watching_easepointing" || name == "succes_anim" ||
        name == "mistake_anim") {
        if (name == "succes_anim" || name == "mistake_anim") {
            _countSectionIdle = 0;
        }
        if (_countSectionIdle > velbric::math::MathUtil::random(2, 4)) {
            _countSectionIdle = 0;
            if (velbric::math::MathUtil::random(0, 1) == 0 && _quiz.round != kFilmRound) {
                playSection("timeout_anim", video.get());
            } else if (_quiz.unit.behaviour.presenterGlances) {
                playSection("watching_easepointing", video.get());
            }
            // Otherwise the presenter stands on the section's last frame until the next hit,
            // miss or question asks for a section.
        } else {
            playSection("idle", video.get());
        }
        ++_countSectionIdle;
    } else if (name == "silly_anim") {
        playSection("idle", video.get());
    } else if (name == "intro") {
        playSection("idle", video.get(), -1);
        if (_quiz.grid() != nullptr && _quiz.rounds() != nullptr) {
            _quiz.grid()->fillGrid(_quiz.rounds()->extraIcons, false);
        }
    } else if (name == "resolution") {
        if (_quiz.rounds() != nullptr) {
            _quiz.rounds()->resolutionEnded();
        }
    }
}

void Presenter::hide()
{
    velbric::assets::VideoManager::stop();
    _actualVideo.clear();
    if (_videoNode) {
        _videoNode->removeNodes(true);
        _videoNode->setVisible(false);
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
    _easelNode->removeNodes(true);
    auto tree = base::cast<NodeGroup>(_quiz.scene().getNodeByTag(_quiz.tags.easel));
    Node* node = pictureAt(tree.get(), id);
    if (node == nullptr) {
        return;
    }
    auto picture = node->duplicate();
    picture->setVisible(true);
    picture->setPosition(kEaselX, kEaselY);
    _easelNode->addNode(picture);
    _easelNode->setVisible(true);
    if (_quiz.unit.behaviour.presenterGlances) {
        _quiz.delays.after(1, [this] {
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
