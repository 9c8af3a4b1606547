/*
 * Assembles the records of one room and leaves the running of it to the base class. The
 * constructor takes film, pictures and lines from the game's data, pairs them with the names of
 * film sections, and hands the lot to `config` as its last step. The two questions are listed in
 * the order they are asked. Section names are plain strings, so a misspelt one still compiles.
 */
#include "units/unit7/mydaygame/scenes/AfternoonClassroom.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"

namespace units::unit7::mydaygame::scenes {

// The base constructor gets the level first because the body already depends on it: the helpers
// that build the falling order and cut the wrong things choose their numbers by level.
AfternoonClassroom::AfternoonClassroom(MyDayGame& game) : MyDayScene(game, 1)
{
    auto& d = game.data();
    // The named members have to keep the order in which Media declares them, or this does not
    // compile.
    data::Media media{.video = d.video_afternoon_classroom(),
                      .videoOpen = "idle_caida",
                      .audioOpen = d.audio_vo_a_c_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_classroom(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_a_c_end(),
                      .audioEndTimeout = d.audio_vo_a_c_end_to(),
                      .screenshot = d.animation_afternoon_classroom_trans_sprites_video(),
                      .screenshot2 = d.animation_afternoon_classroom_trans_sprites_video_trimmed()};
    // Intruders are placed between two real pieces, so ten pieces leave nine gaps; the empty
    // second list leaves nothing to put in them.
    auto furnitures = createFurnitures(
        {d.animation_afternoon_classroom_alfombra_rgba(), d.animation_afternoon_classroom_caja_y_juguetes_rgba(),
         d.animation_afternoon_classroom_cuadro_mundo_rgba(), d.animation_afternoon_classroom_cuadro_planetas_rgba(),
         d.animation_afternoon_classroom_libreria_rgba(), d.animation_afternoon_classroom_libreria_pared_rgba(),
         d.animation_afternoon_classroom_mesa_rgba(), d.animation_afternoon_classroom_pizarra_con_rotuladores_rgba(),
         d.animation_afternoon_classroom_pizarra_rgba(), d.animation_afternoon_classroom_reloj_rgba()},
        {});
    // Both questions wait in idle_1 and fail with error_1; their lines, correct section, right
    // thing and landing point differ. Each offers five wrong things, which level 1 cuts to 3, so
    // the cupboard gets four things with the right one. Neither list names the lunchbox or the
    // mat: a right thing listed there could turn up twice, or be refused in one question and
    // accepted in the other.
    std::vector<data::Selection> selections{
        data::Selection{.audioIntro = d.audio_vo_a_c_q1(),
                        .videoIdle = "idle_1",
                        .videoCorrect = "sandwich",
                        .videoFail = "error_1",
                        .audioTimeout1 = d.audio_vo_a_c_q1_to(),
                        .audioTimeout2 = d.audio_vo_a_c_q1_to2(),
                        .item = createSelectionItem(d.animation_dock_box_lunchbox(), {535, 455}),
                        .distractors = createSelectionItemDistractors(
                            {d.animation_dock_box_cuerda(), d.animation_dock_box_cepillo_de_dientes(),
                             d.animation_dock_box_pasta_de_dientes(), d.animation_dock_box_despertador(),
                             d.animation_dock_box_jabon()})},
        data::Selection{
            .audioIntro = d.audio_vo_a_c_q2(),
            .videoIdle = "idle_1",
            .videoCorrect = "naptime",
            .videoFail = "error_1",
            .audioTimeout1 = d.audio_vo_a_c_q2_to(),
            .audioTimeout2 = d.audio_vo_a_c_q2_to2(),
            .item = createSelectionItem(d.animation_dock_box_alfombra(), {955, 505}),
            .distractors = createSelectionItemDistractors(
                {d.animation_dock_box_bol(), d.animation_dock_box_cuerda(), d.animation_dock_box_cepillo_de_dientes(),
                 d.animation_dock_box_pasta_de_dientes(), d.animation_dock_box_jabon()})}};
    // The single target is what makes this a drag; with an empty list the thing would only be
    // tapped. The touch area is the mask of the shelves, while the picture that follows the finger
    // is the book. No loop section is given, so there is no rubbing over the target.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_a_c_q3(),
                                             .videoIdle = "idle_1",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "libro",
                                             .audioTimeout1 = d.audio_vo_a_c_q3_to(),
                                             .audioTimeout2 = d.audio_vo_a_c_q3_to2(),
                                             .mask = d.animation_afternoon_classroom_bookshelves_mask(),
                                             .glow = d.animation_afternoon_classroom_libreria_glow(),
                                             .ghost = d.animation_afternoon_classroom_libro_rgba(),
                                             .centerGhost = true,
                                             .targets = {d.animation_afternoon_classroom_mippo_glow()}}};
    // The spots are filled by position: picture, touch area, glow, section. The null picture means
    // that nothing is drawn over the film. The bookcase has no mask of its own and reuses its
    // falling picture as touch area, so that picture is reached through two records when the
    // room's resources are managed. The end object names no target, which makes it a tap.
    data::Exploration exploration{
        .video = "idle_4",
        .audio = d.audio_vo_a_c_ex(),
        .items = {{nullptr, d.animation_afternoon_classroom_ventana_mask(),
                   d.animation_afternoon_classroom_ventana_glow(), "ventana"},
                  {nullptr, d.animation_afternoon_classroom_pizarra_con_rotuladores_mask(),
                   d.animation_afternoon_classroom_pizarra_con_rotuladores_ex_mo_glow(), "cuadro"},
                  {nullptr, d.animation_afternoon_classroom_libreria_rgba(),
                   d.animation_afternoon_classroom_libreria_glow(), "estanteria"},
                  {nullptr, d.animation_afternoon_classroom_mesa_mask(),
                   d.animation_afternoon_classroom_mesa_ex_mo_glow(), "mesa"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_afternoon_classroom_caja_y_juguetes_rgba(),
                  .glow = d.animation_afternoon_classroom_caja_y_juguetes_glow()}}};
    // The records are moved, so the locals must not be read after this call. The last parameter
    // keeps its default, which puts the two questions before the drag.
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

}  // namespace units::unit7::mydaygame::scenes
