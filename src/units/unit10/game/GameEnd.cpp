/*
 * Plays the last boat of a won level. show puts the captains, the cheering friends and the boxes
 * in place, starts the boat from x -1300 and hangs finale on its arrival; finale pops the boxes,
 * then shows the sparkles and fades the screen out by timers. Arrival, wait and fade take 16 + 8 +
 * 1 = 25 s, the sum that seconds() reports, so a step added to the chain has to be added there
 * too.
 */
#include "units/unit10/game/GameEnd.h"

#include <array>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit10::game {

using shared::requiredChild;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;

namespace {

constexpr double kBoatOut = -1300;
constexpr double kBob = 10;
constexpr double kBobSeconds = 1.6;
constexpr double kSparkleAfter = 1;
constexpr double kPop = 0.25;
constexpr std::array<const char*, 3> kCaptains{"drakko", "okki", "bommi"};

}  // namespace

GameEnd::GameEnd(const base::Ref<layout_S_game_S_theend>& node, GameData& data, shared::game::Delays& timers, int level,
                 int captain, int kind)
    : _node(node), _data(data), _timers(timers), _level(level), _captain(captain), _kind(kind)
{
}

// Level 1 gives all six boxes frame 2 - kind. In level 2 with kind 2, k runs 2, 0, 2, 0 because (2
// + 1) % 3 is 0, which gives frames 0, 2, 0, 2. Otherwise box / 2 runs 0, 0, 1, 1, 2, 2, which
// gives frames 2, 2, 1, 1, 0, 0.
int GameEnd::boxKind(int level, int kind, int box)
{
    // Counted from Bommi's kind, then Mippo's and Drakko's: the crates' frames go the other way.
    int k = 0;
    switch (level) {
        case 1:
            k = kind;  // six of one kind
            break;
        case 2:
            k = box % 2 == 0 ? kind : (kind + 1) % 3;  // two kinds in turn, the second one further on
            break;
        default:
            k = box / 2;  // two of each, Bommi's first
            break;
    }
    return 2 - k;
}

void GameEnd::show()
{
    _node->setVisible(true);
    _node->setAlpha(1);
    auto& board = *_node->board();
    auto& cabin = *board.cabin();
    for (std::size_t c = 0; c < kCaptains.size(); ++c) {
        const bool aboard = static_cast<int>(c) == _captain;
        auto captain = requiredChild<AnimationNode>(cabin, kCaptains.at(c), "GameEnd");
        captain->setVisible(aboard);
        auto onPier = requiredChild<AnimationNode>(*_node, std::string(kCaptains.at(c)) + "_celebrating", "GameEnd");
        onPier->setVisible(!aboard);  // The friend in the cabin is not on the pier as well.
        captain->play(-1);
        onPier->play(-1);
    }
    _node->mippo_celebrating()->play(-1);
    for (int b = 0; b < 6; ++b) {
        auto box = requiredChild<NodeGroup>(board, "box_" + std::to_string(b + 1), "GameEnd");
        requiredChild<AnimationNode>(*box, "box", "GameEnd")->seekAndStop(boxKind(_level, _kind, b));
        requiredChild<AnimationNode>(*box, "sparkle", "GameEnd")->setVisible(false);
    }
    board.setX(kBoatOut);
    tween::to(_node->board(), kArrival, {.x = 0}).ease(tween::ease::backOut()).onComplete(_node.get(), [this] {
        finale();
    });
    // The bobbing moves y while the arrival moves x, so both can run on the board at once, and the
    // endless repeat keeps it bobbing after it has arrived.
    tween::to(_node->board(), kBobSeconds, {.y = board.y() + kBob}).repeat(-1).yoyo().ease(tween::ease::linear);
}

void GameEnd::finale()
{
    _data.audio_sfx_fireworks()->play();
    auto& board = *_node->board();
    for (int b = 0; b < 6; ++b) {
        auto box = requiredChild<NodeGroup>(board, "box_" + std::to_string(b + 1), "GameEnd");
        auto crate = requiredChild<AnimationNode>(*box, "box", "GameEnd");
        // One repeat with yoyo takes the crate up to 1.25 and back in 2 * 0.25 = 0.5 s, before the
        // sparkles show at 1 s.
        tween::to(crate, kPop, {.scale = 1.25}).repeat(1).yoyo();
    }
    _timers.after(kSparkleAfter, _node.get(), [this] {
        auto& b = *_node->board();
        for (int n = 0; n < 6; ++n) {
            auto box = requiredChild<NodeGroup>(b, "box_" + std::to_string(n + 1), "GameEnd");
            auto sparkle = requiredChild<AnimationNode>(*box, "sparkle", "GameEnd");
            sparkle->setVisible(true);
            sparkle->play(-1);
        }
    });
    _timers.after(kWait, _node.get(), [this] { tween::to(_node, kFade, {.alpha = 0}); });
}

}  // namespace units::unit10::game
