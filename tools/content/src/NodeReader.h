#pragma once

// Reads the node trees of a scene source (`references` and `layouts`): groups, images,
// sequences, buttons, labels, frames and refs with their places and looks. The ids a node names
// (its picture, sound, string, font, the reference it stands for) and its tag go to the scene's
// links, to be checked once every table is known. Owned by the scene reader, for one scene.

#include <string>
#include <utility>
#include <vector>

#include "SceneLinks.h"

namespace content {

class NodeReader {
public:
    explicit NodeReader(SceneLinks& links);

    /// One tree: its root node, with a root's `typed: false` carried to every node below it.
    TreeEntry tree(const std::string& id, const YAML::Node& n, const SourceContext& c, const Where& w);

private:
    /// A child as written, or one node per id when its id is a pattern (`alien{1..6}`, placed
    /// `step: [dx, dy]` apart).
    std::vector<NodeSpec> nodes(const YAML::Node& n, const SourceContext& c);
    NodeSpec node(const YAML::Node& n, const SourceContext& c, const std::string& expandedId = {});

public:
    /// Where the k-th of n things stands, around (0, 0) and `pitch` apart, laid out so that a
    /// child compares counts at a glance: up to six as a die shows them, more in rows of five.
    static std::pair<int, int> countingPlace(int k, int n, int pitch);

private:
    SceneLinks& _links;
};

}  // namespace content
