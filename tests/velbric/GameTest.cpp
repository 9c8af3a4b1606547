#include <GLES2/gl2.h>
#include <gtest/gtest.h>
#include <malloc.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Fixtures.h"
#include "platform/DriverScenes.h"
#include "platform/Runtime.h"
#include "platform/headless/HeadlessDevice.h"
#include "render/Bitmap.h"
#include "render/Mesh.h"
#include "render/Mesh3D.h"
#include "render/ModelLoader.h"
#include "render/Painter.h"
#include "render/RenderTexture.h"
#include "render/Stage.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"
#include "render/View3D.h"
#include "tween/Juggler.h"
#include "velbric/core/FrameService.h"
#include "velbric/core/Game.h"
#include "velbric/core/GpuWrapper.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/core/Viewport.h"
#include "velbric/display/Quad.h"
#include "velbric/tools/Banner.h"

namespace {

using namespace fixtures;
using platform::headless::HeadlessDevice;
using velbric::core::FrameService;
using velbric::core::Game;
using velbric::core::ServiceSlot;
using velbric::core::Viewport;

std::vector<std::string>* gJournal = nullptr;

void note(const std::string& text)
{
    if (gJournal != nullptr) {
        gJournal->push_back(text);
    }
}

/// Stands in for a manager the loop drives.
class FakeService : public FrameService {
public:
    explicit FakeService(std::string name) : _name(std::move(name)) {}
    void update(double step) override
    {
        steps.push_back(step);
        note(_name);
        if (onUpdate) {
            auto fn = onUpdate;
            fn();
        }
    }
    void stopAll() override { note(_name + " stop"); }
    void pauseForActivation(bool pause) override { note(_name + (pause ? " pause" : " resume")); }
    std::vector<double> steps;
    std::function<void()> onUpdate;

private:
    std::string _name;
};

class JournalScene : public Scene {
    VELBRIC_NODE(JournalScene, "tests::JournalScene")
public:
    JournalScene() = default;
    explicit JournalScene(int removeAction) : Scene(nullptr, false, removeAction) {}
    std::function<void(double)> onUpdate;
    std::function<void()> onActivation;
    void update(double seconds) override
    {
        note("scene " + tag());
        if (onUpdate) {
            auto fn = onUpdate;
            fn(seconds);
        }
    }
    void onActivated() override
    {
        note("scene activated");
        if (onActivation) {
            onActivation();
        }
    }
    void onDeactivated() override { note("scene deactivated"); }
    void onMenu() override { note("menu"); }
    std::function<void()> whenDisposed;

protected:
    void onDispose() override
    {
        if (whenDisposed) {
            whenDisposed();
        }
        Scene::onDispose();
    }
};

/// A button for Back: clicks count.
class ClickBox : public Box, public velbric::core::Clickable {
    VELBRIC_NODE(ClickBox, "tests::ClickBox")
public:
    void doClick() override { ::note("click " + tag()); }
};

/// A launcher scene: drawn over the whole screen width, as the splash is.
class SplashScene : public Scene {
    VELBRIC_NODE(SplashScene, "kidora::SplashScene")
public:
    [[nodiscard]] bool fullWidth() const override { return true; }
};

class TestGame : public Game {
public:
    void init(render::Texture*) override
    {
        note("init");
        if (failInit) {
            throw base::Error("TestGame.init()", "broken");
        }
    }
    void update(double) override { note("game"); }
    void onActivated() override { note("game activated"); }
    void onDeactivated() override { note("game deactivated"); }
    static inline bool failInit = false;
};

class GameTest : public testing_support::EngineTest {
protected:
    std::array<velbric::core::FrameService*, velbric::core::kServiceSlots> saved{};
    void SetUp() override
    {
        EngineTest::SetUp();
        gJournal = &journal;
        for (auto& [slot, service] :
             {std::pair{ServiceSlot::Animations, &animations}, std::pair{ServiceSlot::Animators, &animators},
              std::pair{ServiceSlot::Videos, &videos}, std::pair{ServiceSlot::Audio, &audio}}) {
            saved[static_cast<std::size_t>(slot)] = Game::service(slot);
            Game::setService(slot, service);
        }
    }
    void start(int width = 1280, int height = 800)
    {
        device = std::make_unique<HeadlessDevice>(HeadlessDevice::Options{.width = width, .height = height});
        runtime = std::make_unique<platform::Runtime>(*device);
        ASSERT_TRUE(device->display().requestContext("baseline").created);
        gpu = std::make_unique<velbric::core::GpuWrapper>(*runtime, Viewport::Rect{0, 0, width, height});
        gpu->setStageSize(width, height);
        game = make<TestGame>();
        viewport.emplace(1024, 768, width, height);
        initialised = game->_init(*viewport, runtime->proxy(), *gpu, nullptr, {"en"});
        device->step(*runtime);  // The first frame.
        journal.clear();
        animations.steps.clear();
    }
    void TearDown() override
    {
        if (game) {
            game->dispose();
            game = nullptr;
        }
        for (ServiceSlot slot :
             {ServiceSlot::Animations, ServiceSlot::Animators, ServiceSlot::Videos, ServiceSlot::Audio}) {
            Game::setService(slot, saved[static_cast<std::size_t>(slot)]);  // The real managers again.
        }
        tween::killAll();
        base::ReleasePool::drain();
        gJournal = nullptr;
        gpu = nullptr;
        runtime = nullptr;
        device = nullptr;
        TestGame::failInit = false;
        EngineTest::TearDown();
    }
    void step(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            device->step(*runtime);
        }
    }
    Ref<JournalScene> show(std::string_view tag = "one", int removeAction = Scene::ONREMOVE_STOP_DISPOSE)
    {
        auto scene = make<JournalScene>(removeAction);
        scene->setTag(tag);
        game->setScene(scene);
        return scene;
    }
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    std::vector<std::string> journal;
    FakeService animations{"animations"};
    FakeService animators{"animators"};
    FakeService videos{"videos"};
    FakeService audio{"audio"};
    std::unique_ptr<HeadlessDevice> device;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<velbric::core::GpuWrapper> gpu;
    std::optional<Viewport> viewport;
    Ref<TestGame> game;
    bool initialised = false;
};

TEST_F(GameTest, TheFrameRunsInItsFixedOrder)
{
    start();
    auto scene = show();
    auto box = make<Box>(100.0f, 100.0f);
    scene->addNode(box);
    box->handleOwnTouches();
    box->onTouch = [](velbric::core::TouchEvent&) { note("touch"); };
    device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = 150, .y = 10});
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"animations", "animators", "videos", "touch", "scene one", "game"}));
    // The switch skipped the frame, which counts one step all the same (touches came too).
    step();
    ASSERT_EQ(animations.steps.size(), 2u);
    EXPECT_NEAR(animations.steps[0], 1.0 / 60, 1e-9);
    EXPECT_NEAR(animations.steps[1], 1.0 / 60, 1e-9);

    game->setSpeed(0);
    step();
    EXPECT_EQ(animations.steps.back(), 0.0);
    game->setSpeed(2);

    // A long frame: skipped, it counts one step at the speed, so that clocks do not jump; not
    // skipped, it counts its time.
    const double before = game->time();
    game->skipNextFrame();
    game->_update(0.5);
    EXPECT_NEAR(animations.steps.back(), 2.0 / 60, 1e-9);
    EXPECT_NEAR(game->time() - before, 2.0 / 60, 1e-9);
    game->_update(0.5);
    EXPECT_NEAR(animations.steps.back(), 2 * 0.5, 1e-9);

    // A skip asked in every frame (a scene that restarts something at each step) loses no time.
    for (int i = 0; i < 20; ++i) {
        game->skipNextFrame();
        step();
        EXPECT_NEAR(animations.steps.back(), 2.0 / 60, 1e-9);
    }
}

TEST_F(GameTest, UnitScenesAreLetterboxedAndTheLauncherScenesUseTheWholeWidth)
{
    start(1280, 800);
    show();
    EXPECT_EQ(game->sceneLayerGpu().x(), 106);
    EXPECT_EQ(game->sceneLayerGpu().y(), 0);
    EXPECT_FLOAT_EQ(game->sceneLayerGpu().scaleX(), 800.0f / 768);
    EXPECT_TRUE(game->band1().visible());
    EXPECT_EQ(game->band1().x(), 0);
    EXPECT_EQ(game->band1().quadWidth(), 106);
    EXPECT_EQ(game->band2().x(), 1172);
    EXPECT_EQ(game->band2().quadHeight(), 800);

    // A touch in the left band reaches the scene left of the design stage, in design units.
    auto scene = cast<JournalScene>(Ref<Scene>(game->scene()));
    float globalX = 0;
    struct Listener : base::Object, velbric::core::TouchListener {
        float* out;
        explicit Listener(float* o) : out(o) {}
        void onTouchEvent(velbric::core::TouchEvent& e) override { *out = e.touch().globalX(); }
    };
    auto listener = make<Listener>(&globalX);
    scene->setTouchListener(listener.get());
    device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = 50, .y = 100});
    step();
    EXPECT_NEAR(globalX, -53.76f, 0.01f);

    game->setScene(make<SplashScene>());
    EXPECT_EQ(game->sceneLayerGpu().x(), 0);
    EXPECT_FALSE(game->band1().visible());
    EXPECT_FALSE(game->band2().visible());
}

TEST_F(GameTest, FourByThreeScreensShowNoBands)
{
    start(1280, 1024);
    show();
    EXPECT_EQ(game->sceneLayerGpu().x(), 0);
    EXPECT_EQ(game->sceneLayerGpu().y(), 32);
    EXPECT_FALSE(game->band1().visible());
}

TEST_F(GameTest, RemoveActionsStopAndDispose)
{
    start();
    struct Case {
        int action;
        bool stops;
        bool disposes;
    };
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        SCOPED_TRACE(c.action);
        auto old = show("old", c.action);
        bool tweenCompleted = false;
        tween::delayedCall(10, old.get(), [&] { tweenCompleted = true; });
        take();
        show("new");
        const auto j = take();
        EXPECT_EQ(std::count(j.begin(), j.end(), "animators stop") == 1, c.stops);
        EXPECT_EQ(old->disposed(), c.disposes);
        EXPECT_EQ(tween::juggler().count() == 0, c.stops || c.disposes);
        EXPECT_FALSE(old->onStage());
        EXPECT_FALSE(old->layer3d().disposed() && !c.disposes);
        tween::killAll();
    }
    // A scene removed with no action can come back.
    auto keep = show("keep", Scene::ONREMOVE_NONE);
    show("other");
    game->setScene(keep);
    EXPECT_TRUE(keep->onStage());
    EXPECT_EQ(game->view3d().scene().children().size(), 1u);
    EXPECT_EQ(game->view3d().scene().children()[0].get(), &keep->layer3d());
    game->setScene(nullptr);
    EXPECT_EQ(game->scene(), nullptr);
    EXPECT_TRUE(game->view3d().scene().children().empty());
}

TEST_F(GameTest, ASceneSwitchedInsideItsOwnUpdate)
{
    start();
    auto first = show("first");
    Ref<JournalScene> second;
    std::weak_ptr<int> unused;
    first->onUpdate = [&, self = first.get()](double) {
        second = make<JournalScene>();
        second->setTag("second");
        game->setScene(second);  // Disposes the first scene while its update is running.
        EXPECT_TRUE(self->disposed());
        self->addNode(make<Box>());  // Still safe to touch: memory lives until the frame ends.
    };
    base::Weak<JournalScene> gone = first;
    first = nullptr;
    step();
    EXPECT_EQ(game->scene(), second.get());
    EXPECT_FALSE(gone.alive());  // Freed when the frame ended.
    take();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"animations", "animators", "videos", "scene second", "game"}));
}

TEST_F(GameTest, ASceneSwitchedInsideItsOwnTouchHandler)
{
    start();
    auto first = show("first");
    struct Leaver : base::Object, velbric::core::TouchListener {
        std::function<void()> fn;
        void onTouchEvent(velbric::core::TouchEvent&) override { fn(); }
    };
    auto leaver = make<Leaver>();
    auto button = make<Box>(100.0f, 100.0f);
    first->addNode(button);
    leaver->fn = [&, self = first.get()] {
        show("second");  // The first scene and its button go while the button's touch is delivered.
        EXPECT_TRUE(self->disposed());
    };
    button->setTouchListener(leaver.get());
    first->setTouchListener(leaver.get());
    first = nullptr;
    button = nullptr;
    device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = 150, .y = 50});
    step();
    device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Ended, .x = 150, .y = 50});
    step(2);
    EXPECT_EQ(game->scene()->tag(), "second");
    EXPECT_EQ(velbric::core::TouchEvent::lastId, -1);
}

TEST_F(GameTest, ASceneSetDuringAnAnimatorRunsItsFirstUpdateInTheSameFrame)
{
    start();
    show("first");
    animators.onUpdate = [&] {
        animators.onUpdate = nullptr;
        show("second");
    };
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"animations", "animators", "animations stop", "animators stop",
                                                "videos stop", "audio stop", "videos", "scene second", "game"}));
}

TEST_F(GameTest, LeavingASceneReturnsTheLiveObjectCount)
{
    start();
    show("home");
    step();
    base::ReleasePool::drain();
    const auto before = base::Object::liveCount();
    {
        auto scene = show("busy");
        for (int i = 0; i < 20; ++i) {
            auto group = make<NodeGroup>();
            group->addNode(make<Box>());
            group->addNode(make<Box>()->duplicate());
            group->clipping().setTo(0, 0, 5, 5);
            scene->addNode(group);
        }
        scene->layer3d().addChild(make<render::Object3D>());
        tween::delayedCall(5, scene.get(), [] {});
    }
    step();
    show("home");
    step();
    EXPECT_EQ(base::Object::liveCount(), before);
}

/// Pages of this process resident in memory, in bytes.
std::int64_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::int64_t size = 0;
    std::int64_t resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

TEST_F(GameTest, TheMemoryOfASceneLeftGoesBackToTheSystemAFewFramesLaterNotInTheFrameThatLeftIt)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator holds what is freed in quarantine";
#endif
    start();
    show("home");
    step();
    // The scene's 8 MiB lie in the allocator's heap below a block kept after it, so that only a
    // return to the system, not the heap's shrinking, gives them back.
    constexpr std::size_t kBlocks = 128;
    constexpr std::size_t kBlock = 64 * 1024;
    constexpr std::int64_t kHeld = static_cast<std::int64_t>(kBlocks * kBlock);
    auto busy = show("busy");
    std::vector<std::unique_ptr<char[]>> blocks;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks.push_back(std::make_unique<char[]>(kBlock));
        std::memset(blocks.back().get(), 1, kBlock);
    }
    const auto kept = std::make_unique<char[]>(kBlock);
    std::memset(kept.get(), 1, kBlock);
    busy->whenDisposed = [&blocks] { blocks.clear(); };
    busy = nullptr;
    step();
    const std::int64_t held = residentBytes();
    show("home");  // Disposes the scene, which frees its blocks.
    step();
    EXPECT_GT(residentBytes(), held - kHeld / 2) << "returned in the frame that left the scene";
    step(Game::kReturnMemoryFrames);
    EXPECT_LT(residentBytes(), held - kHeld / 2) << "never returned";
}

// Each of the software driver's scenes keeps the textures it drew from until the driver takes
// that scene up again, which it does for a scene beyond the first only while those before it are
// still being drawn. A picture that the next scene's entrance deletes once the last scene has
// been left (an opening picture's pages, when the whole picture is in) can so stay held for as
// long as one scene a frame is enough. A few frames after a scene is gone they are all taken up.
TEST_F(GameTest, APictureTheNextSceneDeletesAsItEntersIsLetGoOfByTheDriverAFewFramesLater)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a sanitizer's allocator keeps its own counts";
#endif
    cpu_set_t cpus;
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) < 2) {
        GTEST_SKIP() << "on one processor the driver draws each scene as it is sent";
    }
    start();
    ASSERT_TRUE(platform::DriverScenes::holding()) << "the tests' machines draw in software, with fences";
    auto heapInUse = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    show("left");
    step();
    show("entering");
    step();  // The frame that left it: the driver's scenes are taken up at its end.

    // The entrance draws a picture into a second scene, sent while the first is drawn, and deletes it.
    render::Painter& painter = *game->painter();
    constexpr int kSide = 1024;  // 4 MiB of storage in the driver.
    auto slow = make<render::Stage>(1280, 800);
    for (int quad = 0; quad < 3000; ++quad) {
        auto layer = make<render::Quad>(1280, 800, 0x204080);
        layer->setAlpha(0.5f);
        slow->addChild(layer);
    }
    const std::size_t before = heapInUse();
    std::vector<std::uint8_t> px(std::size_t{kSide} * kSide * 4, 0xFF);
    auto picture = make<render::Stage>(1280, 800);
    picture->addChild(make<render::Image>(render::Texture::fromPixels(kSide, kSide, px)));
    px = {};
    painter.renderStage(*slow);
    platform::DriverScenes::hold();  // Sent while the rasteriser has thousands of layers to draw.
    painter.renderStage(*picture);
    glFinish();
    picture->dispose();
    picture = nullptr;
    base::ReleasePool::drain();
    step();
    const std::size_t held = heapInUse();
    ASSERT_GT(held - std::min(held, before), std::size_t{kSide} * kSide * 3) << "the second scene holds the picture";

    step(Game::kReturnMemoryFrames);
    EXPECT_GT(held - std::min(held, heapInUse()), std::size_t{kSide} * kSide * 3) << "its storage never let go of";
    slow->dispose();
}

TEST_F(GameTest, ATimerThatOutlivesItsOwnerIsDropped)
{
    start();
    auto scene = show("timed");
    int fired = 0;
    device->timers().after(0.05, base::Task(scene.get(), [&] { ++fired; }));
    tween::delayedCall(0.05, scene.get(), [&] { ++fired; });
    scene = nullptr;
    show("next");
    step(10);
    EXPECT_EQ(fired, 0);
}

TEST_F(GameTest, KillAllInsideACompletion)
{
    start();
    auto scene = show("tweens");
    auto box = make<Box>();
    scene->addNode(box);
    int completions = 0;
    tween::to(box, 0.05, {.x = 100}).onComplete(scene.get(), [&] {
        ++completions;
        tween::killAll(true);  // Ends the others from inside a completion.
        box->removeFromParent(true);
    });
    tween::to(box, 0.5, {.alpha = 0}).onComplete(scene.get(), [&] { ++completions; });
    step(10);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(box->disposed());
    EXPECT_FLOAT_EQ(box->x(), 100);
}

TEST_F(GameTest, ActivationPausesAndResumesAndSkipsAFrame)
{
    start();
    show();
    step();
    take();
    device->setActive(false);
    step();
    EXPECT_EQ(take(),
              (std::vector<std::string>{"videos pause", "audio pause", "game deactivated", "scene deactivated"}));
    EXPECT_TRUE(tween::juggler().paused());
    const double time = game->time();
    step(5);
    EXPECT_EQ(game->time(), time);  // No clock moves in the background.
    EXPECT_TRUE(take().empty());

    device->setActive(true);
    step();
    auto j = take();
    ASSERT_GE(j.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(j.begin(), j.begin() + 4),
              (std::vector<std::string>{"videos resume", "audio resume", "game activated", "scene activated"}));
    // The first step after activation counts one step, not the time spent in the background.
    EXPECT_NEAR(animations.steps.back(), 1.0 / 60, 1e-9);
    step(2);
    EXPECT_FALSE(tween::juggler().paused());  // Tweens resume 1 ms later.
}

TEST_F(GameTest, ErrorsInHandlersAreCaughtAndTheLoopGoesOn)
{
    start();
    auto scene = show();
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    scene->onActivation = [] { throw base::Error("Scene.onActivated()", "broken"); };
    scene->onUpdate = [&](double) {
        scene->onUpdate = nullptr;
        Ref<Box> empty;
        empty->setX(1);  // Following an empty pointer throws, and the frame catches it.
    };
    step();
    device->setActive(false);
    device->setActive(true);
    step();
    step();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Game.update"), std::string::npos);
    EXPECT_NE(errors[1].find("Scene.onActivated(): broken"), std::string::npos);
    take();
    step();
    EXPECT_EQ(take(), (std::vector<std::string>{"animations", "animators", "videos", "scene one", "game"}));
}

TEST_F(GameTest, AnErrorInInitEndsStartUp)
{
    TestGame::failInit = true;
    std::vector<std::string> errors;
    base::log::setErrorHook([&](std::string_view text) { errors.emplace_back(text); });
    start();
    EXPECT_FALSE(initialised);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Error initializing Game: TestGame.init(): broken");
    EXPECT_TRUE(device->stopped());
    EXPECT_FALSE(game->activated());  // The steps after the failing one did not run.
}

TEST_F(GameTest, KeysReachTheScene)
{
    start();
    auto scene = show();
    const auto button = [&](std::string_view tag, NodeGroup& in) {
        auto b = make<ClickBox>();
        b->setTag(tag);
        in.addNode(b);
        return b;
    };
    auto ret = button("common_return", *scene);
    auto home1 = button("common_home", *scene);
    auto home2 = button("common_home", *scene);
    auto group = make<NodeGroup>();
    scene->addNode(group);
    auto back = button("common_back", *group);
    const auto pressBack = [&] {
        device->post(platform::KeyEvent{.key = platform::Key::Back});
        step();
        return take();
    };
    const auto clicks = [](const std::vector<std::string>& j) {
        std::vector<std::string> out;
        std::copy_if(j.begin(), j.end(), std::back_inserter(out),
                     [](const std::string& s) { return s.starts_with("click"); });
        return out;
    };
    EXPECT_EQ(clicks(pressBack()), (std::vector<std::string>{"click common_return"}));
    ret->setVisible(false);
    EXPECT_EQ(clicks(pressBack()), (std::vector<std::string>{"click common_home"}));
    home1->setVisible(false);  // Only the first tagged node counts: go on to back.
    EXPECT_EQ(clicks(pressBack()), (std::vector<std::string>{"click common_back"}));
    back->setAlpha(0.5f);  // A half-transparent button qualifies...
    EXPECT_EQ(clicks(pressBack()), (std::vector<std::string>{"click common_back"}));
    group->setAlpha(0.5f);  // ...a half-transparent group above it does not.
    EXPECT_TRUE(clicks(pressBack()).empty());
    group->setAlpha(1);
    scene->setTouchable(false);  // A scene fading between scenes is untouchable: Back does nothing.
    EXPECT_TRUE(clicks(pressBack()).empty());
    (void)home2;

    device->post(platform::KeyEvent{.key = platform::Key::Menu});
    step();
    const auto j = take();
    EXPECT_NE(std::find(j.begin(), j.end(), "menu"), j.end());
}

TEST_F(GameTest, MultitouchLetsEveryFingerThrough)
{
    start(1024, 768);
    auto scene = show();
    std::vector<int> heard;
    const auto button = [&](float x) {
        auto b = make<Box>(100.0f, 100.0f);
        b->setX(x);
        b->handleOwnTouches();
        b->onTouch = [&heard](velbric::core::TouchEvent& e) {
            if (const auto* t = e.getTouch(velbric::core::Touch::BEGAN)) {
                heard.push_back(t->id());
            }
        };
        scene->addNode(b);
        return b;
    };
    auto left = button(0);
    auto right = button(200);
    game->setMultitouch(true);
    device->post(platform::TouchEvent{.id = 1, .phase = platform::TouchPhase::Began, .x = 50, .y = 50});
    device->post(platform::TouchEvent{.id = 2, .phase = platform::TouchPhase::Began, .x = 250, .y = 50});
    step();
    EXPECT_EQ(heard, (std::vector<int>{1, 2}));
    EXPECT_TRUE(velbric::core::TouchEvent::ignored.empty());
}

TEST_F(GameTest, TheNativePathHidesTheGpuSurface)
{
    start();
    show();
    EXPECT_TRUE(game->gpuSurfaceVisible());
    auto native = make<JournalScene>();
    class NativeScene : public Scene {
    public:
        NativeScene() : Scene(nullptr, true) {}
    };
    game->setScene(make<NativeScene>());
    EXPECT_TRUE(game->nativeRender());
    EXPECT_FALSE(game->gpuSurfaceVisible());
    EXPECT_TRUE(game->sceneLayerNative().visible());
    game->repaint();  // The native container and its bands arrive with the next repaint.
    ASSERT_NE(game->scene()->_nativeContainer(), nullptr);
    EXPECT_EQ(game->sceneLayerNative().numChildren(), 3);  // Two bands, then the scene.
    show("gpu");
    EXPECT_FALSE(game->nativeRender());
    EXPECT_TRUE(game->gpuSurfaceVisible());
}

TEST_F(GameTest, PicturesOfNodes)
{
    start(1024, 768);
    auto scene = show();
    auto group = make<NodeGroup>();
    auto red = make<Box>(300.0f, 200.0f);
    red->color = 0xFF0000;
    group->addNode(red);
    group->setPosition(100, 50);
    scene->addNode(group);
    EXPECT_EQ(make<Box>()->renderToBitmapData(), nullptr);  // Off stage: none.

    auto whole = group->renderToBitmapData();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width(), 1024);
    EXPECT_EQ(whole->getPixel32(10, 10), 0xFFFF0000u);   // The group's own position does not apply.
    EXPECT_EQ(whole->getPixel32(310, 10), 0xFFFFFFFFu);  // Opaque white around it.

    auto cropped = group->renderToBitmapData(true, velbric::display::Rectangle{20, 20, 20, 20});
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->width(), 260);
    EXPECT_EQ(cropped->height(), 160);
    const auto bytes = group->renderToByteArray(true);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 300u * 200u * 4u);

    // The picture kept on the GPU is the same picture.
    EXPECT_EQ(make<Box>()->renderToTexture(), nullptr);
    auto kept = group->renderToTexture();
    ASSERT_TRUE(kept);
    auto read = kept->readPixels();
    ASSERT_EQ(read->width(), whole->width());
    ASSERT_EQ(read->height(), whole->height());
    for (auto [x, y] : {std::pair{10, 10}, std::pair{299, 199}, std::pair{310, 10}, std::pair{10, 210}}) {
        EXPECT_EQ(read->getPixel32(x, y), whole->getPixel32(x, y)) << x << "," << y;
    }
}

TEST_F(GameTest, SceneRemoveActionIsChecked)
{
    start();
    for (int bad : {-1, 4}) {
        try {
            make<JournalScene>(bad);
            FAIL();
        } catch (const base::ArgumentError& e) {
            EXPECT_EQ(std::string(e.what()), "Scene(): invalid onRemoveAction - " + std::to_string(bad));
        }
    }
    EXPECT_FALSE(game->banner().advertisingEnabled());
    game->initBanner(false);
    EXPECT_FALSE(game->banner().advertisingEnabled());
    EXPECT_EQ(game->locale(), "en");
    EXPECT_FLOAT_EQ(show()->scale(), 800.0f / 768);
}

/// Counts the frames the device is asked to show.
class Presents : public platform::Application {
public:
    explicit Presents(platform::Runtime& runtime) : _runtime(runtime) {}
    void onEvent(const platform::Event& event) override { _runtime.onEvent(event); }
    bool onFrame() override
    {
        const bool drew = _runtime.onFrame();
        shown += drew ? 1 : 0;
        return drew;
    }
    int shown = 0;

private:
    platform::Runtime& _runtime;
};

TEST_F(GameTest, AStillFrameIsNotDrawnAgainAndEveryChangeIsDrawn)
{
    start(1024, 768);
    auto scene = show();
    auto box = make<Box>(100.0f, 100.0f);
    box->color = 0xFF0000;
    scene->addNode(box);
    Presents presents(*runtime);
    const auto steps = [&](int n) {
        presents.shown = 0;
        for (int i = 0; i < n; ++i) {
            device->step(presents);
        }
        return presents.shown;
    };
    EXPECT_EQ(steps(1), 1);  // The new scene.
    const std::int64_t drawn = game->painter()->totalDrawCalls();
    animations.steps.clear();
    EXPECT_EQ(steps(100), 0);
    EXPECT_EQ(game->painter()->totalDrawCalls(), drawn);
    EXPECT_EQ(animations.steps.size(), 100u) << "the loop still updates every step";

    // An empty 3D view draws nothing, so its changes change no pixel.
    game->view3d().scene().setPosition(0, 0, 1);
    EXPECT_EQ(steps(1), 0) << "an empty 3D view moved";

    // Each kind of change draws the next frame, once; a change of the model drawn on the painter's
    // drawer is drawn there in the next step, and shown by the one after.
    struct Change {
        const char* name;
        std::function<void()> change;
        int within = 1;  // Steps.
    };
    const std::vector<Change> changes{
        {"a move", [&] { box->setX(200); }},
        {"a tween", [&] { tween::to(box, 0.05, {.x = 300}); }},
        {"a texture upload", [] { render::Painter::markChanged(); }},
        {"a model in the 3D view",
         [&] {
             static const std::string square =
                 "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n";
             auto model = make<render::ModelLoader>();
             const std::vector<std::uint8_t> blue{0, 0, 255, 255};
             for (const auto& mesh :
                  model->load({reinterpret_cast<const std::uint8_t*>(square.data()), square.size()}, "square.obj")) {
                 mesh->setMaterial(make<render::TextureMaterial>(render::Texture::fromPixels(1, 1, blue)));
             }
             game->view3d().setCamera({0, 0, -4}, {0, 0, 0});
             game->view3d().scene().addChild(model);
         }},
        {"the model moved", [&] { game->view3d().scene().setPosition(0.5f, 0, 1); }, 2},
        {"a repaint", [&] { game->repaint(); }},
        {"a new scene", [&] { show("two")->addNode(make<Box>(10.0f, 10.0f)); }},
    };
    for (const auto& [name, change, within] : changes) {
        change();
        EXPECT_GE(steps(within), 1) << name;
        steps(5);  // A tween ends within them.
        EXPECT_EQ(steps(10), 0) << name;
    }

    // A node that moves every step is drawn every step.
    scene = show("moving");
    auto mover = make<Box>(10.0f, 10.0f);
    scene->addNode(mover);
    scene->onUpdate = [&](double) { mover->setX(mover->x() + 1); };
    EXPECT_EQ(steps(30), 30);
    scene->onUpdate = nullptr;
    steps(1);
    EXPECT_EQ(steps(30), 0);

    // Drawing on demand still draws the current picture.
    game->drawNow();
    const auto pixels = device->display().readPixels();
    ASSERT_GT(pixels.width, 0);
}

// Under a 3D view that covers the screen, each rectangle of a frame drawn in parts shows what a
// frame drawn whole does: the view draws its background with its picture, the screen's clear is
// left out where the view covers a rectangle, and rectangles apart draw the view in all of them
// before the 2D stage. The view's picture is drawn on the painter's drawer in the step of a
// change and is shown by the next, whether or not anything else changes: each change is given
// two steps.
TEST_F(GameTest, AFrameDrawnInPartsOverThe3DViewIsTheFrameDrawnWhole)
{
    start(400, 300);
    auto scene = show();
    static const std::string square =
        "v -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nf 1/1 2/2 3/3 4/4\n";
    auto model = make<render::ModelLoader>();
    std::vector<std::uint8_t> blue(std::size_t{4} * 4 * 4);
    for (std::size_t p = 0; p < blue.size(); p += 4) {
        blue[p + 2] = blue[p + 3] = 255;
    }
    for (const auto& mesh :
         model->load({reinterpret_cast<const std::uint8_t*>(square.data()), square.size()}, "square.obj")) {
        auto material = make<render::TextureMaterial>(render::Texture::fromPixels(4, 4, blue));
        material->setBothSides(true);
        mesh->setMaterial(std::move(material));
    }
    game->view3d().setBackgroundColor(0xFFFF00);
    model->setScale(12);
    game->view3d().setCamera({0, 0, -100}, {0, 0, 0});
    game->view3d().scene().addChild(model);
    auto left = make<Box>(40.0f, 40.0f);
    left->color = 0xFF0000;
    auto right = make<Box>(40.0f, 40.0f);
    right->color = 0x00FF00;
    right->setX(900);
    scene->addNode(left);
    scene->addNode(right);
    device->step(*runtime);
    // Of the picture, the colour at a point in design units (1024 x 768 onto 400 x 300).
    const auto colour = [](const platform::Pixels& p, float x, float y) {
        const auto i =
            (static_cast<std::size_t>(y * 300 / 768) * p.width + static_cast<std::size_t>(x * 400 / 1024)) * 4;
        return (std::uint32_t{p.rgba[i]} << 16) | (std::uint32_t{p.rgba[i + 1]} << 8) | p.rgba[i + 2];
    };
    struct Change {
        const char* name;
        std::function<void()> change;
        std::uint32_t leftShows;  // At the red box's centre; the model's is blue until it moves.
        bool modelAtCentre;
    };
    const std::vector<Change> changes{
        {"one box moved", [&] { left->setY(300); }, 0xFF0000, true},
        {"both boxes moved, far apart", [&] { left->setY(600), right->setY(500); }, 0xFF0000, true},
        {"the boxes moved onto each other", [&] { left->setX(880), right->setX(870), right->setY(610); }, 0x00FF00,
         true},
        {"the model moved under a box", [&] { game->view3d().scene().setPosition(30, -20, 0); }, 0x00FF00, false},
        {"the model turned and a box moved",
         [&] {
             game->view3d().scene().setRotation(0, 0.5f, 0);
             left->setX(100);
         },
         0xFF0000, false},
    };
    for (const auto& [name, change, leftShows, modelAtCentre] : changes) {
        change();
        const std::int64_t pixels = game->painter()->totalPixels();
        device->step(*runtime);
        device->step(*runtime);
        EXPECT_LT(game->painter()->totalPixels() - pixels, 400 * 300) << name << ": drawn in part";
        const platform::Pixels part = device->display().readPixels();
        EXPECT_EQ(colour(part, left->x() + 20, left->y() + 20), leftShows) << name;
        EXPECT_EQ(colour(part, right->x() + 20, right->y() + 20), 0x00FF00u) << name;
        EXPECT_EQ(colour(part, 4, 4), 0xFFFF00u) << name << ": the view's background";
        if (modelAtCentre) {
            EXPECT_EQ(colour(part, 512, 384), 0x0000FFu) << name << ": the model";
        }
        game->drawNow();
        const platform::Pixels whole = device->display().readPixels();
        ASSERT_EQ(part.rgba.size(), whole.rgba.size()) << name;
        std::size_t differ = 0;
        for (std::size_t i = 0; i < part.rgba.size(); ++i) {
            differ += part.rgba[i] != whole.rgba[i] ? 1 : 0;
        }
        EXPECT_EQ(differ, 0u) << name;
    }
}

}  // namespace
