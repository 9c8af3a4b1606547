/*
 * Ties the class names found in scene files to factories for the shared dock classes. Each class
 * is entered under a package built from the unit number and then under its own shared name.
 */
#include "units/shared/storymaker/dock/DockClasses.h"

#include <string>
#include <string_view>

#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/PlacesTab.h"
#include "units/shared/storymaker/dock/StickersTab.h"
#include "velbric/core/NodeClass.h"

namespace units::shared::storymaker::dock {

namespace {

template <class T>
void add(const std::string& package, std::string_view name)
{
    // For unit 3 and "Dock" the key is "units.unit3.storymaker.dock::Dock"; every call of the
    // factory makes a new node.
    velbric::core::NodeClass::add(package + "::" + std::string(name),
                                  [] { return base::Ref<velbric::core::Node>(base::make<T>()); });
}

template <class T>
void addBoth(const std::string& package, std::string_view name)
{
    add<T>(package, name);
    // The shared name does not depend on the unit, so a second unit's registration finds it known
    // and skips it.
    if (!velbric::core::NodeClass::known(T::kClassName)) {
        velbric::core::NodeClass::add<T>();
    }
}

}  // namespace

void registerDockClasses(int unit)
{
    const std::string package = "units.unit" + std::to_string(unit) + ".storymaker.dock";
    addBoth<Dock>(package, "Dock");
    addBoth<Tab>(package, "Tab");
    addBoth<StickersTab>(package, "StickersTab");
    addBoth<PlacesTab>(package, "PlacesTab");
    addBoth<BackgroundsTab>(package, "BackgroundsTab");
    addBoth<MicTab>(package, "MicTab");
    addBoth<DrawTab>(package, "DrawTab");
}

}  // namespace units::shared::storymaker::dock
