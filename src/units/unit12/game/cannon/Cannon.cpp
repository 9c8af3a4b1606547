/*
 * Plays one adding or taking-away question as a chain of timed steps. onAddedToStage() builds the
 * screens and starts tellTheStory(), which leads through moveMartians() and askQuestion() to
 * demonstrate(), and the end of that opens the answering. From then on update() runs the clock
 * while touches drag the cards; a card dropped on the sensor goes to `_round`, which chooses
 * between retry() and fire(), and a clock that runs out leads to timeUp(). `_delays` holds the
 * steps still to come and is emptied when the shot or the time-out changes the course, and both
 * endings go through finish().
 */
#include "units/unit12/game/cannon/Cannon.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "units/shared/RequiredChild.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit12::game::cannon {

namespace {

using Audio = base::Ref<velbric::assets::Audio>;
using Lines = std::vector<Audio>;
using Video = base::Ref<velbric::assets::VideoTexture> (CannonData::*)() const;
using Line = Audio (CannonData::*)() const;

// Line n stands at place n - 1 in these tables. The first number of a question may go up to ten,
// but the second only up to nine, as `kJoin` and `kLeave` have no tenth line.
constexpr std::array<Line, 10> kThereAre{
    &CannonData::audio_vo_gm31_thereisone,    &CannonData::audio_vo_gm31_therearetwo,
    &CannonData::audio_vo_gm31_therearethree, &CannonData::audio_vo_gm31_therearefour,
    &CannonData::audio_vo_gm31_therearefive,  &CannonData::audio_vo_gm31_therearesix,
    &CannonData::audio_vo_gm31_thereareseven, &CannonData::audio_vo_gm31_thereareeight,
    &CannonData::audio_vo_gm31_therearenine,  &CannonData::audio_vo_gm32_thereareten,
};
constexpr std::array<Line, 9> kJoin{
    &CannonData::audio_vo_gm31_thenone,   &CannonData::audio_vo_gm31_thentwo,   &CannonData::audio_vo_gm31_thenthree,
    &CannonData::audio_vo_gm31_thenfour,  &CannonData::audio_vo_gm31_thenfive,  &CannonData::audio_vo_gm31_thensix,
    &CannonData::audio_vo_gm31_thenseven, &CannonData::audio_vo_gm31_theneight, &CannonData::audio_vo_gm31_thennine,
};
constexpr std::array<Line, 9> kLeave{
    &CannonData::audio_vo_gm32_thenonegoes,       &CannonData::audio_vo_gm32_thentwohop,
    &CannonData::audio_vo_gm32_thenthreegetbored, &CannonData::audio_vo_gm32_thenfourgo,
    &CannonData::audio_vo_gm32_thenfivegohome,    &CannonData::audio_vo_gm32_thensixleave,
    &CannonData::audio_vo_gm32_thensevengo,       &CannonData::audio_vo_gm32_theneightwent,
    &CannonData::audio_vo_gm32_thenninethink,
};
constexpr std::array<Line, 10> kNumber{
    &CannonData::audio_mvo_ex13_one,   &CannonData::audio_mvo_ex13_two,   &CannonData::audio_mvo_ex13_three,
    &CannonData::audio_mvo_ex13_four,  &CannonData::audio_mvo_ex13_five,  &CannonData::audio_mvo_ex13_six,
    &CannonData::audio_mvo_ex13_seven, &CannonData::audio_mvo_ex13_eight, &CannonData::audio_mvo_ex13_nine,
    &CannonData::audio_mvo_ex13_ten,
};
// Both film tables go by the right answer, not by the number on the card that was dropped.
constexpr std::array<Video, 10> kGood{
    &CannonData::video_good_final_green_alien_1, &CannonData::video_good_final_green_alien_2,
    &CannonData::video_good_final_green_alien_3, &CannonData::video_good_final_green_alien_4,
    &CannonData::video_good_final_green_alien_5, &CannonData::video_good_final_green_alien_6,
    &CannonData::video_good_final_green_alien_7, &CannonData::video_good_final_green_alien_8,
    &CannonData::video_good_final_green_alien_9, &CannonData::video_good_final_green_alien_10,
};
constexpr std::array<Video, 10> kBad{
    &CannonData::video_bad_final_green_alien_1, &CannonData::video_bad_final_green_alien_2,
    &CannonData::video_bad_final_green_alien_3, &CannonData::video_bad_final_green_alien_4,
    &CannonData::video_bad_final_green_alien_5, &CannonData::video_bad_final_green_alien_6,
    &CannonData::video_bad_final_green_alien_7, &CannonData::video_bad_final_green_alien_8,
    &CannonData::video_bad_final_green_alien_9, &CannonData::video_bad_final_green_alien_10,
};

// Turns a count from 1 into a place from 0: 3 gives lines[2]. A count of 0 or one beyond the table
// throws instead of reading outside it.
template <std::size_t N>
Line pick(const std::array<Line, N>& lines, int n)
{
    if (n < 1 || n > static_cast<int>(N)) {
        throw base::RangeError("Cannon", "No line for", std::to_string(n));
    }
    return lines[static_cast<std::size_t>(n - 1)];
}

// Where the martians stand: inside the cannon's barrel, a small crowd; walking in or out, a row
// from the left edge.
constexpr float kInsideStep = 26;
constexpr float kWalkFromX = -80;
constexpr float kWalkY = 640;
constexpr double kWalkSeconds = 1.6;
constexpr double kMusicVolume = 0.5;
constexpr double kPause = 0.4;
constexpr double kCardsApart = 0.3;
// Used from the shot to the film, and again from the film to the spoken correction.
constexpr double kFilmAfter = 1.5;

Question drawQuestion(bool firstVisit, int level)
{
    const QuestionSet& set = questionSet(firstVisit);
    // The level is held to 1 to 3 before it becomes a place: level 0 reads the rows of level 1,
    // level 5 those of level 3. The deck draws among as many rows as that level has.
    const std::size_t rows = set.rows.at(static_cast<std::size_t>(std::clamp(level, 1, 3) - 1)).size();
    return questionAt(set, level, QuestionDeck::run().draw(rows));
}

}  // namespace

// The round and the clock both read the level through board(), so the base must be built before
// them. The nodes come later, in onAddedToStage().
Cannon::Cannon(base::Ref<kidora::KidoraScene> root, base::Ref<CannonData> kept, bool firstVisit)
    : Base(std::move(root), std::move(kept)),
      _firstVisit(firstVisit),
      _round(board().config().level, drawQuestion(firstVisit, board().config().level)),
      _time(shared::boardgame::ChallengeClock::clockFor(secondsOf(questionSet(firstVisit), board().config().level)))
{
}

// Compares addresses, not the text on the card. `_cards` and `_numbers` run in parallel, so the
// place of the card is the place of its number; a node that is not one of the three throws.
int Cannon::numberOf(const velbric::core::Node& card) const
{
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        if (_cards[i].get() == &card) {
            return _numbers[i];
        }
    }
    throw base::ArgumentError("Cannon.numberOf()", "Not a card of this cannon");
}

// Counts the nodes in the barrel, so nothing but martians may be added there. It gives 0 before
// the scene is built and after it is disposed of.
int Cannon::inside() const
{
    return _inside ? _inside->nodeCount() : 0;
}

void Cannon::onAddedToStage()
{
    Base::onAddedToStage();
    // Being put on the stage a second time must not build another set of nodes or start the story
    // again.
    if (_built) {
        return;
    }
    _built = true;
    setTouchListener(static_cast<velbric::core::Node*>(this));
    commonData().loadResources();
    data().loadResources();
    auto layout = data().layout_cannon();
    addNode(layout);
    auto screen1 = layout->screen_1();
    _screen = screen1;
    auto cannon = screen1->groupcannon();
    _cannon = shared::requiredChild<velbric::ui::SequenceNode>(*cannon, "cannon", kClassName);
    _cannon->setState(CannonData::SEQUENCE_CANNON_STATE_IDDLE, -1);
    _inside = cannon->containeraliens();
    _sensor = cannon->groupsensor();
    _walkers = screen1->g_aliens_in();
    _equation = shared::requiredChild<velbric::ui::Label>(*screen1->animationtext(), "equation", kClassName);
    _equation->setText("");
    _result = layout->screen_2();
    _result->setVisible(false);
    _answer = shared::requiredChild<velbric::ui::Label>(*_result, "txt_1", kClassName);
    _answer->setVisible(false);
    _filmLayer = base::make<shared::Film>();
    layout->screen_2()->containervideo()->addNode(_filmLayer);
    layout->blank()->setVisible(false);
    screen1->block()->setVisible(false);

    const auto shuffled = velbric::math::MathUtil::randomizeArray(_round.question().cards);
    _cards = {screen1->card_1(), screen1->card_2(), screen1->card_3()};
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        // The shuffle decides which number lies where: if it gives 6, 4, 5, the left card is 6 and
        // `_numbers[0]` keeps that for numberOf(). The cards stay hidden until askQuestion()
        // brings them out.
        _numbers[i] = shuffled[i];
        auto& group = dynamic_cast<velbric::core::NodeGroup&>(*_cards[i]);
        shared::requiredChild<velbric::ui::Label>(group, "number", kClassName)->setText(std::to_string(_numbers[i]));
        _cards[i]->setVisible(false);
    }

    _clock = board().createTimer();
    addNode(_clock);
    _layout = commonData().layout_all();
    addNode(_layout);
    _layout->setMode(shared::common::CommonLayout::MODE_HELP);
    setButtonsListener(this);
    _tutorial = base::make<shared::common::Script>(this, _layout);

    auto music = data().audio_music_cannon();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
    tellTheStory();
}

void Cannon::fillCannon(int count)
{
    // Emptied first, so that the barrel holds exactly `count` martians and inside() tells the
    // truth.
    _inside->removeNodes(true);
    for (int i = 0; i < count; ++i) {
        auto martian =
            base::make<velbric::ui::AnimationNode>(data().animation_green_alien_waiting_loop_inside_cannon());
        // Rows of five, each row higher than the last: the eighth martian has i = 7, so it sits at
        // x 2 * 26 = 52 and y -26.
        martian->setPosition(static_cast<float>(i % 5) * kInsideStep, static_cast<float>(i / 5) * -kInsideStep);
        martian->play(-1);
        _inside->addNode(martian);
    }
}

void Cannon::tellTheStory()
{
    const Question& q = _round.question();
    fillCannon(q.first);
    _equation->setText(std::to_string(q.first));
    say({(data().*pick(kThereAre, q.first))()}, [this] {
        const Question& q = _round.question();
        const char* sign = q.operation == Operation::Sum ? " + " : " - ";
        // For 5 and 3 the text goes from "5" to "5 + 3 = ?". fire() looks for the question mark to
        // put the chosen number in its place.
        _equation->setText(std::to_string(q.first) + sign + std::to_string(q.second) + " = ?");
        const Line change = q.operation == Operation::Sum ? pick(kJoin, q.second) : pick(kLeave, q.second);
        (data().*change)()->play();
        moveMartians(q.answer());
    });
}

// `left` is the number in the cannon after the change, for adding as well as for taking away. The
// walkers are separate nodes: the barrel keeps its first crowd until they have finished, and is
// then filled afresh.
void Cannon::moveMartians(int left)
{
    const Question& q = _round.question();
    // The martians who join walk in from the left and hop in; those who leave hop out and walk off.
    for (int i = 0; i < q.second; ++i) {
        auto martian = base::make<velbric::ui::SequenceNode>(data().sequence_alien());
        martian->setState(CannonData::SEQUENCE_ALIEN_STATE_WALKING, -1);
        // The martians stand 40 apart, going left from the cannon: x 333, 293, 253 and so on.
        const float stand = kSensorX - 60 - static_cast<float>(i) * 40;
        const bool in = q.operation == Operation::Sum;
        martian->setPosition(in ? kWalkFromX : stand, kWalkY);
        _walkers->addNode(martian);
        auto& walk = martian->animator();
        // The walk takes the same time for all of them, so the one delay below fits the whole row.
        walk.x().addKeyframe(kWalkSeconds, in ? stand : kWalkFromX, velbric::animator::Keyframe::LINEAR);
        walk.play();
    }
    data().audio_sfx_martian_jumping()->play();
    // Two seconds in all, 1.6 for the walk and 0.4 of pause; a shorter wait would remove the
    // walkers on their way.
    _delays.after(kWalkSeconds + kPause, [this, left] {
        _walkers->removeNodes(true);
        fillCannon(left);
        data().audio_sfx_martian_jumping()->play();
        _cannon->setState(CannonData::SEQUENCE_CANNON_STATE_SQUASH, 1);
        askQuestion();
    });
}

void Cannon::askQuestion()
{
    say({data().audio_vo_gm31_howmanyareinsidenow()}, [this] {
        for (std::size_t i = 0; i < _cards.size(); ++i) {
            // The cards appear after 0, 0.3 and 0.6 seconds. Each callback holds its own reference
            // to its card, as the loop is over by then.
            _delays.after(kCardsApart * static_cast<double>(i), [card = _cards[i]] { card->setVisible(true); });
        }
        // Set while the later cards are still hidden, which is why onTouchEvent() also checks that
        // a card is visible.
        _cardsOut = true;
        demonstrate();
    });
}

void Cannon::demonstrate()
{
    // The hand carries a card from the dock to the cannon while Mippo asks for it; the clock
    // starts when it is over.
    _tutorial->reset();
    _tutorial->wait(1)
        .handPosition(865, 284)
        .handVisible()
        .wait(0.8)
        .async()
        .audio(data().audio_vo_gm30_moveyouranswerintocannon())
        .handMove(402, 454, 1)
        .wait(3.5)
        .onFinish([this] { hintOver(); })
        .play();
}

// Comes after seven idle seconds, and as the help from level 3 up. `_hinting` holds the time in
// update() until hintOver().
void Cannon::idleHint()
{
    _hinting = true;
    shared::stopMedia(shared::media::kVoices);
    _clock->stop();
    // Any of the three cards, right or wrong, so the hint shows the movement without giving the
    // answer away.
    const auto& card = _cards.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, 2)));
    _tutorial->reset();
    _tutorial->handPosition(1050, 278)
        .handVisible()
        .async()
        .audio(data().audio_vo_gm30_moveyouranswerintocannon())
        .handTarget(card, 0.6)
        .wait(1.5)
        .handMove(static_cast<int>(kSensorX), static_cast<int>(kSensorY), 1)
        .wait(1.5)
        .onFinish([this] { hintOver(); })
        .play();
}

// The help below level 3: the hand points at the cannon's mouth and no card is involved.
void Cannon::peekHint()
{
    _hinting = true;
    _clock->stop();
    _tutorial->reset();
    _tutorial->handPosition(668, 618)
        .handVisible()
        .async()
        .audio(data().audio_vo_gm37_tapheretopeakinside())
        .handMove(static_cast<int>(kSensorX), static_cast<int>(kSensorY), 1)
        .wait(2.5)
        .onFinish([this] { hintOver(); })
        .play();
}

// The common end of the demonstration and of both hints, also when a touch cuts a hint short.
// startAnswering() is therefore called again after later hints and has to allow that.
void Cannon::hintOver()
{
    _hinting = false;
    _idle = kIdleSeconds;
    _round.startAnswering();
}

void Cannon::update(double seconds)
{
    Base::update(seconds);
    if (!board().inHelp()) {
        _delays.advance(seconds);  // A help freezes the play, its waits with it.
    }
    // Time stands still in three cases: the round is not being answered, a hint is showing, or the
    // board's help is open.
    if (!_round.outcome().clockRuns() || _hinting || board().inHelp()) {
        return;
    }
    _idle -= seconds;
    // While a card is held the idle count goes on below zero, and the hint waits until the drag is
    // over; the answering time runs on meanwhile.
    if (_idle <= 0 && _drag.node() == nullptr) {
        idleHint();
        // The frame that starts a hint takes nothing from the answering time.
        return;
    }
    _time.advance(seconds);
    _clock->show(_time);
    if (_time.ended()) {
        timeUp();
    }
}

void Cannon::onTouchEvent(velbric::core::TouchEvent& event)
{
    Base::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    if (!_cardsOut || _round.outcome().decided() || board().inHelp()) {
        return;
    }
    if (touch.isBegan()) {
        _idle = kIdleSeconds;
        // The finger may land on something inside a card, such as its number, so the search climbs
        // through the parents until it meets a card.
        for (velbric::core::Node* node = touch.node(); node != nullptr; node = node->parent()) {
            for (const auto& card : _cards) {
                if (card.get() == node && card->visible()) {
                    // Taking a card ends the hint at once: the hand goes, the clock runs on and
                    // the idle count starts afresh.
                    if (_hinting) {
                        _tutorial->stop(true);
                        hintOver();
                    }
                    _drag.pickUp(card, touch, shared::Follow::AtFinger);
                    return;
                }
            }
        }
    } else if (touch.isMoved() && _drag.node() != nullptr) {
        _drag.follow(touch);
    } else if (touch.isEnded() && _drag.node() != nullptr) {
        auto card = _drag.release();
        dropped(*card);
    }
}

void Cannon::dropped(velbric::core::Node& card)
{
    // Both boxes are measured in this scene's coordinates, or they could not be compared. They
    // must really overlap: a card from x 100 to 180 misses a sensor that begins at 180.
    const auto a = card.getBounds(this);
    const auto b = _sensor->getBounds(this);
    const bool hit = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    // A miss is not reported to the round, so it does not use up the forgiven try.
    if (!hit) {
        _drag.glideBack({.seconds = 0.3});
        return;
    }
    const int number = numberOf(card);
    // The round decides what a card on the cannon means. A forgiven card goes back and can be used
    // again; one that fires is hidden, as it has gone into the cannon.
    switch (_round.drop(number)) {
        case Drop::Forgive:
            _drag.glideBack({.seconds = 0.3});
            retry();
            break;
        case Drop::Fire:
            card.setVisible(false);
            fire(number);
            break;
        case Drop::Ignored:
            break;
    }
}

// Does not set `_hinting`, so the clock runs on while Mippo speaks. The bounds of random() include
// both ends and must be changed together with the tables.
void Cannon::retry()
{
    constexpr std::array<Line, 4> kSorry{&CannonData::audio_vo_gm33_sorry, &CannonData::audio_mvo_gm33_whoopsnotit,
                                         &CannonData::audio_vo_gm33_ummthatsnottheanswer,
                                         &CannonData::audio_mvo_gm33_oops};
    constexpr std::array<Line, 5> kAgain{
        &CannonData::audio_vo_ex36_finddifferentanswer, &CannonData::audio_mvo_gm33_againplease,
        &CannonData::audio_vo_ex36_choosesomethingelse, &CannonData::audio_vo_ex36_hmmmletstryagain,
        &CannonData::audio_vo_gm33_oopsthatsnot};
    _cannon->setState(CannonData::SEQUENCE_CANNON_STATE_SIDE_OPEN, 1);
    const auto sorry = kSorry.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, 3)));
    const auto again = kAgain.at(static_cast<std::size_t>(velbric::math::MathUtil::random(0, 4)));
    say({(data().*sorry)(), data().audio_vo_ex36_ourfriendswant(), (data().*again)()},
        [this] { _cannon->setState(CannonData::SEQUENCE_CANNON_STATE_IDDLE, -1); });
}

void Cannon::fire(int number)
{
    // Drops, among others, the step in which retry() sets the cannon back to idle; it would
    // otherwise break into the shot.
    _delays.cancelAll();
    _tutorial->stop(true);
    shared::stopMedia(shared::media::kVoices);
    _clock->stop();
    _layout->setMode(shared::common::CommonLayout::MODE_NONE);
    // Keeps the text before the question mark and adds the number fired, right or wrong: "5 + 3 =
    // ?" becomes "5 + 3 = 7" for a 7.
    _equation->setText(_equation->text().value_or("").substr(0, _equation->text().value_or("").find('?')) +
                       std::to_string(number));
    _cannon->setState(CannonData::SEQUENCE_CANNON_STATE_SHOT, 1);
    data().audio_sfx_fuse()->play();
    _delays.after(kPause, [this] {
        data().audio_sfx_martian_shooting()->play();
        _inside->removeNodes(true);
    });
    _delays.after(kFilmAfter, [this] { showResult(); });
}

void Cannon::showResult()
{
    // The right answer, even after a wrong card; it chooses the film and is the number Mippo says
    // afterwards. It has to lie between 1 and 10, or at() throws.
    const int n = _round.question().answer();
    const Video video =
        _round.right() ? kGood.at(static_cast<std::size_t>(n - 1)) : kBad.at(static_cast<std::size_t>(n - 1));
    auto film = (data().*video)();
    // A bare pointer for film(), which does not keep the film alive; onDispose() clears it.
    _film = film.get();
    _screen->setVisible(false);
    _result->setVisible(true);
    _filmLayer->play(*film);
    if (_round.right()) {
        data().audio_sfx_groupcheering()->play();
        _delays.after(2, [this] { data().audio_vo_gm36_woohooperfectlanding()->play(); });
    } else {
        _delays.after(kFilmAfter, [this, n] {
            data().audio_sfx_ex24_dizzymartians()->play();
            say({data().audio_vo_gm33_sorrytheansweris()}, [this, n] {
                _answer->setText(std::to_string(n));
                _answer->setVisible(true);
                (data().*pick(kNumber, n))()->play();
            });
        });
    }
    // The film began 1.5 seconds after the shot, so 8.5 more make the 10 of `kAfterShot`.
    _delays.after(kAfterShot - kFilmAfter, [this] { finish(_round.outcome().trophies()); });
}

void Cannon::timeUp()
{
    // If the round turns the time-out down, nothing is touched, so an ending already under way
    // goes on.
    if (!_round.timeUp()) {
        return;
    }
    // Must come before the ending is scheduled below, or it would cancel that too.
    _delays.cancelAll();
    _tutorial->stop(true);
    _hinting = false;
    shared::stopMedia(shared::media::kVoices);
    _clock->setPercentage(0);
    _clock->stop();
    _layout->setMode(shared::common::CommonLayout::MODE_NONE);
    // A card still under the finger is taken from the child and sent back, since it can no longer
    // count.
    if (_drag.node() != nullptr) {
        _drag.release();
    }
    _drag.glideBack({.seconds = 0.3});
    _delays.after(kAfterTimeUp, [this] { finish(0); });
}

void Cannon::onActionEvent(const velbric::ui::ActionEvent& event)
{
    if (event.button()->tag() != commonData().tag_common_help()) {
        return;
    }
    // Help belongs to the answering: after the shot or the time-out it is not heard, so it can
    // neither start the clock again nor lead to a second ending.
    // Before the cards are out the story is still being told, and there is nothing to show yet.
    if (!_round.outcome().helpAllowed() || !_cardsOut || _hinting) {
        return;
    }
    if (board().config().level >= 3) {
        idleHint();
    } else {
        peekHint();
    }
}

// Starts each line when the ones before it have lasted out: lines of 1.2 and 0.8 seconds start at
// 0 and 1.2, and `then` runs at 2.4. As it all waits in `_delays`, the board's help holds it and
// cancelAll() drops it, but a line already sounding has to be stopped separately.
template <class F>
void Cannon::say(const std::vector<Audio>& lines, F then)
{
    double at = 0;
    for (const auto& line : lines) {
        _delays.after(at, [line] { line->play(); });
        at += line->duration();
    }
    _delays.after(at + kPause, std::move(then));
}

// Called from a step of `_delays` itself, so cancelAll() has to work while one of its own steps is
// running.
void Cannon::finish(int trophies)
{
    _delays.cancelAll();  // What was still to come belongs to the play, not to the trophies.
    end(trophies);
}

// The waiting steps and the tutorial go first, because their callbacks use the nodes let go below.
// The checks allow for a scene disposed of before it was ever built.
void Cannon::onDispose()
{
    _delays.cancelAll();
    if (_tutorial) {
        _tutorial->stop(true, false);
        _tutorial = nullptr;
    }
    if (_filmLayer) {
        _filmLayer->stop();
    }
    _film = nullptr;
    _filmLayer = nullptr;
    _cards = {};
    _screen = nullptr;
    _inside = nullptr;
    _walkers = nullptr;
    _cannon = nullptr;
    _sensor = nullptr;
    _equation = nullptr;
    _answer = nullptr;
    _result = nullptr;
    _clock = nullptr;
    _layout = nullptr;
    Base::onDispose();
}

}  // namespace units::unit12::game::cannon
