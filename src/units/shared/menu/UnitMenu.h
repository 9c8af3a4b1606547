/*
 * Builds a unit's menu from its `Unit` type, so that the shared `Menu` needs no knowledge of the
 * unit's bindings. The constructor hands over the row, the menu data and a maker for the common
 * kit; `fillContent` then translates the bindings into the uniform `MenuContent`. The function
 * templates at the end wrap the same `Unit` in plain function pointers, which `shell` gathers for
 * the launcher.
 */
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "kidora/UnitShell.h"
#include "units/shared/menu/Activity.h"
#include "units/shared/menu/Menu.h"
#include "units/shared/menu/UnitBase.h"
#include "velbric/assets/VideoTexture.h"

namespace units::shared::menu {

/// The menu of one unit: the shared `Menu` with the unit's row, bindings, common kit and
/// activity makers. `Unit` (src/units/unit<N>/Unit.h, on `UnitBase`) names the unit's `MenuData`
/// and `CommonData` and gives `kMenu` (its row) and `kActivities` (its makers); the menu's class
/// name follows from the unit's number. Each unit's `menu::Menu` is this class; its activities return to it with
/// `Menu()`, the catalogue opens it with `Menu(true)`.
template <class Unit>
class UnitMenu : public Menu {
    // The name is fixed at compile time: unit 7 gives "units.unit7.menu::Menu", unless `Unit`
    // declares its own `kMenuClass`.
    VELBRIC_NODE(UnitMenu, menuClassOf<Unit>())
public:
    using Data = typename Unit::MenuData;
    using Common = typename Unit::CommonData;

    /// Reads the unit's menu file, then its common file; throws when either cannot be read.
    explicit UnitMenu(bool intro = false) : Menu(Unit::kMenu, intro, base::make<Data>(), &makeCommon) {}

    [[nodiscard]] Data& data() const { return *sceneData<Data>(); }
    // The cast is unchecked. It holds because the constructor gives `Menu` the function
    // `makeCommon`, which makes exactly a `Common`.
    [[nodiscard]] Common& commonData() const { return static_cast<Common&>(commonKit()); }

protected:
    // Units name their bindings differently, so each `requires` asks at compile time whether a
    // binding exists, and the branch not taken is never compiled. Take care when renaming a
    // binding: a test that no longer matches raises no error itself, but moves on to the next
    // branch or, where there is none, leaves the field at its default.
    void fillContent(MenuContent& c) override
    {
        const Data& d = data();
        const Common& k = commonData();
        c.music = d.audio_music_mainmenu();
        c.introLine = d.audio_vo_mm_intro_full();
        c.creditsLine = d.audio_vo_mm_button_credits();
        c.linkLine = d.audio_vo_mm_button_webportal();
        c.homeGuideLine = d.audio_vo_mm_button_homeguide();
        if constexpr (requires { d.audio_vo_mm_button_grownup(); }) {
            c.grownupsLine = d.audio_vo_mm_button_grownup();
        } else {
            c.grownupsLine = d.audio_vo_mm_button_options();
        }
        if constexpr (requires { d.audio_vo_mm_button_language(); }) {
            c.languageLine = d.audio_vo_mm_button_language();
        }
        // The teacher guide's file decides for all four fields. A unit that has it must also have
        // the other three bindings of this branch, or the build fails; the same goes for the
        // classroom names below.
        if constexpr (requires { d.file_teacher_guide_pdf(); }) {
            c.homeGuideTag = d.tag_home();
            c.schoolGuideTag = d.tag_teacher();
            c.schoolGuideLine = d.audio_vo_mm_button_teacherguide();
            c.schoolGuideFile = d.file_teacher_guide_pdf();
        } else {
            c.homeGuideTag = d.tag_homeguide();
            c.schoolGuideTag = d.tag_classroomguide();
            c.schoolGuideLine = d.audio_vo_mm_button_classroomguide();
            c.schoolGuideFile = d.file_classroom_guide_pdf();
        }
        if constexpr (requires { d.tag_link(); }) {
            c.linkTag = d.tag_link();
        } else {
            c.linkTag = d.tag_webportal();
        }
        // If a unit has both lines, the extra one wins over the song. With neither, `fourthLine`
        // stays as it was.
        if constexpr (requires { d.audio_vo_mm_button_extra(); }) {
            c.fourthLine = d.audio_vo_mm_button_extra();
        } else if constexpr (requires { d.audio_vo_mm_button_song(); }) {
            c.fourthLine = d.audio_vo_mm_button_song();
        }
        if constexpr (requires { d.audio_vo_mm_eraseconfirmation(); }) {
            c.eraseConfirmation = d.audio_vo_mm_eraseconfirmation();
        }
        if constexpr (requires { d.audio_vo_mm_erasenotebookpages(); }) {
            c.eraseQuestion = d.audio_vo_mm_erasenotebookpages();
        } else if constexpr (requires { d.audio_vo_mm2_erasepages(); }) {
            c.eraseQuestion = d.audio_vo_mm2_erasepages();
        }
        c.intro = d.video_intro();
        // The tag may also cover assets of another type; the cast gives null for those and they
        // are left out.
        for (const auto& video : d.getVideosByTag(d.tag_video_idle())) {
            if (auto texture = base::cast<velbric::assets::VideoTexture>(video)) {
                c.idleVideos.push_back(texture);
            }
        }
        c.privacyFile = d.file_privacy_policy_pdf();
        c.termsFile = d.file_terms_of_use_pdf();
        c.homeGuideFile = d.file_home_guide_pdf();
        c.termsFont = d.font_terms();
        // `button.line` is a pointer to a member function of the bindings, called here on `d`; a
        // button without one gets a null voice line. `make` is passed on even when null, so
        // whoever opens an activity has to test it.
        forEachActivity<Data>(Unit::kActivities, [&](const auto& button, SceneMaker make) {
            c.activities.push_back(
                {std::string(button.tag), button.line != nullptr ? (d.*button.line)() : nullptr, make});
        });
        c.parentalAtlas = d.atlas_parental();
        c.creditsAtlas = d.atlas_credits();
        // These makers run later, and each call asks the bindings again. They hold the menu data,
        // and further down the common kit, by reference, so neither may be released while
        // `MenuContent` can still be used.
        c.menuLayout = [&d] { return base::Ref<velbric::core::NodeGroup>(d.layout_menu()); };
        c.parentalLayout = [&d] { return base::Ref<velbric::core::NodeGroup>(d.layout_parental()); };
        c.credits = [&d] { return base::Ref<velbric::assets::Animation>(d.animation_credits()); };
        // The Spanish picture decides for all four makers, the English ones included. Without it
        // they stay empty, which `MenuSettings::followLocale` takes as the sign to leave the
        // button alone.
        if constexpr (requires { d.animation_btn_privacy_policy_spn(); }) {
            c.privacyEn = [&d] { return base::Ref<velbric::assets::Animation>(d.animation_btn_privacy_policy()); };
            c.privacyEnTapped = [&d] {
                return base::Ref<velbric::assets::Animation>(d.animation_btn_privacy_policy_tapped());
            };
            c.privacyEs = [&d] { return base::Ref<velbric::assets::Animation>(d.animation_btn_privacy_policy_spn()); };
            c.privacyEsTapped = [&d] {
                return base::Ref<velbric::assets::Animation>(d.animation_btn_privacy_policy_spn_tapped());
            };
        }
        c.backButton = [&k] { return base::Ref<velbric::ui::Button>(k.reference_back()); };
        // Two conditions lead to the layout: the common kit has `layout_back`, tested at compile
        // time, and the row asks for it, tested when called. A row that asks for it in a unit
        // without that binding gets the plain back button.
        c.backControl = [&k]() -> base::Ref<velbric::core::Node> {
            if constexpr (requires { k.layout_back(); }) {
                if (Unit::kMenu.back == BackControl::Layout) {
                    return base::Ref<velbric::core::Node>(k.layout_back());
                }
            }
            return base::Ref<velbric::core::Node>(k.reference_back());
        };
    }

private:
    // Given to `Menu` as a function, so that the base class can make the kit without knowing its
    // type.
    static base::Ref<velbric::core::SceneData> makeCommon() { return base::make<Common>(); }
};

/// The unit's row for the launcher: its number, its menu, and the scenes its buttons open.
template <class Unit>
base::Ref<velbric::core::Scene> openMenu(bool intro)
{
    return base::make<UnitMenu<Unit>>(intro);
}

// Returns null when no maker is found for `tag`, so the caller must test the result before showing
// it.
template <class Unit>
base::Ref<velbric::core::Scene> openActivity(std::string_view tag)
{
    SceneMaker make = findActivity<typename Unit::MenuData>(Unit::kActivities, tag);
    return make != nullptr ? base::Ref<velbric::core::Scene>(make()) : nullptr;
}

// Lists only the tags that have a maker, which are the ones `openActivity` can open. The result
// holds views and copies no text, so the tags must outlive it.
template <class Unit>
std::vector<std::string_view> builtActivities()
{
    std::vector<std::string_view> tags;
    using Data = typename Unit::MenuData;
    forEachActivity<Data>(Unit::kActivities, [&](const auto& button, SceneMaker make) {
        if (make != nullptr) {
            tags.push_back(button.tag);
        }
    });
    return tags;
}

// Only addresses are stored here; no menu or activity is made until one of the pointers is called.
template <class Unit>
constexpr kidora::UnitShell shell()
{
    return kidora::UnitShell{.number = Unit::kMenu.unit,
                             .menu = &openMenu<Unit>,
                             .activity = &openActivity<Unit>,
                             .activities = &builtActivities<Unit>};
}

}  // namespace units::shared::menu
