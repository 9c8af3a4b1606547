#pragma once

#include "base/Object.h"

namespace units::unit0::exploration {

namespace iso {
class IsoObject;
}

/// A cut-scene of the town as the map sees it: it takes the map's taps while it runs and is
/// stepped every frame before the map's objects. Owned by the map.
class Animatic : public base::Object {
public:
    /// A tap on a map object: the tap of a running cut-scene, or an offer to start.
    virtual void onObjectTouchEvent(iso::IsoObject& /*object*/) {}
    /// Every frame while this cut-scene is the map's running one.
    virtual void update(double /*elapsed*/) {}
};

}  // namespace units::unit0::exploration
