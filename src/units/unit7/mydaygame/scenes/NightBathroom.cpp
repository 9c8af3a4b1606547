/*
 * Describes the night bathroom as data and adds a bathtub that can be pressed during the two
 * drags. The constructor moves its five values into config(), as the other rooms do. On entering
 * the drag state, setState() lays an unseen tub node on the drag layer; onTouchEvent() keeps
 * _pressed in step with the finger on it and starts the press section. onSectionEnd() then reads
 * _pressed to choose between playing that section again and going back to the idle one. It also
 * links the toothbrush's question straight to the toothpaste's.
 */
#include "units/unit7/mydaygame/scenes/NightBathroom.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "velbric/core/TouchEvent.h"

namespace units::unit7::mydaygame::scenes {

NightBathroom::NightBathroom(MyDayGame& game) : MyDayScene(game, 2)
{
    auto& d = game.data();
    data::Media media{.video = d.video_night_bathroom(),
                      .videoOpen = "idle_caida",
                      .audioOpen = d.audio_vo_n_br_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_bathroom(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_n_br_end(),
                      .audioEndTimeout = d.audio_vo_n_br_end_to(),
                      .screenshot = d.animation_night_bathroom_trans_sprites_video(),
                      .screenshot2 = d.animation_night_bathroom_trans_sprites_video_trimmed()};
    // The room's eight pieces are night pictures, while the eleven intruders are the same ones the
    // morning bathroom uses. The sink falls without brush or toothpaste, as those are what the two
    // questions ask for.
    auto furnitures = createFurnitures(
        {d.animation_night_bathroom_lavabo_sin_cepillo_ni_pasta_rgba(),
         d.animation_night_bathroom_toallero_con_toalla_rgba(), d.animation_night_bathroom_espejo_rgba(),
         d.animation_night_bathroom_reloj_rgba(), d.animation_night_bathroom_taburete_rgba(),
         d.animation_night_bathroom_wc_rgba(), d.animation_night_bathroom_alfombra_rgba(),
         d.animation_night_bathroom_banera_rgba()},
        {d.animation_afternoon_classroom_caja_y_juguetes_rgba(), d.animation_afternoon_classroom_libreria_rgba(),
         d.animation_afternoon_classroom_pizarra_con_rotuladores_rgba(), d.animation_afternoon_yard_balancin_rgba(),
         d.animation_afternoon_yard_caja_arena_con_pala_y_cubo_rgba(), d.animation_morning_bedroom_mesilla_rgba(),
         d.animation_morning_bedroom_armario_rgba(), d.animation_morning_bedroom_mippo_cama_rgba(),
         d.animation_morning_kitchen_encimera_rgba(), d.animation_morning_kitchen_horno_rgba(),
         d.animation_morning_kitchen_nevera_rgba()});
    std::vector<data::AnimationRef> wrong{d.animation_dock_box_bol(), d.animation_dock_box_cuerda(),
                                          d.animation_dock_box_3_platos(), d.animation_dock_box_alfombra(),
                                          d.animation_dock_box_lunchbox()};
    // The first question's distractors are made while the list has five things; the alarm clock
    // joins afterwards, so the second question draws on six. Swapping these two lines would give
    // both questions all six.
    auto wrongFirst = createSelectionItemDistractors(wrong);
    wrong.push_back(d.animation_dock_box_despertador());
    // The first entry's videoCorrect, moja_cepillo, is also tested by name in onSectionEnd(), so
    // the two strings have to change together.
    std::vector<data::Selection> selections{
        data::Selection{.audioIntro = d.audio_vo_n_br_q1(),
                        .videoIdle = "idle_1",
                        .videoCorrect = "moja_cepillo",
                        .videoFail = "error_1",
                        .audioTimeout1 = d.audio_vo_n_br_q1_to(),
                        .audioTimeout2 = d.audio_vo_n_br_q1_to2(),
                        .item = createSelectionItem(d.animation_dock_box_cepillo_de_dientes(), {305, 455}),
                        .distractors = std::move(wrongFirst)},
        data::Selection{.audioIntro = d.audio_vo_n_br_q2(),
                        .videoIdle = "idle_2",
                        .videoCorrect = "cepillarse",
                        .videoFail = "error_2",
                        .audioTimeout1 = d.audio_vo_n_br_q2_to(),
                        .audioTimeout2 = d.audio_vo_n_br_q2_to2(),
                        .item = createSelectionItem(d.animation_dock_box_pasta_de_dientes(), {305, 455}),
                        .distractors = createSelectionItemDistractors(wrong)}};
    // The order matters beyond this list: setState() takes index 0 to be Mippo going into the tub
    // and gives any other index the tub with him in it. The sections idle_3 and idle_4 are also
    // named in onSectionEnd(), which returns to them after a press.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_n_br_q3(),
                                             .videoIdle = "idle_3",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "mippo_a_banera",
                                             .audioTimeout1 = d.audio_vo_n_br_q3_to(),
                                             .audioTimeout2 = d.audio_vo_n_br_q3_to2(),
                                             .mask = d.animation_night_bathroom_mippo_rgba(),
                                             .glow = d.animation_night_bathroom_mippo_glow(),
                                             .ghost = d.animation_night_bathroom_mippo_rgba(),
                                             .centerGhost = false,
                                             .targets = {d.animation_night_bathroom_banera_glow()}},
                                  data::Drag{.audioIntro = d.audio_vo_n_br_q4(),
                                             .videoIdle = "idle_4",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "bommi_seca_mippo",
                                             .audioTimeout1 = d.audio_vo_n_br_q4_to(),
                                             .audioTimeout2 = d.audio_vo_n_br_q4_to2(),
                                             .mask = d.animation_night_bathroom_bommi_mask(),
                                             .glow = d.animation_night_bathroom_bommi_glow(),
                                             .ghost = d.animation_night_bathroom_bommi_mask(),
                                             .centerGhost = false,
                                             .targets = {}}};
    // The sink's mask is the bare picture that fell, but its glow is the one with brush and
    // toothpaste. The stool and the window have masks of their own, and the towel is the end, so
    // it is not among the eight spots.
    data::Exploration exploration{
        .video = "idle_3",
        .audio = d.audio_vo_n_br_ex(),
        .items = {{nullptr, d.animation_night_bathroom_banera_rgba(), d.animation_night_bathroom_banera_glow(),
                   "banera_con_bommi_y_tamsel"},
                  {nullptr, d.animation_night_bathroom_lavabo_sin_cepillo_ni_pasta_rgba(),
                   d.animation_night_bathroom_lavabo_con_cepillo_y_pasta_glow(), "lavar_cara"},
                  {nullptr, d.animation_night_bathroom_espejo_rgba(), d.animation_night_bathroom_espejo_glow(),
                   "espejo"},
                  {nullptr, d.animation_night_bathroom_reloj_rgba(), d.animation_night_bathroom_reloj_glow(), "reloj"},
                  {nullptr, d.animation_night_bathroom_taburete_mask(),
                   d.animation_night_bathroom_taburete_ex_mo_glow(), "taburete"},
                  {nullptr, d.animation_night_bathroom_ventana_mask(), d.animation_night_bathroom_ventana_glow(),
                   "ventana"},
                  {nullptr, d.animation_night_bathroom_alfombra_rgba(), d.animation_night_bathroom_alfombra_glow(),
                   "alfombra"},
                  {nullptr, d.animation_night_bathroom_wc_rgba(), d.animation_night_bathroom_wc_ex_mo_glow(), "wc"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_night_bathroom_toalla_rgba(),
                  .glow = d.animation_night_bathroom_toalla_glow(),
                  .ghost = d.animation_night_bathroom_toalla_rgba(),
                  .centerGhost = false,
                  .target = d.animation_night_bathroom_mippo_glow()}}};
    // Nothing may read the five locals after this, as their contents have been moved out.
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

// Runs the base's change of state first, then adds the tub if the new state is Drag. Each entry
// into Drag makes a new node, so the identity test in onTouchEvent() no longer matches the tub of
// an earlier drag.
void NightBathroom::setState(State state)
{
    MyDayScene::setState(state);
    if (state != State::Drag) {
        return;
    }
    // The bathtub's own touch area, unseen, over the drag's thing and targets; it leaves with the
    // drag layer when the drag ends.
    _banera =
        base::make<velbric::ui::AnimationNode>(_dragIndex == 0 ? data().animation_night_bathroom_banera_rgba()
                                                               : data().animation_night_bathroom_banera_y_mippo_mask());
    _banera->setAlpha(0);
    // The scene itself listens to the tub, so these touches arrive in onTouchEvent() along with
    // the others it handles.
    _banera->setTouchListener(static_cast<velbric::core::Node*>(this));
    dragLayer().addNode(_banera);
    // A new drag starts unpressed. A press left over from the last one would otherwise keep the
    // press section repeating with no finger down.
    _pressed = false;
}

// Lets the base see every touch, then deals with those on the current tub during a drag. The null
// test covers the time before the first tub is made.
void NightBathroom::onTouchEvent(velbric::core::TouchEvent& event)
{
    MyDayScene::onTouchEvent(event);
    if (state() != State::Drag || !_banera || event.node() != _banera.get()) {
        return;
    }
    const auto& touch = event.touch();
    // This stands after the base's call, so it has the last word over any wait set there. It also
    // runs for moves, and when the touch ends the 0 below replaces it.
    _timeout = -1;  // no prompt while the tub is held
    if (touch.isBegan()) {
        _pressed = true;
        // A second press while the section is still playing does not restart it. Press, let go and
        // press again within one run: it plays to its end, finds _pressed true and is played once
        // more.
        if (currentSection() != pressSection()) {
            playVideoSection(pressSection());
        }
    } else if (touch.isEnded()) {
        _pressed = false;
        _timeout = 0;  // the wait starts again when the press ends
    }
}

// Three section names are handled here and return early, so the base never hears of their end; the
// others go on to it.
void NightBathroom::onSectionEnd(const std::string& section)
{
    if (section == "moja_cepillo") {
        nextSelection();  // the toothpaste's question follows at once
        return;
    }
    if (section == "burbujas" || section == "salpica") {
        // The finger is checked only when a section ends, so letting go halfway lets the splash
        // finish before the idle section returns.
        if (_pressed) {
            playVideoSection(section);
        } else {
            // Each press section goes back to the idle of its own drag: burbujas to idle_3 for the
            // first, salpica to idle_4 for the second.
            playVideoSection(section == "burbujas" ? "idle_3" : "idle_4", -1, true);
        }
        return;
    }
    MyDayScene::onSectionEnd(section);
}

}  // namespace units::unit7::mydaygame::scenes
