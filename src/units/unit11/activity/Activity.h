#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "base/Ref.h"
#include "units/shared/SoundCopies.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit11/KidoraScene.h"
#include "units/unit11/activity/ActivityData.h"
#include "units/unit11/activity/Friends.h"
#include "units/unit11/activity/Hologram.h"
#include "units/unit11/common/Kit.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Audio;
}
namespace velbric::ui {
class ButtonGroup;
}

namespace units::unit11::activity {

/// Unit 11's number piano. Ten keys, numbered 1 to 10, each play a note, say their number and
/// project it as a hologram in the colour of the chosen colour button. An instrument button
/// brings the friend who plays it (trumpet, pan flute, saxophone, banjo) and the keys take its
/// sound; tapping it again brings the piano back. A melody button plays a counting tune key by
/// key, each key as soon as the note before has ended. The first visit of a run opens with a
/// spoken introduction; left alone, the piano asks the child to play.
///
/// The scene owns its bindings, its layout, the hologram, the friends and the note copies it
/// plays; it is the touch listener of the keys, the action listener of every button and the
/// sequence listener of the friends. Nothing is saved; the introduction's flag lasts for the run.
class Activity : public units::unit11::KidoraScene,
                 public velbric::ui::ActionListener,
                 public velbric::assets::SequenceListener {
    VELBRIC_NODE(Activity, "units.unit11.activity::Activity")
public:
    /// The hologram tints of the colour buttons, in order (24-bit RGB).
    static constexpr std::array<std::uint32_t, 5> kColors{0xFF6EAB, 0xD65EFF, 0x4DDCFF, 0xA1FF52, 0xFFFF50};
    /// Seconds of quiet before the idle prompt, and again after each prompt has been said.
    static constexpr double kIdle = 6;
    /// The pause between the introduction's lines, seconds.
    static constexpr double kIntroductionGap = 0.5;

    Activity();

    void update(double seconds) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the tests read.
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_main>& main() const { return _main; }
    /// The melody playing (1 to 4), or 0.
    [[nodiscard]] int melody() const { return _melodyNumber; }
    /// The key of the melody sounding now (1 to 10), or 0.
    [[nodiscard]] int melodyKey() const;
    [[nodiscard]] bool introducing() const;
    /// The note copies still sounding (or ended this frame).
    [[nodiscard]] std::size_t notesSounding() const { return _notes.size(); }
    /// The sound of the last key played, as the copy of which sound entry.
    [[nodiscard]] const velbric::assets::Audio* lastNote() const { return _note.get(); }
    [[nodiscard]] const Friends& friends() const { return *_friends; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    /// Whether the introduction has played in this run.
    [[nodiscard]] static bool introduced();

protected:
    void onLoaded() override;
    void onFadedIn() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void playKey(int key);
    void showKeyPressed(int key);
    void startMelody(int number);
    void stopMelody();
    void advanceMelody();
    void stopLines();
    void playIdle();
    bool idlePrompt();
    [[nodiscard]] velbric::assets::Audio& noteOf(int key) const;
    [[nodiscard]] std::array<velbric::ui::SequenceNode*, 10> keys() const;
    [[nodiscard]] std::array<velbric::ui::Button*, 4> melodyButtons() const;
    [[nodiscard]] std::array<velbric::ui::Button*, 4> instrumentButtons() const;

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
    base::Ref<activitydata_layouts::layout_S_main> _main;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::ui::ButtonGroup> _colorGroup;
    base::Ref<common::Script> _tutorial;
    std::unique_ptr<Hologram> _hologram;
    std::unique_ptr<Friends> _friends;
    shared::SoundCopies _notes;
    base::Ref<velbric::assets::Audio> _note;  ///< the copy of the note played last
    std::span<const int> _melody;             ///< the melody's keys; empty while none plays
    int _melodyNumber = 0;
    std::size_t _melodyIndex = 0;
};

}  // namespace units::unit11::activity
