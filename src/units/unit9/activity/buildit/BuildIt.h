#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/shared/game/VoiceRotation.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/activity/buildit/BuildItData.h"
#include "units/unit9/activity/buildit/BuildItDataLayouts.h"
#include "units/unit9/common/Kit.h"
#include "velbric/assets/AnimationEvent.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"

namespace units::unit9::activity::buildit {

using Screen = builditdata_layouts::layout_S_activity_layout;

/// What the building remembers for the run: whether its hand has shown a first build.
struct BuildItMemory {
    bool taught = false;
};

/// Build a toy: the pieces of one of the workshop's toys wait in a tray, and the child drags each
/// onto its place on the toy's blueprint. A piece that overlaps a free place of its own by 20 x 20
/// snaps in with its solid's name; any other drop sends it back with a kind word, and the third
/// miss of a piece puts it in a second later. When every piece is in, the blueprint gives way to
/// the finished toy, which comes alive twice with its sound, and the workshop comes back. The
/// first build of a run shows the child a piece carried by the hand; an idle child is shown the
/// pieces, then helped with one, then shown the back button. Made by the workshop with a toy's
/// tag; the game owns it while it is current; it owns its bindings.
class BuildIt : public unit9::KidoraScene,
                public velbric::ui::ActionListener,
                public velbric::assets::AnimationListener,
                public velbric::assets::SequenceListener {
    VELBRIC_NODE(BuildIt, "units.unit9.activity.buildit::BuildIt")
public:
    /// Seconds without a touch before the first idle prompt, and after the first and the second.
    static constexpr double kIdleFirst = 7;
    static constexpr double kIdleAfterShow = 10;
    static constexpr double kIdleAfterPlace = 7;
    static constexpr double kMusicVolume = 0.2;
    /// A piece missed this often goes in by itself this long after its last miss.
    static constexpr int kMisses = 3;
    static constexpr double kForceDelay = 1;
    /// The finished toy shows this long after the last piece, fading in this long, and plays so
    /// many times.
    static constexpr double kFinishDelay = 1;
    static constexpr double kFinishFade = 0.3;
    static constexpr int kFinishPlays = 2;
    /// The tray drops off the screen by this much as the toy is finished.
    static constexpr double kDockDrop = 150;

    /// The registry makes it with the car.
    explicit BuildIt(std::string toy = "car");

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    [[nodiscard]] BuildItData& data() const { return *_data; }
    [[nodiscard]] const std::string& toy() const { return _toy; }
    [[nodiscard]] const base::Ref<Screen>& screen() const { return _screen; }
    /// The toy's piece groups: each holds its piece (until it is placed), then its places.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& pieces() const { return _pieces; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& completed() const { return _completed; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    [[nodiscard]] const base::Ref<common::Script>& script() const { return _script; }
    [[nodiscard]] const shared::game::IdleLadder& idle() const { return _idle; }
    /// The base ids of the filled places, in the order they were filled.
    [[nodiscard]] const std::vector<std::string>& placed() const { return _placed; }
    [[nodiscard]] bool complete() const { return _complete; }
    /// Whether a group's piece still waits to be placed, and may be (a hidden one may not yet).
    [[nodiscard]] static bool waiting(const velbric::core::NodeGroup& group);

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    /// What the scene keeps of one piece, by its group: where it lies in the tray, and its misses
    /// (none yet: -1).
    struct Piece {
        velbric::display::Point home{};
        int misses = -1;
    };

    void prepareActivity();
    void initPieces();
    void startIntro();
    void demonstrate(velbric::core::NodeGroup& group);
    /// Judges the drop of `piece`: into its first free place that it fits, or any free one when
    /// forced; a miss otherwise. Returns whether it went in.
    bool checkCollision(velbric::core::Node& piece, bool force);
    void put(velbric::core::Node& piece, velbric::core::Node& place);
    void miss(velbric::core::Node& piece);
    void stageCar(const velbric::core::Node& piece);
    void finish();
    void playAnimation();
    void placeShape();
    [[nodiscard]] velbric::core::NodeGroup* firstWaiting() const;
    bool idlePrompt(int rung);
    void resetIdle();
    void stopScript();
    void leave();
    void sayShape(const velbric::core::Node& piece);

    std::string _toy;
    base::Ref<BuildItData> _data;
    base::Ref<Screen> _screen;
    base::Ref<velbric::core::NodeGroup> _object;
    base::Ref<velbric::core::NodeGroup> _pieces;
    base::Ref<velbric::ui::AnimationNode> _completed;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _script;
    std::map<const velbric::core::Node*, Piece> _state;
    std::vector<std::string> _placed;
    shared::game::VoiceRotation _wrongLines;
    int _carPieces = 0;
    bool _prepared = false;
    bool _complete = false;
    bool _going = false;
    shared::Drag _drag{*this, *this};
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
};

}  // namespace units::unit9::activity::buildit
