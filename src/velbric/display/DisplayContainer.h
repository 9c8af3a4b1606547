#pragma once

#include <vector>

#include "velbric/display/DisplayObject.h"

namespace velbric::display {

/// A display object with ordered children: index 0 is drawn first. It owns its children;
/// inserting an object that sits in another container moves it.
class DisplayContainer : public DisplayObject {
public:
    [[nodiscard]] int numChildren() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] DisplayObject& childAt(int index) const;
    [[nodiscard]] int childIndex(const DisplayObject& child) const;

    DisplayObject& addChild(base::Ref<DisplayObject> child) { return addChildAt(std::move(child), numChildren()); }
    virtual DisplayObject& addChildAt(base::Ref<DisplayObject> child, int index);
    virtual base::Ref<DisplayObject> removeChildAt(int index, bool dispose = false);
    base::Ref<DisplayObject> removeChild(DisplayObject& child, bool dispose = false);
    void removeChildren(bool dispose = false);
    void setChildIndex(DisplayObject& child, int index);
    void swapChildrenAt(int index1, int index2);

    DisplayObject* hitTest(Point local) override;
    Rectangle localBounds() const override;

protected:
    void onDispose() override;

private:
    std::vector<base::Ref<DisplayObject>> _children;
};

}  // namespace velbric::display
