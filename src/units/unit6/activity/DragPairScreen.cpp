/*
 * Runs a sorting game: pictures are offered one at a time, and the child drags each to its side of
 * the screen. The tables describe the pairs, and the code reads them through `_pair` without
 * asking which pair is on. `showObject` offers a picture, `onTouchEvent` carries it, `drop` judges
 * it and `rightDrop` counts it; the last right drop leads to `ending` and the film of
 * `startPayoff`. The intro, the hints and the help share `_script`, and `resetIdleTimer` ends
 * whichever runs and starts the countdown again.
 */
#include "units/unit6/activity/DragPairScreen.h"

#include <algorithm>
#include <string>

#include "tween/Juggler.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/UnitScene.h"
#include "units/shared/common/Blink.h"
#include "units/unit6/activity/Activity.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit6::activity {

using common::Script;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

constexpr double kFadeIn = 0.5;
/// The placed picture fades in, out and in again, 0.2 s a leg.
constexpr units::shared::common::FadeBlink kPlacedBlink{.leg = 0.2, .legs = 3, .from = 0, .to = 1};
constexpr double kFilmFade = 0.3;
constexpr double kFilmFadeAfter = 1;
constexpr double kOnDropAfter = 1;
constexpr double kDemoMove = 1;
constexpr double kReturnMove = 0.5;
constexpr double kHandMove = 1;
constexpr double kBackMove = 1.5;
constexpr float kHandToMenu = 235;
constexpr float kHandTilt = 45;
constexpr float kHandOver = 140;
constexpr double kMarked = 0.99;  // a line's volume once said in free play; 1 is unsaid

using D = ActivityData;

// A row joins a picture's tag to its English and its Spanish line. `food` looks rows up by tag,
// and a picture without a row is placed in silence.
constexpr DragFood kSweetBitterFoods[] = {
    {"sweetwatermelon", &D::audio_vo_ex16_sweetwatermelon, &D::audio_vo_ex16_sweetwatermelon_spn},
    {"sweetapple", &D::audio_vo_ex16_sweetapple, &D::audio_vo_ex16_sweetapple_spn},
    {"sweetbanana", &D::audio_vo_ex16_sweetbanana, &D::audio_vo_ex16_sweetbanana_spn},
    {"sweeticecream", &D::audio_vo_ex16_sweeticecream, &D::audio_vo_ex16_sweeticecream_spn},
    {"bittercofee", &D::audio_vo_ex16_bittercoffee, &D::audio_vo_ex16_bittercoffee_spn},
    {"bitterlemonpeel", &D::audio_vo_ex16_bitterlemonpeel, &D::audio_vo_ex16_bitterlemonpeel_spn},
    {"bittertea", &D::audio_vo_ex16_bittertea, &D::audio_vo_ex16_bittertea_spn},
};
// The rows stand from left to right, because `drop` takes a side's lower border from the row
// before it. The totals, 4 and 3, match the seven foods above; a side opens for free play on
// reaching its own.
constexpr DragSide kSweetBitterSides[] = {
    {.tag = "left", .total = 4, .upTo = 512, .area = "left_area", .friendLine = &D::audio_vo_ex16_solved_okki_sweet},
    {.tag = "right",
     .total = 3,
     .upTo = 1024,
     .area = "right_area",
     .friendLine = &D::audio_vo_ex16_solved_mippo_bitter,
     .onDrop = {.audio = &D::audio_sfx_mippogiggleshort, .after = kOnDropAfter}},
};
constexpr std::string_view kSweetBitterIdles[] = {"sweetbitter_idle_okki", "sweetbitter_idle_mippo"};
constexpr TapCue kSweetBitterEnding[] = {
    {.audio = &D::audio_sfx_happy_okki, .after = 1.5, .volume = 0.3},
    {.audio = &D::audio_sfx_drinkingspitting, .after = 3, .volume = 0.3},
    {.audio = &D::audio_sfx_happy_okki, .after = 5, .volume = 0.3},
    {.audio = &D::audio_sfx_drinkingspitting, .after = 6, .volume = 0.3},
};

base::Ref<NodeGroup> sweetBitterLayout(ActivityData& data)
{
    return data.layout_sweet_bitter_screen();
}

// Stinky and fragrant: Drakko only answers; each thing comes a second after the one before.
constexpr DragFood kStinkyFragrantFoods[] = {
    {"stinky_fish", &D::audio_vo_ex18_stinkyfish, &D::audio_vo_ex18_stinkyfish_spn},
    {"stinky_rotten_eggs", &D::audio_vo_ex18_stinkyrotteneggs, &D::audio_vo_ex18_stinkyrotteneggs_spn},
    {"stinky_socks", &D::audio_vo_ex18_stinkysocks, &D::audio_vo_ex18_stinkysocks_spn},
    {"stinky_trash_bags", &D::audio_vo_ex18_stinkytrashbags, &D::audio_vo_ex18_stinkytrashbags_spn},
    {"fragrant_bread", &D::audio_vo_ex18_fragrantbread, &D::audio_vo_ex18_fragrantbread_spn},
    {"fragrant_cookies", &D::audio_vo_ex18_fragrantcookies, &D::audio_vo_ex18_fragrantcookies_spn},
    {"fragrant_flowers", &D::audio_vo_ex18_fragrantflowers, &D::audio_vo_ex18_fragrantflowers_spn},
    {"fragrant_plants", &D::audio_vo_ex18_fragrantplants, &D::audio_vo_ex18_fragrantplants_spn},
};
constexpr DragSide kStinkyFragrantSides[] = {
    {.tag = "left", .total = 4, .upTo = 512, .area = "left_area", .friendLine = &D::audio_vo_ex18_solved_stinky},
    {.tag = "right", .total = 4, .upTo = 1024, .area = "right_area", .friendLine = &D::audio_vo_ex18_solved_fragrant},
};
// One cue, counted like the other endings from the last right drop.
constexpr TapCue kStinkyFragrantEnding[] = {{.audio = &D::audio_sfx_party, .after = 6, .volume = 0.3}};

base::Ref<NodeGroup> stinkyFragrantLayout(ActivityData& data)
{
    return data.layout_stinky_fragant_screen();
}

// Sour, salty and spicy: three friends, each wanting one taste, and the borders at 512 and 650.
constexpr DragFood kSaltySourSpicyFoods[] = {
    {"sourlemons", &D::audio_vo_ex17_sourlemons, &D::audio_vo_ex17_sourlemons_spn},
    {"sourpickle", &D::audio_vo_ex17_sourpickle, &D::audio_vo_ex17_sourpickle_spn},
    {"lemonadethatssour", &D::audio_vo_ex17_lemonadethatssour, &D::audio_vo_ex17_lemonadethatssour_spn},
    {"saltyfrenchfries", &D::audio_vo_ex17_saltyfrenchfries, &D::audio_vo_ex17_saltyfrenchfries_spn},
    {"saltypretzels", &D::audio_vo_ex17_saltypretzels, &D::audio_vo_ex17_saltypretzels_spn},
    {"saltypotatochips", &D::audio_vo_ex17_saltypotatochips, &D::audio_vo_ex17_saltypotatochips_spn},
    {"saltypopcorn", &D::audio_vo_ex17_saltypopcorn, &D::audio_vo_ex17_saltypopcorn_spn},
    {"spicypepper", &D::audio_vo_ex17_spicypepper, &D::audio_vo_ex17_spicypepper_spn},
};
// These are positions in `kSaltySourSpicySides`. The reactions name their side by them, so moving
// a row there means changing the numbers here.
constexpr int kSour = 0;
constexpr int kSalty = 1;
constexpr int kSpicy = 2;
// The sides and the reactions share both borders, so a friend answers for the same stretch of
// screen in which his food is accepted.
constexpr float kLeftBorder = 512;
constexpr float kRightBorder = 650;
// Stands for "no border": far beyond any x at which a picture can be let go on the screen.
constexpr float kFar = 1e6F;
// A food let go at x 512 is on the sour side and at 600 on the salty one. At exactly 650 the salty
// side still holds, and `fromIncluded` lets the spicy side begin there too, so both a salty food
// and the pepper are right.
constexpr DragSide kSaltySourSpicySides[] = {
    {.tag = "sour",
     .total = 3,
     .upTo = kLeftBorder,
     .area = "left_area",
     .friendLine = &D::audio_vo_ex17_solved_okki_sour,
     .spanishWait = 0,
     .bubble = "ballon_pulpo_fx",
     .wanted = &D::audio_vo_ex17_okkiwantssour},
    {.tag = "salty",
     .total = 4,
     .upTo = kRightBorder,
     .area = "center_area",
     .friendLine = &D::audio_vo_ex17_solved_drakko_salty,
     .spanishWait = 0,
     .bubble = "ballon_drakko_fx",
     .wanted = &D::audio_vo_ex17_drakkowantssalty},
    {.tag = "spicy",
     .total = 1,
     .upTo = kFar,
     .area = "right_area",
     .friendLine = &D::audio_vo_ex17_solved_mippo_spicy,
     .fromIncluded = true,  // a pepper at x 650 is Mippo's
     .spanishWait = 3,
     .bubble = "ballon_mippo_fx",
     .wanted = &D::audio_vo_ex17_mippowantsspicy},
};
// The second value is the state a friend loops in; `onSequenceEvent` brings him back to it after
// any answer.
constexpr DragFriend kSaltySourSpicyFriends[] = {
    {"okki", D::SEQUENCE_OKKI_SALTYSOURSPICY_STATE_IDLE},
    {"drakko", D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_IDLE},
    {"mippo", D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_IDLE},
};
// The times run from the drop, not from the friend's answer. That answer waits 1.5 s as well, so
// the first sound meets it.
constexpr TapCue kMippoOnFire[] = {
    {.audio = &D::audio_sfx_firebreath, .after = 1.5, .volume = 0.3},
    {.audio = &D::audio_sfx_mippogiggleshort, .after = 3, .volume = 0.3},
};
// Whoever gets the pepper breathes fire, Mippo too, who wants it (a moment later, once he has
// bitten it); a sour bite screws up the face of a friend who did not want it. Salty food brings
// nobody's answer but Bommi's.
constexpr DragReaction kSaltySourSpicyReactions[] = {
    {.side = kSpicy,
     .from = kRightBorder,
     .to = kFar,
     .friendId = "mippo",
     .state = D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_SPICY,
     .fire = "fire_mippo_fx",
     .after = 1.5,
     .cues = kMippoOnFire},
    {.side = kSpicy,
     .from = kLeftBorder,
     .to = kRightBorder,
     .friendId = "drakko",
     .state = D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_SPICY,
     .fire = "fire_drakko_fx"},
    {.side = kSpicy,
     .from = -kFar,
     .to = kLeftBorder,
     .friendId = "okki",
     .state = D::SEQUENCE_OKKI_SALTYSOURSPICY_STATE_SPICY,
     .fire = "fire_bommi_fx"},
    {.side = kSour,
     .from = kRightBorder,
     .to = kFar,
     .friendId = "mippo",
     .state = D::SEQUENCE_MIPPO_SALTYSOURSPICY_STATE_SOUR},
    {.side = kSour,
     .from = kLeftBorder,
     .to = kRightBorder,
     .friendId = "drakko",
     .state = D::SEQUENCE_DRAKKO_SALTYSOURSPICY_STATE_SOUR},
};
constexpr TapCue kSaltySourSpicyEnding[] = {{.audio = &D::audio_sfx_groupcheering, .after = 6}};
// These count from the start of the film, whereas the cue above counts from the last drop.
constexpr TapCue kSaltySourSpicyPayoff[] = {
    {.audio = &D::audio_sfx_happy_okki, .after = 6, .volume = 0.5},
    {.audio = &D::audio_cvo_ex17_sour, .after = 6},
    {.audio = &D::audio_cvo_ex17_salty, .after = 8},
    {.audio = &D::audio_sfx_firebreath, .after = 11, .volume = 0.3},
    {.audio = &D::audio_cvo_ex17_spicy, .after = 11},
};
// Ties `kSalty` to its row: of the three sides only the salty one has a total of 4, so swapping
// the rows without the constants fails to build.
static_assert(kSaltySourSpicySides[kSalty].total == 4);

base::Ref<NodeGroup> saltySourSpicyLayout(ActivityData& data)
{
    return data.layout_salty_sour_spicy_screen();
}

// A pair's behaviour is set here, by fields and not by tests on its tag in the code. Lines, videos
// and layouts are held as pointers to members or functions, and the asset itself is fetched
// through `_data` when it is wanted. A host that paces has plate states to bring the foods; one
// with `paces` false has a `rest` state instead, and `nextAfter` times the foods. A pointer left
// null needs another field that keeps it from being read, as `docked` does for `dockLine`.
const DragPair kPairs[] = {
    DragPair{.tag = "sweet_bitter",
             .layout = &sweetBitterLayout,
             .group = "food",
             .host = {.id = "bommi",
                      .close = D::SEQUENCE_BOMMI_SWEETBITTER_STATE_CLOSE_PLATE,
                      .open = D::SEQUENCE_BOMMI_SWEETBITTER_STATE_OPEN_PLATE,
                      .no = D::SEQUENCE_BOMMI_SWEETBITTER_STATE_NEGATION,
                      .yes = D::SEQUENCE_BOMMI_SWEETBITTER_STATE_AFIRMATION},
             .idles = kSweetBitterIdles,
             .sides = kSweetBitterSides,
             .foods = kSweetBitterFoods,
             .instructions = &D::audio_vo_ex16_sweetbitter_instructions,
             .tutorialLine = &D::audio_vo_ex16_movethefoodtocorrectside,
             .dockLine = &D::audio_vo_ex16_tapheretoexploreothertastes,
             .helpLine = &D::audio_vo_ex16_howaboutmovingthishere,
             .pickUp = &D::audio_sfx_generic,
             .hostShuts = &D::audio_sfx_metaltraylid,
             .solved = &D::audio_vo_ex16_solved_food,
             .solvedAfter = 4,
             .ending = kSweetBitterEnding,
             .payoff = &D::video_act_payoff_sweet_bitter,
             .closingWords = {&D::audio_cvo_ex16_sweet, &D::audio_cvo_ex16_bitter}},
    DragPair{.tag = "stinky_fragant",
             .layout = &stinkyFragrantLayout,
             .group = "objects",
             .host = {.id = "drakko",
                      .no = D::SEQUENCE_DRAKKO_STINKYFRAGANT_STATE_NEGATION,
                      .yes = D::SEQUENCE_DRAKKO_STINKYFRAGANT_STATE_AFIRMATION,
                      .rest = D::SEQUENCE_DRAKKO_STINKYFRAGANT_STATE_IDLE,
                      .paces = false},
             .idles = {},
             .sides = kStinkyFragrantSides,
             .foods = kStinkyFragrantFoods,
             .instructions = &D::audio_vo_ex18_stinkyfragrant_instructions,
             .tutorialLine = &D::audio_vo_ex18_movethefoodtocorrectside,
             .dockLine = nullptr,
             .helpLine = &D::audio_vo_ex16_howaboutmovingthishere,
             .pickUp = &D::audio_sfx_generic,
             .hostShuts = nullptr,
             .solved = &D::audio_vo_ex18_solved,
             .solvedAfter = 1,
             .ending = kStinkyFragrantEnding,
             .payoff = &D::video_act_payoff_stinky_fragant,
             .closingWords = {&D::audio_cvo_ex18_stinky, &D::audio_cvo_ex18_fragrant},
             .docked = false,
             .nextAfter = 1,
             .payoffAfter = 1,
             .spanishWait = 0,
             .handFrom = {1024, 768},
             .hintFrom = {500, 768},
             .showFood = 0.3,
             .foodsFadeOut = true,
             .payoffButton = "mippo_area"},
    DragPair{.tag = "salty_sour_spicy",
             .layout = &saltySourSpicyLayout,
             .group = "food",
             .host = {.id = "bommi",
                      .close = D::SEQUENCE_BOMMI_SALTYSOURSPICY_STATE_CLOSE_PLATE,
                      .open = D::SEQUENCE_BOMMI_SALTYSOURSPICY_STATE_OPEN_PLATE,
                      .no = D::SEQUENCE_BOMMI_SALTYSOURSPICY_STATE_NEGATION,
                      .yes = D::SEQUENCE_BOMMI_SALTYSOURSPICY_STATE_AFIRMATION},
             .idles = {},
             .sides = kSaltySourSpicySides,
             .foods = kSaltySourSpicyFoods,
             .instructions = &D::audio_vo_ex17_soursaltyspicy_instructions,
             .tutorialLine = &D::audio_vo_ex17_movethefoodtocorrectfriend,
             .dockLine = &D::audio_vo_ex18_tapheretoexploreothertastes,
             .helpLine = &D::audio_vo_ex16_howaboutmovingthishere,
             .pickUp = &D::audio_sfx_generic,
             .hostShuts = &D::audio_sfx_metaltraylid,
             .hostShutsVolume = 0.4,
             .solved = &D::audio_vo_ex16_solved_party,
             .solvedAfter = 3,
             .ending = kSaltySourSpicyEnding,
             .payoff = &D::video_act_payoff_salty_sour_spicy,
             .closingWords = {&D::audio_cvo_ex17_sour, &D::audio_cvo_ex17_spicy},
             .friends = kSaltySourSpicyFriends,
             .reactions = kSaltySourSpicyReactions,
             .opening = &D::audio_mvo_ex8_soursaltyspicy,
             .hintLine = &D::audio_vo_ex16_soursaltyspicy_idle,
             .hintDockLine = &D::audio_vo_ex16_tapheretoexploreothertastes,
             .presenterCloses = false,
             .payoffCues = kSaltySourSpicyPayoff,
             .touchAgainAfter = 11,
             .payoffAfter = 4},
};

}  // namespace

const DragPair* DragPair::find(std::string_view tag)
{
    // The result points into the static table, so it stays valid for the whole run; an unknown tag
    // gives null.
    const auto* at =
        std::find_if(std::begin(kPairs), std::end(kPairs), [&](const DragPair& p) { return p.tag == tag; });
    return at != std::end(kPairs) ? at : nullptr;
}

DragPairScreen::DragPairScreen(Activity& activity, const DragPair& pair)
    : _activity(activity), _pair(pair), _data(activity.data())
{
    // One count a side, in the order of the table; `sideOf` gives the position.
    _counts.assign(_pair.sides.size(), 0);
    // Read once and kept, because `unblockScreen` clears the activity's flag when the intro is
    // over.
    _isTutorial = _activity.tutorialDragging();
    auto& common = *_activity.commonLayout();
    common.help()->setActionListener(this);
    common.back()->setVisible(false);

    _screen = _pair.layout(_data);
    // The drag helper is given the screen, so it can be made only now that the layout exists.
    _drag.emplace(*this, *_screen);
    _food = base::cast<NodeGroup>(_screen->getNodeById(_pair.group));
    // Every food starts unseen and deaf to touches; `showObject` wakes them one by one in the
    // order shuffled below.
    for (int k = 0; k < _food->nodeCount(); ++k) {
        _order.push_back(k);
        _food->getNodeAt(k).setAlpha(0);
        _food->getNodeAt(k).setTouchable(false);
    }
    _order = velbric::math::MathUtil::randomizeArray(_order);  // a new order at every opening

    // The screen stays blocked through the intro, until `unblockScreen`.
    _screen->setTouchable(false);
    _activity.container()->addNode(_screen);
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
    _screen->setAlpha(0);
    tween::to(_screen, kFadeIn, {.alpha = 1});
    for (auto id : _pair.idles) {
        // An idle that is missing or of another type gives null here and is left out.
        if (auto* idle = dynamic_cast<velbric::ui::AnimationNode*>(_screen->getNodeById(id).get())) {
            idle->play(-1);
        }
    }
    for (const auto& side : _pair.sides) {
        if (!side.bubble.empty()) {
            _screen->getNodeById(side.bubble)->setAlpha(0);
        }
    }
    for (const auto& row : _pair.reactions) {
        if (!row.fire.empty()) {
            base::cast<velbric::ui::AnimationNode>(_screen->getNodeById(row.fire))->seekAndStop(0);  // empty
        }
    }
    // The friends report both ways: the end of a sequence sends them back to rest, and a tap on
    // them says what they want.
    for (const auto& mate : _pair.friends) {
        auto node = base::cast<velbric::ui::SequenceNode>(_screen->getNodeById(mate.id));
        node->setState(mate.rest, -1);
        node->setSequenceListener(this);
        node->setTouchListener(this);
    }
    _host = base::cast<velbric::ui::SequenceNode>(_screen->getNodeById(_pair.host.id));
    _host->setSequenceListener(this);
    if (_pair.host.paces) {
        _host->setState(_pair.host.open);  // Its end brings the first food and the intro.
        return;
    }
    // A host that does not pace has no opening sequence to wait for, so the first food and the
    // intro come at once. The food must be first, since `startIntro` points the hand at it.
    _host->setState(_pair.host.rest, -1);
    showObject();
    _introStarted = true;
    startIntro();
}

// The host brings the foods.

void DragPairScreen::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // Only the end of a sequence moves the game on.
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    for (const auto& mate : _pair.friends) {
        auto node = base::cast<velbric::ui::SequenceNode>(_screen->getNodeById(mate.id));
        // A friend already at rest needs no new state, so his event falls through to the host's
        // checks, which do not match it.
        if (event.sequence() == node->sequence() && node->stateIndex() != mate.rest) {
            node->setState(mate.rest, -1);
            return;
        }
    }
    // Once `_ended` is set, the host's sequences no longer bring anything.
    if (_ended || event.sequence() != _host->sequence()) {
        return;
    }
    const std::int32_t state = _host->stateIndex();
    if (!_pair.host.paces) {
        if (state != _pair.host.rest) {
            _host->setState(_pair.host.rest, -1);
        }
        return;
    }
    // A right drop runs through three states: yes, then close, then open, whose end offers the
    // next food. The end of a no leads nowhere, because the same food is still on offer.
    if (state == _pair.host.open) {
        showObject();
        // The plate opens once for every food, but the intro belongs to the first opening alone.
        if (!_introStarted) {
            _introStarted = true;
            startIntro();
        }
    } else if (state == _pair.host.close) {
        _host->setState(_pair.host.open);
    } else if (state == _pair.host.yes) {
        _host->setState(_pair.host.close);
        // The lid's sound is optional; a row without one leaves the pointer null.
        if (_pair.hostShuts != nullptr) {
            auto shuts = (_data.*_pair.hostShuts)();
            shuts->setVolume(_pair.hostShutsVolume);
            shuts->play();
        }
    }
}

void DragPairScreen::showObject()
{
    // With eight foods and a host that does not pace, the call that follows the eighth right drop
    // finds the list empty and starts the ending from here. For a pacing host `rightDrop` does
    // that itself.
    if (_order.empty()) {
        if (!_pair.host.paces && placed() == foods()) {
            ending();
        }
        return;
    }
    // The cast is to a reference, so a child that is not a group throws instead of giving null.
    _object = base::Ref<NodeGroup>(&dynamic_cast<NodeGroup&>(_food->getNodeAt(_order.front())));
    _order.erase(_order.begin());
    // Child 0 stays as it is; the others are hidden, among them the picture that appears once the
    // food is placed.
    for (int k = 1; k < _object->nodeCount(); ++k) {
        _object->getNodeAt(k).setAlpha(0);
        _object->getNodeAt(k).setTouchable(false);
    }
    // The starting point is kept for the three ways back to it: the demonstration, `putBack` and
    // the flight after a wrong drop.
    _originX = loose().x();
    _originY = loose().y();
    loose().setTouchListener(this);
    _object->setTouchable(true);
    tween::to(_object, _pair.showFood, {.alpha = 1});
}

// The intro, hints and help.

void DragPairScreen::demonstrate(Script& s, double handAfter, double back)
{
    // The food glides to its place beside the hand, and back again.
    const Node& target = placedPicture();
    const auto x = static_cast<int>(target.x());
    const auto y = static_cast<int>(target.y());
    auto& hand = _activity.commonLayout()->hand();
    // Times below are reckoned from this point, because the async steps do not hold the script up
    // by themselves.
    const double start = s.end();
    // Hand and picture are given the same second for the same way, so they travel together.
    s.async().move(base::Ref<Node>(&loose()), x, y, kDemoMove).handTarget(base::Ref<Node>(&placedPicture()), kDemoMove);
    s.wait(0);
    // With `handAfter` 3, the picture arrives after 1 s and rests for 2 more; then the hand fades
    // and the picture takes half a second to go back. With 1 it turns back as soon as it has
    // arrived.
    s.wait(start + handAfter - s.end()).setAlpha(hand, 0);
    s.move(base::Ref<Node>(&loose()), static_cast<int>(_originX), static_cast<int>(_originY), kReturnMove);
    s.wait(back);
}

void DragPairScreen::startIntro()
{
    auto& common = *_activity.commonLayout();
    // The menu must not lead away in the middle of the intro; `unblockScreen` gives it back.
    if (_pair.docked && _activity.menu()) {
        _activity.menu()->setTouchable(false);
    }
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    // Needs a food on offer, so `showObject` has to have run before.
    const auto food = base::Ref<Node>(&loose());
    const bool friends = !_pair.friends.empty();
    // A pair with friends must fill in `opening`, and `wanted` for each of its sides, as both are
    // read here without a test.
    if (friends) {
        // Who wants what: the opening, the instructions, and each friend's bubble with its line.
        s.audio((_data.*_pair.opening)()).audio((_data.*_pair.instructions)()).wait(1);
        for (const auto& side : _pair.sides) {
            s.call([this, id = side.bubble] { showBubble(id); }).audio((_data.*side.wanted)());
        }
    }
    if (_isTutorial) {
        // With friends the instructions have just been heard, so they are not said twice.
        if (!friends) {
            s.audio((_data.*_pair.instructions)()).wait(1);
        }
        s.handPosition(_pair.handFrom[0], _pair.handFrom[1]).handVisible().setAlpha(common.hand(), 1);
        double block = s.end();
        s.async().audio((_data.*_pair.tutorialLine)()).handTarget(food, kHandMove).wait(0);
        // The demonstration begins 3 s after the line: one second for the hand to reach the food
        // and two to rest on it.
        s.wait(block + 3 - s.end());
        demonstrate(s, 2, 1);
        // `dockLine` is read only behind `docked`, which is why the undocked pair can leave it
        // null.
        if (_pair.docked && _activity.menu()) {
            s.setRotation(common.hand(), kHandToMenu).setAlpha(common.hand(), 1);
            block = s.end();
            s.async().audio((_data.*_pair.dockLine)()).handTarget(_activity.menu()->smell(), kHandMove, true).wait(0);
            s.wait(block + kHandMove + 1 - s.end()).call([this] { _activity.showDock(); });
            // The second call sends the dock away again, two seconds after it came out.
            s.wait(2).call([this] { _activity.showDock(); });
        }
        s.setRotation(common.hand(), kHandTilt).setAlpha(common.hand(), 1);
        block = s.end();
        s.async().audio(_data.audio_vo_ex11_ortapheretogoback()).handTarget(common.back(), kBackMove, true).wait(0);
        // The travel of 1.5 s and 2 s more, so this part lasts 3.5 s from the start of the line.
        s.wait(block + kBackMove + 2 - s.end());
    } else if (!_pair.docked) {
        // The instructions first, then the hand with the tutorial line.
        s.handPosition(_pair.handFrom[0], _pair.handFrom[1]).handVisible().setAlpha(common.hand(), 1);
        s.audio((_data.*_pair.instructions)());
        const double block = s.end();
        s.async().audio((_data.*_pair.tutorialLine)()).handTarget(food, kHandMove).wait(0);
        s.wait(block + 3 - s.end());
        demonstrate(s, 3, 1);
    } else {
        // Once the friends have said what they want, the hand shows the way sooner.
        const double lead = friends ? 1 : 3;
        s.handPosition(_pair.handFrom[0], _pair.handFrom[1]).handVisible().setAlpha(common.hand(), 1);
        const double block = s.end();
        s.async().audio((_data.*_pair.instructions)()).handTarget(food, kHandMove).wait(0);
        // `lead` serves twice, as the wait before the demonstration and as the time until the hand
        // fades. That makes 3 s and 3 s without friends, 1 s and 1 s with them.
        s.wait(block + lead - s.end());
        demonstrate(s, lead, 1);
    }
    // The screen is handed over in the same way whether the intro runs out or is skipped: both end
    // in `unblockScreen`.
    s.onFinish([this] { unblockScreen(); });
    s.play();
    common.skip_top_left()->setVisible(true);
    common.skip_top_left()->setActionListener(this);
}

void DragPairScreen::unblockScreen()
{
    // Undoes the blocks of `startIntro` and `help`. The menu is asked for again, as there may be
    // none by now.
    if (_pair.docked && _activity.menu()) {
        _activity.menu()->setTouchable(true);
    }
    // From now on a drag screen opened later reads false here and gives the shorter intro.
    _activity.setTutorialDragging(false);
    _screen->setTouchable(true);
    auto& common = *_activity.commonLayout();
    common.help()->setVisible(true);
    common.help()->setTouchable(true);
    common.skip_top_left()->setVisible(false);
    common.back()->setVisible(true);
    // Comes last because it also ends a script that is still playing, as happens when the intro is
    // skipped.
    resetIdleTimer();
}

void DragPairScreen::putBack()
{
    if (_object) {
        // Both a tween and the node's animator may be moving the picture; either left running
        // would carry it off again after the position is set.
        tween::killTweensOf(&loose());
        loose().animator().reset();  // a glide back still under way
        loose().setPosition(_originX, _originY);
    }
}

bool DragPairScreen::introRunning() const
{
    // True for hints and help as well, since they take the intro's place in `_script`.
    return _script && _script->playing();
}

int DragPairScreen::placed() const
{
    int all = 0;
    // The sum over the sides is what the ending is judged by, against the number of foods.
    for (int n : _counts) {
        all += n;
    }
    return all;
}

void DragPairScreen::resetIdleTimer()
{
    // A script may have left the picture half way to its place, so it goes back to its start
    // before the child can take hold of it.
    if (introRunning()) {
        putBack();
        _script->stop();
    }
    // One countdown at a time: the old one goes before either of the two below is set.
    _delays.cancel(_idle);
    // The ending waits for every food in its place, not for the last one to be offered: a wrong
    // drop of the last food keeps the child on the screen.
    if (placed() == foods()) {
        _idle = _delays.after(kFinishedIdle, [this] { finishActivity(); });
    } else {
        _idle = _delays.after(kPlayIdle, [this] { useIdle(); });
    }
    // Lifts any block on the screen, so a caller that wants it blocked must do so after this call,
    // as `help` does.
    _screen->setTouchable(true);
}

void DragPairScreen::useIdle()
{
    // Before the first food there is nothing for the hand to point at.
    if (!_object) {
        return;
    }
    _delays.cancel(_idle);
    // A line still sounding is cut so that the hint is not spoken over it.
    shared::stopMedia(shared::media::kVoices);
    auto& common = *_activity.commonLayout();
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    const auto [fromX, fromY] = _pair.hintFrom;
    // A pair without a `hintLine` of its own repeats its instructions.
    s.audio((_data.*(_pair.hintLine != nullptr ? _pair.hintLine : _pair.instructions))());
    s.handPosition(fromX, fromY)
        .handVisible()
        .setAlpha(common.hand(), 1)
        .handTarget(base::Ref<Node>(&loose()), kHandMove);
    s.wait(3);
    const bool friends = !_pair.friends.empty();
    // The last number is the pause after the picture has gone back, during which the child can act
    // before the hand turns to the buttons.
    demonstrate(s, 3, _pair.docked && !friends ? 7 : 10);
    s.handPosition(fromX, fromY).handVisible().setAlpha(common.hand(), 1).setRotation(common.hand(), kHandOver);
    double block = s.end();
    s.async().audio(_data.audio_vo_ex11_taponthisbuttonforhelp()).handHelp(kHandMove, true).wait(0);
    // Undocked pairs skip this part, and the wait after it then counts from the help button's
    // line.
    if (_pair.docked && _activity.menu()) {
        s.wait(block + kHandMove + 1 - s.end());
        if (friends) {
            s.setAlpha(common.hand(), 0).wait(6);
        }
        s.handPosition(fromX, fromY).setRotation(common.hand(), kHandToMenu).setAlpha(common.hand(), 1);
        block = s.end();
        // The hint may have its own dock line; otherwise it borrows the intro's.
        const AudioOf dockLine = _pair.hintDockLine != nullptr ? _pair.hintDockLine : _pair.dockLine;
        s.async().audio((_data.*dockLine)()).handTarget(_activity.menu()->smell(), kHandMove, true).wait(0);
        if (friends) {
            // The dock comes out a second after the tap and goes again two seconds later.
            s.wait(block + kHandMove + 1 - s.end()).call([this] { _activity.showDock(); });
            s.wait(2).call([this] { _activity.showDock(); });
        }
    }
    // `block` is the start of the last line, for the dock or for help. With friends, 1 + 1 s and
    // the 2 s of the open dock have already used up the 4 s, so nothing is left to wait; without
    // them the rest is waited out here.
    s.wait(block + kHandMove + 3 - s.end()).setRotation(common.hand(), kHandTilt);
    const auto backLine = _data.audio_vo_ex11_ortapheretogoback();
    block = s.end();
    s.async().audio(backLine).handTarget(common.back(), kBackMove, true).wait(0);
    // Keeps the script playing until the line is over. A line of 5 s gives 1.5 + 5 = 6.5 s; a very
    // short one still leaves time for the hand's way and its tap.
    s.wait(block + kBackMove + std::max(backLine->duration(), kBackMove + Script::kTap) - s.end());
    s.play();
}

void DragPairScreen::help()
{
    // Ends a running hint and puts the picture back before the new script starts from it. It also
    // makes the screen touchable, so it has to come before the block below.
    resetIdleTimer();
    if (!_object) {
        return;
    }
    (_data.*_pair.helpLine)()->play();
    _screen->setTouchable(false);
    auto& common = *_activity.commonLayout();
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    s.handPosition(_pair.handFrom[0], _pair.handFrom[1])
        .handVisible()
        .setAlpha(common.hand(), 1)
        .handTarget(base::Ref<Node>(&loose()), kHandMove);
    s.wait(1);
    demonstrate(s, 3, 1);
    // The block set above is lifted here, and the countdown starts afresh from the end of the
    // help.
    s.onFinish([this] { unblockScreen(); });
    s.play(true, false);  // The help line is heard out.
}

void DragPairScreen::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (button == nullptr) {
        return;
    }
    if (button->tag() == _activity.commonData().tag_common_help()) {
        help();
    } else if (button->tag() == _activity.commonData().tag_common_skip()) {
        // The intro may be skipped before each friend has had his turn, so the bubbles are brought
        // out now; `showBubble` also makes them answer taps.
        for (const auto& side : _pair.sides) {
            if (!side.bubble.empty()) {
                showBubble(side.bubble);
            }
        }
        unblockScreen();
    }
}

// The drag.

void DragPairScreen::onTouchEvent(velbric::core::TouchEvent& event)
{
    Node* node = event.node();
    if (node == nullptr) {
        return;
    }
    const auto& touch = event.touch();
    if (touch.isBegan() && !_pair.friends.empty()) {
        // Friends and bubbles are known by a side's tag; anything else gives -1 and goes on to the
        // checks below.
        const int wanted = sideOf(node->tag());
        if (wanted >= 0 && _pair.sides[static_cast<std::size_t>(wanted)].wanted != nullptr) {
            // While a voice talks the tap only restarts the countdown (which ends a hint).
            const bool quiet = !AudioManager::playing(AudioType::VOICE);
            resetIdleTimer();
            if (quiet) {
                (_data.*_pair.sides[static_cast<std::size_t>(wanted)].wanted)()->play();
            }
            return;
        }
    }
    NodeGroup* parent = node->parent();
    for (int side = 0; side < static_cast<int>(_pair.sides.size()); ++side) {
        // A picture whose parent is a side's area is already placed, so it is for free play and
        // not for dragging.
        if (parent == &area(side)) {
            if (touch.isBegan()) {
                resetIdleTimer();
                freePlay(*node, side);
            }
            resetIdleTimer();
            return;
        }
    }
    // Comes before the drag starts: if a script was moving the picture, it is back at its start
    // when the finger takes it.
    resetIdleTimer();
    // Only the food on offer can be dragged.
    if (!_object || node != &loose()) {
        return;
    }
    // A second finger finds the drag taken and picks nothing up; a move or an end without a
    // pick-up is likewise passed over.
    if (touch.isBegan() && _drag->node() == nullptr) {
        (_data.*_pair.pickUp)()->play();
        // The food's group comes above the others while it flies; the picture keeps its place in it.
        _drag->pickUp(base::Ref<Node>(&loose()), touch, shared::Follow::Centred, shared::Raise::Group);
    } else if (touch.isMoved() && _drag->node() != nullptr) {
        _drag->follow(touch);
    } else if (touch.isEnded() && _drag->node() != nullptr) {
        // The drag lets go first, so that `drop` is free to send the picture back or hide it.
        _drag->release();
        drop(touch.getLocation(*_screen).x);
    }
}

void DragPairScreen::drop(float x)
{
    // Only the x of the release counts: each side runs from the one before's end to its own.
    const int side = sideOf(_object->tag());
    const auto at = static_cast<std::size_t>(side);
    // Friends answer before the drop is judged, so a wrong one gets its reaction too.
    react(side, x);
    const auto fromOk = [&] {
        // The leftmost side has no row before it and so no lower border.
        if (side == 0) {
            return true;
        }
        const float from = _pair.sides[at - 1].upTo;
        // Without `fromIncluded` a border belongs to the side on its left: with one at 512, a drop
        // at exactly 512 is right for the left side and wrong for the right one.
        return _pair.sides[at].fromIncluded ? x >= from : x > from;
    };
    // The test on `side` stands first because a tag without a side gives -1, and the table must
    // not be read with that.
    const bool right = side >= 0 && x <= _pair.sides[at].upTo && fromOk();
    if (right) {
        rightDrop(side);
        return;
    }
    // Nothing is counted and `_object` stays, so the same food can be tried again.
    _drag->fly(loose(), {_originX, _originY}, {.seconds = kGlideBack});
    _host->setState(_pair.host.no);
}

void DragPairScreen::rightDrop(int side)
{
    shared::stopMedia(shared::media::kVoices);
    // The line follows the app's language; free play later offers the other one as well.
    if (const DragFood* f = food(loose().tag())) {
        (_data.*(_activity.isLocaleEnglish() ? f->line : f->lineSpn))()->play();
    }
    _host->setState(_pair.host.yes);
    auto shown = base::Ref<Node>(&placedPicture());
    kPlacedBlink.play(*shown);
    // The loose picture gives way to the placed one and stops listening, so a food cannot be
    // dropped and counted twice.
    loose().setVisible(false);
    loose().setTouchListener(nullptr);
    const auto at = static_cast<std::size_t>(side);
    ++_counts.at(at);
    const auto& row = _pair.sides[at];
    if (row.onDrop.audio != nullptr) {
        // The sound is fetched now and held by the callback until its time comes.
        _delays.after(row.onDrop.after, [audio = (_data.*row.onDrop.audio)()] { audio->play(); });
    }
    for (std::size_t s = 0; s < _pair.sides.size(); ++s) {
        // The visibility of the area doubles as the mark that its free play has begun, so a full
        // side is not opened again by later drops elsewhere. In sweet and bitter, the fourth sweet
        // food opens the left side while the bitter ones may still be going.
        if (_counts[s] == _pair.sides[s].total && !area(static_cast<int>(s)).visible()) {
            startFreePlay(static_cast<int>(s));
        }
    }
    if (placed() == foods()) {
        // The ending's sounds count from the last drop.
        for (const auto& cue : _pair.ending) {
            auto audio = (_data.*cue.audio)();
            audio->setVolume(cue.volume);
            _delays.after(cue.after, [audio] { audio->play(); });
        }
        // No more touches and no countdown until the ending has run; a hint now would have nothing
        // left to show.
        _screen->setTouchable(false);
        _delays.cancel(_idle);
        _ended = _pair.host.paces;  // A friend who only answers goes on nodding until the ending.
        if (_pair.host.paces) {
            ending();
            return;
        }
    }
    // Runs after the last food as well, and it is this last call that finds nothing to offer and
    // starts the ending.
    if (!_pair.host.paces) {
        _delays.after(_pair.nextAfter, [this] { showObject(); });
    }
}

void DragPairScreen::startFreePlay(int side)
{
    auto& group = area(side);
    group.setVisible(true);
    for (int k = 0; k < group.nodeCount(); ++k) {
        // From here on `onTouchEvent` knows these pictures by their parent.
        group.getNodeAt(k).setTouchListener(this);
    }
}

void DragPairScreen::freePlay(Node& picture, int side)
{
    shared::stopMedia(shared::media::kVoices);
    auto friendLine = (_data.*_pair.sides[static_cast<std::size_t>(side)].friendLine)();
    // The volume serves as a memory: 1 means not yet said, 0.99 said. So the first tap on a side
    // brings the friend's line, whichever picture is hit, and later taps go on to the foods.
    if (friendLine->volume() == 1) {
        friendLine->setVolume(kMarked);
        friendLine->play();
        return;
    }
    const DragFood* f = food(picture.tag());
    if (f == nullptr) {
        return;
    }
    const bool english = _activity.isLocaleEnglish();
    auto first = (_data.*(english ? f->line : f->lineSpn))();
    auto second = (_data.*(english ? f->lineSpn : f->line))();
    const double sideWait = _pair.sides[static_cast<std::size_t>(side)].spanishWait;
    // A side's own wait wins when it is 0 or more; a negative one leaves it to the pair. In
    // Spanish a pepper waits 3 s and a lemon none, while in English no line waits.
    const double after = english ? 0 : (sideWait >= 0 ? sideWait : _pair.spanishWait);
    // The same mark makes a picture's two languages take turns: the first tap plays the app's
    // language and marks it, the next clears the mark and plays the other, and the third is back
    // at the first.
    if (first->volume() == 1) {
        first->setVolume(kMarked);
        first->playDelayed(after);
    } else {
        first->setVolume(1);
        second->playDelayed(after);
    }
}

// The ending and the finish.

void DragPairScreen::ending()
{
    // Set here for the host that does not pace, whose nods were let through until now.
    _ended = true;
    _delays.cancel(_idle);
    // The line is taken by value: a member pointer read later through `_pair` is one the compiler
    // cannot prove set.
    _delays.after(_pair.solvedAfter, [this, line = _pair.solved] {
        auto solved = (_data.*line)();
        if (_pair.presenterCloses) {
            // Being the listener is what leads on: the end of this line reaches `onAudioEvent`,
            // which calls the closing words.
            solved->setListener(this);
        }
        solved->play();
    });
    _screen->setTouchable(false);
    for (const auto& side : _pair.sides) {
        if (!side.bubble.empty()) {
            auto bubble = _screen->getNodeById(side.bubble);
            // The bubble is hidden once it has faded, and the callback holds it until then.
            tween::to(bubble, kFilmFade, {.alpha = 0}).onComplete(this, [bubble] { bubble->setVisible(false); });
        }
    }
    if (_pair.presenterCloses) {
        _activity.commonLayout()->help()->setVisible(false);
    }
    // A pacing host stays in view until the film covers it; this one fades away with the bubbles.
    if (!_pair.host.paces) {
        tween::to(_host, kFilmFade, {.alpha = 0});
    }
    // The film may wait for part of the closing line: 4 s for sour, salty and spicy, 1 s for
    // stinky and fragrant. At 0 it starts at once.
    if (_pair.payoffAfter > 0) {
        _delays.after(_pair.payoffAfter, [this] { startPayoff(); });
    } else {
        startPayoff();
    }
}

void DragPairScreen::startPayoff()
{
    _film = base::make<shared::Film>();
    _film->setPosition(0, OFFSET_Y);
    _film->setAlpha(0);
    _film->setTouchable(false);
    // Both sections share one handler, so the end of "start" leads into "idle" and the end of
    // "idle" into itself.
    _film->onSectionEnd("start", [this](velbric::assets::VideoTexture& film) { onPayoffSection(film); });
    _film->onSectionEnd("idle", [this](velbric::assets::VideoTexture& film) { onPayoffSection(film); });
    base::cast<NodeGroup>(_screen->getNodeById("video"))->addNode(_film);
    if (_pair.foodsFadeOut) {
        // This fade runs alongside the film's; pairs without it keep their foods until the film
        // has covered them.
        tween::to(_food, kFilmFade, {.alpha = 0}).delay(kFilmFadeAfter);
    }
    if (!_pair.payoffButton.empty()) {
        shared::requiredChild<velbric::ui::Button>(*_screen, _pair.payoffButton, "DragPairScreen.startPayoff()")
            ->setActionListener(this);
    }
    // The film is opaque 1.3 s after the start, and only then do the figures beneath it go, so
    // that no gap shows.
    tween::to(_film, kFilmFade, {.alpha = 1}).delay(kFilmFadeAfter).onComplete(this, [this] {
        if (!_pair.foodsFadeOut) {
            _food->setVisible(false);
        }
        // The friends play on in the film; the host has served everything.
        for (auto id : _pair.idles) {
            if (auto idle = _screen->getNodeById(id)) {
                idle->setVisible(false);
            }
        }
        _host->setVisible(false);
        for (const auto& mate : _pair.friends) {
            _screen->getNodeById(mate.id)->setVisible(false);
        }
        for (const auto& row : _pair.reactions) {
            if (!row.fire.empty()) {
                _screen->getNodeById(row.fire)->setVisible(false);
            }
        }
    });
    _film->play(*(_data.*_pair.payoff)(), "start");
    for (const auto& cue : _pair.payoffCues) {
        auto audio = (_data.*cue.audio)();
        // The volume is set when the cue falls due, so what another cue has set on the same sound
        // in the meantime does not count.
        _delays.after(cue.after, [audio, volume = cue.volume] {
            audio->setVolume(volume);
            audio->play();
        });
    }
    // There are three ways to the last countdown. Without `presenterCloses` it comes from here or
    // from the film; a pacing host starts it below and again after the closing words; a host that
    // does not pace gets it from those words alone.
    if (!_pair.presenterCloses) {
        // Free play starts by the film's first section end, or by this, whichever comes first.
        _delays.after(_pair.touchAgainAfter, [this] { resetIdleTimer(); });
    } else if (_pair.host.paces) {
        _idle = _delays.after(kFinishedIdle, [this] { finishActivity(); });
    }
}

void DragPairScreen::onPayoffSection(velbric::assets::VideoTexture& film)
{
    // Where the presenter closes, `onAudioEvent` does this after his words instead. It is repeated
    // with every round of the idle section, which changes nothing further.
    if (!_pair.presenterCloses) {
        auto& help = *_activity.commonLayout()->help();
        help.setVisible(false);
        help.setActionListener(nullptr);
        _screen->setTouchable(true);
    }
    _film->play(film, "idle");
}

void DragPairScreen::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Only the end of the solved line counts; it is told by the audio object, which the getter
    // must therefore give back unchanged.
    if (event.type() != velbric::assets::AudioEvent::FINISH || event.audio() != (_data.*_pair.solved)().get()) {
        return;
    }
    // The closing words end some time later, when the screen may be gone, so the callback holds it
    // weakly and checks both that it is alive and that it is not disposed.
    base::Weak<DragPairScreen> self(this);
    _activity.finishExplication((_data.*_pair.closingWords[0])(), (_data.*_pair.closingWords[1])(), [self] {
        if (!self.alive() || self.peek()->disposed()) {
            return;
        }
        auto& screen = *self.peek();
        auto& help = *screen._activity.commonLayout()->help();
        help.setVisible(false);
        help.setActionListener(nullptr);
        // Every food is placed by now, so this starts the finishing countdown, not a hint, and
        // opens the screen for free play.
        screen.resetIdleTimer();
    });
}

void DragPairScreen::showBubble(std::string_view id)
{
    auto bubble = _screen->getNodeById(id);
    tween::to(bubble, kFilmFade, {.alpha = 1});
    // A bubble takes taps from the moment it begins to show; they are matched to a side by its
    // tag.
    bubble->setTouchListener(this);
}

void DragPairScreen::react(int side, float x)
{
    for (const auto& row : _pair.reactions) {
        // The range takes in `from` but not `to`, so a drop on a border has one answer: a pepper
        // at 512 is Drakko's and at 650 Mippo's. A sour food at 400 matches no row and nobody
        // pulls a face.
        if (row.side != side || x < row.from || x >= row.to) {
            continue;
        }
        // The row is held by reference, which works for the late answer because the tables outlive
        // the call.
        auto answer = [this, &row] {
            base::cast<velbric::ui::SequenceNode>(_screen->getNodeById(row.friendId))->setState(row.state);
            if (!row.fire.empty()) {
                // Starts at frame 1, since frame 0 is the empty one on which the fire rests.
                base::cast<velbric::ui::AnimationNode>(_screen->getNodeById(row.fire))->seekAndPlay(1);
            }
        };
        if (row.after > 0) {
            _delays.after(row.after, std::move(answer));
        } else {
            answer();
        }
        // The cues are timed from the drop even where the answer itself is put off.
        for (const auto& cue : row.cues) {
            auto audio = (_data.*cue.audio)();
            _delays.after(cue.after, [audio, volume = cue.volume] {
                audio->setVolume(volume);
                audio->play();
            });
        }
    }
}

void DragPairScreen::finishActivity()
{
    finish(_activity);
}

void DragPairScreen::onDispose()
{
    // The delayed calls hold a bare `this`, so they are cancelled first; the script, which also
    // calls back here, is stopped before the base class takes the rest down.
    _delays.cancelAll();
    if (_script) {
        _script->stop(false, false);
    }
    PairScreen::onDispose();
}

int DragPairScreen::sideOf(std::string_view tag) const
{
    for (std::size_t s = 0; s < _pair.sides.size(); ++s) {
        if (_pair.sides[s].tag == tag) {
            return static_cast<int>(s);
        }
    }
    // -1 tells callers that the tag belongs to no side; they must test for it before using the
    // number as a position.
    return -1;
}

const DragFood* DragPairScreen::food(std::string_view tag) const
{
    for (const auto& f : _pair.foods) {
        if (f.tag == tag) {
            return &f;
        }
    }
    // A missing row gives null, on which both callers leave the food's line out.
    return nullptr;
}

NodeGroup& DragPairScreen::area(int side) const
{
    // Takes a valid position only, so a result of `sideOf` has to be tested before it comes here.
    return *base::cast<NodeGroup>(_screen->getNodeById(_pair.sides[static_cast<std::size_t>(side)].area));
}

}  // namespace units::unit6::activity
