#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/unit0/exploration/iso/IsoDynamicObject.h"
#include "velbric/core/SceneData.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit0::exploration {
class ExplorationMap;
}

namespace units::unit0::exploration::ai {

/// One line of an agent's state table: its name, the facings it is drawn in ("nsew"), its loop
/// count (negative: for ever) and the facing it forces (-1: the one letter's, or keep).
struct StateRow {
    std::string_view name;
    std::string_view facings;
    int loops = -1;
    int view = -2;  ///< -2: the facing of a single letter, else keep the current one.
};

/// An animated agent of the town: named states, each one animation per facing built from the
/// town's animation ids (prefix, state, facing letter; east and west may be the mirrored south
/// and north), with state time and three one-shot callbacks (move ended, animation ended, time in
/// state reached). Every person, vehicle and bird of the town derives from it; the map owns it.
class AIObject : public iso::IsoDynamicObject {
public:
    static constexpr int STATE_NONE = -1;
    static constexpr int STATE_RESET = -2;
    using Callback = std::function<void()>;

    AIObject() = default;

    [[nodiscard]] velbric::core::SceneData& data() const { return *_data; }
    template <class D>
    [[nodiscard]] D& dataAs() const
    {
        return static_cast<D&>(*_data);
    }
    void setData(base::Ref<velbric::core::SceneData> data) { _data = std::move(data); }

    /// Builds the agent; the town calls it once, before the agent is on the map.
    virtual void config(ExplorationMap* map, std::string_view prefix = {});

    [[nodiscard]] int state() const { return _state; }
    /// Clears the callbacks and shows state `s` from its start (negative: nothing).
    virtual void setState(int s);
    [[nodiscard]] double stateTime() const { return _stateTime; }
    /// Whether the current facing's animation is playing.
    [[nodiscard]] bool playing() const;

    void onFinishMoving(Callback fn) { _onFinishMoving.set(std::move(fn)); }
    void onFinishPlaying(Callback fn) { _onFinishPlaying.set(std::move(fn)); }
    void onStateTime(Callback fn, double seconds = 0)
    {
        _onStateTime.set(std::move(fn));
        _onStateTimeTime = seconds;
    }

    void setView(int view) override;
    void update(double elapsed) override;

    [[nodiscard]] std::string_view stateName(int s) const;
    [[nodiscard]] velbric::ui::SequenceNode& facingNode(int facing) const
    {
        return *_sequences[static_cast<std::size_t>(facing)];
    }

protected:
    /// Builds the facings from `prefix`, the table and the four facings' offsets (north, south,
    /// east, west) with one footprint for all.
    void create(std::string_view prefix, std::initializer_list<StateRow> states,
                std::array<std::array<float, 2>, 4> offsets = {}, int width = 1, int height = 1);
    void setState(int s, int loops, int view, Callback onFinishMoving = {}, Callback onFinishPlaying = {},
                  Callback onStateTime = {}, double onStateTimeTime = 0);

private:
    [[noreturn]] void stateNotFound(int s, int view) const;

    base::Ref<velbric::core::SceneData> _data;
    int _state = STATE_NONE;
    double _stateTime = 0;
    std::vector<std::string> _stateNames;
    std::vector<int> _stateLoops;
    std::vector<int> _stateViews;
    std::array<base::Ref<velbric::ui::SequenceNode>, 4> _sequences;
    velbric::ui::SequenceNode* _sequence = nullptr;
    /// A callback slot; its serial counts every change, so that the frame step can tell whether
    /// a slot it emptied for the step was set again meanwhile.
    struct Slot {
        Callback fn;
        unsigned serial = 0;
        void set(Callback value)
        {
            fn = std::move(value);
            ++serial;
        }
    };
    /// Runs the callback put aside when `due`; otherwise gives it back to its slot unless the slot
    /// was set again.
    static void settle(Slot& slot, Callback& putAside, unsigned serial, bool due);

    Slot _onFinishMoving;
    Slot _onFinishPlaying;
    Slot _onStateTime;
    double _onStateTimeTime = 0;
};

}  // namespace units::unit0::exploration::ai
