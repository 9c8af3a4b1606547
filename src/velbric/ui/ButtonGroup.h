#pragma once

#include <concepts>
#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "velbric/ui/ActionEvent.h"

namespace velbric::ui {

class Button;

/// A radio group of buttons: at most one selected, and one listener for all. Owned by whoever
/// made it, usually a scene; holds its buttons weakly (their groups own them).
class ButtonGroup : public base::Object {
public:
    explicit ButtonGroup(const std::vector<Button*>& buttons = {});

    [[nodiscard]] std::int32_t length() const noexcept { return static_cast<std::int32_t>(_buttons.size()); }
    /// Fails for a button that has a group already.
    void add(Button* button);
    /// Fails for a button of no group or of another group.
    void remove(Button* button);
    /// None outside 0 .. length - 1.
    [[nodiscard]] Button* getButtonAt(std::int32_t index) const;

    [[nodiscard]] Button* selected() const;
    /// Selects that button and deselects every other; none deselects all.
    void setSelected(Button* button);
    /// The first button whose flag is set, -1 if none.
    [[nodiscard]] std::int32_t selectedIndex() const;
    /// Selects the button at that position; does nothing out of range (so -1 does not deselect).
    void setSelectedIndex(std::int32_t index);

    [[nodiscard]] ActionListener* actionListener() const noexcept
    {
        return _listenerOwner.alive() ? _listener : nullptr;
    }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, ActionListener>
    void setActionListener(T* listener) { bindListener(listener, listener); }
    void setActionListener(std::nullptr_t) { bindListener(nullptr, nullptr); }

    // Engine-internal: the button's side of a change of its `selected`.
    void buttonSelected(Button* button, bool selected);
    void forget(Button* button);

protected:
    void onDispose() override;

private:
    void bindListener(const base::Object* owner, ActionListener* listener);

    std::vector<base::Weak<Button>> _buttons;
    base::Weak<Button> _selected;
    base::Weak<base::Object> _listenerOwner;
    ActionListener* _listener = nullptr;
};

}  // namespace velbric::ui
