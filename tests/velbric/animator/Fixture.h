#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "support/Testing.h"
#include "tween/Attribute.h"
#include "velbric/animator/AnimatorListener.h"
#include "velbric/animator/AnimatorManager.h"

namespace animator_test {

// A target with the kinds of attributes that animators drive.
class Box : public base::Object, public tween::Animatable {
public:
    double x() const { return _x; }
    void setX(double v) { _x = v; }
    double y() const { return _y; }
    void setY(double v) { _y = v; }
    double width() const { return _width; }
    void setWidth(double v) { _width = v; }
    double height() const { return _height; }
    void setHeight(double v) { _height = v; }
    double alpha() const { return _alpha; }
    void setAlpha(double v) { _alpha = v; }
    std::uint32_t color() const { return _color; }
    void setColor(std::uint32_t v) { _color = v; }
    bool visible() const { return _visible; }
    void setVisible(bool v) { _visible = v; }

    const tween::Attributes& attributes() const override
    {
        static const tween::Attributes table(
            "Box", {
                       tween::attribute<&Box::x, &Box::setX>("x"),
                       tween::attribute<&Box::y, &Box::setY>("y"),
                       tween::attribute<&Box::width, &Box::setWidth>("width"),
                       tween::attribute<&Box::height, &Box::setHeight>("height"),
                       tween::attribute<&Box::alpha, &Box::setAlpha>("alpha"),
                       tween::attribute<&Box::color, &Box::setColor>("color", tween::Kind::Color),
                       tween::attribute<&Box::visible, &Box::setVisible>("visible"),
                   });
        return table;
    }

private:
    double _x = 0;
    double _y = 0;
    double _width = 0;
    double _height = 0;
    double _alpha = 1;
    std::uint32_t _color = 0;
    bool _visible = true;
};

// Records the events it hears as "PLAY", "PROGRESS 0.5", ...
class Recorder : public base::Object, public velbric::animator::AnimatorListener {
public:
    void onAnimatorEvent(const velbric::animator::AnimatorEvent& event) override
    {
        static const char* const kNames[] = {"PLAY", "STOP", "FINISH", "PROGRESS"};
        std::string line = kNames[event.type()];
        if (event.type() == velbric::animator::AnimatorEvent::PROGRESS) {
            line += " " + std::to_string(event.progress()).substr(0, 4);
        }
        events.push_back(line);
        if (onEvent) {
            onEvent(event);
        }
    }
    std::vector<std::string> events;
    std::function<void(const velbric::animator::AnimatorEvent&)> onEvent;
};

class AnimatorFixture : public testing_support::EngineTest {
protected:
    void TearDown() override
    {
        velbric::animator::AnimatorManager::stop();
        box = nullptr;
        owner = nullptr;
        EngineTest::TearDown();
    }
    // Frame steps of `step` seconds, `count` times.
    static void frames(int count, double step)
    {
        for (int i = 0; i < count; ++i) {
            velbric::animator::AnimatorManager::update(step);
        }
    }

    base::Ref<Box> box = base::make<Box>();
    base::Ref<base::Object> owner = base::make<base::Object>();
    std::vector<std::string> calls;
};

}  // namespace animator_test
