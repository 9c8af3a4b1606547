/*
 * Covers the faces of a solid one by one, each with a picture in the chosen kind. A kind arrives
 * through selectCube, then chekSticker compares a dropped sticker with the form the next face
 * needs and reports the result through the scene's moveIcon. _covered ties this together: it
 * counts the covered faces and is also the index of the face that glows, is judged and is shown by
 * the helping ghost. init comes first, as it picks the solid from the node's tag and ends in
 * reset.
 */
#include "units/unit9/activity/shapestickers/Shape.h"

#include <utility>

#include "tween/Juggler.h"
#include "tween/Tween.h"
#include "units/shared/RequiredChild.h"
#include "units/shared/common/Blink.h"
#include "units/unit9/activity/shapestickers/Dock.h"
#include "units/unit9/activity/shapestickers/ShapeStickers.h"
#include "velbric/assets/Animation.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit9::activity::shapestickers {

namespace {

using velbric::ui::AnimationNode;

/// The face to cover next breathes between full and faint, for as long as it waits.
constexpr shared::common::FadeBlink kGlow{.leg = 0.6, .legs = -1, .from = 1, .to = 0.35};
/// A covered solid: its shine flashes six times while it wiggles 4 degrees each way.
constexpr shared::common::FadeBlink kShine{.leg = 0.25, .legs = 12, .from = 0, .to = 1};
constexpr double kWiggle = 4;
constexpr double kWiggleLeg = 0.15;
constexpr int kWiggleRepeats = 15;  // 16 legs: it ends upright

}  // namespace

void Shape::init(ShapeStickers& scene, base::Ref<common::CommonLayout> layout)
{
    _scene = &scene;
    _layout = std::move(layout);
    _solid = &solidOf(tag());
    const std::string name(_solid->tag);
    _picture = shared::requiredChild<AnimationNode>(*this, name, "Shape.init()");
    _shine = shared::requiredChild<AnimationNode>(*this, name + "_shine", "Shape.init()");
    // The results are dropped: this looks up every face picture once here, as facePicture later
    // fetches them by name without a check.
    for (std::size_t face = 0; face < _solid->faceCount; ++face) {
        for (std::string_view kind : kKinds) {
            (void)shared::requiredChild<AnimationNode>(
                *this, name + "_face" + std::to_string(_solid->faces[face].surface) + "_" + std::string(kind),
                "Shape.init()");
        }
        glow(face)->setTouchable(false);
    }
    _picture->setTouchable(true);  // the drop test reads its picture's mask
    reset();
}

// `face` is a place in the covering order, while the child's name carries the surface number
// stored there. If the first entry has surface 3, face 0 gives a name with "_face3_".
base::Ref<AnimationNode> Shape::facePicture(std::size_t face, const std::string& kind) const
{
    return byId<AnimationNode>(std::string(_solid->tag) + "_face" + std::to_string(_solid->faces.at(face).surface) +
                               "_" + kind);
}

base::Ref<AnimationNode> Shape::glow(std::size_t face) const
{
    return byId<AnimationNode>(std::string(_solid->tag) + "_glow" + std::to_string(_solid->faces.at(face).surface));
}

velbric::display::Point Shape::faceCentre(std::size_t face, const velbric::core::Node& space) const
{
    // The glow stands for the face because it does not depend on the kind.
    const auto bounds = glow(face)->getBounds(&space);
    return {bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
}

// The face argument is ignored; the glow follows _covered.
void Shape::selectCube(const std::string& kind, int /*face*/)
{
    _kind = kind;
    showGlow();
}

// Lights at most one face. With 6 faces covered out of 6, no index from 0 to 5 equals _covered and
// all glows go dark. Tweens are killed first because the glow's blink has no end of its own.
void Shape::showGlow()
{
    for (std::size_t face = 0; face < _solid->faceCount; ++face) {
        const auto g = glow(face);
        tween::killTweensOf(g.get());
        g->setVisible(face == _covered && !_kind.empty());
        if (g->visible()) {
            kGlow.play(*g);
        }
    }
}

void Shape::chekSticker(const velbric::core::Node& sticker)
{
    auto scene = _scene.lock();
    if (!scene || complete() || _kind.empty()) {
        return;
    }
    // Only the form is compared, so a refused sticker leaves _covered and the glow as they were.
    if (sticker.tag() != nameOf(_solid->faces[_covered].flat)) {
        scene->moveIcon(false);
        return;
    }
    const auto covering = facePicture(_covered, _kind);
    tween::killTweensOf(covering.get());
    covering->setVisible(true);
    covering->setAlpha(0);
    tween::to(covering, kCover, {.alpha = 1});
    // Comes after the covering is looked up, which needs the old index, and before showGlow, which
    // needs the new one.
    ++_covered;
    showGlow();
    scene->moveIcon(true);
    scene->hideSticker();  // the new sticker shows over what the dock holds
    scene->speakMippo();
    if (complete()) {
        scene->showComplete();
    } else {
        scene->theTimerStatus(true, 2);
    }
}

void Shape::showComplete()
{
    tween::killTweensOf(_shine.get());
    kShine.play(*_shine);
    tween::killTweensOf(this);
    setRotation(0);
    // This first leg goes from upright to one end, so that the yoyo can swing the full 8 degrees
    // between -4 and 4.
    tween::to(this, kWiggleLeg, {.rotation = -kWiggle}).onComplete(this, [this] {
        tween::to(this, kWiggleLeg, {.rotation = kWiggle}).yoyo().repeat(kWiggleRepeats - 1);
    });
    if (auto scene = _scene.lock()) {
        scene->delays().after(kShowOff, this, [this] {
            // The yoyo's legs end at -4 or 4, so the solid is set upright here before the scene
            // moves on.
            setRotation(0);
            if (auto s = _scene.lock()) {
                s->endFigure();
            }
        });
    }
}

// Tweens are killed before values are set, or a running one would overwrite them. _kind is kept,
// so the first face glows at once if a kind is chosen. The coverings' alpha is left alone because
// chekSticker sets it to 0 before each fade.
void Shape::reset()
{
    tween::killTweensOf(this);
    setRotation(0);
    tween::killTweensOf(_shine.get());
    _shine->setAlpha(0);
    for (std::size_t face = 0; face < _solid->faceCount; ++face) {
        for (std::string_view kind : kKinds) {
            const auto p = facePicture(face, std::string(kind));
            tween::killTweensOf(p.get());
            p->setVisible(false);
        }
    }
    _covered = 0;
    showGlow();
}

void Shape::helpButton()
{
    auto scene = _scene.lock();
    if (!scene) {
        return;
    }
    // A second call while a ghost is gliding replaces it instead of adding another.
    stopTutorial();
    if (complete() || _kind.empty() || parent() == nullptr) {
        endHelp();
        return;
    }
    const Flat flat = _solid->faces[_covered].flat;
    // Both ends are measured in the parent's coordinates, as the ghost becomes the parent's child.
    const auto& space = *parent();
    const auto from = scene->dock()->stickerCentre(flat, space);
    const auto to = faceCentre(_covered, space);
    _ghost = base::make<AnimationNode>(base::cast<velbric::assets::Animation>(
        scene->data().getAnimationById(std::string(nameOf(flat)) + "_" + _kind)));
    _ghost->setTouchable(false);
    _ghost->setAlpha(kGhostAlpha);
    _ghost->setPosition(from.x, from.y);
    parent()->addNode(_ghost);
    scene->data().audio_vo_sw18_trythissticker()->play();
    tween::to(_ghost, kHelpGlide, {.x = to.x, .y = to.y}).onComplete(this, [this, from] {
        if (_ghost) {
            tween::to(_ghost, kHelpGlide, {.x = from.x, .y = from.y}).delay(kHelpRest).onComplete(this, [this] {
                endHelp();
            });
        }
    });
}

// Also called when there is nothing to show, so scene->block(true) follows on that path too.
void Shape::endHelp()
{
    stopTutorial();
    if (auto scene = _scene.lock()) {
        scene->block(true);
    }
}

void Shape::stopTutorial()
{
    if (_ghost) {
        tween::killTweensOf(_ghost.get());
        _ghost->removeFromParent(true);
        _ghost = nullptr;
    }
}

void Shape::onDispose()
{
    // The ghost belongs to the parent, not to this node, so it would outlive the shape if it were
    // not removed here.
    stopTutorial();
    _layout = nullptr;
    _picture = nullptr;
    _shine = nullptr;
    velbric::core::NodeGroup::onDispose();
}

}  // namespace units::unit9::activity::shapestickers
