/*
 * Sets up a level 2 room with two cupboard questions and no drag, then leaves the running to the
 * base class. The constructor gathers film, pictures and lines from the game's data and passes
 * them to `config` at the end. Each question carries its own idle and failure sections, so these
 * have to move with it if the order changes. The intruders among the falling pieces are pictures
 * borrowed from other rooms.
 */
#include "units/unit7/mydaygame/scenes/AfternoonPlayground.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"

namespace units::unit7::mydaygame::scenes {

// Level 2 must reach the base before the body runs, as it decides how many intruders fall and how
// many wrong things are kept.
AfternoonPlayground::AfternoonPlayground(MyDayGame& game) : MyDayScene(game, 2)
{
    auto& d = game.data();
    data::Media media{.video = d.video_afternoon_yard(),
                      .videoOpen = "idle_caida",
                      .audioOpen = d.audio_vo_a_p_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_playground(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_a_p_end(),
                      .audioEndTimeout = d.audio_vo_a_p_end_to(),
                      .screenshot = d.animation_afternoon_yard_trans_sprites_video(),
                      .screenshot2 = d.animation_afternoon_yard_trans_sprites_video_trimmed()};
    // Three real pieces leave two gaps for intruders, and the eleven pictures of the second list
    // are the stock to fill them from. A piece of this room must not be put in that list, or the
    // child would be asked to tap away something that belongs here.
    auto furnitures = createFurnitures(
        {d.animation_afternoon_yard_balancin_rgba(), d.animation_afternoon_yard_caja_arena_con_pala_y_cubo_rgba(),
         d.animation_afternoon_yard_pack_columpio_y_tobogan_rgba()},
        {d.animation_afternoon_classroom_alfombra_rgba(), d.animation_afternoon_classroom_libreria_rgba(),
         d.animation_morning_bathroom_lavabo_rgba(), d.animation_morning_bathroom_wc_rgba(),
         d.animation_morning_bathroom_banera_rgba(), d.animation_morning_bedroom_mesilla_rgba(),
         d.animation_morning_bedroom_lampara_rgba(), d.animation_morning_bedroom_mippo_cama_rgba(),
         d.animation_morning_kitchen_encimera_rgba(), d.animation_morning_kitchen_horno_rgba(),
         d.animation_morning_kitchen_nevera_rgba()});
    // Both questions draw from this one list, and each draw makes its own random cut. Level 2
    // keeps 5 of the 6, so a question leaves out one thing, not necessarily the same one, and the
    // two share at least four. The rope and the ball are absent because each is the right answer
    // to a question.
    const std::vector<data::AnimationRef> wrong{d.animation_dock_box_bol(),
                                                d.animation_dock_box_cepillo_de_dientes(),
                                                d.animation_dock_box_pasta_de_dientes(),
                                                d.animation_dock_box_jabon(),
                                                d.animation_dock_box_taza(),
                                                d.animation_dock_box_despertador()};
    // The rope is asked for first, with the lines numbered 2; then the ball, with those numbered 1.
    std::vector<data::Selection> selections{
        data::Selection{.audioIntro = d.audio_vo_a_p_q2(),
                        .videoIdle = "idle_1",
                        .videoCorrect = "entra_cuerda",
                        .videoFail = "error_1",
                        .audioTimeout1 = d.audio_vo_a_p_q2_to(),
                        .audioTimeout2 = d.audio_vo_a_p_q2_to2(),
                        .item = createSelectionItem(d.animation_dock_box_cuerda(), {220, 640}),
                        .distractors = createSelectionItemDistractors(wrong)},
        data::Selection{.audioIntro = d.audio_vo_a_p_q1(),
                        .videoIdle = "idle_1b",
                        .videoCorrect = "entra_pelota",
                        .videoFail = "error_2",
                        .audioTimeout1 = d.audio_vo_a_p_q1_to(),
                        .audioTimeout2 = d.audio_vo_a_p_q1_to2(),
                        .item = createSelectionItem(d.animation_dock_box_balon(), {85, 630}),
                        .distractors = createSelectionItemDistractors(wrong)}};
    // The seesaw's falling picture serves again as its touch area, while the other two spots have
    // masks of their own. The end object sets neither ghost nor target, so a tap on it closes the
    // room.
    data::Exploration exploration{
        .video = "idle_2",
        .audio = d.audio_vo_a_p_ex(),
        .items = {{nullptr, d.animation_afternoon_yard_pala_mask(), d.animation_afternoon_yard_pala_glow(), "arena"},
                  {nullptr, d.animation_afternoon_yard_balancin_rgba(), d.animation_afternoon_yard_balancin_rgba_glow(),
                   "balancin"},
                  {nullptr, d.animation_afternoon_yard_playyard_part_mask(),
                   d.animation_afternoon_yard_playyard_part_glow(), "tobogan_accion"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_afternoon_yard_pelota_y_cuerda_mask(),
                  .glow = d.animation_afternoon_yard_pelota_y_cuerda_glow()}}};
    // The empty braces stand for the drags. With none to place, the default order of questions
    // before drags changes nothing here.
    config(std::move(media), std::move(furnitures), std::move(selections), {}, std::move(exploration));
}

}  // namespace units::unit7::mydaygame::scenes
