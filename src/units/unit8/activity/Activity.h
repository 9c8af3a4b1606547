#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Ref.h"
#include "units/shared/Drag.h"
#include "units/shared/StampCanvas.h"
#include "units/shared/game/Delays.h"
#include "units/shared/game/IdleLadder.h"
#include "units/unit8/KidoraScene.h"
#include "units/unit8/activity/ActivityData.h"
#include "units/unit8/activity/Friend.h"
#include "units/unit8/activity/Shape.h"
#include "units/unit8/activity/SideNode.h"
#include "units/unit8/common/Kit.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/ui/ActionListener.h"

namespace units::unit8::activity {

/// Unit 8's shape tracing. The child picks a square, triangle, rectangle, pentagon, hexagon or
/// octagon from the bar and traces its outline with a finger; the colour lands only on the
/// outline. Each stroke that finishes one more side is counted aloud. Traced, the shape is named by
/// its sides and breaks apart; the child drags each side back, counted again; then the corners
/// appear one by one and blink while their number is said, and the bar returns with the next friend
/// in the corner. Left alone on a shape, a pencil hand draws the side that is furthest along.
///
/// The scene owns its bindings, the canvas, the six shapes (built once a visit) and the friend;
/// it listens to the buttons, the canvas's group, every piece and the friend's sequence. What one
/// chosen shape has pending (its delays, its scripts) belongs to that shape's turn, which the next
/// choice ends.
class Activity : public KidoraScene, public velbric::ui::ActionListener, public velbric::assets::SequenceListener {
    VELBRIC_NODE(Activity, "units.unit8.activity::Activity")
public:
    /// Seconds without progress before each prompt or help.
    static constexpr double kIdle = 10;
    /// Units of the outline a finger reaches, and the brush's width (twice that).
    static constexpr std::int32_t kReach = 25;
    static constexpr float kBrush = 50;
    /// Points of a side the pencil draws a second.
    static constexpr double kPencilSpeed = 300;
    /// Units from its side within which a dropped piece goes home.
    static constexpr std::int32_t kPutBackReach = 100;

    /// What the scene is doing, for its tests.
    enum class Phase : std::uint8_t { Loading, Menu, Tracing, Breaking, Dragging, Completing };

    Activity();

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

    // What the tests read.
    [[nodiscard]] ActivityData& data() const { return *_data; }
    [[nodiscard]] Phase phase() const { return _phase; }
    /// The shape shown, or none on the menu.
    [[nodiscard]] Shape* shape() const { return _shape; }
    [[nodiscard]] const base::Ref<activitydata_layouts::layout_S_main>& main() const { return _main; }
    [[nodiscard]] shared::StampCanvas& canvas() const { return *_canvas; }
    /// The pieces of the shape shown, in side order.
    [[nodiscard]] std::vector<SideNode*> pieces() const;
    /// The sequence of the friend in the corner.
    [[nodiscard]] const velbric::assets::Sequence* friendShown() const { return _friend->current().get(); }
    /// The side the pencil draws, or -1.
    [[nodiscard]] int pencilSide() const { return _autoDraw; }
    [[nodiscard]] unsigned helps() const { return _numHelps; }
    /// How many times the traced shape of the current turn has been taken apart.
    [[nodiscard]] int breakAparts() const { return _breakApartStarts; }
    /// Every button of the bar, in the shapes' order.
    [[nodiscard]] std::array<velbric::ui::Button*, kShapeCount> shapeButtons() const;
    /// A point of the shape, in the scene's units, as the shape group shows it now.
    [[nodiscard]] velbric::display::Point toScene(float x, float y) const;
    /// Whether the long welcome has been given in this run.
    [[nodiscard]] static bool welcomeShowed();

protected:
    void onLoaded() override;
    void onDispose() override;
    void beforeLeaving() override;

private:
    class Turn;

    void setShape(Shape* shape);
    void activeMenuButtons();
    void clearShapeGroups();
    void fillShapeGroups();
    void draw(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, std::uint32_t color);
    void trace(const velbric::core::TouchEvent& event);
    void dragPiece(SideNode& piece, const velbric::core::TouchEvent& event);
    void afterPutBack();
    void playAudioSidesCompleted();
    void playAudioSidesDragged();
    void playCount(unsigned number);
    void onShapeDrawed();
    void complete();
    bool idlePrompt(int rung);
    void startPencil();
    void stepPencil(double seconds);
    void finishPencil();
    void follow(float x, float y);
    void followShapePoint(float x, float y);
    [[nodiscard]] velbric::display::Point toShape(const velbric::core::Touch& touch) const;
    [[nodiscard]] base::Ref<common::Script> turnScript();
    [[nodiscard]] bool welcomePlaying() const;

    base::Ref<ActivityData> _data;
    shared::game::Delays _delays{*this};
    shared::game::IdleLadder _idle;
    base::Ref<activitydata_layouts::layout_S_main> _main;
    base::Ref<shared::StampCanvas> _canvas;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _welcome;
    std::unique_ptr<shared::Drag> _drag;
    std::unique_ptr<Friend> _friend;
    std::vector<Shape> _shapes;
    Shape* _shape = nullptr;
    base::Ref<Turn> _turn;
    base::Weak<common::Script> _closing;  ///< the pencil's closing line while it waits
    std::vector<base::Weak<SideNode>> _pieces;
    std::vector<base::Weak<velbric::ui::AnimationNode>> _corners;
    std::vector<base::Weak<velbric::ui::AnimationNode>> _masks;

    Phase _phase = Phase::Loading;
    unsigned _actualNumberOfSides = 1;
    unsigned _numHelps = 0;
    int _autoDraw = -1;
    double _autoDrawTime = 0;
    int _breakApartStarts = 0;
};

}  // namespace units::unit8::activity
