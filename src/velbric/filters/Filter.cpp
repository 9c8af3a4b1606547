/*
 * Keeps the render filters of one effect in step with its parameters and with the nodes that show
 * it. getGpu() and getNative() enter a node in _entries on first use, update() rewrites the render
 * filters and re-assigns the effect to those nodes, and detach() takes a node out again.
 * Subclasses supply the create and update hooks, whose versions here throw.
 */
#include "velbric/filters/Filter.h"

#include <string>

#include "base/Error.h"
#include "render/Painter.h"
#include "velbric/core/Node.h"
#include "velbric/display/Sprite.h"

namespace velbric::filters {

void Filter::notImplemented(std::string_view operation) const
{
    throw base::Error(std::string(className()) + "." + std::string(operation) + "()", "not implemented");
}

base::Ref<Filter> Filter::duplicate() const
{
    notImplemented("duplicate");
}
base::Ref<render::Filter> Filter::createGpu()
{
    notImplemented("createGpu");
}
void Filter::updateGpu(render::Filter& /*filter*/)
{
    notImplemented("updateGpu");
}
base::Ref<render::Filter> Filter::createNative()
{
    notImplemented("createNative");
}
void Filter::updateNative(render::Filter& /*filter*/)
{
    notImplemented("updateNative");
}

void Filter::prepare(core::Node& node)
{
    render::Painter* painter = render::Painter::current();
    display::Sprite* gpu = node.getGpu();
    if (painter != nullptr && gpu != nullptr && gpu->stage() != nullptr) {
        // getGpu() without a node gives an untracked filter, so preparing adds no entry and leaves
        // nodeCount() as it was.
        painter->prepareFilter(*gpu, getGpu());
    }
}

Filter::Entry* Filter::find(core::Node* node)
{
    // Dead entries must go before the search: a new node may get the address of a freed one and
    // would match its old entry. The pointer returned goes into the vector, so it holds only until
    // _entries next changes.
    std::erase_if(_entries, [](const Entry& e) { return !e.node.alive(); });  // Nodes freed meanwhile.
    for (auto& e : _entries) {
        if (e.nodeP == node) {
            return &e;
        }
    }
    return nullptr;
}

base::Ref<render::Filter> Filter::getGpu(core::Node* node)
{
    const auto fresh = [this] {
        base::Ref<render::Filter> f = createGpu();
        updateGpu(*f);
        return f;
    };
    if (node == nullptr) {
        return fresh();
    }
    Entry* entry = find(node);
    if (entry == nullptr) {
        _entries.push_back(Entry{.node = node, .nodeP = node, .gpu = fresh()});
        return _entries.back().gpu;
    }
    // An entry without a GPU filter comes from getNative(); its filter is made on the first GPU
    // request.
    if (!entry->gpu) {
        entry->gpu = fresh();
    }
    return entry->gpu;
}

base::Ref<render::Filter> Filter::getNative(core::Node* node)
{
    if (node == nullptr) {
        base::Ref<render::Filter> f = createNative();
        updateNative(*f);
        return f;
    }
    // The native filter is shared, yet the node still needs an entry, or update() would not
    // re-assign it and detach() would not find it.
    if (find(node) == nullptr) {
        _entries.push_back(Entry{.node = node, .nodeP = node, .gpu = nullptr});
    }
    if (!_native) {
        _native = createNative();
        updateNative(*_native);
    }
    return _native;
}

void Filter::detach(core::Node* node)
{
    // Clearing the node's filter below may release the last reference to this object.
    const base::Ref<Filter> self(this);
    Entry* entry = find(node);
    if (entry == nullptr) {
        return;
    }
    // The GPU filter is moved out and the entry erased before anything else is called, so a nested
    // detach() of the same node finds nothing and returns.
    const base::Ref<render::Filter> gpu = std::move(entry->gpu);
    _entries.erase(_entries.begin() + (entry - _entries.data()));
    if (gpu) {
        gpu->dispose();
    }
    if (_entries.empty()) {
        _native = nullptr;  // Forgotten: the native containers that show it keep their own hold.
    }
    // A node that has been given another filter meanwhile keeps it.
    if (node->filter().get() == this) {
        node->setFilter(nullptr);
    }
}

void Filter::detachAll()
{
    // The last entry is read afresh on each pass because detach() changes the vector; an iterator
    // kept across the call would not survive that.
    while (!_entries.empty()) {
        core::Node* node = _entries.back().nodeP;
        if (!_entries.back().node.alive()) {
            _entries.pop_back();
            continue;
        }
        detach(node);
    }
    _native = nullptr;
}

void Filter::update()
{
    const base::Ref<Filter> self(this);
    std::erase_if(_entries, [](const Entry& e) { return !e.node.alive(); });
    for (auto& e : _entries) {
        if (e.gpu) {
            updateGpu(*e.gpu);
        }
    }
    if (_native) {
        updateNative(*_native);
    }
    std::vector<base::Ref<core::Node>> nodes;  // Re-assigning may change the map.
    nodes.reserve(_entries.size());
    for (const auto& e : _entries) {
        // The strong references keep the nodes alive while setFilter() runs on the others.
        nodes.emplace_back(e.nodeP);
    }
    for (const auto& node : nodes) {
        node->setFilter(base::ref(this));
    }
}

void Filter::onDispose()
{
    detachAll();
    Object::onDispose();
}

}  // namespace velbric::filters
