#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Media.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/OffscreenContext.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "render/TouchProcessor.h"
#include "velbric/Fixtures.h"
#include "velbric/core/Game.h"
#include "velbric/ui/DocumentNode.h"

namespace {

using base::make;
using base::Ref;
using Phase = render::TouchPhase;
using velbric::ui::DocumentNode;

constexpr float kWidth = 100;
constexpr float kHeight = 60;
constexpr float kPageHeight = 200;  // Pages of 100 x 200 points shown 100 pixels wide.
constexpr float kBottom = 2 * kPageHeight + DocumentNode::kPageGap - kHeight;

/// A stage on a headless device, with a two-page document (a red page over a blue one) shown in
/// a 100 x 60 view at the scene's top left.
class DocumentNodeTest : public fixtures::StageTest {
protected:
    void SetUp() override
    {
        StageTest::SetUp();
        device = std::make_unique<platform::headless::HeadlessDevice>(
            platform::headless::HeadlessDevice::Options{.gl = false});
        path = std::string(::testing::TempDir()) + "document-node.pdf";
        cairo_surface_t* surface = cairo_pdf_surface_create(path.c_str(), 100, 200);
        cairo_t* cr = cairo_create(surface);
        for (const double blue : {0.0, 1.0}) {
            cairo_set_source_rgb(cr, 1 - blue, 0, blue);
            cairo_rectangle(cr, 10, 10, 80, 180);
            cairo_fill(cr);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        view = make<DocumentNode>();
        view->open(path, kWidth, kHeight);
        scene->addNode(view);
    }
    void TearDown() override
    {
        view = nullptr;
        StageTest::TearDown();
        device.reset();
    }
    void drag(float fromY, float toY)
    {
        touch(1, Phase::Began, 50, fromY);
        deliver();
        touch(1, Phase::Moved, 50, toY);
        deliver();
        touch(1, Phase::Ended, 50, toY);
        deliver();
    }
    void wheel(float dy, float y = 30)
    {
        velbric::core::Game::deliverScroll(*stage, {.x = 50, .y = y, .dx = 0, .dy = dy});
    }

    std::unique_ptr<platform::headless::HeadlessDevice> device;
    std::string path;
    Ref<DocumentNode> view;
};

TEST_F(DocumentNodeTest, DragAndWheelScrollThePagesAndStopAtBothEnds)
{
    ASSERT_FLOAT_EQ(view->contentHeight(), 2 * kPageHeight + DocumentNode::kPageGap);
    EXPECT_FLOAT_EQ(view->pageTop(1), kPageHeight + DocumentNode::kPageGap);
    struct Step {
        const char* what;
        bool byWheel;
        float amount;  // A drag from y 50 to 50 + amount, or the wheel's dy.
        float scrollAfter;
    };
    constexpr Step kSteps[] = {
        {"drag up", false, -30, 30},
        {"wheel down", true, -25, 55},
        {"wheel up past the top", true, 500, 0},
        {"drag down at the top", false, 40, 0},
        {"drag up past the bottom", false, -1000, kBottom},
        {"wheel down at the bottom", true, -40, kBottom},
        {"wheel up", true, 48, kBottom - 48},
    };
    for (const Step& step : kSteps) {
        if (step.byWheel) {
            wheel(step.amount);
        } else {
            drag(50, 50 + step.amount);
        }
        EXPECT_FLOAT_EQ(view->scrollY(), step.scrollAfter) << step.what;
    }
    // A wheel outside the view moves nothing.
    wheel(-20, 500);
    EXPECT_FLOAT_EQ(view->scrollY(), kBottom - 48);
}

TEST_F(DocumentNodeTest, PagesAreDrawnNearTheViewAndReleasedFarFromIt)
{
    EXPECT_TRUE(view->pageRendered(0));
    EXPECT_FALSE(view->pageRendered(1));  // 208 pixels down, more than a view below.
    view->setScrollY(100);
    EXPECT_TRUE(view->pageRendered(0));
    EXPECT_TRUE(view->pageRendered(1));
    view->setScrollY(kBottom);  // Page 0 ends 148 pixels above the view: let go.
    EXPECT_FALSE(view->pageRendered(0));
    EXPECT_TRUE(view->pageRendered(1));
    EXPECT_THROW((void)view->pageRendered(2), base::RangeError);
}

TEST_F(DocumentNodeTest, CloseRunsTheCallbackWhichMayDisposeTheView)
{
    int closed = 0;
    view->setCloseCallback(base::Task(view.get(), [&] {
        ++closed;
        view->dispose();
    }));
    view->close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(view->disposed());
    wheel(-20);  // Nothing under the point takes it now.
    drag(50, 10);
    EXPECT_EQ(closed, 1);
}

TEST_F(DocumentNodeTest, TheViewShowsTheRedPageOverTheBluePage)
{
    render::OffscreenContext context(128, 128);
    ASSERT_TRUE(context.ok()) << context.error();
    render::Painter painter;
    view->setScrollY(170);  // The bottom of the red page, the gap and the top of the blue page.
    auto target = make<render::RenderTexture>(128, 128);
    target->clear(0x000000, 1);
    target->draw(*stage);
    auto shot = target->readPixels();
    shot->savePng(std::string(::testing::TempDir()) + "document-node.png");
    const auto at = [&](int x, int y) { return shot->getPixel32(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(50, 5), 0xFF0000U);   // Red page, content y 175.
    EXPECT_EQ(at(50, 25), 0xFFFFFFU);  // The red page's white margin, content y 190..200.
    EXPECT_EQ(at(50, 34), 0x808080U);  // The gap, content y 200..208.
    EXPECT_EQ(at(50, 55), 0x0000FFU);  // Blue page, content y 225.
    EXPECT_EQ(at(50, 70), 0x000000U);  // Below the view: clipped.
    target->dispose();
}

}  // namespace
