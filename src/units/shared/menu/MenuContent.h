#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/menu/Activity.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Asset.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/Font.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/assets/VideoTexture.h"
#include "velbric/core/Node.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/Button.h"

namespace units::shared::menu {

/// A button of the main side that opens a scene: its tag, its line (none for a button that says
/// nothing) and its scene's maker (none while the activity is not built).
struct ActivityButton {
    std::string tag;
    base::Ref<velbric::assets::Audio> line;
    SceneMaker make = nullptr;
};

/// What the shared menu takes of a unit's two sets of bindings, read through their typed
/// accessors by the unit's `UnitMenu` when the menu goes on stage. Shared objects stay owned by
/// the bindings; the makers hand out fresh copies. Absent entries are empty.
struct MenuContent {
    // Sounds.
    base::Ref<velbric::assets::Audio> music;
    base::Ref<velbric::assets::Audio> introLine;
    base::Ref<velbric::assets::Audio> grownupsLine;
    base::Ref<velbric::assets::Audio> languageLine;
    base::Ref<velbric::assets::Audio> creditsLine;
    base::Ref<velbric::assets::Audio> linkLine;
    base::Ref<velbric::assets::Audio> homeGuideLine;
    base::Ref<velbric::assets::Audio> schoolGuideLine;  ///< the teacher or classroom guide's
    base::Ref<velbric::assets::Audio> fourthLine;       ///< the jingle's or the placeholder's
    base::Ref<velbric::assets::Audio> eraseQuestion;
    base::Ref<velbric::assets::Audio> eraseConfirmation;

    base::Ref<velbric::assets::VideoTexture> intro;
    std::vector<base::Ref<velbric::assets::VideoTexture>> idleVideos;

    // Documents and the terms label's font.
    base::Ref<velbric::assets::Asset> privacyFile;
    base::Ref<velbric::assets::Asset> termsFile;
    base::Ref<velbric::assets::Asset> homeGuideFile;
    base::Ref<velbric::assets::Asset> schoolGuideFile;
    base::Ref<velbric::assets::Font> termsFont;

    // Tags that differ in name between the units' files.
    std::string linkTag;
    std::string homeGuideTag;
    std::string schoolGuideTag;

    std::vector<ActivityButton> activities;

    // The pages of the parental gate and of the credits: full-screen, seldom seen, and so loaded
    // only while shown.
    base::Ref<velbric::assets::TextureAtlas> parentalAtlas;
    base::Ref<velbric::assets::TextureAtlas> creditsAtlas;

    // Fresh copies.
    std::function<base::Ref<velbric::core::NodeGroup>()> menuLayout;
    std::function<base::Ref<velbric::core::NodeGroup>()> parentalLayout;
    std::function<base::Ref<velbric::assets::Animation>()> credits;
    /// The privacy button's English and Spanish pictures, normal and pressed (units whose
    /// privacy button follows the locale).
    std::function<base::Ref<velbric::assets::Animation>()> privacyEn, privacyEnTapped, privacyEs, privacyEsTapped;
    /// The kit's back control (a layout holding the button, or the button) and its back button.
    std::function<base::Ref<velbric::core::Node>()> backControl;
    std::function<base::Ref<velbric::ui::Button>()> backButton;
};

}  // namespace units::shared::menu
