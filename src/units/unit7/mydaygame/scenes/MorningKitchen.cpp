/*
 * Describes the morning kitchen as data and leaves the oven's double spot to OvenTurns. The
 * constructor gathers the media, pieces, selection, drag and exploration and moves them into
 * config(). The oven is listed twice with the same mask and glow, so something has to settle which
 * of the two is on: load() sets the first turn, and onSectionEnd() reports finished sections so
 * that the turn can change. Both overrides also call the base, load() before the oven step and
 * onSectionEnd() after it.
 */
#include "units/unit7/mydaygame/scenes/MorningKitchen.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "units/unit7/mydaygame/scenes/OvenTurns.h"

namespace units::unit7::mydaygame::scenes {

MorningKitchen::MorningKitchen(MyDayGame& game) : MyDayScene(game, 3)
{
    auto& d = game.data();
    // Unlike the bedroom, this room names an entrance section, entrada, to go with its room sound.
    data::Media media{.video = d.video_morning_kitchen(),
                      .videoOpen = "idle_caida",
                      .audioOpen = d.audio_vo_m_k_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_kitchen(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_m_k_end(),
                      .audioEndTimeout = d.audio_vo_m_k_end_to(),
                      .screenshot = d.animation_morning_kitchen_trans_sprites_video(),
                      .screenshot2 = d.animation_morning_kitchen_trans_sprites_video_trimmed()};
    // Six pieces belong here and thirteen may intrude, taken from the classroom, the yard, the
    // bathroom and the bedroom. No kitchen piece may join the second list, since it would pass for
    // one of the room's own.
    auto furnitures = createFurnitures(
        {d.animation_morning_kitchen_encimera_rgba(), d.animation_morning_kitchen_horno_rgba(),
         d.animation_morning_kitchen_nevera_rgba(), d.animation_morning_kitchen_reloj_rgba(),
         d.animation_morning_kitchen_mesa_rgba(), d.animation_morning_kitchen_sillas_rgba()},
        {d.animation_afternoon_classroom_caja_y_juguetes_rgba(), d.animation_afternoon_classroom_libreria_rgba(),
         d.animation_afternoon_classroom_libreria_pared_rgba(),
         d.animation_afternoon_classroom_pizarra_con_rotuladores_rgba(), d.animation_afternoon_classroom_pizarra_rgba(),
         d.animation_afternoon_yard_balancin_rgba(), d.animation_afternoon_yard_caja_arena_con_pala_y_cubo_rgba(),
         d.animation_afternoon_yard_pack_columpio_y_tobogan_rgba(), d.animation_morning_bathroom_lavabo_rgba(),
         d.animation_morning_bathroom_wc_rgba(), d.animation_morning_bathroom_banera_rgba(),
         d.animation_morning_bedroom_mesilla_rgba(), d.animation_morning_bedroom_mippo_cama_rgba()});
    // The bowl is the right answer here, though the bedroom and both bathrooms list it as a wrong
    // one. Their distractors can't be copied over for that reason. The salad bowl among these five
    // is a different picture.
    std::vector<data::Selection> selections{data::Selection{
        .audioIntro = d.audio_vo_m_k_q1(),
        .videoIdle = "idle_1",
        .videoCorrect = "cereal_bowl",
        .videoFail = "error",
        .audioTimeout1 = d.audio_vo_m_k_q1_to(),
        .audioTimeout2 = d.audio_vo_m_k_q1_to2(),
        .item = createSelectionItem(d.animation_dock_box_bol(), {440, 460}),
        .distractors = createSelectionItemDistractors({d.animation_dock_box_bowl_of_salad(),
                                                       d.animation_dock_box_tenedor(), d.animation_dock_box_3_platos(),
                                                       d.animation_dock_box_taza(), d.animation_dock_box_lunchbox()})}};
    // The target is the table's glow, the same one the table's spot uses in the exploration, so a
    // change to that picture touches both.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_m_k_q2(),
                                             .videoIdle = "idle_nevera",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "beber_zumo",
                                             .audioTimeout1 = d.audio_vo_m_k_q2_to(),
                                             .audioTimeout2 = d.audio_vo_m_k_q2_to2(),
                                             .mask = d.animation_morning_kitchen_juice_rgba(),
                                             .glow = d.animation_morning_kitchen_juice_glow(),
                                             .ghost = d.animation_morning_kitchen_juice_rgba(),
                                             .centerGhost = false,
                                             .targets = {d.animation_morning_kitchen_mesa_ex_mo_glow()}}};
    // The ten spots cover nine things, because the oven comes twice and its entries differ only in
    // the section, kOut or kIn. With both on at once, one touch would fit two spots. The chairs
    // fell as a single picture but have three masks here, so that the left, right and middle one
    // can each play a section of their own.
    data::Exploration exploration{
        .video = "idle_1",
        .audio = d.audio_vo_m_k_ex(),
        .items =
            {{nullptr, d.animation_morning_kitchen_horno_rgba(), d.animation_morning_kitchen_horno_glow(),
              OvenTurns::kOut},
             {nullptr, d.animation_morning_kitchen_horno_rgba(), d.animation_morning_kitchen_horno_glow(),
              OvenTurns::kIn},
             {nullptr, d.animation_morning_kitchen_encimera_rgba(), d.animation_morning_kitchen_encimera_ex_mo_glow(),
              "goteo"},
             {nullptr, d.animation_morning_kitchen_nevera_rgba(), d.animation_morning_kitchen_nevera_glow(), "nevera"},
             {nullptr, d.animation_morning_kitchen_reloj_rgba(), d.animation_morning_kitchen_reloj_glow(), "reloj"},
             {nullptr, d.animation_morning_kitchen_silla_izq_mask(), d.animation_morning_kitchen_silla_izqu_glow(),
              "silla_drakko_1"},
             {nullptr, d.animation_morning_kitchen_silla_der_mask(), d.animation_morning_kitchen_silla_der_glow(),
              "silla_derecha"},
             {nullptr, d.animation_morning_kitchen_silla_centro_mask(), d.animation_morning_kitchen_silla_centro_glow(),
              "silla_central"},
             {nullptr, d.animation_morning_kitchen_mesa_rgba(), d.animation_morning_kitchen_mesa_ex_mo_glow(), "mesa"},
             {nullptr, d.animation_morning_kitchen_ventana_mask(), d.animation_morning_kitchen_ventana_glow(),
              "ventana"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_morning_kitchen_mochila_rgba(),
                  .glow = d.animation_morning_kitchen_mochila_glow(),
                  .ghost = d.animation_morning_kitchen_mochila_rgba(),
                  .centerGhost = false,
                  .target = d.animation_morning_kitchen_mippo_glow()}}};
    // The five locals are empty shells after this call and must not be used again.
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

void MorningKitchen::load()
{
    MyDayScene::load();
    // This follows the base's load() so that the oven is set on a scene already loaded. The
    // argument is fixed, so a later load starts from the same turn, whichever one was left before.
    OvenTurns::show(*this, true);
}

// Passes on whatever section has ended, not just the oven's two, and leaves it to OvenTurns to
// tell them apart by name.
void MorningKitchen::onSectionEnd(const std::string& section)
{
    // The oven goes first, so its turn is dealt with before the base reacts to the end of the
    // section.
    OvenTurns::ended(*this, section);
    MyDayScene::onSectionEnd(section);
}

}  // namespace units::unit7::mydaygame::scenes
