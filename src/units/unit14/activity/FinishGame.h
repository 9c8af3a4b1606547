#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/ShuffleBag.h"
#include "units/unit14/activity/ActivityDataLayouts.h"

namespace velbric::core {
class Node;
}

namespace units::unit14::activity {

class Activity;
class Levels;
class ObjectBig;

/// The screen after a balloon game. With any star it is the win screen: five friends wait with
/// their arms up, a present drops to one friend for each star, and a tap on a friend's present
/// opens it and brings out a toy, a different one each time, to play with; the idle lines ask to
/// open the presents and then to play or go back, and 60 s without a touch lead back to the level
/// selection. Without a star it is the fail screen, with the scene's film of a present flying off.
/// Owned by the rounds controller, over the finish screen of its game layout.
class FinishGame {
public:
    static constexpr std::string_view kWin = "win";
    static constexpr std::string_view kFail = "fail";
    static constexpr double kUntouched = 60;
    static constexpr double kDropEvery = 0.7;
    static constexpr double kDrop = 0.8;
    static constexpr double kCatch = 0.8;
    static constexpr double kOpen = 0.8;

    FinishGame(Levels& levels, Activity& activity, base::Ref<activitydata_layouts::layout_S_game_S_finishgame> screen);
    ~FinishGame();
    FinishGame(const FinishGame&) = delete;
    FinishGame& operator=(const FinishGame&) = delete;

    /// Shows the screen for `stars` stars lit: the win screen for one or more, else the fail one.
    void init(int stars);
    /// The screen has faded in: the presents drop, or the fail film plays.
    void startAnimation();
    /// A touch on a friend or a toy; whether it was theirs.
    bool touch(velbric::core::Node& node, bool began);
    /// A touch anywhere on the screen (help too): the minute without one starts again.
    void touched();
    /// "win" or "fail" once `init` has run; empty before.
    [[nodiscard]] std::string_view typeScreen() const { return _type; }
    /// Presents caught and waiting to be opened, and presents opened.
    [[nodiscard]] int waiting() const { return _waiting; }
    [[nodiscard]] int opened() const { return _opened; }
    [[nodiscard]] int stars() const { return _stars; }
    [[nodiscard]] ObjectBig& objects() const { return *_objects; }
    /// Friend `k` (1 to 5), left first.
    [[nodiscard]] velbric::ui::SequenceNode& friendAt(int k) const;
    /// The toy that friend `k`'s present held; empty while it is shut.
    [[nodiscard]] std::string_view toyOf(int k) const { return _toys.at(static_cast<std::size_t>(k - 1)); }

private:
    /// Where a friend stands and where its state positions are (the sequences of the friends
    /// were drawn in one order of states).
    enum FriendState : std::int32_t { WaitingCatching = 0, Waiting = 1, Opening = 2, Catching = 3 };

    void dropPresent(int k);
    void caught(int k);
    void open(int k);

    Levels& _levels;
    Activity& _activity;
    base::Ref<activitydata_layouts::layout_S_game_S_finishgame> _screen;
    base::Ref<ObjectBig> _objects;
    shared::game::ShuffleBag _toyBag{8};
    std::array<std::string_view, 5> _toys{};
    std::array<bool, 5> _holding{};
    std::string_view _type;
    int _stars = 0;
    int _waiting = 0;
    int _opened = 0;
    shared::game::Delays::Id _leave = 0;
};

}  // namespace units::unit14::activity
