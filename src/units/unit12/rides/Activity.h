#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit12/KidoraScene.h"
#include "units/unit12/common/Kit.h"
#include "units/unit12/rides/ActivityData.h"
#include "units/unit12/rides/ActivityDataLayouts.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit12::rides {

using ActivityLayout = activitydata_layouts::layout_S_activity;

/// Unit 12's ride hub: an amusement park whose three rides (the treat stand, the number coaster
/// and the water slide) open when tapped, once the hub has said the ride's name. The first visit
/// of a run shows the child round the park; later visits greet. An idle child is shown the rides,
/// then the way home, and at last taken to the treat stand. Home goes back to the unit's menu;
/// every ride comes back by making a new hub. The game owns it while it is current; it owns its
/// bindings.
class Activity : public unit12::KidoraScene, public velbric::ui::ActionListener, public velbric::assets::AudioListener {
    VELBRIC_NODE(Activity, "units.unit12.rides::Activity")
public:
    /// The rides, in the order of their guide rings.
    enum class Ride : std::uint8_t { PlusOne = 1, Coaster = 2, Slide = 3 };

    /// Timings of the tour, the help and the idle ladder, seconds.
    static constexpr double kFirstIdle = 7;
    static constexpr double kLaterIdle = 10;
    static constexpr double kHelpSeconds = 5;

    Activity();

    /// True once the tour has been seen or skipped, or a ride chosen, in this run.
    [[nodiscard]] static bool toured();

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;

    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<ActivityLayout>& nodeGame() const { return _nodeGame; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& tutorial() const { return _tutorial; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    /// The ride whose name is being said, once one has been chosen.
    [[nodiscard]] Ride chosen() const { return _chosen; }
    /// The chosen ride, made as its name is said, until the hub leaves for it.
    [[nodiscard]] const base::Ref<kidora::KidoraScene>& next() const { return _next; }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void playTour();
    void tourEnd();
    void playHelp();
    void playGoBack();
    void playLetsStart();
    void restartIdle();
    bool idlePrompt(int rung);
    void runIdleStep();
    void showLine(Ride ride);
    void hideLines();
    void open(Ride ride);
    [[nodiscard]] static base::Ref<kidora::KidoraScene> makeRide(Ride ride);
    [[nodiscard]] common::Script& script();
    [[nodiscard]] velbric::ui::Button* rideButton(Ride ride) const;
    [[nodiscard]] Ride rideOf(const velbric::core::Node* button) const;

    base::Ref<ActivityData> _data;
    base::Ref<ActivityLayout> _nodeGame;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    shared::game::Delays _delays{*this};
    /// Help, the way back, then the stand, each counted from the end of the one before.
    shared::game::IdleLadder _idle{_delays,
                                   {.first = kFirstIdle,
                                    .later = kLaterIdle,
                                    .prompt = [this](int rung) { return idlePrompt(rung); },
                                    .holdsAtPrompt = true,
                                    .rungs = 3}};
    Ride _chosen{};
    /// The chosen ride, made as its name is said: it reads its first pictures and lines on
    /// workers meanwhile, so that it shows without reading them when the hub leaves for it.
    base::Ref<kidora::KidoraScene> _next;
};

}  // namespace units::unit12::rides
