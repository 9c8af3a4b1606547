#pragma once

#include <utility>

#include "base/Ref.h"
#include "velbric/core/Node.h"

namespace units::unit0::exploration::iso {

/// One facing of a map object: the node drawn for it, its footprint in cells and where the node
/// sits inside the object's node. Held by its object; one view may serve several facings.
struct IsoView {
    IsoView() = default;
    IsoView(int width, int height, base::Ref<velbric::core::Node> node, bool flipH = false, float offsetX = 0,
            float offsetY = 0)
        : width(width), height(height), node(std::move(node)), flipH(flipH), offsetX(offsetX), offsetY(offsetY)
    {
    }

    int width = 0;   ///< Cells along x; 0 makes a point-like footprint.
    int height = 0;  ///< Cells along y.
    base::Ref<velbric::core::Node> node;
    bool flipH = false;  ///< Drawn mirrored left to right.
    float offsetX = 0;   ///< Map pixels.
    float offsetY = 0;
};

}  // namespace units::unit0::exploration::iso
