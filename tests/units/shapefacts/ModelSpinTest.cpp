#include <gtest/gtest.h>

#include <cmath>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec4.hpp>

#include "units/unit9/activity/shapefacts/ModelSpin.h"

namespace {

using units::unit9::activity::shapefacts::ModelSpin;

/// The model's front, turned: the point 1 before its centre toward an eye on +z, for which (the
/// view being left-handed) the screen's right is -x and its up +y.
glm::vec4 front(const ModelSpin& spin)
{
    return spin.transform() * glm::vec4(0, 0, 1, 1);
}

/// A drag of `dx`, `dy` design units over `frames` frames, lifted where it ends.
void drag(ModelSpin& spin, float dx, float dy, int frames = 10)
{
    spin.begin(500, 400);
    for (int f = 1; f <= frames; ++f) {
        spin.move(500 + dx * static_cast<float>(f) / frames, 400 + dy * static_cast<float>(f) / frames);
        spin.step();
    }
    spin.end(500 + dx, 400 + dy);
}

TEST(ModelSpinTest, ADragTurnsAboutTheFixedAxesSoTheFrontFollowsTheFinger)
{
    ModelSpin spin;
    spin.reset(glm::mat4(1.0f), glm::vec3(0.0f));
    drag(spin, 100, 0);
    // 100 units right: -30 degrees about Y, and the front goes to the screen's right (-x).
    const glm::vec4 f = front(spin);
    EXPECT_NEAR(f.x, -std::sin(glm::radians(30.0f)), 1e-4);
    EXPECT_NEAR(f.z, std::cos(glm::radians(30.0f)), 1e-4);
    EXPECT_EQ(spin.xSpeed(), 0) << "10 units in the last frame is no flick";

    // After a quarter turn about Y, a drag down still turns about the parent's X axis: the front,
    // now on -x, stays put, where a turn about the model's own X would have moved it.
    spin.reset(glm::mat4(1.0f), glm::vec3(0.0f));
    drag(spin, 300, 0);
    drag(spin, 0, 150);
    const glm::vec4 g = front(spin);
    EXPECT_NEAR(g.x, -1, 1e-4);
    EXPECT_NEAR(g.y, 0, 1e-4);
    // 45 degrees about X: the top has come toward the eye, pulled down by the finger.
    const glm::vec4 top = spin.transform() * glm::vec4(0, 1, 0, 1);
    EXPECT_NEAR(top.z, std::sin(glm::radians(45.0f)), 1e-4);
    EXPECT_NEAR(top.y, std::cos(glm::radians(45.0f)), 1e-4);
}

TEST(ModelSpinTest, AFlickSpinsOnByItsLastFrameAndSlowsToAStop)
{
    ModelSpin spin;
    spin.reset(glm::mat4(1.0f), glm::vec3(0.0f));
    spin.begin(500, 400);
    spin.move(530, 400);
    spin.step();
    spin.move(550, 400);  // 20 units in the last frame, lifted before the next
    spin.end(550, 400);
    EXPECT_FLOAT_EQ(spin.xSpeed(), -20);
    const glm::mat4 released = spin.transform();
    int frames = 0;
    while (spin.xSpeed() != 0 && frames < 1000) {
        spin.step();
        ++frames;
    }
    EXPECT_GT(frames, 40) << "it slows by 0.8 a frame down to 0.001 degree";
    // 20 x (0.8 + 0.8^2 + ...) = 4 x 20 = 80 degrees more, in the drag's direction.
    const glm::vec4 f = spin.transform() * glm::inverse(released) * glm::vec4(0, 0, 1, 1);
    EXPECT_NEAR(f.x, -std::sin(glm::radians(80.0f)), 1e-3);
    EXPECT_NEAR(f.z, std::cos(glm::radians(80.0f)), 1e-3);
}

}  // namespace
