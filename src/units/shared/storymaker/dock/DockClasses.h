#pragma once

namespace units::shared::storymaker::dock {

/// Registers the dock's node classes under the names that unit `unit`'s story maker scene file
/// gives them ("units.unit<N>.storymaker.dock::Dock", "...::StickersTab", "...::PlacesTab",
/// "...::BackgroundsTab", "...::MicTab", "...::DrawTab"): every unit's file names its own, and all
/// make the one shared class. Also registers the shared names. Safe to call again.
void registerDockClasses(int unit);

}  // namespace units::shared::storymaker::dock
