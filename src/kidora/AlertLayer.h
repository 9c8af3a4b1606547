#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "velbric/tools/Alerts.h"

namespace render {
class TouchEvent;
}
namespace velbric::core {
class Game;
}
namespace velbric::display {
class Sprite;
}

namespace kidora {

/// The application's alerts, drawn in the window above everything the game shows: the screen
/// dims, and a panel in the kit's look holds the title, the message and a row of buttons. The
/// loop runs on meanwhile. A button answers when the finger lifts on it; the driver's `answer N`
/// presses button N the same way. Alerts that arrive while one is up wait in turn. The
/// application object owns the one layer and hands it to the engine's `Alerts` at start-up.
class AlertLayer : public base::Object {
public:
    /// Design units (the panel scales with the screen like the design stage).
    static constexpr float kPanelWidth = 640;
    static constexpr float kPanelHeight = 340;
    static constexpr float kButtonWidth = 200;
    static constexpr float kButtonHeight = 72;

    explicit AlertLayer(velbric::core::Game& game);

    /// Queues an alert; it shows at once when none is up.
    void show(const velbric::tools::Alerts::Alert& alert, velbric::tools::Alerts::Answer answer);
    /// Presses button `index` of the alert on screen, as a tap on it would. False, and nothing
    /// happens, when no alert is up or it has no such button.
    bool answer(int index);

    /// Puts the alert on screen back above whatever the game's root gained since.
    void raise();

    [[nodiscard]] bool showing() const { return !_queue.empty(); }
    /// The alert on screen; call only while `showing()`.
    [[nodiscard]] const velbric::tools::Alerts::Alert& current() const { return _queue.front().alert; }
    /// The captions of the buttons on screen, in answer order.
    [[nodiscard]] std::vector<std::string> buttons() const;
    /// Where button `index` lies on screen, in pixels: x, y, width, height.
    [[nodiscard]] std::vector<float> buttonBounds(int index) const;

protected:
    void onDispose() override;

private:
    struct Waiting {
        velbric::tools::Alerts::Alert alert;
        velbric::tools::Alerts::Answer answer;
    };
    void draw();
    void clear();
    void onButtonTouch(int index, render::TouchEvent& event);
    void press(int index, bool down);

    velbric::core::Game& _game;
    std::deque<Waiting> _queue;
    base::Ref<velbric::display::Sprite> _root;
    std::vector<base::Ref<velbric::display::Sprite>> _buttons;
};

}  // namespace kidora
