#include "units/unit3/whacamole/Whacamole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kidora/Kidora.h"
#include "tween/Juggler.h"
#include "units/unit3/whacamole/ColorMixingGame.h"
#include "units/unit3/whacamole/FreeDrawGame.h"
#include "units/unit3/whacamole/WhacamoleGame.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit3::whacamole {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;
using D = WhacamoleData;

namespace {

constexpr double kSelectorHold = 0.5;  // the level selection stays a moment after a choice
constexpr double kSelectorFade = 1;
constexpr std::uint32_t kWhackBackdrop = 0x333333;
constexpr std::uint32_t kDrawBackdrop = 0xBBBBBB;
constexpr int kStage = 1024, kStageHeight = 768;

const Whacamole::Colors COLORS1{&Whacamole::Color::BLUE, &Whacamole::Color::RED, &Whacamole::Color::FALSE_BLACK,
                                &Whacamole::Color::YELLOW, &Whacamole::Color::WHITE};
const Whacamole::Colors COLORS2{&Whacamole::Color::ORANGE, &Whacamole::Color::GREEN,  &Whacamole::Color::PURPLE,
                                &Whacamole::Color::BLUE,   &Whacamole::Color::YELLOW, &Whacamole::Color::RED};
const Whacamole::Colors COLORS3{&Whacamole::Color::FALSE_BLACK, &Whacamole::Color::WHITE, &Whacamole::Color::PURPLE,
                                &Whacamole::Color::RED, &Whacamole::Color::BROWN};
const Whacamole::Colors MIXEDCOLORS1{&Whacamole::Color::ORANGE, &Whacamole::Color::GREEN, &Whacamole::Color::PURPLE};
const Whacamole::Colors MIXEDCOLORS2{&Whacamole::Color::TURQUOISE, &Whacamole::Color::BROWN};
const Whacamole::Colors MIXEDCOLORS3{&Whacamole::Color::GRAY, &Whacamole::Color::PINK, &Whacamole::Color::LAVENDER,
                                     &Whacamole::Color::TAN};

bool holds(const Whacamole::Colors& list, const Whacamole::Color* colour)
{
    return std::any_of(list.begin(), list.end(), [colour](const auto* c) { return c->regular() == colour->regular(); });
}

/// The buttons of exactly the class `Button` below `group`, in depth-first order.
void levelButtons(NodeGroup& group, std::vector<Button*>& out)
{
    for (int i = 0; i < group.nodeCount(); ++i) {
        Node& child = group.getNodeAt(i);
        if (auto* button = dynamic_cast<Button*>(&child);
            button != nullptr && child.className() == "velbric.ui::Button") {
            out.push_back(button);
        }
        if (auto* inner = dynamic_cast<NodeGroup*>(&child)) {
            levelButtons(*inner, out);
        }
    }
}

void disposeLayer(base::Ref<NodeGroup>& layer)
{
    if (layer) {
        layer->removeNodes(true);
        layer->removeFromParent(true);
        layer = nullptr;
    }
}

}  // namespace

Whacamole::Whacamole() : units::unit3::KidoraScene(base::make<WhacamoleData>())
{
    _data = base::cast<WhacamoleData>(base::Ref<velbric::core::SceneData>(sceneData()));
}

Whacamole::~Whacamole() = default;

void Whacamole::onAddedToStage()
{
    const std::array<std::pair<const Color*, base::Ref<velbric::assets::Audio>>, 14> plain{
        std::pair{&Color::FALSE_BLACK, _data->audio_vo_black()},
        std::pair{&Color::BLUE, _data->audio_vo_blue()},
        std::pair{&Color::BROWN, _data->audio_vo_brown()},
        std::pair{&Color::GRAY, _data->audio_vo_gray()},
        std::pair{&Color::GREEN, _data->audio_vo_green()},
        std::pair{&Color::LAVENDER, _data->audio_vo_lavender()},
        std::pair{&Color::ORANGE, _data->audio_vo_orange()},
        std::pair{&Color::PINK, _data->audio_vo_pink()},
        std::pair{&Color::PURPLE, _data->audio_vo_purple()},
        std::pair{&Color::RED, _data->audio_vo_red()},
        std::pair{&Color::TAN, _data->audio_vo_tan()},
        std::pair{&Color::TURQUOISE, _data->audio_vo_turquoise()},
        std::pair{&Color::WHITE, _data->audio_vo_white()},
        std::pair{&Color::YELLOW, _data->audio_vo_yellow()}};
    const std::array<base::Ref<velbric::assets::Audio>, 14> both{
        _data->audio_vo_both_black(),  _data->audio_vo_both_blue(),  _data->audio_vo_both_brown(),
        _data->audio_vo_both_gray(),   _data->audio_vo_both_green(), _data->audio_vo_both_lavender(),
        _data->audio_vo_both_orange(), _data->audio_vo_both_pink(),  _data->audio_vo_both_purple(),
        _data->audio_vo_both_red(),    _data->audio_vo_both_tan(),   _data->audio_vo_both_turquoise(),
        _data->audio_vo_both_white(),  _data->audio_vo_both_yellow()};
    _audiosColor.clear();
    _audiosBothColors.clear();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        _audiosColor[plain[i].first->regular()] = plain[i].second;
        _audiosBothColors[plain[i].first->regular()] = both[i];
    }
    _round = 1;
    auto music = _data->audio_music_colorbop();
    music->loadResources();
    music->play(-1);
    music->setVolume(kMusicVolume);
    _data->atlas__interface()->loadResources();
    _data->audio_click_audio()->loadResources();
    addIntro();
    setButtonsListener(this);
    KidoraScene::onAddedToStage();
}

void Whacamole::onDispose()
{
    dropParts();
    KidoraScene::onDispose();
}

void Whacamole::addIntro()
{
    _levelSelectorNode = _data->layout_levelselector();
    std::vector<Button*> buttons;
    levelButtons(*_levelSelectorNode, buttons);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setTag("button" + std::to_string(i + 1));
    }
    commonData().loadResources();
    _levelSelectorNode->addNode(commonData().layout_home());
    addNode(_levelSelectorNode);
    _choosing = true;
}

void Whacamole::chooseLevel(int level)
{
    _level = level;
    auto line = level == 1   ? _data->audio_vo_level_1()
                : level == 2 ? _data->audio_vo_level_2()
                             : _data->audio_vo_level_3();
    line->loadResources();
    line->play();
    _choosing = false;
    for (int i = 1; i <= 3; ++i) {
        if (auto button = _levelSelectorNode->getNodeByTag("button" + std::to_string(i))) {
            button->setTouchable(false);
        }
    }
    if (!_gameLoaded) {
        _gameLoaded = true;
        kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, nullptr, false);
        return;
    }
    auto& animator = _levelSelectorNode->animator();
    animator.stop(true);
    animator.fadeOut(kSelectorHold, kSelectorFade);
    animator.addSyncScript(this, [this] { showGameWhacamole(); });
    animator.play();
}

void Whacamole::onLoadComplete()
{
    startFromScratch(false);
    showGameWhacamole();
}

void Whacamole::startFromScratch(bool showIntro)
{
    dropParts();
    _levelSelectorNode = nullptr;
    _whacamoleNode = _colorMixingNode = _freeDrawNode = _overNode = nullptr;
    removeNodes(true);
    velbric::animator::AnimatorManager::stop();
    if (showIntro) {
        addIntro();
    }
    addLayers();
    setButtonsListener(this);
}

void Whacamole::addLayers()
{
    _whacamoleNode = base::make<NodeGroup>();
    _whacamoleNode->addNode(Button::createPlainButton(kStage, kStageHeight, kWhackBackdrop));
    _whacamoleNode->addNode(_data->layout_whacamole());
    _whacamoleNode->setVisible(false);
    addNode(_whacamoleNode);

    _colorMixingNode = _data->layout_colormixing();
    _colorMixingNode->setX(kStage);
    _colorMixingNode->setVisible(false);
    addNode(_colorMixingNode);

    _freeDrawNode = base::make<NodeGroup>();
    _freeDrawNode->addNode(Button::createPlainButton(kStage, kStageHeight, kDrawBackdrop));
    _freeDrawNode->addNode(_data->layout_freedraw());
    _freeDrawNode->setY(kStageHeight);
    _freeDrawNode->setVisible(false);
    addNode(_freeDrawNode);

    _overNode = _data->layout_layerover();
    _mippoHomeX = _overNode->getNodeAt(0).x();
    _mippoHomeY = _overNode->getNodeAt(0).y();
    auto& corner = dynamic_cast<NodeGroup&>(_overNode->getNodeAt(3));
    corner.addNode(commonData().layout_back());
    corner.addNode(commonData().layout_help());
    corner.getNodeAt(1).setVisible(false);
    _overNode->setVisible(false);
    addNode(_overNode);
}

void Whacamole::showGameWhacamole()
{
    _whacamoleNode->setX(0);
    _whacamoleNode->setVisible(true);
    if (_round == 4) {
        fillColors4Array(_colors4, _mixedColors4);
    }
    _gameWhacamole = base::make<WhacamoleGame>(*this);
    _gameWhacamole->init();
}

void Whacamole::showGameColorMixing()
{
    _colorMixingNode->setX(kStage);
    _colorMixingNode->setVisible(true);
    slide(*_whacamoleNode, -kStage, 0).play();
    slide(*_colorMixingNode, 0, 0)
        .addSyncScript(this,
                       [this] {
                           disposeLayer(_whacamoleNode);
                           _gameWhacamole = nullptr;
                       })
        .play();
    _gameColorMixing = base::make<ColorMixingGame>(*this);
    _gameColorMixing->init();
}

void Whacamole::showGameFreeDraw()
{
    _freeDrawNode->setVisible(true);
    slide(*_colorMixingNode, 0, -kStageHeight).play();
    slide(*_freeDrawNode, 0, 0)
        .addSyncScript(this,
                       [this] {
                           disposeLayer(_colorMixingNode);
                           _gameColorMixing = nullptr;
                       })
        .play();
    _gameFreeDraw = base::make<FreeDrawGame>(*this);
    _gameFreeDraw->init();
}

velbric::core::NodeAnimator& Whacamole::slide(Node& layer, double x, double y)
{
    auto& animator = layer.animator();
    animator.stop(true);
    const double way = std::hypot(x - layer.x(), y - layer.y());
    animator.moveTo(x, y, way / kSlide);
    return animator;
}

void Whacamole::hideFreeDrawGame()
{
    _overNode->animator().stop(true);
    _overNode->animator().fadeOut(0, kRoundFade).play();
    auto& animator = _freeDrawNode->animator();
    animator.stop(true);
    animator.fadeOut(0, kRoundFade);
    animator.addSyncScript(this, [this] { upRound(); });
    animator.play();
}

void Whacamole::upRound()
{
    disposeLayer(_freeDrawNode);
    disposeLayer(_overNode);
    dropParts();
    _round = std::min(_round + 1, 4);
    _levelSelectorNode = nullptr;
    _whacamoleNode = _colorMixingNode = nullptr;
    removeNodes(true);
    velbric::animator::AnimatorManager::stop();
    addLayers();
    // The fresh corner buttons need the scene as their listener, or back and help would do nothing.
    setButtonsListener(this);
    showGameWhacamole();
}

void Whacamole::dropParts()
{
    if (_gameWhacamole) {
        _gameWhacamole->removeTimer();
        _gameWhacamole->dispose();
    }
    if (_gameColorMixing) {
        _gameColorMixing->stopIdle();
        _gameColorMixing->dispose();
    }
    if (_gameFreeDraw) {
        _gameFreeDraw->dispose();
    }
    _gameWhacamole = nullptr;
    _gameColorMixing = nullptr;
    _gameFreeDraw = nullptr;
}

void Whacamole::update(double seconds)
{
    KidoraScene::update(seconds);
    if (_gameColorMixing) {
        _gameColorMixing->update(seconds);
    }
}

void Whacamole::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    if (tag == "common_home") {
        tween::juggler().killAll(false);
        dropParts();
        if (_levelSelectorNode) {
            _levelSelectorNode->animator().stop();
        }
        leaveToMenu();
    } else if (tag == "common_back") {
        tween::juggler().killAll(true);
        dropParts();
        startFromScratch(true);
        _levelSelectorNode->setAlpha(0);
        _levelSelectorNode->animator().fadeIn(0, kSelectorFade).play();
        velbric::assets::AudioManager::stop(velbric::assets::AudioType::VOICE);
    } else if (tag == "common_help") {
        if (_gameWhacamole) {
            _gameWhacamole->useHelp();
        } else if (_gameColorMixing) {
            _gameColorMixing->useHelp();
        } else if (_gameFreeDraw) {
            _gameFreeDraw->useHelp();
        }
    } else if (tag.size() == 7 && tag.starts_with("button") && tag[6] >= '1' && tag[6] <= '3') {
        chooseLevel(tag[6] - '0');
    }
}

Node& Whacamole::helpButton() const
{
    return dynamic_cast<NodeGroup&>(_overNode->getNodeAt(3)).getNodeAt(1);
}

const Whacamole::Colors& Whacamole::colors() const
{
    switch (_round) {
        case 1:
            return COLORS1;
        case 2:
            return COLORS2;
        case 3:
            return COLORS3;
        default:
            return _colors4;
    }
}

const Whacamole::Colors& Whacamole::mixedColors() const
{
    switch (_round) {
        case 1:
            return MIXEDCOLORS1;
        case 2:
            return MIXEDCOLORS2;
        case 3:
            return MIXEDCOLORS3;
        default:
            return _mixedColors4;
    }
}

double Whacamole::rowX(std::size_t k) const
{
    return colors().size() == posXFiveAliens.size() ? posXFiveAliens.at(k) : posXSixAliens.at(k);
}

base::Ref<velbric::assets::Audio> Whacamole::colorLine(std::uint32_t regular) const
{
    return _audiosColor.at(regular);
}

base::Ref<velbric::assets::Audio> Whacamole::bothLine(std::uint32_t regular) const
{
    return _audiosBothColors.at(regular);
}

void Whacamole::playEffect(const base::Ref<velbric::assets::Audio>& audio)
{
    audio->play();
    audio->setVolume(SFX_VOLUME);
}

base::Ref<Node> Whacamole::required(std::string_view tag) const
{
    auto node = const_cast<Whacamole*>(this)->getNodeByTag(tag);
    if (!node) {
        throw base::Error("Whacamole.required(): node not found - " + std::string(tag));
    }
    return node;
}

void Whacamole::fillColors4Array(Colors& aliens, Colors& targets)
{
    for (;;) {
        Colors all;
        for (const Colors* list : {&COLORS1, &MIXEDCOLORS1, &COLORS2, &MIXEDCOLORS2, &COLORS3, &MIXEDCOLORS3}) {
            for (const Color* c : *list) {
                if (!holds(all, c)) {
                    all.push_back(c);
                }
            }
        }
        Colors pool;
        for (const Colors* list : {&MIXEDCOLORS1, &MIXEDCOLORS2, &MIXEDCOLORS3}) {
            pool.insert(pool.end(), list->begin(), list->end());
        }
        targets = velbric::math::MathUtil::randomizeArray(pool);
        targets.resize(3);
        aliens.clear();
        for (const Color* target : targets) {
            for (const Color* source : {target->mix1(), target->mix2()}) {
                if (!holds(aliens, source)) {
                    aliens.push_back(source);
                }
            }
        }
        if (aliens.size() > 5) {
            continue;
        }
        for (const Color* c : velbric::math::MathUtil::randomizeArray(all)) {
            if (aliens.size() < 5 && !holds(aliens, c)) {
                aliens.push_back(c);
            }
        }
        if (std::any_of(targets.begin(), targets.end(), [&](const Color* t) { return holds(aliens, t); })) {
            continue;
        }
        return;
    }
}

}  // namespace units::unit3::whacamole
