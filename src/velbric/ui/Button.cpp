/*
 * Turns touches into clicks and the button's state into one shown icon. A touch sets `_pressed`,
 * plays the sound and, depending on the click mode, runs `doClick`, which may change the selection
 * and then tells the listener. The state setters end in `updateAnimation`, which shows the icon
 * picked by `chooseIcon`; a button with a size but no icon is drawn as a coloured rectangle.
 * `setSelected` reports to the group, while `storeSelected` does not.
 */
#include "velbric/ui/Button.h"

#include <string>
#include <utility>

#include "base/Error.h"
#include "velbric/core/SceneData.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/BitmapData.h"
#include "velbric/display/Image.h"
#include "velbric/io/DataInput.h"
#include "velbric/ui/ButtonGroup.h"

namespace velbric::ui {

Button::Button(base::Ref<assets::Animation> icon, base::Ref<assets::Animation> pressedIcon,
               base::Ref<assets::Animation> disabledIcon, base::Ref<assets::Audio> audio)
    : _audio(std::move(audio))
{
    _icons[kNormal] = std::move(icon);
    _icons[kPressed] = std::move(pressedIcon);
    _icons[kDisabled] = std::move(disabledIcon);
    setTouchInternalListener(true);
}

base::Ref<Button> Button::createPlainButton(std::int32_t width, std::int32_t height, std::uint32_t color, float alpha,
                                            std::int32_t align)
{
    // Both sides must be positive, because `render` takes a zero side to mean that there is no
    // rectangle.
    if (width <= 0 || height <= 0) {
        throw base::ArgumentError("Button.createPlainButton()", "invalid size",
                                  std::to_string(width) + "x" + std::to_string(height));
    }
    auto button = base::make<Button>();
    button->_width = width;
    button->_height = height;
    button->setAlign(align);
    button->setColor(color);
    button->setAlpha(alpha);
    button->repaint();
    return button;
}

ButtonGroup* Button::group() const noexcept
{
    return static_cast<ButtonGroup*>(_group.peek());
}

void Button::setGroup(ButtonGroup* group)
{
    _group = group;
}

void Button::setEnabled(bool enabled)
{
    // Returns early on an unchanged value, as `updateAnimation` would restart the icon.
    if (enabled == _enabled) {
        return;
    }
    _enabled = enabled;
    // Drops a press in progress, so a touch that ends after the button is enabled again makes no
    // click.
    _pressed = false;
    updateAnimation();
}

void Button::storeSelected(bool selected)
{
    if (selected == _selected) {
        return;
    }
    // The group is not told, so a group that uses this is not called back.
    _selected = selected;
    updateAnimation();
}

void Button::setSelected(bool selected)
{
    if (selected == _selected) {
        return;
    }
    // This reference and the one on the group keep both alive if the callback lets go of either.
    const base::Ref<Button> self(this);
    // Stored before the group hears of it, so a nested call with the same value returns at once.
    _selected = selected;
    if (ButtonGroup* g = group()) {
        const base::Ref<ButtonGroup> hold(g);
        g->buttonSelected(this, selected);
    }
    updateAnimation();
}

void Button::setIconAt(Icon which, base::Ref<assets::Animation> icon)
{
    _icons[which] = std::move(icon);
    updateAnimation();
}

const base::Ref<assets::Animation>& Button::chooseIcon() const
{
    // Gives the function something lasting to return by reference when no icon fits.
    static const base::Ref<assets::Animation> none;
    // Takes the first icon present, from the most specific to the most general. A disabled,
    // selected button that has only normal and selected icons misses on the first two choices and
    // shows the selected one.
    const auto pick = [this](std::initializer_list<Icon> order) -> const base::Ref<assets::Animation>& {
        for (Icon i : order) {
            if (_icons[i]) {
                return _icons[i];
            }
        }
        return none;
    };
    // Without a normal icon the pressed and disabled icons are not used: a selected button shows
    // its selected icon or nothing, and an unselected one shows nothing.
    if (!_icons[kNormal]) {
        return _selected ? _icons[kSelected] : none;
    }
    if (!_enabled) {
        return _selected ? pick({kDisabledSelected, kDisabled, kSelected, kNormal}) : pick({kDisabled, kNormal});
    }
    if (_pressed) {
        return _selected ? pick({kPressedSelected, kPressed, kSelected, kNormal}) : pick({kPressed, kNormal});
    }
    return _selected ? pick({kSelected, kNormal}) : _icons[kNormal];
}

void Button::updateAnimation()
{
    // The touch handler calls this after `doClick`, whose listener may have disposed the button.
    if (disposed()) {
        return;
    }
    setAnimation(chooseIcon());  // The chosen icon restarts from frame 0, also when it was shown.
}

void Button::render()
{
    // An icon takes precedence over the rectangle; with neither, the base class empties the
    // picture.
    if (animation() != nullptr || _width == 0 || _height == 0) {
        AbstractAnimationNode::render();
        return;
    }
    setImageValues(base::ref(&display::Image::pixelTexture()), display::BitmapData::pixel(), color(), smoothing());
    // The pixel is stretched to the button's size, and the alignment is worked out from that size.
    setImageSize(static_cast<float>(_width), static_cast<float>(_height));
    setImageAlign(static_cast<float>(_width), static_cast<float>(_height), align());
}

void Button::bindListener(const base::Object* owner, ActionListener* listener)
{
    if (listener != nullptr && listener == actionListener()) {
        return;  // The same listener keeps its event object.
    }
    // Kept beside the interface pointer so that `doClick` can hold a counted reference to the
    // listener's object.
    _listenerOwner = owner;
    _listener = listener;
    _event = listener != nullptr ? std::make_shared<ActionEvent>(this) : nullptr;
}

void Button::doClick()
{
    const base::Ref<Button> self(this);  // The listener may dispose the button.
    // Outside a group each click toggles the selection. Inside one a click can only select, so
    // clicking the selected button leaves it selected, and the listener still hears of it.
    if (group() == nullptr || !_selected) {
        setSelected(!_selected);
    }
    // Looked up after the selection change, since the group's callback may have changed the
    // listener.
    ActionListener* target = actionListener();
    if (target == nullptr || !_event) {
        return;
    }
    // The local references keep the event and the listener's object alive if the listener rebinds
    // or disposes the button during the call, which resets the members.
    const std::shared_ptr<ActionEvent> event = _event;
    const base::Ref<base::Object> hold(_listenerOwner.peek());
    target->onActionEvent(*event);
}

void Button::onTouchEvent(core::TouchEvent& event)
{
    if (!_enabled || disposed()) {
        return;
    }
    const base::Ref<Button> self(this);
    const core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        _pressed = true;
        if (const base::Ref<assets::Audio> sound = _audio) {
            sound->play();
        }
        // One touch clicks at its start or at its end, depending on the mode, not at both.
        if (_clickMode == CLICK_MODE_PRESS) {
            doClick();
        }
        updateAnimation();
    } else if (touch.isEnded() && _pressed) {
        // Cleared before the click, so that an icon change made by the listener already sees a
        // released button. An end without a beginning seen here is ignored.
        _pressed = false;
        if (_clickMode == CLICK_MODE_RELEASE) {
            doClick();
        }
        updateAnimation();
    }
}

void Button::duplicateProperties(core::Node& copy) const
{
    AbstractAnimationNode::duplicateProperties(copy);
    auto& other = static_cast<Button&>(copy);
    other._enabled = _enabled;
    other._selected = _selected;
    // The copy gets icons of its own, because a button disposes its icons; the audio is shared.
    for (std::size_t i = 0; i < _icons.size(); ++i) {
        other._icons[i] = _icons[i] ? _icons[i]->duplicateAnimation() : nullptr;
    }
    other._clickMode = _clickMode;
    other._audio = _audio;
    other._width = _width;
    other._height = _height;
    // The group and the listener are not carried over to the copy.
    other.updateAnimation();
}

void Button::onDispose()
{
    // The group must drop the button while `_group` still leads to it.
    if (ButtonGroup* g = group()) {
        g->forget(this);
    }
    _group = nullptr;
    for (auto& icon : _icons) {
        if (icon) {
            // Icons are disposed with the button, whereas the audio below is only released, since
            // copies may share it.
            icon->dispose();
        }
        icon = nullptr;
    }
    _audio = nullptr;
    _listenerOwner = nullptr;
    _listener = nullptr;
    _event = nullptr;
    AbstractAnimationNode::onDispose();
}

void Button::read(core::SceneData& data, io::DataInput& bytes)
{
    AbstractAnimationNode::read(data, bytes);
    _enabled = bytes.readBool();
    _selected = bytes.readBool();
    // One signed 16-bit table index per icon slot, in slot order, so reordering the slots would
    // change what existing records mean.
    for (auto& icon : _icons) {
        icon = base::cast<assets::Animation>(data.getAnimation(bytes.readInt16(), false, true));
    }
    _clickMode = bytes.readUint8();
    _audio = base::cast<assets::Audio>(data.getAudio(bytes.readInt16(), false, true));
    // A zero in either side means that the record has no plain rectangle.
    _width = bytes.readUint16();
    _height = bytes.readUint16();
}

}  // namespace velbric::ui
