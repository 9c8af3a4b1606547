#pragma once

#include <cstdint>

#include "velbric/core/Node.h"

namespace velbric::core {

/// A scene file's placeholder for a copy of a reusable node defined once in the file; the reader
/// replaces it by that copy, so it never goes on stage. Owned like any node, by its group.
/// Its record holds one int16 after the base fields, the reference index; the reader stores it
/// through `setReference`.
class NodeReference : public Node {
    VELBRIC_NODE(NodeReference, "velbric.core::NodeReference")
public:
    NodeReference() = default;
    /// The index of the reusable node in the scene's reference table.
    [[nodiscard]] std::int16_t reference() const { return _reference; }
    void setReference(std::int16_t index) { _reference = index; }

protected:
    void duplicateProperties(Node& copy) const override;
    void read(SceneData& /*data*/, io::DataInput& /*bytes*/) override {}

private:
    std::int16_t _reference = 0;
};

}  // namespace velbric::core
