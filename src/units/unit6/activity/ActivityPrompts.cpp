/*
 * Builds and plays the timed scripts in which a hand moves and recorded lines sound when the child
 * needs a nudge. The two index prompts share `indexScript`, which takes their timings and ends by
 * opening a sense picked beforehand. The dock ladder ends by starting a pair, and the dock help
 * can start that ladder while its own script is still running. The current scripts are kept in
 * members, so that `stop` and `dockRunning` can ask whether they play.
 */
#include "units/unit6/activity/ActivityPrompts.h"

#include <algorithm>
#include <cmath>

#include "units/unit6/activity/Activity.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/Button.h"

namespace units::unit6::activity {

using common::Script;
using velbric::math::MathUtil;

namespace {

constexpr float kHandAlpha = 0.95F;
constexpr float kHandTilt = 45;

/// Moves the script's end on to `time`, seconds from its start.
Script& at(Script& script, double time)
{
    // Steps are given as absolute times, so a step added before this one does not shift it as long
    // as it ends by `time`.
    return script.wait(time - script.end());
}

/// Starts `line` at the script's end without waiting for it.
Script& say(Script& script, const base::Ref<velbric::assets::Audio>& line)
{
    return script.async().audio(line).wait(0);
}

/// The pairs of a sense that the dock ladder picks from, with their buttons.
struct DockPair {
    const char* tag;
    base::Ref<velbric::ui::Button> button;
};

}  // namespace

base::Ref<Script> ActivityPrompts::script()
{
    return base::make<Script>(&_activity, _activity.commonLayout());
}

std::string ActivityPrompts::chooseSense()
{
    std::vector<std::string> open;
    for (auto sense : Activity::kSenses) {
        if (!Activity::explained(sense)) {
            open.emplace_back(sense);
        }
    }
    // With every sense explained the choice opens up again to all of them, so the draw below has
    // something to pick from.
    if (open.empty()) {
        open.assign(std::begin(Activity::kSenses), std::end(Activity::kSenses));
    }
    return open.at(static_cast<std::size_t>(MathUtil::random(0, static_cast<std::int32_t>(open.size()) - 1)));
}

unsigned ActivityPrompts::returnCycleAudio(std::vector<unsigned>& list, unsigned n)
{
    if (list.empty()) {
        // An `n` of 0 becomes 1, which keeps the remainder below from dividing by zero.
        n = std::max(n, 1U);
        // With n = 3 and a draw of 0.5, floor(1.5) + 1 gives start 2, and the list is filled as 2,
        // 3, 1.
        const auto start = static_cast<unsigned>(std::floor(MathUtil::randomNumber(0, 1) * n)) + 1;
        for (unsigned i = 0; i < n; ++i) {
            list.push_back((start - 1 + i) % n + 1);
        }
    }
    // The front value goes to the back, so 2, 3, 1 returns 2 and leaves 3, 1, 2. Once the list is
    // filled, `n` no longer matters.
    const unsigned value = list.front();
    list.erase(list.begin());
    list.push_back(value);
    return value;
}

base::Ref<Script> ActivityPrompts::indexScript(const base::Ref<velbric::assets::Audio>& opening, double first,
                                               double hidden, double helping)
{
    auto& d = _activity.data();
    const std::string sense = chooseSense();
    const auto& index = _activity.indexScreen();
    const auto& hand = _activity.commonLayout()->hand();
    base::Ref<velbric::core::Node> area = index->getNodeByTag(sense);
    // The caller replaces `_index` with the script returned here, so the old one has to be stopped
    // while it can still be reached.
    if (_index) {
        _index->stop();
    }
    auto script = this->script();
    Script& s = *script;
    // The hand shows the pictures, and later taps the sense it opens.
    at(s, first).handPosition(900, 600).handVisible().setAlpha(hand, kHandAlpha);
    say(s, opening).handTarget(index->frame(), 1).handClick();
    at(s, hidden).setAlpha(hand, 0);
    // The second showing needs more than 14 s between `first` and `helping`. The ladder (1 and 23)
    // has room and shows it at 12 s; the help (0 and 14) misses by a hair and skips it.
    if (helping > first + 14) {
        at(s, first + 11).handPosition(100, 100).setAlpha(hand, kHandAlpha).setRotation(hand, kHandTilt);
        say(s, d.audio_vo_ex4_taponapicture()).handTarget(index->frame(), 1).handClick();
        at(s, first + 13).setAlpha(hand, 0);
    }
    at(s, helping).handPosition(100, 100).setAlpha(hand, kHandAlpha);
    say(s, d.audio_vo_ex5_letmehelp()).handTarget(area, 1);
    say(s, d.audio_sfx_button()).handClick();
    // The sense is captured by value because this runs long after the function has returned. With
    // `helping` at 23 it opens at 24.2 s.
    at(s, helping + 1.2).handInvisible().call([this, sense] { _activity.showSense(sense); });
    at(s, helping + 2);
    return script;
}

void ActivityPrompts::startIdleIndex(bool fromStart)
{
    auto& d = _activity.data();
    auto opening = d.audio_vo_ex4_taponapicture();
    if (!fromStart) {
        // `_welcomeBack` lasts from one call to the next, so the three lines take turns.
        const unsigned pick = returnCycleAudio(_welcomeBack, 3);
        opening = pick == 1   ? d.audio_vo_ex1_letsexplore()
                  : pick == 2 ? d.audio_vo_ex1_tofindoutmore()
                              : d.audio_vo_ex1_wanttocontinue();
    }
    _index = indexScript(opening, 1, 4, 23);
    _index->play();
}

void ActivityPrompts::startHelpIndex()
{
    // Shorter than the ladder: one showing of the pictures, then the helping hand.
    _index = indexScript(_activity.data().audio_vo_ex4_taponapicture(), 0, 2, 14);
    _index->play();
}

void ActivityPrompts::useIdleDock()
{
    auto& d = _activity.data();
    const auto& menu = _activity.menu();
    if (!menu) {
        return;
    }
    // Any sense other than "see" gets the taste dock.
    const bool see = _activity.actualSense() == "see";
    const auto& dock = *menu->dock();
    const std::vector<DockPair> pairs =
        see ? std::vector<DockPair>{{"dim_bright", dock.dock_see()->see_dim_bright()},
                                    {"empty_full", dock.dock_see()->see_empty_full()},
                                    {"big_small", dock.dock_see()->see_big_small()}}
            : std::vector<DockPair>{{"salty_sour_spicy", dock.dock_taste()->taste_salty_sour_spicy()},
                                    {"sweet_bitter", dock.dock_taste()->taste_sweet_bitter()}};
    const auto& chosen =
        pairs.at(static_cast<std::size_t>(MathUtil::random(0, static_cast<std::int32_t>(pairs.size()) - 1)));
    // The first showing points at a fixed pair; the one drawn above is kept for the end, when the
    // hand helps.
    base::Ref<velbric::ui::Button> first =
        see ? dock.dock_see()->see_empty_full() : dock.dock_taste()->taste_salty_sour_spicy();
    const auto& hand = _activity.commonLayout()->hand();
    const auto& back = _activity.commonLayout()->back();
    // A second `showDock` sends the dock away again, hence the test before the call.
    auto slideIn = [this] {
        if (!_activity.dockShowed()) {
            _activity.showDock();
        }
    };
    // Makes a callback for either value. The menu is looked up again when the callback runs, as it
    // may have changed since the script was built.
    auto hold = [this](bool touchable) {
        return [this, touchable] {
            if (_activity.menu()) {
                _activity.menu()->setTouchable(touchable);
            }
        };
    };
    _dock = script();
    Script& s = *_dock;
    at(s, 14).handPosition(100, 100);
    say(s, d.audio_vo_ex7_whichofthese()).call(slideIn).call(hold(false));
    // Two seconds of travel from 15.5 s end at 17.5 s; the tap and one more second pass before the
    // hand fades.
    at(s, 15.5).handVisible().setAlpha(hand, 1).setRotation(hand, kHandTilt).handTarget(first, 2).handClick();
    at(s, 17.5 + Script::kTap + 1).setAlpha(hand, 0);
    at(s, 20 + 2.0 / 3).setAlpha(hand, 1);
    say(s, d.audio_vo_ex11_ortapheretogoback()).handTarget(back, 1.5).call(hold(true)).handClick();
    at(s, 23 + Script::kTap).setAlpha(hand, 0);
    at(s, 33 + Script::kTap).call(slideIn);
    at(s, 34 + 2.0 / 3).setAlpha(hand, 1).call(hold(false));
    // `chosen` points into the local list of pairs, so the callbacks take their own copy of the
    // tag.
    const std::string tag = chosen.tag;
    say(s, d.audio_vo_ex5_letmehelp()).handTarget(chosen.button, 1.5).call([this, tag] {
        if (tag == "salty_sour_spicy") {
            _activity.setPresenter(Activity::Presenter::Exit);
        }
    });
    // The menu takes touches again before the hand taps the button.
    say(s.call(hold(true)), d.audio_sfx_button()).handClick();
    at(s, 37 + Script::kTap).handInvisible().call([this, tag] { _activity.startScreenAutomatically(tag); });
    s.play(true, false);
}

void ActivityPrompts::showHelpDock(bool hideMippo)
{
    auto& d = _activity.data();
    const auto& hand = _activity.commonLayout()->hand();
    const auto& back = _activity.commonLayout()->back();
    const auto backLine = d.audio_vo_ex11_ortapheretogoback();
    // A help still under way is ended before its script is replaced, so that two of them do not
    // move the one hand.
    if (_dockHelp) {
        _dockHelp->stop(false, false);
    }
    _dockHelp = script();
    Script& s = *_dockHelp;
    say(s, d.audio_vo_ex7_whichofthese()).call([this] { _activity.setPresenter(Activity::Presenter::Point); });
    at(s, 4).handPosition(500, 500).handVisible().setAlpha(hand, 1).setRotation(hand, kHandTilt);
    if (hideMippo) {
        s.call([this] { _activity.setPresenter(Activity::Presenter::Exit); });
    }
    say(s, backLine).handTarget(back, 1.5).handClick();
    at(s, 5.5);
    // The ladder counts from its own start: begun 5.5 s into the help, its first line at 14 s
    // comes 19.5 s after the help began.
    if (!hideMippo) {
        s.call([this] { useIdleDock(); });
    }
    // The closing wait keeps the script playing, and so `dockRunning` true, for the length of the
    // back line or of the hand's travel and tap, whichever is longer.
    at(s, 5.5 + std::max(backLine->duration(), Script::kTap + 1.5));
    s.play();
}

void ActivityPrompts::stop()
{
    // The dock ladder and the dock help can play at once, so the loop goes on after the first one
    // it stops.
    for (auto* prompt : {_index.get(), _dock.get(), _dockHelp.get()}) {
        if (prompt != nullptr && prompt->playing()) {
            prompt->stop();
        }
    }
}

bool ActivityPrompts::dockRunning() const
{
    return (_dock && _dock->playing()) || (_dockHelp && _dockHelp->playing());
}

}  // namespace units::unit6::activity
