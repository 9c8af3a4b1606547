/*
 * Runs the tap-to-swap screens of the five-senses activity from a table of pairs. A screen shows
 * two sides of objects, each object holding a right and a wrong variant, and a tap swaps them
 * until a side shows only right ones. The constructor builds the layout, shuffles in wrong
 * variants and starts the intro, whose end opens the screen to touches. From then on a tap goes
 * from onTouchEvent to counted, a solved side to solvedSide, and its lead line's end to startFilm
 * and the two calls of sectionEnded. The per-side state in _solving, _finished and _films decides
 * which of these steps may still happen. Once both sides are finished, the solved line and the
 * closing words lead to a long idle wait and then the index.
 */
#include "units/unit6/activity/TapPairScreen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit6/activity/Activity.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeClipping.h"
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
using velbric::math::MathUtil;

namespace {

constexpr double kFadeIn = 0.5;
constexpr double kSolvedAfter = 3;  // from the second payoff's "start" to the pair's solved line
constexpr double kAfterTapTheseLine = 3;
// Besides moving the hand, this goes into the waits worked out from Script::end(), so changing it
// shifts the steps that follow the hand as well.
constexpr double kHandMove = 1.5;
constexpr double kAfterHandTap = 3;
constexpr double kFilmFade = 0.3;
// Used for the hand's way to the sense button and, on docked pairs, to the help button, where
// kHandMove would serve otherwise.
constexpr double kHandToSense = 1;
constexpr double kDockAfterTap = 1;
constexpr double kDockShown = 2;
constexpr double kHintDockPause = 7;  // from the hand's fading after help to its pointing at the menu
constexpr double kHintPause = 10;     // the rooms' hint: from the instructions' end to its second step
constexpr float kHandToMenu = 235;
constexpr float kHandTilt = 45;
constexpr float kHandOver = 140;
// The test for "unsaid" is an exact comparison with 1, so any other value would mark a line. This
// one is close enough to 1 to leave the line sounding nearly as loud.
constexpr double kMarked = 0.99;  // a line's volume once said in free play; 1 is unsaid

using D = ActivityData;

constexpr TapThing kLoudQuietThings[] = {
    {"loud_airplane", &D::audio_sfx_loudairplane, 1, 0, 0.3, &D::audio_vo_ex15_loudairplane,
     &D::audio_vo_ex15_loudairplane_spn},
    {"loud_firetruck", &D::audio_sfx_loudfiretrucksiren, 1.5, 0, 0.3, &D::audio_vo_ex15_loudfiretruck,
     &D::audio_vo_ex15_loudfiretruck_spn},
    {"loud_alarm_clock", &D::audio_sfx_loudalarmclock, 2, 0, 0.3, &D::audio_vo_ex15_loudalarmclock,
     &D::audio_vo_ex15_loudalarmclock_spn},
    {"loud_vacuum_cleaner", &D::audio_sfx_loudvacuumcleaner, 2, 0, 0.3, &D::audio_vo_ex15_loudvacuumcleaner,
     &D::audio_vo_ex15_loudvacuumcleaner_spn},
    {"quiet_broom", &D::audio_sfx_broom, 1.5, 3, 1, &D::audio_vo_ex15_quietbroom, &D::audio_vo_ex15_quietbroom_spn},
    {"quiet_cricket", &D::audio_sfx_quietcricket, 1, 0, 1, &D::audio_vo_ex15_quietcricket,
     &D::audio_vo_ex15_quietcricket_spn},
    {"quiet_kite", &D::audio_sfx_quietkite, 1, 0, 1, &D::audio_vo_ex15_quietkite, &D::audio_vo_ex15_quietkite_spn},
    {"quiet_scooter", &D::audio_sfx_quietscooter, 1, 0, 1, &D::audio_vo_ex15_quietscooter,
     &D::audio_vo_ex15_quietscooter_spn},
};

// Side 0 is left and 1 is right. The three numbers are states of the friend's sequence: `yes`
// plays when a tap on that side brings up the right variant, `no` when it brings up the wrong one,
// and onSequenceEvent goes back to `rest` when either has played.
constexpr TapFriend kLoudQuietFriends[] = {{.id = "bommi", .side = 1, .rest = 2, .yes = 1, .no = 0}};
constexpr TapClip kLoudQuietClipped[] = {{.path = "background"}};

// The pair's row holds this function and not a layout, so the layout is made when a screen is
// constructed and not when the table is.
base::Ref<NodeGroup> loudQuietLayout(ActivityData& data)
{
    return data.layout_loud_quiet_screen();
}

// Hard and soft: no thing has a sound of its own, every tap clicks.
constexpr TapThing kHardSoftThings[] = {
    {.tag = "hard_rock", .line = &D::audio_mvo_ex14_hardrock, .lineSpn = &D::audio_mvo_ex14_hardrock_spn},
    {.tag = "hard_metal_pot", .line = &D::audio_mvo_ex14_hardmetalpot, .lineSpn = &D::audio_mvo_ex14_hardmetalpot_spn},
    {.tag = "hard_brick", .line = &D::audio_mvo_ex14_hardbrick, .lineSpn = &D::audio_mvo_ex14_hardbrick_spn},
    {.tag = "hard_wooden_log",
     .line = &D::audio_mvo_ex14_hardwoodenlog,
     .lineSpn = &D::audio_mvo_ex14_hardwoodenlog_spn},
    {.tag = "soft_pillow", .line = &D::audio_mvo_ex14_softpillow, .lineSpn = &D::audio_mvo_ex14_softpillow_spn},
    {.tag = "soft_teddy_bear",
     .line = &D::audio_mvo_ex14_softteddybear,
     .lineSpn = &D::audio_mvo_ex14_softteddybear_spn},
    {.tag = "soft_blankets", .line = &D::audio_mvo_ex14_softblankets, .lineSpn = &D::audio_mvo_ex14_softblankets_spn},
    {.tag = "soft_leaf_pile", .line = &D::audio_mvo_ex14_softleafpile, .lineSpn = &D::audio_mvo_ex14_softleafpile_spn},
};
constexpr TapFriend kHardSoftFriends[] = {{.id = "drakko", .side = 0, .rest = 0, .yes = 2, .no = 1}};
constexpr TapClip kHardSoftClipped[] = {{.path = "left.hardsofthard_river"}};
// Dotted paths are walked by nodeAt, one id per level: the first names the node
// "hardsofthard_wood" inside "left". The constructor skips a path that leads nowhere.
constexpr std::string_view kHardSoftScenery[] = {"left.hardsofthard_wood", "left.hardsofthard_lastwood",
                                                 "right.hardsoftsoft_aliens_jumping"};

base::Ref<NodeGroup> hardSoftLayout(ActivityData& data)
{
    return data.layout_hard_soft_screen();
}

// Big and small: five pairs of things a child knows by size; every tap clicks.
constexpr TapThing kBigSmallThings[] = {
    {.tag = "bigtree", .line = &D::audio_mvo_ex13_bigtree, .lineSpn = &D::audio_mvo_ex13_bigtree_spn},
    {.tag = "smallflower", .line = &D::audio_mvo_ex13_smallflower, .lineSpn = &D::audio_mvo_ex13_smallflower_spn},
    {.tag = "bigwhale", .line = &D::audio_mvo_ex13_bigwhale, .lineSpn = &D::audio_mvo_ex13_bigwhale_spn},
    {.tag = "smallfish", .line = &D::audio_mvo_ex13_smallfish, .lineSpn = &D::audio_mvo_ex13_smallfish_spn},
    {.tag = "bigmountain", .line = &D::audio_mvo_ex13_bigmountain, .lineSpn = &D::audio_mvo_ex13_bigmountain_spn},
    {.tag = "smallhill", .line = &D::audio_mvo_ex13_smallhill, .lineSpn = &D::audio_mvo_ex13_smallhill_spn},
    {.tag = "bigcloud", .line = &D::audio_mvo_ex13_bigcloud, .lineSpn = &D::audio_mvo_ex13_bigcloud_spn},
    {.tag = "smallcloud", .line = &D::audio_mvo_ex13_smallcloud, .lineSpn = &D::audio_mvo_ex13_smallcloud_spn},
    {.tag = "bigbuilding", .line = &D::audio_mvo_ex13_bigbuilding, .lineSpn = &D::audio_mvo_ex13_bigbuilding_spn},
    {.tag = "smalltent", .line = &D::audio_mvo_ex13_smalltent, .lineSpn = &D::audio_mvo_ex13_smalltent_spn},
};
constexpr TapFriend kBigSmallFriends[] = {{.id = "bommi", .side = 0, .rest = 2, .yes = 1, .no = 0},
                                          {.id = "tamsel", .side = 1, .rest = 2, .yes = 0, .no = 1}};
// The stage is split into halves of 512, and each friend and easel is cut to its own half so that
// it can't be drawn over the neighbour's.
constexpr TapClip kBigSmallClipped[] = {{.path = "bigsmallbig_easel", .x = 0, .width = 512},
                                        {.path = "bommi", .x = 0, .width = 512},
                                        {.path = "bigsmallsmall_easel", .x = 512, .width = 512},
                                        {.path = "tamsel", .x = 512, .width = 512}};

base::Ref<NodeGroup> bigSmallLayout(ActivityData& data)
{
    return data.layout_big_small_screen();
}

// Dim and bright: the rooms' lights; the friends are lit with their rooms.
constexpr TapThing kDimBrightThings[] = {
    {.tag = "lamp",
     .effect = &D::audio_sfx_lamp,
     .line = &D::audio_mvo_ex11_brightlamp,
     .lineSpn = &D::audio_mvo_ex11_brightlamp_spn},
    {.tag = "sun",
     .effect = &D::audio_sfx_sun,
     .line = &D::audio_mvo_ex11_brightsun,
     .lineSpn = &D::audio_mvo_ex11_brightsun_spn},
    {.tag = "flashlight",
     .effect = &D::audio_sfx_generic,
     .line = &D::audio_mvo_ex11_brightflashlight,
     .lineSpn = &D::audio_mvo_ex11_brightflashlight_spn},
    {.tag = "candle",
     .effect = &D::audio_sfx_lamp,
     .line = &D::audio_mvo_ex11_dimcandle,
     .lineSpn = &D::audio_mvo_ex11_dimcandle_spn},
    {.tag = "stars",
     .effect = &D::audio_sfx_stars,
     .line = &D::audio_mvo_ex11_dimstars,
     .lineSpn = &D::audio_mvo_ex11_dimstars_spn},
    {.tag = "nightlight",
     .effect = &D::audio_sfx_generic,
     .line = &D::audio_mvo_ex11_dimnightlight,
     .lineSpn = &D::audio_mvo_ex11_dimnightlight_spn},
};
constexpr TapClip kDimBrightClipped[] = {{.path = "left_fx", .x = 0, .width = 512},
                                         {.path = "right_fx", .x = 512, .width = 512},
                                         {.path = "walls_dimbright_left", .x = 0, .width = 512},
                                         {.path = "walls_dimbright_right", .x = 512, .width = 512},
                                         {.path = "right", .x = 512, .width = 512}};

base::Ref<NodeGroup> dimBrightLayout(ActivityData& data)
{
    return data.layout_dim_bright_screen();
}

// Empty and full: the balloon's loads and the picnic's things. The basket's tags serve both.
constexpr TapThing kEmptyFullThings[] = {
    {.tag = "emptybag",
     .effect = &D::audio_sfx_sand,
     .effectAfter = 1,
     .line = &D::audio_mvo_ex12_emptybag,
     .lineSpn = &D::audio_mvo_ex12_emptybag_spn,
     .lineAfter = 2},
    {.tag = "fullbag",
     .effect = &D::audio_sfx_sand,
     .effectAfter = 1.5,
     .line = &D::audio_mvo_ex12_fullbag,
     .lineSpn = &D::audio_mvo_ex12_fullbag_spn,
     .lineAfter = 2},
    {.tag = "emptybox",
     .effect = &D::audio_sfx_dump,
     .effectAfter = 0.3,
     .line = &D::audio_mvo_ex12_emptybox,
     .lineSpn = &D::audio_mvo_ex12_emptybox_spn,
     .lineAfter = 1,
     .areaLineAfter = 1},
    {.tag = "fullbox",
     .effect = &D::audio_sfx_dump,
     .effectAfter = 1.8,
     .line = &D::audio_mvo_ex12_fullbox,
     .lineSpn = &D::audio_mvo_ex12_fullbox_spn,
     .effect2 = &D::audio_sfx_generic,
     .lineAfter = 2.5,
     .areaLineAfter = 2.5},
    {.tag = "emptybottle",
     .effect = &D::audio_sfx_generic,
     .line = &D::audio_mvo_ex12_emptybottle,
     .lineSpn = &D::audio_mvo_ex12_emptybottle_spn},
    {.tag = "emptybin",
     .effect = &D::audio_sfx_dump,
     .line = &D::audio_mvo_ex12_emptybin,
     .lineSpn = &D::audio_mvo_ex12_emptybin_spn,
     .lineAfter = 1,
     .areaLineAfter = 1},
    {.tag = "emptypicnicbasket",
     .effect = &D::audio_sfx_dump,
     .effectAfter = 1.3,
     .line = &D::audio_mvo_ex12_emptypicnicbasket,
     .lineSpn = &D::audio_mvo_ex12_emptypicnicbasket_spn,
     .effect2 = &D::audio_sfx_generic,
     .lineAfter = 2,
     .areaLineAfter = 2,
     .effectWaitsOnLoad = true},
    {.tag = "fullpicnicbasket",
     .effect = &D::audio_sfx_dump,
     .effectAfter = 1.5,
     .line = &D::audio_mvo_ex12_fullpicnicbasket,
     .lineSpn = &D::audio_mvo_ex12_fullpicnicbasket_spn,
     .effect2 = &D::audio_sfx_generic,
     .lineAfter = 2,
     .areaLineAfter = 2,
     .effectWaitsOnLoad = true,
     .lineAfterEnglish = 0.5},
    {.tag = "fullbottle",
     .effect = &D::audio_sfx_water,
     .effectVolume = 0.3,
     .line = &D::audio_mvo_ex12_fullbottle,
     .lineSpn = &D::audio_mvo_ex12_fullbottle_spn,
     .then = &D::audio_vo_ex12_thebottleisfullofwater},
    {.tag = "fullbin",
     .line = &D::audio_mvo_ex12_fullbin,
     .lineSpn = &D::audio_mvo_ex12_fullbin_spn,
     .then = &D::audio_vo_ex12_thebinisfulloftoys},
};
constexpr TapFriend kEmptyFullFriends[] = {{.id = "bommi", .side = 1, .rest = 1, .yes = 2, .no = 0},
                                           {.id = "okki", .side = 1, .rest = 2, .yes = 1, .no = 0}};
constexpr TapClip kEmptyFullClipped[] = {{.path = "emptyfull_balloon_suelo_verde", .x = 0, .width = 512},
                                         {.path = "emptyfull_balloon_idle_drakko", .x = 0, .width = 512}};

base::Ref<NodeGroup> emptyFullLayout(ActivityData& data)
{
    return data.layout_empty_full_screen();
}

// One row per pair, with sides[0] the left and sides[1] the right. A null `lead` means the film
// starts straight after `leadAfter`, a null `payoffAtlas` means there is nothing to load early,
// and a null `solvedLine` drops that step from the taps on a solved side. Rows live as long as the
// program, so screens and their delayed calls keep references into them.
const TapPair kPairs[] = {
    TapPair{.tag = "loud_quiet",
            .layout = &loudQuietLayout,
            .instructions = &D::audio_vo_ex15_loudquiet_instructions,
            .solved = &D::audio_vo_ex15_solved,
            .sides = {TapSide{.payoffAtlas = &D::atlas_payoff_loud_idle,
                              .lead = &D::audio_cvo_ex15_payoff_dozyfinch,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_sfx_loudmix, .volume = 0.3}},
                              .payoff = &D::video_act_payoff_loud,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = &D::audio_vo_ex15_solved_loud,
                              .closingWord = &D::audio_cvo_ex15_loud},
                      TapSide{.payoffAtlas = &D::atlas_payoff_quiet_idle,
                              .lead = &D::audio_vo_ex15_payoff_bommi,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {},
                              .payoff = &D::video_act_payoff_quiet,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = &D::audio_vo_ex15_solved_quiet,
                              .closingWord = &D::audio_cvo_ex15_quiet}},
            .things = kLoudQuietThings,
            .friends = kLoudQuietFriends,
            .clipped = kLoudQuietClipped,
            .scenery = {},
            .tapStopsAll = true,
            .loopsVariants = true},
    TapPair{.tag = "hard_soft",
            .layout = &hardSoftLayout,
            .instructions = &D::audio_vo_ex14_hardsoft_instructions,
            .solved = &D::audio_vo_ex14_solved,
            .sides = {TapSide{.payoffAtlas = &D::atlas_payoff_hard_idle,
                              .lead = &D::audio_vo_ex14_payoff_drakkobridge,
                              .leadAfter = 3,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_sfx_drakko_tapdancing, .after = 2.5, .times = 2},
                                           TapCue{.audio = &D::audio_vo_ex14_solved_hard}},
                              .payoff = &D::video_act_payoff_hard,
                              .second = "idle",
                              .hideFriend = true,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex14_hard},
                      TapSide{.payoffAtlas = &D::atlas_payoff_soft_idle,
                              .lead = nullptr,
                              .leadAfter = 1,
                              .atSolve = {.audio = &D::audio_sfx_drumroll},
                              .withFilm = {TapCue{.audio = &D::audio_sfx_jump, .after = 1},
                                           TapCue{.audio = &D::audio_sfx_jump, .after = 2},
                                           TapCue{.audio = &D::audio_sfx_jump, .after = 3},
                                           TapCue{.audio = &D::audio_vo_ex14_solved_soft, .after = 3}},
                              .payoff = &D::video_act_payoff_soft,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex14_soft}},
            .things = kHardSoftThings,
            .friends = kHardSoftFriends,
            .clipped = kHardSoftClipped,
            .scenery = kHardSoftScenery,
            .click = &D::audio_sfx_generic,
            .fadesFilm = true,
            .hotSpotsShown = 3,
            .hintPause = 7,
            .hintHandOff = 1},
    TapPair{.tag = "big_small",
            .layout = &bigSmallLayout,
            .instructions = &D::audio_vo_ex13_bigsmall_instructions,
            .solved = &D::audio_vo_ex13_solved,
            .sides = {TapSide{.payoffAtlas = &D::atlas_payoff_big_idle,
                              .lead = &D::audio_vo_ex13_solved_big,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_vo_ex13_payoff_paintingbommi},
                                           TapCue{.audio = &D::audio_sfx_happy_okki, .after = 4, .volume = 0.2}},
                              .payoff = &D::video_act_payoff_big,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex13_big},
                      TapSide{.payoffAtlas = &D::atlas_payoff_small_idle,
                              .lead = &D::audio_vo_ex13_solved_small,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_vo_ex13_payoff_paintingcaterpillar},
                                           TapCue{.audio = &D::audio_sfx_happy_mippo, .after = 2, .volume = 0.2}},
                              .payoff = &D::video_act_payoff_small,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex13_small}},
            .things = kBigSmallThings,
            .friends = kBigSmallFriends,
            .clipped = kBigSmallClipped,
            .scenery = {},
            .minWrong = 2,
            .maxWrong = 4,
            .click = &D::audio_sfx_generic,
            .fadesFilm = true,
            .hintHandOff = 2,
            .oneLeft = &D::audio_vo_ex13_whataboutthisone,
            .docked = true},
    TapPair{.tag = "dim_bright",
            .layout = &dimBrightLayout,
            .instructions = &D::audio_vo_ex11_brightdim_instructions,
            .solved = &D::audio_vo_ex11_solved,
            .sides = {TapSide{.payoffAtlas = &D::atlas_payoff_bright_inicio,
                              .lead = &D::audio_vo_ex11_solved_bright,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_vo_ex11_payoff_bommiawake},
                                           TapCue{.audio = &D::audio_sfx_bommi_happy}},
                              .payoff = &D::video_act_payoff_bright,
                              .second = "start",
                              .hideFriend = false,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex11_bright},
                      TapSide{.payoffAtlas = &D::atlas_payoff_dim_idle,
                              .lead = &D::audio_vo_ex11_solved_dim,
                              .leadAfter = 2,
                              .atSolve = {},
                              .withFilm = {TapCue{.audio = &D::audio_vo_ex11_payoff_drakkosleeping},
                                           TapCue{.audio = &D::audio_sfx_drakko_sleeping, .times = 3}},
                              .payoff = &D::video_act_payoff_dim,
                              .second = "idle",
                              .hideFriend = false,
                              .solvedLine = nullptr,
                              .closingWord = &D::audio_cvo_ex11_dim}},
            .things = kDimBrightThings,
            .friends = {},
            .clipped = kDimBrightClipped,
            .scenery = {},
            .minWrong = 2,
            .maxWrong = 3,
            .fadesFilm = true,
            .hotSpotsShown = 3,
            .docked = true,
            .objects = 3,
            .introWait = 1,
            .lit = true},
    TapPair{
        .tag = "empty_full",
        .layout = &emptyFullLayout,
        .instructions = &D::audio_vo_ex12_emptyfull_instructions,
        .solved = &D::audio_vo_ex12_solved,
        .sides = {TapSide{.payoffAtlas = nullptr,
                          .lead = &D::audio_vo_ex12_solved_empty,
                          .leadAfter = 2,
                          .atSolve = {},
                          .withFilm = {TapCue{.audio = &D::audio_vo_ex12_payoff_drakkoballoon}},
                          .payoff = &D::video_act_payoff_balloon,
                          .second = "idle",
                          .withSecond = {.audio = &D::audio_sfx_balloonrising, .after = 2},
                          .hideFriend = false,
                          .solvedLine = nullptr,
                          .closingWord = &D::audio_cvo_ex12_empty},
                  TapSide{.payoffAtlas = &D::atlas_payoff_picnic_idle,
                          .lead = &D::audio_vo_ex12_solved_full,
                          .leadAfter = 2,
                          .leadAfterTalking = 4,
                          .atSolve = {},
                          .withFilm = {TapCue{.audio = &D::audio_vo_ex12_payoff_picnic, .then = &D::audio_sfx_ball}},
                          .payoff = &D::video_act_payoff_picnic,
                          .second = "idle",
                          .hideFriend = false,
                          .solvedLine = nullptr,
                          .closingWord = &D::audio_cvo_ex12_full}},
        .things = kEmptyFullThings,
        .friends = kEmptyFullFriends,
        .clipped = kEmptyFullClipped,
        .scenery = {},
        .minWrong = 1,
        .maxWrong = 2,
        .hintPause = 7,
        .hintHandOff = 2,
        .docked = true,
        .introWait = 2,
        .balloon = true,
        .leftWrong = 2,
        .oneFilm = true},
};

/// The node at a path of ids below `root`.
Node* nodeAt(const NodeGroup& root, std::string_view path)
{
    // Takes one id per turn: "left.hardsofthard_wood" first finds "left" below the root, then
    // "hardsofthard_wood" below that. A missing id gives null, and so does a node in the middle of
    // the path that is not a group. The pointer returned owns nothing and is good only while the
    // node stays in the tree.
    const NodeGroup* group = &root;
    while (true) {
        const auto dot = path.find('.');
        auto node = group->getNodeById(path.substr(0, dot));
        if (!node || dot == std::string_view::npos) {
            return node.get();
        }
        group = dynamic_cast<const NodeGroup*>(node.get());
        if (group == nullptr) {
            return nullptr;
        }
        path.remove_prefix(dot + 1);
    }
}

// Gives none when the id is missing. The constructor's search for objects relies on that to find
// its end.
base::Ref<NodeGroup> childGroup(const NodeGroup& parent, std::string_view id)
{
    return base::cast<NodeGroup>(parent.getNodeById(id));
}

// Variant 0 is the thing that belongs on the side and variant 1 is its opposite. Both must exist,
// which the constructor makes sure of by taking only objects with exactly two nodes.
Node& variant(const NodeGroup& object, int which)
{
    return object.getNodeAt(which);
}

// Zero stops the animation and any other count plays it; callers pass -1 to keep it going. A node
// that is not an animation is left alone, so callers may pass still pictures too.
void loop(Node& node, std::int32_t loops)
{
    if (auto* animation = dynamic_cast<velbric::ui::AnimationNode*>(&node)) {
        if (loops == 0) {
            animation->stop();
        } else {
            animation->play(loops);
        }
    }
}

}  // namespace

// The pointer leads into the static table, so a screen can hold the row by reference for its whole
// life. A null result is what lets PairScreen::make go on to the drag pairs.
const TapPair* TapPair::find(std::string_view tag)
{
    const auto* at = std::find_if(std::begin(kPairs), std::end(kPairs), [&](const TapPair& p) { return p.tag == tag; });
    return at != std::end(kPairs) ? at : nullptr;
}

TapPairScreen::TapPairScreen(Activity& activity, const TapPair& pair)
    : _activity(activity), _pair(pair), _data(activity.data())
{
    // The payoff pictures are loaded up front, before there is anything to tap, and not when a
    // side is solved. The balloon's side has no atlas because the balloon itself stays as its
    // payoff.
    for (const auto& side : _pair.sides) {
        if (side.payoffAtlas != nullptr) {
            (_data.*side.payoffAtlas)()->loadResources();
        }
    }
    // Read once here, since unblockScreen clears the activity's flag when the intro is over.
    _isTutorial = _activity.tutorialTapping();
    auto& common = *_activity.commonLayout();
    common.help()->setActionListener(this);
    common.back()->setVisible(false);

    _screen = _pair.layout(_data);
    _left = childGroup(*_screen, "left");
    _right = childGroup(*_screen, "right");
    _leftArea = childGroup(*_screen, "left_area");
    _rightArea = childGroup(*_screen, "right_area");
    _hotspotsLeft = childGroup(*_screen, "hotspots_left");
    _hotspotsRight = childGroup(*_screen, "hotspots_right");
    // With `objects` at 0 the search runs until an id is missing or a group does not hold two
    // nodes, so a gap in the numbering ends it: "object1", "object2", "object4" would give two
    // objects. The rooms set 3, which keeps their "object4", the blinds, from being counted as
    // something to solve.
    for (int i : {0, 1}) {
        // The objects are told by their ids, "object1" on, whatever else the side holds.
        for (int k = 1; _pair.objects == 0 || k <= _pair.objects; ++k) {
            auto object = childGroup(side(i), "object" + std::to_string(k));
            if (!object || object->nodeCount() != 2) {
                break;
            }
            _objects.at(static_cast<std::size_t>(i)).push_back(object);
        }
    }
    // Pushed in the row's order even when the node is not found, so that _friends[f] and
    // _pair.friends[f] go on meaning the same friend. Later uses check for null for this reason.
    for (const auto& f : _pair.friends) {
        _friends.push_back(base::cast<velbric::ui::SequenceNode>(_screen->getNodeById(f.id)));
    }
    for (const auto& clip : _pair.clipped) {
        if (Node* node = nodeAt(*_screen, clip.path)) {
            // The rectangle is the node's own: a node placed away from the stage's origin keeps
            // its part of the band all the same.
            node->clipping().setTo(clip.x - node->x(), OFFSET_Y - node->y(), clip.width, 512);
        }
    }
    if (_pair.balloon) {
        // The balloon keeps this callback and may call it when a clip ends, so it holds the screen
        // weakly and also checks for disposal. A strong reference would make the screen and its
        // balloon keep each other alive.
        base::Weak<TapPairScreen> self(this);
        _balloon = base::make<Balloon>(_data, *_screen, _delays, [self](NodeGroup& load) {
            if (self.alive() && !self.peek()->disposed()) {
                self.peek()->loadSwapped(load);
            }
        });
        _balloon->start();
    }
    // Shut until unblockScreen, which both the intro's end and the skip button reach. The docked
    // menu just below is shut and opened again in the same places.
    _screen->setTouchable(false);
    hideHotSpots();
    _activity.container()->addNode(_screen);
    if (_pair.docked && _activity.menu()) {
        _activity.menu()->setTouchable(false);
    }
    if (auto* game = velbric::core::Game::instance()) {
        game->skipNextFrame();
    }
    _screen->setAlpha(0);
    tween::to(_screen, kFadeIn, {.alpha = 1});

    // Started before the objects are shuffled, which is fine because showHotSpots looks at the hot
    // spots and _finished, never at which variant shows.
    startIntro();
    common.skip_top_left()->setVisible(true);
    common.skip_top_left()->setActionListener(this);

    // Some objects of each side start on the opposite thing, the right side drawn first.
    for (int i : {1, 0}) {
        // The first `wrongs` numbers of a shuffled list start on the wrong variant. With five
        // objects, two wrong and the order 3, 1, 5, 2, 4, objects 3 and 1 start wrong and the
        // others right. There should be at least one wrong object on each side, because a side is
        // tested for being solved only after a swap.
        std::vector<int> order;
        for (int k = 1; k <= objects(); ++k) {
            order.push_back(k);
        }
        order = MathUtil::randomizeArray(order);
        const int wrongs =
            i == 0 && _pair.leftWrong > 0 ? _pair.leftWrong : MathUtil::random(_pair.minWrong, _pair.maxWrong);
        for (int n = 0; n < objects(); ++n) {
            auto& group = object(i, order.at(static_cast<std::size_t>(n)));
            const int shown = n < wrongs ? 1 : 0;
            for (int v : {0, 1}) {
                Node& node = variant(group, v);
                node.setTouchListener(this);
                node.setVisible(v == shown);
                // Exactly one variant of an object is visible at a time, and the hidden one must
                // not take touches. correct() reads the answer from this visibility, so nothing
                // else may change it except swapObject.
                if (v != shown) {
                    node.setTouchable(false);
                }
                if (_pair.loopsVariants) {
                    loop(node, v == shown ? -1 : 0);
                }
            }
        }
    }
    for (auto path : _pair.scenery) {
        if (Node* node = nodeAt(*_screen, path)) {
            loop(*node, -1);
        }
    }
    for (std::size_t f = 0; f < _friends.size(); ++f) {
        if (const auto& node = _friends[f]) {
            node->setSequenceListener(this);
            node->setState(_pair.friends[f].rest);
        }
    }
    if (_pair.lit) {
        if (auto drakko = base::cast<velbric::ui::SequenceNode>(_screen->getNodeById("drakko"))) {
            drakko->setSequenceListener(this);
        }
        // The bright room's blinds start open, the dim room's closed.
        childGroup(side(0), "object4")->getNodeAt(0).setVisible(true);
        childGroup(side(1), "object4")->getNodeAt(0).setVisible(false);
        // Must come after the shuffle: the level and the glows are both worked out from the
        // variants now visible. Only the right room is given a mood, as Drakko stands there.
        relight(1, "idle");
        relight(0);
    }
}

// The lighting of the dim and bright rooms: a room's level is the number of bright things it
// shows, and each of its pictures takes the state of that level.

namespace {

// These name the positions in a Levels table, from no bright thing shown upwards.
enum Level : std::uint8_t { Dim, LessDim, Neutral, LessBright, Bright };
using Levels = std::array<std::int32_t, 5>;
// The position is the room's level and the value is the sequence state to show. Level 1, LessDim,
// picks state 3 here but state 1 in kLanternOrder, as the sequences hold their pictures in
// different orders.
constexpr Levels kNightlightOrder{1, 3, 4, 2, 0};  // most of the rooms' sequences
constexpr Levels kLanternOrder{3, 1, 0, 4, 2};
constexpr Levels kWallsOrder{4, 1, 0, 2, 3};
// Drakko's sequence holds three groups of five states: nod 0 to 4, rest 5 to 9, shake 10 to 14.
// Within each group the light levels come in the same order, so these three tables differ only by
// 0, 5 or 10, and onSequenceEvent counts on that to change the mood and keep the light.
constexpr Levels kDrakkoIdle{6, 8, 9, 7, 5};
constexpr Levels kDrakkoYes{1, 3, 4, 2, 0};
constexpr Levels kDrakkoNo{11, 13, 14, 12, 10};
constexpr std::int32_t kDrakkoGroup = 5;  // each mood's five levels

struct Lit {
    std::string_view path;
    const Levels& levels;
    std::int32_t loops;
};
// A room need not hold every path here: nodeAt gives null for a missing one and setState then does
// nothing.
constexpr Lit kLit[] = {
    {"object1.circle_window_day_dimbright", kNightlightOrder, 0},
    {"object1.circle_window_night_dimbright", kNightlightOrder, 0},
    {"object2.alien_lantern_dimbright", kLanternOrder, -1},
    {"object2.alien_nightlight_dimbright", kNightlightOrder, -1},
    {"object3.lamp_dimbright", kNightlightOrder, 0},
    {"object3.candle_dimbright", kNightlightOrder, -1},
    {"object4.blinds_open_dimbright", kNightlightOrder, 0},
    {"object4.blinds_closed_dimbright", kNightlightOrder, 0},
};
/// Each glow shows while its light does.
constexpr std::pair<std::string_view, std::string_view> kGlows[] = {
    {"dimbright_lamp_fx", "object3.lamp_dimbright"},
    {"dimbright_candle_fx", "object3.candle_dimbright"},
    {"dimbright_lantern_fx", "object2.alien_lantern_dimbright"},
    {"dimbright_lightnight_fx", "object2.alien_nightlight_dimbright"},
};

// The cast fails for a null pointer as well as for a node that is not a sequence, so callers can
// pass the result of a lookup unchecked.
void setState(Node* node, std::int32_t state, std::int32_t loops)
{
    if (auto* sequence = dynamic_cast<velbric::ui::SequenceNode*>(node)) {
        sequence->setState(state, loops);
    }
}

}  // namespace

// Being right means bright on the left and dim on the right, hence the subtraction. With three
// objects of which two are right, the left room has level 2 and the right room 3 - 2 = 1.
int TapPairScreen::level(int i) const
{
    int right = 0;
    for (int k = 1; k <= objects(); ++k) {
        right += correct(i, k) ? 1 : 0;
    }
    return i == 0 ? right : objects() - right;
}

// Called after each counted swap and once per room at the start. `drakko` matters only for the
// right room: "idle" puts him at rest, "afirmation" makes him nod, any other word makes him shake
// his head, and an empty one leaves him as he is. The spelling has to match the callers', or a nod
// turns into a shake.
void TapPairScreen::relight(int i, std::string_view drakko)
{
    auto& fx = *childGroup(*_screen, i == 0 ? "left_fx" : "right_fx");
    for (const auto& [glow, light] : kGlows) {
        if (auto node = fx.getNodeById(glow)) {
            // The glow lies in a different group from its light, so it doesn't follow by itself
            // when a swap hides the light.
            const Node* source = nodeAt(side(i), light);
            node->setVisible(source != nullptr && source->visible());
        }
    }
    const auto at = static_cast<std::size_t>(level(i));
    const AtlasOf atlases[] = {&D::atlas_dim, &D::atlas_less_dim, &D::atlas_neutral, &D::atlas_less_bright,
                               &D::atlas_bright};
    (_data.*atlases[at])()->loadResources();
    // Hidden variants are lit too, so that a thing already has the level's state when it is next
    // shown, until the relight that follows its swap.
    for (const auto& lit : kLit) {
        setState(nodeAt(side(i), lit.path), lit.levels.at(at), lit.loops);
    }
    setState(_screen->getNodeById(i == 0 ? "walls_dimbright_left" : "walls_dimbright_right").get(), kWallsOrder.at(at),
             0);
    if (i == 0) {
        setState(_screen->getNodeById("bommi").get(), kNightlightOrder.at(at), -1);
    } else if (drakko == "idle") {
        setState(_screen->getNodeById("drakko").get(), kDrakkoIdle.at(at), -1);
    } else if (!drakko.empty()) {
        setState(_screen->getNodeById("drakko").get(), (drakko == "afirmation" ? kDrakkoYes : kDrakkoNo).at(at), 0);
    }
}

void TapPairScreen::onDispose()
{
    // Comes first so that no waiting step, such as a film start or a hint, can run on a screen
    // that is being taken apart. The balloon was given this same set of delays. The base class
    // goes last and puts the back button right if it was blinking.
    _delays.cancelAll();
    if (_balloon) {
        _balloon->dispose();
    }
    if (_script) {
        _script->stop(false, false);
    }
    PairScreen::onDispose();
}

// Objects are numbered from 1, like their ids in the layout, and the vector from 0. A number out
// of range throws instead of reading past the end.
NodeGroup& TapPairScreen::object(int i, int k) const
{
    return *_objects.at(static_cast<std::size_t>(i)).at(static_cast<std::size_t>(k - 1));
}

// No separate record of right and wrong is kept: what the child sees is the state. Hiding an
// object by other means than its alpha must therefore leave its variants' visibility alone.
bool TapPairScreen::correct(int i, int k) const
{
    return variant(object(i, k), 0).visible();
}

bool TapPairScreen::allCorrect(int i) const
{
    for (int k = 1; k <= objects(); ++k) {
        if (!correct(i, k)) {
            return false;
        }
    }
    return true;
}

bool TapPairScreen::introRunning() const
{
    return _script && _script->playing();
}

// Compares by identity, with a side's objects and its area giving the same number. The -1 for
// anything else makes onTouchEvent drop the tap.
int TapPairScreen::sideOf(const Node* group) const
{
    if (group == _left.get() || group == _leftArea.get()) {
        return 0;
    }
    if (group == _right.get() || group == _rightArea.get()) {
        return 1;
    }
    return -1;
}

// Null for a tag without a row. A tap on such a node makes no sound of its own but still swaps and
// counts.
const TapThing* TapPairScreen::thing(std::string_view tag) const
{
    const auto at =
        std::find_if(_pair.things.begin(), _pair.things.end(), [&](const TapThing& t) { return t.tag == tag; });
    return at != _pair.things.end() ? &*at : nullptr;
}

void TapPairScreen::say(const base::Ref<velbric::assets::Audio>& line, double after)
{
    if (line) {
        line->playDelayed(after);
    }
}

// The intro, hints and help.

void TapPairScreen::startIntro()
{
    // Two forms of the intro: the full one, with the hand showing the dock and the back button,
    // when the activity is still in its tutorial, and otherwise just the instructions over the hot
    // spots. Both end in unblockScreen, without which the screen would stay shut.
    auto& common = *_activity.commonLayout();
    if (_isTutorial) {
        _script = base::make<Script>(this, _activity.commonLayout());
        Script& s = *_script;
        if (_pair.introWait > 0) {
            s.wait(_pair.introWait);
        }
        s.audio((_data.*_pair.instructions)())
            .call([this] { showHotSpots(); })
            .audio(_data.audio_vo_ex11_taponthese())
            .wait(kAfterTapTheseLine)
            .call([this] { hideHotSpots(); })
            .handPosition(500, 500)
            .handVisible()
            .setAlpha(common.hand(), 1)
            .setRotation(common.hand(), _pair.docked ? kHandToMenu : kHandTilt);
        if (_pair.docked) {
            pointAtDock(s, kDockAfterTap);
        }
        // The time is noted before the line and the hand set off side by side. The wait below then
        // fills up to 1.5 + 3 = 4.5 s after it, however long those two steps have already made the
        // script: noted at 20 with the script's end at 21.5, it waits 3 s.
        const double hand = s.end();
        s.async().audio(_data.audio_vo_ex11_ortapheretogoback()).handTarget(common.back(), kHandMove, true).wait(0);
        s.wait(hand + kHandMove + kAfterHandTap - s.end());
        s.onFinish([this] { unblockScreen(); });
    } else {
        _script = base::make<Script>(this);
        _script->call([this] { showHotSpots(); });
        if (_pair.introWait > 0) {
            _script->wait(_pair.introWait);
        }
        _script->audio((_data.*_pair.instructions)()).call([this] { hideHotSpots(); }).onFinish([this] {
            unblockScreen();
        });
    }
    _script->play();
}

void TapPairScreen::pointAtDock(Script& s, double dockAfterTap)
{
    // The hand taps the sense button, the dock slides in `dockAfterTap` later and out again 2 s on.
    auto& common = *_activity.commonLayout();
    // Times are again counted from this point. In the intro, with `dockAfterTap` 1, the dock comes
    // in at 1 + 1 = 2 s and goes at 4 s; in the idle hint, with 0, at 1 s and 3 s. showDock is one
    // call for both ways, so the two must stay paired or the dock is left out. The hand ends
    // tilted for the back button, which callers show next.
    const double start = s.end();
    s.async()
        .audio(_data.audio_vo_ex11_tapheretoexploreother())
        .handTarget(_activity.menu()->smell(), kHandToSense, true)
        .wait(0);
    s.wait(start + kHandToSense + dockAfterTap - s.end()).call([this] { _activity.showDock(); });
    s.wait(kDockShown).call([this] { _activity.showDock(); }).setRotation(common.hand(), kHandTilt);
}

// The one way into free play, from the intro's end or the skip button. It undoes what the
// constructor shut and starts the first idle wait.
void TapPairScreen::unblockScreen()
{
    if (_pair.docked && _activity.menu()) {
        _activity.menu()->setTouchable(true);
    }
    _activity.setTutorialTapping(false);
    _screen->setTouchable(true);
    auto& common = *_activity.commonLayout();
    common.help()->setVisible(true);
    common.help()->setTouchable(true);  // A side's payoff may have held it.
    common.skip_top_left()->setVisible(false);
    common.back()->setVisible(true);
    resetIdleTimer();
}

void TapPairScreen::skipTutorial()
{
    // Does by hand what the rest of the script would have led to: the hot spots may be showing at
    // the moment of the skip, and the screen is still shut.
    if (_script) {
        _script->stop();
    }
    hideHotSpots();
    unblockScreen();
}

void TapPairScreen::showHotSpots()
{
    for (int i : {0, 1}) {
        // A finished side has nothing left to tap, so its spots stay hidden.
        if (_finished.at(static_cast<std::size_t>(i))) {
            continue;
        }
        for (int k = 0; k < hotspots(i).nodeCount(); ++k) {
            // Each spot is switched on again one by one, because showCorrectHotSpots may have
            // hidden those over right things and hideHotSpots only hides the group.
            hotspots(i).getNodeAt(k).setVisible(true);
            loop(hotspots(i).getNodeAt(k), -1);
        }
        hotspots(i).setVisible(true);
    }
}

void TapPairScreen::showCorrectHotSpots(bool autoHide)
{
    // With both sides finished there is nothing to point at, and the help lines would talk over
    // the closing.
    if (_finished[0] && _finished[1]) {
        return;
    }
    int wrongs = 0;
    for (int i : {0, 1}) {
        for (int k = 1; k <= objects(); ++k) {
            const bool wrong = !correct(i, k);
            wrongs += wrong ? 1 : 0;
            // Spot k - 1 lies over object k, so the layout must list the spots in the order of the
            // objects' numbers. A finished side needs no test here: all its things are right, so
            // each of its spots is hidden.
            Node& spot = hotspots(i).getNodeAt(k - 1);
            spot.setVisible(wrong);
            loop(spot, wrong ? -1 : 0);
        }
        hotspots(i).setVisible(true);
    }
    // The idle hints pass false since they bring their own voice and hide the spots themselves.
    // The help button takes the rest: a line chosen by the number of wrong things on both sides
    // together, then the spots going away on a timer.
    if (!autoHide) {
        return;
    }
    shared::stopMedia(shared::media::kVoices);
    const auto oneLeft = _pair.oneLeft != nullptr ? (_data.*_pair.oneLeft)() : _data.audio_vo_ex12_hmmmletstry();
    say(wrongs == 1 ? oneLeft : _data.audio_vo_ex11_howabouttappingthese());
    _delays.after(_pair.hotSpotsShown, [this] { hideHotSpots(); });
}

void TapPairScreen::hideHotSpots()
{
    for (int i : {0, 1}) {
        for (int k = 0; k < hotspots(i).nodeCount(); ++k) {
            loop(hotspots(i).getNodeAt(k), 0);
        }
        hotspots(i).setVisible(false);
    }
}

void TapPairScreen::resetIdleTimer()
{
    // Cancelled before a new wait is set, so that no more than one idle step is pending. Clearing
    // _ladder as well stops the end of a hint's instructions from bringing its next step after the
    // child has tapped.
    _delays.cancel(_idle);
    _ladder = false;
    if (_script && _script->playing()) {
        _script->stop(true);
    }
    // Both waits start afresh with each counted touch. In play 8 s lead to a hint, while after
    // both sides are finished 20 s lead out of the pair.
    if (_finished[0] && _finished[1]) {
        _idle = _delays.after(kFinishedIdle, [this] { finishActivity(); });
    } else {
        _idle = _delays.after(kPlayIdle, [this] { useIdle(); });
    }
    if (_pair.docked) {
        _screen->setTouchable(true);  // Also during a payoff: the solved side itself stays shut.
    }
}

void TapPairScreen::useIdle()
{
    if (_pair.lit) {
        // First step of the rooms' hint: the wrong things and the instructions, whose end brings
        // the second.
        if (introRunning()) {
            // The hint would speak the same instructions the intro is still saying.
            return;
        }
        showCorrectHotSpots(false);
        shared::stopMedia(shared::media::kVoices);
        auto line = (_data.*_pair.instructions)();
        line->setListener(this);
        line->play();
        // From here on the end of the instructions in onAudioEvent carries the hint further, so no
        // idle timer is set. If the line is cut, the hint ends there and the next resetIdleTimer
        // starts the wait over.
        _ladder = true;
        _delays.after(_pair.hotSpotsShown, [this] { hideHotSpots(); });
        return;
    }
    if (!_pair.docked) {
        shared::stopMedia(shared::media::kVoices);
    }
    auto& common = *_activity.commonLayout();
    // Fetched early because its length is needed for the last wait of the script.
    const auto backLine = _data.audio_vo_ex11_ortapheretogoback();
    // For all pairs but the rooms the whole hint is a single script: wrong things, help button,
    // dock if there is one, back button. Nothing here sets _idle again, so the hint plays once and
    // returns only after a touch has reset the timer.
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    s.call([this] { showCorrectHotSpots(false); })
        .audio((_data.*_pair.instructions)())
        .call([this] { hideHotSpots(); })
        .wait(_pair.hintPause)
        .handPosition(500, 500)
        .setAlpha(common.hand(), 1)
        .handVisible()
        .setRotation(common.hand(), kHandTilt)
        .setRotation(common.hand(), kHandOver);
    // The mark from which the steps around the help button are timed, since the voice and the hand
    // run side by side and the script's end alone doesn't tell when the hand arrives.
    double step = s.end();
    const double toHelp = _pair.docked ? kHandToSense : kHandMove;
    s.async().audio(_data.audio_vo_ex11_taponthisbuttonforhelp()).handHelp(toHelp, true).wait(0);
    if (_pair.hintHandOff > 0) {
        // On hard_soft the hand takes 1.5 s and goes 1 s later, 2.5 s after the mark; the branch
        // without a dock brings it back at 1.5 + 3 = 4.5 s. On big_small it goes after 1 + 2 = 3
        // s.
        s.wait(step + toHelp + _pair.hintHandOff - s.end()).setAlpha(common.hand(), 0);
    }
    if (_pair.docked) {
        // The hand fades, then shows the sense button and the dock, then the back button.
        s.wait(kHintDockPause).handPosition(500, 500).handVisible().setAlpha(common.hand(), 1);
        s.setRotation(common.hand(), kHandToMenu);
        pointAtDock(s, 0);
    } else {
        s.wait(step + kHandMove + kAfterHandTap - s.end());
        s.handPosition(500, 500).handVisible().setAlpha(common.hand(), 1).setRotation(common.hand(), kHandTilt);
    }
    step = s.end();
    s.async().audio(backLine).handTarget(common.back(), kHandMove, true).wait(0);
    // Holds the script open until both the spoken line and the hand's tap are over, whichever
    // takes longer. With a line of 4 s, and a tap that is over sooner, that is 1.5 + 4 = 5.5 s
    // after the mark. A script that ended earlier would no longer count as playing while its hint
    // still ran.
    s.wait(step + kHandMove + std::max(backLine->duration(), kHandMove + Script::kTap) - s.end());
    s.play();
}

void TapPairScreen::useIdle2()
{
    auto& common = *_activity.commonLayout();
    // Set before the script is built and kept in _idle, so a tap in these 7 s cancels the third
    // step together with the running script.
    _idle = _delays.after(kHintDockPause, [this] { useIdle3(); });
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    s.handPosition(500, 500)
        .handVisible()
        .setAlpha(common.hand(), 1)
        .setRotation(common.hand(), kHandTilt)
        .setRotation(common.hand(), kHandOver);
    s.async().audio(_data.audio_vo_ex11_taponthisbuttonforhelp()).handHelp(kHandToSense).wait(0);
    s.play();
}

void TapPairScreen::useIdle3()
{
    // The last step of the rooms' hint: sense button, then back button. It sets no further timer,
    // so the screen stays quiet until it is touched.
    auto& common = *_activity.commonLayout();
    const auto backLine = _data.audio_vo_ex11_ortapheretogoback();
    _script = base::make<Script>(this, _activity.commonLayout());
    Script& s = *_script;
    s.handPosition(500, 500).handVisible().setRotation(common.hand(), kHandToMenu).setAlpha(common.hand(), 1);
    double step = s.end();
    s.async()
        .audio(_data.audio_vo_ex11_tapheretoexploreother())
        .handTarget(_activity.menu()->smell(), kHandToSense, true)
        .wait(0);
    s.wait(step + kHandToSense + kAfterHandTap - s.end()).setRotation(common.hand(), kHandTilt);
    step = s.end();
    s.async().audio(backLine).handTarget(common.back(), kHandMove, true).wait(0);
    s.wait(step + kHandMove + std::max(backLine->duration(), kHandMove + Script::kTap) - s.end());
    s.play();
}

void TapPairScreen::onActionEvent(const velbric::ui::ActionEvent& event)
{
    auto* button = event.button();
    if (button == nullptr) {
        return;
    }
    if (button->tag() == _activity.commonData().tag_common_help()) {
        // Goes first, because it stops a hint that is playing; the spots shown below would
        // otherwise share the screen with the hand. With the dock out, help explains the dock and
        // not the pair.
        resetIdleTimer();
        if (_activity.dockShowed()) {
            _activity.showHelpDock();
        } else {
            showCorrectHotSpots();
        }
    } else if (button->tag() == _activity.commonData().tag_common_skip()) {
        skipTutorial();
    }
}

// Taps.

void TapPairScreen::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Follows one tap through: find its side, swap the object, stop older sounds, start the
    // thing's own, then let the friends react and count the side. Taps on a solved side's area
    // only speak, and taps on the balloon's loads leave the swap and the count to the balloon.
    Node* node = event.node();
    if (node == nullptr || !event.touch().isBegan() || node->parent() == nullptr) {
        return;
    }
    if (_pair.click != nullptr) {
        (_data.*_pair.click)()->play();
    }
    hideHotSpots();
    NodeGroup* parent = node->parent();
    // A picture in an area hangs directly in it, while a variant hangs in its object and the
    // object in the side. That is why the side is one level up for the first and two for the
    // second.
    const bool inArea = parent == _leftArea.get() || parent == _rightArea.get();
    NodeGroup* sideGroup = inArea ? parent : parent->parent();
    const int i = sideOf(sideGroup);
    if (i < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(i);
    // Needed although counted shuts the screen, because resetIdleTimer opens docked screens again
    // during a payoff. Swapping an object now could make a solved side wrong or solve it a second
    // time.
    if (!inArea && (_finished.at(at) || _solving.at(at))) {
        return;  // A solved side's objects are past changing.
    }
    // A balloon's load swaps when its clip has played, every other object at once.
    const bool onLoad = !inArea && _balloon && i == 0;
    if (!inArea && !onLoad) {
        swapObject(*parent);
    }
    // Placed after the swap but before the new sounds: it may stop a hint's script, and the stops
    // just below must likewise come before this tap's line, or they would cut it.
    resetIdleTimer();
    if (_pair.tapStopsAll) {
        shared::stopMedia(shared::media::kSounds);
    } else {
        shared::stopMedia(shared::media::kVoices);
    }
    const bool english = _activity.isLocaleEnglish();
    if (const TapThing* t = thing(node->tag())) {
        // The wait fits the load's clip, so the same tag sounds at once elsewhere:
        // "fullpicnicbasket" thuds 1.5 s after a tap on the balloon but immediately on the picnic
        // side.
        const double effectAfter = !t->effectWaitsOnLoad || onLoad ? t->effectAfter : 0;
        for (AudioOf sound : {t->effect, t->effect2}) {
            if (sound != nullptr) {
                auto effect = (_data.*sound)();
                effect->playDelayed(effectAfter, t->effectTimes);
                effect->setVolume(t->effectVolume);
            }
        }
        double after = inArea ? t->areaLineAfter : t->lineAfter;
        // Replaces either of the two waits above. The full picnic basket's line comes after 0.5 s
        // in English on the picnic side, and after 2 s in the other language or on the balloon. A
        // negative value means no English exception.
        if (!onLoad && english && t->lineAfterEnglish >= 0) {
            after = t->lineAfterEnglish;
        }
        // The first line is in the language now chosen and the second in the other one. On an
        // unsolved side only the first is heard; a solved side's area takes turns between them.
        auto first = (_data.*(english ? t->line : t->lineSpn))();
        auto second = (_data.*(english ? t->lineSpn : t->line))();
        if (t->then != nullptr) {
            first->setListener(this);  // Its end brings the second line.
            say(first, after);
        } else if (!inArea) {
            say(first, after);
        } else if (auto solved = _pair.sides.at(at).solvedLine ? (_data.*_pair.sides.at(at).solvedLine)() : nullptr;
                   solved && solved->volume() == 1) {
            // The line's volume doubles as the memory of what was said. On a solved loud_quiet
            // side the first tap says the side's solved line, the next the thing's own line, the
            // one after that the line in the other language, and then the thing's two lines
            // alternate. Other pairs have no solved line and start with the second of these steps.
            solved->setVolume(kMarked);
            say(solved);
        } else if (first->volume() == 1) {
            first->setVolume(kMarked);
            say(first, after);
        } else {
            // Back to unsaid, so that the next tap on this thing starts with the chosen language
            // again.
            first->setVolume(1);
            say(second, after);
        }
    }
    if (inArea) {
        return;
    }
    if (onLoad) {
        // The clip plays first, and loadSwapped does the swap and the counting when it is over.
        // Going on from here would count the side on its old contents.
        _balloon->tap(*parent);
        return;
    }
    for (std::size_t f = 0; f < _friends.size(); ++f) {
        const auto& row = _pair.friends[f];
        if (row.side == i && _friends[f]) {
            // Reads the variant after the swap, so the friend answers what the tap has just
            // produced.
            _friends[f]->setState(variant(*parent, 0).visible() ? row.yes : row.no);
        }
    }
    if (_balloon) {
        _balloon->setRow(0);  // A picnic object's swap counts no loads, until the next load swaps.
    }
    counted(i, *parent);
}

void TapPairScreen::swapObject(NodeGroup& object)
{
    // Read before the loop, which overwrites it. If variant 0 was visible, v = 0 gives false and v
    // = 1 gives true; if not, the two results are the other way round. Touch goes along with
    // visibility, so the next tap lands on the variant now shown.
    const bool wasCorrect = variant(object, 0).visible();
    for (int v : {0, 1}) {
        Node& shown = variant(object, v);
        const bool show = (v == 1) == wasCorrect;
        shown.setVisible(show);
        shown.setTouchable(show);
        if (_pair.loopsVariants) {
            loop(shown, show ? -1 : 0);
        }
    }
}

void TapPairScreen::loadSwapped(NodeGroup& load)
{
    // Has to come before the count, since the balloon's row is the number of loads that are empty
    // after this one has changed.
    swapObject(load);
    int empties = 0;
    for (int k = 1; k <= objects(); ++k) {
        empties += correct(0, k) ? 1 : 0;
    }
    _balloon->setRow(empties);
    _balloon->restart();
    // startFilm ends the running clips early, and each still arrives here. On a side already
    // solved or finished such a swap must not set off a second payoff, while on a left side still
    // in play it counts like any other and may solve it.
    if (!_finished[0] && !_solving[0]) {
        counted(0, load);
    }
}

void TapPairScreen::counted(int i, NodeGroup& object)
{
    const bool solved = allCorrect(i);
    if (solved) {
        // The whole screen and the help button are shut while the payoff gets going, so the other
        // side can't be played under it. sectionEnded opens both again if there is still a side to
        // solve.
        _screen->setTouchable(false);
        _activity.commonLayout()->help()->setTouchable(false);
        side(i).setTouchable(false);  // For good: its objects are past changing.
        // No hint may break into the payoff. The wait starts again when the film's first section
        // is over.
        _delays.cancel(_idle);
        if (_pair.lit) {
            auto& blinds = *childGroup(side(i), "object4");
            blinds.getNodeAt(0).setVisible(true);
            blinds.getNodeAt(1).setVisible(false);
        }
        solvedSide(i);
    }
    if (_pair.lit) {
        // Runs for every counted swap, solving or not, as the room's level has changed either way.
        relight(i, i == 1 ? (variant(object, 0).visible() ? "afirmation" : "negation") : "");
    }
}

// The payoffs and the closing.

void TapPairScreen::solvedSide(int i)
{
    const auto& row = _pair.sides.at(static_cast<std::size_t>(i));
    // Set before anything is played: onAudioEvent accepts the lead's end only for a side that is
    // solving and has no film yet.
    _solving.at(static_cast<std::size_t>(i)) = true;
    cue(row.atSolve);
    // A thing's line still said as the side is solved is let finish first.
    const bool talking = row.leadAfterTalking > 0 && AudioManager::playing(AudioType::VOICE);
    // For the full side the wait is 4 s if a voice is still speaking and 2 s if not. The film then
    // starts from the end of the lead, or from here when the row has no lead. Keeping `row` by
    // reference in the delayed call is fine because the table is static.
    _delays.after(talking ? row.leadAfterTalking : row.leadAfter, [this, i, &row] {
        if (row.lead == nullptr) {
            startFilm(i);
            return;
        }
        auto lead = (_data.*row.lead)();
        lead->setListener(this);
        lead->play();
    });
}

void TapPairScreen::cue(const TapCue& cue)
{
    if (cue.audio == nullptr) {
        return;
    }
    auto audio = (_data.*cue.audio)();
    audio->setVolume(cue.volume);
    if (cue.then != nullptr) {
        audio->setListener(this);
    }
    if (cue.after <= 0 || audio->type() == AudioType::VOICE) {
        // A voice waits on its own, so that the next tap's stop of the voices cuts it.
        audio->playDelayed(cue.after, cue.times);
        return;
    }
    // Effects counted by the screen: the same one may be due several times over.
    _delays.after(cue.after, [audio, times = cue.times] { audio->play(times); });
}

void TapPairScreen::startFilm(int i)
{
    const auto at = static_cast<std::size_t>(i);
    const auto& row = _pair.sides.at(at);
    if (_pair.oneFilm) {
        // Only empty_full asks for this. It comes before the new film is made, while _finished of
        // side `i` is still false, so that cutting the other film can't set off the closing.
        cutFilm(1 - i);
    }
    if (_balloon) {
        // Done before the cues and the film, so no load is left halfway through its clip. A swap
        // that comes out of this may solve the left side while the right one's film is starting.
        _balloon->endClips();  // Each running clip still swaps its load.
        if (i == 0) {
            _balloon->stop();  // The balloon rises in the film.
        }
    }
    for (const auto& c : row.withFilm) {
        cue(c);
    }
    if (_pair.lit) {
        // The glows lie outside the side's group and would otherwise be drawn on over the film's
        // room.
        childGroup(*_screen, i == 0 ? "left_fx" : "right_fx")->setVisible(false);
    }
    if (row.hideFriend) {
        for (std::size_t f = 0; f < _friends.size(); ++f) {
            if (_pair.friends[f].side == i && _friends[f]) {
                _friends[f]->setVisible(false);
            }
        }
    }
    auto film = base::make<shared::Film>();
    film->setPosition(static_cast<float>(i * 512), OFFSET_Y);
    // Both section names lead to the same handler, which tells first from second by _finished and
    // not by the name. It must, as the bright side plays "start" for both of its sections.
    film->onSectionEnd("start", [this, i](velbric::assets::VideoTexture&) { sectionEnded(i); });
    film->onSectionEnd("idle", [this, i](velbric::assets::VideoTexture&) { sectionEnded(i); });
    side(i).addNode(film);
    // From now on the side counts as having its film, which keeps a late end or stop of its lead
    // line from starting another.
    _films.at(at) = film;
    if (_pair.fadesFilm) {
        film->setAlpha(0);
        tween::to(film, kFilmFade, {.alpha = 1});
    }
    film->play(*(_data.*row.payoff)(), "start");
}

void TapPairScreen::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // Tells lines apart by comparing the audio itself, in a fixed order: a side's lead, the rooms'
    // hint, a thing's line, a film's cue and the pair's solved line. Both finished and stopped
    // matter for the first two, and only finished for the rest.
    const bool finished = event.type() == velbric::assets::AudioEvent::FINISH;
    const bool stopped = event.type() == velbric::assets::AudioEvent::STOP;
    for (int i : {0, 1}) {
        const auto at = static_cast<std::size_t>(i);
        const auto& row = _pair.sides.at(at);
        if (row.lead == nullptr || event.audio() != (_data.*row.lead)().get() || !_solving.at(at) || _films.at(at)) {
            continue;
        }
        if (finished) {
            startFilm(i);
        } else if (stopped) {
            // Cut by a tap or a hint, the side still pays off. Leaving the screen stops the line
            // too, and then drops the screen before this comes.
            _delays.after(0, [this, i] {
                // Asked again when the delay runs, since the film may have been started in the
                // meantime.
                if (!_films.at(static_cast<std::size_t>(i))) {
                    startFilm(i);
                }
            });
        }
        return;
    }
    if (_ladder && event.audio() == (_data.*_pair.instructions)().get()) {
        // The hint has now used up this line. If it was heard to its end, the hot spots go and the
        // second step follows 10 s later; the timer is kept in _idle, so a touch still cancels it.
        _ladder = false;  // Cut, the hint climbs no further.
        if (finished) {
            hideHotSpots();
            _idle = _delays.after(kHintPause, [this] { useIdle2(); });
        }
        return;
    }
    if (!finished) {
        return;  // A line stopped from outside moves nothing else on.
    }
    for (const TapThing& t : _pair.things) {
        if (t.then != nullptr &&
            (event.audio() == (_data.*t.line)().get() || event.audio() == (_data.*t.lineSpn)().get())) {
            (_data.*t.then)()->play();
            // Both languages of a line lead to the same follow-up, so the sentence comes after
            // whichever was spoken.
            return;
        }
    }
    for (const auto& row : _pair.sides) {
        for (const auto& c : row.withFilm) {
            if (c.then != nullptr && event.audio() == (_data.*c.audio)().get()) {
                (_data.*c.then)()->play();
                return;
            }
        }
    }
    if (event.audio() == (_data.*_pair.solved)().get()) {
        // The explanation runs in the activity and can outlast this screen if another pair is
        // chosen, so its end reaches the screen only through a weak reference.
        base::Weak<TapPairScreen> self(this);
        _activity.finishExplication((_data.*_pair.sides[0].closingWord)(), (_data.*_pair.sides[1].closingWord)(),
                                    [self] {
                                        if (self.alive() && !self.peek()->disposed()) {
                                            self.peek()->finishFunction();
                                        }
                                    });
    }
}

void TapPairScreen::cutFilm(int i)
{
    const auto at = static_cast<std::size_t>(i);
    if (!_films.at(at)) {
        return;
    }
    // The other side's film is stopped; the section it was in counts as ended, and so does the
    // second one it no longer plays.
    if (!_finished.at(at)) {
        // A film still in its first section needs two calls: one that finishes the side and opens
        // its area, and the one below that puts the picture in place and removes the film. A film
        // already in its second section needs only the latter.
        sectionEnded(i, true);
    }
    sectionEnded(i, true);
}

void TapPairScreen::sectionEnded(int i, bool cut)
{
    const auto at = static_cast<std::size_t>(i);
    auto& film = _films.at(at);
    if (!film) {
        // The film may already have been cut and removed when its section's end is reported.
        return;
    }
    const auto& row = _pair.sides.at(at);
    if (!_finished.at(at)) {  // The first section is over.
        // Set before the test for both sides below, which must see this side as finished. It also
        // makes the next call for this side take the second half of the method.
        _finished.at(at) = true;
        _solving.at(at) = false;
        area(i).setVisible(true);
        for (int k = 0; k < area(i).nodeCount(); ++k) {
            // The area's pictures take over from the objects as things to tap, but here a tap only
            // speaks. They get their listener now, when the area is first shown.
            area(i).getNodeAt(k).setTouchListener(this);
        }
        auto& help = *_activity.commonLayout()->help();
        if (_finished[0] && _finished[1]) {
            help.setVisible(false);
            // Comes 3 s after the second side's first section, while its second one is still
            // playing. The end of this line is what leads to the closing words.
            _delays.after(kSolvedAfter, [this, line = _pair.solved] {
                auto solved = (_data.*line)();
                solved->setListener(this);
                solved->play();
            });
        } else if (!cut) {  // A cut film's side waits for the other's payoff.
            help.setTouchable(true);
            _screen->setTouchable(true);
            resetIdleTimer();
        }
        if (!cut) {
            cue(row.withSecond);
            // The same film goes on with its next section, so there is no gap in the picture; its
            // end brings the second call of this method.
            film->play(*(_data.*row.payoff)(), std::string(row.second));
        }
        return;
    }
    if (_balloon && i == 0) {
        // The balloon, light with its empty loads, floats away from the ground for good.
        _balloon->land();
    } else {
        // The second section is over: the side's looping picture takes the film's place, alone
        // but in the rooms, whose things stay lit.
        for (int k = 1; k < side(i).nodeCount() && !_pair.lit; ++k) {
            Node& other = side(i).getNodeAt(k);
            if (&other != film.get()) {
                other.setAlpha(0);
                other.setTouchable(false);
            }
        }
        Node& payoff = side(i).getNodeAt(0);
        payoff.setVisible(true);
        loop(payoff, -1);
    }
    if (cut) {
        // A cut comes from cutFilm and not from the film itself, so it can go at once, before the
        // other side's film is added.
        film->stop();
        side(i).removeNode(*film, true);
        film = nullptr;
        return;
    }
    // This call was made by the film's own section callback, so the film is let go in a later step
    // and not while it is still at work. The entry is checked again, since a cut may have emptied
    // it by then.
    _delays.after(0, [this, i] {
        if (auto& done = _films.at(static_cast<std::size_t>(i))) {
            done->stop();
            side(i).removeNode(*done, true);
            done = nullptr;
        }
    });
}

void TapPairScreen::finishFunction()
{
    auto& help = *_activity.commonLayout()->help();
    help.setVisible(false);
    // Play is over for this pair, so the help button no longer reports here. The screen stays open
    // for taps on the two areas, each of which starts the last 20 s again.
    help.setActionListener(nullptr);
    _screen->setTouchable(true);
    _closed = true;
    resetIdleTimer();
}

void TapPairScreen::finishActivity()
{
    // Reached only after the long idle wait with both sides finished; from here the base class
    // plays the ending and brings back the index.
    finish(_activity);
}

void TapPairScreen::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    for (std::size_t f = 0; f < _friends.size(); ++f) {
        // One listener serves all the friends, so the sequence in the event tells which of them is
        // done.
        if (_friends[f] && _friends[f]->sequence() == event.sequence()) {
            _friends[f]->setState(_pair.friends[f].rest);
        }
    }
    if (_pair.lit) {
        // Drakko's nod or shake is over: he rests, lit as his room stands.
        auto drakko = base::cast<velbric::ui::SequenceNode>(_screen->getNodeById("drakko"));
        const std::int32_t state = event.sequence() != nullptr ? event.sequence()->stateIndex() : -1;
        // Only a nod, below 5, or a shake, from 10 up, is followed by a rest; the end of a rest
        // itself is left alone. The remainder keeps the light: a shake in state 13 gives 13 % 5 =
        // 3 and so state 5 + 3 = 8, the rest at the same level.
        if (drakko && drakko->sequence() == event.sequence() && (state < kDrakkoGroup || state >= 2 * kDrakkoGroup)) {
            drakko->setState(kDrakkoGroup + state % kDrakkoGroup, -1);
        }
    }
}

}  // namespace units::unit6::activity
