/*
 * Carries one question from its set-up to the report of its result. init() chooses the question,
 * and present() clears the last one away, lays out cars, cards and sign, and builds the script
 * that tells it. Touches then move cars between _train and _yard or a card into the slot, until
 * pullLever() locks the layout, compares the count or card with the answer and plays a second
 * script whose end calls startRound(). The order inside _train and _yard decides where a car
 * stands, so code that changes either list calls placeCars() afterwards. _answering is true from
 * the putting of a question to the pull of the lever, and gates both touches and hints.
 */
#include "units/unit12/game/numbercoaster/Wagons.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Error.h"
#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/UnitScene.h"
#include "units/unit12/game/numbercoaster/CoasterPlay.h"
#include "velbric/core/Touch.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"

namespace units::unit12::game::numbercoaster {

namespace {

using Data = NumberCoasterData;
using Audio = base::Ref<velbric::assets::Audio>;
using Line = Audio (Data::*)() const;
using shared::common::Script;

// The numbered lines, from their smallest number on.
constexpr std::array<Line, 11> kCars{
    &Data::audio_mvo_ex23_zerocars,  &Data::audio_mvo_ex23_onecar,    &Data::audio_mvo_ex23_twocars,
    &Data::audio_mvo_ex23_threecars, &Data::audio_mvo_ex23_fourcars,  &Data::audio_mvo_ex23_fivecars,
    &Data::audio_mvo_ex23_sixcars,   &Data::audio_mvo_ex23_sevencars, &Data::audio_mvo_ex23_eightcars,
    &Data::audio_mvo_ex23_ninecars,  &Data::audio_mvo_ex23_tencars,
};
// The first line stands for 1. Nine are enough, since a second number is at most 9.
constexpr std::array<Line, 9> kAddMore{
    &Data::audio_vo_ex29_addmoreone,   &Data::audio_vo_ex29_addmoretwo,   &Data::audio_vo_ex29_addmorethree,
    &Data::audio_vo_ex29_addmorefour,  &Data::audio_vo_ex29_addmorefive,  &Data::audio_vo_ex29_addmoresix,
    &Data::audio_vo_ex29_addmoreseven, &Data::audio_vo_ex29_addmoreeight, &Data::audio_vo_ex29_addmorenine,
};
// Starts at two, the smallest total there is (1 + 1), and ends at ten, the longest train.
constexpr std::array<Line, 9> kAltogether{
    &Data::audio_vo_ex29_untiltwoaltogether,   &Data::audio_vo_ex29_untilthreealtogether,
    &Data::audio_vo_ex29_untilfouraltogether,  &Data::audio_vo_ex29_untilfivealtogether,
    &Data::audio_vo_ex29_untilsixaltogether,   &Data::audio_vo_ex29_untilsevenaltogether,
    &Data::audio_vo_ex29_untileightaltogether, &Data::audio_vo_ex29_untilninealtogether,
    &Data::audio_vo_ex29_untiltenaltogether,
};
// Starts at two: with at least one car taken away and one left, a train to take from has two cars
// or more.
constexpr std::array<Line, 9> kSee{
    &Data::audio_vo_ex30_seetwo,   &Data::audio_vo_ex30_seethree, &Data::audio_vo_ex30_seefour,
    &Data::audio_vo_ex30_seefive,  &Data::audio_vo_ex30_seesix,   &Data::audio_vo_ex30_seeseven,
    &Data::audio_vo_ex30_seeeight, &Data::audio_vo_ex30_seenine,  &Data::audio_vo_ex30_seeten,
};
// Ends at nine, because a train of ten loses at least one car.
constexpr std::array<Line, 9> kLeft{
    &Data::audio_vo_ex30_untiloneleft,   &Data::audio_vo_ex30_untiltwoleft,   &Data::audio_vo_ex30_untilthreeleft,
    &Data::audio_vo_ex30_untilfourleft,  &Data::audio_vo_ex30_untilfiveleft,  &Data::audio_vo_ex30_untilsixleft,
    &Data::audio_vo_ex30_untilsevenleft, &Data::audio_vo_ex30_untileightleft, &Data::audio_vo_ex30_untilnineleft,
};
constexpr std::array<Line, 9> kFirst{
    &Data::audio_vo_ex31_firstone,   &Data::audio_vo_ex31_firsttwo,   &Data::audio_vo_ex31_firstthree,
    &Data::audio_vo_ex31_firstfour,  &Data::audio_vo_ex31_firstfive,  &Data::audio_vo_ex31_firstsix,
    &Data::audio_vo_ex31_firstseven, &Data::audio_vo_ex31_firsteight, &Data::audio_vo_ex31_firstnine,
};
constexpr std::array<Line, 9> kThenCame{
    &Data::audio_vo_ex31_thenonecame,   &Data::audio_vo_ex31_thentwocame,   &Data::audio_vo_ex31_thenthreecame,
    &Data::audio_vo_ex31_thenfourcame,  &Data::audio_vo_ex31_thenfivecame,  &Data::audio_vo_ex31_thensixcame,
    &Data::audio_vo_ex31_thensevencame, &Data::audio_vo_ex31_theneightcame, &Data::audio_vo_ex31_thenninecame,
};
// Covers 1 to 10, as it serves all three question types: one car may be left, and a total may
// reach ten.
constexpr std::array<Line, 10> kTheAnswerWas{
    &Data::audio_vo_ex36_sorryanswerone,   &Data::audio_vo_ex36_sorryanswertwo,   &Data::audio_vo_ex36_sorryanswerthree,
    &Data::audio_vo_ex36_sorryanswerfour,  &Data::audio_vo_ex36_sorryanswerfive,  &Data::audio_vo_ex36_sorryanswersix,
    &Data::audio_vo_ex36_sorryanswerseven, &Data::audio_vo_ex36_sorryanswereight, &Data::audio_vo_ex36_sorryanswernine,
    &Data::audio_vo_ex36_sorryanswerten,
};
constexpr std::array<Line, 7> kNext{
    &Data::audio_vo_ex32_canyoudo,           &Data::audio_vo_ex32_heresanotherone,
    &Data::audio_vo_ex32_howabout,           &Data::audio_vo_ex32_howaboutthis,
    &Data::audio_vo_ex32_letstrythisone,     &Data::audio_vo_ex32_moremartiansarewaiting,
    &Data::audio_vo_ex32_mipponeedsyourhelp,
};
constexpr std::array<Line, 12> kPraise{
    &Data::audio_vo_ex34_correct,
    &Data::audio_vo_ex34_fantastic,
    &Data::audio_vo_ex34_goodjob,
    &Data::audio_vo_ex34_greatyouwereright,
    &Data::audio_vo_ex34_verygood,
    &Data::audio_vo_ex34_wonderful,
    &Data::audio_vo_ex34_woohoothatwascorrect,
    &Data::audio_vo_ex34_yayyayyay,
    &Data::audio_vo_ex34_yepthatsright,
    &Data::audio_vo_ex34_youdiditiknewyoucould,
    &Data::audio_vo_ex34_lookinggood,
    &Data::audio_vo_ex34_thatlooksgood,
};
constexpr std::array<Line, 8> kTryAgain{
    &Data::audio_vo_ex36_almostthere,    &Data::audio_vo_ex36_hmmmletstryagain,    &Data::audio_vo_ex36_keeptrying,
    &Data::audio_vo_ex36_letsgiveit,     &Data::audio_vo_ex36_youcandoit,          &Data::audio_vo_ex36_waitup,
    &Data::audio_vo_ex36_ourfriendswant, &Data::audio_vo_ex36_hmmmsomethingswrong,
};
// With two lines, and no line drawn twice running, these take turns.
constexpr std::array<Line, 2> kTryAnotherCard{
    &Data::audio_vo_ex36_choosesomethingelse,
    &Data::audio_vo_ex36_finddifferentanswer,
};
constexpr std::array<Line, 4> kMovingOn{
    &Data::audio_vo_ex35_nicetry,
    &Data::audio_vo_ex35_sorrysomethingelse,
    &Data::audio_vo_ex35_sorrythatwasntcorrect,
    &Data::audio_vo_ex35_whoops,
};

/// The line of `lines` for `n`, the first standing for `from`.
template <std::size_t N>
Line numbered(const std::array<Line, N>& lines, int n, int from)
{
    // The offset turns a number into an index: in kAltogether, which starts at 2, a total of 5
    // gives index 3, the line for five. A number outside the table throws instead of reading past
    // the array, so a larger question range needs more lines here.
    const int i = n - from;
    if (i < 0 || i >= static_cast<int>(N)) {
        throw base::RangeError("Wagons", "No line for", std::to_string(n));
    }
    return lines[static_cast<std::size_t>(i)];
}

/// A line of `lines` other than the one drawn last from them.
template <std::size_t N>
Line drawn(const std::array<Line, N>& lines, int& last)
{
    // `last` belongs to the caller and is overwritten, so each family of lines needs a variable of
    // its own to avoid repeats.
    last = velbric::math::MathUtil::randomVectorIndex(lines, last);
    return lines[static_cast<std::size_t>(last)];
}

// Places, in the coordinates of the screen. The cars stand in one group on the rail (at y 632):
// on the train from the front car leftwards, in the yard in two columns of five.
constexpr float kRailY = 632;
// Where the front wagon is put back for each question, since rideAway() moves it off to the right.
constexpr float kFrontX = 900;
constexpr float kFirstCarX = 796;
constexpr float kCarStep = 68;
constexpr float kYardX = 104;
constexpr float kYardColumn = 42;
constexpr float kYardTop = 270;
// Five rows from kYardTop put the lowest at 270 + 4 * 72 = 558.
constexpr float kYardRow = 72;
constexpr float kCarScale = 0.8F;
constexpr float kCardY = 330;
constexpr float kCardsX = 420;
constexpr float kCardStep = 140;
constexpr float kSlotX = 850;
constexpr float kSlotY = 140;
constexpr float kOnTrainBelowY = 540;  // a car let go below this is on the track
// Lies below the 540 above, so the two zones overlap: a dragged car let go with its centre at 550
// changes sides whichever side it came from.
constexpr float kOffTrainAboveY = 560;
// Left of this a train car comes off even at rail height, so it can be dragged to the yard along
// the rail.
constexpr float kOffTrainLeftOf = 230;
constexpr float kSlotReach = 140;
// Finger travel up to this between press and release still counts as a tap.
constexpr float kTapSlack = 14;
constexpr double kGlide = 0.25;
constexpr double kBoard = 0.8;
constexpr double kPause = 0.3;
constexpr float kRideAway = 1250;
constexpr float kRiderRise = 32;  // a rider's feet rest this far above the rail
// The sign's rows of martians: from its left, a martian every 40 units on level 1 and every 30 on
// the others, the plus sign and the second row after the first.
constexpr float kRowStart = -260;
constexpr float kLevelOneStep = 40;
// The tighter step leaves room for the longer rows of levels 2 and 3.
constexpr float kStep = 30;
// Both distances count from the last martian of the first row, so plus sign and second row shift
// with the length of that row.
constexpr float kPlusAfter = 20;    // from the last martian of the first row to the plus sign's left
constexpr float kSecondAfter = 84;  // from there to the first martian of the second row
constexpr float kArriveFromX = -120;

}  // namespace

Wagons::Wagons(CoasterPlay& play) : _play(play)
{
    _drag = std::make_unique<shared::Drag>(play, play.scene());
    auto cards = play.layout->dock_cards();
    _cards = {cards->card1(), cards->card2(), cards->card3()};
    // One film node serves the cheering and the rescue alike, so a film is stopped before the
    // script moves on.
    _film = base::make<shared::Film>();
    play.layout->videocontainer()->addNode(_film);
}

Wagons::~Wagons() = default;

const Question& Wagons::question() const
{
    if (_set.empty()) {
        throw base::Error("Wagons.question()", "No question put yet");
    }
    // An index past the end stays on the last question: with a set of three, index 3 reads entry
    // 2.
    return _set.at(std::min(_index, _set.size() - 1));
}

// Looks a card up by the number it shows, as the cards are shuffled for each question. Hidden
// cards are skipped, so the result is null for a number not on show and during the car questions.
velbric::core::Node* Wagons::card(int number) const
{
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (_cardNumbers[i] == number && _cards[i]->visible()) {
            return _cards[i].get();
        }
    }
    return nullptr;
}

velbric::core::Node& Wagons::lever() const
{
    return *_play.layout->lever();
}

// Three cases. A list without `repeat` starts a new set at its first question; a null list steps
// on to the next question of the present set; a list with `repeat` keeps question and tries as
// they are. Keeping _tries matters, because pullLever() tells a second miss from a first by it.
void Wagons::init(const std::vector<Question>* questions, bool repeat, bool continued)
{
    if (questions != nullptr && !repeat) {
        _set = *questions;
        _index = 0;
        _tries = 0;
        // A continued set is not treated as a first one, so its opening question still gets a
        // linking line such as "here's another one".
        _firstOfSet = !continued;
    } else if (questions == nullptr) {
        ++_index;
        _tries = 0;
        _firstOfSet = false;
    }
    if (_set.empty()) {
        throw base::Error("Wagons.init()", "No questions");
    }
    // A repeated question is told again without the linking line, which would announce a new one.
    present(!repeat);
}

base::Ref<velbric::core::Node> Wagons::makeCar()
{
    auto car = base::make<velbric::ui::AnimationNode>(_play.data().animation_wagon_icon());
    car->setScale(kCarScale);
    return car;
}

// Rebuilds the whole screen for question(), whatever state the last one left it in. Scripts, film
// and tweens are stopped before the cars are removed, so that nothing from the last question goes
// on acting on nodes that are being replaced.
void Wagons::present(bool introduce)
{
    if (script) {
        script->stop(true);
        script = nullptr;
    }
    if (_play.idle) {
        _play.idle->stop(true);
        _play.idle = nullptr;
    }
    _film->stop();
    _carried = nullptr;
    const Question& q = question();
    auto& layout = *_play.layout;
    auto container = layout.wagons_in_the_rail()->container();
    for (const auto& car : _train) {
        tween::killTweensOf(car.get());
    }
    for (const auto& car : _yard) {
        tween::killTweensOf(car.get());
    }
    container->removeNodes(true);
    _train.clear();
    _yard.clear();
    // An answer card question opens with its first number alone, though startCars() counts both.
    // For 4 and 3, four cars stand here and arrive() brings the other three while the story is
    // told.
    const int onTrain = q.type == QuestionType::AnswerCard ? q.first : q.startCars();
    // Train and yard together make ten cars when adding: starting from 4, the yard holds 6. The
    // child can therefore overshoot the total, but not the train's limit. Taking away starts with
    // an empty yard, which fills as cars come off.
    const int inYard = q.type == QuestionType::Adding ? RoundsData::kMaxCars - q.first : 0;
    for (int i = 0; i < onTrain; ++i) {
        _train.push_back(makeCar());
        container->addNode(_train.back());
    }
    for (int i = 0; i < inYard; ++i) {
        _yard.push_back(makeCar());
        container->addNode(_yard.back());
    }
    placeCars(false);
    layout.dock_wagons()->setVisible(q.type != QuestionType::AnswerCard);
    // After a right answer the front wagon is far off to the right. Its ride is ended before it is
    // set back, or a running tween would carry it off again.
    tween::killTweensOf(layout.rail_wagon().get());
    layout.rail_wagon()->setX(kFrontX);
    Platform::pose(*layout.rail_wagon()->alien(), Data::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP_ON_WAGON);
    Platform::pose(*layout.alien(), Data::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP_INVERTED);
    // As many martians wait as the right answer has cars, which lets right() give each of them a
    // seat.
    _play.platform->wait(q.answer(), Data::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP);
    showSign();

    // -1 means that no card lies in the slot. pullLever() refuses to check an answer card question
    // while this holds.
    _placed = -1;
    const bool cards = q.type == QuestionType::AnswerCard;
    // Shuffled on every call, so a repeated question may show its cards in another order. In the
    // car questions the numbers are set to 0 and the cards hidden.
    auto numbers = velbric::math::MathUtil::randomizeArray(q.cards);
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        _cardNumbers[i] = cards ? numbers[i] : 0;
        _cards[i]->setVisible(cards);
        tween::killTweensOf(_cards[i].get());
        _cards[i]->setPosition(kCardsX + kCardStep * static_cast<float>(i), kCardY);
        shared::requiredChild<velbric::ui::Label>(*_cards[i], "number", "Wagons")
            ->setText(std::to_string(_cardNumbers[i]));
    }
    leverUp();
    _answering = true;
    // The tutorial is due when there is one and its end() has not moved past 0. Once
    // fillTutorial() has put steps into it, a further question is told straight away.
    const bool tutorialDue = _play.tutorial && _play.tutorial->end() <= 0;
    if (!tutorialDue) {
        _play.commonLayout->setMode(_play.playMode());
    }

    // What Mippo says to put the question, with the cars that come while he tells it.
    script = base::make<Script>(&_play, _play.commonLayout);
    // The script is built in full here even when a tutorial goes first; in that case it waits
    // unplayed until the tutorial's callbacks start it.
    Script& s = *script;
    const Data& d = _play.data();
    if (!_firstOfSet && introduce) {
        s.audio((d.*drawn(kNext, _lastNext))()).wait(kPause);
    }
    // The board has general lines that point to the sign ("this many"), while the activity names
    // the numbers through the tables above.
    if (_play.board()) {
        switch (q.type) {
            case QuestionType::Adding:
                s.audio(d.audio_vo_gm21_canyouseethecars()).audio(d.audio_vo_gm21_untilwehavethismany());
                break;
            case QuestionType::TakingAway:
                s.audio(d.audio_vo_gm22_seethecars()).audio(d.audio_vo_gm22_untiltherearethismany());
                break;
            case QuestionType::AnswerCard:
                // arrive() sits between the two lines, so the new cars roll in just as they are
                // spoken of.
                s.audio(d.audio_vo_gm23_firsttherearethismany())
                    .call([this] { arrive(); })
                    .audio(d.audio_vo_gm23_andthenthismanymore())
                    .audio(d.audio_vo_gm23_howmanyaretherealtogether());
                break;
        }
    } else {
        switch (q.type) {
            case QuestionType::Adding:
                s.audio((d.*numbered(kAddMore, q.second, 1))()).audio((d.*numbered(kAltogether, q.answer(), 2))());
                break;
            case QuestionType::TakingAway:
                s.audio((d.*numbered(kSee, q.first, 2))()).audio((d.*numbered(kLeft, q.answer(), 1))());
                break;
            case QuestionType::AnswerCard:
                s.audio((d.*numbered(kFirst, q.first, 1))())
                    .call([this] { arrive(); })
                    .audio((d.*numbered(kThenCame, q.second, 1))())
                    .audio(d.audio_vo_ex22_howmanyaretherealtogether());
                break;
        }
    }
    // The wait for the hint begins when the question has been told, so a long question does not
    // eat into it.
    s.onFinish([this] { startIdle(); });

    if (tutorialDue) {
        fillTutorial();
    } else {
        s.play(true, false);
    }
}

// Adds the second number's cars at the end of _train, which makes them the rearmost, and lets
// placeCars() glide them in from beyond the left edge. The loop also stops at kMaxCars. The count
// has to be complete before right() seats the martians, as it pairs them with _train.
void Wagons::arrive()
{
    // The cars that came roll in from the left behind the others.
    const Question& q = question();
    auto container = _play.layout->wagons_in_the_rail()->container();
    for (int i = 0; i < q.second && carsOnTrain() < RoundsData::kMaxCars; ++i) {
        auto car = makeCar();
        car->setPosition(kArriveFromX, 0);
        container->addNode(car);
        _train.push_back(car);
    }
    placeCars(true);
    _play.data().audio_sfx_ex24_rollercoastemoving()->play();
}

void Wagons::showSign()
{
    const Question& q = question();
    auto dock = _play.layout->dock_numbers();
    const std::array<velbric::core::NodeGroup*, 3> levels{dock->level1().get(), dock->level2().get(),
                                                          dock->level3().get()};
    // The clamp keeps the index within the three groups whatever level the question carries.
    velbric::core::NodeGroup& shown = *levels.at(static_cast<std::size_t>(std::clamp(q.level, 1, 3) - 1));
    for (auto* level : levels) {
        level->setAlpha(level == &shown ? 1 : 0);
        // Everything in the groups is hidden first, as rows from the last question may still be
        // showing.
        for (int i = 0; i < level->nodeCount(); ++i) {
            level->getNodeAt(i).setVisible(false);
        }
    }
    // An answer card question shows both numbers as rows with a plus sign and keeps the written
    // number hidden, since that would give the answer away. The car questions show the answer
    // itself, as a row and as a number, because it is the goal to reach.
    const bool sum = q.type == QuestionType::AnswerCard;
    const auto show = [&](int row, int n, float x) {
        if (auto group = shown.byId<velbric::core::Node>("object" + std::to_string(row) + "_" + std::to_string(n))) {
            group->setVisible(true);
            group->setX(x);
        }
    };
    const float step = q.level == 1 ? kLevelOneStep : kStep;
    const int firstRow = sum ? q.first : q.answer();
    show(1, firstRow, kRowStart);
    // For 2 and 3 on level 1 the last martian of the first row stands at -260 + 40 * 1 = -220, the
    // plus sign goes to -200 and the second row starts at -116.
    const float afterFirst = kRowStart + step * static_cast<float>(firstRow - 1);
    auto plus = shared::requiredChild<velbric::ui::Label>(*dock, "sign", "Wagons");
    plus->setX(afterFirst + kPlusAfter);
    if (sum) {
        show(2, q.second, afterFirst + kPlusAfter + kSecondAfter);
    }
    dock->area3()->setVisible(true);
    auto number = shared::requiredChild<velbric::ui::Label>(*dock, "number", "Wagons");
    number->setText(std::to_string(q.answer()));
    number->setVisible(!sum);
    plus->setVisible(sum);
}

// Builds the hint that plays if the child does nothing for kIdleSeconds after the question. Once
// the lever is pulled it returns at once, so a question script that ends late cannot start a hint
// during the check.
void Wagons::startIdle()
{
    if (!_answering) {
        return;
    }
    const Data& d = _play.data();
    _play.idle = base::make<Script>(&_play, _play.commonLayout);
    Script& s = *_play.idle;
    s.wait(kIdleSeconds);
    if (question().type == QuestionType::AnswerCard) {
        s.handTarget(_cards[1]).handVisible().audio(d.audio_vo_ex33_moveyouranswer());
    } else {
        s.handTarget(_play.layout->dock_numbers()->area3()).handVisible().audio(d.audio_vo_ex26_movecarsonandoff());
    }
    s.handTarget(_play.layout->lever_area()).audio(d.audio_vo_ex26_tapthelevertocheck()).handInvisible();
    s.play(false);
}

// Writes the tutorial for the current question type into the script that _play holds. It relies on
// present() having placed the cars: adding points at the first yard car, which exists because at
// least one car is always to be added, and taking away points at the rearmost train car.
void Wagons::fillTutorial()
{
    const Data& d = _play.data();
    Script& t = *_play.tutorial;
    auto area = _play.layout->dock_numbers()->area3();
    switch (question().type) {
        case QuestionType::Adding: {
            auto line = d.audio_vo_ex25_movecars();
            t.handTarget(_yard.front())
                .handVisible()
                .async()
                .audio(line)
                .handMove(static_cast<int>(kFirstCarX - kCarStep * 3), static_cast<int>(kRailY - 20), line->duration())
                .wait();
            t.handTarget(area).audio(d.audio_vo_ex25_untilyouhavethismany());
            break;
        }
        case QuestionType::TakingAway: {
            auto line = d.audio_vo_ex21_takeawaycars();
            t.handTarget(_train.back())
                .handVisible()
                .async()
                .audio(line)
                .handMove(static_cast<int>(kYardX), static_cast<int>(kYardTop + kYardRow), line->duration())
                .wait();
            t.handTarget(area).audio(d.audio_vo_ex25_untilyouhavethismany());
            break;
        }
        case QuestionType::AnswerCard: {
            auto line = d.audio_vo_ex27_moveananswercard();
            t.handTarget(_cards[0]).handVisible().async().audio(line).handTarget(area, line->duration()).wait();
            break;
        }
    }
    t.handTarget(_play.layout->lever_area(), 0.6).audio(d.audio_vo_ex26_thentapthelevertocheckit()).handInvisible();
    // The tutorial is dropped and released before the question starts, so the question is told
    // with the tutorial already out of the way.
    t.onFinish([this] {
        _play.tutorial = nullptr;
        _play.releaseTutorial();
        if (script) {
            script->play(true, false);
        }
    });
    t.onSkip([this] {
        // On the board a skipped tutorial keeps its question, which is told now; the activity puts
        // a fresh one.
        if (_play.board() && script) {
            script->play(true, false);
        }
    });
    t.play();
}

// Works out every car's place from its index, so a car taken from the middle leaves no gap: those
// behind it move up. Heights are relative to the rail, so 0 is on the track and yard places are
// negative.
void Wagons::placeCars(bool glideThere)
{
    const auto place = [&](velbric::core::Node& car, float x, float y) {
        if (glideThere) {
            glide(car, x, y);
        } else {
            tween::killTweensOf(&car);
            car.setPosition(x, y);
        }
    };
    for (std::size_t k = 0; k < _train.size(); ++k) {
        place(*_train[k], kFirstCarX - kCarStep * static_cast<float>(k), 0);
    }
    for (std::size_t j = 0; j < _yard.size(); ++j) {
        // Even indexes go left and odd ones right, and j / 2 drops the remainder to give the row.
        // Car 5 stands at x 146 in the third row, at 270 + 144 - 632 = -218.
        const float x = kYardX + ((j % 2) == 0 ? -kYardColumn : kYardColumn);
        const float y = kYardTop + kYardRow * static_cast<float>(j / 2) - kRailY;
        place(*_yard[j], x, y);
    }
}

void Wagons::glide(velbric::core::Node& node, float x, float y)
{
    // An earlier glide is ended first, otherwise two tweens would pull the same node to different
    // places.
    tween::killTweensOf(&node);
    tween::to(&node, kGlide, {.x = x, .y = y}).ease(tween::ease::quadOut);
}

// Moves a yard car to the rear of the train. If the train is full or the car is not in the yard,
// the lists stay as they are and placeCars() simply brings it back from where the finger left it.
void Wagons::toTrain(const base::Ref<velbric::core::Node>& car)
{
    auto it = std::ranges::find(_yard, car);
    if (it != _yard.end() && carsOnTrain() < RoundsData::kMaxCars) {
        _yard.erase(it);
        _train.push_back(car);
        _play.data().audio_sfx_ex24_platform()->play();
    }
    placeCars(true);
}

// The car joins the end of the yard, not the place it once had, and the cars behind it on the
// train close up.
void Wagons::toYard(const base::Ref<velbric::core::Node>& car)
{
    auto it = std::ranges::find(_train, car);
    if (it != _train.end()) {
        _train.erase(it);
        _yard.push_back(car);
        _play.data().audio_sfx_ex24_platform()->play();
    }
    placeCars(true);
}

// Puts card `index` into the slot and the others back in their row, which also frees the slot of
// an earlier choice. With -1 no card matches, so all of them return to the row.
void Wagons::placeCard(int index)
{
    _placed = index;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (static_cast<int>(i) == index) {
            glide(*_cards[i], kSlotX, kSlotY);
        } else {
            glide(*_cards[i], kCardsX + kCardStep * static_cast<float>(i), kCardY);
        }
    }
    _play.data().audio_sfx_ex24_platform()->play();
}

void Wagons::touched(const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    const auto p = touch.getLocation(_play.scene());
    if (touch.isBegan()) {
        // A second finger is ignored while something is carried, and so are new touches between
        // the lever and the next question.
        if (!_answering || _carried || !_play.layout->touchable() || _play.gamePaused) {
            return;
        }
        // The lever is tested before cars and cards, so a touch where they overlap checks the
        // answer.
        if (_play.layout->lever()->getBounds(&_play.scene()).contains(p) ||
            _play.layout->lever_area()->getBounds(&_play.scene()).contains(p)) {
            pullLever();
            return;
        }
        base::Ref<velbric::core::Node> hit;
        if (question().type == QuestionType::AnswerCard) {
            for (const auto& c : _cards) {
                if (c->visible() && c->getBounds(&_play.scene()).contains(p)) {
                    hit = c;
                }
            }
        } else {
            // The search runs on after a hit, so where bounds overlap the car tested last is
            // taken, and yard cars come after train cars.
            for (const auto* cars : {&_train, &_yard}) {
                for (const auto& car : *cars) {
                    if (car->getBounds(&_play.scene()).contains(p)) {
                        hit = car;
                    }
                }
            }
        }
        if (hit) {
            _carried = hit;
            _pressedAt = p;
            // A car may be caught while still gliding; without this the tween would pull it away
            // from the finger.
            tween::killTweensOf(hit.get());
            _drag->pickUp(hit, touch, shared::Follow::AtFinger);
        }
    } else if (_carried && touch.isMoved()) {
        _drag->follow(touch);
    } else if (_carried && touch.isEnded()) {
        auto node = _drag->release();
        _carried = nullptr;
        // Measures from press to release, not the path between. A shift of 8 and 10 is about 12.8
        // and counts as a tap, while 10 and 10 is about 14.1 and counts as a drag.
        const bool moved = std::hypot(p.x - _pressedAt.x, p.y - _pressedAt.y) > kTapSlack;
        dropped(node, moved);
    }
}

// Decides by the centre of the node's bounds where it ends up. A tap sends a car to the other side
// and a card into the slot; a drag does so only when it ends in the right zone, and otherwise the
// node glides back.
void Wagons::dropped(const base::Ref<velbric::core::Node>& node, bool moved)
{
    const auto at = node->getBounds(&_play.scene());
    const float cx = at.x + at.width / 2;
    const float cy = at.y + at.height / 2;
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (node.get() == _cards[i].get()) {
            const bool onSlot = std::hypot(cx - kSlotX, cy - kSlotY) < kSlotReach;
            if (!moved || onSlot) {
                placeCard(static_cast<int>(i));
            } else {
                // Restores the choice made before. A card from the row returns there, and the
                // chosen card dragged out returns to the slot, so a choice can be replaced by
                // another card but not taken back.
                placeCard(_placed);
            }
            return;
        }
    }
    if (std::ranges::find(_yard, node) != _yard.end()) {
        if (!moved || cy > kOnTrainBelowY) {
            toTrain(node);
        } else {
            placeCars(true);
        }
    } else if (!moved || cy < kOffTrainAboveY || cx < kOffTrainLeftOf) {
        toYard(node);
    } else {
        placeCars(true);
    }
}

// Checks the answer and builds the script that shows the result. The result is fixed at the pull,
// and the layout stays locked until the script ends, so the cars cannot change while they are
// counted aloud.
void Wagons::pullLever()
{
    const Question& q = question();
    const bool cards = q.type == QuestionType::AnswerCard;
    if (cards && _placed < 0) {
        return;  // Nothing to check yet: the hint says to move a card first.
    }
    // Cleared before the scripts are stopped, so that the end of the question script cannot bring
    // up a new hint. The try is counted after the check for an empty slot, so a pull without a
    // card costs nothing.
    _answering = false;
    ++_tries;
    if (_play.idle) {
        _play.idle->stop(true);
        _play.idle = nullptr;
    }
    if (script) {
        script->stop(true);
    }
    shared::stopMedia(shared::media::kVoices);
    auto& layout = *_play.layout;
    layout.setTouchable(false);
    layout.lever()->lever_on()->setAlpha(1);
    layout.lever()->lever_off()->setAlpha(0);
    const Data& d = _play.data();
    d.audio_sfx_ex24_lever()->play();
    Platform::pose(*layout.alien(), Data::SEQUENCE_ALIEN_GHOST_STATE_COUNTER);

    const bool ok = cards ? placedCard() == q.answer() : carsOnTrain() == q.answer();
    script = base::make<Script>(&_play, _play.commonLayout);
    Script& s = *script;
    s.wait(kPause);
    if (cards) {
        s.audio(d.audio_vo_ex34_letmesee());
    } else {
        s.audio((d.*numbered(kCars, carsOnTrain(), 0))());
    }
    if (ok) {
        // The praise sounds while the martians hop: the wait of kBoard is as long as their tween
        // in right(), so they are seated before the film starts.
        s.call([this] { right(); }).async().audio((d.*drawn(kPraise, _lastPraise))()).wait(kBoard).wait(kPause);
        s.call([this] {
            _film->play(*_play.data().video_bommi_pushing());
            _play.data().audio_sfx_ex24_kidscheering()->play();
        });
        s.wait(kFilmSeconds).call([this] {
            _film->stop();
            rideAway();
        });
        // Holds the report back until the ride is over, since the next question would clear the
        // cars away in mid-ride.
        s.wait(kRideSeconds);
    } else {
        s.call([this] { wrong(); });
        // _tries was raised above, so it is 1 on a first miss and 2 on the second, as a repeated
        // question keeps its count. The second miss gets a closing line: on the board without the
        // number, in the activity with a rescue film and then the answer.
        const bool last = _tries >= 2;
        if (!last) {
            s.audio((d.*(cards ? drawn(kTryAnotherCard, _lastCard) : drawn(kTryAgain, _lastTry)))());
        } else if (_play.board()) {
            s.audio((d.*drawn(kMovingOn, _lastMovingOn))());
        } else {
            s.call([this] { _film->play(*_play.data().video_whirro_rescuing()); }).wait(kFilmSeconds).call([this] {
                _film->stop();
            });
            s.audio((d.*numbered(kTheAnswerWas, q.answer(), 1))());
        }
    }
    s.onFinish([this, ok] {
        auto keep = script;  // The report may put the next question, which makes a new script.
        // Lever and layout are reset before the report. Cars still cannot be picked up at this
        // point, because _answering stays false until present() puts a question.
        leverUp();
        _play.layout->setTouchable(true);
        _play.startRound(ok ? 1 : 0);
    });
    s.play(true, false);
}

void Wagons::right()
{
    // The martians hop onto the cars, one to a car.
    const auto& martians = _play.platform->martians();
    const auto& layout = *_play.layout;
    // Martians are placed within their container on the platform and cars along the rail, so the
    // platform's offsets are taken off. With an offset of 300, a car at 796 means 496 for its
    // rider.
    const float baseX = layout.platform()->x() + layout.platform()->aliens_container()->x();
    const float baseY = layout.platform()->y() + layout.platform()->aliens_container()->y();
    // Stops at the shorter list, so neither a spare martian nor a spare car is read past its end.
    for (std::size_t i = 0; i < martians.size() && i < _train.size(); ++i) {
        Platform::pose(*martians[i], Data::SEQUENCE_ALIEN_GHOST_STATE_WAITING_LOOP_ON_WAGON);
        tween::to(martians[i], kBoard, {.x = _train[i]->x() - baseX, .y = kRailY - kRiderRise - baseY})
            .ease(tween::ease::quadOut);
    }
    Platform::pose(*_play.layout->alien(), Data::SEQUENCE_ALIEN_GHOST_STATE_CELEBRATING_LOOP);
    _play.data().audio_sfx_ex22_martian_jumping_numbercoaster()->play();
}

// Cars, martians and front wagon are separate nodes that get the same distance, time and easing,
// which keeps the riders on their seats. The goals start from the present positions, so the hop of
// right() has to be finished.
void Wagons::rideAway()
{
    _play.data().audio_sfx_ex24_rollercoastemoving()->play();
    for (const auto& car : _train) {
        tween::to(car, kRideSeconds, {.x = car->x() + kRideAway}).ease(tween::ease::quadIn);
    }
    for (const auto& martian : _play.platform->martians()) {
        tween::to(martian, kRideSeconds, {.x = martian->x() + kRideAway}).ease(tween::ease::quadIn);
    }
    auto front = _play.layout->rail_wagon();
    tween::to(front, kRideSeconds, {.x = front->x() + kRideAway}).ease(tween::ease::quadIn);
}

// Changes poses only: the martians stay on the platform, and present() builds a new waiting row
// for the next question.
void Wagons::wrong()
{
    _play.platform->pose(Data::SEQUENCE_ALIEN_GHOST_STATE_DIZZY_LOOP1);
    Platform::pose(*_play.layout->alien(), Data::SEQUENCE_ALIEN_GHOST_STATE_DIZZY_LOOP2);
    _play.data().audio_sfx_ex24_dizzymartians()->play();
}

void Wagons::leverUp()
{
    _play.layout->lever()->lever_on()->setAlpha(0);
    _play.layout->lever()->lever_off()->setAlpha(1);
}

// The script goes first, without the nodes it works on being cleared yet, because its steps call
// back into this object. The base class is disposed of last.
void Wagons::onDispose()
{
    if (script) {
        script->stop(true, false);
        script = nullptr;
    }
    if (_film) {
        _film->stop();
        _film = nullptr;
    }
    _train.clear();
    _yard.clear();
    _cards = {};
    _carried = nullptr;
    base::Object::onDispose();
}

}  // namespace units::unit12::game::numbercoaster
