/*
 * Drives a counting game from its tutorial to the result screen, with `_phase` telling which stage
 * accepts what. The first stages follow one another through script and tween callbacks: tutorial,
 * help pointer, countdown, play. In play, `showBalloons` sends up a present under a drawn number
 * of balloons, `touch` judges the numeral pressed, and `endTime` closes the round and opens the
 * next. `_answer` allows one answer a round, and `_ended` stops new rounds once the stars are won
 * or the clock runs out. `transitionEnd` and `finishGamePlay` then fade over to the finish screen,
 * which calls back here for its idle lines.
 */
#include "units/unit14/activity/Levels.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/RunMemory.h"
#include "units/shared/UnitScene.h"
#include "units/shared/boardgame/Countdown.h"
#include "units/unit14/activity/Activity.h"
#include "units/unit14/activity/FinishGame.h"
#include "units/unit14/activity/ObjectBig.h"
#include "units/unit14/activity/PropertiesGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"

namespace units::unit14::activity {

using common::CommonLayout;
using velbric::core::Node;
using velbric::math::MathUtil;

namespace {

// Seconds and design units of the play screen.
constexpr float kPresentX = 512;
constexpr float kPresentY = 430;
constexpr float kOutOfSight = 2000;
constexpr float kLowStart = 1200;   // a flight of one to four balloons starts here
constexpr float kHighStart = 1400;  // and one of five or six, whose balloons fly higher
constexpr float kPathTopY = 280;
constexpr float kPathEndY = -150;
constexpr int kPathSwing = 300;
constexpr double kSway = 1.5;
constexpr float kSwayDegrees = 5;
constexpr float kNumeralX = 940;
constexpr float kButtonX = 943;
constexpr float kAwayX = 1200;
constexpr double kNumeralScale = 0.8;
constexpr double kButtonScale = 0.7;
constexpr double kSlide = 1.2;
constexpr double kLeave = 1;
constexpr double kStandOut = 0.5;
constexpr double kTutorialDrop = 1;
constexpr float kTutorialDropY = 850;
constexpr double kBadLineAfter = 0.3;
constexpr double kWakeNumerals = 1;
constexpr double kEndFade = 1;
constexpr double kEndWait = 1.5;
constexpr double kMusicFade = 1;
constexpr double kPresentFade = 1;
constexpr float kClockX = 100;
constexpr float kClockY = 10;
constexpr float kClockScale = 0.7;
constexpr float kStarGap = 54;
constexpr double kHelpPointer = 4.77;
constexpr double kBackHint = 2.8;
constexpr std::uint32_t kGlowColour = 0x1D799B;
constexpr double kGlowBlur = 30;
constexpr double kGlowResolution = 0.8;
constexpr double kGlowSwing = 0.2;  // one way, off to lit or back
constexpr int kGlowSwings = 7;      // an odd count ends lit

/// What the balloon game keeps for the whole run of the application: how many tutorials it has
/// shown, and which start line comes next (drawn at the first game).
struct BalloonRun {
    // Counted when a tutorial starts, so one that is cut short counts too; from 2 on, games go
    // straight to the countdown.
    int tutorials = 0;
    // 0 means not drawn yet; afterwards it runs 1, 2, 3 and round again.
    int startLine = 0;
};

BalloonRun& run()
{
    return shared::RunMemory::of(14).get<BalloonRun>();
}

}  // namespace

// Places of the balloons relative to the present, where a smaller y is higher. Only the row of six
// uses `sixthY`: it is the row of five plus one more balloon at x -20. A count outside 1 to 6
// throws.
std::vector<Offset> Levels::offsets(int count, float sixthY)
{
    static constexpr std::array<Offset, 1> k1{{{-2, -228}}};
    static constexpr std::array<Offset, 2> k2{{{-85, -110}, {85, -110}}};
    static constexpr std::array<Offset, 3> k3{{{-2, -228}, {-85, -110}, {85, -100}}};
    static constexpr std::array<Offset, 4> k4{{{-166, -228}, {-2, -228}, {-85, -110}, {85, -110}}};
    static constexpr std::array<Offset, 5> k5{{{-166, -228}, {-2, -228}, {-85, -110}, {85, -110}, {166, -228}}};
    switch (count) {
        case 1:
            return {k1.begin(), k1.end()};
        case 2:
            return {k2.begin(), k2.end()};
        case 3:
            return {k3.begin(), k3.end()};
        case 4:
            return {k4.begin(), k4.end()};
        case 5:
            return {k5.begin(), k5.end()};
        case 6: {
            std::vector<Offset> six(k5.begin(), k5.end());
            six.push_back({-20, sixthY});
            return six;
        }
        default:
            throw std::out_of_range("Levels.offsets(): no row of " + std::to_string(count) + " balloons");
    }
}

// Levels count from 1, the table from 0. The constructor calls this while setting up its members,
// so a bad level throws before the game's nodes are touched.
const BalloonLevel& Levels::table(int level)
{
    if (level < 1 || level > static_cast<int>(kLevels.size())) {
        throw std::out_of_range("Levels.table(): no level " + std::to_string(level));
    }
    return kLevels.at(static_cast<std::size_t>(level - 1));
}

// Leaves the game waiting for `showTutorial`: holders filled for the tutorial, numerals on their
// way in but locked, clouds drifting. The level's row sets the size of the deck of counts, and the
// score to reach is held between 1 and `kStars`, so at least one star is always needed. The idle
// timer reports quiet until `_idleCounts` is set after the countdown.
Levels::Levels(Activity& activity, base::Ref<activitydata_layouts::layout_S_game> layout, int level,
               base::Ref<CommonLayout> commonLayout, const PropertiesGame& tunables)
    : _activity(activity),
      _layout(std::move(layout)),
      _level(level),
      _table(table(level)),
      _common(std::move(commonLayout)),
      _script(base::make<common::Script>(_layout.get(), _common)),
      _ends(base::make<shared::game::LineEnds>()),
      _clouds(_layout->clouds()),
      _deck(static_cast<int>(_table.counts.size())),
      _starsToWin(std::clamp(tunables.score(), 1, kStars)),
      _flight(tunables.speed()),
      _clock(tunables.levelTime(), 0, shared::game::GameClock::Count::Continuous),
      _idle(activity.delays(), {.first = kIdle,
                                .later = kIdle,
                                .quiet = [this] { return !_idleCounts; },
                                .prompt = [this](int /*rung*/) { return idleLine(); },
                                .holdsAtPrompt = true})
{
    auto& present = *_layout->present();
    for (const auto& holder : {present.balloons_1(), present.balloons_2(), present.balloons_3(), present.balloons_4(),
                               present.balloons_5(), present.balloons_6()}) {
        _holders.emplace_back(holder);
        holder->setVisible(false);
    }
    _layout->finishgame()->setVisible(false);
    _finish = std::make_unique<FinishGame>(*this, _activity, _layout->finishgame());
    _clock.onEnd = [this] { timeUp(); };
    // A random first scolding line; `wrong` then takes the three in turn.
    _badLine = MathUtil::random(0, 2);

    // The numerals wait unseen; the present stands in the middle under the tutorial's balloons.
    for (int n = 1; n <= 6; ++n) {
        numeral(n).setScale(0);
        numeral(n).setTouchable(false);
        dynamic_cast<Node&>(*_layout->buttons()->getNodeById("txt_" + std::to_string(n))).setScale(0);
    }
    present.setVisible(true);
    present.setPosition(kPresentX, kPresentY);
    // Three balloons, the number that the tutorial later answers; the second argument counts only
    // for a row of six.
    const auto tutorial = offsets(3, -346);
    for (std::size_t i = 0; i < tutorial.size(); ++i) {
        _holders[i].init(Balloons::kBlueBig, tutorial[i].x, tutorial[i].y);
        _holders[i].node().setVisible(true);
    }
    slideNumerals(0.1);
    // With no tutorial to come, the present stays hidden until `countdownDone` shows it.
    if (run().tutorials >= 2) {
        present.setVisible(false);
    }
    // Locks the whole group, on top of the single numerals; it opens one second after the
    // countdown.
    _layout->buttons()->setTouchable(false);
    _clouds.start();
}

// Timers, line ends and the script hold callbacks into this object, so they are ended here before
// the members go. `endGlow` comes while the layout is still there, because it looks up the buttons
// in it.
Levels::~Levels()
{
    _idle.cancel();
    _ends->forgetAll();
    _ends->dispose();
    _script->dispose();
    endGlow();
}

ActivityData& Levels::data() const
{
    return _activity.data();
}

// A missing node and a node that is no button both leave the cast null, so either one throws
// instead of returning a bad reference.
velbric::ui::Button& Levels::numeral(int n) const
{
    auto node = _layout->buttons()->getNodeByTag("button_" + std::to_string(n));
    auto* button = dynamic_cast<velbric::ui::Button*>(node.get());
    if (button == nullptr) {
        throw std::out_of_range("Levels.numeral(): no numeral " + std::to_string(n));
    }
    return *button;
}

// True only while a numeral pressed now would be judged. Numeral 1 stands for all six, since they
// are locked and unlocked together.
bool Levels::answering() const
{
    return _phase == Phase::Playing && _answer == Answer::None && _layout->buttons()->touchable() &&
           numeral(1).touchable();
}

// The tutorial.

void Levels::showTutorial()
{
    _common->setVisible(true);
    // The third game of a run and those after it skip both the tutorial and the help pointer.
    if (run().tutorials >= 2) {
        startCountdown();
        return;
    }
    ++run().tutorials;
    _phase = Phase::Tutorial;
    _layout->present()->setVisible(true);
    _layout->buttons()->setVisible(true);
    auto& d = data();
    auto& s = *_script;
    s.reset();
    s.async().audio(d.audio_vo_bb2_tutorial1()).wait(0);
    s.wait(2).handPosition(350, 200).handVisible();
    s.handMove(410, 200, 0.9).handMove(530, 150, 0.9).handMove(610, 200, 0.9);
    s.wait(1).handInvisible();
    s.wait(0.5).async().audio(d.audio_vo_bb2_tutorial2()).wait(0);
    s.handPosition(700, 150).handVisible().handMove(880, static_cast<int>(kNumeralY[0]), 1);
    s.async().handClick().wait(0.1);
    // The hand moves on to numerals 2 to 6 while the one just pressed glows, which leaves the
    // sixth glow to the step after the loop. The callbacks read `_glowNext` when their step runs,
    // not while the script is being built, so one lambda serves for all of them.
    for (int n = 1; n <= 5; ++n) {
        s.async().call([this] { glow(_glowNext); }).handMove(880, static_cast<int>(kNumeralY.at(n)), 1.5).wait(1.5);
        s.async().handClick().wait(0);
    }
    s.call([this] { glow(_glowNext); }).handInvisible();
    s.async().audio(d.audio_vo_bb2_tutorial3()).wait(0);
    s.wait(2).handPosition(700, 150).handVisible().handMove(880, static_cast<int>(kNumeralY[2]), 1.5);
    s.async().handClick().wait(0.17);
    // The demonstrated answer: numeral three lights up in the same step in which the three
    // balloons burst and the present falls.
    s.call([this] {
        glow(_glowNext);
        dropPresent();
    });
    s.wait(1.5).handInvisible();
    s.wait(0.6).audio(d.audio_vo_bb2_tutorial4());
    // The pointer's timeline is built anew once this one has finished and emptied itself.
    s.onFinish([this] { _activity.delays().after(0, _layout.get(), [this] { helpPointer(false); }); });
    s.play();
}

void Levels::glow(int numeral)
{
    auto button = _layout->buttons()->getNodeByTag("button_" + std::to_string(numeral));
    // `_glow` remembers one filter only, so the old glow must be taken off before a new one
    // replaces it, or its button could no longer be found.
    endGlow();
    auto filter =
        velbric::filters::FilterFactory::createGlowFilter(kGlowColour, 0, kGlowBlur, kGlowBlur, kGlowResolution);
    button->setFilter(filter);
    _glow = base::make<shared::common::GlowStrength>(filter);
    // The first swing and six repeats make seven swings of 0.2 s, 1.4 s in all, which fits within
    // the 1.5 s that the tutorial's hand takes to reach the next numeral.
    tween::to(_glow, kGlowSwing, {.alpha = 1}).yoyo().repeat(kGlowSwings - 1).onComplete(_layout.get(), [this] {
        endGlow();
    });
    // After the six, the seventh glow lights the three: the answer of the tutorial's balloons.
    _glowNext = _glowNext >= 6 ? 3 : _glowNext + 1;
}

// Takes the running glow off its button; does nothing when there is none, so it may be called at
// any time.
void Levels::endGlow()
{
    if (!_glow) {
        return;
    }
    tween::killTweensOf(_glow);
    for (int n = 1; n <= 6; ++n) {
        auto button = _layout->buttons()->getNodeByTag("button_" + std::to_string(n));
        // The button is found by its filter, not by number, so a filter that is not this glow's
        // stays on.
        if (button && button->filter().get() == _glow->filter().get()) {
            button->setFilter(nullptr);
        }
    }
    _glow = nullptr;
}

// The tutorial's version of a right answer: the visible balloons burst and the present drops from
// y 430 to 850, with no star and no next round.
void Levels::dropPresent()
{
    for (auto& holder : _holders) {
        if (holder.node().visible()) {
            holder.resetBallons(true);
        }
    }
    auto& present = *_layout->present();
    // A tween still running on the present would fight the fall over its position.
    tween::juggler().killTweensOf(&present);
    tween::juggler().killTweensOf(present.present_box().get());
    tween::to(&present, kTutorialDrop, {.y = kTutorialDropY});
    data().audio_sfx_bb7_balloonpop()->play();
}

// `fadePresent` is true when the tutorial was cut short and the present may still be in view;
// after a full tutorial it has already dropped, and the countdown follows at once. Help stays
// locked from here until `countdownDone`.
void Levels::helpPointer(bool fadePresent)
{
    _phase = Phase::HelpPointer;
    _common->setMode(CommonLayout::MODE_BACK_HELP);
    _common->help()->setTouchable(false);
    auto& s = *_script;
    s.stop(true);
    s.handInverted(true).handPosition(985, 496);
    s.async().audio(data().audio_vo_nb7_ifyouneedhelp()).wait(0);
    s.wait(1).handVisible().handHelp(1);
    s.handClick();
    // Fills the script up to 4.77 s in total: had the steps so far taken 3 s, this would wait 1.77
    // s. It has to come last, because `end` is read while the script is being built.
    s.wait(kHelpPointer - s.end());
    s.onFinish([this, fadePresent] {
        // The same script is used again for later hints, so the inverted hand is turned back.
        _script->handInverted(false);
        if (!fadePresent) {
            startCountdown();
            return;
        }
        tween::to(_layout->present(), kPresentFade, {.alpha = 0}).onComplete(_layout.get(), [this] {
            startCountdown();
        });
    });
    s.play();
}

void Levels::stopTutorial()
{
    // `helpPointer` changes the phase, so a second call finds nothing left to stop.
    if (_phase != Phase::Tutorial) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    helpPointer(true);
}

void Levels::goBack()
{
    _script->stop(false);
    stopTimer();
}

// The 3-2-1 and the start.

void Levels::startCountdown()
{
    _phase = Phase::Countdown;
    auto& present = *_layout->present();
    // Undoes the fade of a tutorial that was cut short; the present waits below the screen at y
    // 2000 until the first round places it.
    present.setAlpha(1);
    present.setY(kOutOfSight);
    auto countdown = base::make<shared::boardgame::Countdown>(
        data().animation_pb_countdown(), data().audio_vo_gm31_threetwoone(), [this] { countdownDone(); });
    countdown->setPosition(512, 384);
    _layout->addNode(countdown);
    _activity.changeCommonBackHelp();
    _common->help()->setTouchable(false);
}

void Levels::countdownDone()
{
    // A countdown that finishes in some other phase must not start a game.
    if (_phase != Phase::Countdown) {
        return;
    }
    _phase = Phase::Playing;
    _common->help()->setTouchable(true);
    _idleLine = 1;
    _idleCounts = true;
    _idle.reset();
    auto& memory = run();
    // The first game draws 1 to 3 and later ones follow on from it: 1 gives 2, 2 gives 3, and 3 %
    // 3 + 1 gives 1 again.
    if (memory.startLine == 0) {
        memory.startLine = MathUtil::random(1, 3);
    }
    auto& d = data();
    const std::array lines{d.audio_vo_ij3_lvl1go(), d.audio_vo_ij3_lvl2go(), d.audio_vo_ij3_lvl3go()};
    lines.at(static_cast<std::size_t>(memory.startLine - 1))->play();
    memory.startLine = memory.startLine % 3 + 1;

    showBalloons();
    // The star template leaves the row, which holds only its copies from now on.
    base::Ref<velbric::core::NodeGroup> star = _layout->containerstarts()->start();
    _layout->containerstarts()->removeNode(*star, false);
    // The centre at 108 is the middle of five places 54 apart, from 0 to 216.
    _stars = std::make_unique<shared::game::StarRow>(
        _layout->containerstarts(), star,
        shared::game::StarRow::Place{.centreX = 2 * kStarGap, .y = 0, .gap = kStarGap});
    _stars->fresh(_starsToWin);
    _face = base::make<shared::boardgame::ChallengeClock>(d.sequence_timer(), nullptr, d.audio_alarm_clock());
    _face->setPosition(kClockX, kClockY);
    _face->setScale(kClockScale);
    _layout->addNode(_face);
    _clock.start();

    _layout->present()->setVisible(true);
    _layout->buttons()->setVisible(true);
    // The first present is already flying while the numerals are still locked. `_ended` is read
    // when the second is over, so a game that has finished by then does not wake them.
    _activity.delays().after(kWakeNumerals, _layout.get(), [this] {
        if (!_ended) {
            _layout->buttons()->setTouchable(true);
        }
    });
    slideNumerals(0.1);
}

// Rounds.

void Levels::slideNumerals(double stagger)
{
    // Numeral `n` starts `stagger * n` seconds late: with 0.1 the last one sets off after 0.6 s,
    // with 1/40 after 0.15 s. Setting both x and scale also brings back numerals that
    // `lockNumerals` sent away or enlarged.
    for (int n = 1; n <= 6; ++n) {
        auto text = _layout->buttons()->getNodeById("txt_" + std::to_string(n));
        const double delay = stagger * n;
        tween::to(text, kSlide, {.x = kNumeralX, .scale = kNumeralScale}).ease(tween::ease::elasticOut()).delay(delay);
        tween::to(&numeral(n), kSlide, {.x = kButtonX, .scale = kButtonScale})
            .ease(tween::ease::elasticOut())
            .delay(delay);
    }
}

// Clears the round that is over and starts the next, unless the game has ended; that check is what
// breaks the chain of rounds.
void Levels::hideBalloons()
{
    for (auto& holder : _holders) {
        holder.resetBallons(false);
        holder.node().setVisible(false);
    }
    auto& present = *_layout->present();
    tween::juggler().killTweensOf(present.present_box().get());
    // The sway swings from the present rotation to +5 degrees and back, so starting at -5 makes it
    // even on both sides.
    present.present_box()->setRotation(-kSwayDegrees);
    present.setX(kPresentX);
    if (!_ended) {
        showBalloons();
    }
}

// Starts a round: draws the count, fills that many holders, unlocks the numerals and launches the
// present. The round ends by itself when the flight does, answered or not.
void Levels::showBalloons()
{
    _count = _table.counts[static_cast<std::size_t>(_deck.draw())];
    ++_round;
    ++_rounds;
    // Opens the round for an answer; until this is cleared `touch` ignores presses on the
    // numerals.
    _answer = Answer::None;
    const auto row = offsets(_count, _table.sixthY);
    for (auto& holder : _holders) {  // The tutorial's three, burst, go too.
        holder.resetBallons(false);
        holder.node().setVisible(false);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
        // Each balloon draws its own kind from those of the level, so a row can be mixed and kinds
        // can repeat.
        const auto kind = _table.kinds[static_cast<std::size_t>(
            MathUtil::random(0, static_cast<std::int32_t>(_table.kinds.size()) - 1))];
        _holders[i].init(kind, row[i].x, row[i].y);
        _holders[i].node().setVisible(true);
    }
    // The highest balloons are drawn first, so that each string runs behind the balloons below it.
    std::vector<Balloons*> order;
    for (auto& holder : _holders) {
        order.push_back(&holder);
    }
    // Hidden holders count as y 0 and so sort behind the visible ones, whose fixed offsets are
    // negative. A row of four gives -228, -228, -110, -110, then the two hidden ones.
    std::ranges::stable_sort(order, {}, [](const Balloons* b) { return b->node().visible() ? b->node().y() : 0.0F; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        _layout->present()->setNodeIndex(order[i]->node(), static_cast<int>(i));
    }
    // Undoes `lockNumerals`, which took away both the listener and the touch.
    for (int n = 1; n <= 6; ++n) {
        numeral(n).setTouchListener(&_activity);
        numeral(n).setTouchable(true);
    }
    slideNumerals(1.0 / 40);

    auto& present = *_layout->present();
    _startY = _count <= 4 ? kLowStart : kHighStart;
    // The path bends to the left by 0 to 300: with 200 the present rises from x 512, passes near
    // 312 at y 280 and leaves the top at 512 again.
    const int swing = MathUtil::random(0, kPathSwing);
    present.setPosition(kPresentX, _startY);
    tween::to(&present, _flight)
        .path({.points = {{kPresentX - static_cast<double>(swing), kPathTopY}, {kPresentX, kPathEndY}},
               .kind = tween::PathKind::Soft})
        .onComplete(_layout.get(), [this] { endTime(); });
    tween::to(present.present_box(), kSway, {.rotation = kSwayDegrees}).repeat(-1).yoyo();
}

bool Levels::touch(Node& node, bool began, bool ended)
{
    if (node.parent() == _layout->buttons().get() && node.tag().starts_with("button_")) {
        // Only the first press of a round is judged. Voices are cut before `answered`, since a
        // right answer starts a spoken line of its own that would be cut too.
        if (began && _answer == Answer::None && _phase == Phase::Playing && !_ended) {
            shared::stopMedia(shared::media::kVoices);
            _idle.reset();
            // The number is what follows the prefix: "button_4" gives 4.
            answered(std::stoi(node.tag().substr(std::string_view("button_").size())));
        } else if (ended && _answer != Answer::None) {
            lockNumerals();
        }
        return true;
    }
    return _finish->touch(node, began);
}

void Levels::answered(int numeral)
{
    if (numeral == _count) {
        right();
    } else {
        wrong();
    }
}

// Ends the input of a round and shows its solution: the numeral equal to `_count` grows in place
// and the others slide off to the right, numeral 4 after 0.1 s. It serves right and wrong answers
// alike, and a clock that has run out.
void Levels::lockNumerals()
{
    auto& buttons = *_layout->buttons();
    for (int n = 1; n <= 6; ++n) {
        auto& button = numeral(n);
        button.setTouchListener(nullptr);
        button.setTouchable(false);
        auto text = buttons.getNodeById("txt_" + std::to_string(n));
        if (n == _count) {
            tween::to(&button, kStandOut, {.scale = 1}).ease(tween::ease::backOut());
            tween::to(text, kStandOut, {.scale = 0.9}).ease(tween::ease::backOut());
        } else {
            const double delay = n / 40.0;
            tween::to(&button, kLeave, {.x = kAwayX}).ease(tween::ease::backOut()).delay(delay);
            tween::to(text, kLeave, {.x = kAwayX}).ease(tween::ease::backOut()).delay(delay);
        }
    }
}

void Levels::right()
{
    _answer = Answer::Right;
    _stars->lightNext();
    for (auto& holder : _holders) {
        if (holder.node().visible()) {
            holder.resetBallons(true);  // Only the balloons of the round burst.
        }
    }
    auto& d = data();
    d.audio_sfx_bb7_balloonbigpop()->play();
    auto& present = *_layout->present();
    // Ending the flight also drops its call to `endTime`, so the fall below is the only one to
    // close this round.
    tween::juggler().killTweensOf(&present);
    tween::juggler().killTweensOf(present.present_box().get());
    // The time comes from where the present is sideways: at x 512 it is 1.28 s for a start at 1200
    // and about 1.1 s for one at 1400.
    tween::to(&present, 3 * present.x() / _startY, {.y = _startY}).onComplete(_layout.get(), [this] { endTime(); });
    _idle.reset();
    const std::array lines{d.audio_vo_bb4_goodjob1(), d.audio_vo_bb4_goodjob2(), d.audio_vo_bb4_goodjob3(),
                           d.audio_vo_bb4_goodjob4(), d.audio_vo_bb4_goodjob5(), d.audio_vo_bb4_goodjob6()};
    // The praise goes by the count: three balloons play the third line.
    lines.at(static_cast<std::size_t>(_count - 1))->play();
    if (_stars->lit() >= _starsToWin) {
        _clock.stop();
        // Set before the present has finished falling, so that its `endTime` clears the round
        // without starting another.
        _ended = true;
        transitionEnd();
    }
}

// The present flies on and the round lasts until its flight ends; with `_answer` set, no second
// try is taken.
void Levels::wrong()
{
    _answer = Answer::Wrong;
    auto& d = data();
    d.audio_sfx_bb7_quickswish()->play();
    // The line is fixed at the tap and carried into the delay, while `_badLine` already moves on:
    // 0, 1, 2, then 0.
    const int line = _badLine;
    _badLine = (_badLine + 1) % 3;
    _activity.delays().after(kBadLineAfter, _layout.get(), [this, line] {
        auto& lines = data();
        const std::array bad{lines.audio_vo_bb4_badjob1(), lines.audio_vo_bb4_badjob2(), lines.audio_vo_bb4_badjob3()};
        bad.at(static_cast<std::size_t>(line))->play();
    });
}

// Reached from the end of a flight and from the end of the fall after a right answer.
void Levels::endTime()
{
    _answer = Answer::None;
    hideBalloons();
}

// The clock, the idle lines and help.

void Levels::update(double seconds)
{
    if (_phase == Phase::Playing && _face && _clock.running()) {
        _clock.advance(seconds);
        // `advance` may run out the clock and call `timeUp` before it returns, so the face is
        // checked again.
        if (_face) {
            _face->show(_clock);
        }
    }
}

void Levels::timeUp()
{
    // The last star may already have ended the game; the ending must not run twice.
    if (_ended) {
        return;
    }
    _ended = true;
    lockNumerals();
    transitionEnd();
}

void Levels::stopTimer()
{
    // Stops the game clock, the idle wait and the clock face together. With `_idleCounts` off, a
    // line that is still playing won't restart the wait when it ends.
    _clock.stop();
    _idleCounts = false;
    _idle.cancel();
    if (_face) {
        _face->stop();
    }
}

bool Levels::idleLine()
{
    _idle.cancel();
    auto& d = data();
    const auto owner = _layout.get();
    switch (_idleLine) {
        case 1:
            _idleLine = 2;
            _ends->play(d.audio_vo_bb5_idle1(), owner, [this] { lineEnded(); });
            break;
        case 2:
            _idleLine = 1;
            _ends->play(d.audio_vo_bb5_idle2(), owner, [this] { lineEnded(); });
            break;
        case 3:
            _ends->play(d.audio_vo_bb5_idle3(), owner, [this] { lineEnded(); });
            break;
        default: {
            auto& s = *_script;
            s.stop(true);
            s.async().audio(d.audio_vo_bb5_idle4()).blink(_common->back()).wait();
            s.onFinish([this] { lineEnded(); });
            s.play();
            break;
        }
    }
    return true;
}

// Common end of idle and help lines: help may be pressed again, and the wait restarts if idle time
// still counts.
void Levels::lineEnded()
{
    _blockHelp = false;
    if (_idleCounts) {
        _idle.reset();
    }
}

void Levels::pushHelp()
{
    // `_blockHelp` holds while a help line plays, so repeated presses don't pile up. The phase is
    // tested as well because a line that ends during the ending would clear the flag.
    if (_blockHelp || _phase == Phase::Ending) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    _idle.cancel();
    if (_phase == Phase::Finish) {
        _finish->touched();
    }
    if (_phase == Phase::Playing) {
        _blockHelp = true;
        // Help in play is the next idle line brought forward, so it shares their turns.
        idleLine();
    } else if (_phase == Phase::Finish && _finish->typeScreen() == FinishGame::kWin) {
        _blockHelp = true;
        _ends->play(data().audio_vo_bb8_taptoopen(), _layout.get(), [this] { lineEnded(); });
    } else if (_phase == Phase::Finish) {
        soundPushBack();
    }
}

void Levels::soundPushBack()
{
    // Help is locked while the hint plays and freed when the script finishes.
    _common->help()->setTouchable(false);
    _idle.cancel();
    auto& s = *_script;
    s.stop(true);
    s.async().audio(data().audio_vo_bb5_idle4()).blink(_common->back()).wait(kBackHint);
    s.onFinish([this] {
        _common->help()->setTouchable(true);
        lineEnded();
    });
    s.play();
}

void Levels::startIddleFinish()
{
    _idleLine = 3;
    _idleCounts = true;
    _idle.reset();
}

void Levels::changeIdleNum()
{
    _idleLine = 4;
    _idleCounts = true;
    _idle.reset();
}

void Levels::resetTimeIdle()
{
    _idleCounts = true;
    _idle.reset();
}

void Levels::stopIddleFinish()
{
    _idleCounts = false;
    _idle.cancel();
}

void Levels::statusHelp(bool enabled)
{
    _common->help()->setTouchable(enabled);
}

void Levels::soundObjects(std::string_view tag)
{
    auto& d = data();
    // Pairs up by position with `ObjectBig::kToys`, so both lists must keep the same order. A tag
    // that matches no toy plays nothing.
    const std::array sounds{d.audio_sfx_bb7_yoyo(),        d.audio_sfx_bb7_train(),
                            d.audio_sfx_bb7_rocket(),      d.audio_sfx_bb7_airplane(),
                            d.audio_sfx_bb7_bubbles_v02(), d.audio_sfx_bb7_ballbounce_v02(),
                            d.audio_sfx_bb7_airhorn_v02(), d.audio_sfx_bb7_horn()};
    for (std::size_t i = 0; i < ObjectBig::kToys.size(); ++i) {
        if (ObjectBig::kToys.at(i).tag == tag) {
            sounds.at(i)->play();
        }
    }
}

void Levels::backlevels()
{
    _activity.backLeveles();
}

// The ending.

void Levels::transitionEnd()
{
    // From here numerals and help are refused. The finish screen is set up 2.5 s later, after a
    // wait of 1.5 s and a fade of 1 s.
    _phase = Phase::Ending;
    _common->back()->setVisible(false);
    data().audio_music_balloon()->stop(kMusicFade);
    _blockHelp = true;
    stopTimer();
    _activity.delays().after(kEndWait, _layout.get(), [this] {
        tween::to(_layout, kEndFade, {.alpha = 0}).ease(tween::ease::quadOut).onComplete(_layout.get(), [this] {
            finishGamePlay();
        });
    });
}

// Swaps the play parts for the finish screen while the layout is faded out, then fades it in
// again.
void Levels::finishGamePlay()
{
    _clouds.stop();
    for (std::int32_t i = 0; i < _layout->nodeCount(); ++i) {
        auto& child = _layout->getNodeAt(i);
        if (child.tag() == "containergame") {
            child.setVisible(false);
        }
    }
    if (_face) {
        _face->stop();
        _face->removeFromParent(true);
        _face = nullptr;
    }
    _phase = Phase::Finish;
    // The screen must be set up before the fade-in shows it; its presents or film start only when
    // the fade is done, and help opens at that same moment.
    _finish->init(starsLit());
    tween::to(_layout, kEndFade, {.alpha = 1}).ease(tween::ease::quadOut).onComplete(_layout.get(), [this] {
        _finish->startAnimation();
        _blockHelp = false;
    });
}

}  // namespace units::unit14::activity
