/*
 * Runs the colouring part of a round on layers that the container owns. init() takes the first
 * paint from the palette pots, then lays a stamp canvas over the pad and shows one line drawing.
 * After that, pot taps and tool buttons change the shared brush state (_color, _scale and _blend),
 * and each stroke hands that state to the canvas before it stamps. The tick button saves a
 * snapshot, blocks touches and plays a closing line; the end of that line makes the container go
 * on to the next round.
 */
#include "units/unit3/whacamole/FreeDrawGame.h"

#include <array>
#include <string>

#include "platform/PhotoLibrary.h"
#include "render/Bitmap.h"
#include "render/Painter.h"
#include "tween/Juggler.h"
#include "units/shared/UnitScene.h"
#include "units/unit3/whacamole/Whacamole.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit3::whacamole {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::math::MathUtil;
using velbric::ui::AnimationNode;
using D = WhacamoleData;
using Color = common::Color;

namespace {

constexpr double kPotSmall = 0.7;
constexpr double kGlow = 0.7;
constexpr double kToolOut = 0, kToolIn = 10;
// Shelf index of the pot that is current at the start. With fewer than three pots on the shelf, no
// pot would match and _color would keep its default.
constexpr int kFirstPot = 2;

void stopVoices()
{
    shared::stopMedia(shared::media::kVoices);
}

// The helpers rely on the pot layout: child 1 holds the paint colour and child 3 the glow. The
// reference casts throw std::bad_cast if another kind of node stands there.
AnimationNode& paintOf(NodeGroup& pot)
{
    return dynamic_cast<AnimationNode&>(pot.getNodeAt(1));
}

AnimationNode& glowOf(NodeGroup& pot)
{
    return dynamic_cast<AnimationNode&>(pot.getNodeAt(3));
}

}  // namespace

FreeDrawGame::FreeDrawGame(Whacamole& container) : _c(container) {}

FreeDrawGame::~FreeDrawGame() = default;

NodeGroup& FreeDrawGame::shelf() const
{
    return dynamic_cast<NodeGroup&>(_c.overNode().getNodeAt(2));
}

NodeGroup& FreeDrawGame::pot(int index) const
{
    return dynamic_cast<NodeGroup&>(shelf().getNodeAt(index));
}

int FreeDrawGame::potCount() const
{
    return shelf().nodeCount();
}

void FreeDrawGame::init()
{
    // The pots go first because they set _color and _blend, which createDrawArea() passes to its
    // first setBrush().
    createPaintButtons();
    createDrawArea();
}

void FreeDrawGame::createPaintButtons()
{
    // Stopping tweens has to come before the loop, or it would also stop the ones started here.
    shared::stopMedia(shared::media::kTweens);
    for (int i = 0; i < potCount(); ++i) {
        NodeGroup& p = pot(i);
        p.setTouchListener(this);
        if (i == kFirstPot) {
            _color = paintOf(p).color();
            glowOf(p).setColor(_color);
            // The current pot takes no touches, so it cannot be picked twice in a row; selectPot()
            // makes it touchable again when another is chosen.
            p.setTouchable(false);
            tween::juggler().to(&glowOf(p), 0.5, {.alpha = kGlow}).delay(1);
        } else {
            tween::juggler().to(&p, 0.4, {.scale = kPotSmall});
        }
    }
    _blend = shared::StampCanvas::Blend::Paint;
    for (const char* tag : {"buttonsubmit", "buttonpencilsmall", "buttonpencilbig", "buttoneraser"}) {
        _c.required<velbric::ui::Button>(tag)->setActionListener(this);
    }
    for (const char* tag : {"iconpencilsmall", "iconpencilbig"}) {
        dynamic_cast<AnimationNode&>(_c.required<NodeGroup>(tag)->getNodeAt(1)).setColor(_color);
    }
    slideOut("pencilsmall", 0.6, true);
    _c.helpButton().setVisible(true);
}

std::vector<int> FreeDrawGame::pictureCandidates(int round, const std::vector<std::uint32_t>& potColours)
{
    if (round <= 2) {
        return {1, 2, 3, 9, 10};
    }
    if (round == 3) {
        return {4, 5, 6, 7, 8};
    }
    // Round 4 starts from 4 and 5, so the list is never empty. Pots of BLUE and ORANGE give 4, 5,
    // then 1, 2, 3 for BLUE, then 9, 10, 1, 2, 3 for ORANGE: ten entries, in which 1, 2 and 3 each
    // stand twice.
    std::vector<int> list{4, 5};
    for (std::uint32_t c : potColours) {
        if (c == Color::YELLOW.regular() || c == Color::GREEN.regular() || c == Color::ORANGE.regular()) {
            list.insert(list.end(), {9, 10});
        }
        if (c == Color::BLUE.regular() || c == Color::ORANGE.regular() || c == Color::TAN.regular()) {
            list.insert(list.end(), {1, 2, 3});
        }
        if (c == Color::PINK.regular()) {
            list.insert(list.end(), {6, 7});
        }
        if (c == Color::RED.regular()) {
            list.push_back(8);
        }
    }
    return list;
}

void FreeDrawGame::createDrawArea()
{
    _canvas = base::make<shared::StampCanvas>(kCanvasWidth, kCanvasHeight);
    _canvas->setTag("canvas");
    _canvas->setPosition(kCanvasX, kCanvasY);
    _canvas->setTouchListener(this);
    _c.required<NodeGroup>("area")->addNode(_canvas);
    // The canvas lets touches through to the pad under it, so the pad hears the strokes.
    _pad = _c.required("drawingpad");
    _pad->setTouchListener(this);
    auto templates = _c.required<NodeGroup>("template");
    // The line drawing lies over the pad and would otherwise take the strokes meant for it.
    templates->setTouchable(false);
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < potCount(); ++i) {
        colours.push_back(paintOf(pot(i)).color());
    }
    const auto candidates = pictureCandidates(_c.round(), colours);
    _picture = candidates.at(static_cast<std::size_t>(MathUtil::random(0, static_cast<int>(candidates.size()) - 1)));
    // Pictures count from 1 and nodes from 0, so picture 10 is child 9.
    templates->getNodeAt(_picture - 1).setAlpha(1);
    _scale = kSmall;
    _canvas->setBrush(_color, _scale, _blend);
}

void FreeDrawGame::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Once submit() has blocked the screen, nothing more is stamped, so the paint stays as it was
    // saved.
    if (_screenBlocked) {
        return;
    }
    const auto& touch = event.touch();
    if (event.node() == _canvas.get() || event.node() == _pad.get()) {
        // The point is taken in the canvas's own coordinates, whichever of the two nodes heard the
        // touch.
        const auto at = touch.getLocation(*_canvas);
        _canvas->setBrush(_color, _scale, _blend);
        _canvas->stampTo(at);
    } else if (touch.isBegan()) {
        // The touched node may be a child inside a pot, so this climbs until it reaches a direct
        // child of the shelf. A touch outside the shelf runs out of parents and does nothing.
        for (Node* node = event.node(); node != nullptr; node = node->parent()) {
            if (node->parent() == &shelf()) {
                selectPot(dynamic_cast<NodeGroup&>(*node));
                break;
            }
        }
    }
    if (touch.isEnded()) {
        _canvas->endStroke();
    }
}

void FreeDrawGame::selectPot(NodeGroup& tapped)
{
    _color = paintOf(tapped).color();
    stopVoices();
    _c.bothLine(_color)->play();
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_draw_selectcolor());
    // The loop resets every pot, the tapped one included; the lines after it then set the tapped
    // one apart, so they must stay below.
    for (int i = 0; i < potCount(); ++i) {
        NodeGroup& p = pot(i);
        p.setTouchable(true);
        tween::juggler().to(&p, 0.2, {.scale = kPotSmall});
        tween::juggler().to(&glowOf(p), 0.3, {.alpha = 0.0});
    }
    tapped.setTouchable(false);
    tween::juggler().to(&tapped, 0.2, {.scale = 1.0});
    glowOf(tapped).setColor(_color);
    tween::juggler().to(&glowOf(tapped), 0.6, {.alpha = kGlow});
    for (const char* tag : {"iconpencilsmall", "iconpencilbig"}) {
        dynamic_cast<AnimationNode&>(_c.required<NodeGroup>(tag)->getNodeAt(1)).setColor(_color);
    }
    // Picking a colour while erasing means the child wants to paint, so the small pencil comes
    // back. With a pencil in hand, its size is kept.
    if (_blend == shared::StampCanvas::Blend::Erase) {
        _scale = kSmall;
        _blend = shared::StampCanvas::Blend::Paint;
        _tool = "pencilsmall";
        // All tools go in before the chosen one comes out, because the chosen one gets both tweens
        // and the outward one must be started last.
        putButtonsInside(0.4);
        slideOut("pencilsmall", 0.3, false);
    }
}

void FreeDrawGame::putButtonsInside(double seconds)
{
    for (const char* tool : {"pencilsmall", "pencilbig", "eraser"}) {
        for (const std::string& tag : {std::string("button") + tool, std::string("icon") + tool}) {
            tween::juggler().to(_c.required(tag), seconds, {.x = kToolIn});
        }
    }
}

void FreeDrawGame::slideOut(const std::string& tool, double seconds, bool elastic)
{
    for (const std::string& tag : {"button" + tool, "icon" + tool}) {
        auto move = tween::juggler().to(_c.required(tag), seconds, {.x = kToolOut});
        if (elastic) {
            move.ease(tween::ease::elasticOut());
        }
        // The one-second wait depends on an exact match with the 0.6 that init's call and
        // chooseTool() pass. selectPot() passes 0.3 and so gets no wait; changing the 0.6 in a
        // caller drops the wait there.
        if (tool == "pencilsmall" && _tool == "pencilsmall" && seconds == 0.6) {
            move.delay(1);
        }
    }
}

void FreeDrawGame::chooseTool(const std::string& tag)
{
    // Cuts the six letters of "button", so "buttonpencilbig" becomes "pencilbig", the ending that
    // the button and its icon share. A tag shorter than six letters would throw.
    const std::string tool = tag.substr(6);
    _tool = tool;
    if (tool == "eraser") {
        _scale = kEraser;
        _blend = shared::StampCanvas::Blend::Erase;
    } else {
        _scale = tool == "pencilbig" ? kBig : kSmall;
        _blend = shared::StampCanvas::Blend::Paint;
    }
    putButtonsInside(0.4);
    slideOut(tool, 0.6, true);
}

void FreeDrawGame::onActionEvent(const velbric::ui::ActionEvent& event)
{
    const std::string& tag = event.button()->tag();
    if (tag == "buttoneraser" || tag == "buttonpencilsmall" || tag == "buttonpencilbig") {
        chooseTool(tag);
    } else {
        submit();
    }
}

void FreeDrawGame::saveSnapshot()
{
    render::Painter* painter = render::Painter::current();
    auto layout = _c.required<NodeGroup>("freedraw");
    // Without a painter, a GPU or a usable photo library, the picture is skipped and submit()
    // carries on with the ending.
    if (painter == nullptr || layout->getGpu() == nullptr || !platform::canAddToPhotoLibrary()) {
        return;
    }
    // The picture is the pad, the paint and the line drawing, in design units: the tools stay out.
    std::vector<Node*> hidden;
    for (int i = 0; i < layout->nodeCount(); ++i) {
        Node& child = layout->getNodeAt(i);
        const std::string& tag = child.tag();
        // Only children that are visible now are noted, so a child that was already hidden is not
        // shown by the restore below.
        if (tag != "drawingpad" && tag != "area" && tag != "template" && child.visible()) {
            child.setVisible(false);
            hidden.push_back(&child);
        }
    }
    base::Ref<render::Bitmap> bitmap = painter->drawToBitmap(*layout->getGpu(), 1024, 768, 0xFFFFFFFF);
    // Restoring comes before the check for a missing bitmap, so a failed drawing does not leave
    // the tools hidden.
    for (Node* node : hidden) {
        node->setVisible(true);
    }
    if (!bitmap) {
        return;
    }
    platform::addToPhotoLibrary(platform::Pixels{
        bitmap->width(), bitmap->height(), std::vector<std::uint8_t>(bitmap->rgba().begin(), bitmap->rgba().end())});
}

void FreeDrawGame::submit()
{
    // Help goes away because useHelp() stops the voices, and the closing line must play to its end
    // for the round to go on.
    _c.helpButton().setVisible(false);
    _c.required<velbric::ui::Button>("buttonsubmit")->setEnabled(false);
    saveSnapshot();
    for (int i = 0; i < potCount(); ++i) {
        NodeGroup& p = pot(i);
        p.setTouchable(false);
        // Running tweens are killed before the values are set, or they would go on to overwrite
        // them. The current pot shrinks to 0.7 like the rest.
        tween::juggler().killTweensOf(&p);
        p.setScale(static_cast<float>(kPotSmall));
        tween::juggler().killTweensOf(&glowOf(p));
        glowOf(p).setAlpha(0);
    }
    auto mippo = base::cast<velbric::ui::SequenceNode>(base::Ref<Node>(&_c.overNode().getNodeAt(0)));
    mippo->animator().stop(true);
    mippo->setPosition(_c.mippoHomeX(), _c.mippoHomeY());
    mippo->setState(D::SEQUENCE_MIPPO_STATE_HAPPY_GIANT);
    stopVoices();
    Whacamole::playEffect(_c.data().audio_sfx_whacamole_draw_mippocelebrate());
    _screenBlocked = true;
    auto& data = _c.data();
    const std::array ends{data.audio_vo_part3_enda(), data.audio_vo_part3_endb(), data.audio_vo_part3_endc()};
    auto end = ends.at(static_cast<std::size_t>(MathUtil::random(0, 2)));
    // Hearing this line finish is what leads to the next round, through onAudioEvent().
    end->setListener(this);
    end->play();
}

void FreeDrawGame::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH) {
        return;
    }
    const std::string& id = event.audio()->id();
    if (id == "vo_part3_enda" || id == "vo_part3_endb" || id == "vo_part3_endc") {
        // The listener comes off first, since the container disposes this part when the round is
        // replaced.
        event.audio()->setListener(nullptr);
        _c.hideFreeDrawGame();
    }
}

void FreeDrawGame::useHelp()
{
    stopVoices();
    auto& data = _c.data();
    const std::array lines{data.audio_vo_part3a(), data.audio_vo_part3b(), data.audio_vo_part3c()};
    lines.at(static_cast<std::size_t>(MathUtil::random(0, 2)))->play();
}

}  // namespace units::unit3::whacamole
