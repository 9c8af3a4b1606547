/*
 * Connects the quiz to a GameFlow that runs level selection, play and the way back. flow() builds
 * that object on first use from the unit's lines and behaviour, and its callbacks come back here:
 * makeSelector() prepares the screen and the quiz's state, picked() turns the choice into level,
 * round and player count, and _start makes the play. Before that first use showing(), ready() and
 * press() simply answer false.
 */
#include "units/shared/quiz/LevelScreen.h"

#include "units/shared/quiz/Quiz.h"
#include "velbric/Debug.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/SceneData.h"

namespace units::shared::quiz {

using velbric::core::NodeGroup;

LevelScreen::LevelScreen(Quiz& quiz, std::function<std::unique_ptr<game::Level>()> start)
    : _quiz(quiz), _start(std::move(start))
{
}

game::GameFlow& LevelScreen::flow()
{
    if (!_flow) {
        const auto& l = _quiz.unit.lines;
        // The lines are resolved once, when the flow is made, and the same setup serves each later
        // selection.
        game::GameFlow::Setup setup{
            // The first prompt 3 s after the invitation, then one every 14 s, lines cut short or not.
            .selection = {.invitation = _quiz.audio(l.invitation),
                          .chooseLevel = _quiz.audio(l.chooseLevel),
                          .prompts = {{_quiz.audio(l.promptLevel1), 1}, {_quiz.audio(l.promptTwoPlayers), 4}},
                          .firstPrompt = 3,
                          .everyPrompt = 14,
                          .clock = game::LevelSelection::PromptClock::FromPrompt,
                          .stopCountsAsEnd = false},
            .freshPrompts = !_quiz.unit.behaviour.promptsCarryOn,
            .stops = media::kTweens | media::kVoices | media::kAnimations | media::kAnimators | media::kVideos,
        };
        for (const auto& line : l.levelPicked) {
            setup.pickLines.emplace_back(_quiz.audio(line));
        }
        _flow = std::make_unique<game::GameFlow>(_quiz.unitScene(), _quiz.data(), _quiz.delays, std::move(setup),
                                                 game::GameFlow::Game{
                                                     .selector = [this] { return makeSelector(); },
                                                     .picked = [this](int choice) { picked(choice); },
                                                     .play = [this](int /*choice*/) { return _start(); },
                                                     .leave =
                                                         [this] {
                                                             // onHome may be unset, and calling an empty
                                                             // std::function would throw.
                                                             if (_quiz.onHome) {
                                                                 _quiz.onHome();
                                                             }
                                                         },
                                                 });
    }
    return *_flow;
}

bool LevelScreen::showing() const
{
    return _flow && _flow->selecting();
}

bool LevelScreen::ready() const
{
    return _flow && _flow->ready();
}

void LevelScreen::show()
{
    flow().showSelection();
}

game::GameFlow::Selector LevelScreen::makeSelector()
{
    auto& q = _quiz;
    // Multitouch goes off at each selection, so only a two-player pick that asks for it in
    // picked() turns it on again.
    if (auto* game = velbric::core::Game::instance()) {
        game->setMultitouch(false);
    }
    // A step other than 0 counts as a tutorial, which also keeps IdlePrompts quiet while the
    // selection shows.
    q.tutorialStep = 1;
    q.miniTutorialStep = 0;
    auto music = q.audio(q.unit.lines.music);
    // Stopping first makes the music start afresh at the selection's volume, even if it was
    // already playing.
    music->stop();
    music->setVolume(q.unit.behaviour.selectionMusic);
    music->play(-1);
    auto selector = base::cast<NodeGroup>(q.data().getLayoutById("levelselector"));
    // The corner buttons stand above the selection, awake while its level buttons wait.
    auto corner = base::make<NodeGroup>();
    corner->addNode(q.common("home"));
    if (q.tuning && velbric::Debug::enabled()) {
        corner->addNode(q.common("properties"));
    }
    q.giveButtons(*selector);
    q.giveButtons(*corner);
    std::vector<base::Ref<velbric::core::Node>> levels;
    for (const char* tag : {"button1", "button2", "button3", "button4"}) {
        levels.push_back(selector->getNodeByTag(tag));
    }
    return {.layout = selector, .levels = std::move(levels), .above = corner};
}

bool LevelScreen::press(const velbric::core::Node& button)
{
    return _flow && _flow->press(button);
}

void LevelScreen::picked(int choice)
{
    auto& q = _quiz;
    q.level = choice;
    // Choice 1 gives level 1, round 1; choice 3 gives level 3, round 4. Choice 4 is first stored
    // as it is and then corrected below to level 3, round 1 with two players, so code reading
    // q.level never meets a 4 after this method.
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
}

void LevelScreen::back()
{
    flow().back();
}

bool LevelScreen::restart(std::unique_ptr<game::Level> level)
{
    // The address is noted before the move and is only compared afterwards, never followed, since
    // the flow may not have kept the level.
    const game::Level* fresh = level.get();
    flow().restart(std::move(level));
    return flow().level<game::Level>() == fresh;
}

void LevelScreen::home()
{
    flow().home();
}

void LevelScreen::end(game::EndScreen& tally)
{
    flow().end(tally);
}

}  // namespace units::shared::quiz
