#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "render/ModelLoader.h"
#include "render/TextureMaterial.h"
#include "tween/Number.h"
#include "units/shared/common/Script.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit9/KidoraScene.h"
#include "units/unit9/activity/shapefacts/AnimationsData.h"
#include "units/unit9/activity/shapefacts/ModelSpin.h"
#include "units/unit9/activity/shapefacts/ShapefactsData.h"
#include "units/unit9/activity/shapefacts/ShapefactsDataLayouts.h"
#include "units/unit9/common/Kit.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit9::activity::shapefacts {

struct ShapeModel;

/// Shape facts: Mippo names a solid of the workshop, a drawing of it lights its faces as he
/// counts them, traces its edges and stops at its corners, which the child taps (a xylophone note
/// each) until Mippo says "corners!"; a helping hand presses them for a child who does nothing.
/// Then the solid comes as a model of the 3D view: a hand shows how to turn it, the child spins it
/// with a finger, and a flick leaves it turning and slowing. An idle child is invited to spin it,
/// then Mippo says goodbye and the workshop comes back. Back returns to the workshop at any time.
/// Made by the workshop with a shape (cube, sphere, cone, cylinder, pyramid or prism); the game
/// owns it while it is current; it owns its bindings, its model and the 3D layer's content.
class Shapefacts : public unit9::KidoraScene,
                   public velbric::ui::ActionListener,
                   public velbric::assets::AnimationListener,
                   public velbric::assets::SequenceListener {
    VELBRIC_NODE(Shapefacts, "units.unit9.activity.shapefacts::Shapefacts")
public:
    static constexpr double kMusicVolume = 0.2;
    /// The corners' idle ladder: the line and flashes after 15 s, the hand 10 s after the line;
    /// a tap waits 10 s again.
    static constexpr double kCornersFirstIdle = 15;
    static constexpr double kCornersIdle = 10;
    /// The model's idle ladder: the spin prompt 7 s after the demonstration or 10 s after a touch,
    /// the farewell 10 s after the prompt, the fade 2 s after the farewell starts.
    static constexpr double kModelFirstIdle = 7;
    static constexpr double kModelIdle = 10;
    static constexpr double kFarewellFade = 2;
    /// Mippo's states, by position in his sequence.
    enum State : std::int32_t {
        kTalk = 0,
        kSayName = 1,
        kPoint = 2,
        kRest = 3,
        kWave = 5,
        kCheer = 6,
        kClap = 7,
        kListen = 9,
    };
    enum class Phase : std::uint8_t { Introduction, Animation, Corners, Model, Leaving };

    /// The registry makes it with a cube.
    explicit Shapefacts(std::string shape = "cube");
    ~Shapefacts() override;

    void update(double elapsed) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    [[nodiscard]] ShapefactsData& data() const { return *_data; }
    [[nodiscard]] const std::string& shape() const { return _shape; }
    [[nodiscard]] Phase phase() const { return _phase; }
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& animation() const { return _animation; }
    [[nodiscard]] const base::Ref<velbric::ui::SequenceNode>& mippo() const { return _mippo; }
    [[nodiscard]] const base::Ref<common::CommonLayout>& commonLayout() const { return _commonLayout; }
    /// The corner group on show, or none.
    [[nodiscard]] const base::Ref<velbric::core::NodeGroup>& corners() const { return _nodeWithCorners; }
    [[nodiscard]] std::uint32_t pointsClicked() const { return _pointsClicked; }
    [[nodiscard]] const shared::game::IdleLadder& cornerIdle() const { return _cornerIdle; }
    /// The model's container in the scene's 3D layer, from the model phase on; none before and
    /// once released.
    [[nodiscard]] const base::Ref<render::ModelLoader>& loader() const { return _loader; }
    /// Whether a picture of the model is being read ahead on a worker, not yet sent.
    [[nodiscard]] bool readingModelPictures() const
    {
        return !_materialsAhead.empty() && !_materialsAhead.front()->read();
    }
    [[nodiscard]] const ModelSpin& spin() const { return _spin; }
    [[nodiscard]] const base::Ref<common::Script>& showModelScript() const { return _showModelScript; }

protected:
    void onAddedToStage() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    void startActivity();
    void appendNarration(common::Script& s);
    void startTalk(int times);
    /// The lines of one stretch of the screen's chain: 0 the narration, then the drawing's
    /// stretches in order (the one that shows the corners with the taps' sounds), then the
    /// model's invitation. Each stretch's are decoded as the one before it begins.
    [[nodiscard]] std::vector<base::Ref<velbric::assets::Audio>> linesOf(std::size_t stretch) const;
    void decodeStretch(std::size_t stretch);
    /// Every sound the shape's screen may play, in the order of the chain; the idle ladders' last.
    [[nodiscard]] std::vector<base::Ref<velbric::assets::Audio>> chainLines() const;
    void continueAnimation();
    void onFrame(std::int32_t frame);
    void showCorners(const base::Ref<velbric::core::NodeGroup>& group);
    [[nodiscard]] std::vector<base::Ref<velbric::core::NodeGroup>> cornersOf(velbric::core::NodeGroup& group) const;
    [[nodiscard]] int cornerCount() const;
    void press(velbric::core::NodeGroup& corner);
    void completeCorners();
    void makeUntappedFlashing();
    void autoTap();
    bool cornerPrompt(int rung);
    void goBack();
    void removeScreen();
    void releaseModel();

    // The model phase.
    void readMaterialsAhead();
    void showModel();
    void swing(int step);
    void rotateModel(float sign, const glm::vec3& axis);
    bool modelPrompt(int rung);
    void onModelTouch(const velbric::core::Touch& touch);

    std::string _shape;
    base::Ref<ShapefactsData> _data;
    base::Ref<shapefactsdata_layouts::layout_S_activitynode> _activity;
    base::Ref<velbric::ui::AnimationNode> _animation;
    base::Ref<velbric::ui::SequenceNode> _mippo;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _narration;
    AnimationsData _animationsData;
    Phase _phase = Phase::Introduction;
    bool _prepared = false;
    bool _stopAnimation = false;

    base::Ref<velbric::core::NodeGroup> _nodeWithCorners;
    std::uint32_t _pointsClicked = 0;
    base::Ref<common::Script> _promptScript;
    base::Ref<common::Script> _autoTapScript;
    /// Whether the corners' ladder counts or has fired (a tap then starts it over); off while
    /// its first line plays and once the corners are complete.
    bool _cornerLadderArmed = false;

    base::Ref<render::ModelLoader> _loader;
    std::vector<base::Ref<render::TextureMaterial>> _materials;
    /// The atlases of the model's pictures, read on workers from `kPicturesAheadAfter` seconds in
    /// and sent to the GPU on the upload worker as each reading ends, so that the frame the model
    /// comes in copies none.
    std::vector<base::Ref<velbric::assets::TextureAtlas>> _materialsAhead;
    bool _materialsRead = false;
    double _sinceStart = 0;
    ModelSpin _spin;
    base::Ref<tween::Number> _rotateObject;
    float _handOriginX = 0;
    float _handOriginY = 0;
    base::Ref<common::Script> _showModelScript;
    bool _farewell = false;

    shared::game::Delays _delays{*this};
    /// Lines waiting to start (a stretch's delayed clips), dropped with the voices on a tap.
    shared::game::Delays _clipDelays{*this};
    shared::game::IdleLadder _cornerIdle;
    shared::game::IdleLadder _modelIdle;
};

}  // namespace units::unit9::activity::shapefacts
