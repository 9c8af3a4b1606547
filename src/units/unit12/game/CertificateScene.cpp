/*
 * Runs the prize turns as a chain of scripts. build() sets up a martian for each player and
 * shuffles the prize numbers, and onFadedIn() leads to the first nextTurn(). Each turn goes from
 * askToTap() through a touch on the button to grab(), whose script ends in nextTurn() again, until
 * the players run out and allDone() shows the arrow. `_turn` counts from 1, so the arrays are read
 * at `_turn - 1`, and `_waitingForTap` decides whether a touch counts.
 */
#include "units/unit12/game/CertificateScene.h"

#include <algorithm>
#include <string>

#include "units/shared/RequiredChild.h"
#include "units/unit12/game/BoardRow.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit12::game {

namespace {

using Data = common::GameData;

// The prizes in the order of the scene file's tags: their picture, their sound and the state of
// the martian playing with each.
struct Prize {
    // Pointers to getters, so a picture or sound is asked for only when grab() calls them on the
    // scene's data.
    base::Ref<velbric::assets::Animation> (Data::*picture)() const;
    base::Ref<velbric::assets::Audio> (Data::*sound)() const;
    std::int32_t state;
};
// The row number is the prize number that `_deck` and prizes() hold, so moving a row changes what
// they mean. A row too few would still compile and leave null pointers at the end.
const std::array<Prize, CertificateScene::kPrizes> kPrizeTable{{
    {&Data::animation_balloon, &Data::audio_sfx_balloon, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_BALLOON},
    {&Data::animation_rubber_duck, &Data::audio_sfx_rubberduck, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_DUCK},
    {&Data::animation_horn, &Data::audio_sfx_bicyclehorn, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_HORN},
    {&Data::animation_drakko_statue, &Data::audio_sfx_drakkostatue,
     Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_DRAKKO_STATUE},
    {&Data::animation_pinwheel, &Data::audio_sfx_pinwheel, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_PINWHEEL},
    {&Data::animation_teddy_bear, &Data::audio_sfx_teddybear, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_TEDDY},
    {&Data::animation_ukulele, &Data::audio_sfx_ukelele, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_UKULELE},
    {&Data::animation_umbrella, &Data::audio_sfx_umbrella, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_UMBRELLA},
    {&Data::animation_walkie_talkie, &Data::audio_sfx_walkietalkie,
     Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_WALKIE_TALKIE},
    {&Data::animation_whistle, &Data::audio_sfx_whistle, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_WHISTLE},
    {&Data::animation_windu__car, &Data::audio_sfx_windupcar, Data::SEQUENCE_ALIEN_MASK_STATE_PLAYING_WINDUP},
}};

// Where the martians wait beside the machine, in the aliens' group; three stand a little smaller.
constexpr float kAlienX = 50;
// Added once per player before: the martians stand at x 50, 210 and 370.
constexpr float kAlienStep = 160;
constexpr float kAlienY = 560;
constexpr float kThreeScale = 0.8F;
// The prize starts this far above its resting place, y 0 in the tray.
constexpr float kDropFrom = -330;

template <class T>
base::Ref<T> child(velbric::core::NodeGroup& group, std::string_view id)
{
    return shared::requiredChild<T>(group, id, "CertificateScene()");
}

}  // namespace

// Leaves `_players` empty, so a first nextTurn() would go straight to allDone().
CertificateScene::CertificateScene() : shared::boardgame::CertificateScene(kBoardRow) {}

// The base class is initialised before the members, so it gets `ranking` while the list is still
// whole; only then is it moved into `_players`.
CertificateScene::CertificateScene(base::Ref<shared::boardgame::BoardGame> root,
                                   std::vector<shared::boardgame::Player> ranking)
    : shared::boardgame::CertificateScene(std::move(root), ranking), _players(std::move(ranking))
{
    // The ranking comes with the most tickets first, but the turns, martians and spoken lines go
    // by player number.
    std::ranges::sort(_players, [](const auto& a, const auto& b) { return a.index < b.index; });
}

common::GameData& CertificateScene::gameData() const
{
    // The cast is not checked at run time: the board scene must hold a common::GameData.
    return static_cast<common::GameData&>(root().data());
}

// `_aliens` has three places, and its at() throws for a fourth player. button() may be used only
// between this call and release().
void CertificateScene::build(velbric::core::NodeGroup& layout)
{
    auto& d = gameData();
    auto machine = child<velbric::core::NodeGroup>(layout, "machine_screen");
    _button = child<velbric::core::NodeGroup>(*machine, "button");
    _buttonOn = child<velbric::core::Node>(*_button, "button_on");
    _tray = child<velbric::core::NodeGroup>(*machine, "prizes_out");
    _button->setTouchable(true);
    _button->setTouchListener(static_cast<velbric::core::Node*>(this));
    auto aliens = child<velbric::core::NodeGroup>(layout, "aliens_container");
    const bool three = _players.size() == 3;
    for (std::size_t i = 0; i < _players.size(); ++i) {
        auto alien = base::cast<velbric::core::NodeGroup>(d.reference_prize_out());
        alien->setPosition(kAlienX + kAlienStep * static_cast<float>(i), kAlienY);
        alien->setScale(three ? kThreeScale : 1);
        alien->setTouchable(false);
        child<velbric::ui::SequenceNode>(*alien, "mask")->setColor(_players[i].color);
        aliens->addNode(alien);
        // Stored before setAlien(), which finds the martian through this array.
        _aliens.at(i) = alien;
        setAlien(static_cast<int>(i) + 1, Data::SEQUENCE_ALIEN_MASK_STATE_WAITING_LOOP);
    }
    // Every prize once before any comes again, so no two players get the same one.
    std::vector<int> all(kPrizes);
    for (int i = 0; i < kPrizes; ++i) {
        all[static_cast<std::size_t>(i)] = i;
    }
    // Player n takes entry n - 1, so three players never reach the end of the eleven. A deck
    // beginning 4, 9, 0 gives the pinwheel, the whistle and the balloon.
    _deck = velbric::math::MathUtil::randomizeArray(all);
}

void CertificateScene::onFadedIn()
{
    newScript().wait(kPause).audio(gameData().audio_vo_gm40_itstimetogetprize()).call([this] { nextTurn(); }).play();
}

// `player` counts from 1. Mask and ghost get the same state together, so the two parts of a
// martian show the same action.
void CertificateScene::setAlien(int player, std::int32_t state)
{
    auto& alien = *_aliens.at(static_cast<std::size_t>(player - 1));
    for (const char* id : {"mask", "ghost"}) {
        child<velbric::ui::SequenceNode>(alien, id)->setState(state, -1);
    }
}

void CertificateScene::nextTurn()
{
    ++_turn;
    // With two players `_turn` runs 1, 2, 3; the 3 ends the round and goes back to 0, as turn()
    // promises.
    if (_turn > static_cast<int>(_players.size())) {
        _turn = 0;
        allDone();
        return;
    }
    setAlien(_turn, Data::SEQUENCE_ALIEN_MASK_STATE_WAITING_LOOP_HAPPY);
    askToTap(false);
}

void CertificateScene::askToTap(bool again)
{
    auto& d = gameData();
    _waitingForTap = true;
    auto& script = newScript();
    // Whose turn it is gets said once a turn, and not at all to a child playing alone.
    if (!again && _players.size() > 1) {
        static constexpr std::array kWhose{&Data::audio_vo_gm40_player1startsfirst, &Data::audio_vo_gm40_nowforplayer2,
                                           &Data::audio_vo_gm40_andnowplayer3};
        script.audio((d.*kWhose.at(static_cast<std::size_t>(_turn - 1)))()).wait(kPause);
    }
    script.async()
        .blinkAlpha(_buttonOn, kBlinks)
        .audio(again ? d.audio_vo_gm41_taponthisbuttontogetprize() : d.audio_vo_gm40_tapthisbuttontograbit())
        .wait()
        .wait(kIdle)
        .call([this] { askToTap(true); });  // Again, for as long as nobody taps.
    // The previous grab() hid the lit button, so it must be shown again before it blinks.
    _buttonOn->setVisible(true);
    script.play();
}

void CertificateScene::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Touches during the claw's work are ignored, because `_waitingForTap` stays false until the
    // next askToTap().
    if (event.touch().isBegan() && _waitingForTap && !done()) {
        grab();
    }
}

void CertificateScene::grab()
{
    _waitingForTap = false;
    // The asking script ends by calling askToTap(true), which would open the button again while
    // the prize is falling.
    script()->reset();
    // The blink may have been cut off halfway, and the next turn needs the light at full strength.
    _buttonOn->setAlpha(1);
    _buttonOn->setVisible(false);
    auto& d = gameData();
    const int player = _turn;
    const int prize = _deck.at(static_cast<std::size_t>(player - 1));
    _prizes.at(static_cast<std::size_t>(player - 1)) = prize;
    const Prize& row = kPrizeTable.at(static_cast<std::size_t>(prize));
    d.audio_sfx_mechanical_claw()->play();
    auto dropped = base::make<velbric::ui::AnimationNode>((d.*row.picture)());
    dropped->setY(kDropFrom);
    dropped->setTouchable(false);
    _tray->addNode(dropped);
    auto& fall = dropped->animator();
    fall.reset();
    fall.y().addKeyframe(kDrop, 0.0);
    fall.play();
    // Waits as long as the fall lasts, 0.6 seconds, so the prize leaves the tray as it lands and
    // the martian takes over. The callback holds its own copy of `row` and its own reference to
    // `dropped`, since grab() has returned by then.
    newScript()
        .wait(kDrop)
        .call([this, row, player, dropped] {
            dropped->removeFromParent(true);
            (gameData().*row.sound)()->play();
            gameData().audio_music_payoffvendingmachine()->play();
            setAlien(player, row.state);
        })
        .wait(kPlayTime)
        .call([this] { nextTurn(); })
        .play();
}

void CertificateScene::allDone()
{
    arrow().setVisible(true);
    auto& script = newScript();
    // The congratulations are put into the script first, so the request to tap the arrow follows
    // them.
    askForTheArrow(script.audio(congratulations())).play();
}

// Lets go of the nodes only; prizes() and turn() keep their values.
void CertificateScene::release()
{
    _aliens = {};
    _button = nullptr;
    _buttonOn = nullptr;
    _tray = nullptr;
}

}  // namespace units::unit12::game
