/*
 * Runs the result screen of a game in two steps: `init` picks the win or the fail half and
 * prepares it, and `startAnimation` sets it moving. On a win, each star starts a chain of timed
 * steps (fall, catch, hold), after which that friend takes a tap that opens the present and shows
 * a toy. `_holding` marks the friends whose present can be opened, and a single timer, restarted
 * by touches, leads back to the level selection.
 */
#include "units/unit14/activity/FinishGame.h"

#include <string>

#include "tween/Juggler.h"
#include "units/unit14/activity/Activity.h"
#include "units/unit14/activity/Levels.h"
#include "units/unit14/activity/ObjectBig.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit14::activity {

namespace {

constexpr float kDropFromY = -120;
constexpr float kCatchY = 430;  // where a present meets the friend's hands
constexpr float kToyY = 330;    // where the toy plays, above its friend

}  // namespace

FinishGame::FinishGame(Levels& levels, Activity& activity,
                       base::Ref<activitydata_layouts::layout_S_game_S_finishgame> screen)
    : _levels(levels), _activity(activity), _screen(std::move(screen))
{
    _objects = base::make<ObjectBig>(_screen->win()->characteres()->big_objects(), levels);
}

FinishGame::~FinishGame()
{
    // The pending return calls back into this object, so it must not outlive it.
    _activity.delays().cancel(_leave);
    _objects->dispose();
}

velbric::ui::SequenceNode& FinishGame::friendAt(int k) const
{
    auto& friends = *_screen->win()->characteres();
    const std::array all{friends.friend_1(), friends.friend_2(), friends.friend_3(), friends.friend_4(),
                         friends.friend_5()};
    // `at` throws for a `k` outside 1 to 5; 0 wraps round to a huge index and is caught as well.
    return *all.at(static_cast<std::size_t>(k - 1));
}

void FinishGame::init(int stars)
{
    _stars = stars;
    _type = stars > 0 ? kWin : kFail;
    _screen->setVisible(true);
    _screen->win()->setVisible(stars > 0);
    _screen->fail()->setVisible(stars == 0);
    if (stars == 0) {
        return;
    }
    auto& friends = *_screen->win()->characteres();
    for (int k = 1; k <= 5; ++k) {
        auto& pal = friendAt(k);
        pal.setState(WaitingCatching, -1);
        pal.setTouchable(false);
        pal.setTouchListener(&_activity);
    }
    for (const auto& present :
         {friends.object_1(), friends.object_2(), friends.object_3(), friends.object_4(), friends.object_5()}) {
        present->setVisible(false);
    }
    auto& toys = *friends.big_objects();
    for (std::int32_t i = 0; i < toys.nodeCount(); ++i) {
        toys.getNodeAt(i).setTouchListener(&_activity);
    }
}

void FinishGame::startAnimation()
{
    if (_type == kFail) {
        _activity.showVideoFinal();
        return;
    }
    _activity.changeCommonBackHelp();
    _levels.data().audio_vo_bb8_hooray()->play();
    for (int k = 1; k <= _stars; ++k) {
        // With three stars the presents start at 0, 0.7 and 1.4 s, so the next one sets off 0.1 s
        // before the one ahead lands.
        _activity.delays().after(kDropEvery * (k - 1), _screen.get(), [this, k] { dropPresent(k); });
    }
    _levels.startIddleFinish();
    touched();
}

void FinishGame::dropPresent(int k)
{
    auto& friends = *_screen->win()->characteres();
    const std::array presents{friends.object_1(), friends.object_2(), friends.object_3(), friends.object_4(),
                              friends.object_5()};
    auto& present = *presents.at(static_cast<std::size_t>(k - 1));
    present.setPosition(friendAt(k).x(), kDropFromY);
    present.setVisible(true);
    tween::to(&present, kDrop, {.y = kCatchY}).ease(tween::ease::quadIn).onComplete(_screen.get(), [this, k] {
        caught(k);
    });
}

void FinishGame::caught(int k)
{
    auto& friends = *_screen->win()->characteres();
    const std::array presents{friends.object_1(), friends.object_2(), friends.object_3(), friends.object_4(),
                              friends.object_5()};
    presents.at(static_cast<std::size_t>(k - 1))->setVisible(false);
    _levels.data().audio_sfx_bb7_presentsthud()->play();
    auto& pal = friendAt(k);
    pal.setState(Catching, 1);
    // The friend becomes tappable only once the catch has had its 0.8 s, and `_holding` is set in
    // the same step.
    _activity.delays().after(kCatch, _screen.get(), [this, k] {
        auto& holder = friendAt(k);
        holder.setState(Waiting, -1);
        holder.setTouchable(true);
        _holding.at(static_cast<std::size_t>(k - 1)) = true;
        ++_waiting;
    });
}

bool FinishGame::touch(velbric::core::Node& node, bool began)
{
    if (_type != kWin) {
        return false;
    }
    if (_objects->touch(node, began)) {
        if (began) {
            touched();
        }
        return true;
    }
    for (int k = 1; k <= 5; ++k) {
        if (&node == &friendAt(k)) {
            // A friend without a present still claims the touch; it just opens nothing.
            if (began && _holding.at(static_cast<std::size_t>(k - 1))) {
                open(k);
            }
            return true;
        }
    }
    return false;
}

void FinishGame::open(int k)
{
    touched();
    _levels.resetTimeIdle();
    // Cleared at the tap rather than when the toy appears, so a second tap within the 0.8 s can't
    // open the present again.
    _holding.at(static_cast<std::size_t>(k - 1)) = false;
    --_waiting;
    ++_opened;
    auto& pal = friendAt(k);
    pal.setTouchable(false);
    pal.setState(Opening, 1);
    _levels.data().audio_sfx_bb7_presentssparkle()->play();
    const auto& toy = ObjectBig::kToys.at(static_cast<std::size_t>(_toyBag.draw()));
    _toys.at(static_cast<std::size_t>(k - 1)) = toy.tag;
    _activity.delays().after(kOpen, _screen.get(), [this, k, tag = toy.tag] {
        _objects->showObjects(tag, friendAt(k).x(), kToyY);
        // `_opened` grew at the tap, so when the last two presents are opened in quick succession
        // both callbacks may find the count full; the second call merely sets the same idle line
        // and restarts its wait.
        if (_opened == _stars) {
            _levels.changeIdleNum();
        }
    });
}

void FinishGame::touched()
{
    // Only one return may be pending: the old one is cancelled before a new 60 s wait begins.
    _activity.delays().cancel(_leave);
    _leave = _activity.delays().after(kUntouched, _screen.get(), [this] { _levels.backlevels(); });
}

}  // namespace units::unit14::activity
