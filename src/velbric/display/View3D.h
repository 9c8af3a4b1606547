#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"

namespace velbric::display {

/// A container of the 3D view: each scene has one, which `Game` puts into the view while the
/// scene is current. It owns the models put into it.
class Container3D : public base::Object {
public:
    void addChild(base::Ref<base::Object> child) { _children.push_back(std::move(child)); }
    void removeChild(const base::Object& child);
    [[nodiscard]] const std::vector<base::Ref<base::Object>>& children() const { return _children; }
    [[nodiscard]] bool contains(const base::Object& child) const;

protected:
    void onDispose() override { _children.clear(); }

private:
    std::vector<base::Ref<base::Object>> _children;
};

/// The one 3D view under the 2D layer, sharing the GPU context: it neither clears nor presents.
/// Its scene holds the current scene's 3D container. Materials set their own blending, so the
/// 2D pass's blending never leaks into a model.
class View3D : public base::Object {
public:
    View3D();
    [[nodiscard]] std::uint32_t backgroundColor() const { return _background; }
    void setBackgroundColor(std::uint32_t color) { _background = color & 0xFFFFFFu; }
    [[nodiscard]] Container3D& scene() const { return *_scene; }
    void setSize(int width, int height);
    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }

private:
    std::uint32_t _background = 0xFFFFFF;
    base::Ref<Container3D> _scene;
    int _width = 0;
    int _height = 0;
};

}  // namespace velbric::display
