/*
 * Keeps an ordered child list and repeats changes to it in the group's GPU and native containers,
 * when these exist, at the same index. Adding or removing a child goes in fixed steps: parent link
 * and list first, then containers, then stage, and last the onNodeAdded() or onNodeRemoved() hook.
 * Look-ups walk the same list depth first. Hooks can change the list while it is being worked on,
 * so several methods hold references or copy the list before calling out.
 */
#include "velbric/core/NodeGroup.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "base/Error.h"
#include "render/Stage.h"
#include "velbric/display/Sprite.h"

namespace velbric::core {
namespace {

// Applied to queries only; stored ids and tags are compared as they stand. The unsigned char
// parameter matters because std::tolower is undefined for negative values, which a plain char
// above 127 can give.
std::string lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Without whole, the id is cut at its first "#": "back#57" has it at 4, so "back" is compared. An
// id without "#" gives npos, and substr then keeps all of it.
bool idMatches(const std::string& id, const std::string& query, bool whole)
{
    if (whole) {
        return id == query;
    }
    const std::size_t hash = id.find('#');
    return std::string_view(id).substr(0, hash) == query;
}

// Gives either a fresh copy or a reference to the very node in the tree, which stays in its group.
base::Ref<Node> handOut(Node& node, bool duplicate)
{
    return duplicate ? node.duplicate() : base::ref(&node);
}

}  // namespace

// All checks come before the first change, so a refused node leaves the group as it was. An index
// equal to nodeCount() appends: with 3 children, 0 to 3 are valid. A node that has a parent must
// be removed first or go through moveNode().
Node& NodeGroup::addNodeAt(base::Ref<Node> node, int index)
{
    if (index < 0 || index > nodeCount()) {
        throw base::RangeError("GroupNode.addNodeAt()", "invalid node index");
    }
    if (!node) {
        throw base::ArgumentError("GroupNode.addNodeAt()", "node is none");
    }
    if (node->parent() != nullptr) {
        throw base::Error("GroupNode.addNodeAt()", "node has parent");
    }
    // Taken before the move into the list, which leaves the parameter empty.
    Node& added = *node;
    added._parent = this;
    _children.insert(_children.begin() + index, std::move(node));
    // A group without a GPU container skips this; createGpu() walks the list and fills the
    // container later. The native branch below works the same way with createNative().
    if (getGpu() != nullptr) {
        added._createGpu();
        getGpu()->addChildAt(base::Ref<render::DisplayObject>(added._gpu), index);
    }
    if (getNative() != nullptr) {
        added._createNative();
        getNative()->addChildAt(base::Ref<render::DisplayObject>(added._native), index);
        recache();
    }
    // Comes after the link, list and containers, so hooks run by the stage change find the node
    // fully in place.
    if (onStage()) {
        added.setStage(stage(), true);
    }
    onNodeAdded(added);
    return added;
}

base::Ref<Node> NodeGroup::removeNode(Node& node, bool dispose)
{
    const int index = getNodeIndex(node);
    if (index < 0) {
        throw base::Error("GroupNode.removeNode()", "node has other parent");
    }
    return removeNodeAt(index, dispose);
}

// Returns the removed child, which may be the last reference to it. With dispose set, both the
// hook and the caller get a node that is already disposed.
base::Ref<Node> NodeGroup::removeNodeAt(int index, bool dispose)
{
    if (index < 0 || index >= nodeCount()) {
        throw base::RangeError("GroupNode.removeNodeAt()", "invalid node index");
    }
    // Keeps the child alive once its list entry is erased; the steps below still use it.
    base::Ref<Node> child = _children[static_cast<std::size_t>(index)];
    child->_parent.reset();
    _children.erase(_children.begin() + index);
    if (getGpu() != nullptr && child->_gpu) {
        getGpu()->removeChild(*child->_gpu);
    }
    if (getNative() != nullptr && child->_native) {
        getNative()->removeChild(*child->_native);
        recache();
    }
    // The parent link is already cleared, so hooks that run while the child leaves the stage see
    // it without a parent.
    if (onStage()) {
        child->setStage(nullptr, true);
    }
    if (dispose) {
        child->dispose();
    }
    onNodeRemoved(*child);
    return child;
}

void NodeGroup::removeNodes(bool dispose)
{
    for (int i = nodeCount() - 1; i >= 0; --i) {
        // Hooks may remove further children. With 5 children, if the hook for index 4 takes two
        // more, 2 are left: 3 and 2 are skipped and the loop goes on at 1.
        if (i < nodeCount()) {
            removeNodeAt(i, dispose);
        }
    }
}

Node& NodeGroup::getNodeAt(int index) const
{
    if (index < 0 || index >= nodeCount()) {
        throw base::RangeError("GroupNode.getNodeAt()", "invalid node index");
    }
    return *_children[static_cast<std::size_t>(index)];
}

int NodeGroup::getNodeIndex(const Node& node) const
{
    // The parent link answers for foreign nodes without a search; only own children cost a linear
    // walk.
    if (node.parent() != this) {
        return -1;
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        if (_children[i].get() == &node) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index is the position after the move: in [a, b, c], moving a to 2 gives [b, c, a]. Since the
// count does not change, nodeCount() itself is out of range here, unlike in addNodeAt().
void NodeGroup::setNodeIndex(Node& node, int index)
{
    const int from = getNodeIndex(node);
    if (from < 0) {
        throw base::Error("GroupNode.setNodeIndex()", "node has other parent");
    }
    if (index < 0 || index >= nodeCount()) {
        throw base::RangeError("GroupNode.setNodeIndex()", "invalid node index");
    }
    if (from == index) {
        return;
    }
    // The list entry may be the only reference, and erasing it would then destroy the node before
    // it is inserted again.
    base::Ref<Node> hold = _children[static_cast<std::size_t>(from)];
    _children.erase(_children.begin() + from);
    _children.insert(_children.begin() + index, hold);
    if (getGpu() != nullptr && node._gpu) {
        getGpu()->setChildIndex(*node._gpu, index);
    }
    if (getNative() != nullptr && node._native) {
        getNative()->setChildIndex(*node._native, index);
        recache();
    }
}

void NodeGroup::swapNodes(Node& node1, Node& node2)
{
    const int i1 = getNodeIndex(node1);
    const int i2 = getNodeIndex(node2);
    if (i1 < 0 || i2 < 0) {
        throw base::Error("GroupNode.swapNodes()", "node has other parent");
    }
    swapNodesAt(i1, i2);
}

void NodeGroup::swapNodesAt(int index1, int index2)
{
    if (index1 < 0 || index1 >= nodeCount() || index2 < 0 || index2 >= nodeCount()) {
        throw base::RangeError("GroupNode.swapNodesAt()", "invalid node index");
    }
    std::swap(_children[static_cast<std::size_t>(index1)], _children[static_cast<std::size_t>(index2)]);
    // The containers are swapped by index alone, so this relies on their children standing in the
    // same order as _children.
    if (getGpu() != nullptr) {
        getGpu()->swapChildrenAt(index1, index2);
    }
    if (getNative() != nullptr) {
        getNative()->swapChildrenAt(index1, index2);
        recache();
    }
}

// Moves a node here from another group, from no group, or within this one, without disposing it.
// Checks come first, as in addNodeAt().
void NodeGroup::moveNode(Node& node, int index)
{
    if (index < -1 || index > nodeCount()) {
        throw base::RangeError("GroupNode.moveNode()", "invalid node index");
    }
    if (node.parent() == this) {
        // The node already counts among the children, so the end is nodeCount() - 1: index 2 of 3.
        // A node from elsewhere would go to 3.
        setNodeIndex(node, index == -1 ? nodeCount() - 1 : index);
        return;
    }
    // Erasing the node from its old group may drop the last other reference.
    base::Ref<Node> hold(&node);
    // The old group's hook runs while the node has no parent. It may also change this group's
    // children, so the index is limited to the current count afterwards: 5 becomes 4 if only 4 are
    // left.
    if (NodeGroup* old = node.parent()) {
        const int from = old->getNodeIndex(node);
        old->_children.erase(old->_children.begin() + from);
        node._parent.reset();
        old->onNodeRemoved(node);
    }
    // As addNodeAt, but the node keeps its containers (inserting them elsewhere moves them) and
    // gets no hooks when it already is on this group's stage.
    const int at = index == -1 ? nodeCount() : std::min(index, nodeCount());
    node._parent = this;
    _children.insert(_children.begin() + at, hold);
    if (getGpu() != nullptr) {
        node._createGpu();
        getGpu()->addChildAt(base::Ref<render::DisplayObject>(node._gpu), at);
    }
    if (getNative() != nullptr) {
        node._createNative();
        getNative()->addChildAt(base::Ref<render::DisplayObject>(node._native), at);
        recache();
    }
    // Between two groups on the same stage neither branch applies, so the node sees no stage
    // change.
    if (onStage() && node.stage() != stage()) {
        node.setStage(stage(), true);
    } else if (!onStage() && node.onStage()) {
        node.setStage(nullptr, true);  // Into a group off stage: the node leaves the stage with it.
    }
    onNodeAdded(node);
}

// Depth first: a child is tested, then its whole subtree, before the next child. The first match
// wins, so a deep match under child 0 comes before child 1 itself. An empty reference means
// nothing was found.
base::Ref<Node> NodeGroup::getNodeById(std::string_view id, bool recursive, bool duplicate) const
{
    const std::string query = lower(id);
    const bool whole = query.find('#') != std::string::npos;
    for (const auto& child : _children) {
        if (idMatches(child->id(), query, whole)) {
            return handOut(*child, duplicate);
        }
        if (recursive) {
            if (const auto* group = dynamic_cast<const NodeGroup*>(child.get())) {
                if (base::Ref<Node> found = group->getNodeById(query, true, duplicate)) {
                    return found;
                }
            }
        }
    }
    return {};
}

// Searches in the same order as getNodeById(). Nodes without a tag are passed over, so an empty
// query finds nothing.
base::Ref<Node> NodeGroup::getNodeByTag(std::string_view tag, bool recursive, bool duplicate) const
{
    const std::string query = lower(tag);
    for (const auto& child : _children) {
        if (!child->tag().empty() && child->tag() == query) {
            return handOut(*child, duplicate);
        }
        if (recursive) {
            if (const auto* group = dynamic_cast<const NodeGroup*>(child.get())) {
                if (base::Ref<Node> found = group->getNodeByTag(query, true, duplicate)) {
                    return found;
                }
            }
        }
    }
    return {};
}

// Appends matches to out, each node before its descendants. reverse turns the order of siblings on
// each level but keeps that rule: for children a and b, where b holds c and d, the result is b, d,
// c, a.
void NodeGroup::collect(std::vector<base::Ref<Node>>& out, bool recursive, bool reverse, bool duplicate,
                        const std::function<bool(const Node&)>& match) const
{
    const auto visit = [&](const base::Ref<Node>& child) {
        if (match(*child)) {
            out.push_back(handOut(*child, duplicate));
        }
        // Descends whether or not the child matched, so matches nested in other matches are found
        // too.
        if (recursive) {
            if (const auto* group = dynamic_cast<const NodeGroup*>(child.get())) {
                group->collect(out, true, reverse, duplicate, match);
            }
        }
    };
    if (reverse) {
        std::for_each(_children.rbegin(), _children.rend(), visit);
    } else {
        std::for_each(_children.begin(), _children.end(), visit);
    }
}

// Adds to what out already holds; the caller clears it if it is reused. The same goes for
// getNodesByClass().
std::vector<base::Ref<Node>>& NodeGroup::getNodesByTag(std::string_view tag, std::vector<base::Ref<Node>>& out,
                                                       bool recursive, bool reverse, bool duplicate) const
{
    const std::string query = lower(tag);
    collect(out, recursive, reverse, duplicate, [&](const Node& n) { return !n.tag().empty() && n.tag() == query; });
    return out;
}

std::vector<base::Ref<Node>> NodeGroup::getNodesByTag(std::string_view tag, bool recursive, bool reverse,
                                                      bool duplicate) const
{
    std::vector<base::Ref<Node>> out;
    getNodesByTag(tag, out, recursive, reverse, duplicate);
    return out;
}

std::vector<base::Ref<Node>>& NodeGroup::getNodesByClass(std::string_view qualifiedName,
                                                         std::vector<base::Ref<Node>>& out, bool recursive,
                                                         bool reverse, bool duplicate) const
{
    // The class name is compared exactly, letter case included.
    collect(out, recursive, reverse, duplicate, [&](const Node& n) { return n.className() == qualifiedName; });
    return out;
}

void NodeGroup::flatten()
{
    _flattened = true;
    recache();
}

void NodeGroup::unflatten()
{
    _flattened = false;
}

void NodeGroup::recache()
{
    // The native display list here draws every frame anyway; a cached picture would change
    // nothing visible, so flattening only keeps its flag (copied to copies).
}

std::string NodeGroup::toTreeString() const
{
    std::string out;
    dumpTree(out, 0);
    return out;
}

void NodeGroup::dumpTree(std::string& out, int depth) const
{
    // The cap takes effect from depth 23: 4 x 22 gives 88 spaces, while 4 x 23 would be 92 and
    // becomes 91.
    out.append(static_cast<std::size_t>(std::min(4 * depth, 91)), ' ').append(toString()).append("\n");
    for (const auto& child : _children) {
        if (const auto* group = dynamic_cast<const NodeGroup*>(child.get())) {
            group->dumpTree(out, depth + 1);
        } else {
            out.append(static_cast<std::size_t>(std::min(4 * (depth + 1), 91)), ' ')
                .append(child->toString())
                .append("\n");
        }
    }
}

// On entering, the group takes the stage first, then the children, so their hooks find the group
// on stage. Leaving goes the other way: children first, then the group. The group's own hook comes
// last in both cases, called here rather than by Node::setStage(), which gets false.
void NodeGroup::setStage(render::Stage* stage, bool /*notify*/)
{
    if (this->stage() == stage) {
        return;
    }
    // Hooks may change the children; walk what was there, held.
    const std::vector<base::Ref<Node>> children = _children;
    if (stage != nullptr) {
        Node::setStage(stage, false);
        for (const auto& child : children) {
            // A child that an earlier hook took out of this group is skipped.
            if (child->parent() == this) {
                child->setStage(stage, true);
            }
        }
        onAddedToStage();
    } else {
        for (const auto& child : children) {
            // onDispose() clears the parent links before the group leaves the stage, so the parent
            // test alone would miss those children; disposed() lets them through.
            if (child->parent() == this || disposed()) {
                child->setStage(nullptr, true);
            }
        }
        Node::setStage(nullptr, false);
        onRemovedFromStage();
    }
}

// Copies the subtree: each child is duplicated and added in list order, so indexes match the
// source. The cast is unchecked, so copy must be a NodeGroup.
void NodeGroup::duplicateProperties(Node& copy) const
{
    auto& group = static_cast<NodeGroup&>(copy);
    for (const auto& child : _children) {
        group.addNode(child->duplicate());
    }
    group._flattened = _flattened;
}

void NodeGroup::onDispose()
{
    // Last to first; each child forgets its parent first, so its own dispose detaches nothing.
    // The list stays as it is: leaving the stage afterwards still reaches the children's hooks.
    const std::vector<base::Ref<Node>> children = _children;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        (*it)->_parent.reset();
        (*it)->dispose();
    }
    // Runs while _children is still filled, because setStage() takes its list of children from
    // there.
    Node::onDispose();
    _children.clear();
}

// Draws in list order, so later children lie on top. It walks the live list, so code run by a
// child's _render() must not add or remove children of this group.
void NodeGroup::render()
{
    for (const auto& child : _children) {
        if (child->onStage()) {
            child->_render();
        }
    }
}

// Needs the group's own GPU container to exist already. Children are appended in list order, which
// sets up the matching indexes that later inserts and swaps rely on.
void NodeGroup::createGpu()
{
    for (const auto& child : _children) {
        child->_createGpu();
        getGpu()->addChild(base::Ref<render::DisplayObject>(child->_gpu));
    }
}

// Releases the children's containers only; the group's own is not touched here.
void NodeGroup::disposeGpu()
{
    for (const auto& child : _children) {
        child->_disposeGpu();
    }
}

// The native counterpart of createGpu(), with the same need for an existing container.
void NodeGroup::createNative()
{
    for (const auto& child : _children) {
        child->_createNative();
        getNative()->addChild(base::Ref<render::DisplayObject>(child->_native));
    }
    recache();
}

void NodeGroup::disposeNative()
{
    for (const auto& child : _children) {
        child->_disposeNative();
    }
}

// Consumes nothing from the stream.
void NodeGroup::read(SceneData& /*data*/, io::DataInput& /*bytes*/)
{
    // A group record's children follow its base fields; the scene file reader adds them.
}

}  // namespace velbric::core
