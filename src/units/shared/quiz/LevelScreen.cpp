#include "units/shared/quiz/LevelScreen.h"

#include "tween/Juggler.h"
#include "units/shared/game/LevelSelection.h"
#include "units/shared/quiz/Quiz.h"
#include "velbric/Debug.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/Button.h"

namespace units::shared::quiz {

using velbric::core::NodeGroup;

namespace {

constexpr double kFade = 0.5;

}  // namespace

LevelScreen::LevelScreen(Quiz& quiz, std::function<void()> start) : _quiz(quiz), _start(std::move(start)) {}

LevelScreen::~LevelScreen() = default;

bool LevelScreen::ready() const
{
    return _selection && _selection->ready();
}

void LevelScreen::show()
{
    auto& q = _quiz;
    _showing = true;
    if (auto* game = velbric::core::Game::instance()) {
        game->setMultitouch(false);
    }
    q.tutorialStep = 1;
    q.miniTutorialStep = 0;
    auto music = q.audio(q.unit.lines.music);
    music->stop();
    music->setVolume(q.unit.behaviour.selectionMusic);
    music->play(-1);
    if (!q.unit.behaviour.promptsCarryOn) {
        _prompts.reset();
    }
    _selector = base::cast<NodeGroup>(q.data().getLayoutById("levelselector"));
    _selector->addNode(q.common("home"));
    if (q.tuning && velbric::Debug::enabled()) {
        _selector->addNode(q.common("properties"));
    }
    _selector->setAlpha(0);
    q.scene().addNode(_selector);
    q.giveButtons(*_selector);
    tween::to(_selector, kFade, {.alpha = 1});
    const auto& l = q.unit.lines;
    _selection = base::make<game::LevelSelection>(
        q.data(), *_selector, q.delays, _prompts,
        game::LevelSelection::Lines{.invitation = q.audio(l.invitation)->id().c_str(),
                                    .chooseLevel = q.audio(l.chooseLevel)->id().c_str(),
                                    .prompts = {{{q.audio(l.promptLevel1)->id().c_str(), "button1"},
                                                 {q.audio(l.promptTwoPlayers)->id().c_str(), "button4"}}}});
    _selection->start();
}

void LevelScreen::pick(int choice)
{
    auto& q = _quiz;
    q.delays.cancelAll();
    velbric::assets::AudioManager::stop(velbric::assets::AudioType::VOICE);
    if (_selection) {
        _selection->stop();
    }
    q.say(q.unit.lines.levelPicked.at(static_cast<std::size_t>(choice - 1)));
    q.level = choice;
    q.round = choice == 3 ? 4 : 1;
    q.twoPlayers = choice == 4;
    if (q.twoPlayers) {
        q.level = 3;
        q.round = 1;
        if (q.unit.behaviour.multitouchTwoPlayers) {
            if (auto* game = velbric::core::Game::instance()) {
                game->setMultitouch(true);
            }
        }
    }
    for (auto& node : _selector->getNodesByClass<velbric::ui::Button>()) {
        node->setTouchable(false);
    }
    _showing = false;
    q.delays.after(kFade, [this] {
        tween::to(_selector, kFade, {.alpha = 0}).onComplete(&_quiz, [this] {
            _selector->removeFromParent(true);
            _selector = nullptr;
            _start();
        });
    });
}

void LevelScreen::close()
{
    _selection = nullptr;
    _selector = nullptr;
}

}  // namespace units::shared::quiz
