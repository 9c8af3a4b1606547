/*
 * Describes the morning bedroom as data: the video with its sounds, the falling pieces, one
 * selection, one drag and the spots to explore. All of it happens in the constructor, which fills
 * five local values from the game's data and moves them into config(). From then on the scene runs
 * on the base class's behaviour, as it overrides nothing.
 */
#include "units/unit7/mydaygame/scenes/MorningBedroom.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"

namespace units::unit7::mydaygame::scenes {

MorningBedroom::MorningBedroom(MyDayGame& game) : MyDayScene(game, 1)
{
    auto& d = game.data();
    // videoRoom is nullopt, so this room names no entrance section, although audioRoom is still
    // set. The closing line and its timeout are separate recordings, unlike in the morning
    // bathroom.
    data::Media media{.video = d.video_morning_bedroom(),
                      .videoOpen = "intro",
                      .audioOpen = d.audio_vo_m_bd_open(),
                      .videoRoom = std::nullopt,
                      .audioRoom = d.audio_mvo_bedroom(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_m_bd_end(),
                      .audioEndTimeout = d.audio_vo_m_bd_end_to(),
                      .screenshot = d.animation_morning_bedroom_trans_sprites_video(),
                      .screenshot2 = d.animation_morning_bedroom_trans_sprites_video_trimmed()};
    // The empty second list leaves nothing to intrude, so the five pieces are the whole fall.
    auto furnitures =
        createFurnitures({d.animation_morning_bedroom_alfombra_rba(), d.animation_morning_bedroom_armario_rgba(),
                          d.animation_morning_bedroom_mesilla_rgba(), d.animation_morning_bedroom_lampara_rgba(),
                          d.animation_morning_bedroom_mippo_cama_rgba()},
                         {});
    // With a single question there is a single error section, so its name carries no number. The
    // alarm clock is the right answer and must stay out of the distractors, which are the same
    // five things the morning bathroom uses.
    std::vector<data::Selection> selections{data::Selection{
        .audioIntro = d.audio_vo_m_bd_q1(),
        .videoIdle = "idle_1",
        .videoCorrect = "despertador_mippo",
        .videoFail = "error",
        .audioTimeout1 = d.audio_vo_m_bd_q1_to(),
        .audioTimeout2 = d.audio_vo_m_bd_q1_to2(),
        .item = createSelectionItem(d.animation_dock_box_despertador(), {865, 450}),
        .distractors = createSelectionItemDistractors({d.animation_dock_box_bol(), d.animation_dock_box_cuerda(),
                                                       d.animation_dock_box_3_platos(), d.animation_dock_box_alfombra(),
                                                       d.animation_dock_box_lunchbox()})}};
    // The shirt's picture serves as both mask and ghost, so the shape that is touched and the
    // shape that is dragged stay alike.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_m_bd_q2(),
                                             .videoIdle = "idle_2",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "vestirse",
                                             .audioTimeout1 = d.audio_vo_m_bd_q2_to(),
                                             .audioTimeout2 = d.audio_vo_m_bd_q2_to2(),
                                             .mask = d.animation_morning_bedroom_camiseta_rgba(),
                                             .glow = d.animation_morning_bedroom_camiseta_glow(),
                                             .ghost = d.animation_morning_bedroom_camiseta_rgba(),
                                             .centerGhost = false,
                                             .targets = {d.animation_morning_bedroom_mippo_glow()}}};
    // The lamp is left out of the four spots because it is the end. That end sets no ghost,
    // centerGhost or target, which keep their defaults: this is what tells a tap from the dragged
    // ends of the bathroom and the kitchen. The wardrobe reuses its falling picture, while the
    // other three spots have masks of their own.
    data::Exploration exploration{.video = "idle_3",
                                  .audio = d.audio_vo_m_bd_ex(),
                                  .items = {{nullptr, d.animation_morning_bedroom_ventana_mask(),
                                             d.animation_morning_bedroom_ventana_ex_mo_glow(), "ventana_con_pajarito"},
                                            {nullptr, d.animation_morning_bedroom_armario_rgba(),
                                             d.animation_morning_bedroom_armario_glow(), "armario"},
                                            {nullptr, d.animation_morning_bedroom_almohada_mask(),
                                             d.animation_morning_bedroom_almohada_glow(), "tamsel"},
                                            {nullptr, d.animation_morning_bedroom_despertador_mask(),
                                             d.animation_morning_bedroom_despertador_glow(), "despertador"}},
                                  .ends = {{.rgb = nullptr,
                                            .mask = d.animation_morning_bedroom_lampara_rgba(),
                                            .glow = d.animation_morning_bedroom_lampara_glow()}}};
    // config() takes over all five values and leaves the locals moved from, so it has to stay the
    // last step.
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

}  // namespace units::unit7::mydaygame::scenes
