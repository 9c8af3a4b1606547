/*
 * Describes the morning bathroom as data and adds the bubbles that come up while something is
 * dragged over its target. The constructor builds five local values, from the media to the
 * exploration, and hands them to config() for the base class to play. The two bubble pictures are
 * no part of that data, so load(), readAhead() and unload() look after them beside the base's own
 * work. onDragOverTarget() draws on those pictures, and _bubbleTime remembers the last bubble so
 * that the rate stays limited.
 */
#include "units/unit7/mydaygame/scenes/MorningBathroom.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit7::mydaygame::scenes {

using velbric::math::MathUtil;

namespace {
// At 0.85 a bubble still lets a little of the picture behind it show through.
constexpr float kBubbleAlpha = 0.85F;
}  // namespace

MorningBathroom::MorningBathroom(MyDayGame& game) : MyDayScene(game, 2)
{
    auto& d = game.data();
    // The video fields name sections of the one video given first, while the audio fields are
    // references from the game's data. A section name is a bare string, so a misspelt one still
    // compiles.
    data::Media media{.video = d.video_morning_bathroom(),
                      .videoOpen = "idle_caida",
                      .audioOpen = d.audio_vo_m_br_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_bathroom(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_m_br_end(),
                      .audioEndTimeout = d.audio_vo_m_br_end(),  // the one closing line, twice
                      .screenshot = d.animation_morning_bathroom_trans_sprites_video(),
                      .screenshot2 = d.animation_morning_bathroom_trans_sprites_video_trimmed()};
    // The first list holds the room's own eight pieces, the second the eleven that may intrude.
    // Those come from the classroom, the yard, the bedroom and the kitchen: a bathroom piece among
    // them would look right in this room.
    auto furnitures = createFurnitures(
        {d.animation_morning_bathroom_lavabo_rgba(), d.animation_morning_bathroom_toallero_rgba(),
         d.animation_morning_bathroom_espejo_rgba(), d.animation_morning_bathroom_reloj_rgba(),
         d.animation_morning_bathroom_taburete_rgba(), d.animation_morning_bathroom_wc_rgba(),
         d.animation_morning_bathroom_alfombra_rgba(), d.animation_morning_bathroom_banera_rgba()},
        {d.animation_afternoon_classroom_caja_y_juguetes_rgba(), d.animation_afternoon_classroom_libreria_rgba(),
         d.animation_afternoon_classroom_pizarra_con_rotuladores_rgba(), d.animation_afternoon_yard_balancin_rgba(),
         d.animation_afternoon_yard_caja_arena_con_pala_y_cubo_rgba(), d.animation_morning_bedroom_mesilla_rgba(),
         d.animation_morning_bedroom_armario_rgba(), d.animation_morning_bedroom_mippo_cama_rgba(),
         d.animation_morning_kitchen_encimera_rgba(), d.animation_morning_kitchen_horno_rgba(),
         d.animation_morning_kitchen_nevera_rgba()});
    // One list serves both questions, so the toothbrush and the toothpaste must both stay out of
    // it, or a right answer would also be offered as a wrong one.
    const std::vector<data::AnimationRef> wrong{d.animation_dock_box_bol(), d.animation_dock_box_cuerda(),
                                                d.animation_dock_box_3_platos(), d.animation_dock_box_alfombra(),
                                                d.animation_dock_box_lunchbox()};
    // The entries keep step with the video: the toothbrush uses idle_1 and error_1, the toothpaste
    // idle_2 and error_2. Both things share the point {305, 455}, so a change to one position
    // usually means the other too.
    std::vector<data::Selection> selections{
        data::Selection{.audioIntro = d.audio_vo_m_br_q1(),
                        .videoIdle = "idle_1",
                        .videoCorrect = "cepillo",
                        .videoFail = "error_1",
                        .audioTimeout1 = d.audio_vo_m_br_q1_to(),
                        .audioTimeout2 = d.audio_vo_m_br_q1_to2(),
                        .item = createSelectionItem(d.animation_dock_box_cepillo_de_dientes(), {305, 455}),
                        .distractors = createSelectionItemDistractors(wrong)},
        data::Selection{.audioIntro = d.audio_vo_m_br_q2(),
                        .videoIdle = "idle_2",
                        .videoCorrect = "pasta_de_dientes",
                        .videoFail = "error_2",
                        .audioTimeout1 = d.audio_vo_m_br_q2_to(),
                        .audioTimeout2 = d.audio_vo_m_br_q2_to2(),
                        .item = createSelectionItem(d.animation_dock_box_pasta_de_dientes(), {305, 455}),
                        .distractors = createSelectionItemDistractors(wrong)}};
    // This drag fills videoLoop, which the bedroom and the kitchen leave as nullopt: enjabonarse
    // goes with the rubbing and agua_manos with success.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_m_br_q3(),
                                             .videoIdle = "idle_3",
                                             .videoLoop = "enjabonarse",
                                             .videoCorrect = "agua_manos",
                                             .audioTimeout1 = d.audio_vo_m_br_q3_to(),
                                             .audioTimeout2 = d.audio_vo_m_br_q3_to2(),
                                             .mask = d.animation_morning_bathroom_jabon_rgba(),
                                             .glow = d.animation_morning_bathroom_jabon_glow(),
                                             .ghost = d.animation_morning_bathroom_jabon_rgba(),
                                             .centerGhost = false,
                                             .targets = {d.animation_morning_bathroom_mippo_glow()}}};
    // Each spot is given by position: a null, the touch mask, the glow and the video section. Six
    // spots reuse the picture of the piece that fell; the stool has a separate mask, and so has
    // the window, which is no falling piece. The end names a ghost and a target because the towel
    // is dragged, not tapped.
    data::Exploration exploration{
        .video = "idle_3",
        .audio = d.audio_vo_m_br_ex(),
        .items = {{nullptr, d.animation_morning_bathroom_banera_rgba(), d.animation_morning_bathroom_banera_glow(),
                   "banera"},
                  {nullptr, d.animation_morning_bathroom_lavabo_rgba(),
                   d.animation_morning_bathroom_lavabo_con_cepillo_y_pasta_glow(), "agua_cabeza"},
                  {nullptr, d.animation_morning_bathroom_espejo_rgba(), d.animation_morning_bathroom_espejo_glow(),
                   "espejo"},
                  {nullptr, d.animation_morning_bathroom_reloj_rgba(), d.animation_morning_bathroom_reloj_glow(),
                   "reloj"},
                  {nullptr, d.animation_morning_bathroom_taburete_mask(),
                   d.animation_morning_bathroom_taburete_ex_mo_glow(), "taburete"},
                  {nullptr, d.animation_morning_bathroom_ventana_mask(), d.animation_morning_bathroom_ventana_glow(),
                   "ventana"},
                  {nullptr, d.animation_morning_bathroom_alfombra_rgba(), d.animation_morning_bathroom_alfombra_glow(),
                   "alfombrilla"},
                  {nullptr, d.animation_morning_bathroom_wc_rgba(), d.animation_morning_bathroom_wc_ex_mo_glow(),
                   "tapa_wc"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_morning_bathroom_toalla_rgba(),
                  .glow = d.animation_morning_bathroom_towell_glow(),
                  .ghost = d.animation_morning_bathroom_toalla_rgba(),
                  .centerGhost = false,
                  .target = d.animation_morning_bathroom_mippo_glow()}}};
    // These moves spend the locals, so anything that reads or changes them has to come before this
    // line.
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

// Loads the two bubble pictures after the base's resources, since config() was not given them.
// Either may be picked for a bubble, so both have to be loaded.
void MorningBathroom::load()
{
    MyDayScene::load();
    data().animation__01()->loadResources();
    data().animation__02()->loadResources();
}

// Covers the same two pictures as load() and unload(). A third bubble picture would have to be
// added in all three methods.
void MorningBathroom::readAhead() const
{
    MyDayScene::readAhead();
    data::manage(data().animation__01(), data::Use::ReadAhead);
    data::manage(data().animation__02(), data::Use::ReadAhead);
}

// Gives back the pictures that load() took, one for one, so that the calls stay balanced.
void MorningBathroom::unload()
{
    MyDayScene::unload();
    data().animation__01()->unloadResources();
    data().animation__02()->unloadResources();
}

// Adds at most one bubble per call and does not call the base's version. With a gap of 0.1 s and a
// life of 2 s, about twenty bubbles can be on the layer at once, however fast the calls come.
void MorningBathroom::onDragOverTarget(int x, int y)
{
    const double now = velbric::core::Game::instance()->time();
    // A bubble made at 12.00 s turns away a call at 12.06 s and lets one at 12.15 s through. As
    // _bubbleTime starts at 0, the first call passes once the game's clock is beyond 0.1 s.
    if (now - _bubbleTime <= kBubbleGap) {
        return;
    }
    // A finger outside the bands puts its bubble anywhere within them: replaced, not clamped.
    if (x < kBubbleLeft || x > kBubbleRight) {
        // Each axis is judged alone: a finger at (600, 300) gets a new x between 280 and 450 but
        // keeps y at 300. Clamping would line such bubbles up along the edge of the band.
        x = MathUtil::random(kBubbleLeft, kBubbleRight);
    }
    if (y < kBubbleTop || y > kBubbleBottom) {
        y = MathUtil::random(kBubbleTop, kBubbleBottom);
    }
    // The script below captures a raw pointer, because an owning one kept in the bubble's own
    // animator would make the bubble hold itself alive.
    auto bubble = base::make<velbric::ui::AnimationNode>(MathUtil::random(0, 1) == 0 ? data().animation__01()
                                                                                     : data().animation__02());
    // Bubbles appear around the finger, so they must not take the touches that steer the drag.
    bubble->setTouchable(false);
    bubble->setPosition(static_cast<float>(x), static_cast<float>(y));
    const auto s = static_cast<float>(MathUtil::randomNumber(0.8, 1.2));
    bubble->setScaleY(s);
    // One draw sets the size on both axes and the sign only mirrors it: s = 1.1 gives (1.1, 1.1)
    // or (-1.1, 1.1), so no bubble is stretched.
    bubble->setScaleX(MathUtil::random(0, 1) == 0 ? s : -s);
    bubble->play(0);
    bubble->setAlpha(kBubbleAlpha);
    // It goes on a later step: a node never leaves inside its own animator's script.
    bubble->animator()
        .addScript(kBubbleLife, bubble.get(),
                   [this, node = bubble.get()] { _delays.after(0, node, [node] { node->removeFromParent(true); }); })
        .play();
    dragLayer().addNode(bubble);
    // The time is noted only when a bubble was added, so calls turned away do not put off the next
    // one.
    _bubbleTime = now;
}

}  // namespace units::unit7::mydaygame::scenes
