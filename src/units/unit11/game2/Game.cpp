/*
 * Takes the player from the level selection through waves of popping numerals to a won round.
 * prepareGame() builds the stage, startGame() chooses tutorial or play, and startRound() sets the
 * target and schedules upNumbers(). From there tween completions keep the loop going: the end of a
 * wave or of a tap's answer calls upNumbers() again, until the round's stars are lit and
 * transferStars() takes over. What belongs to one level lives in Play, reached by playing() where
 * there may be none and by play() where there must be one.
 */
#include "units/unit11/game2/Game.h"

#include <algorithm>
#include <string>

#include "base/Log.h"
#include "tween/Ease.h"
#include "tween/Juggler.h"
#include "units/shared/Particles.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/RunRecord.h"
#include "units/shared/game/SoundsAside.h"
#include "units/unit11/game2/Fades.h"
#include "units/unit11/game2/Play.h"
#include "units/unit11/game2/Rounds.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit11::game2 {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
namespace media = shared::media;

namespace {

constexpr std::uint32_t kBoardColor = 0x9797BF;
constexpr std::uint32_t kPopColor = 0xFF0000;
constexpr std::uint32_t kRightColor = 0x88FA88;
constexpr std::uint32_t kWrongColor = 0xF29797;
constexpr std::uint32_t kBoardGlow = 0xFF0000;
constexpr double kBoardBlur = 10;  // the board's glow at the top of its pulse
constexpr double kMusicVolume = 0.3;
constexpr float kDown = 200;        // a hole's numeral out of sight
constexpr double kRise = 0.3;       // a numeral's way up, and down again
constexpr double kFade = 0.3;       // numerals and stars in and out
constexpr double kTint = 0.2;       // a tapped numeral's change of colour
constexpr double kBurstStream = 1;  // seconds a burst emits
constexpr float kRimBelow = 65;     // a hole's rim below its numeral's middle

void fadeTo(Node& node, double alpha, double seconds, double delay = 0)
{
    tween::to(&node, seconds, {.alpha = alpha}).delay(delay);
}

}  // namespace

unsigned Game::numStarts()
{
    return shared::game::RunRecord::of(11, "whack").counter;
}

// GameData is loaded before the base class receives it. The idle ladder is to stay quiet without a
// level and during the tutorial, and idlePrompt() itself asks for the next wait once its line is
// said.
Game::Game()
    : FlowGame([] {
          auto data = base::make<GameData>(std::nullopt, false);
          data->load();
          return data;
      }()),
      _idle(_delays, {.first = kIdle,
                      .later = kIdle,
                      .quiet = [this] { return playing() == nullptr || playing()->inTutorial; },
                      .prompt = [this](int) { return idlePrompt(); },
                      .holdsAtPrompt = true})
{
    auto& d = *_data;
    _numberAudios = {d.audio_vo_wa4_goodjob0(), d.audio_vo_wa4_goodjob1(), d.audio_vo_wa4_goodjob2(),
                     d.audio_vo_wa4_goodjob3(), d.audio_vo_wa4_goodjob4(), d.audio_vo_wa4_goodjob5(),
                     d.audio_vo_wa4_goodjob6(), d.audio_vo_wa4_goodjob7(), d.audio_vo_wa4_goodjob8(),
                     d.audio_vo_wa4_goodjob9(), d.audio_vo_wa4_goodjob10()};
    _loadingPicture.emplace(11);
    GameFlow::Setup setup;
    setup.selection = shared::game::LevelSelection::Setup::usual(d);
    setup.pickLines = {d.audio_vo_wa1_level1(), d.audio_vo_wa1_level2(), d.audio_vo_wa1_level3()};
    setup.loadingScreen = true;
    setup.loadAtPick = true;
    setup.loadingPicture = _loadingPicture->take();
    setup.homeFade = 0.3;
    makeFlow(std::move(setup), GameFlow::Game{.selector = [this] { return makeSelector(); },
                                              .play = [this](int level) { return prepareGame(level); },
                                              .begin = [this](int /*level*/) { startGame(); }});
    setLeavingStops(media::kAll);
}

void Game::loadSelection()
{
    auto& d = *_data;
    d.atlas_levelselector()->loadResources();
    d.atlas_levels()->loadResources();
    d.atlas_img_levels()->loadResources();
    d.atlas_img_select()->loadResources();
    d.audio_sfx_button()->loadResources();
    // The selection's lines, and the level's line said at the pick before the level loads.
    for (const auto& line :
         {d.audio_vo_sg1_wanttoplayagame(), d.audio_vo_sg1_choosealevel(), d.audio_vo_sg2_chooselevel1(),
          d.audio_vo_wa1_level1(), d.audio_vo_wa1_level2(), d.audio_vo_wa1_level3()}) {
        line->loadResources();
    }
}

Game::Play* Game::playing() const
{
    return staged<Play>();
}

Game::Play& Game::play() const
{
    return stage<Play>();
}

const base::Ref<common::CommonLayout>& Game::commonLayout() const
{
    return playing() != nullptr ? playing()->common : _selectionLayout;
}

GameFlow::Selector Game::makeSelector()
{
    setAlpha(1);
    auto music = _data->audio_music_i_wack_amount();
    music->stop();
    music->setVolume(kMusicVolume);
    music->play(-1);
    auto selector =
        _flow->selectorOf(commonData(), _data->layout_levelselector(), {"button1", "button2", "button3"}, this);
    _selectionLayout = selector.corner;
    return selector;
}

std::unique_ptr<shared::game::Level> Game::prepareGame(int level)
{
    auto p = std::make_unique<Play>(*this, level);
    // Comes before anything is built, so that the stop cannot end the layout's own fade begun
    // below.
    shared::stopMedia(media::kVoices | media::kAnimations | media::kAnimators | media::kTweens);
    p->gameContainer = base::make<NodeGroup>();
    addNode(p->gameContainer);
    p->layout = _data->layout_game();
    auto& layout = *p->layout;
    layout.setAlpha(0);
    p->gameContainer->addNode(p->layout);
    fadeTo(layout, 1, 0.5);
    // A numeral sinks out of sight below its hole's rim.
    for (int hole = 1; hole <= kHoles; ++hole) {
        auto& container = dynamic_cast<NodeGroup&>(*layout.machine()->getNodeById("container" + std::to_string(hole)));
        // The visible window starts at y -300 and is 365 high, so it ends at 65, the rim. A
        // numeral stands at y 0 and waits at y 200, where its picture may reach less than 135
        // above its middle or it would show.
        container.clipping().setTo(-100, -kDown - 100, 200, kDown + 100 + kRimBelow);
    }
    // The row's stars are copies of the first: the row holds only the round's own.
    auto star = base::Ref<NodeGroup>(layout.stars()->star1());
    star->removeFromParent();
    layout.stars()->removeNodes(true);
    star->getNodeAt(0).setAlpha(1);
    star->getNodeAt(1).setAlpha(0);
    p->bar.emplace(layout.stars(), star, shared::game::StarRow::Place{.centreX = 512, .y = 30, .gap = 65});
    base::cast<velbric::ui::Button>(base::Ref<Node>(layout.number_in_the_board()))->setActionListener(this);
    // The board's glow is there from the start, unseen, so that the halos of its pulses are made
    // while the level comes in.
    auto glow = base::make<velbric::filters::GlowFilter>(kBoardGlow, 0, 0, 0);
    layout.number_in_the_board()->setFilter(glow);
    p->boardGlow = base::make<shared::common::GlowBlur>(glow, kBoardBlur);
    p->common = commonData().layout_all();
    p->common->setButtonsListener(this);
    addNode(p->common);
    // Every level shares the wall out afresh, so no star lands on another of the same level.
    _slots.reset();
    return p;
}

void Game::startGame()
{
    // Its numerals' slides, taps' answers and lines start from tweens and taps, within a frame.
    shared::game::decodeSoundsAside(*_data);
    shared::stopMedia(media::kVoices);
    auto& record = shared::game::RunRecord::of(11, "whack");
    // Read before the count goes up: the starts that find 0 and 1 open with the tutorial, the one
    // that finds 2 goes straight to the round.
    const bool tutorial = record.counter < 2 && !play().inTutorial;
    ++record.counter;
    setTutorial(tutorial);
}

// Passing false also starts the round, whether the tutorial has ended, was skipped or was not
// shown.
void Game::setTutorial(bool on)
{
    auto& p = play();
    p.inTutorial = on;
    if (on) {
        startTutorial();
        return;
    }
    p.common->setMode(common::CommonLayout::MODE_BACK_HELP);
    startRound();
}

void Game::startRound()
{
    auto& p = play();
    auto& d = *_data;
    const std::array lines{d.audio_vo_wa3_letsgo1(), d.audio_vo_wa3_letsgo2(), d.audio_vo_wa3_letsgo3()};
    shared::stopMedia(media::kVoices);
    lines.at(static_cast<std::size_t>(_letsGo.next(3) - 1))->play();
    // The tutorial's script makes help untouchable, and its first step does the same to the
    // layout, as does a tap on a numeral, so both are opened again here.
    p.common->help()->setTouchable(true);
    p.targets = 0;
    p.layout->setTouchable(true);
    const Round& round = p.rounds.rounds.at(static_cast<std::size_t>(p.round - 1));
    p.targetScore = round.stars;
    p.target = round.target;
    for (int n = 0; n <= 10; ++n) {
        fadeTo(p.layout->numbers()->getNodeAt(n), 0, kFade);
    }
    p.bar->fresh(0);
    // The level may be left before the delay ends, so the stage is asked for again instead of
    // keeping `p`.
    _delays.after(0.5, [this] {
        if (auto* q = playing()) {
            q->bar->fresh(q->targetScore, {.fade = kFade});
        }
    });
    auto& board = dynamic_cast<NodeGroup&>(p.layout->numbers()->getNodeAt(p.target));
    dynamic_cast<AnimationNode&>(board.getNodeAt(0)).setColor(kBoardColor);
    // The delay of 1 s lets the fade to 0 above, done after 0.3 s, finish first on this same
    // numeral.
    fadeTo(board, 1, kFade, 1);
    _delays.after(1, [this] { upNumbers(); });
    _idle.reset();
    _idle.wait(kIdle);
}

// Gives the node that slides with a hole's numeral; the container around it stays put and clips.
// Holes count from 1 here but from 0 in `popped`.
NodeGroup& Game::inside(int hole) const
{
    auto container = play().layout->machine()->getNodeById("container" + std::to_string(hole));
    return dynamic_cast<NodeGroup&>(*dynamic_cast<NodeGroup&>(*container).getNodeById("inside"));
}

// Empties the twelve holes. Tweens are killed as part of it, since a slide left running would
// still reach its completion and could start a second wave.
void Game::clearHoles()
{
    auto& p = play();
    for (int hole = 1; hole <= kHoles; ++hole) {
        auto& in = inside(hole);
        tween::killTweensOf(&in);
        in.removeNodes(true);
        in.setAlpha(1);
        in.setY(kDown);
        p.popped.at(static_cast<std::size_t>(hole - 1)) = nullptr;
    }
}

// Starts a wave, unless the level is gone or has reached the wall. It lifts the touch lock set by
// tapNumeral() and clears the holes before filling them. With three numerals up, the first to
// finish sinking brings the next wave, and the clearing kills the slides of the other two.
void Game::upNumbers()
{
    auto* p = playing();
    if (p == nullptr || p->payoff) {
        return;
    }
    p->layout->setTouchable(true);
    clearHoles();
    for (int i = 0; i < p->rounds.perWave; ++i) {
        showNumber();
    }
}

// Each numeral is drawn on its own: a first draw of 0 shows the target, otherwise the loop redraws
// until the numeral differs from it. So a wave may hold the target several times or not at all.
void Game::showNumber()
{
    auto& p = play();
    const int hole = _holes.draw() + 1;
    int numeral = p.target;
    if (velbric::math::MathUtil::random(0, 1) != 0) {
        do {
            numeral = velbric::math::MathUtil::random(0, 10);
        } while (numeral == p.target);
    }
    pop(hole, numeral, kStayUp, true);
}

// Slides a copy of the board's numeral up in a hole, holds it for `stayUp` seconds and slides it
// down. The copy's first child listens for taps, carries the numeral as its tag and is what
// `popped` remembers. With `endsWave` the slide down leads to the next wave; the tutorial passes
// false.
void Game::pop(int hole, int numeral, double stayUp, bool endsWave)
{
    auto& p = play();
    auto copy = p.layout->numbers()->getNodeAt(numeral).duplicate();
    copy->setAlpha(1);
    copy->setPosition(0, 0);
    auto picture = base::Ref<Node>(&dynamic_cast<NodeGroup&>(*copy).getNodeAt(0));
    dynamic_cast<AnimationNode&>(*picture).setColor(kPopColor);
    picture->setTag(std::to_string(numeral));
    picture->setUserObject(hole);
    picture->setTouchable(true);
    picture->setTouchListener(this);
    copy->setTouchable(true);
    auto& in = inside(hole);
    tween::killTweensOf(&in);
    in.removeNodes(true);
    in.addNode(copy);
    in.setAlpha(1);
    in.setY(kDown);
    p.popped.at(static_cast<std::size_t>(hole - 1)) = picture;
    _data->audio_sfx_wa9_slideup()->play();
    // `in` is captured by reference: it is the hole's own node, not the copy, so it outlasts the
    // numerals put into it.
    auto sink = [this, &in, stayUp, endsWave] {
        tween::to(&in, kRise, {.y = kDown})
            .ease(tween::ease::backIn())
            .delay(stayUp)
            .onComplete(this, [this, endsWave] {
                if (endsWave) {
                    endJump();
                } else {
                    _data->audio_sfx_wa9_slidedown()->play();
                }
            });
    };
    tween::to(&in, kRise, {.y = 0}).ease(tween::ease::backOut()).onComplete(this, sink);
}

void Game::endJump()
{
    _data->audio_sfx_wa9_slidedown()->play();
    upNumbers();
}

void Game::onTouchEvent(velbric::core::TouchEvent& event)
{
    auto* p = playing();
    Node* node = event.node();
    if (p == nullptr || node == nullptr || !event.touch().isBegan()) {
        return;
    }
    if (p->payoff) {
        tapWallStar(*node);
        return;
    }
    tapNumeral(*node);
}

// Sinks the other numerals with no completion attached. Were their old slides left running,
// endJump() would bring up a new wave while the tap is still being answered.
void Game::downNumbers(int except)
{
    for (int hole = 1; hole <= kHoles; ++hole) {
        if (hole == except) {
            continue;
        }
        auto& in = inside(hole);
        tween::killTweensOf(&in);
        in.setAlpha(1);
        tween::to(&in, kRise, {.y = kDown});
    }
}

// Judges a tap. The node is looked up in `popped` by identity, and its index gives the hole: index
// 4 is hole 5. The layout then stays locked while the answer plays, and a single chain of
// completions leads on, to upNumbers() or, after the round's last star, to transferStars().
void Game::tapNumeral(Node& node)
{
    auto& p = play();
    const auto found = std::ranges::find_if(p.popped, [&node](const base::Ref<Node>& n) { return n.get() == &node; });
    if (found == p.popped.end() || !node.touchable() || p.inTutorial) {
        return;
    }
    const int hole = static_cast<int>(found - p.popped.begin()) + 1;
    auto picture = base::cast<AnimationNode>(*found);
    node.setTouchable(false);
    auto& in = inside(hole);
    // A numeral may be tapped part of the way up or down. It is set fully up for its answer, and
    // both branches below kill its slide.
    in.setY(0);
    p.layout->setTouchable(false);
    downNumbers(hole);
    if (node.tag() == std::to_string(p.target)) {
        tween::killTweensOf(&in);
        shared::stopMedia(media::kVoices);
        _numberAudios.at(static_cast<std::size_t>(p.target))->play();
        TintFade::start(picture, kRightColor, kTint);
        holeBurst(hole);
        // Lit before the count goes up: the first right tap has index 0 and lights star 1 of the
        // row.
        lightStar(p.targets);
        _data->audio_sfx_wa9_correcttap()->play();
        ++p.targets;
        if (p.targets == p.targetScore) {
            // The round number moves on before the stars have flown, so state() already reads the
            // next one. The return then skips the restart of the idle wait.
            ++p.round;
            _idle.cancel();
            tween::to(&in, kFade, {.alpha = 0}).delay(0.5).onComplete(this, [this] { transferStars(); });
            return;
        }
        tween::to(&in, kFade, {.alpha = 0}).delay(0.2).onComplete(this, [this] { upNumbers(); });
    } else {
        _data->audio_sfx_wa9_wrongtap()->play();
        TintFade::start(picture, kWrongColor, kTint);
        tween::killTweensOf(&in);
        // Opacity is set back before the sink, whatever the blink ended on. The sink's completion
        // brings the next wave, so a wrong tap costs time but no star.
        tween::to(&in, 0.1, {.alpha = 0}).yoyo().repeat(5).onComplete(this, [this, &in] {
            in.setAlpha(1);
            tween::to(&in, kRise, {.y = kDown}).onComplete(this, [this] { upNumbers(); });
        });
    }
    _idle.reset();
    _idle.wait(kIdle);
}

void Game::tapBoard()
{
    auto* p = playing();
    if (p == nullptr || p->inTutorial || p->payoff) {
        return;
    }
    if (!velbric::assets::AudioManager::playing(velbric::assets::AudioType::VOICE)) {
        shared::stopMedia(media::kVoices);
        _numberAudios.at(static_cast<std::size_t>(p->target))->play();
    }
    _idle.reset();
    _idle.wait(kIdle);
}

// Pulses the board's glow after `after` seconds, with `half` as the length of a pass and `pause`
// between repeats. A call replaces a pulse still running. The filter was made with alpha 0 in
// prepareGame(), so it is raised here, with the blur back at 0 to grow from nothing.
void Game::glowBoard(double after, double half, double pause)
{
    auto& glow = *play().boardGlow;
    tween::killTweensOf(&glow);
    glow.filter()->setAlpha(1);
    glow.setValue(0);
    tween::to(&glow, half, {.value = kBoardBlur})
        .delay(after)
        .yoyo()
        .repeat(5)
        .repeatDelay(pause)
        .onStart(this, [this] { _data->audio_sfx_wa9_glow()->play(); });
}

void Game::help()
{
    auto* p = playing();
    if (p == nullptr || p->inTutorial || p->payoff) {
        return;
    }
    // While the board is still glowing the spoken help is not started again, but the longer idle
    // wait begins all the same.
    if (!p->boardGlow || !tween::isTweening(p->boardGlow.get())) {
        shared::stopMedia(media::kVoices);
        glowBoard(0, 0.2, 0.2);
        _data->audio_vo_wa5_help1()->play();
    }
    _idle.reset();
    _idle.wait(kIdleAfterHelp);
}

// Says the line that fits the wall or the numerals, and returns false when no level is up. The
// next wait is set when the script finishes, so the idle time counts from the end of the line, not
// its start.
bool Game::idlePrompt()
{
    auto* p = playing();
    if (p == nullptr) {
        return false;
    }
    if (p->prompt) {
        p->prompt->dispose();
    }
    p->prompt = base::make<common::Script>(this);
    if (p->payoff) {
        p->prompt->audio(_data->audio_vo_wa8_payoff_idle());
    } else {
        glowBoard(1, 0.3, 0);
        p->prompt->audio(_data->audio_vo_wa6_idle());
    }
    p->prompt->onFinish([this] { _idle.wait(kIdle); });
    p->prompt->play();
    return true;
}

void Game::holeBurst(int hole)
{
    auto container = play().layout->machine()->getNodeById("container" + std::to_string(hole));
    auto particles = dynamic_cast<NodeGroup&>(*container).byId<NodeGroup>("particles");
    auto burst = _holeBursts.make(*particles, _bursts.hole, _bursts.spark);
    burst->start();
    // The delay ends only the emission; step() goes on moving the sparks already in the air.
    _delays.after(kBurstStream, burst.get(), [burst = burst.get()] { burst->stop(); });
}

void Game::lightStar(int index)
{
    play().bar->light(index + 1);
}

void Game::step(double seconds)
{
    _holeBursts.update(seconds);
    _wallBursts.update(seconds);
    if (auto* p = playing(); p != nullptr && p->confetti) {
        p->confetti->update(seconds);
    }
}

void Game::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    auto* p = playing();
    if (tag == "common_back") {
        _flow->back();
    } else if (tag == "common_home") {
        _flow->home();
    } else if (tag == "common_help") {
        help();
    } else if (tag == "common_skip") {
        // hideTutorial() starts a round, so a skip outside the tutorial must not reach it.
        if (p != nullptr && p->inTutorial) {
            hideTutorial();
        }
    } else if (tag == "number_in_the_board") {
        tapBoard();
    } else {
        // makeSelector() gave the selector this object too, so its buttons' presses arrive here
        // and are passed on to the flow.
        _flow->press(*event.button());
    }
}

Game::State Game::state() const
{
    State s;
    auto* p = playing();
    if (p == nullptr) {
        return s;
    }
    s.level = p->level;
    s.round = p->round;
    s.targets = p->targets;
    s.targetScore = p->targetScore;
    s.target = p->target;
    s.tutorial = p->inTutorial;
    s.payoff = p->payoff;
    s.dancing = p->dancing;
    s.flying = p->flying;
    s.wallStars = p->layout->stars_in_wall()->nodeCount();
    for (int i = 0; i < s.wallStars; ++i) {
        s.starsLeft += p->layout->stars_in_wall()->getNodeAt(i).touchable() ? 1 : 0;
    }
    return s;
}

std::array<int, Game::kHoles> Game::upNumerals() const
{
    std::array<int, kHoles> out{};
    out.fill(-1);
    auto* p = playing();
    if (p == nullptr) {
        return out;
    }
    for (int hole = 1; hole <= kHoles; ++hole) {
        const auto& picture = p->popped.at(static_cast<std::size_t>(hole - 1));
        // kDown / 2 is 100, so a numeral counts as up for the upper half of its way, rising or
        // sinking: at y 60 it is reported, at y 140 the hole reads -1.
        if (picture && picture->touchable() && inside(hole).y() < kDown / 2) {
            out.at(static_cast<std::size_t>(hole - 1)) = std::stoi(picture->tag());
        }
    }
    return out;
}

// An entry lasts until clearHoles() or pop() replaces it, so a numeral that has sunk can still be
// returned. While a level is up, a hole outside 1 to 12 throws std::out_of_range.
base::Ref<Node> Game::numeralIn(int hole) const
{
    auto* p = playing();
    return p != nullptr ? p->popped.at(static_cast<std::size_t>(hole - 1)) : nullptr;
}

std::vector<base::Ref<Node>> Game::wallStars() const
{
    std::vector<base::Ref<Node>> out;
    if (auto* p = playing()) {
        for (int i = 0; i < p->layout->stars_in_wall()->nodeCount(); ++i) {
            out.emplace_back(&p->layout->stars_in_wall()->getNodeAt(i));
        }
    }
    return out;
}

}  // namespace units::unit11::game2
