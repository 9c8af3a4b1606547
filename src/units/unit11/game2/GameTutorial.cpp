// The whack-a-number's tutorial: the hand shows a right tap, a numeral to leave alone and a second
// right tap, then the help button.
#include <string>

#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit11/game2/Fades.h"
#include "units/unit11/game2/Game.h"
#include "units/unit11/game2/Play.h"
#include "units/unit11/game2/Rounds.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit11::game2 {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
namespace media = shared::media;

namespace {

constexpr int kHandX = 512;  // where the hand comes in, below the screen's lower edge
constexpr int kHandY = 780;
constexpr double kSkipAfter = 1;
// Keep kDown and kRise equal to the constants of the same names in Game.cpp: pop() and
// clearHoles() use those, and prepareGame() clips the holes to hide a numeral at that depth.
constexpr float kDown = 200;
constexpr double kRise = 0.3;
constexpr double kStayUpInTutorial = 5;
constexpr int kFirstHole = 4;
constexpr int kLeaveAloneHole = 7;
constexpr int kSecondHole = 11;

}  // namespace

// Builds the script and then plays it. The lambdas in it bring about what the hand appears to do,
// since tapNumeral() ignores taps while the tutorial is on.
void Game::startTutorial()
{
    auto& p = play();
    auto& d = *_data;
    p.common->setMode(common::CommonLayout::MODE_SKIP);
    auto skip = p.common->skip_top_left();
    skip->setTouchable(false);
    // Until this delay ends, a tap cannot skip the tutorial.
    _delays.after(kSkipAfter, skip.get(), [skip = skip.get()] { skip->setTouchable(true); });
    p.inTutorial = true;
    p.tutorialScript = base::make<common::Script>(this, p.common);
    auto& s = *p.tutorialScript;
    // These are the sliding nodes, not the numerals: pop() replaces only their children, so the
    // hand can be given its targets before a numeral is up.
    auto firstHole = base::Ref<Node>(&inside(kFirstHole));
    auto secondHole = base::Ref<Node>(&inside(kSecondHole));
    // Uses pop() for the copy and its entry in `popped`, then replaces the slide: pop() rises at
    // once, while here the rise and the fade-in wait kStayHidden seconds. With `sinks` false the
    // numeral stays up until a later step takes it down.
    auto showPop = [this](int hole, int numeral, double stayUp, bool sinks) {
        auto& in = inside(hole);
        pop(hole, numeral, stayUp, false);
        auto& q = play();
        auto picture = q.popped.at(static_cast<std::size_t>(hole - 1));
        picture->setTouchable(false);
        // A shown numeral waits before it rises and fades in as it does.
        tween::killTweensOf(&in);
        in.setY(kDown);
        in.getNodeAt(0).setAlpha(0);
        tween::to(&in.getNodeAt(0), kRise, {.alpha = 1}).delay(kStayHidden);
        auto rise = tween::to(&in, kRise, {.y = 0}).ease(tween::ease::backOut()).delay(kStayHidden);
        rise.onStart(this, [this] { _data->audio_sfx_wa9_slideup()->play(); });
        if (sinks) {
            rise.onComplete(this, [this, &in, stayUp] {
                tween::to(&in, kRise, {.y = kDown}).ease(tween::ease::backIn()).delay(stayUp).onComplete(this, [this] {
                    _data->audio_sfx_wa9_slidedown()->play();
                });
            });
        }
    };
    // Shows a right answer without counting it: `targets` is left alone. `star` counts from 0, as
    // in lightStar().
    auto rightTap = [this](int hole, int star) {
        auto& q = play();
        _data->audio_sfx_wa9_correcttap()->play();
        TintFade::start(base::cast<AnimationNode>(q.popped.at(static_cast<std::size_t>(hole - 1))), 0x88FA88, 0.2);
        holeBurst(hole);
        lightStar(star);
    };
    s.call([this, showPop] {
        auto& q = play();
        q.layout->setTouchable(false);
        // Two stars for the two right taps shown, which light 0 and then 1.
        q.bar->fresh(2, {.fade = 0.3});
        auto& board = dynamic_cast<NodeGroup&>(q.layout->numbers()->getNodeAt(3));
        dynamic_cast<AnimationNode&>(board.getNodeAt(0)).setColor(0x9797BF);
        tween::to(&board, 0.3, {.alpha = 1});
        q.target = 3;
        glowBoard(5, 0.3, 0);
        showPop(kFirstHole, 3, 0, false);
    });
    s.audio(d.audio_vo_wa2_tutorial1()).audio(d.audio_vo_wa2_tutorial2());
    s.handPosition(kHandX, kHandY).handVisible().handTarget(firstHole, 0.5, true);
    s.call([this, rightTap] {
        rightTap(kFirstHole, 0);
        auto& in = inside(kFirstHole);
        // This numeral was shown with `sinks` false, so its way down is started here.
        tween::to(&in, 0.5, {.y = kDown}).delay(kStayHidden).onStart(this, [this] {
            _data->audio_sfx_wa9_slidedown()->play();
        });
    });
    s.handInvisible().audio(d.audio_vo_wa2_tutorial3());
    s.call([this, showPop] {
        // No rightTap() follows for this 2, as the board shows 3; it sinks by itself.
        showPop(kLeaveAloneHole, 2, kStayUpInTutorial, true);
        glowBoard(6, 0.3, 0);
    });
    s.wait(2).handPosition(kHandX, kHandY).handVisible().handMove(450, 480, 1, true).handInvisible();
    s.audio(d.audio_vo_wa2_tutorial4());
    s.call([showPop] { showPop(kSecondHole, 3, kStayUpInTutorial, true); });
    s.wait(3).handPosition(kHandX, kHandY).handVisible().handTarget(secondHole, 0.5, true);
    s.call([rightTap] { rightTap(kSecondHole, 1); });
    s.wait(1).handInvisible();
    s.async().audio(d.audio_vo_wa2_tutorial5()).wait(2);
    s.layout(common::CommonLayout::MODE_HOME_HELP)
        .setUntouchable(base::Ref<Node>(p.common->help()), base::Ref<Node>(p.common->home()));
    s.handPosition(kHandX, kHandY).handInverted(true).handVisible().wait(2);
    s.handTarget(base::Ref<Node>(p.common->help()), 1, true).wait(2);
    // The first round starts after the closing reset, so that its first line is heard.
    s.onFinish([this] {
        // If hideTutorial() has already ended the tutorial, the round is under way and must not be
        // cleared or started again.
        if (auto* q = playing(); q != nullptr && q->inTutorial) {
            clearHoles();
            setTutorial(false);
        }
    });
    s.play();
}

void Game::hideTutorial()
{
    auto& p = play();
    // Comes before setTutorial(), whose startRound() begins fades and a voice line that this stop
    // would cut off.
    shared::stopMedia(media::kTweens | media::kVoices | media::kAnimations | media::kAnimators);
    if (p.tutorialScript) {
        p.tutorialScript->stop(true, true);
    }
    // The stop may have caught the layout's fade-in from prepareGame() part of the way.
    p.layout->setAlpha(1);
    setTutorial(false);
    // Clearing after the round is set up loses nothing, as its first wave is due 1 s later.
    clearHoles();
}

}  // namespace units::unit11::game2
