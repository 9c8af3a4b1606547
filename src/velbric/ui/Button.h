#pragma once

#include <concepts>
#include <cstdint>
#include <memory>

#include "base/Ref.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/Scene.h"
#include "velbric/ui/AbstractAnimationNode.h"
#include "velbric/ui/ActionEvent.h"

namespace velbric::ui {

class ButtonGroup;

/// The push button of every screen: shows one of six icon animations by its enabled, selected and
/// pressed state, plays a click sound when pressed, and reports clicks to one action listener. A
/// button without icons but with a size draws a plain coloured rectangle (touch areas, touch
/// blockers). Owned by its group like any node; owns its icons; shares its sound. The hardware Back
/// key clicks the scene's shown return, home or back button.
class Button : public AbstractAnimationNode, public core::Clickable {
    VELBRIC_NODE(Button, "velbric.ui::Button")
public:
    static constexpr std::int32_t CLICK_MODE_RELEASE = 0;
    static constexpr std::int32_t CLICK_MODE_PRESS = 1;

    explicit Button(base::Ref<assets::Animation> icon = nullptr, base::Ref<assets::Animation> pressedIcon = nullptr,
                    base::Ref<assets::Animation> disabledIcon = nullptr, base::Ref<assets::Audio> audio = nullptr);

    /// A button without icons that draws a width x height rectangle; fails for a size of 0 or less.
    static base::Ref<Button> createPlainButton(std::int32_t width, std::int32_t height, std::uint32_t color = 0xFFFFFF,
                                               float alpha = 1, std::int32_t align = 17);

    [[nodiscard]] bool enabled() const noexcept { return _enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool selected() const noexcept { return _selected; }
    void setSelected(bool selected);
    [[nodiscard]] bool pressed() const noexcept { return _pressed; }

    [[nodiscard]] assets::Animation* icon() const noexcept { return _icons[kNormal].get(); }
    [[nodiscard]] assets::Animation* selectedIcon() const noexcept { return _icons[kSelected].get(); }
    [[nodiscard]] assets::Animation* pressedIcon() const noexcept { return _icons[kPressed].get(); }
    [[nodiscard]] assets::Animation* pressedSelectedIcon() const noexcept { return _icons[kPressedSelected].get(); }
    [[nodiscard]] assets::Animation* disabledIcon() const noexcept { return _icons[kDisabled].get(); }
    [[nodiscard]] assets::Animation* disabledSelectedIcon() const noexcept { return _icons[kDisabledSelected].get(); }
    void setIcon(base::Ref<assets::Animation> icon) { setIconAt(kNormal, std::move(icon)); }
    void setSelectedIcon(base::Ref<assets::Animation> icon) { setIconAt(kSelected, std::move(icon)); }
    void setPressedIcon(base::Ref<assets::Animation> icon) { setIconAt(kPressed, std::move(icon)); }
    void setPressedSelectedIcon(base::Ref<assets::Animation> icon) { setIconAt(kPressedSelected, std::move(icon)); }
    void setDisabledIcon(base::Ref<assets::Animation> icon) { setIconAt(kDisabled, std::move(icon)); }
    void setDisabledSelectedIcon(base::Ref<assets::Animation> icon) { setIconAt(kDisabledSelected, std::move(icon)); }

    [[nodiscard]] std::int32_t clickMode() const noexcept { return _clickMode; }
    void setClickMode(std::int32_t mode) noexcept { _clickMode = mode; }
    [[nodiscard]] assets::Audio* audio() const noexcept { return _audio.get(); }
    void setAudio(base::Ref<assets::Audio> audio) { _audio = std::move(audio); }
    [[nodiscard]] std::int32_t width() const noexcept { return _width; }
    [[nodiscard]] std::int32_t height() const noexcept { return _height; }

    [[nodiscard]] ActionListener* actionListener() const noexcept
    {
        return _listenerOwner.alive() ? _listener : nullptr;
    }
    template <class T>
    requires std::derived_from<T, base::Object> && std::derived_from<T, ActionListener>
    void setActionListener(T* listener) { bindListener(listener, listener); }
    template <class T>
    void setActionListener(const base::Ref<T>& listener)
    {
        setActionListener(listener.get());
    }
    void setActionListener(std::nullptr_t) { bindListener(nullptr, nullptr); }
    /// The event object handed to the listener; none without a listener.
    [[nodiscard]] const ActionEvent* actionEvent() const noexcept { return _event.get(); }

    [[nodiscard]] ButtonGroup* group() const noexcept;

    /// Toggles the selection (a selected button of a group stays selected) and calls the listener.
    /// Works on a disabled button too; plays no sound and leaves `pressed` alone.
    void doClick() override;

    void onTouchEvent(core::TouchEvent& event) override;

    // Engine-internal.
    void bindListener(const base::Object* owner, ActionListener* listener);
    void setGroup(ButtonGroup* group);

protected:
    void render() override;
    void duplicateProperties(core::Node& copy) const override;
    void onDispose() override;
    void read(core::SceneData& data, io::DataInput& bytes) override;

private:
    enum Icon : std::uint8_t { kNormal, kSelected, kPressed, kPressedSelected, kDisabled, kDisabledSelected, kIcons };

    void setIconAt(Icon which, base::Ref<assets::Animation> icon);
    /// Shows the icon that the state asks for, restarted from frame 0.
    void updateAnimation();
    [[nodiscard]] const base::Ref<assets::Animation>& chooseIcon() const;
    /// The selection without touching the group (the group's own path).
    void storeSelected(bool selected);
    friend class ButtonGroup;

    std::array<base::Ref<assets::Animation>, kIcons> _icons;
    bool _enabled = true;
    bool _selected = false;
    bool _pressed = false;
    std::int32_t _clickMode = CLICK_MODE_RELEASE;
    base::Ref<assets::Audio> _audio;
    base::Weak<base::Object> _listenerOwner;
    ActionListener* _listener = nullptr;
    std::shared_ptr<ActionEvent> _event;
    base::Weak<base::Object> _group;
    std::int32_t _width = 0;
    std::int32_t _height = 0;
};

}  // namespace velbric::ui
