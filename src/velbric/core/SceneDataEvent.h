#pragma once

namespace velbric::core {

/// What a scene data tells its listener during an asynchronous load. Each scene data refills one
/// event object for all its dispatches: a listener that keeps it beyond the call copies it.
class SceneDataEvent {
public:
    static constexpr int START = 0;
    static constexpr int FINISH = 1;
    static constexpr int PROGRESS = 2;

    SceneDataEvent(int type, double progress) : _type(type), _progress(progress) {}

    [[nodiscard]] int type() const noexcept { return _type; }
    /// 0 to 1; meaningful on PROGRESS, the last value computed otherwise.
    [[nodiscard]] double progress() const noexcept { return _progress; }

    // Engine-internal: the scene data refills its event.
    void set(int type, double progress) noexcept
    {
        _type = type;
        _progress = progress;
    }

private:
    int _type;
    double _progress;
};

/// Receives the loading events of a scene data (the shared loading screen implements it).
class SceneDataListener {
public:
    virtual ~SceneDataListener() = default;
    virtual void onSceneEvent(SceneDataEvent& event) = 0;
};

}  // namespace velbric::core
