/*
 * Builds the night kitchen's records and keeps pictures laid over the film in step with what the
 * child has dragged. Two groups do this: _ensaladas starts hidden and shows one more plate for
 * each serving, while _platos starts in full view and loses a dish for each one taken to the sink.
 * Visibility is the only count kept, so a step is done once both plates show, or once no dish
 * does. Pictures are found by index, so the drag targets and the exploration ends must keep the
 * order in which overFilm gets their pictures.
 */
#include "units/unit7/mydaygame/scenes/NightKitchen.h"

#include <algorithm>

#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "units/unit7/mydaygame/scenes/OvenTurns.h"

namespace units::unit7::mydaygame::scenes {

using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {
constexpr double kEatenAfter = 0.2;  // the film shows the served plates by then
}  // namespace

NightKitchen::NightKitchen(MyDayGame& game) : MyDayScene(game, 1)
{
    auto& d = game.data();
    data::Media media{.video = d.video_night_kitchen(),
                      .videoOpen = "intro",
                      .audioOpen = d.audio_vo_n_k_open(),
                      .videoRoom = "entrada",
                      .audioRoom = d.audio_mvo_kitchen(),
                      .videoEnd = "transicion_final",
                      .audioEnd = d.audio_vo_n_k_end(),
                      .audioEndTimeout = d.audio_vo_n_k_end(),  // the one closing line, twice
                      .screenshot = d.animation_night_kitchen_trans_sprites_video(),
                      .screenshot2 = d.animation_night_kitchen_trans_sprites_video_trimmed()};
    // The second list, which brings pieces from other rooms in the bedroom, is empty here.
    auto furnitures =
        createFurnitures({d.animation_night_kitchen_encimera_rgba(), d.animation_night_kitchen_horno_rgba(),
                          d.animation_night_kitchen_nevera_rgba(), d.animation_night_kitchen_reloj_rgba(),
                          d.animation_night_kitchen_mesa_rgba(), d.animation_night_kitchen_sillas_rgba()},
                         {});
    std::vector<data::Selection> selections{data::Selection{
        .audioIntro = d.audio_vo_n_k_q1(),
        .videoIdle = "idle_1",
        .videoCorrect = "reparte_platos",
        .videoFail = "error_1",
        .audioTimeout1 = d.audio_vo_n_k_q1_to(),
        .audioTimeout2 = d.audio_vo_n_k_q1_to2(),
        .item = createSelectionItem(d.animation_dock_box_3_platos(), {470, 505}),
        .distractors =
            createSelectionItemDistractors({d.animation_dock_box_cepillo_de_dientes(), d.animation_dock_box_cuerda(),
                                            d.animation_dock_box_pasta_de_dientes(), d.animation_dock_box_alfombra(),
                                            d.animation_dock_box_despertador()})}};
    // Target 0 is the left plate and target 1 the right one. onDragTarget uses the same index for
    // the picture in _ensaladas, so swapping the targets alone would fill the wrong plate.
    std::vector<data::Drag> drags{data::Drag{.audioIntro = d.audio_vo_n_k_q2(),
                                             .videoIdle = "idle_2b",
                                             .videoLoop = std::nullopt,
                                             .videoCorrect = "pulpo_y_drakko_comen",
                                             .audioTimeout1 = d.audio_vo_n_k_q2_to(),
                                             .audioTimeout2 = d.audio_vo_n_k_q2_to2(),
                                             .mask = d.animation_night_kitchen_bowl_ensalda_mask(),
                                             .glow = d.animation_night_kitchen_bowl_ensalda_glow(),
                                             .ghost = d.animation_night_kitchen_ensalada_rgba(),
                                             .centerGhost = true,
                                             .targets = {d.animation_night_kitchen_plato_izq_ensalada_tran_glow(),
                                                         d.animation_night_kitchen_plato_der_ensalada_tran_glow()}}};
    // The three dishes share one target, the sink.
    auto sink = [&] { return d.animation_night_kitchen_fregadero_glow(); };
    // The two oven items have the same mask and glow and differ only in their section name, by
    // which OvenTurns tells them apart. The ends stand as left plate, right plate, bowl, and
    // _platos repeats that order.
    data::Exploration exploration{
        .video = "idle_4",
        .audio = d.audio_vo_n_k_ex(),
        .items =
            {{nullptr, d.animation_night_kitchen_horno_rgba(), d.animation_night_kitchen_horno_glow(), OvenTurns::kOut},
             {nullptr, d.animation_night_kitchen_horno_rgba(), d.animation_night_kitchen_horno_glow(), OvenTurns::kIn},
             {nullptr, d.animation_night_kitchen_fregadero_mask(), d.animation_night_kitchen_fregadero_glow(), "goteo"},
             {nullptr, d.animation_night_kitchen_nevera_rgba(), d.animation_night_kitchen_nevera_glow(), "nevera"},
             {nullptr, d.animation_night_kitchen_reloj_rgba(), d.animation_night_kitchen_reloj_glow(), "reloj"},
             {nullptr, d.animation_night_kitchen_silla_izq_mask(), d.animation_night_kitchen_silla_izq_glow(),
              "silla_izq"},
             {nullptr, d.animation_night_kitchen_silla_der_mask(), d.animation_night_kitchen_silla_der_glow(),
              "silla_der"},
             {nullptr, d.animation_night_kitchen_silla_centro_mask(), d.animation_night_kitchen_silla_centro_glow(),
              "silla_centro"},
             {nullptr, d.animation_night_kitchen_mesa_rgba(), d.animation_night_kitchen_mesa_ex_mo_glow(), "mesa"},
             {nullptr, d.animation_night_kitchen_ventana_mask(), d.animation_night_kitchen_ventana_glow(), "ventana"}},
        .ends = {{.rgb = d.animation_night_kitchen_plato_izq_rgba(),
                  .mask = d.animation_night_kitchen_plato_izq_transition_drag(),
                  .glow = d.animation_night_kitchen_plato_izq_ensalada_tran_glow(),
                  .ghost = d.animation_night_kitchen_plato_izq_transition_drag(),
                  .centerGhost = true,
                  .target = sink()},
                 {.rgb = d.animation_night_kitchen_plato_der_rgba(),
                  .mask = d.animation_night_kitchen_plato_der_transition_drag(),
                  .glow = d.animation_night_kitchen_plato_der_ensalada_tran_glow(),
                  .ghost = d.animation_night_kitchen_plato_der_transition_drag(),
                  .centerGhost = true,
                  .target = sink()},
                 {.rgb = d.animation_night_kitchen_bowl_rgba(),
                  .mask = d.animation_night_kitchen_bowl_ensalda_mask(),
                  .glow = d.animation_night_kitchen_bowl_ensalda_glow(),
                  .ghost = d.animation_night_kitchen_bowl_ensalada_rgba(),
                  .centerGhost = true,
                  .target = sink()}}};
    config(std::move(media), std::move(furnitures), std::move(selections), std::move(drags), std::move(exploration));
}

void NightKitchen::load()
{
    MyDayScene::load();
    // The oven's turns need the exploration nodes, so this follows the base load. Until then
    // nothing here has chosen between the two oven spots.
    OvenTurns::show(*this, true);
}

base::Ref<NodeGroup> NightKitchen::overFilm(const std::vector<data::AnimationRef>& pictures, bool shown)
{
    auto group = base::make<NodeGroup>();
    for (const auto& picture : pictures) {
        // Each node gets its own duplicate, since some of these animations also serve as masks and
        // ghosts of the exploration ends.
        auto node =
            base::make<velbric::ui::AnimationNode>(base::cast<velbric::assets::Animation>(picture->duplicate()));
        node->setVisible(shown);
        node->setTouchable(false);
        group->addNode(node);
    }
    // The pictures are there to be seen only; touches must reach the nodes they lie among.
    group->setTouchable(false);
    // Whatever stood at index 1 or higher moves up by one and so stays in front of the group.
    addNodeAt(group, 1);  // the film is the room's first child
    return group;
}

void NightKitchen::setState(State state)
{
    MyDayScene::setState(state);
    // Both plates are laid out hidden as soon as the drag begins, and onDragTarget then only has
    // to switch them on.
    if (state == State::Drag) {
        _ensaladas = overFilm({data().animation_night_kitchen_plato_izquierda_transition_table(),
                               data().animation_night_kitchen_plato_derecha_transition_table()},
                              false);
    } else if (state == State::ExplorationIntro1) {
        for (const auto& end : explorationEndNodes()) {
            end->getNodeAt(0).setVisible(false);  // the film shows the dishes now
        }
    }
}

// Returns true once the whole step is done: both plates served in the drag, or the last dish gone
// in the exploration. A single drop that leaves something to do returns false.
bool NightKitchen::onDragTarget(Node& node, int targetIndex)
{
    if (state() == State::Drag) {
        // A negative index means that no plate was hit. Without _ensaladas the serving is already
        // over, as onSectionStarted clears it.
        if (targetIndex < 0 || !_ensaladas) {
            return false;
        }
        dragTargets().at(static_cast<std::size_t>(targetIndex))->setVisible(false);  // served: no second helping
        _ensaladas->getNodeAt(targetIndex).setVisible(true);
        // If the right plate is served first, picture 1 shows and picture 0 does not, so both is
        // false and idle_2c plays while the child goes on. The left plate then makes both true,
        // and idle_2c is not started again.
        const bool both = _ensaladas->getNodeAt(0).visible() && _ensaladas->getNodeAt(1).visible();
        if (!both) {
            playVideoSection("idle_2c", -1, true);
        }
        return both;
    }
    if (state() != State::ExplorationInteractive) {
        return false;
    }
    _exploration.video = "idle_5";  // the table is cleared from here to the end
    // From the first dish on, the talking spots are gone and only the dishes are left to play
    // with.
    for (const auto& hotspot : explorationNodes()) {
        hotspot->setVisible(false);
        hotspot->setTouchable(false);
    }
    // Undoes the hiding done in ExplorationIntro1, because the film now shows a cleared table. A
    // dish already taken away stays unseen, as its whole node was hidden below.
    for (const auto& end : explorationEndNodes()) {
        end->getNodeAt(0).setVisible(true);
    }
    // Made at the first dish only. Building it again at a later one would bring back the dishes
    // that have already gone.
    if (!_platos) {
        _platos = overFilm({data().animation_night_kitchen_plato_izq_transition_drag(),
                            data().animation_night_kitchen_plato_der_transition_drag(),
                            data().animation_night_kitchen_bowl_ensalada_rgba()},
                           true);
    }
    node.setVisible(false);
    // The dish's place among the ends is its place in _platos, so the node must be one of the
    // ends. For the bowl the place is 2.
    const auto at = std::ranges::find_if(explorationEndNodes(), [&](const auto& end) { return end.get() == &node; });
    _platos->getNodeAt(static_cast<int>(at - explorationEndNodes().begin())).setVisible(false);
    // After the bowl alone, picture 0 still shows and the answer is false; after the third dish
    // the loop finds nothing and the answer is true.
    for (int i = 0; i < _platos->nodeCount(); ++i) {
        if (_platos->getNodeAt(i).visible()) {
            return false;
        }
    }
    return true;
}

void NightKitchen::onSectionStarted(const std::string& section)
{
    if (section == "pulpo_y_drakko_comen" && _ensaladas) {
        auto served = _ensaladas;
        // Cleared at once, so ensaladas() reports none and no further serving counts, while the
        // pictures stay in view for the short wait. The copy held by the callback keeps the group
        // alive until then.
        _ensaladas = nullptr;
        _delays.after(kEatenAfter, served.get(), [served] { served->removeNodes(true); });
    }
}

void NightKitchen::onSectionEnd(const std::string& section)
{
    // Goes before the base call because it reads the room's state, which the base may change when
    // a section ends.
    OvenTurns::ended(*this, section);
    MyDayScene::onSectionEnd(section);
}

}  // namespace units::unit7::mydaygame::scenes
