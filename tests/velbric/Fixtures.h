/*
 * Supplies small concrete nodes and a bare stage for tests of node and touch rules. Box and Group
 * write their lifecycle hooks as lines of text into a vector that the test hands them, so a test
 * can compare the order of events. Those lines carry the tags that tagged() sets. In StageTest,
 * touch() only queues a touch, and nothing is processed until deliver() runs.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Ref.h"
#include "platform/Device.h"
#include "render/Stage.h"
#include "render/TouchProcessor.h"
#include "support/Testing.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/core/Scene.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/display/Quad.h"
#include "velbric/display/Sprite.h"

namespace fixtures {

using base::make;
using base::Ref;
using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::core::Scene;

/// A leaf node that shows a rectangle: the smallest node that can go on stage.
class Box : public Node {
    VELBRIC_NODE(Box, "tests::Box")
public:
    Box() = default;
    Box(float width, float height) : _width(width), _height(height) {}
    // Not owned, and null means that nothing is written. The vector must outlive the node, since
    // disposal writes to it too.
    std::vector<std::string>* journal = nullptr;
    std::function<void(velbric::core::TouchEvent&)> onTouch;
    render::Color color = 0xFFFFFF;

    // Makes the box its own listener, so that its touches arrive in onTouchEvent() and go on to
    // onTouch.
    void listen() { setTouchListener(this); }
    void handleOwnTouches() { setTouchInternalListener(true); }
    void onTouchEvent(velbric::core::TouchEvent& event) override
    {
        // Calling an empty std::function would throw, so a box without a handler ignores the
        // event.
        if (onTouch) {
            onTouch(event);
        }
    }

protected:
    // The copy must itself be a Box. Neither journal nor onTouch is carried over here.
    void duplicateProperties(Node& copy) const override
    {
        static_cast<Box&>(copy)._width = _width;
        static_cast<Box&>(copy)._height = _height;
        static_cast<Box&>(copy).color = color;
    }
    void render() override {}
    void createGpu() override { getGpu()->addChild(make<velbric::display::Quad>(_width, _height, color)); }
    void disposeGpu() override {}
    void createNative() override {}
    void disposeNative() override {}
    void onAddedToStage() override { note("added " + tag()); }
    void onRemovedFromStage() override { note("removed " + tag()); }
    void onDispose() override
    {
        note("disposed " + tag());
        Node::onDispose();
    }

private:
    void note(const std::string& text)
    {
        if (journal != nullptr) {
            journal->push_back(text);
        }
    }
    float _width = 10;
    float _height = 10;
};

/// A group that writes its hooks into a journal.
class Group : public NodeGroup {
    VELBRIC_NODE(Group, "tests::Group")
public:
    std::vector<std::string>* journal = nullptr;

protected:
    void onAddedToStage() override { note("added " + tag()); }
    void onRemovedFromStage() override { note("removed " + tag()); }
    // Names the child, whereas the added and removed lines above name the group itself.
    void onNodeAdded(Node& node) override { note("nodeAdded " + node.tag()); }
    void onNodeRemoved(Node& node) override { note("nodeRemoved " + node.tag()); }
    void onDispose() override
    {
        // Written ahead of the base call, so the group's line comes before any written during it.
        note("disposed " + tag());
        NodeGroup::onDispose();
    }

private:
    void note(const std::string& text)
    {
        if (journal != nullptr) {
            journal->push_back(text);
        }
    }
};

// tagged("a") gives a Box of 10 by 10, and tagged("a", 20.f, 30.f) one of 20 by 30.
template <class T = Box, class... Args>
Ref<T> tagged(std::string_view tag, Args&&... args)
{
    auto node = make<T>(std::forward<Args>(args)...);
    node->setTag(tag);
    return node;
}

/// A GPU stage without a game, with a scene on it: enough for node and touch rules.
class StageTest : public testing_support::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The touch state is static and shared between tests, so it is reset both before and after
        // each one.
        velbric::core::TouchEvent::reset();
        stage = make<render::Stage>(1024, 768);
        touches = std::make_unique<render::TouchProcessor>(*stage);
        scene = make<Scene>();
        // Creates the scene's GPU object, which the next step puts on the stage.
        scene->_createGpu();
        stage->addChild(Ref<render::DisplayObject>(scene->getGpu()));
        scene->setStage(stage.get());
    }
    void TearDown() override
    {
        // The scene goes while its stage still exists, and the touch processor, built on the
        // stage, is let go before the stage is.
        scene->dispose();
        stage->dispose();
        scene = nullptr;
        touches = nullptr;
        stage = nullptr;
        velbric::core::TouchEvent::reset();
        EngineTest::TearDown();
    }
    void touch(int id, render::TouchPhase phase, float x, float y) { touches->enqueue(id, phase, x, y); }
    /// The frame loop's touch step and owner release.
    void deliver()
    {
        touches->advance(0);
        // Comes after the touches are processed, so an owner whose touch ends in this step still
        // holds it while the listeners run.
        velbric::core::TouchEvent::releaseEndedOwner();
    }

    std::vector<std::string> journal;  // Outlives the scene: nodes write to it as they go.
    Ref<render::Stage> stage;
    std::unique_ptr<render::TouchProcessor> touches;
    Ref<Scene> scene;
};

}  // namespace fixtures
