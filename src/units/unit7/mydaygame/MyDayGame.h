#pragma once

#include <functional>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/unit7/KidoraScene.h"
#include "units/unit7/mydaygame/MyDayGameData.h"
#include "units/unit7/mydaygame/MyDayGameDataLayouts.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
}  // namespace velbric::ui

namespace units::unit7::mydaygame {

class MyDayScene;

/// Unit 7's room game: the window menu of the day (morning, afternoon, night), each window opening
/// its rooms, and the room that runs inside this same scene behind a white cover of its own. Only
/// home leaves the scene. Owns its bindings and the running room.
class MyDayGame : public KidoraScene, public velbric::ui::ActionListener {
    VELBRIC_NODE(MyDayGame, "units.unit7.mydaygame::MyDayGame")
public:
    /// Makes a room for this scene.
    using RoomMaker = base::Ref<MyDayScene> (*)(MyDayGame& game);

    static constexpr double kIdleInvitation = 30;
    static constexpr double kZoom = 0.4;
    static constexpr double kCover = 0.5;
    static constexpr double kCoverSwitch = 0.6;
    static constexpr double kRoomTapWait = 0.1;
    static constexpr double kMusicVolume = 0.5;
    static constexpr double kMusicFade = 0.5;

    MyDayGame();

    [[nodiscard]] MyDayGameData& data() const { return *_data; }
    [[nodiscard]] velbric::ui::Button& help() const { return *_help; }
    [[nodiscard]] velbric::ui::Button& home() const { return *_home; }
    [[nodiscard]] velbric::ui::Button& back() const { return *_back; }
    [[nodiscard]] mydaygamedata_layouts::layout_S_menu& menu() const { return *_menu; }
    /// The running room, or none on the window menu.
    [[nodiscard]] MyDayScene* room() const { return _scene.get(); }
    [[nodiscard]] double idleSeconds() const { return _timeout; }
    /// Whether a room button opens a room (the rooms built so far).
    [[nodiscard]] static bool opens(const velbric::core::Node& button);

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    /// The running room's closing film has ended: back to the windows.
    void onSceneEnd();

protected:
    void onAddedToStage() override;
    void onDispose() override;
    void beforeLeaving() override;

private:
    void tapWindow(velbric::ui::AnimationNode& window);
    void transition(bool cover, std::function<void()> then);
    void openRoom();
    void returnToWindows();
    void resetIdle();
    void blink(velbric::core::Node& node);
    [[nodiscard]] RoomMaker makerOf(const velbric::core::Node& button) const;

    base::Ref<MyDayGameData> _data;
    shared::game::Delays _delays{*this};
    base::Ref<velbric::ui::Button> _home;
    base::Ref<velbric::ui::Button> _back;
    base::Ref<velbric::ui::Button> _help;
    base::Ref<mydaygamedata_layouts::layout_S_menu> _menu;
    base::Ref<MyDayScene> _scene;
    RoomMaker _sceneClass = nullptr;
    base::Ref<MyDayScene> _nextScene;  ///< Made at the room's pick, reading ahead until the screen is covered.
    base::Ref<velbric::ui::AnimationNode> _fade;
    double _timeout = 0;
    bool _zooming = false;
    std::uint32_t _colorFrom = 0xFFFFFF;
    std::uint32_t _colorTo = 0xFFFFFF;
    double _colorClock = -1;  ///< seconds into the background's change of colour; -1: none runs
};

}  // namespace units::unit7::mydaygame
