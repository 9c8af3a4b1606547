#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/common/Kit.h"
#include "units/unit12/rides/Counter.h"
#include "units/unit12/rides/GreenAlien.h"
#include "units/unit12/rides/PlusOneData.h"
#include "units/unit12/rides/PlusOneDataLayouts.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::rides {

using PlusOneLayout = plusonedata_layouts::layout_S_plusone;

/// Unit 12's treat stand, the hub's first ride: ten martians queue for a treat. In the adding
/// phase the child drags the waiting martians into the line, one more each time, while the sign
/// counts up; once all ten stand in line the owner cheers, and in the serving phase each martian
/// tapped takes its treat and walks away, one fewer each time. Then the stand changes owner (Okki's
/// cotton candy, Drakko's popcorn) and opens again with three to six already in line. The first
/// visit of a run shows how; each phase has its help and its idle ladder. Back returns to the hub.
/// The game owns it while it is current; it owns its bindings, its martians and its counter.
class PlusOne : public unit12::KidoraScene,
                public velbric::ui::ActionListener,
                public velbric::assets::SequenceListener {
    VELBRIC_NODE(PlusOne, "units.unit12.rides::PlusOne")
public:
    static constexpr std::string_view kCottonCandy = "pulpo";
    static constexpr std::string_view kPopcorn = "drakko";
    static constexpr std::string_view kSum = "sum";
    static constexpr std::string_view kRest = "rest";
    static constexpr std::int32_t kTotalAliens = 10;
    /// x of the line's places, the front first.
    static constexpr std::array<float, kTotalAliens> kPositionX{290, 366, 440, 513, 587, 659, 732, 807, 880, 950};
    static constexpr double kFirstIdle = 7;
    static constexpr double kLaterIdle = 10;

    PlusOne();

    // What the martians call.

    /// Switches the drag test on for `martian`, or off.
    void statusTouchObjects(bool on, GreenAlien* martian);
    /// The x of the next free place in line; takes the place.
    [[nodiscard]] float posXaliens();
    void putAlienInArray(GreenAlien& martian);
    /// With the tenth martian in line: locks the layout and the help until the serving starts.
    void putNumberAlien(std::int32_t number);
    /// All ten stand in line: the owner cheers and the serving begins.
    void completeLine();
    /// `martian` is served: the counter goes down and the martians behind it move up.
    void startRest(GreenAlien& martian);
    void restartNumAlinensInLine(std::int32_t number);
    void restartNunArryaAlien(std::int32_t number);
    /// One more served.
    void statusAlinens();
    /// A served martian has walked away; after the tenth the stand ends.
    void endMovementAlien(double delay = 2);
    /// Stops a playing help or prompt; the idle countdown runs again when `idle`.
    void stopTutorial(bool idle);
    void resetTime();
    [[nodiscard]] std::string_view getCharacter() const { return _characterSelected; }
    void desactivtedHelp();
    void activatedHelp();
    [[nodiscard]] shared::Drag& drag() { return *_drag; }
    [[nodiscard]] bool lineFull() const { return _aliens.size() >= kTotalAliens; }
    [[nodiscard]] bool serving() const { return _operation == kRest; }

    // What a test reads.

    [[nodiscard]] static bool toured();
    [[nodiscard]] PlusOneData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<PlusOneLayout>& nodeGame() const { return _nodeGame; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& tutorial() const { return _tutorial; }
    [[nodiscard]] const std::vector<GreenAlien*>& aliens() const { return _aliens; }
    [[nodiscard]] const std::vector<std::unique_ptr<GreenAlien>>& martians() const { return _martians; }
    [[nodiscard]] GreenAlien& martian(std::int32_t number) const;
    [[nodiscard]] const std::vector<std::int32_t>& aliensFree() const { return _aliensFree; }
    [[nodiscard]] const std::vector<std::int32_t>& aliensInLine() const { return _aliensInLine; }
    [[nodiscard]] std::int32_t numFinisAlien() const { return _numFinisAlien; }
    [[nodiscard]] const Counter& counter() const { return *_counter; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    [[nodiscard]] std::string_view operation() const { return _operation; }

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

protected:
    void onLoaded() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void showCharacter();
    void setUpLine(bool reset);
    void playTour();
    void tourEnd();
    void playHelp();
    void playMoveAll();
    void playHandOut();
    void playHelpedMove();
    void playHelpedServe();
    void endStand(double delay);
    void resetStand();
    void restartIdle(double seconds);
    bool idlePrompt(int rung);
    [[nodiscard]] common::Script& script();
    [[nodiscard]] GreenAlien* martianOf(const velbric::core::Node* node) const;

    base::Ref<PlusOneData> _data;
    base::Ref<PlusOneLayout> _nodeGame;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    std::unique_ptr<shared::Drag> _drag;
    std::unique_ptr<Counter> _counter;
    std::vector<std::unique_ptr<GreenAlien>> _martians;
    std::vector<GreenAlien*> _aliens;
    std::vector<std::int32_t> _aliensFree;
    std::vector<std::int32_t> _aliensInLine;
    std::int32_t _numAliens = 0;
    std::int32_t _numFinisAlien = 0;
    std::string_view _characterSelected = kCottonCandy;
    std::string_view _operation = kSum;
    bool _touring = false;
    bool _startTouch = false;
    GreenAlien* _alien = nullptr;
    velbric::display::Rectangle _boundsFloor{};
    shared::game::Delays _delays{*this};
    /// The line's move shown, then helped, each counted from the end of the one before.
    shared::game::IdleLadder _idle{_delays,
                                   {.first = kFirstIdle,
                                    .later = kLaterIdle,
                                    .prompt = [this](int rung) { return idlePrompt(rung); },
                                    .holdsAtPrompt = true,
                                    .rungs = 2}};
};

}  // namespace units::unit12::rides
