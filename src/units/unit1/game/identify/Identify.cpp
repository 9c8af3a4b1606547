/*
 * Asks a fixed run of questions, each over a row of pictures, and counts those answered at the
 * first tap. The constructor draws the questions; from play() on, ask() lays out the cards and
 * opens input, onTouchEvent() tells right taps from wrong ones, and answered() either schedules
 * the next ask() or finishes. _waiting keeps the cards closed to taps before the first question,
 * between an answer and the next ask(), and after the end. The delayed calls that calm Mippo or
 * bring the next question first check that the outcome is still open, since time may run out while
 * they are pending.
 */
#include "units/unit1/game/identify/Identify.h"

#include <algorithm>
#include <string>

#include "base/Error.h"
#include "velbric/animator/Keyframe.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/math/MathUtil.h"

namespace units::unit1::game::identify {

namespace {

using D = IdentifyData;

// Each row pairs a picture with the question it answers, so one index picks both and the two can't
// drift apart. ask() tells movements apart by their card, so a card must not appear twice within a
// group.
constexpr std::array<Identify::Motion, 6> kGroup1{{
    {D::ANIMATION_CARD_HOP, D::AUDIO_VO_ID_HOP},
    {D::ANIMATION_CARD_SWIM, D::AUDIO_VO_ID_SWIM},
    {D::ANIMATION_CARD_CLIMB, D::AUDIO_VO_ID_CLIMB},
    {D::ANIMATION_CARD_CRAWL, D::AUDIO_VO_ID_CRAWL},
    {D::ANIMATION_CARD_KICK, D::AUDIO_VO_ID_KICK},
    {D::ANIMATION_CARD_TOSS, D::AUDIO_VO_ID_TOSS},
}};
constexpr std::array<Identify::Motion, 6> kGroup2{{
    {D::ANIMATION_CARD_RUN, D::AUDIO_VO_ID_RUN},
    {D::ANIMATION_CARD_DANCE, D::AUDIO_VO_ID_DANCE},
    {D::ANIMATION_CARD_JUMP, D::AUDIO_VO_ID_JUMP},
    {D::ANIMATION_CARD_CLAP, D::AUDIO_VO_ID_CLAP},
    {D::ANIMATION_CARD_WAVE, D::AUDIO_VO_ID_WAVE},
    {D::ANIMATION_CARD_MARCH, D::AUDIO_VO_ID_MARCH},
}};

// This table and kCardsShown are read through levelIndex(), so level 1 is entry 0 and both need an
// entry for each level it lets through.
constexpr std::array kSeconds{40.0, 35.0, 30.0};
constexpr std::array kCardsShown{2, 3, 4};
constexpr float kCardsY = 560;
constexpr float kCardStep = 240;
constexpr double kNextAfter = 1.6;
// One leg of the wobble; the whole of it has three and takes 0.24 s.
constexpr double kWobble = 0.08;
constexpr double kAfterDone = 3;
constexpr double kAfterTimeUp = 3;
constexpr double kMusicVolume = 0.35;

// Turns a board level of 1 to 3 into an index of 0 to 2. The constructor calls it while
// initialising the base class, so a bad level throws before any part of the challenge is set up.
std::size_t levelIndex(int level)
{
    if (level < 1 || level > 3) {
        throw base::RangeError("Identify()", "No such level", std::to_string(level));
    }
    return static_cast<std::size_t>(level - 1);
}

base::Ref<velbric::assets::Audio> audio(IdentifyData& data, shared::Entry entry)
{
    return base::cast<velbric::assets::Audio>(data.getAudio(entry.index));
}

}  // namespace

const std::array<Identify::Motion, 6>& Identify::group(unsigned group)
{
    // Any number other than 2 gets the first group, so an unexpected group from the board still
    // yields questions.
    return group == 2 ? kGroup2 : kGroup1;
}

// root is copied into the base, not moved like kept, because the initialiser of _cardsShown reads
// it again. _group must be set before the body runs, which draws the questions from it.
Identify::Identify(base::Ref<kidora::KidoraScene> root, base::Ref<IdentifyData> kept)
    : TimedChallenge(root, std::move(kept), kSeconds.at(levelIndex(boardLevel(root.get())))),
      _cardsShown(kCardsShown.at(levelIndex(boardLevel(root.get())))),
      _group(board().config().group)
{
    // Three different movements of the group, in a new order every time.
    const auto order = velbric::math::MathUtil::randomizeArray(group(_group));
    // Taking the front of a shuffled list means no movement is asked twice in one game.
    _asked.assign(order.begin(), order.begin() + kQuestions);
}

void Identify::build()
{
    auto screen = data().layout_identify();
    addNode(screen);
    _mippo = base::cast<velbric::ui::SequenceNode>(screen->mippo());
    _table = screen->cards();
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE, -1);
    auto music = data().audio_music_identify();
    music->setVolume(kMusicVolume);
    music->play(-1, false);
}

void Identify::introduce(std::function<void()> then)
{
    invite(*_mippo, D::SEQUENCE_MIPPO_STATE_TALK, D::SEQUENCE_MIPPO_STATE_IDLE, data().audio_vo_id_intro(),
           std::move(then));
}

void Identify::play()
{
    ask(0);
}

// Replaces the row with the cards for the given question and opens it to taps. The right movement
// is set aside first, so it can't turn up a second time among the wrong ones.
void Identify::ask(int question)
{
    _question = question;
    _firstTry = true;
    _table->removeNodes(true);
    _cards.clear();
    const Motion& right = asked();
    std::vector<Motion> others;
    for (const Motion& m : group(_group)) {
        if (!(m.card == right.card)) {
            others.push_back(m);
        }
    }
    // Five wrong movements are left. Level 3 shows four cards, so three of the five are kept, and
    // the right one is then put in at _answer. An _answer equal to the number of wrong cards puts
    // it last.
    auto shown = velbric::math::MathUtil::randomizeArray(others);
    shown.resize(static_cast<std::size_t>(_cardsShown - 1));
    _answer = velbric::math::MathUtil::random(0, _cardsShown - 1);
    shown.insert(shown.begin() + _answer, right);
    // Centres the row on x = 512: two cards stand at 392 and 632, three at 272, 512 and 752, four
    // at 152, 392, 632 and 872.
    const float left = 512 - kCardStep * static_cast<float>(_cardsShown - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto card = base::make<velbric::ui::AnimationNode>(
            base::cast<velbric::assets::Animation>(data().getAnimation(shown[i].card.index)));
        card->setPosition(left + kCardStep * static_cast<float>(i), kCardsY);
        _table->addNode(card);
        _cards.push_back(card);
    }
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_TALK, -1);
    auto line = audio(data(), right.question);
    line->play();
    // A quick answer can bring the next question before this line's time is up. Comparing the
    // question number keeps the old timer from stopping Mippo's talk in the new one.
    delays().after(line->duration(), [this, question] {
        if (_question == question && !outcome().decided()) {
            _mippo->setState(D::SEQUENCE_MIPPO_STATE_IDLE, -1);
        }
    });
    _waiting = false;
}

void Identify::onTouchEvent(velbric::core::TouchEvent& event)
{
    TimedChallenge::onTouchEvent(event);
    const velbric::core::Touch& touch = event.touch();
    // Taps count only while the clock runs, help is closed and a question is open; without the
    // _waiting test, a second tap on the right card would count the same question twice.
    if (!touch.isBegan() || !outcome().clockRuns() || board().inHelp() || _waiting) {
        return;
    }
    for (std::size_t i = 0; i < _cards.size(); ++i) {
        auto& card = *_cards[i];
        if (touch.node() != &card) {
            continue;
        }
        if (static_cast<int>(i) == _answer) {
            answered();
            return;
        }
        // The question stays open after a wrong tap, but answering it later no longer adds to
        // _right.
        _firstTry = false;
        data().audio_sfx_wrong()->play();
        data().audio_vo_id_lookagain()->play();
        auto& wobble = card.animator();
        // A card already wobbling is left alone: its x would be read off-centre and taken as the
        // place to come back to, so quick taps would push it out of the row.
        if (!wobble.playing()) {
            const float x0 = card.x();
            wobble.x()
                .addKeyframe(kWobble, x0 - 10, velbric::animator::Keyframe::LINEAR)
                .addKeyframe(2 * kWobble, x0 + 10, velbric::animator::Keyframe::LINEAR)
                .addKeyframe(3 * kWobble, x0, velbric::animator::Keyframe::LINEAR);
            wobble.play();
        }
        return;
    }
}

// Closes the question first, so that no tap gets through during the pause before the next one.
void Identify::answered()
{
    _waiting = true;
    if (_firstTry) {
        ++_right;
    }
    data().audio_sfx_right()->play();
    data().audio_vo_id_yes()->play();
    auto& card = *_cards.at(static_cast<std::size_t>(_answer));
    card.toFront();
    auto& grow = card.animator();
    grow.reset();
    grow.scale(1.15, 0.25);
    grow.play();
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_CHEER, -1);
    if (_question + 1 < kQuestions) {
        // Time can run out in this pause; asking again then would reopen the cards to taps after
        // the end.
        delays().after(kNextAfter, [this] {
            if (!outcome().decided()) {
                ask(_question + 1);
            }
        });
        return;
    }
    // The last argument is the share of time left: 12 of 40 s gives 0.3. timeUp() passes 0 in its
    // place.
    finish(trophiesFor(_right, kQuestions, secondsLeft() / seconds()), kAfterDone);
    delays().after(1, [this] { data().audio_vo_id_done()->play(); });
}

void Identify::timeUp()
{
    _waiting = true;
    finish(trophiesFor(_right, kQuestions, 0), kAfterTimeUp);
    _mippo->setState(D::SEQUENCE_MIPPO_STATE_CHEER, -1);
    data().audio_vo_id_timeup()->play();
}

std::vector<base::Ref<velbric::assets::Audio>> Identify::helpLines()
{
    // With no question open, the introduction is repeated instead of a question that is already
    // answered or not yet asked.
    if (_waiting) {
        return {data().audio_vo_id_intro()};
    }
    return {audio(data(), asked().question)};
}

void Identify::onDispose()
{
    _cards.clear();
    _table = nullptr;
    _mippo = nullptr;
    TimedChallenge::onDispose();
}

}  // namespace units::unit1::game::identify
