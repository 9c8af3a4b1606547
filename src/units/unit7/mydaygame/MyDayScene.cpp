/*
 * Plays one room from its opening film to its closing one. Furniture falls piece by piece, a
 * reveal swaps the pieces for a still and then the film, selection and drag questions follow in
 * either order, and last comes a free exploration that one of its end things closes. config() must
 * supply the records before readAhead() or start() is called. setState() sets up most steps; the
 * room moves on when a film section ends (processSectionEnd()), a spoken line ends (onAudioEnd()),
 * a delay runs out or a touch arrives. update() drives the delays, tidies up once a new section
 * shows, and runs the idle prompts.
 */
#include "units/unit7/mydaygame/MyDayScene.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit7/mydaygame/MyDayGame.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "units/unit7/mydaygame/ui/Dock.h"
#include "velbric/assets/TextureAtlasFrame.h"
#include "velbric/assets/TextureAtlasRegion.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Align.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit7::mydaygame {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;

namespace {

constexpr float kAboveStage = 20;
constexpr float kStageHeight = 768;
constexpr float kStageWidth = 1024;
constexpr float kDropAway = 800;
constexpr float kDropAwaySpeed = 3000;
constexpr float kTapSpeedUp = 10;
constexpr double kQuestionAfter = 1;
// The cupboard arrives half a second into a selection and the question is spoken at one second, so
// the things are in view before they are asked about.
constexpr double kDockAfter = 0.5;
constexpr double kOpenLineAfter = 1;
constexpr double kRoomNameAfter = 1.8;
// The reveal's timetable, in seconds: pieces swell from 1.0 to 1.5 and shrink until 1.75, while
// the first still fades in from 1.0 to 1.5. The second still covers them at 1.74, just before the
// pulse ends, and the room's name is spoken at 1.8.
constexpr double kPulseFrom = 1.0;
constexpr double kPulseUp = 0.5;
constexpr double kPulseDown = 0.25;
constexpr double kStillFadeFrom = 1.0;
constexpr double kStillFade = 0.5;
constexpr double kStillOver = 1.74;
constexpr double kHoldStill = 1;
constexpr float kFlySpeed = 1500;
constexpr double kGlowLeg = 0.4;      // two soft pulses: up, down, up, down
constexpr double kGlowStagger = 0.2;  // later per index
// The wait must outlast the glows. With 4 nodes it is 1.5 + 0.8 + 0.25 = 2.55 seconds, while the
// last glow starts at 0.6 and ends 1.6 later, at 2.2.
constexpr double kGlowsWithin = 1.5;  // + 0.2 per node + 0.25
constexpr double kEndLineExtra = 0.5;
constexpr double kExplorationLineExtra = 1.2;
constexpr std::uint32_t kTargetTint = 0x99CCFF;
constexpr double kTargetFlash = 0.4;
constexpr int kDistractorsLevel1 = 3;
constexpr int kDistractorsOther = 5;
// A floor rather than an exact size, since whole passes are added: 7 intruders give 8 passes and a
// pool of 56.
constexpr std::size_t kPoolSize = 50;
constexpr double kThreeChance = 0.3;

/// A piece's word and its place among the real pieces already placed.
struct FurnitureRow {
    std::int32_t animation;
    std::int32_t word;
    // An insertion index, cut down in load() to the number of pieces placed so far. A piece with 0
    // goes behind all of those; one with 4 goes on top while fewer than four are in.
    int layer = data::Furniture::kTop;
};
using D = MyDayGameData;
// Searched from the top by animation id. createFurnitures() throws for an animation that has no
// row, so a new piece of furniture needs one here. The layer is used for real pieces and ignored
// for intruders.
constexpr std::array kFurnitureTable{
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_ALFOMBRA_RGBA, D::AUDIO_MVO_RUG},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_CAJA_Y_JUGUETES_RGBA, D::AUDIO_MVO_TOYS},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_CUADRO_MUNDO_RGBA, D::AUDIO_MVO_POSTER},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_CUADRO_PLANETAS_RGBA, D::AUDIO_MVO_POSTER},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_LIBRERIA_RGBA, D::AUDIO_MVO_BOOKSHELF},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_LIBRERIA_PARED_RGBA, D::AUDIO_MVO_BOOKSHELF},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_MESA_RGBA, D::AUDIO_MVO_TABLE},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_PIZARRA_CON_ROTULADORES_RGBA, D::AUDIO_MVO_EASEL},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_PIZARRA_RGBA, D::AUDIO_MVO_BLACKBOARD},
    FurnitureRow{D::ANIMATION_AFTERNOON_CLASSROOM_RELOJ_RGBA, D::AUDIO_MVO_CLOCK},
    FurnitureRow{D::ANIMATION_AFTERNOON_YARD_BALANCIN_RGBA, D::AUDIO_MVO_SEESAW},
    FurnitureRow{D::ANIMATION_AFTERNOON_YARD_CAJA_ARENA_CON_PALA_Y_CUBO_RGBA, D::AUDIO_MVO_SANDBOX},
    FurnitureRow{D::ANIMATION_AFTERNOON_YARD_PACK_COLUMPIO_Y_TOBOGAN_RGBA, D::AUDIO_MVO_SLIDE},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_LAVABO_RGBA, D::AUDIO_MVO_SINK},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_TOALLERO_RGBA, D::AUDIO_MVO_TOWEL},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_ESPEJO_RGBA, D::AUDIO_MVO_MIRROR},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_RELOJ_RGBA, D::AUDIO_MVO_CLOCK},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_TABURETE_RGBA, D::AUDIO_MVO_STOOL},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_WC_RGBA, D::AUDIO_MVO_TOILET},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_ALFOMBRA_RGBA, D::AUDIO_MVO_BATHMAT},
    FurnitureRow{D::ANIMATION_MORNING_BATHROOM_BANERA_RGBA, D::AUDIO_MVO_BATHTUB, 0},
    FurnitureRow{D::ANIMATION_MORNING_BEDROOM_ALFOMBRA_RBA, D::AUDIO_MVO_RUG},
    FurnitureRow{D::ANIMATION_MORNING_BEDROOM_ARMARIO_RGBA, D::AUDIO_MVO_CLOSET},
    FurnitureRow{D::ANIMATION_MORNING_BEDROOM_MESILLA_RGBA, D::AUDIO_MVO_DRESSER},
    FurnitureRow{D::ANIMATION_MORNING_BEDROOM_LAMPARA_RGBA, D::AUDIO_MVO_LAMP},
    FurnitureRow{D::ANIMATION_MORNING_BEDROOM_MIPPO_CAMA_RGBA, D::AUDIO_MVO_BED, 0},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_ENCIMERA_RGBA, D::AUDIO_MVO_SINK},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_LAVABO_SIN_CEPILLO_NI_PASTA_RGBA, D::AUDIO_MVO_SINK},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_TOALLERO_CON_TOALLA_RGBA, D::AUDIO_MVO_TOWEL},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_ESPEJO_RGBA, D::AUDIO_MVO_MIRROR},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_RELOJ_RGBA, D::AUDIO_MVO_CLOCK},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_TABURETE_RGBA, D::AUDIO_MVO_STOOL},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_WC_RGBA, D::AUDIO_MVO_TOILET},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_ALFOMBRA_RGBA, D::AUDIO_MVO_BATHMAT},
    FurnitureRow{D::ANIMATION_NIGHT_BATHROOM_BANERA_RGBA, D::AUDIO_MVO_BATHTUB, 0},
    FurnitureRow{D::ANIMATION_NIGHT_BEDROOM_ALFOMBRA_RGBA, D::AUDIO_MVO_RUG},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_ENCIMERA_RGBA, D::AUDIO_MVO_SINK},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_HORNO_RGBA, D::AUDIO_MVO_OVEN},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_NEVERA_RGBA, D::AUDIO_MVO_REFRIGERATOR},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_RELOJ_RGBA, D::AUDIO_MVO_CLOCK},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_MESA_RGBA, D::AUDIO_MVO_TABLE},
    FurnitureRow{D::ANIMATION_NIGHT_KITCHEN_SILLAS_RGBA, D::AUDIO_MVO_CHAIRS, 4},
    FurnitureRow{D::ANIMATION_NIGHT_BEDROOM_ARMARIO_ABIERTO_RGBA, D::AUDIO_MVO_CLOSET},
    FurnitureRow{D::ANIMATION_NIGHT_BEDROOM_MESILLA_RGBA, D::AUDIO_MVO_DRESSER},
    FurnitureRow{D::ANIMATION_NIGHT_BEDROOM_LAMPARA_RGBA, D::AUDIO_MVO_LAMP},
    FurnitureRow{D::ANIMATION_NIGHT_BEDROOM_CAMA_RGBA, D::AUDIO_MVO_BED, 0},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_HORNO_RGBA, D::AUDIO_MVO_OVEN},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_NEVERA_RGBA, D::AUDIO_MVO_REFRIGERATOR},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_RELOJ_RGBA, D::AUDIO_MVO_CLOCK},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_MESA_RGBA, D::AUDIO_MVO_TABLE},
    FurnitureRow{D::ANIMATION_MORNING_KITCHEN_SILLAS_RGBA, D::AUDIO_MVO_CHAIRS, 4},
};

/// A thing of the cupboard and its word.
struct ItemRow {
    std::int32_t animation;
    std::int32_t word;
};
// The same kind of table for the cupboard; createSelectionItem() throws when a thing is not
// listed.
constexpr std::array kItemTable{
    ItemRow{D::ANIMATION_DOCK_BOX_3_PLATOS, D::AUDIO_MVO_PLATES},
    ItemRow{D::ANIMATION_DOCK_BOX_ALFOMBRA, D::AUDIO_MVO_MAT},
    ItemRow{D::ANIMATION_DOCK_BOX_ALMOHADA, D::AUDIO_MVO_PILLOW},
    ItemRow{D::ANIMATION_DOCK_BOX_BALON, D::AUDIO_MVO_BALL},
    ItemRow{D::ANIMATION_DOCK_BOX_BOL, D::AUDIO_MVO_CEREALBOWL},
    ItemRow{D::ANIMATION_DOCK_BOX_BOWL_OF_SALAD, D::AUDIO_MVO_BOWL},
    ItemRow{D::ANIMATION_DOCK_BOX_CEPILLO_DE_DIENTES, D::AUDIO_MVO_TOOTHBRUSH},
    ItemRow{D::ANIMATION_DOCK_BOX_CUERDA, D::AUDIO_MVO_JUMPROPE},
    ItemRow{D::ANIMATION_DOCK_BOX_DESPERTADOR, D::AUDIO_MVO_ALARMCLOCK},
    ItemRow{D::ANIMATION_DOCK_BOX_JABON, D::AUDIO_MVO_SOAP},
    ItemRow{D::ANIMATION_DOCK_BOX_LIBRO, D::AUDIO_MVO_BOOK},
    ItemRow{D::ANIMATION_DOCK_BOX_LUNCHBOX, D::AUDIO_MVO_LUNCHBOX},
    ItemRow{D::ANIMATION_DOCK_BOX_OSO_TEDDY, D::AUDIO_MVO_TOYS},
    ItemRow{D::ANIMATION_DOCK_BOX_PASTA_DE_DIENTES, D::AUDIO_MVO_TOOTHPASTE},
    ItemRow{D::ANIMATION_DOCK_BOX_TAZA, D::AUDIO_MVO_CUP},
    ItemRow{D::ANIMATION_DOCK_BOX_TENEDOR, D::AUDIO_MVO_FORK},
};

// Cuts the id at '#', so an animation with the id "x#2" still finds the row of "x". An id without
// '#' is kept whole.
std::string idOf(const data::AnimationRef& animation)
{
    return animation->id().substr(0, animation->id().find('#'));
}

bool matches(const MyDayGameData& d, std::int32_t index, const data::AnimationRef& animation)
{
    return d.getAnimations().at(static_cast<std::size_t>(index))->id() == idOf(animation);
}

Point centre(const velbric::display::Rectangle& r)
{
    return {r.x + r.width / 2, r.y + r.height / 2};
}

/// The picture's frame: its offset on the stage and its size.
struct FrameBox {
    float x = 0, y = 0, width = 0, height = 0;
};
// A node without a frame gives an empty box at the origin, so callers can go on calculating
// without a test of their own.
FrameBox frameOf(const AnimationNode& node)
{
    const auto* frame = node.frame();
    if (frame == nullptr) {
        return {};
    }
    return {static_cast<float>(frame->offsetX()), static_cast<float>(frame->offsetY()),
            static_cast<float>(frame->region()->width()), static_cast<float>(frame->region()->height())};
}

// The node gets a duplicate, not the record's own animation. A null animation still gives a node,
// an empty one, which keeps the child positions fixed in groups that are later read by index.
base::Ref<AnimationNode> picture(const data::AnimationRef& animation, float alpha = 1, bool touchable = false)
{
    auto node =
        base::make<AnimationNode>(animation ? base::cast<velbric::assets::Animation>(animation->duplicate()) : nullptr);
    node->setAlpha(alpha);
    node->setTouchable(touchable);
    return node;
}

}  // namespace

MyDayScene::MyDayScene(MyDayGame& game, int level) : _game(&game), _level(level)
{
    _lines = base::make<shared::game::LineEnds>();
}

MyDayGameData& MyDayScene::data() const
{
    return game().data();
}

// Must run before readAhead() and start(), which walk these records. It must not run again during
// play: _selection and _drag point into the vectors, and _pieceRecord holds indices into
// _furnitures.
void MyDayScene::config(data::Media media, std::vector<data::Furniture> furnitures,
                        std::vector<data::Selection> selections, std::vector<data::Drag> drags,
                        data::Exploration exploration, bool selectionBeforeDrag)
{
    _media = std::move(media);
    _furnitures = std::move(furnitures);
    _selections = std::move(selections);
    _drags = std::move(drags);
    _exploration = std::move(exploration);
    _selectionBeforeDrag = selectionBeforeDrag;
}

std::vector<data::Furniture> MyDayScene::createFurnitures(const std::vector<data::AnimationRef>& furnitures,
                                                          std::vector<data::AnimationRef> distractors) const
{
    const auto& d = data();
    auto copy = [&](const data::AnimationRef& animation, bool distractor) {
        for (const auto& row : kFurnitureTable) {
            if (matches(d, row.animation, animation)) {
                return data::Furniture{.rgb = animation,
                                       .audio = base::cast<velbric::assets::Audio>(d.getAudio(row.word)),
                                       .distractor = distractor,
                                       .layer = distractor ? data::Furniture::kTop : row.layer};
            }
        }
        throw std::invalid_argument("MyDayScene.createFurniture(): " + idOf(animation) + " not found");
    };
    // A pool of whole random passes over the intruders, so that each comes round before any again.
    std::vector<data::AnimationRef> pool;
    // With fewer than two intruders the pool stays empty and only real pieces fall.
    while (distractors.size() > 1 && pool.size() < kPoolSize) {
        for (int i = static_cast<int>(distractors.size()) - 1; i >= 0; --i) {
            // Each pick moves to the back, outside the range of the next draw. From A, B, C a
            // first pick of A leaves B, C, A, and the second draw looks at the first two places
            // alone, so A cannot come twice in a pass.
            const auto at = static_cast<std::size_t>(MathUtil::random(0, i));
            auto picked = distractors[at];
            distractors.erase(distractors.begin() + static_cast<std::ptrdiff_t>(at));
            distractors.push_back(picked);
            pool.push_back(picked);
        }
    }
    std::vector<data::Furniture> out;
    std::size_t next = 0;
    int threes = 0;
    for (std::size_t i = 0; i < furnitures.size(); ++i) {
        out.push_back(copy(furnitures[i], false));
        // No intruder follows the last real piece, so the fall ends on furniture that stays.
        if (pool.empty() || i + 1 == furnitures.size()) {
            continue;
        }
        // Level 2 has one intruder per gap; other levels have two, or three in at most two of the
        // gaps. Five real pieces outside level 2 leave four gaps, so 8 to 10 intruders.
        int n = 1;
        if (_level != 2) {
            n = 2;
            if (threes < 2 && MathUtil::randomNumber(0, 1) < kThreeChance) {
                n = 3;
                ++threes;
            }
        }
        for (int k = 0; k < n; ++k) {
            // The pool is read in order and starts over when used up, so running out is no concern
            // however long the list is.
            out.push_back(copy(pool[next++ % pool.size()], true));
        }
    }
    return out;
}

data::SelectionItem MyDayScene::createSelectionItem(const data::AnimationRef& animation, Point target) const
{
    const auto& d = data();
    for (const auto& row : kItemTable) {
        if (matches(d, row.animation, animation)) {
            return {.animation = animation,
                    .audio = base::cast<velbric::assets::Audio>(d.getAudio(row.word)),
                    .target = target};
        }
    }
    throw std::invalid_argument("MyDayScene.createSelectionItem(): " + idOf(animation) + " not found");
}

std::vector<data::SelectionItem> MyDayScene::createSelectionItemDistractors(
    const std::vector<data::AnimationRef>& animations) const
{
    std::vector<data::SelectionItem> out;
    for (const auto& animation : animations) {
        auto item = createSelectionItem(animation, {});
        // The call above fills in a target at the default point. It is cleared because a missing
        // target is what marks a thing as wrong for onDockItem().
        item.target.reset();
        out.push_back(std::move(item));
    }
    const std::size_t keep = _level == 1 ? kDistractorsLevel1 : kDistractorsOther;
    // Thins the list at random to 3 things on level 1 and 5 on other levels; those that remain
    // keep their order. A list already short enough is left whole.
    while (out.size() > keep) {
        out.erase(out.begin() + MathUtil::random(0, static_cast<std::int32_t>(out.size()) - 1));
    }
    return out;
}

// Building and leaving.

void MyDayScene::load()
{
    // Builds the layers from back to front: furniture, exploration, its end things, drag. start()
    // has already put the film at the bottom. Exploration nodes are created hidden here, while the
    // nodes of a drag are built when its question begins.
    _media.manageResources(data::Use::Load);
    _furnituresLayer = base::make<NodeGroup>();
    addNode(_furnituresLayer);
    std::vector<base::Ref<AnimationNode>> intruders;
    for (std::size_t i = 0; i < _furnitures.size(); ++i) {
        const auto& record = _furnitures[i];
        record.manageResources(data::Use::Load);
        auto node = picture(record.rgb, 1, false);
        const FrameBox box = frameOf(*node);
        // Puts the visible part of the picture 20 above the stage, whatever its offset. With an
        // offset of 400 and a height of 200, y is -620 and the picture's lower edge is at -620 +
        // 600 = -20.
        node->setY(-box.y - box.height - kAboveStage);
        node->setTouchListener(static_cast<Node*>(this));
        node->setVisible(false);
        // Touches and tweens know only the node, so this leads back to its record.
        // _furnituresNodes keeps the order of _furnitures, which is the order of falling, while
        // the layer below has an order of its own.
        _pieceRecord[node.get()] = i;
        _pieceSpeed[node.get()] = _level == 1 ? kSlowFall : kFastFall;
        _furnituresNodes.push_back(node);
        if (record.distractor) {
            intruders.push_back(node);
        } else {
            // Intruders are held back until all real pieces are in, so that the layer index counts
            // real pieces alone.
            _furnituresLayer->addNodeAt(node, std::min(record.layer, _furnituresLayer->nodeCount()));
        }
    }
    for (const auto& node : intruders) {
        _furnituresLayer->addNode(node);
    }
    for (const auto& selection : _selections) {
        selection.manageResources(data::Use::Load);
    }
    _exploration.manageResources(data::Use::Load);
    _explorationLayer = base::make<NodeGroup>();
    _explorationLayer->setVisible(false);
    addNode(_explorationLayer);
    for (const auto& item : _exploration.items) {
        auto node = base::make<NodeGroup>();
        // The order of the children matters: replayGlows() and stopGlows() take the glow as child
        // 2. The mask is transparent and is the only child that takes touches.
        node->addNode(picture(item.rgb));
        auto mask = picture(item.mask, 0, true);
        mask->setTouchListener(static_cast<Node*>(this));
        node->addNode(mask);
        node->addNode(picture(item.glow, 0));
        _explorationLayer->addNode(node);
        _explorationNodes.push_back(node);
    }
    _explorationEndLayer = base::make<NodeGroup>();
    _explorationEndLayer->setVisible(false);
    addNode(_explorationEndLayer);
    for (const auto& end : _exploration.ends) {
        auto node = base::make<NodeGroup>();
        // The order is fixed here too: dragEnd() reads the picture as child 0 and the ghost as
        // child 1, and the glow is child 2 as in the hotspots above.
        node->addNode(picture(end.rgb));
        node->addNode(picture(end.ghost, 0));
        node->addNode(picture(end.glow, 0));
        auto mask = picture(end.mask, 0, true);
        mask->setTouchListener(static_cast<Node*>(this));
        node->addNode(mask);
        _explorationEndLayer->addNode(node);
        _explorationEndNodes.push_back(node);
    }
    _dragLayer = base::make<NodeGroup>();
    addNode(_dragLayer);
    for (const auto& drag : _drags) {
        drag.manageResources(data::Use::Load);
    }
}

void MyDayScene::unload()
{
    manageAll(data::Use::Unload);
}

// Called by the game as soon as the room is picked, before start(). It asks for the files of the
// whole room, then decodes the lines of step 0: the opening, the room's name and the furniture
// words.
void MyDayScene::readAhead() const
{
    manageAll(data::Use::ReadAhead);
    decodeLinesThrough(0);
}

// Decodes the lines needed up to a step: 0 is the opening and the furniture, 1 adds the first
// question, 2 the second, and a step beyond the number of questions adds the exploration. Each
// call covers the earlier steps again, so a jump between states leaves no gap.
void MyDayScene::decodeLinesThrough(std::size_t step) const
{
    data::manage(_media.audioOpen, data::Use::Decode);
    data::manage(_media.audioRoom, data::Use::Decode);
    for (const auto& furniture : _furnitures) {
        furniture.manageResources(data::Use::Decode);
    }
    const std::size_t questions = _selections.size() + _drags.size();
    // The questions of the kind asked first, then the others.
    const std::size_t first = _selectionBeforeDrag ? _selections.size() : _drags.size();
    for (std::size_t q = 0; q < std::min(step, questions); ++q) {
        // True for the first group when selections lead and for the second when drags lead. With 2
        // drags before 3 selections, q = 3 is selection 1.
        const bool selection = (q < first) == _selectionBeforeDrag;
        const std::size_t index = q < first ? q : q - first;
        if (selection) {
            _selections[index].manageResources(data::Use::Decode);
        } else {
            _drags[index].manageResources(data::Use::Decode);
        }
    }
    if (step > questions) {
        _exploration.manageResources(data::Use::Decode);
        data::manage(_media.audioEndTimeout, data::Use::Decode);
        data::manage(_media.audioEnd, data::Use::Decode);
    }
}

// Tells how far decodeLinesThrough() should go, one question ahead of the state being entered.
// With 2 selections before 1 drag, the first selection gives 2 and so covers the second; the drag
// gives 4, more than the 3 questions, and so covers the exploration.
std::size_t MyDayScene::stepOf(State state) const
{
    const auto selections = _selections.size();
    const auto drags = _drags.size();
    switch (state) {
        case State::Selection:
            return 2 + (_selectionBeforeDrag ? 0 : drags) + static_cast<std::size_t>(std::max(_selectionIndex, 0));
        case State::Drag:
            return 2 + (_selectionBeforeDrag ? selections : 0) + static_cast<std::size_t>(std::max(_dragIndex, 0));
        case State::ExplorationIntro1:
        case State::ExplorationIntro2:
        case State::ExplorationInteractive:
        case State::ExplorationAnimation:
        case State::Transition:
            return selections + drags + 2;
        case State::FallFurnituresGlow1:
        case State::FallFurnituresGlow2:
        case State::FallFurnituresRoom:
            return 1;  // The reveal: the first question comes next.
        case State::None:
        case State::Introduction:
        case State::FallFurnitures:
            break;
    }
    return 0;
}

void MyDayScene::manageAll(data::Use use) const
{
    _media.manageResources(use);
    for (const auto& furniture : _furnitures) {
        furniture.manageResources(use);
    }
    for (const auto& selection : _selections) {
        selection.manageResources(use);
    }
    for (const auto& drag : _drags) {
        drag.manageResources(use);
    }
    _exploration.manageResources(use);
}

void MyDayScene::start()
{
    _film = base::make<shared::Film>();
    _film->setTouchable(false);
    _videoNode = _film;
    // Added before load() creates the layers, so the film lies beneath them.
    addNodeAt(_film, 0);
    _film->onEvents([this](const velbric::assets::VideoEvent& event) {
        if (event.type() != velbric::assets::VideoEvent::SECTION_END || !event.section()) {
            return;
        }
        const std::string section = event.section()->name();
        // During a drag the end is handled within the film's event itself. In other states it goes
        // through _delays: the state then changes outside the event, and pause() can still cancel
        // it. The name is copied for that reason.
        if (_state == State::Drag) {
            onSectionEnd(section);
        } else {
            _delays.after(0.0001, [this, section] { onSectionEnd(section); });
        }
    });
    load();
    playVideoSection(_media.videoOpen);
    setState(State::Introduction);
}

// Halts everything that could move the room on: delays, line callbacks, tweens and the film.
// Nothing here starts them again, so it suits a room that is about to be left; the last picture
// stays on screen.
void MyDayScene::pause()
{
    _delays.cancelAll();
    _lines->forgetAll();
    shared::stopMedia(shared::media::kAnimations | shared::media::kAnimators | shared::media::kTweens |
                      shared::media::kVoices | shared::media::kEffects);
    if (_film && _film->current() != nullptr) {
        _film->current()->pause(true);
    }
}

// The pause comes first, so that nothing is still playing when the resources are unloaded. The
// room cannot go on after this.
void MyDayScene::stop()
{
    pause();
    if (_film) {
        _film->stop();
    }
    unload();
}

void MyDayScene::help()
{
    // Does not prompt by itself: it pushes the idle wait up, and update() gives the prompt once
    // the wait reaches its limit. While a hand is already showing the way the call has no effect.
    if (!_timeoutHand) {
        _timeout = 100;
    }
}

std::string MyDayScene::currentSection() const
{
    return _section;
}

void MyDayScene::pauseFilm(bool paused)
{
    // update() asks for this on each frame of a rub, so the film is told only when the answer
    // changes. playVideoSection() resets the flag because a new section starts out running.
    if (paused != _loopPaused && _film && _film->current() != nullptr) {
        _loopPaused = paused;
        _film->current()->pause(paused);
    }
}

void MyDayScene::skipFrame() const
{
    if (auto* g = velbric::core::Game::instance()) {
        g->skipNextFrame();
    }
}

// Each change of section goes through here. The stored name lets processSectionEnd() drop a late
// end of an earlier section. With pause set, update() freezes the film shortly after the section
// starts, which turns an idle section into a still pose; clearing _sectionTidied arms that step
// and the clean-up beside it.
void MyDayScene::playVideoSection(const std::string& section, int loops, bool pause)
{
    _section = section;
    _loopPaused = false;
    _film->play(*_media.video, section, loops);
    _videoPause = pause;
    _sectionTidied = false;
    skipFrame();
    onSectionStarted(section);
}

void MyDayScene::playAudio(const data::AudioRef& audio, double delay)
{
    // The lambda holds the line by reference count, so it lives through the delay. The bare
    // pointer passed on to onAudioEnd() is used there for comparison only.
    auto start = [this, audio] {
        _lines->play(
            audio, this, [this, line = audio.get()] { onAudioEnd(line); }, shared::game::LineEnds::Ends::FinishOnly);
        skipFrame();
    };
    if (delay <= 0) {
        start();
    } else {
        _delays.after(delay, std::move(start));
    }
}

// Spoken lines set the pace of the first part. The end of the opening line starts the fall, the
// end of a piece's word enters FallFurnitures again for the next piece, and the end of the room's
// name leads out of the reveal. A negative _timeout means the wait is suspended and is left so.
void MyDayScene::onAudioEnd(velbric::assets::Audio* line)
{
    if (_timeout >= 0) {
        _timeout = 0;  // A line that plays out starts the wait again.
    }
    if (line == _media.audioRoom.get() &&
        (_state == State::FallFurnituresGlow1 || _state == State::FallFurnituresGlow2)) {
        setState(State::FallFurnituresRoom);
    } else if (_state == State::Introduction || _state == State::FallFurnitures) {
        setState(State::FallFurnitures);
    }
    skipFrame();
}

// The states.

void MyDayScene::setState(State state)
{
    // Entering the state that is already current is normal and does real work: FallFurnitures is
    // entered once per piece, Selection and Drag once per question. The prompt lines are cleared
    // here, so a state that wants prompts must set them again.
    _state = state;
    _timeout = 0;
    _timeoutCount = 0;
    _timeoutAudio1 = nullptr;
    _timeoutAudio2 = nullptr;
    // The callbacks are dropped before the voices are stopped, so a line cut off here cannot
    // report an end to the new state.
    _lines->forgetAll();
    shared::stopMedia(shared::media::kVoices);
    decodeLinesThrough(stepOf(state));
    switch (state) {
        case State::FallFurnitures:
            // The stills of the reveal, read on workers while the furniture falls.
            _media.manageStills(data::Use::ReadAhead);
            setTouchable(true);
            // Comes last because it may enter FallFurnituresGlow1, which switches touch off; a
            // line after it would act on the wrong state.
            nextFurniture();
            break;
        case State::FallFurnituresGlow1:
            setTouchable(false);
            reveal();
            break;
        case State::FallFurnituresRoom:
            if (_media.videoRoom) {
                playVideoSection(*_media.videoRoom);
                setTouchable(false);
            } else {
                // A room without a film of its own goes straight to its first question, by the
                // same rule that processSectionEnd() uses after the film.
                setState(_selectionBeforeDrag || _drags.empty() ? State::Selection : State::Drag);
            }
            break;
        case State::Selection: {
            if (_selectionIndex >= static_cast<int>(_selections.size())) {
                throw std::out_of_range("selection index: " + std::to_string(_selectionIndex));
            }
            _selection = &_selections[static_cast<std::size_t>(_selectionIndex)];
            playAudio(_selection->audioIntro, kQuestionAfter);
            playVideoSection(_selection->videoIdle, -1, true);
            _timeoutAudio1 = _selection->audioTimeout1;
            _timeoutAudio2 = _selection->audioTimeout2;
            // Made at once but kept out of _dock until it is on stage, so update() does not drive
            // it early. Touch comes on together with it.
            auto dock = base::make<ui::Dock>(data(), *this, *_selection, _level);
            _delays.after(kDockAfter, [this, dock] {
                _dock = dock;
                addNode(dock);
                dock->appear();
                setTouchable(true);
            });
            break;
        }
        case State::Drag: {
            if (_dragIndex >= static_cast<int>(_drags.size())) {
                throw std::out_of_range("drag index: " + std::to_string(_dragIndex));
            }
            _drag = &_drags[static_cast<std::size_t>(_dragIndex)];
            _dragLoops = 0;
            _dragLoopTimer = -1;
            _loopPaused = false;
            playAudio(_drag->audioIntro, kQuestionAfter);
            // If the film already shows this pose it is left alone instead of being started again.
            if (currentSection() != _drag->videoIdle) {
                playVideoSection(_drag->videoIdle, -1, true);
            }
            _dragNode = base::make<NodeGroup>();
            // The mask takes the touch, the ghost is the picture that follows the finger, and the
            // glow serves as a hint. All three start transparent and move together with their
            // group.
            auto mask = picture(_drag->mask, 0, true);
            mask->setTouchListener(static_cast<Node*>(this));
            _dragNode->addNode(mask);
            _dragGhost = picture(_drag->ghost, 0);
            _dragNode->addNode(_dragGhost);
            _dragGlow = picture(_drag->glow, 0);
            _dragNode->addNode(_dragGlow);
            _dragLayer->addNode(_dragNode);
            _dragTargets.clear();
            for (const auto& target : _drag->targets) {
                auto node = picture(target, 0);
                node->setColor(kTargetTint);
                // Put in at index 0, so a target flashes behind the thing being dragged.
                _dragLayer->addNodeAt(node, 0);
                _dragTargets.push_back(node);
            }
            _timeoutAudio1 = _drag->audioTimeout1;
            _timeoutAudio2 = _drag->audioTimeout2;
            setTouchable(true);
            break;
        }
        case State::ExplorationIntro1: {
            _explorationLayer->setVisible(true);
            playAudio(_exploration.audio, kOpenLineAfter);
            explorationIdle();
            replayGlows(_explorationNodes);
            setTouchable(false);
            // Touch stays off until both the line and the glows are over. The 1.2 extra covers the
            // line's 1 second delay and a short rest: a 2 second line with 4 hotspots gives
            // max(3.2, 2.55) = 3.2.
            const double wait =
                std::max(_exploration.audio->duration() + kExplorationLineExtra,
                         kGlowsWithin + kGlowStagger * static_cast<double>(_explorationNodes.size()) + 0.25);
            _delays.after(wait, [this] { setState(State::ExplorationIntro2); });
            break;
        }
        case State::ExplorationIntro2: {
            _explorationEndLayer->setVisible(true);
            playAudio(_media.audioEndTimeout);
            // hitTarget() and flashTargets() work on this list for drags and for end things alike,
            // so it is refilled with the targets of the end things before they can be dragged.
            _dragTargets.clear();
            replayGlows(_explorationEndNodes);
            for (const auto& end : _exploration.ends) {
                if (end.target) {
                    auto node = picture(end.target, 0);
                    node->setColor(kTargetTint);
                    _dragLayer->addNode(node);
                    _dragTargets.push_back(node);
                }
            }
            setTouchable(false);
            const double wait =
                std::max(_media.audioEndTimeout->duration() + kEndLineExtra,
                         kGlowsWithin + kGlowStagger * static_cast<double>(_explorationEndNodes.size()) + 0.25);
            _delays.after(wait, [this] { setState(State::ExplorationInteractive); });
            break;
        }
        case State::ExplorationInteractive:
            // Entered again after each hotspot film, which restores the prompt. No second line is
            // set, so prompt() repeats this one.
            _timeoutAudio1 = _media.audioEndTimeout;
            setTouchable(true);
            break;
        case State::ExplorationAnimation:
            // Touch stays on, so another hotspot or an end thing can be chosen while a film is
            // still playing.
            setTouchable(true);
            break;
        case State::Transition:
            playVideoSection(_media.videoEnd);
            setTouchable(false);
            break;
        case State::None:
        case State::Introduction:
        case State::FallFurnituresGlow2:
            break;
    }
}

// Lets the next piece fall; only the piece in motion can be touched. When none is left the reveal
// begins.
void MyDayScene::nextFurniture()
{
    ++_furnitureIndex;
    if (_furnitureIndex < static_cast<int>(_furnituresNodes.size())) {
        _furnitureNode = _furnituresNodes[static_cast<std::size_t>(_furnitureIndex)];
        _furnitureNode->setVisible(true);
        _furnitureNode->setTouchable(true);
        fall(*_furnitureNode, _pieceSpeed[_furnitureNode.get()]);
    } else {
        _furnitureNode = nullptr;
        setState(State::FallFurnituresGlow1);
    }
}

void MyDayScene::nextSelection()
{
    ++_selectionIndex;
    if (_selectionIndex < static_cast<int>(_selections.size())) {
        setState(State::Selection);
    } else {
        // When drags lead they are already done at this point, so the exploration follows;
        // nextDrag() mirrors this.
        setState(_selectionBeforeDrag && !_drags.empty() ? State::Drag : State::ExplorationIntro1);
    }
}

void MyDayScene::nextDrag()
{
    ++_dragIndex;
    if (_dragIndex < static_cast<int>(_drags.size())) {
        setState(State::Drag);
    } else {
        setState(_selectionBeforeDrag ? State::ExplorationIntro1 : State::Selection);
    }
}

// Falling furniture.

void MyDayScene::fall(AnimationNode& piece, float speed)
{
    const auto& record = _furnitures[_pieceRecord[&piece]];
    const FrameBox box = frameOf(piece);
    // A real piece ends at y = 0, where its own frame offset puts it in its place in the room. An
    // intruder goes on until its picture is just below the stage: with an offset of 400 it stops
    // at 368, so its upper edge is at 768.
    const float to = record.distractor ? kStageHeight - box.y : 0;
    // The time comes from the distance still to go, so a piece keeps a constant speed. tapPiece()
    // relies on this when it calls fall() again halfway down.
    const double seconds = std::abs(to - piece.y()) / speed;
    base::Ref<AnimationNode> hold(&piece);
    tween::to(&piece, seconds, {.y = to}).ease(tween::ease::linear).onComplete(&piece, [this, hold] { land(hold); });
}

void MyDayScene::land(const base::Ref<AnimationNode>& piece)
{
    // A landed real piece speaks its word, and onAudioEnd() brings the next one. An intruder
    // nobody tapped has no word spoken and moves on at once.
    piece->setTouchable(false);
    const auto& record = _furnitures[_pieceRecord[piece.get()]];
    if (!record.distractor) {
        shared::stopMedia(shared::media::kVoices);
        playAudio(record.audio, 0);
    } else {
        piece->setVisible(false);
        setState(State::FallFurnitures);
    }
}

void MyDayScene::tapPiece(AnimationNode& piece)
{
    piece.setTouchable(false);
    const auto& record = _furnitures[_pieceRecord[&piece]];
    // The old fall must go first; otherwise its completion would still call land() and the
    // sequence would advance twice.
    tween::juggler().killTweensOf(&piece);
    if (!record.distractor) {
        fall(piece, _pieceSpeed[&piece] * kTapSpeedUp);
        return;
    }
    // A tapped intruder is swept off the stage: from y = 200 it covers 600 at 3000 per second, in
    // 0.2 seconds. No completion is needed, since the end of its word brings the next piece.
    tween::to(&piece, std::abs(kDropAway - piece.y()) / kDropAwaySpeed, {.y = kDropAway}).ease(tween::ease::linear);
    shared::stopMedia(shared::media::kVoices);
    playAudio(record.audio, 0);
}

void MyDayScene::reveal()
{
    auto pulses = base::make<NodeGroup>();
    for (const auto& node : _furnituresNodes) {
        if (_furnitures[_pieceRecord[node.get()]].distractor) {
            continue;
        }
        const FrameBox box = frameOf(*node);
        auto copy = picture(base::Ref<velbric::assets::Animation>(node->animation()));
        // The copy is anchored at the middle of its picture and placed there, so it swells around
        // its own centre and not around the stage corner.
        copy->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
        copy->setPosition(std::floor(box.x + box.width / 2), std::floor(box.y + box.height / 2));
        tween::to(copy, kPulseUp, {.scale = 1.025}).delay(kPulseFrom).ease(tween::ease::linear);
        tween::to(copy, kPulseDown, {.scale = 1.0}).delay(kPulseFrom + kPulseUp).ease(tween::ease::linear);
        pulses->addNode(copy);
    }
    _media.manageStills(data::Use::Load);  // Their pages go to the GPU on the upload worker, under a fade from 0.
    auto trimmed = picture(_media.screenshot2, 0);
    tween::to(trimmed, kStillFade, {.alpha = 1}).delay(kStillFadeFrom).ease(tween::ease::linear);
    // The copies are made before this line because they take their animations from these nodes.
    // The pulsing copies then go above the still that fades in.
    _furnituresLayer->removeNodes(true);
    _furnituresNodes.clear();
    _furnituresLayer->addNode(trimmed);
    _furnituresLayer->addNode(pulses);
    _delays.after(kStillOver, [this] {
        // The layer may be gone by now: update() removes it once the film shows what lies beneath.
        if (_furnituresLayer) {
            _furnituresLayer->addNode(picture(_media.screenshot));
            skipFrame();
        }
    });
    _delays.after(kRoomNameAfter, [this] {
        // Set directly, because setState() would do nothing further for this state but reset the
        // lines and the wait. From here on update() also watches the line, so the room moves on
        // even if its end is not reported.
        _state = State::FallFurnituresGlow2;
        _lines->play(
            _media.audioRoom, this, [this, line = _media.audioRoom.get()] { onAudioEnd(line); },
            shared::game::LineEnds::Ends::FinishOnly);
    });
}

// Touches.

void MyDayScene::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Touches are sorted by state first, so a late touch on a node of an earlier step is ignored.
    // A drag is recognised by its mask's parent, an exploration thing by the group around the
    // mask.
    Node* node = event.node();
    if (node == nullptr) {
        return;
    }
    const auto& touch = event.touch();
    if (_state == State::FallFurnitures) {
        if (touch.isBegan() && node == _furnitureNode.get()) {
            tapPiece(*_furnitureNode);
        }
        return;
    }
    if (_state == State::Drag && _dragNode && node->parent() == _dragNode.get()) {
        touchDrag(touch);
        return;
    }
    if (_state == State::ExplorationInteractive || _state == State::ExplorationAnimation) {
        if (auto* group = dynamic_cast<NodeGroup*>(node->parent())) {
            touchExploration(*group, touch);
        }
    }
}

void MyDayScene::onDockTouchEvent(const velbric::core::Touch& touch)
{
    // Touching the cupboard silences the question. The idle wait is held at -1 while the finger is
    // down and starts from 0 when it lifts.
    if (_selection && _selection->audioIntro) {
        _lines->forget(_selection->audioIntro.get());
        _selection->audioIntro->stop();
    }
    _timeout = touch.isEnded() ? 0 : -1;
}

void MyDayScene::onDockItem(ui::DockItem& item)
{
    _timeout = -1;
    setTouchable(false);
    item.animator().stop();
    item.animator().clear();
    // Keeps the item alive after it leaves its parent and for as long as the tweens below need it.
    base::Ref<ui::DockItem> chosen(&item);
    if (item.item().target) {
        // Out of the cupboard, which shuts and sinks by itself, to fly to its place in the room.
        const auto at = item.getBounds(this);
        item.removeFromParent();
        tween::juggler().killTweensOf(&item);
        item.setScale(1);
        item.setPosition(at.x + at.width / 2, at.y + at.height / 2);
        addNode(chosen);
        _dockItem = chosen;
        _dock->disappear();
        _dock = nullptr;
        const Point to = *item.item().target;
        // The flight has a fixed speed: from (200, 600) to (800, 150) is a distance of 750, so 0.5
        // seconds after the 1 second hold.
        const double seconds = std::hypot(to.x - item.x(), to.y - item.y()) / kFlySpeed;
        tween::to(chosen, seconds, {.x = to.x, .y = to.y})
            .delay(kHoldStill)
            .ease(tween::ease::linear)
            .onComplete(this, [this] {
                shared::stopMedia(shared::media::kVoices);
                // The item stays where it landed while the film changes; update() removes it once
                // the section is under way.
                playVideoSection(_selection->videoCorrect);
            });
        return;
    }
    playVideoSection(_selection->videoFail);
    const double length = _media.video->getSectionByName(_selection->videoFail)->duration();
    // The wrong thing fades from the middle of the film and is gone by its end: a 3 second film
    // fades it from 1.5 to 2.0, one of 0.6 seconds from 0.3 to 0.6. Touch returns in
    // processSectionEnd().
    tween::to(chosen, std::min(0.5, length / 2), {.alpha = 0}).delay(length / 2).onComplete(chosen.get(), [chosen] {
        chosen->removeFromParent(true);
    });
}

// Compares bounding boxes in the drag layer's coordinates, so a brush of the edges is enough.
// Hidden targets do not count. The result is the index of the first target met, or -1.
int MyDayScene::hitTarget(const Node& ghost) const
{
    const auto bounds = const_cast<Node&>(ghost).getBounds(_dragLayer.get());
    for (std::size_t i = 0; i < _dragTargets.size(); ++i) {
        const auto& target = _dragTargets[i];
        if (target->visible() && bounds.intersects(target->getBounds(_dragLayer.get()))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void MyDayScene::flashTargets(bool on)
{
    for (const auto& target : _dragTargets) {
        tween::juggler().killTweensOf(target.get());
        target->setAlpha(0);
        if (on) {
            // Five repeats make six legs of 0.4 seconds, three flashes in 2.4. The number of legs
            // is even, so the target ends transparent again.
            tween::to(target, kTargetFlash, {.alpha = 1}).yoyo().repeat(5);
        }
    }
}

void MyDayScene::keepOnStage(Node& node, Node& ghost)
{
    // Measures the visible ghost but moves the group that carries it. A ghost at x = -15 pushes
    // the group 15 to the right; one from 900 to 1100 pulls it back by 76.
    const auto b = ghost.getBounds(this);
    if (b.x < 0) {
        node.setX(node.x() - b.x);
    } else if (b.x + b.width >= kStageWidth) {
        node.setX(node.x() - (b.x + b.width - kStageWidth));
    }
    if (b.y < 0) {
        node.setY(node.y() - b.y);
    } else if (b.y + b.height >= kStageHeight) {
        node.setY(node.y() - (b.y + b.height - kStageHeight));
    }
}

void MyDayScene::touchDrag(const velbric::core::Touch& touch)
{
    _timeout = -1;
    if (_drag->audioIntro) {
        _lines->forget(_drag->audioIntro.get());
        _drag->audioIntro->stop();
    }
    stopHint();
    const Point at{touch.globalX(), touch.globalY()};
    // Without targets there is nothing to carry: the first touch is already the right answer.
    if (_drag->targets.empty()) {
        if (touch.isBegan()) {
            setTouchable(false);
            _dragLayer->removeNodes(true);
            _dragNode = nullptr;
            playVideoSection(_drag->videoCorrect);
        }
        return;
    }
    // Measured before anything below changes the thing, because a failed drop puts it back at its
    // starting place.
    const int hit = hitTarget(*_dragGhost);
    // _dragPoint is both the last finger position and the sign that a drag is running, so a second
    // finger cannot start another one.
    if (touch.isBegan() && !_dragPoint) {
        _dragGhost->setAlpha(1);
        if (_drag->centerGhost) {
            _dragGhost->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
            _dragNode->setPosition(at.x, at.y);
        }
        _dragPoint = at;
        flashTargets(true);
    } else if (touch.isMoved() && _dragPoint) {
        _dragNode->setPosition(_dragNode->x() + at.x - _dragPoint->x, _dragNode->y() + at.y - _dragPoint->y);
        _dragGhost->setAlpha(1);
        _dragPoint = at;
        if (!_drag->videoLoop) {
            _dragLoopTimer = -1;
        } else if (hit >= 0) {
            // Remembers the last moment of rubbing over a target. update() starts the loop film
            // from it and pauses the film when the rubbing stops.
            _dragLoopTimer = _clock;
        }
        keepOnStage(*_dragNode, *_dragGhost);
        if (hit >= 0) {
            onDragOverTarget(static_cast<int>(at.x), static_cast<int>(at.y));
        }
    } else if (touch.isEnded() && _dragPoint) {
        flashTargets(false);
        _dragPoint.reset();
        _dragGhost->setAlpha(0);
        // Once the loop film has started, letting go outside the target counts as well;
        // onDragTarget() then receives -1 and has the final word.
        const bool looping = _drag->videoLoop && currentSection() == *_drag->videoLoop;
        if ((hit >= 0 || looping) && onDragTarget(*_dragNode, hit)) {
            setTouchable(false);
            _dragLayer->removeNodes(true);
            _dragNode = nullptr;
            _dragTargets.clear();
            _dragLoopTimer = -1;
            if (looping) {
                pauseFilm(false);  // the soaping plays on to its rounds
            } else if (_drag->videoLoop) {
                // No round has been rubbed yet, so all of them are played in one go. The counter
                // is set to full beforehand, which makes processSectionEnd() take the next end as
                // the last.
                _dragLoops = kLoopRounds;
                playVideoSection(*_drag->videoLoop, kLoopRounds);
            } else {
                playVideoSection(_drag->videoCorrect);
            }
        } else if (_dragNode) {
            // The drop was not accepted: the group returns to its place, the ghost to its usual
            // anchor, and the idle wait starts again. _dragNode is tested because onDragTarget()
            // runs before this.
            _timeout = 0;
            _dragNode->setPosition(0, 0);
            _dragGhost->setAlign(0);
        }
        skipFrame();
    }
}

void MyDayScene::touchExploration(NodeGroup& node, const velbric::core::Touch& touch)
{
    const auto hotspot = std::ranges::find_if(_explorationNodes, [&](const auto& n) { return n.get() == &node; });
    const auto end = std::ranges::find_if(_explorationEndNodes, [&](const auto& n) { return n.get() == &node; });
    const bool isEnd = end != _explorationEndNodes.end();
    if (hotspot == _explorationNodes.end() && !isEnd) {
        return;
    }
    // After a hotspot is tapped, further touches are ignored for kHotspotGap seconds, including
    // the moves and the lift of the same finger. An end thing already being dragged is exempt, or
    // its drag would stall.
    if (_exploredTime >= 0 && _clock - _exploredTime < kHotspotGap && !(isEnd && _dragEnd)) {
        return;
    }
    _timeout = -1;
    stopHint();
    if (touch.isBegan()) {
        stopGlows();
        // Set directly: setState() would start the idle wait, which has to stay suspended while
        // the finger is down. Taking hold of an end thing also brings back the idle pose in case a
        // hotspot film is running.
        _state = State::ExplorationInteractive;
        if (isEnd) {
            explorationIdle();
        }
        shared::stopMedia(shared::media::kVoices);
        _exploredTime = _clock;
    }
    if (!isEnd) {
        if (touch.isBegan()) {
            setState(State::ExplorationAnimation);
            const auto index = static_cast<std::size_t>(hotspot - _explorationNodes.begin());
            playVideoSection(_exploration.items[index].video);
        }
        return;
    }
    _exploredTime = -1;
    const auto& record = _exploration.ends[static_cast<std::size_t>(end - _explorationEndNodes.begin())];
    // An end thing without a target closes the room at a tap; one with a target has to be dragged
    // there.
    if (!record.target) {
        if (touch.isBegan()) {
            setState(State::Transition);
        }
        return;
    }
    dragEnd(node, touch);
}

void MyDayScene::dragEnd(NodeGroup& node, const velbric::core::Touch& touch)
{
    auto& rgb = node.getNodeAt(0);
    auto& ghost = node.getNodeAt(1);
    const Point at{touch.globalX(), touch.globalY()};
    const auto& record = _exploration.ends[static_cast<std::size_t>(
        std::ranges::find_if(_explorationEndNodes, [&](const auto& n) { return n.get() == &node; }) -
        _explorationEndNodes.begin())];
    const int hit = hitTarget(ghost);
    if (touch.isBegan()) {
        _dragEnd = base::Ref<NodeGroup>(&node);
        node.toFront();
        ghost.setAlpha(1);
        if (record.centerGhost) {
            static_cast<AnimationNode&>(ghost).setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
            node.setPosition(at.x, at.y);
        }
        // The ghost moves with the group, but the picture must stay in the room, so it is shifted
        // by the opposite amount. With the group at (120, -40) the picture is at (-120, 40), which
        // adds up to its old place.
        rgb.setPosition(-node.x(), -node.y());
        _dragPoint = at;
        flashTargets(true);
    } else if (touch.isMoved() && _dragPoint) {
        node.setPosition(node.x() + at.x - _dragPoint->x, node.y() + at.y - _dragPoint->y);
        _dragPoint = at;
        keepOnStage(node, ghost);
        rgb.setPosition(-node.x(), -node.y());
    } else if (touch.isEnded() && _dragPoint) {
        flashTargets(false);
        rgb.setPosition(0, 0);
        ghost.setAlpha(0);
        _dragPoint.reset();
        _dragEnd = nullptr;
        if (hit >= 0 && onDragTarget(node, 0)) {
            _dragLayer->removeNodes(true);
            _explorationEndLayer->removeNodes(true);
            setState(State::Transition);
        } else {
            // Sets the prompt line again, then the idle pose replaces whatever the film shows, and
            // the group goes back to the origin that its picture was drawn for.
            setState(State::ExplorationInteractive);
            explorationIdle();
            _timeout = 0;
            node.setPosition(0, 0);
            static_cast<AnimationNode&>(ghost).setAlign(0);
        }
        skipFrame();
    }
}

// Glows, prompts and hints.

void MyDayScene::replayGlows(const std::vector<base::Ref<NodeGroup>>& nodes)
{
    // Expects the glow as child 2 of each group. A running glow is ended first, so that a replay
    // starts from dark. With 3 nodes the last starts at 0.4 seconds and is dark again at 2.0.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        auto& glow = nodes[i]->getNodeAt(2);
        tween::juggler().killTweensOf(&glow);
        glow.setAlpha(0);
        tween::to(&glow, kGlowLeg, {.alpha = 1}).delay(kGlowStagger * static_cast<double>(i)).yoyo().repeat(3);
    }
}

void MyDayScene::stopGlows()
{
    for (const auto* nodes : {&_explorationNodes, &_explorationEndNodes}) {
        for (const auto& node : *nodes) {
            auto& glow = node->getNodeAt(2);
            tween::juggler().killTweensOf(&glow);
            glow.setAlpha(0);
        }
    }
}

void MyDayScene::explorationIdle()
{
    playVideoSection(_exploration.video, -1, true);
}

// Removes the glow and the hand as soon as the player acts. Voices are stopped only if a hand was
// showing, since its line belongs to it.
void MyDayScene::stopHint()
{
    if (_dragGlow) {
        tween::juggler().killTweensOf(_dragGlow.get());
        _dragGlow->setAlpha(0);
    }
    if (_timeoutHand) {
        shared::stopMedia(shared::media::kVoices);
        _timeoutHand->removeFromParent(true);
        _timeoutHand = nullptr;
    }
}

void MyDayScene::prompt()
{
    // The two lines take turns, as update() flips _timeoutCount after each prompt; without a
    // second line the first is repeated. A prompt still being spoken is not started over.
    const auto line = _timeoutCount == 0 || !_timeoutAudio2 ? _timeoutAudio1 : _timeoutAudio2;
    const bool speaking =
        (_timeoutAudio1 && _timeoutAudio1->playing()) || (_timeoutAudio2 && _timeoutAudio2->playing());
    if (line && !speaking) {
        playAudio(line);
    }
    if (_state == State::Drag && _dragNode) {
        if (_dragTargets.empty()) {
            tween::juggler().killTweensOf(_dragGlow.get());
            tween::to(_dragGlow, kGlowLeg, {.alpha = 1}).yoyo().repeat(3);
        } else {
            // The hand carries a faint copy of the thing to the first target still open.
            stopHint();
            const auto from = centre(_dragGhost->getBounds(_dragLayer.get()));
            const auto target = std::ranges::find_if(_dragTargets, [](const auto& t) { return t->visible(); });
            if (target == _dragTargets.end()) {
                return;
            }
            _timeoutHand = base::make<NodeGroup>();
            _timeoutHand->setTouchable(false);
            auto copy = picture(_drag->ghost, 0.5F);
            const FrameBox box = frameOf(*copy);
            // Puts the middle of the ghost's picture at the group's origin, so that moving the
            // group from centre to centre carries the thing exactly onto the target.
            copy->setPosition(-box.x - box.width / 2, -box.y - box.height / 2);
            _timeoutHand->addNode(copy);
            auto hand = game().commonData().reference_tutorial_mippo_hand();
            hand->setRotation(60);
            _timeoutHand->addNode(hand);
            _timeoutHand->setPosition(from.x, from.y);
            _dragLayer->addNode(_timeoutHand);
            const double d = line ? line->duration() : 2.5;
            // The hand moves near the end of the line and arrives half a second before it is over.
            // A 3 second line starts it at 1.0 and travels 1.5; one of 1.5 seconds starts at once
            // and travels 1.0. The 0.1 floor covers very short lines.
            const double t0 = std::max(0.0, d - 2);
            const auto to = centre((*target)->getBounds(_dragLayer.get()));
            tween::to(_timeoutHand, std::max(0.1, d - 0.5 - t0), {.x = to.x, .y = to.y})
                .delay(t0)
                .ease(tween::ease::linear);
            auto hold = _timeoutHand;
            _delays.after(d, hold.get(), [this, hold] {
                hold->removeFromParent(true);
                // The hint may have been removed and replaced in the meantime, so the member is
                // cleared only if it still holds this one.
                if (_timeoutHand == hold) {
                    _timeoutHand = nullptr;
                }
            });
            flashTargets(true);
        }
    } else if (_state == State::ExplorationInteractive) {
        replayGlows(_explorationEndNodes);
    }
}

void MyDayScene::update(double elapsed)
{
    // This clock runs for the whole room and is what the rub and hotspot times are measured
    // against. The delays come next, so the checks below see the state they leave behind.
    _clock += elapsed;
    _delays.advance(elapsed);
    if (_state == State::FallFurnituresGlow2 && !_media.audioRoom->playing() &&
        !_lines->waiting(_media.audioRoom.get())) {
        setState(State::FallFurnituresRoom);
    }
    if (_state == State::Drag && _drag && _drag->videoLoop && _dragLoopTimer >= 0) {
        // The first rub over a target hides the targets and starts the loop film. After that the
        // film runs while the rubbing goes on and pauses once kRubPause seconds have passed
        // without any.
        if (currentSection() != *_drag->videoLoop) {
            for (const auto& target : _dragTargets) {
                tween::juggler().killTweensOf(target.get());
                target->setAlpha(0);
            }
            playVideoSection(*_drag->videoLoop);
        } else {
            pauseFilm(_clock - _dragLoopTimer > kRubPause);
        }
    }
    // 0.2 s into a section, by the film's own clock once it has found its place: an idle pose
    // freezes, and what covered the film while it got there goes.
    auto* film = _film ? _film->current() : nullptr;
    const auto section = film != nullptr ? film->getSectionByName(_section) : nullptr;
    // Runs once per section. Waiting for the film to stop seeking matters: removing the covers
    // earlier would show it before it has reached the new place.
    if (!_sectionTidied && section && !film->seeking() && film->time() >= section->start() + kPoseFreeze) {
        _sectionTidied = true;
        if (_videoPause) {
            _videoPause = false;
            _film->current()->pause(true);
            skipFrame();
        }
        // The still on this layer hides the change from the fallen furniture to the film, so it
        // goes only when one of the film's own sections is showing.
        if (_furnituresLayer &&
            (_state == State::FallFurnituresRoom || _state == State::Selection || _state == State::Drag)) {
            _furnituresLayer->removeFromParent(true);
            _furnituresLayer = nullptr;
        }
        if (_dockItem && _state == State::Selection && _selection && currentSection() == _selection->videoCorrect) {
            _dockItem->removeFromParent(true);
            _dockItem = nullptr;
        }
    }
    if (_dock) {
        _dock->update(elapsed);
    }
    auto& help = game().help();
    // The wait runs only while the player is expected to act: not with a finger on a thing
    // (_timeout is -1), nor while a film or an introduction plays. The help button hides at once
    // in those cases.
    const bool waits = _timeout >= 0 && (_state == State::Selection || (_state == State::Drag && !_dragPoint) ||
                                         _state == State::ExplorationInteractive);
    if (!waits) {
        help.setVisible(false);
        return;
    }
    if (!help.visible() && _timeout >= kHelpShownAfter) {
        help.setVisible(true);
    }
    _timeout += elapsed;
    if (_timeout >= _timeoutLimit) {
        if (_timeoutAudio1) {
            prompt();
        }
        // After the first prompt the next ones come at the interval kLaterPrompt. The count
        // switches between 0 and 1 to choose the line.
        _timeout = 0;
        _timeoutLimit = kLaterPrompt;
        _timeoutCount = 1 - _timeoutCount;
    }
}

// The film.

void MyDayScene::onSectionEnd(const std::string& section)
{
    processSectionEnd(section);
}

void MyDayScene::processSectionEnd(const std::string& section)
{
    // Ends are handled with a short delay outside Drag, so a new section may have begun by now. In
    // Drag they arrive at once and are compared with the loop and the correct section below.
    if (_state != State::Drag && section != currentSection()) {
        return;  // Another section runs already.
    }
    switch (_state) {
        case State::Introduction:
            playAudio(_media.audioOpen, kOpenLineAfter);
            break;
        case State::FallFurnituresRoom:
            setState(_selectionBeforeDrag || _drags.empty() ? State::Selection : State::Drag);
            break;
        case State::Selection:
            if (section == _selection->videoCorrect) {
                nextSelection();
            } else {
                // A wrong thing leads back to the same question: the pose returns, and the touch
                // that onDockItem() switched off comes back for the room and the cupboard.
                playVideoSection(_selection->videoIdle, -1, true);
                setTouchable(true);
                if (_dock) {
                    _dock->setTouchable(true);
                }
                _timeout = 0;
            }
            break;
        case State::Drag:
            if (_drag->videoLoop && section == *_drag->videoLoop) {
                ++_dragLoops;
                // As long as the finger keeps rubbing, rounds are added one at a time without
                // limit. playVideoSection() has already skipped a frame, so the early return loses
                // nothing.
                if (_dragLoopTimer >= 0) {
                    playVideoSection(section);  // still rubbing
                    return;
                }
                // The finger is off: the missing rounds are played as a single run and the counter
                // is set to full, so the next end goes on to the correct film. If enough rounds
                // were rubbed, that film follows at once.
                if (_dragLoops < kLoopRounds) {
                    playVideoSection(section, kLoopRounds - _dragLoops);
                    _dragLoops = kLoopRounds;
                } else {
                    playVideoSection(_drag->videoCorrect);
                }
            } else if (section == _drag->videoCorrect) {
                nextDrag();
            }
            break;
        case State::ExplorationAnimation:
            setState(State::ExplorationInteractive);
            explorationIdle();
            _timeout = 0;
            break;
        case State::Transition:
            // The room's last act: the game pauses it and removes it under a cover.
            game().onSceneEnd();
            break;
        default:
            break;
    }
    skipFrame();
}

}  // namespace units::unit7::mydaygame
