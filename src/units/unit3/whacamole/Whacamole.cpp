/*
 * Strings the game together as rounds of three parts that follow one another on moving layers. The
 * flow calls showGameWhacamole() for a picked level; the whacking, mixing and drawing parts are
 * then made in turn on the staged Round, and each slide disposes the layer and the part it has
 * replaced once it is done. hideFreeDrawGame() fades the round out, and upRound() starts again
 * with a new Round. The parts come back here for the Martians' colours, the colours to make, the
 * spoken lines and nodes by tag. _round picks the colours and outlives the Round objects.
 */
#include "units/unit3/whacamole/Whacamole.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tween/Ease.h"
#include "units/unit3/whacamole/ColorMixingGame.h"
#include "units/unit3/whacamole/FreeDrawGame.h"
#include "units/unit3/whacamole/WhacamoleGame.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::unit3::whacamole {

using shared::game::GameFlow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::ui::Button;

namespace {

constexpr double kSelectorHold = 0.5;  // the level selection stays a moment after a choice
constexpr double kSelectorFade = 1;
constexpr std::uint32_t kWhackBackdrop = 0x333333;
constexpr std::uint32_t kDrawBackdrop = 0xBBBBBB;
// Stage size, which is also how far off stage the waiting layers are parked.
constexpr int kStage = 1024, kStageHeight = 768;

// Rounds 1 to 3 take their Martians from COLORS1 to COLORS3 and the colours to make from the
// MIXEDCOLORS list of the same number. The length of a COLORS list also decides which table of
// positions rowX() reads.
const Whacamole::Colors COLORS1{&Whacamole::Color::BLUE, &Whacamole::Color::RED, &Whacamole::Color::FALSE_BLACK,
                                &Whacamole::Color::YELLOW, &Whacamole::Color::WHITE};
const Whacamole::Colors COLORS2{&Whacamole::Color::ORANGE, &Whacamole::Color::GREEN,  &Whacamole::Color::PURPLE,
                                &Whacamole::Color::BLUE,   &Whacamole::Color::YELLOW, &Whacamole::Color::RED};
const Whacamole::Colors COLORS3{&Whacamole::Color::FALSE_BLACK, &Whacamole::Color::WHITE, &Whacamole::Color::PURPLE,
                                &Whacamole::Color::RED, &Whacamole::Color::BROWN};
// The child makes each of these by tapping two Martians, so both of its source colours need to be
// in the COLORS list of the same round.
const Whacamole::Colors MIXEDCOLORS1{&Whacamole::Color::ORANGE, &Whacamole::Color::GREEN, &Whacamole::Color::PURPLE};
const Whacamole::Colors MIXEDCOLORS2{&Whacamole::Color::TURQUOISE, &Whacamole::Color::BROWN};
const Whacamole::Colors MIXEDCOLORS3{&Whacamole::Color::GRAY, &Whacamole::Color::PINK, &Whacamole::Color::LAVENDER,
                                     &Whacamole::Color::TAN};

bool holds(const Whacamole::Colors& list, const Whacamole::Color* colour)
{
    // Colours are compared by their regular() value and not by address, so two objects with the
    // same value count as one colour.
    return std::any_of(list.begin(), list.end(), [colour](const auto* c) { return c->regular() == colour->regular(); });
}

/// The buttons of exactly the class `Button` below `group`, in depth-first order.
void levelButtons(NodeGroup& group, std::vector<Button*>& out)
{
    for (int i = 0; i < group.nodeCount(); ++i) {
        Node& child = group.getNodeAt(i);
        if (auto* button = dynamic_cast<Button*>(&child);
            button != nullptr && child.className() == "velbric.ui::Button") {
            out.push_back(button);
        }
        // Each child that is a group is searched too, whether or not it was itself taken as a
        // button.
        if (auto* inner = dynamic_cast<NodeGroup*>(&child)) {
            levelButtons(*inner, out);
        }
    }
}

void disposeLayer(base::Ref<NodeGroup>& layer)
{
    // An empty reference is left alone, and a disposed layer is set to null, so calling this again
    // on the same layer does nothing.
    if (layer) {
        layer->removeNodes(true);
        layer->removeFromParent(true);
        layer = nullptr;
    }
}

}  // namespace

Whacamole::Whacamole() : FlowGame(base::make<WhacamoleData>())
{
    auto& d = *_data;
    // The selection says nothing and blinks nothing: its buttons answer once the entry's white is
    // gone. The first pick loads the rest of the file behind the loading screen at once; after
    // back, the selection holds a moment and fades out before the round goes on.
    makeFlow(GameFlow::Setup{.pickLines = {d.audio_vo_level_1(), d.audio_vo_level_2(), d.audio_vo_level_3()},
                             .fadeIn = kSelectorFade,
                             .entryFadeIn = 0,
                             .pickWait = kSelectorHold,
                             .fadeOut = kSelectorFade,
                             .homeFade = 0,
                             .fadeEase = tween::ease::linear,
                             .loadingScreen = true,
                             .loadOnce = true,
                             .loadAtPick = true,
                             .stops = shared::media::kVoices | shared::media::kAnimators | shared::media::kTweens},
             GameFlow::Game{.selector = [this] { return makeSelector(); },
                            .play = [](int level) { return std::make_unique<Round>(level); },
                            .begin = [this](int /*level*/) { showGameWhacamole(); }});
    _selectionUnderCover = true;
    setLeavingStops(shared::media::kScreen | shared::media::kTweens);
}

Whacamole::~Whacamole() = default;

Whacamole::Round::Round(int level) : level(level) {}

Whacamole::Round::~Round()
{
    // A round can end during any part, so each pointer may be null. The casts give the three
    // different types one common type for the list.
    for (base::Object* part : {static_cast<base::Object*>(whack.get()), static_cast<base::Object*>(mixing.get()),
                               static_cast<base::Object*>(drawing.get())}) {
        if (part != nullptr) {
            part->dispose();
        }
    }
}

void Whacamole::onAddedToStage()
{
    const std::array<std::pair<const Color*, base::Ref<velbric::assets::Audio>>, 14> plain{
        std::pair{&Color::FALSE_BLACK, _data->audio_vo_black()},
        std::pair{&Color::BLUE, _data->audio_vo_blue()},
        std::pair{&Color::BROWN, _data->audio_vo_brown()},
        std::pair{&Color::GRAY, _data->audio_vo_gray()},
        std::pair{&Color::GREEN, _data->audio_vo_green()},
        std::pair{&Color::LAVENDER, _data->audio_vo_lavender()},
        std::pair{&Color::ORANGE, _data->audio_vo_orange()},
        std::pair{&Color::PINK, _data->audio_vo_pink()},
        std::pair{&Color::PURPLE, _data->audio_vo_purple()},
        std::pair{&Color::RED, _data->audio_vo_red()},
        std::pair{&Color::TAN, _data->audio_vo_tan()},
        std::pair{&Color::TURQUOISE, _data->audio_vo_turquoise()},
        std::pair{&Color::WHITE, _data->audio_vo_white()},
        std::pair{&Color::YELLOW, _data->audio_vo_yellow()}};
    // Must keep the same order as the list above, as the loop pairs the two by index: entry 1 is
    // BLUE there and the blue line here.
    const std::array<base::Ref<velbric::assets::Audio>, 14> both{
        _data->audio_vo_both_black(),  _data->audio_vo_both_blue(),  _data->audio_vo_both_brown(),
        _data->audio_vo_both_gray(),   _data->audio_vo_both_green(), _data->audio_vo_both_lavender(),
        _data->audio_vo_both_orange(), _data->audio_vo_both_pink(),  _data->audio_vo_both_purple(),
        _data->audio_vo_both_red(),    _data->audio_vo_both_tan(),   _data->audio_vo_both_turquoise(),
        _data->audio_vo_both_white(),  _data->audio_vo_both_yellow()};
    _audiosColor.clear();
    _audiosBothColors.clear();
    for (std::size_t i = 0; i < plain.size(); ++i) {
        // The keys are regular() values, so colorLine() and bothLine() can look a line up from a
        // paint colour alone, as the drawing part does with a pot's.
        _audiosColor[plain[i].first->regular()] = plain[i].second;
        _audiosBothColors[plain[i].first->regular()] = both[i];
    }
    _round = 1;
    auto music = _data->audio_music_colorbop();
    music->loadResources();
    music->play(-1);
    music->setVolume(kMusicVolume);
    _data->atlas__interface()->loadResources();
    _data->audio_click_audio()->loadResources();
    // The base class goes last, so the line tables, the round number and the music are ready
    // before the flow can start anything.
    FlowGame::onAddedToStage();
}

GameFlow::Selector Whacamole::makeSelector()
{
    auto selector = _data->layout_levelselector();
    std::vector<Button*> buttons;
    levelButtons(*selector, buttons);
    std::vector<base::Ref<Node>> levels;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // Levels are numbered by the depth-first order of the layout, from "button1" on; moving
        // buttons in the layout changes which level they pick.
        buttons[i]->setTag("button" + std::to_string(i + 1));
        levels.emplace_back(buttons[i]);
    }
    // Home is added after the level buttons were gathered, otherwise its button could be counted
    // as a level.
    selector->addNode(commonData().layout_home());
    for (auto& node : selector->getNodesByClass<Button>()) {
        auto& button = static_cast<Button&>(*node);
        // Buttons that already have a listener keep it; the others report to onActionEvent().
        if (button.actionListener() == nullptr) {
            button.setActionListener(this);
        }
    }
    return {.layout = selector, .levels = std::move(levels)};
}

void Whacamole::addLayers(Round& round)
{
    round.whacamoleNode = base::make<NodeGroup>();
    round.whacamoleNode->addNode(Button::createPlainButton(kStage, kStageHeight, kWhackBackdrop));
    round.whacamoleNode->addNode(_data->layout_whacamole());
    round.whacamoleNode->setVisible(false);
    addNode(round.whacamoleNode);

    round.colorMixingNode = _data->layout_colormixing();
    // The mixing layer waits one stage width to the right and the drawing layer one stage height
    // below, the places from which they later slide to 0, 0.
    round.colorMixingNode->setX(kStage);
    round.colorMixingNode->setVisible(false);
    addNode(round.colorMixingNode);

    round.freeDrawNode = base::make<NodeGroup>();
    round.freeDrawNode->addNode(Button::createPlainButton(kStage, kStageHeight, kDrawBackdrop));
    round.freeDrawNode->addNode(_data->layout_freedraw());
    round.freeDrawNode->setY(kStageHeight);
    round.freeDrawNode->setVisible(false);
    addNode(round.freeDrawNode);

    round.overNode = _data->layout_layerover();
    // The home position is read while the node still stands where the layout put it; the drawing
    // part sends it back there at the end.
    round.mippoHomeX = round.overNode->getNodeAt(0).x();
    round.mippoHomeY = round.overNode->getNodeAt(0).y();
    auto& corner = dynamic_cast<NodeGroup&>(round.overNode->getNodeAt(3));
    corner.addNode(commonData().layout_back());
    corner.addNode(commonData().layout_help());
    // Back was added first and help second, so child 1 is help, the same index that helpButton()
    // uses. This counts on the corner being empty before.
    corner.getNodeAt(1).setVisible(false);
    round.overNode->setVisible(false);
    // Added last, so it lies over the three part layers.
    addNode(round.overNode);
    // The backdrops and the corner buttons answer to the scene; back and help would do nothing else.
    setButtonsListener(this);
}

void Whacamole::showGameWhacamole()
{
    Round& round = stage<Round>();
    addLayers(round);
    round.whacamoleNode->setX(0);
    round.whacamoleNode->setVisible(true);
    // Round 4 has no fixed lists. They must be filled before the part is made, because colors()
    // and mixedColors() return them from then on.
    if (_round == 4) {
        fillColors4Array(round.colors4, round.mixedColors4);
    }
    round.whack = base::make<WhacamoleGame>(*this);
    round.whack->init();
}

void Whacamole::showGameColorMixing()
{
    Round& round = stage<Round>();
    round.colorMixingNode->setX(kStage);
    round.colorMixingNode->setVisible(true);
    slide(*round.whacamoleNode, -kStage, 0).play();
    slide(*round.colorMixingNode, 0, 0)
        .addSyncScript(this,
                       [this] {
                           // The round is asked for again when the slide ends, so the script keeps
                           // no reference to a local of a call that has long returned.
                           Round& r = stage<Round>();
                           disposeLayer(r.whacamoleNode);
                           r.whack->dispose();
                           r.whack = nullptr;
                       })
        .play();
    // The new part is made while the layers are still moving, so for the length of the slide both
    // parts exist.
    round.mixing = base::make<ColorMixingGame>(*this);
    round.mixing->init();
}

void Whacamole::showGameFreeDraw()
{
    Round& round = stage<Round>();
    round.freeDrawNode->setVisible(true);
    // Both layers move up by 768 together: the mixing layer from 0 to -768 and the drawing layer
    // from 768 to 0.
    slide(*round.colorMixingNode, 0, -kStageHeight).play();
    slide(*round.freeDrawNode, 0, 0)
        .addSyncScript(this,
                       [this] {
                           Round& r = stage<Round>();
                           disposeLayer(r.colorMixingNode);
                           r.mixing->dispose();
                           r.mixing = nullptr;
                       })
        .play();
    round.drawing = base::make<FreeDrawGame>(*this);
    round.drawing->init();
}

velbric::core::NodeAnimator& Whacamole::slide(Node& layer, double x, double y)
{
    auto& animator = layer.animator();
    animator.stop(true);
    // The time follows from the distance, so all slides have the same speed: a sideways one covers
    // 1024 and an upward one 768. The animator is returned unplayed, so the caller can add a
    // script before calling play().
    const double way = std::hypot(x - layer.x(), y - layer.y());
    animator.moveTo(x, y, way / kSlide);
    return animator;
}

void Whacamole::hideFreeDrawGame()
{
    Round& round = stage<Round>();
    round.overNode->animator().stop(true);
    round.overNode->animator().fadeOut(0, kRoundFade).play();
    auto& animator = round.freeDrawNode->animator();
    animator.stop(true);
    animator.fadeOut(0, kRoundFade);
    // The script hangs on the drawing layer's fade alone, so upRound() runs once although two
    // layers fade.
    animator.addSyncScript(this, [this] { upRound(); });
    animator.play();
}

void Whacamole::upRound()
{
    // The next round, of the same level, on fresh layers: there is no last round.
    _round = std::min(_round + 1, 4);
    // The new Round must be in place first, as showGameWhacamole() builds its layers on whichever
    // round is staged.
    _flow->restart(std::make_unique<Round>(level()));
    showGameWhacamole();
}

void Whacamole::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const Button& button = *event.button();
    // The flow gets the first look at each press; what it takes, such as a level choice, goes no
    // further.
    if (_flow->press(button)) {
        return;
    }
    const std::string& tag = button.tag();
    if (tag == "common_home") {
        _flow->home();
    } else if (tag == "common_back") {
        _flow->back();
    } else if (tag == "common_help") {
        // No round may be staged, in which case help does nothing. The parts are asked in playing
        // order, and an earlier one stays set until its layer has slid away.
        if (Round* round = staged<Round>()) {
            if (round->whack) {
                round->whack->useHelp();
            } else if (round->mixing) {
                round->mixing->useHelp();
            } else if (round->drawing) {
                round->drawing->useHelp();
            }
        }
    }
}

Node& Whacamole::helpButton() const
{
    return dynamic_cast<NodeGroup&>(overNode().getNodeAt(3)).getNodeAt(1);
}

const Whacamole::Colors& Whacamole::colors() const
{
    switch (_round) {
        case 1:
            return COLORS1;
        case 2:
            return COLORS2;
        case 3:
            return COLORS3;
        // Covers round 4 and needs a staged round, unlike the fixed lists above.
        default:
            return stage<Round>().colors4;
    }
}

const Whacamole::Colors& Whacamole::mixedColors() const
{
    switch (_round) {
        case 1:
            return MIXEDCOLORS1;
        case 2:
            return MIXEDCOLORS2;
        case 3:
            return MIXEDCOLORS3;
        default:
            return stage<Round>().mixedColors4;
    }
}

double Whacamole::rowX(std::size_t k) const
{
    // Rounds 1, 3 and 4 have five Martians and round 2 has six. k counts from 0, and at() throws
    // if it runs past the row.
    return colors().size() == posXFiveAliens.size() ? posXFiveAliens.at(k) : posXSixAliens.at(k);
}

base::Ref<velbric::assets::Audio> Whacamole::colorLine(std::uint32_t regular) const
{
    // Throws for a colour that onAddedToStage() has not entered, as bothLine() does.
    return _audiosColor.at(regular);
}

base::Ref<velbric::assets::Audio> Whacamole::bothLine(std::uint32_t regular) const
{
    return _audiosBothColors.at(regular);
}

void Whacamole::playEffect(const base::Ref<velbric::assets::Audio>& audio)
{
    audio->play();
    audio->setVolume(SFX_VOLUME);
}

base::Ref<Node> Whacamole::required(std::string_view tag) const
{
    // The cast is there because this method is const and the lookup is not. A missing tag throws,
    // so callers can use the result without a null check.
    auto node = const_cast<Whacamole*>(this)->getNodeByTag(tag);
    if (!node) {
        throw base::Error("Whacamole.required(): node not found - " + std::string(tag));
    }
    return node;
}

void Whacamole::fillColors4Array(Colors& aliens, Colors& targets)
{
    // Draws at random and starts over until the result fits: three colours to make, five Martians
    // that include both sources of each, and none of the three among the Martians.
    for (;;) {
        Colors all;
        for (const Colors* list : {&COLORS1, &MIXEDCOLORS1, &COLORS2, &MIXEDCOLORS2, &COLORS3, &MIXEDCOLORS3}) {
            for (const Color* c : *list) {
                if (!holds(all, c)) {
                    all.push_back(c);
                }
            }
        }
        Colors pool;
        for (const Colors* list : {&MIXEDCOLORS1, &MIXEDCOLORS2, &MIXEDCOLORS3}) {
            pool.insert(pool.end(), list->begin(), list->end());
        }
        targets = velbric::math::MathUtil::randomizeArray(pool);
        // The pool holds nine mixed colours (3 + 2 + 4), so cutting the shuffled list to three
        // gives a random choice.
        targets.resize(3);
        aliens.clear();
        for (const Color* target : targets) {
            for (const Color* source : {target->mix1(), target->mix2()}) {
                if (!holds(aliens, source)) {
                    aliens.push_back(source);
                }
            }
        }
        // Three targets have up to six different sources. With none shared there are six and the
        // draw is dropped; with one shared there are five and no filler is needed; with two shared
        // there are four and one filler joins.
        if (aliens.size() > 5) {
            continue;
        }
        // The fillers come from the shuffled list of all colours, skipping those already taken,
        // until there are five.
        for (const Color* c : velbric::math::MathUtil::randomizeArray(all)) {
            if (aliens.size() < 5 && !holds(aliens, c)) {
                aliens.push_back(c);
            }
        }
        // Checked after the fillers, since a filler as well as a source may turn out to be a
        // target. Such a Martian would already have the colour that is to be made.
        if (std::any_of(targets.begin(), targets.end(), [&](const Color* t) { return holds(aliens, t); })) {
            continue;
        }
        return;
    }
}

}  // namespace units::unit3::whacamole
