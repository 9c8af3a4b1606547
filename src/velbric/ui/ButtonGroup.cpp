/*
 * Keeps at most one button of a set selected and gives its buttons a common listener. `_selected`
 * is the group's own record, and it is changed before the buttons' flags. A button that reports
 * back through `buttonSelected` then finds the record already right, and the exchange ends.
 */
#include "velbric/ui/ButtonGroup.h"

#include <algorithm>

#include "base/Error.h"
#include "velbric/ui/Button.h"

namespace velbric::ui {

ButtonGroup::ButtonGroup(const std::vector<Button*>& buttons)
{
    for (Button* button : buttons) {
        add(button);
    }
}

void ButtonGroup::add(Button* button)
{
    if (button == nullptr) {
        throw base::ArgumentError("ButtonGroup.add()", "button is null");
    }
    // Both checks come before any change, so a refused button leaves the group as it was.
    if (button->group() != nullptr) {
        throw base::Error("ButtonGroup.add()", "button has group");
    }
    button->setGroup(this);
    _buttons.emplace_back(button);
    // The first selected button wins: if A and B are both added selected, A is recorded and B
    // loses its flag. `storeSelected` clears it without a report to the group.
    if (selected() == nullptr && button->selected()) {
        _selected = button;
    } else if (button->selected()) {
        button->storeSelected(false);
    }
    // A button that brings its own listener keeps it here, but a later `bindListener` on the group
    // replaces it.
    if (button->actionListener() == nullptr && actionListener() != nullptr) {
        button->bindListener(_listenerOwner.peek(), _listener);
    }
}

void ButtonGroup::remove(Button* button)
{
    if (button == nullptr || button->group() != this) {
        throw base::Error("ButtonGroup.remove()", "button not in group");
    }
    button->setGroup(nullptr);
    forget(button);
}

void ButtonGroup::forget(Button* button)
{
    // Entries of dead buttons are swept out too, so later positions can shift by more than one.
    std::erase_if(_buttons, [button](const base::Weak<Button>& b) { return b.peek() == button || !b.alive(); });
    if (_selected.peek() == button) {
        _selected = nullptr;
    }
}

Button* ButtonGroup::getButtonAt(std::int32_t index) const
{
    if (index < 0 || index >= length()) {
        return nullptr;
    }
    return _buttons[static_cast<std::size_t>(index)].peek();
}

Button* ButtonGroup::selected() const
{
    return _selected.peek();
}

void ButtonGroup::setSelected(Button* button)
{
    if (button == selected()) {
        return;
    }
    // Keeps the group alive until the loop ends, even if a button's change drops the last other
    // reference.
    const base::Ref<ButtonGroup> self(this);
    _selected = button;
    if (button != nullptr && !button->selected()) {
        button->setSelected(true);
    }
    for (std::size_t i = 0; i < _buttons.size(); ++i) {  // A button may leave the group meanwhile.
        Button* other = _buttons[i].peek();
        if (other != nullptr && other != button) {
            other->setSelected(false);
        }
    }
}

std::int32_t ButtonGroup::selectedIndex() const
{
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (const Button* b = _buttons[i].peek(); b != nullptr && b->selected()) {
            return static_cast<std::int32_t>(i);
        }
    }
    return -1;
}

void ButtonGroup::setSelectedIndex(std::int32_t index)
{
    if (Button* button = getButtonAt(index)) {
        setSelected(button);
    }
}

// Acts only where the report and the record disagree. Deselecting the old button during
// `setSelected` therefore does not clear the new selection.
void ButtonGroup::buttonSelected(Button* button, bool selected)
{
    if (selected && this->selected() != button) {
        setSelected(button);
    } else if (!selected && this->selected() == button) {
        setSelected(nullptr);
    }
}

void ButtonGroup::bindListener(const base::Object* owner, ActionListener* listener)
{
    _listenerOwner = owner;
    _listener = listener;
    for (const auto& b : _buttons) {
        if (Button* button = b.peek()) {
            button->bindListener(owner, listener);
        }
    }
}

void ButtonGroup::onDispose()
{
    // The buttons can outlive the group, so their link to it is cut first.
    for (const auto& b : _buttons) {
        if (Button* button = b.peek()) {
            button->setGroup(nullptr);
        }
    }
    _buttons.clear();
    _selected = nullptr;
    Object::onDispose();
}

}  // namespace velbric::ui
