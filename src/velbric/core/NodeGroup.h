#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "velbric/core/Node.h"

namespace velbric::core {

/// A node with an ordered list of children (index 0 drawn first). It owns its children and keeps
/// their render containers inside its own, in the same order; they are on stage exactly when it
/// is. Look-ups by id, tag and class compare in lower case and never fail on a missing node.
class NodeGroup : public Node {
    VELBRIC_NODE(NodeGroup, "velbric.core::NodeGroup")
public:
    NodeGroup() = default;

    Node& addNode(base::Ref<Node> node) { return addNodeAt(std::move(node), nodeCount()); }
    Node& addNodeAt(base::Ref<Node> node, int index);
    base::Ref<Node> removeNode(Node& node, bool dispose = false);
    base::Ref<Node> removeNodeAt(int index, bool dispose = false);
    /// Every child, from the last to the first.
    void removeNodes(bool dispose = false);
    [[nodiscard]] Node& getNodeAt(int index) const;
    [[nodiscard]] int nodeCount() const { return static_cast<int>(_children.size()); }
    [[nodiscard]] int getNodeIndex(const Node& node) const;
    void setNodeIndex(Node& node, int index);
    void swapNodes(Node& node1, Node& node2);
    void swapNodesAt(int index1, int index2);
    /// Engine-internal, behind `Node::moveToGroup`: index -1 is the end.
    void moveNode(Node& node, int index);

    /// A query without "#" also finds copies ("back" finds back#57); with one, only that id.
    [[nodiscard]] base::Ref<Node> getNodeById(std::string_view id, bool recursive = false,
                                              bool duplicate = false) const;
    [[nodiscard]] base::Ref<Node> getNodeByTag(std::string_view tag, bool recursive = true,
                                               bool duplicate = false) const;
    std::vector<base::Ref<Node>>& getNodesByTag(std::string_view tag, std::vector<base::Ref<Node>>& out,
                                                bool recursive = true, bool reverse = false,
                                                bool duplicate = false) const;
    [[nodiscard]] std::vector<base::Ref<Node>> getNodesByTag(std::string_view tag, bool recursive = true,
                                                             bool reverse = false, bool duplicate = false) const;
    /// Nodes of exactly that class (derived classes do not match).
    std::vector<base::Ref<Node>>& getNodesByClass(std::string_view qualifiedName, std::vector<base::Ref<Node>>& out,
                                                  bool recursive = true, bool reverse = false,
                                                  bool duplicate = false) const;
    template <class T>
    [[nodiscard]] std::vector<base::Ref<Node>> getNodesByClass(bool recursive = true, bool reverse = false) const
    {
        std::vector<base::Ref<Node>> out;
        getNodesByClass(T::kClassName, out, recursive, reverse);
        return out;
    }
    /// Typed single look-ups: none when the node is missing or of another class.
    template <class T>
    [[nodiscard]] base::Ref<T> byId(std::string_view id, bool recursive = false) const
    {
        return base::cast<T>(getNodeById(id, recursive));
    }
    template <class T>
    [[nodiscard]] base::Ref<T> byTag(std::string_view tag, bool recursive = true) const
    {
        return base::cast<T>(getNodeByTag(tag, recursive));
    }

    /// On the native path the group's native container is cached as one picture.
    void flatten();
    void unflatten();
    [[nodiscard]] bool flattened() const { return _flattened; }

    /// One line per node, depth first: min(4 x depth, 91) spaces and the node's text.
    [[nodiscard]] std::string toTreeString() const;

    void setStage(render::Stage* stage, bool notify = true) override;

protected:
    virtual void onNodeAdded(Node& /*node*/) {}
    virtual void onNodeRemoved(Node& /*node*/) {}

    void duplicateProperties(Node& copy) const override;
    void onDispose() override;
    void render() override;
    void createGpu() override;
    void disposeGpu() override;
    void createNative() override;
    void disposeNative() override;
    void read(SceneData& data, io::DataInput& bytes) override;

private:
    void dumpTree(std::string& out, int depth) const;
    void collect(std::vector<base::Ref<Node>>& out, bool recursive, bool reverse, bool duplicate,
                 const std::function<bool(const Node&)>& match) const;
    void recache();

    std::vector<base::Ref<Node>> _children;
    bool _flattened = false;
};

}  // namespace velbric::core
