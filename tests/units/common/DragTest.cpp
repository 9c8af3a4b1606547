/*
 * Drives a drag with simulated touches and checks where the piece goes, whether a drop lands on a
 * target and how the piece flies home or elsewhere. A touch given in design units is turned into
 * screen pixels, reaches the listener on the scene and goes from there to the function the test
 * has set, which calls the drag. The order of calls is press, pickUp, follow, release, with press
 * made only where the test also asks pulled. Glides and flights run on stage time, so the tests
 * let it pass before they look.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "render/Mesh.h"
#include "support/GameStage.h"
#include "units/shared/Drag.h"
#include "units/unit8/common/CommonData.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/core/TouchListener.h"
#include "velbric/io/Folders.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/GpuDisplayObjectNode.h"

namespace {

using base::make;
using base::Ref;
using units::shared::By;
using units::shared::Drag;
using units::shared::Follow;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;

/// Hands every touch of the stage to the test.
class Hand : public base::Object, public velbric::core::TouchListener {
public:
    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        if (fn && event.touchCount() > 0) {
            fn(event.touch());
        }
    }
    std::function<void(const velbric::core::Touch&)> fn;
};

/// A scene on a letterboxed 1280 x 800 screen, where design units and pixels differ, with unit
/// 8's round home button as a target and its help button as the piece that is dragged.
class DragTest : public testing_support::GameStage<> {
protected:
    void SetUp() override
    {
        GameStage::SetUp();
        start(1280, 800);
        // Folders and locale are set before the unit's data is made, because the data reads its
        // files and takes its locale at that point.
        velbric::io::Folders::set(KIDORA_CONTENT_DIR, KIDORA_CONTENT_DIR);
        game->setLocale("en");
        scene = make<velbric::core::Scene>();
        game->setScene(scene);
        step();
        data = make<units::unit8::common::CommonData>();
        data->loadResources();
        scene->addNode(make<velbric::ui::GpuDisplayObjectNode>(make<render::Quad>(1024, 768, 0xFFFFFF)));
        // The target stands in a group of its own, moved and halved.
        board = make<NodeGroup>();
        // A point p of the board stands at 100 + p.x / 2, 50 + p.y / 2 on the scene, so the
        // target's 1000, 500 is 600, 300 there. A drop check that did not convert between the two
        // would miss.
        board->setPosition(100, 50);
        board->setScale(0.5F);
        scene->addNode(board);
        target = make<velbric::ui::AnimationNode>(data->animation_btn_home());
        target->setPosition(1000, 500);
        board->addNode(target);
        piece = make<velbric::ui::AnimationNode>(data->animation_btn_help());
        piece->setPosition(200, 200);
        scene->addNode(piece);
        hand = make<Hand>();
        scene->setTouchListener(hand.get());
        // The first argument is the owner that the drag's callbacks depend on; the last test
        // passes a separate one.
        drag.emplace(*scene, *scene);
    }
    void TearDown() override
    {
        // The drag was built on references to the scene, so it goes before the scene is let go.
        drag.reset();
        hand = nullptr;
        piece = target = nullptr;
        board = nullptr;
        scene = nullptr;
        data = nullptr;
        GameStage::TearDown();
    }
    /// A touch at a point of the design stage.
    void finger(platform::TouchPhase phase, Point at)
    {
        const auto& stage = viewport->getBounds();
        const auto scale = static_cast<float>(viewport->scale());
        // The stage's corner is already in pixels, so only the design point is scaled.
        touch(phase, stage.x + at.x * scale, stage.y + at.y * scale);
        step();
    }

    Ref<units::unit8::common::CommonData> data;
    Ref<velbric::core::Scene> scene;
    Ref<NodeGroup> board;
    Ref<Node> target;
    Ref<Node> piece;
    Ref<Hand> hand;
    std::optional<Drag> drag;
};

TEST_F(DragTest, APieceFollowsTheFingerInDesignUnitsEitherWay)
{
    // At a scale of 1 pixels and design units would be the same numbers, and a mix-up could not be
    // seen.
    ASSERT_NE(viewport->scale(), 1.0);
    for (const Follow follow : {Follow::ByStep, Follow::AtFinger}) {
        piece->setPosition(200, 200);
        std::vector<bool> pulled;
        hand->fn = [&](const velbric::core::Touch& touch) {
            if (touch.isBegan()) {
                drag->press(touch);
                drag->pickUp(piece, touch, follow);
            } else if (touch.isMoved()) {
                // Measured from the place given to press. With 10 as the limit, 6 and 8 from the
                // press make exactly 10 and give false, while 6 and 9 make about 10.8 and give
                // true.
                pulled.push_back(drag->pulled(touch, 10));
                drag->follow(touch);
            }
        };
        finger(platform::TouchPhase::Began, {210, 210});
        finger(platform::TouchPhase::Moved, {216, 218});  // 10 from the press: not yet a pull
        finger(platform::TouchPhase::Moved, {216, 219});
        finger(platform::TouchPhase::Moved, {510, 410});
        finger(platform::TouchPhase::Ended, {510, 410});
        EXPECT_EQ(pulled, (std::vector<bool>{false, true, true}));
        // Pressed at 210 with the piece at 200, the finger holds it 10 in from its origin; with
        // the finger at 510, 410 the piece is therefore at 500, 400, in both ways of following.
        EXPECT_NEAR(piece->x(), 500, 0.01) << static_cast<int>(follow);
        EXPECT_NEAR(piece->y(), 400, 0.01) << static_cast<int>(follow);
        EXPECT_FLOAT_EQ(drag->home().x, 200);
        EXPECT_EQ(&scene->getNodeAt(scene->nodeCount() - 1), piece.get()) << "a piece picked up comes to the front";
        EXPECT_EQ(drag->release(), piece);
        EXPECT_EQ(drag->node(), nullptr);
    }
}

TEST_F(DragTest, APictureKeptInOrderIsCarriedByItsMiddleOrHangingAndOnlyItsGroupRisesWhileCarried)
{
    // A food's group: the loose picture first, the picture it becomes second, then another group.
    auto food = make<NodeGroup>();
    food->setPosition(30, 40);
    scene->addNode(food);
    auto placed = make<velbric::ui::AnimationNode>(data->animation_btn_home());
    piece->removeFromParent(false);
    food->addNode(piece);
    food->addNode(placed);
    // Something has to stand above the food, or it would be in front already and its rise would
    // not show.
    scene->addNode(make<NodeGroup>());
    const int foodAt = scene->getNodeIndex(*food);
    for (const Follow follow : {Follow::Centred, Follow::Hanging}) {
        Point at{};  // where the finger last moved to, on the scene
        hand->fn = [&](const velbric::core::Touch& touch) {
            if (touch.isBegan()) {
                drag->pickUp(piece, touch, follow, units::shared::Raise::Group);
            } else if (touch.isMoved()) {
                at = touch.getLocation(*scene);
                drag->follow(touch);
            }
        };
        const auto start = piece->getBounds(scene.get());
        // Taken near a corner, so the picture has to shift under the finger to be held by its
        // middle or its bottom edge.
        finger(platform::TouchPhase::Began, {start.x + 10, start.y + 10});
        EXPECT_EQ(&scene->getNodeAt(scene->nodeCount() - 1), food.get()) << "the group comes to the front";
        finger(platform::TouchPhase::Moved, {600, 500});
        const auto box = piece->getBounds(scene.get());
        EXPECT_NEAR(box.x + box.width / 2, at.x, 0.01);
        EXPECT_NEAR(follow == Follow::Hanging ? box.bottom() : box.y + box.height / 2, at.y, 0.01)
            << "hanging, its bottom edge is at the finger";
        EXPECT_GT(box.x, 300) << "the picture has moved with the finger";
        EXPECT_EQ(&food->getNodeAt(0), piece.get()) << "the picture keeps its place in its group";
        EXPECT_EQ(drag->release(), piece);
        // The group's return is the work of release: the handler does nothing on this ended touch.
        finger(platform::TouchPhase::Ended, {600, 500});
        EXPECT_EQ(scene->getNodeIndex(*food), foodAt) << "and the group goes back to its place";
        piece->setPosition(200, 200);
    }
}

TEST_F(DragTest, ADropLandsOnATargetsBoundsOrOnlyOnItsSolidPixels)
{
    const auto box = target->getBounds(scene.get());
    const Point middle{box.x + box.width / 2, box.y + box.height / 2};
    const Point corner{box.x + 1, box.y + 1};
    // Were the corner solid, the mask case that must miss would prove nothing.
    ASSERT_EQ(target->hitTest(drag->localTo(*target, corner)), nullptr) << "the button's corner is clear";
    struct Case {
        Point at;
        By by;
        bool lands;
    };
    // The last case shows that the right edge itself, box.x + box.width, is already outside the
    // bounds.
    for (const Case& c : {Case{middle, By::Bounds, true}, Case{middle, By::Mask, true}, Case{corner, By::Bounds, true},
                          Case{corner, By::Mask, false}, Case{{box.x - 1, middle.y}, By::Bounds, false},
                          Case{{box.x + box.width, middle.y}, By::Bounds, false}}) {
        EXPECT_EQ(drag->lands(c.at, *target, c.by), c.lands)
            << c.at.x << "," << c.at.y << " " << static_cast<int>(c.by);
    }
    // Of several targets the first that the point lands on takes the drop; a hidden one takes none
    // by its mask.
    auto twin = make<velbric::ui::AnimationNode>(data->animation_btn_home());
    twin->setPosition(target->x(), target->y());
    board->addNode(twin);
    // The order of the list decides, not the order in the group: twin was added to the board after
    // target, yet target is found first. The piece leads the list and is passed over, as it does
    // not cover the point.
    const std::vector<Ref<Node>> targets{piece, target, twin};
    EXPECT_EQ(drag->landsOn(middle, targets, By::Mask), target.get());
    target->setVisible(false);
    EXPECT_EQ(drag->landsOn(middle, targets, By::Mask), twin.get());
    EXPECT_EQ(drag->landsOn({5, 5}, targets, By::Bounds), nullptr);
}

TEST_F(DragTest, AMissGlidesBackHomeAndAFlightIntoATargetEndsOnTime)
{
    hand->fn = [&](const velbric::core::Touch& touch) {
        if (touch.isBegan()) {
            drag->pickUp(piece, touch);
        } else {
            drag->follow(touch);
        }
    };
    finger(platform::TouchPhase::Began, {200, 200});
    finger(platform::TouchPhase::Moved, {500, 600});
    finger(platform::TouchPhase::Ended, {500, 600});
    drag->release();
    int back = 0;
    // Home is the place where pickUp found the piece, and it is still known after release.
    drag->glideBack({.seconds = 0.3}, [&] { ++back; });
    run(0.15);
    EXPECT_NEAR(piece->x(), 350, 20) << "halfway home";
    run(0.2);
    EXPECT_EQ(back, 1);
    EXPECT_FLOAT_EQ(piece->x(), 200);
    EXPECT_FLOAT_EQ(piece->y(), 200);

    // 500 units at 1000 a second, fading out: half a second.
    int arrived = 0;
    drag->fly(*piece, {700, 200}, {.speed = 1000}, true, [&] { ++arrived; });
    run(0.4);
    EXPECT_EQ(arrived, 0);
    EXPECT_LT(piece->alpha(), 0.3F);
    run(0.15);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(piece->x(), 700);

    // The end of a flight belongs to the drag's owner: gone, it runs nothing.
    auto owner = make<NodeGroup>();
    Drag owned(*owner, *scene);
    // arrived is 1 from the flight before. The 0.3 s below outlast the 0.2 s of this one, so a
    // callback that still ran would make it 2.
    owned.fly(*piece, {200, 200}, {.seconds = 0.2}, false, [&] { ++arrived; });
    owner->dispose();
    run(0.3);
    EXPECT_EQ(arrived, 1);
}

}  // namespace
