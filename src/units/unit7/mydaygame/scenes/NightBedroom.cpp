/*
 * Sets up the night bedroom from the game's data and changes the base scene's flow where this room
 * differs. The constructor hands its records to config, and the overridden hooks then react to
 * states and to film sections by name. The open and the shut wardrobe are two hotspots that take
 * turns: the end of the open one's section shows the shut one, and the start of the shut one's
 * section brings the open one back after a wait. The closing line of the day is in none of the
 * records, so the class itself loads, reads ahead, plays and unloads it.
 */
#include "units/unit7/mydaygame/scenes/NightBedroom.h"

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"

namespace units::unit7::mydaygame::scenes {

NightBedroom::NightBedroom(MyDayGame& game) : MyDayScene(game, 3)
{
    auto& d = game.data();
    data::Media media{.video = d.video_night_bedroom(),
                      .videoOpen = "intro",
                      .audioOpen = d.audio_vo_n_bd_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_bedroom(),
                      .videoEnd = "transicion",
                      .audioEnd = d.audio_vo_n_bd_end(),
                      .audioEndTimeout = d.audio_vo_n_bd_end_to(),
                      .screenshot = d.animation_night_bedroom_trans_sprites_video(),
                      .screenshot2 = d.animation_night_bedroom_trans_sprites_video_trimmed()};
    // The first list holds the five pieces of this room, the second ten pieces taken from the
    // yard, the morning bathroom and the morning kitchen.
    auto furnitures = createFurnitures(
        {d.animation_night_bedroom_alfombra_rgba(), d.animation_night_bedroom_armario_abierto_rgba(),
         d.animation_night_bedroom_mesilla_rgba(), d.animation_night_bedroom_lampara_rgba(),
         d.animation_night_bedroom_cama_rgba()},
        {d.animation_afternoon_yard_balancin_rgba(), d.animation_afternoon_yard_caja_arena_con_pala_y_cubo_rgba(),
         d.animation_afternoon_yard_pack_columpio_y_tobogan_rgba(), d.animation_morning_bathroom_lavabo_rgba(),
         d.animation_morning_bathroom_toallero_rgba(), d.animation_morning_bathroom_wc_rgba(),
         d.animation_morning_bathroom_banera_rgba(), d.animation_morning_kitchen_encimera_rgba(),
         d.animation_morning_kitchen_horno_rgba(), d.animation_morning_kitchen_nevera_rgba()});
    // idle_1 is also named in onSectionEnd, which starts it before this question begins, so the
    // two must stay the same section.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_n_bd_q1(),
                                             .videoIdle = "idle_1",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "vestirse",
                                             .audioTimeout1 = d.audio_vo_n_bd_q1_to(),
                                             .audioTimeout2 = d.audio_vo_n_bd_q1_to2(),
                                             .mask = d.animation_night_bedroom_pijama_rgba(),
                                             .glow = d.animation_night_bedroom_pijama_glow(),
                                             .ghost = d.animation_night_bedroom_pijama_rgba(),
                                             .centerGhost = false,
                                             .targets = {d.animation_night_bedroom_mippo_glow()}}};
    std::vector<data::Selection> selections{data::Selection{
        .audioIntro = d.audio_vo_n_bd_q2(),
        .videoIdle = "idle_2",
        .videoCorrect = "meterse_en_cama",
        .videoFail = "error",
        .audioTimeout1 = d.audio_vo_n_bd_q2_to(),
        .audioTimeout2 = d.audio_vo_n_bd_q2_to2(),
        .item = createSelectionItem(d.animation_dock_box_libro(), {875, 455}),
        .distractors =
            createSelectionItemDistractors({d.animation_dock_box_cepillo_de_dientes(), d.animation_dock_box_jabon(),
                                            d.animation_dock_box_pasta_de_dientes(), d.animation_dock_box_almohada(),
                                            d.animation_dock_box_oso_teddy(), d.animation_dock_box_despertador()})}};
    // The order of the items matters: armario and wardrobesTouchable take the node at index i to
    // belong to item i, and pick out the two wardrobes by their section names.
    data::Exploration exploration{
        .video = "idle_3",
        .audio = d.audio_vo_n_bd_ex(),
        .items = {{nullptr, d.animation_night_bedroom_ventana_mask(), d.animation_night_bedroom_ventana_glow(),
                   "ventana"},
                  {nullptr, d.animation_night_bedroom_armario_abierto_rgba(),
                   d.animation_night_bedroom_armario_abierto_glow(), kOpenWardrobe},
                  {d.animation_night_bedroom_armario_cerrado_rgba(), d.animation_night_bedroom_armario_cerrado_rgba(),
                   d.animation_night_bedroom_armario_abierto_glow(), kShutWardrobe},
                  {nullptr, d.animation_night_bedroom_almohada_mask(), d.animation_night_bedroom_almohada_ex_mo_glow(),
                   "cama_pajarito"},
                  {nullptr, d.animation_night_bedroom_lampara_rgba(), d.animation_night_bedroom_lampara_ex_mo_glow(),
                   "lampara"},
                  {nullptr, d.animation_night_bedroom_mesilla_rgba(), d.animation_night_bedroom_mesilla_ex_mo_glow(),
                   "tamsel"}},
        .ends = {{.rgb = nullptr,
                  .mask = d.animation_night_bedroom_manta_mask(),
                  .glow = d.animation_night_bedroom_manta_glow()}}};
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration),
           false);
}

void NightBedroom::load()
{
    MyDayScene::load();
    data().audio_vo_n_bd_end_game()->loadResources();
    // Comes after the base load because it works on the exploration nodes. The room starts with
    // the open wardrobe, the same one that stands among the furniture above.
    armario(true);
}

void NightBedroom::readAhead() const
{
    MyDayScene::readAhead();
    // The base call cannot cover this line, which is missing from the records given to config, so
    // both steps are asked for here: reading ahead, then decoding.
    data::manage(data().audio_vo_n_bd_end_game(), data::Use::ReadAhead);
    data::manage(data().audio_vo_n_bd_end_game(), data::Use::Decode);
}

void NightBedroom::unload()
{
    MyDayScene::unload();
    data().audio_vo_n_bd_end_game()->unloadResources();
}

// Shows one wardrobe and hides the other. With open true, the open one's test gives true == true
// and it shows, while the shut one's gives false == true and it hides. Both also become touchable
// again, which is how the pause set by wardrobesTouchable(false) ends.
void NightBedroom::armario(bool open)
{
    for (std::size_t i = 0; i < explorationNodes().size(); ++i) {
        const std::string& video = exploration().items[i].video;
        if (video == kOpenWardrobe || video == kShutWardrobe) {
            explorationNodes()[i]->setVisible((video == kOpenWardrobe) == open);
            explorationNodes()[i]->setTouchable(true);
        }
    }
}

// Changes touch alone and leaves visibility as it is, so the shut wardrobe can stay in view while
// taps on it are off.
void NightBedroom::wardrobesTouchable(bool touchable)
{
    for (std::size_t i = 0; i < explorationNodes().size(); ++i) {
        const std::string& video = exploration().items[i].video;
        if (video == kOpenWardrobe || video == kShutWardrobe) {
            explorationNodes()[i]->setTouchable(touchable);
        }
    }
}

void NightBedroom::setState(State state)
{
    MyDayScene::setState(state);
    if (state == State::Transition) {
        data().audio_vo_n_bd_end_game()->play();  // the last line of the day, over the closing section
    }
}

void NightBedroom::onSectionStarted(const std::string& section)
{
    if (section == kShutWardrobe) {
        // The shut wardrobe opens on Okki a moment into its section; neither takes a tap meanwhile.
        wardrobesTouchable(false);
        // At 0 s both wardrobes stop taking touches; at 1 s this call swaps the shut one for the
        // open one and gives touch back to both.
        _delays.after(kWardrobeOpensAfter, [this] { armario(true); });
    }
}

void NightBedroom::onSectionEnd(const std::string& section)
{
    // The end of the entrance is handled wholly here: idle_1 runs for half a second, then the
    // pyjamas' drag begins. The return keeps the base class from acting on the same section end as
    // well.
    if (state() == State::FallFurnituresRoom && section == "entrada") {
        playVideoSection("idle_1", -1, true);
        _delays.after(kDragAfterEntrance, [this] { setState(State::Drag); });
        return;
    }
    // The ended section must still be the current one; if another has taken its place by now, the
    // wardrobe stays open. The test stands before the base call, which may move the state on.
    if ((state() == State::ExplorationInteractive || state() == State::ExplorationAnimation) &&
        section == kOpenWardrobe && section == currentSection()) {
        armario(false);  // the open wardrobe has been shut
    }
    MyDayScene::onSectionEnd(section);
}

}  // namespace units::unit7::mydaygame::scenes
