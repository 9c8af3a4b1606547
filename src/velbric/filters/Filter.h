#pragma once

#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "render/Filter.h"

namespace velbric::core {
class Node;
}

namespace velbric::filters {

/// A render effect that nodes carry in their `filter` property. One filter may serve many nodes:
/// each node's GPU container gets a render filter of its own, made here and updated on every
/// parameter change, while all native containers share one. Shared by the nodes that use it (a
/// node's duplicate shares it too); it holds those nodes weakly.
class Filter : public base::Object {
public:
    /// A fresh GPU filter with the current values: tracked nowhere without a node, else the node's.
    virtual base::Ref<render::Filter> getGpu(core::Node* node = nullptr);
    /// A fresh native filter without a node; with one, the shared native filter.
    virtual base::Ref<render::Filter> getNative(core::Node* node = nullptr);
    /// Detaches one node (destroying its GPU filter and clearing its `filter` when it is still
    /// this one), or every node without one.
    virtual void detach(core::Node* node);
    void detachAll();
    /// A new, independent filter of the same kind and values.
    [[nodiscard]] virtual base::Ref<Filter> duplicate() const;
    /// Has the painter make, over the coming frames, the picture that a filter of this kind and
    /// these values shows on `node` as it stands now (a glow that a voice line will light), so
    /// that the frame that sets one draws it at once. Nothing off stage or without a painter.
    void prepare(core::Node& node);

    [[nodiscard]] int nodeCount() const noexcept { return static_cast<int>(_entries.size()); }
    [[nodiscard]] bool hasNative() const noexcept { return static_cast<bool>(_native); }
    [[nodiscard]] virtual std::string_view className() const { return "velbric.filters::Filter"; }

protected:
    Filter() = default;
    /// After a parameter changed: refresh every render filter, then give the filter to every node
    /// again so that their containers take it.
    virtual void update();
    virtual base::Ref<render::Filter> createGpu();
    virtual void updateGpu(render::Filter& filter);
    virtual base::Ref<render::Filter> createNative();
    virtual void updateNative(render::Filter& filter);
    void onDispose() override;

private:
    struct Entry {
        base::Weak<base::Object> node;
        core::Node* nodeP;
        base::Ref<render::Filter> gpu;  ///< None: the node only uses the shared native filter.
    };
    [[noreturn]] void notImplemented(std::string_view operation) const;
    Entry* find(core::Node* node);

    std::vector<Entry> _entries;
    base::Ref<render::Filter> _native;
};

}  // namespace velbric::filters
