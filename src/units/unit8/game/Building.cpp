/*
 * Runs the scene around the floors, from the friends' arrival to the party at the end. create()
 * sets up the storeys and starts the walk; the FINISH events of the walking sequences, passed on
 * by the game, count the friends in, and the third one starts climb(). From there moveToRound()
 * ends either in the floor's deal or in showPayoff(), whose own FINISH events count the dancers
 * out and lead to the fireworks and the flow's end. Both counts live on the level's stage.
 */
#include "units/unit8/game/Building.h"

#include "tween/Juggler.h"
#include "units/unit8/game/Game.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Sequence.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit8::game {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

// Longer than the 0.5 s fade in Game::upRound(), which empties the floor's containers when it
// ends; a move shorter than that would let the fade wipe out the shapes just dealt.
constexpr double kMoveSeconds = 2;
constexpr float kDoorX = 512;
/// Seconds of the friends' walk to the door and out again: the length of their sequence states.
constexpr double kWalkSeconds = 2;
constexpr unsigned kDancers = 5;
/// The fireworks after the fifth dancer is out: their node and their second.
struct Shot {
    const char* id;
    double at;
};
constexpr std::array kShots{Shot{"fireworks_circle", 1},         Shot{"fireworks_pentagon", 1},
                            Shot{"fireworks_square", 2},         Shot{"fireworks_triangle", 2},
                            Shot{"fireworks_triangle_other", 3}, Shot{"fireworks_square_other", 4}};
constexpr double kPayoffSeconds = 7;
constexpr double kPayoffFade = 0.3;
/// Where the three friends stand on the street before they go in, and after they come out.
constexpr std::array<float, 3> kHomeX{120, 250, 395};

struct TimeOfDay {
    base::Ref<NodeGroup> group;
    base::Ref<Node> middle;
    base::Ref<Node> up;
    base::Ref<Node> sky;
};

// Any level but 2 and 3 gets the day; Game::startGame() has clamped the level to 1 to 3.
TimeOfDay timeOf(const layout_S_game& game, unsigned level)
{
    const auto& b = *game.building();
    const auto& s = *game.sky();
    switch (level) {
        case 2:
            return {b.evening(), b.evening()->section_middle(), b.evening()->section_up(), s.sky_evening_background()};
        case 3:
            return {b.night(), b.night()->section_middle(), b.night()->section_up(), s.sky_night_background()};
        default:
            return {b.day(), b.day()->section_middle(), b.day()->section_up(), s.sky_day_background()};
    }
}

}  // namespace

// The height falls as the rounds rise: with six rounds, round 1 gives 6 storeys, where create()
// puts the top section, and round 7 gives 0.
double Building::yOf(unsigned round)
{
    return (static_cast<double>(Game::NUM_ROUNDS) + 1 - static_cast<double>(round)) * Game::kStorey;
}

// The order matters: the first three pair with kHomeX, and showPayoff() addresses the last two by
// index.
std::array<base::Ref<SequenceNode>, 5> Building::characters() const
{
    const auto& c = *_game.stage<Game::Stage>().nodeGame->building()->characters();
    return {c.mippo(), c.drakko(), c.bommi(), c.okki(), c.rufa()};
}

void Building::create()
{
    auto& stage = _game.stage<Game::Stage>();
    auto& data = _game.data();
    const TimeOfDay time = timeOf(*stage.nodeGame, stage.level);
    time.group->setVisible(true);
    time.sky->setVisible(true);
    // Five middle storeys: the section itself, and four copies of it stacked above.
    auto& middle = *time.middle;
    middle.setY(static_cast<float>(-Game::kStorey));
    auto stack = base::make<NodeGroup>();
    for (unsigned i = 1; i <= Game::NUM_ROUNDS - 2; ++i) {
        // The stack joins the section only after the loop, so that no copy contains the copies
        // made before it.
        auto copy = middle.duplicate();
        copy->setPosition(0, static_cast<float>(-Game::kStorey * i));
        stack->addNode(copy);
    }
    base::cast<NodeGroup>(time.middle)->addNode(stack);
    // The section stands 1 storey up and its copies, placed relative to it, at 2 to 5, so the top
    // goes to 6.
    time.up->setY(static_cast<float>(-Game::kStorey * Game::NUM_ROUNDS));

    const auto friends = characters();
    for (std::size_t i = 0; i < kHomeX.size(); ++i) {
        auto& node = *friends.at(i);
        node.setSequenceListener(&_game);
        node.setState(1);  // going_in
        // The tween only moves the friend; what follows hangs on the FINISH event of the going_in
        // state, which lasts as long.
        tween::to(friends.at(i), kWalkSeconds, {.x = kDoorX}).ease(tween::ease::linear);
    }
    data.audio_sfx_running()->play();
    data.audio_sfx_citynoise()->play();
}

void Building::climb()
{
    _game.data().audio_sfx_feet()->play();
    moveToRound();
}

void Building::moveToRound()
{
    auto& stage = _game.stage<Game::Stage>();
    auto building = stage.nodeGame->building();
    tween::killTweensOf(building);
    tween::to(building, kMoveSeconds, {.y = yOf(stage.round)}).ease(tween::ease::quintInOut).onComplete(&_game, [this] {
        auto& s = _game.stage<Game::Stage>();
        if (s.round <= Game::NUM_ROUNDS) {
            _game.floor().deal();
        } else {
            showPayoff();
        }
    });
}

void Building::sequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr) {
        return;
    }
    auto* stage = _game.staged<Game::Stage>();
    if (stage == nullptr) {
        return;
    }
    const auto friends = characters();
    for (const auto& node : friends) {
        // The event names a sequence and not a node, so the friend is found by comparing
        // sequences.
        if (node->sequence() != event.sequence()) {
            continue;
        }
        const std::string& state = event.state()->id();
        if (state == "going_in") {
            node->setVisible(false);
            if (++stage->numCharactersInside == 3) {
                climb();
            }
        } else if (state == "going_out") {
            node->setStateById("dancing", -1);
            if (++stage->numCharactersOutside == kDancers) {
                shootFireworks();
                _game.flow().end(_payoff, kPayoffSeconds);
            }
        }
        return;
    }
}

void Building::showPayoff()
{
    auto& data = _game.data();
    data.audio_sfx_party()->play();
    const auto friends = characters();
    for (std::size_t i = 0; i < friends.size(); ++i) {
        auto& node = *friends.at(i);
        // create() set the listener for the first three alone, and all five must report here for
        // the count to reach kDancers.
        node.setSequenceListener(&_game);
        if (i < kHomeX.size()) {
            node.setVisible(true);
            node.setX(kDoorX);
            node.setState(2);  // going_out
            tween::to(friends.at(i), kWalkSeconds, {.x = kHomeX.at(i)}).ease(tween::ease::linear);
        }
    }
    // These two have state numbers of their own and no tween moves them; the count relies on their
    // states also carrying the id "going_out".
    friends.at(3)->setState(GameData::SEQUENCE_OKKI_STATE_GOING_OUT);
    friends.at(4)->setState(GameData::SEQUENCE_RUFA_STATE_GOING_OUT);
}

void Building::shootFireworks()
{
    auto& stage = _game.stage<Game::Stage>();
    for (const Shot& shot : kShots) {
        stage.timers.after(shot.at, [this, id = shot.id] {
            auto node = base::cast<AnimationNode>(_game.stage<Game::Stage>().nodeGame->fireworks()->getNodeById(id));
            _game.data().audio_sfx_fireworks()->play();
            node->setVisible(true);
            node->seekAndPlay(0);
        });
    }
}

void Building::Payoff::show()
{
    auto& game = building._game;
    game.blockAll(true);
    tween::to(game.stage<Game::Stage>().nodeGame, kPayoffFade, {.alpha = 0});
}

double Building::Payoff::seconds() const
{
    // The length of the fade that show() starts.
    return kPayoffFade;
}

}  // namespace units::unit8::game
