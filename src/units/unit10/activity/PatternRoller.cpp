/*
 * Shows one picture at a time in a clipped window and rolls to the next on a tap or swipe. Two
 * faces sit on a drum: the first holds the picture shown, the second the one that follows. A roll
 * slides the drum up by one window, then showAround() puts it back at 0 with the new picture on
 * the first face, so two faces serve any number of pictures. The choice changes before the slide
 * starts, so getPattern() gives the new picture while the old one is still leaving.
 */
#include "units/unit10/activity/PatternRoller.h"

#include "tween/Juggler.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Align.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"

namespace units::unit10::activity {

using velbric::assets::Animation;
using velbric::ui::AnimationNode;

namespace {

/// The drum shows its large pictures a little smaller than the big brush lays them.
constexpr float kFaceScale = 0.8F;

}  // namespace

void PatternRoller::setPatterns(std::vector<base::Ref<Animation>> small, std::vector<base::Ref<Animation>> large,
                                base::Ref<velbric::assets::Audio> sound)
{
    _small = std::move(small);
    _large = std::move(large);
    _sound = std::move(sound);
    // The nodes are built once; a later call only swaps the pictures, and setChoice() then brings
    // the old choice into the new list's range.
    if (!_drum) {
        build();
    }
    setChoice(_choice);
}

void PatternRoller::build()
{
    clipping().setToRectangle({-kWindow / 2, -kWindow / 2, kWindow, kWindow});
    _drum = base::make<velbric::core::NodeGroup>();
    _drum->setTouchable(false);
    addNode(_drum);
    for (auto& face : _faces) {
        face = base::make<AnimationNode>();
        face->setAlign(velbric::core::Align::HCENTER | velbric::core::Align::VCENTER);
        face->setScale(kFaceScale);
        _drum->addNode(face);
    }
    // The whole window takes the finger, not only the picture's drawn pixels.
    _plate = velbric::ui::Button::createPlainButton(static_cast<std::int32_t>(kWindow),
                                                    static_cast<std::int32_t>(kWindow), 0xFFFFFF, 0);
    _plate->setPosition(-kWindow / 2, -kWindow / 2);
    _plate->setTouchListener(static_cast<velbric::core::Node*>(this));
    addNode(_plate);
}

void PatternRoller::setChoice(int index)
{
    if (_large.empty()) {
        return;
    }
    const int count = static_cast<int>(_large.size());
    // The second modulo brings negative indexes into range: with 5 pictures, -1 gives -1, then 4,
    // then 4, while 5 wraps to 0.
    _choice = ((index % count) + count) % count;
    if (_drum) {
        // A roll still under way would go on moving the drum after showAround() has put it back at
        // 0.
        tween::killTweensOf(_drum.get());
        showAround(_choice);
    }
}

void PatternRoller::showAround(int choice)
{
    const int count = static_cast<int>(_large.size());
    _drum->setY(0);
    _faces[0]->setAnimation(_large.at(static_cast<std::size_t>(choice))->duplicateAnimation());
    _faces[0]->setY(0);
    _faces[1]->setAnimation(_large.at(static_cast<std::size_t>((choice + 1) % count))->duplicateAnimation());
    // Out of sight behind the shown one until a roll brings it in from below, so that the drum's
    // bounds are its window's.
    _faces[1]->setY(0);
    _faces[1]->setVisible(false);
}

base::Ref<Animation> PatternRoller::getPattern(bool small) const
{
    const auto& pictures = small ? _small : _large;
    if (pictures.empty()) {
        return nullptr;
    }
    // The modulo is by the chosen list's own size, since _choice is kept in range for the large
    // pictures only.
    return pictures.at(static_cast<std::size_t>(_choice) % pictures.size());
}

void PatternRoller::roll()
{
    if (_large.empty() || !_drum) {
        return;
    }
    const int from = _choice;
    // This also ends a roll still running. From the last of 5 pictures, `from` is 4 and _choice
    // becomes 0; the faces are then set to 4 and 0, and the drum slides from 0 to -88.
    setChoice(_choice + 1);
    // The old picture rolls up out of the window while the new one rolls in from below.
    showAround(from);
    _faces[1]->setY(kWindow);
    _faces[1]->setVisible(true);
    tween::to(_drum.get(), kRollSeconds, {.y = -kWindow}).onComplete(this, [this] { showAround(_choice); });
    if (_sound) {
        _sound->play();
    }
    _onRolled();
}

void PatternRoller::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    const float y = touch.getLocation(*this).y;
    if (touch.isBegan()) {
        _swiped = false;
        _downY = y;
    } else if (touch.isMoved() && !_swiped && std::abs(y - _downY) >= kSwipe) {
        _swiped = true;
        roll();
    } else if (touch.isEnded() && !_swiped) {
        roll();
    }
}

void PatternRoller::onDispose()
{
    // The tween's completion uses the drum and faces, so it is stopped before they are dropped.
    if (_drum) {
        tween::killTweensOf(_drum.get());
    }
    _onRolled.reset();
    _small.clear();
    _large.clear();
    _sound = nullptr;
    _drum = nullptr;
    _faces = {};
    _plate = nullptr;
    velbric::core::NodeGroup::onDispose();
}

}  // namespace units::unit10::activity
