#pragma once

#include <cstdint>
#include <memory>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/common/Kit.h"
#include "units/unit12/rides/slidepractice/Counter.h"
#include "units/unit12/rides/slidepractice/Ladder.h"
#include "units/unit12/rides/slidepractice/WaterSlideData.h"
#include "units/unit12/rides/slidepractice/WaterSlideDataLayouts.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::rides::slidepractice {

using PracticeLayout = waterslidedata_layouts::layout_S_water_slide;

/// The water slide's warm-up: ten martians wait on two ladders, and the child drags them one at a
/// time up to the top of the slide, where each rides down into the pool while the sign counts.
/// After the tenth an end screen fades in, then a blank, and the slide's level selection comes
/// back; back returns there at any time. The first visit of a run plays a tour; an idle child
/// gets a help demonstration and a go-back prompt in turn. The game owns it while it is current;
/// it owns its bindings, its ladders and its sign.
class WaterSlide : public unit12::KidoraScene,
                   public velbric::ui::ActionListener,
                   public velbric::assets::SequenceListener {
    VELBRIC_NODE(WaterSlide, "units.unit12.rides.slidepractice::WaterSlide")
public:
    static constexpr std::int32_t kTotalAliens = 10;
    static constexpr double kFirstIdle = 7;
    static constexpr double kLaterIdle = 10;
    /// Where a martian is carried to: the top of the slide, design units.
    static constexpr int kTopX = 152;
    static constexpr int kTopY = 98;
    /// A ride down the chute, seconds.
    static constexpr double kRideSeconds = 2;
    /// After the last ride: the end screen starts fading in, then the blank.
    static constexpr double kEndScreenAfter = 3;
    static constexpr double kBlankAfter = 7;

    WaterSlide();

    /// Whether the tour has been played or skipped in this run.
    [[nodiscard]] static bool toured();

    // What the martians, the ladders and the sign call.

    void testObjects(Alien& martian);
    void stopTutorials();
    void resetTimer(bool run);
    void enabled();
    void activateGame();
    [[nodiscard]] std::int32_t slid() const { return _numAliens; }

    // What a test reads.

    [[nodiscard]] const base::Ref<PracticeLayout>& nodeGame() const { return _nodeGame; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& tutorial() const { return _tutorial; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    [[nodiscard]] Ladder& ladder(int n) { return n == 1 ? _ladder1 : _ladder2; }
    [[nodiscard]] const Counter& counter() const { return *_counter; }
    [[nodiscard]] bool sliding() const { return _sliding; }

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

protected:
    void onLoaded() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void playTour();
    void tourEnd();
    void playHelp(bool fromIdle);
    void playGoBack();
    bool idlePrompt(int rung);
    void slideEnded();
    /// The martians still on the ladders blink, to say "take me".
    void callMartians();
    void backToLevels();
    [[nodiscard]] common::Script& fresh();
    [[nodiscard]] Ladder* ladderOf(const Alien& martian);

    base::Ref<WaterSlideData> _data;
    base::Ref<PracticeLayout> _nodeGame;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    std::unique_ptr<Counter> _counter;
    std::unique_ptr<shared::Drag> _drag;
    Ladder _ladder1;
    Ladder _ladder2;
    velbric::display::Rectangle _boundsSensor{};
    std::int32_t _numAliens = 0;
    Alien* _alienHelp = nullptr;
    Alien* _carried = nullptr;
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _greeting = 0;
    /// The help, then the way back, each counted from the end of the one before.
    shared::game::IdleLadder _idle{_delays,
                                   {.first = kFirstIdle,
                                    .later = kLaterIdle,
                                    .prompt = [this](int rung) { return idlePrompt(rung); },
                                    .holdsAtPrompt = true,
                                    .rungs = 2}};
    bool _sliding = false;
    bool _touring = false;
};

}  // namespace units::unit12::rides::slidepractice
