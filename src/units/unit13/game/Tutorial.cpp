/*
 * Plays a scripted demonstration of the sorting: a hand carries one yellow hat to one friend and
 * two blue hats to the other, then shows the help button. init() creates the friends and hats in
 * the tutorial's group, queues the steps on a Script and starts it. Playing to the end and
 * skipping both lead to finish(), which starts the rounds through TheGame::startPlay(). The nodes
 * stay in the group afterwards, and startPlay() clears them.
 */
#include "units/unit13/game/Tutorial.h"

#include "tween/Juggler.h"
#include "units/unit13/game/CharacterSecuence.h"
#include "units/unit13/game/Characteres.h"
#include "units/unit13/game/ContainersHat.h"
#include "units/unit13/game/GameData.h"
#include "units/unit13/game/Hat.h"
#include "units/unit13/game/TheGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit13::game {

using common::CommonLayout;
using velbric::ui::AnimationNode;
using velbric::ui::SequenceNode;

namespace {

// Both friends' x positions are also the targets of their hats, so a hat lands centred over its
// friend.
constexpr float kDrakkoX = 362;
constexpr float kMippoX = 662;
constexpr double kCarry = 1.2;  // seconds of the hand carrying a hat
constexpr double kReach = 0.8;  // of the hand reaching for one
constexpr int kHelpFromX = 985;
constexpr int kHelpFromY = 496;

// Where the n-th hat (from 0) of a stack sits on a friend whose head is `head` tall.
int stackY(const AnimationNode& hat, float head, int n)
{
    return static_cast<int>(Characteres::kFloorY - head + Hat::kOnHead - static_cast<float>(n) * Hat::kStackStep -
                            hat.getBounds(&hat).height / 2);
}

}  // namespace

Tutorial::Tutorial(TheGame& game, velbric::core::NodeGroup& group, GameData& data, base::Ref<CommonLayout> layout)
    : _game(game), _group(group), _data(data), _layout(std::move(layout))
{
}

// The script's callbacks hold `this`, so it is disposed before the tutorial is gone.
Tutorial::~Tutorial()
{
    if (_script) {
        _script->dispose();
    }
}

// Adds a hat to the group, standing on the lower plank: its centre is raised by half its height so
// that its bottom edge meets the plank.
base::Ref<AnimationNode> Tutorial::hat(base::Ref<velbric::assets::Animation> picture, float x)
{
    auto node = base::make<AnimationNode>(std::move(picture));
    _group.addNode(node);
    node->setPosition(x, ContainersHat::kLowerPlank - node->getBounds(node.get()).height / 2);
    return node;
}

// Builds the whole scene and script in one go; the queued steps begin with play() at the end. The
// hat targets are worked out here, which is sound because stackY() depends on a hat's height and
// not on where it stands.
void Tutorial::init()
{
    auto drakko = base::make<SequenceNode>(_data.sequence_drakko());
    auto mippo = base::make<SequenceNode>(_data.sequence_mippo());
    const auto& drakkoLooks = CharacterSecuence::looksOf("drakko");
    const auto& mippoLooks = CharacterSecuence::looksOf("mippo");
    drakko->setPosition(kDrakkoX, Characteres::kHiddenY);
    mippo->setPosition(kMippoX, Characteres::kHiddenY);
    _group.addNode(drakko);
    _group.addNode(mippo);
    drakko->setState(drakkoLooks.waiting, -1);
    mippo->setState(mippoLooks.waiting, -1);
    auto yellow = hat(_data.animation_yellow_cowboy_hat_medium(), 400);
    auto blue1 = hat(_data.animation_blue_fedora_hat_medium(), 520);
    auto blue2 = hat(_data.animation_blue_fedora_hat_medium(), 640);

    _script = base::make<common::Script>(&_game.owner(), _layout);
    auto& s = *_script;
    s.layout(CommonLayout::MODE_SKIP_HAND).handPosition(512, 560);
    // The tweens are created inside a call so that they begin with this step, not while the script
    // is being built. The second friend starts 1/7 s later and arrives after about 0.54 s, the
    // first after 0.4 s.
    s.async()
        .call([drakko, mippo] {
            tween::to(drakko, 0.4, {.y = Characteres::kFloorY}).ease(tween::ease::cubicOut);
            tween::to(mippo, 0.4, {.y = Characteres::kFloorY}).ease(tween::ease::cubicOut).delay(1.0 / 7);
        })
        .audio(_data.audio_vo_hs2_tutorial1())
        .wait();
    s.async().audio(_data.audio_vo_hs2_tutorial2()).blink(yellow).blink(blue1).blink(blue2).wait();
    s.async().audio(_data.audio_vo_hs2_tutorial3()).handTarget(yellow, kReach).wait(kReach);
    // The hat and the hand get the same target and the same 1.2 s, which keeps them together on
    // the way. Change both calls alike.
    s.async()
        .move(yellow, static_cast<int>(kDrakkoX), stackY(*yellow, drakkoLooks.head, 0), kCarry)
        .handMove(static_cast<int>(kDrakkoX), stackY(*yellow, drakkoLooks.head, 0), kCarry)
        .wait();
    // This friend has one hat and smiles right after it; the other smiles only after the second
    // blue hat. The looks are captured by value, so the step needs nothing from init()'s locals.
    s.call([drakko, drakkoLooks] { drakko->setState(drakkoLooks.smiling, 0); });
    s.handTarget(blue1, kReach);
    s.async()
        .move(blue1, static_cast<int>(kMippoX), stackY(*blue1, mippoLooks.head, 0), kCarry)
        .handMove(static_cast<int>(kMippoX), stackY(*blue1, mippoLooks.head, 0), kCarry)
        .wait();
    s.handTarget(blue2, kReach);
    // The second blue hat uses n = 1 and so lands on top of the first instead of covering it.
    s.async()
        .move(blue2, static_cast<int>(kMippoX), stackY(*blue2, mippoLooks.head, 1), kCarry)
        .handMove(static_cast<int>(kMippoX), stackY(*blue2, mippoLooks.head, 1), kCarry)
        .wait();
    s.call([mippo, mippoLooks] { mippo->setState(mippoLooks.smiling, 0); });
    s.audio(_data.audio_vo_hs2_tutorial4());
    s.async().audio(_data.audio_vo_hs2_tutorial5()).handTarget(mippo, 1.5, true).wait();
    s.call([this, mippo, mippoLooks] {
        mippo->setState(mippoLooks.dancing, -1);
        _data.audio_sfx_hs7_poofclap()->play();
    });
    s.wait(1.5);
    // Then where help is: the hand rises to the help button.
    s.layout(CommonLayout::MODE_SKIP_HAND | CommonLayout::MODE_HELP)
        .handPosition(kHelpFromX, kHelpFromY)
        .async()
        .audio(_data.audio_vo_nb7_ifyouneedhelp())
        .handHelp(1.2)
        .wait();
    s.onFinish([this] { finish(); });
    s.onSkip([this] { finish(); });
    s.play();
}

// False before init() as well, when there is no script yet.
bool Tutorial::playing() const
{
    return _script && _script->playing();
}

// A running script is skipped and reaches finish() through its onSkip callback; otherwise finish()
// is called directly, and does nothing if the tutorial is already over.
void Tutorial::pushSkip()
{
    if (playing()) {
        _script->skip();
    } else {
        finish();
    }
}

void Tutorial::finish()
{
    if (_over) {
        return;  // Played out or skipped, the first round starts once.
    }
    // Set before startPlay(), so a second call made from within it would return at the check
    // above.
    _over = true;
    _game.startPlay();
}

}  // namespace units::unit13::game
