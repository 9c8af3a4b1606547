#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/CompressedTexture.h"
#include "units/shared/game/Delays.h"
#include "units/unit0/common/CommonData.h"
#include "units/unit0/exploration/Animatic.h"
#include "units/unit0/exploration/ExplorationData.h"
#include "units/unit0/exploration/iso/IsoMap.h"
#include "velbric/assets/Audio.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit0::exploration {

/// Unit 0's town: the isometric map with its camera, which travels only along the town's long
/// diagonal, the child's drag, the camera's glides and follows, the welcome, the idle hints (a
/// spoken swipe with the pointing hand, and tap ghosts over everything tappable), the taps that
/// start cut-scenes, and the hand-over of control while one runs. Its constructor lays the whole
/// town out. Owned by the town scene, whose bottom child it is.
class ExplorationMap : public iso::IsoMap {
    VELBRIC_NODE(ExplorationMap, "units.unit0.exploration::ExplorationMap")
public:
    static constexpr double kMaxX = 3072;         ///< The camera's range: x from 0 to this.
    static constexpr double kDragThreshold = 50;  ///< Design units on either axis, strictly beyond.
    static constexpr double kGlide = 0.5;         ///< Seconds of a camera glide.
    static constexpr double kSwipeDelay = 10;     ///< Seconds of quiet before a swipe hint.
    static constexpr double kGhostDelay = 4;      ///< Seconds between tap ghosts.
    static constexpr double kTurnBack = 1500;     ///< Beyond it the hints slide back to the start.
    static constexpr double kGhostLoop = 10.0 / 12.0;
    static constexpr double kGhostLineSeconds = 0.7;
    static constexpr int kIdleLines = 7;

    /// The two halves of the ground, left then right, as read from their files.
    using Ground = std::array<render::CompressedTexture::Blocks, 2>;
    /// The files of the ground's halves on this device, left then right.
    [[nodiscard]] static std::array<std::string, 2> groundFiles(const ExplorationData& data);
    /// Reads the ground's files (4 MiB, a few milliseconds): it touches no engine object, so
    /// that the town's scene reads them on a worker while the loading screen is up. Throws as
    /// `CompressedTexture::read`.
    [[nodiscard]] static Ground readGround(const std::array<std::string, 2>& files);

    ExplorationMap() = default;
    ExplorationMap(base::Ref<common::CommonData> commonData, base::Ref<ExplorationData> data, Ground ground);

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// The welcome: its line, and a first swipe shown by the hand.
    void intro();
    /// Plays both idle timers.
    void start();
    /// Glides to `object` (or to a point in cells) and keeps following it; none frees the camera.
    void follow(iso::IsoObject* object, double offsetX = 0, double offsetY = 0);
    void follow(double cellX, double cellY, double offsetX = 0, double offsetY = 0);
    void unfollow();
    /// Glides to `object` once.
    void scrollToObject(iso::IsoObject& object, double offsetX = 0, double offsetY = 0);
    /// Places the camera on the line so that the cell stands in the middle across.
    void scrollTo(double cellX, double cellY);

    [[nodiscard]] Animatic* animatic() const { return _animatic.peek(); }
    /// Hands control to a cut-scene, or back to the map with none.
    void setAnimatic(Animatic* animatic);
    [[nodiscard]] std::vector<base::Ref<Animatic>>& animatics() { return _animatics; }
    /// When no cut-scene runs, the ghost timer starts its count again (staying stopped if it was).
    void restartHotspots();
    [[nodiscard]] bool dragged() const { return _dragged; }

    /// Shows tap ghosts over everything tappable on screen for `loops` turns of the ghost.
    void showHotspots(int loops);

    // What the town stands at, for its tests.
    [[nodiscard]] bool swipeTimerRunning() const { return _swipeTimer.state == Timer::Running; }
    [[nodiscard]] bool ghostTimerRunning() const { return _ghostTimer.state == Timer::Running; }
    [[nodiscard]] int ghostsShown() const { return static_cast<int>(_ghosts.size()); }
    [[nodiscard]] const velbric::ui::AnimationNode& hand() const { return *_hand; }
    [[nodiscard]] ExplorationData& data() const { return *_data; }
    /// The index (0 to 6) of the idle line that plays next.
    [[nodiscard]] static int nextLine();

protected:
    void onObjectTouchEvent(iso::IsoObject& object, velbric::core::TouchEvent& event) override;
    void onDispose() override;

private:
    /// A timer that fires every `period` seconds while it runs, and can be paused.
    struct Timer {
        enum State { Stopped, Running, Paused };
        double period = 0;
        double time = 0;
        State state = Stopped;
        void restart()
        {
            time = 0;
            state = Running;
        }
        void stop()
        {
            time = 0;
            state = Stopped;
        }
    };
    /// A linear move of a node from one place to another after a hold.
    struct Move {
        bool playing = false;
        double time = 0, hold = 0, duration = 0;
        double fromX = 0, fromY = 0, toX = 0, toY = 0;
        void start(double x0, double y0, double x1, double y1, double holdFor, double lasting)
        {
            playing = true, time = 0, hold = holdFor, duration = lasting;
            fromX = x0, fromY = y0, toX = x1, toY = y1;
        }
    };

    void buildTown(Ground ground);
    void addGround(Ground halves);
    void placeFurniture();
    void placeAgents();
    void placeAnimatics();
    void stepTimers(double elapsed);
    void stepCamera();
    void setCamera(double x);
    [[nodiscard]] double targetFor(double cellX, double cellY) const;
    void startFollow(double cellX, double cellY, bool once);
    void slideHint(double hold, double speed, double handShows, double handArrives);
    void swipeHint();
    void stopIdleLines();
    void stopHint();
    void clearGhosts();
    [[nodiscard]] base::Ref<velbric::assets::Audio> idleLine(int index) const;

    base::Ref<common::CommonData> _commonData;
    base::Ref<ExplorationData> _data;
    base::Weak<Animatic> _animatic;
    std::vector<base::Ref<Animatic>> _animatics;
    std::vector<base::Ref<Animatic>> _advancing;  ///< This frame's cut-scenes, kept while they advance.
    shared::game::Delays _delays{*this};

    // The camera: what it follows (an object, or a point in cells), and its glide.
    base::Weak<iso::IsoObject> _followObject;
    std::optional<std::array<double, 2>> _followPoint;
    double _followOffsetX = 0, _followOffsetY = 0;
    bool _followStop = false;
    Move _glide;

    // The drag.
    std::optional<std::array<float, 2>> _dragBegan;
    std::optional<std::array<float, 2>> _drag;
    bool _dragged = false;
    double _scrollX = 0;

    // The idle hints.
    Timer _swipeTimer{.period = kSwipeDelay};
    Timer _ghostTimer{.period = kGhostDelay};
    Move _slide;
    Move _handDrift;
    base::Ref<velbric::ui::AnimationNode> _hand;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _ghosts;
    shared::game::Delays::Id _ghostsEnd = 0;
    shared::game::Delays::Id _lineEnd = 0;
    shared::game::Delays::Id _touchEnd = 0;
};

}  // namespace units::unit0::exploration
