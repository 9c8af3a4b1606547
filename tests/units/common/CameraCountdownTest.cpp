/*
 * Runs a three-second camera countdown from its start to the still it hands over, on a stage with
 * a camera and on one without. The fixture starts a countdown on a fresh numbers node, lets stage
 * time pass and keeps the still in a field that the callback fills. Both tests show the preview
 * before the first countdown and later read single pixels of the still. The first test uses one
 * CameraCountdown three times, each time after the countdown before it is over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "units/shared/CameraCountdown.h"
#include "units/support/PlainStage.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/BitmapData.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/ImageNode.h"
#include "velbric/ui/WebcamNode.h"

namespace {

using units::shared::CameraCountdown;
using velbric::display::BitmapData;

class CameraCountdownTest : public units_testing::PlainStage {
public:
    /// Counts down on a fresh numbers node and returns the still, or none if it never came.
    std::optional<base::Ref<BitmapData>> countDown(CameraCountdown& camera, double seconds)
    {
        numbers = base::make<velbric::ui::AnimationNode>();
        scene->addNode(numbers);
        // A still left from an earlier countdown would otherwise be returned as this one's.
        taken.reset();
        // The callback writes to the fixture and not to a local, since the still may come after
        // this method has returned: the first test waits 2.9 s here and finds it in taken 0.2 s
        // later.
        camera.start(*numbers, [this](base::Ref<BitmapData> shot) { taken = std::move(shot); });
        EXPECT_TRUE(numbers->visible());
        run(seconds);
        return taken;
    }
    /// Shows `still` where the preview stood and keeps the screen as `name`.
    void show(const base::Ref<BitmapData>& still, const std::string& name)
    {
        auto picture = base::make<velbric::ui::ImageNode>(still->texture());
        picture->setPosition(272, 204);
        scene->addNode(picture);
        step();
        shot(name);
    }

    base::Ref<velbric::ui::AnimationNode> numbers;
    std::optional<base::Ref<BitmapData>> taken;
};

class CameraCountdownWithoutCamera : public CameraCountdownTest {
protected:
    void SetUp() override
    {
        // Set ahead of the base SetUp, so that the stage is already without a camera when it
        // starts.
        deviceOptions.camera = false;
        CameraCountdownTest::SetUp();
    }
};

TEST_F(CameraCountdownTest, ThreeSecondsAfterTheStartTheStillIsTheMirroredCameraPicture)
{
    CameraCountdown camera(scene.get());
    auto& preview = camera.showPreview(*scene, 1, {.x = 272, .y = 204, .width = 480, .height = 360, .scale = 1});
    // The front camera is a mirror: its origin stands at the picture's right edge.
    EXPECT_FLOAT_EQ(preview.scaleX(), -1);
    // With a scale of -1 the picture runs leftwards from its origin, so an origin at 752 covers
    // 272 to 752, the rectangle asked for.
    EXPECT_FLOAT_EQ(preview.x(), 272 + 480);
    EXPECT_TRUE(camera.hasCamera());
    run(0.3);

    EXPECT_FALSE(countDown(camera, 2.9)) << "no still before the 1";
    ASSERT_TRUE(numbers->visible());
    run(0.2);
    EXPECT_FALSE(numbers->visible());
    EXPECT_FALSE(camera.running());
    EXPECT_TRUE(taken) << "the still at 3 s";

    // Again, to see the still itself: the camera's right band comes out on the left.
    const auto still = countDown(camera, 3.1);
    ASSERT_TRUE(still);
    ASSERT_EQ((*still)->width(), 480);
    ASSERT_EQ((*still)->height(), 360);
    EXPECT_EQ((*still)->pixel(4, 180), preview.snapshot()->pixel(4, 180));
    EXPECT_EQ((*still)->pixel(4, 180) >> 24, 0xFFU) << "a real picture, not the blank one";
    show(*still, "camera_countdown_still");

    // A cancelled countdown gives nothing; the camera turned round is not mirrored.
    numbers = base::make<velbric::ui::AnimationNode>();
    scene->addNode(numbers);
    // A flag of its own, because taken still holds the still of the countdown before.
    bool shotTaken = false;
    camera.start(*numbers, [&shotTaken](const base::Ref<BitmapData>&) { shotTaken = true; });
    run(1.5);
    EXPECT_TRUE(camera.running());
    camera.cancel();
    // 1.5 s and 2 s make 3.5 s, past the moment at which an uncancelled countdown would have given
    // its still.
    run(2);
    EXPECT_FALSE(shotTaken);
    EXPECT_FALSE(numbers->visible());
    camera.swap();
    EXPECT_FLOAT_EQ(preview.scaleX(), 1);
    EXPECT_FLOAT_EQ(preview.x(), 272);
}

TEST_F(CameraCountdownWithoutCamera, TheStillIsABlankPictureInAFriendlyFrame)
{
    CameraCountdown camera(scene.get());
    camera.showPreview(*scene, 1, {.x = 272, .y = 204, .width = 480, .height = 360, .scale = 1});
    EXPECT_FALSE(camera.hasCamera());
    const auto still = countDown(camera, 3.1);
    ASSERT_TRUE(still) << "the game goes on without a camera";
    ASSERT_EQ((*still)->width(), 480);
    ASSERT_EQ((*still)->height(), 360);
    const BitmapData& p = **still;
    EXPECT_EQ(p.pixel(240, 10), 0xFFFF8A65U) << "the frame";
    EXPECT_EQ(p.pixel(60, 60), 0xFFFFF4D6U) << "the page";
    EXPECT_EQ(p.pixel(240, 180 - 60), 0xFFFFC94AU) << "the face";
    EXPECT_EQ(p.pixel(0, 0), 0U) << "the rounded corner";
    show(*still, "camera_countdown_blank");
}

}  // namespace
