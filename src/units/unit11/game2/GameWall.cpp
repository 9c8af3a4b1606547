// The whack-a-number's star wall: the stars of a won round fly to it, and after the sixth round
// the child bursts them there before the dance.
#include <string>

#include "tween/Juggler.h"
#include "units/shared/FallingOverlay.h"
#include "units/shared/Particles.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/GlowBlur.h"
#include "units/unit11/game2/Fades.h"
#include "units/unit11/game2/Game.h"
#include "units/unit11/game2/Play.h"
#include "velbric/filters/GlowFilter.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit11::game2 {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::AnimationNode;
namespace media = shared::media;

namespace {

constexpr float kScreen = 1024;  // the wall stands one screen to the right of the machine
// Seconds, shared by the flying stars and the sliding screen. Both have to arrive together, as
// each star's target allows for the finished slide.
constexpr double kFlight = 2;
// Seconds from the start of the flight, so the wall stands still for one second (3 - 2) before the
// screen slides back.
constexpr double kBackAfter = 3;
constexpr double kMusicVolume = 0.3;
// Seconds from the start of the payoff. It has to exceed kFlight, since glowStars() walks the
// stars that have already landed.
constexpr double kGlowStarsAfter = 3;
constexpr std::uint32_t kStarGlow = 0xFFFF00;
constexpr double kBurstStream = 1;
constexpr int kConfetti = 200;

/// The payoff's dancers, in the order they join: from level 2 Drakko, at level 3 the baby bird.
constexpr std::array<const char*, 6> kDancers{"number_2_dancing_loop", "number_3_dancing_loop",
                                              "number_5_dancing_loop", "mippo_dancing_loop",
                                              "drakko_dancing_loop",   "baby_bird_dancing_loop"};

// How many names to take from the front of kDancers: 4 at level 1, 5 at level 2, 6 from level 3
// up. startPayoff() and finalDance() both use it, so the dancers shown are the ones that dance.
int dancersAt(int level)
{
    return level >= 3 ? 6 : level == 2 ? 5 : 4;
}

}  // namespace

// Flies a copy of each won star from the bar to a drawn place on the wall while the screen slides
// there, then books either the next round or the payoff. Each copy is handed to pasteInTheWall()
// when it arrives.
void Game::transferStars()
{
    auto* found = playing();
    if (found == nullptr) {
        return;
    }
    auto& p = *found;
    auto& layout = *p.layout;
    _data->audio_sfx_wa9_starswoosh()->play();
    for (int n = 0; n <= 10; ++n) {
        tween::to(&layout.numbers()->getNodeAt(n), 0.3, {.alpha = 0});
    }
    tween::to(p.layout, kFlight, {.x = -kScreen});
    auto& row = p.bar->row();
    for (int i = 0; i < p.targetScore && i < row.nodeCount(); ++i) {
        auto& barStar = dynamic_cast<NodeGroup&>(row.getNodeAt(i));
        auto star = layout.golden_star_big()->duplicate();
        star->setX(barStar.x());
        star->setAlpha(1);
        star->setTouchable(false);
        layout.stars_in_wall_temp()->addNode(star);
        // The draw counts from 0 and the containers from 1: a draw of 0 lands on container1.
        const int slot = _slots.draw() + 1;
        const auto place = layout.stars_in_wall_containers()->getNodeById("container" + std::to_string(slot));
        ++p.flying;
        // The extra kScreen cancels the slide: a place at x 300 gives a target of 1324, which
        // shows at 300 once the layout stands at -1024.
        tween::to(star, kFlight, {.x = kScreen + place->x(), .y = place->y(), .scale = 1})
            .onComplete(this, [this, star] { pasteInTheWall(star); });
        // A tween still running on this child could undo the alpha set next.
        tween::killTweensOf(&barStar.getNodeAt(1));
        barStar.getNodeAt(1).setAlpha(0);
    }
    // The counter must already stand past the won round: 6 still leads to another round, 7 to the
    // payoff.
    if (p.round <= kRounds) {
        tween::to(p.layout, kFlight, {.x = 0}).delay(kBackAfter).onComplete(this, [this] { startRound(); });
    } else {
        startPayoff();
    }
    // The level may have ended within these two seconds, so the callback looks it up again instead
    // of keeping p.
    _delays.after(kFlight, [this] {
        if (auto* q = playing()) {
            q->bar->hide();
        }
    });
}

// Lands one star: it moves from the flying layer to the wall and can be tapped from then on. Its x
// and y are kept, so both layers must share one coordinate space.
void Game::pasteInTheWall(const base::Ref<Node>& star)
{
    auto* p = playing();
    if (p == nullptr || star->disposed()) {
        return;
    }
    star->removeFromParent();
    p->layout->stars_in_wall()->addNode(star);
    star->setTouchable(true);
    star->setTouchListener(this);
    --p->flying;
    // The count covers the whole group, so the ping sounds once: of three stars, the first two
    // leave 2 and 1 and land silently.
    if (p->flying == 0) {
        _data->audio_sfx_wa9_ping()->play();
    }
}

// Begins while the last stars are still in the air. Stars already on the wall take taps at once,
// while the dancers' fade and the voice line wait two seconds, the length of the flight.
void Game::startPayoff()
{
    auto& p = play();
    auto& layout = *p.layout;
    // This has to come before the music starts, or it could stop the music too.
    shared::stopMedia(media::kSounds | media::kAnimations | media::kAnimators);
    auto music = _data->audio_music_i_wack_amount_fiesta();
    music->setVolume(kMusicVolume);
    music->play(-1);
    p.payoff = true;
    p.common->setMode(common::CommonLayout::MODE_BACK);
    layout.setTouchable(true);
    layout.stars_in_wall()->setTouchable(true);
    _delays.after(kGlowStarsAfter, [this] { glowStars(); });
    for (int i = 0; i < dancersAt(p.level); ++i) {
        auto dancer = layout.payoff()->byId<AnimationNode>(kDancers.at(static_cast<std::size_t>(i)));
        dancer->setVisible(true);
        dancer->seekAndStop(1);
    }
    tween::to(layout.payoff(), 0.5, {.alpha = 1}).delay(2);
    _idle.cancel();
    if (p.payoffLine) {
        p.payoffLine->dispose();
    }
    p.payoffLine = base::make<common::Script>(this);
    p.payoffLine->wait(2).audio(_data->audio_vo_wa7_payoff1()).call([this] { _idle.wait(kIdle); });
    p.payoffLine->play();
}

// Lights the stars one after another: star i waits i seconds, then takes half a second up to 20
// and half a second back. With 18 stars the last one runs from second 17 to 18, and then
// repeatGlowEffect() takes over.
void Game::glowStars()
{
    auto& wall = *play().layout->stars_in_wall();
    const int count = wall.nodeCount();
    for (int i = 0; i < count; ++i) {
        auto& star = wall.getNodeAt(i);
        auto glow = base::make<shared::common::GlowBlur>(base::make<velbric::filters::GlowFilter>(kStarGlow, 1, 0, 0));
        star.setFilter(glow->filter());
        star.setUserObject(glow);  // The star holds its glow while the glow's tweens run.
        tween::to(glow, 0.5, {.value = 20}).delay(static_cast<double>(i)).yoyo().repeat(1);
    }
    _delays.after(static_cast<double>(count), [this] { repeatGlowEffect(); });
}

// Brings the remaining stars up together and, having no yoyo, leaves them at 20. The node count is
// read anew because tapped stars may have left the wall during the first pass.
void Game::repeatGlowEffect()
{
    auto& wall = *play().layout->stars_in_wall();
    for (int i = 0; i < wall.nodeCount(); ++i) {
        auto& star = wall.getNodeAt(i);
        auto glow = base::make<shared::common::GlowBlur>(base::make<velbric::filters::GlowFilter>(kStarGlow, 1, 0, 0));
        star.setFilter(glow->filter());
        star.setUserObject(glow);
        tween::to(glow, 1, {.value = 20});
    }
}

void Game::tapWallStar(Node& star)
{
    auto& p = play();
    auto& wall = *p.layout->stars_in_wall();
    // Only a star on the wall counts: the board and the flying stars take no part.
    if (star.parent() != &wall || !star.touchable() || p.dancing) {
        return;
    }
    // Shuts out a second tap during the 0.3 second shrink, while the star is still on the wall.
    star.setTouchable(false);
    // A star tapped before glowStars() ran holds no glow, and the pointer form of the cast then
    // gives null instead of throwing.
    if (const auto* glow = std::any_cast<base::Ref<shared::common::GlowBlur>>(&star.userObject())) {
        tween::killTweensOf(glow->get());
    }
    base::Ref<Node> held(&star);
    tween::to(held, 0.3, {.scale = 0}).onComplete(this, [held] { held->removeFromParent(true); });
    auto burst = _wallBursts.make(*p.layout->stars_in_wall_effects(), _bursts.wall, _bursts.spark);
    burst->burst(star.x(), star.y(), 0);
    burst->start();
    _delays.after(kBurstStream, burst.get(), [burst = burst.get()] { burst->stop(); });
    _data->audio_sfx_wa9_burst()->play();
    // The tapped star stays a child of the wall until its shrink ends, so nodeCount() would still
    // include it here. Stars in flight hold the dance back too, as the wall can be emptied before
    // they land.
    const State now = state();
    if (now.starsLeft > 0 || now.flying > 0) {
        _idle.reset();
        _idle.wait(kIdle);
        return;
    }
    _idle.cancel();
    _flow->end(p.dance);
}

// Reached through Dance::show() once tapWallStar() has ended the level. Setting the dancing flag
// makes any later tap on the wall do nothing.
void Game::finalDance()
{
    auto& p = play();
    auto& layout = *p.layout;
    p.dancing = true;
    _idle.cancel();
    p.common->help()->setVisible(false);
    shared::stopMedia(media::kVoices);
    _data->audio_vo_wa7_payoff2()->play();
    _data->audio_sfx_wa9_dancemusic()->play(-1);
    for (int i = 0; i < dancersAt(p.level); ++i) {
        layout.payoff()->byId<AnimationNode>(kDancers.at(static_cast<std::size_t>(i)))->play(-1);
    }
    shared::Fall fall{.count = kConfetti,
                      .top = -30,
                      .bottom = 790,
                      .minSpeed = 180,
                      .maxSpeed = 320,
                      .sway = 30,
                      .swayPeriod = 2,
                      .spin = 240,
                      .minScale = 0.8,
                      .maxScale = 1.4,
                      .respawn = 3,
                      .scatter = 10};
    p.confetti = base::make<shared::FallingOverlay>(fall, [this](int index) {
        auto flake = base::make<AnimationNode>(_data->animation_confetti());
        // Deals six frames out in turn: flake 7 stops at frame 1, and with 200 flakes frames 0 and
        // 1 get 34 each, the others 33.
        flake->seekAndStop(index % 6);
        return std::vector<base::Ref<Node>>{flake};
    });
    p.confetti->setTouchable(false);
    layout.payoff()->confetti()->addNode(p.confetti);
    p.confetti->start();
    // The fade ends kDance + kDanceFade seconds from here, the length that Dance::seconds()
    // reports, so the two must change together.
    tween::to(this, kDanceFade, {.alpha = 0}).delay(kDance);
}

}  // namespace units::unit11::game2
