#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/Ref.h"
#include "units/unit13/activity/ActivityData.h"
#include "units/unit13/activity/ActivityDataLayouts.h"
#include "velbric/display/Geometry.h"

namespace velbric::assets {
class TextureAtlas;
}  // namespace velbric::assets
namespace velbric::ui {
class AnimationNode;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit13::activity {

/// The dress-up's costumes and who wears what: the row of theme hats, the panel that slides down
/// with a theme's six loose pieces, the three friends with the states their sequences show, and
/// the three boxes. It moves and fills what the activity asks for and answers what fits whom; the
/// activity decides when. Owned by the activity, over nodes of its screen.
class Wardrobe {
public:
    /// The three friends, smallest first.
    enum class Friend { Bird, Mippo, Bommi };
    static constexpr std::array kFriends{Friend::Bird, Friend::Mippo, Friend::Bommi};

    /// One costume (clown, cowboy, firefighter, hero, policeman, as the hats stand in the row):
    /// the states it gives the friends' sequences (the same for
    /// all three), its announcement, and the two sounds a right piece brings in turn.
    struct Theme {
        std::int32_t shirt, headwear, full, pose;
        std::int32_t announcement;
        std::array<std::int32_t, 2> rightDrops;
    };
    using D = ActivityData;
    static constexpr std::array kThemes{
        Theme{D::SEQUENCE_MIPPO_STATE_CLOWN_SHIRT,
              D::SEQUENCE_MIPPO_STATE_CLOWN_HAT,
              D::SEQUENCE_MIPPO_STATE_CLOWN_FULL,
              D::SEQUENCE_MIPPO_STATE_CLOWN_ANIM,
              D::AUDIO_MVO_EX2_3,
              {D::AUDIO_SFX_EX5_CLOWNRIGHT1, D::AUDIO_SFX_EX5_CLOWNRIGHT2}},
        Theme{D::SEQUENCE_MIPPO_STATE_COWBOY_SHIRT,
              D::SEQUENCE_MIPPO_STATE_COWBOY_HAT,
              D::SEQUENCE_MIPPO_STATE_COWBOY_FULL,
              D::SEQUENCE_MIPPO_STATE_COWBOY_ANIM,
              D::AUDIO_MVO_EX2_5,
              {D::AUDIO_SFX_EX5_COWBOYRIGHT1, D::AUDIO_MVO_EX5_COWBOYRIGHT2}},
        Theme{D::SEQUENCE_MIPPO_STATE_FIREFIGHTER_SHIRT,
              D::SEQUENCE_MIPPO_STATE_FIREFIGHTER_HAT,
              D::SEQUENCE_MIPPO_STATE_FIREFIGHTER_FULL,
              D::SEQUENCE_MIPPO_STATE_FIREFIGHTER_ANIM,
              D::AUDIO_MVO_EX2_2,
              {D::AUDIO_SFX_EX5_FIRERIGHT1, D::AUDIO_SFX_EX5_FIRERIGHT2}},
        Theme{D::SEQUENCE_MIPPO_STATE_HERO_SHIRT,
              D::SEQUENCE_MIPPO_STATE_HERO_HAT,
              D::SEQUENCE_MIPPO_STATE_HERO_FULL,
              D::SEQUENCE_MIPPO_STATE_HERO_ANIM,
              D::AUDIO_MVO_EX2_1,
              {D::AUDIO_MVO_EX5_POW, D::AUDIO_MVO_EX5_ZAP}},
        Theme{D::SEQUENCE_MIPPO_STATE_POLICEMAN_SHIRT,
              D::SEQUENCE_MIPPO_STATE_POLICEMAN_HAT,
              D::SEQUENCE_MIPPO_STATE_POLICEMAN_FULL,
              D::SEQUENCE_MIPPO_STATE_POLICEMAN_ANIM,
              D::AUDIO_MVO_EX2_4,
              {D::AUDIO_SFX_EX5_POLICERIGHT1, D::AUDIO_SFX_EX5_POLICERIGHT2}},
    };
    static constexpr std::int32_t kMannequin = D::SEQUENCE_MIPPO_STATE_MANNEQUIN;

    // The moves, seconds, and the places, design units.
    static constexpr double kHatLift = 0.2;
    static constexpr double kHatDrop = 0.1;
    static constexpr float kHatLiftedY = -20;
    static constexpr double kPanelSlide = 0.5;
    static constexpr float kPanelClosedY = -250;
    static constexpr float kPanelClipTop = 130;
    static constexpr double kBoxSlide = 0.5;
    static constexpr double kBoxGap = 0.2;  ///< large, medium, small, this far apart
    static constexpr float kBoxesFrom = 300;
    /// A drop counts on a friend or a box within this many units of its picture.
    static constexpr int kDropReach = 10;

    Wardrobe(const base::Object& owner, ActivityData& data, activitydata_layouts::layout_S_main& main);

    /// Lays the screen out as the activity starts: the panel closed above its clip line, the
    /// region unseen, the friends mannequins, the duck and the boxes hidden.
    void setUp();

    /// The theme whose hat `hat` is, or -1 for a node that is no theme hat.
    [[nodiscard]] int themeOf(const velbric::core::Node& hat) const;
    [[nodiscard]] velbric::ui::AnimationNode& hatOf(int theme) const;
    /// The theme chosen, or -1; its states stay known after `close` for the packing.
    [[nodiscard]] int theme() const { return _hat ? _theme : -1; }
    [[nodiscard]] const Theme& states() const { return kThemes.at(static_cast<std::size_t>(_theme)); }
    [[nodiscard]] velbric::ui::AnimationNode* hat() const { return _hat; }
    [[nodiscard]] bool panelOpen() const;

    /// Puts the lit hat back in the row and empties the panel.
    void putBackHat();
    /// Lifts and lights `hat` (theme `theme`), lays its six pieces out in the panel, and opens the
    /// panel if it is closed; `ready` runs when the hat's lift, or the panel's slide, has ended.
    void choose(velbric::ui::AnimationNode& hat, int theme, velbric::core::Node& listener, std::function<void()> ready);
    /// Slides the panel away above its clip line.
    void closePanel();

    [[nodiscard]] velbric::ui::SequenceNode& friendNode(Friend who) const;
    [[nodiscard]] velbric::ui::AnimationNode& box(Friend who) const;
    [[nodiscard]] velbric::ui::AnimationNode& duck() const;
    /// The friend that `node` is, if it is one.
    [[nodiscard]] std::optional<Friend> friendOf(const velbric::core::Node& node) const;
    /// Whether `piece` (a piece of the panel or a copy of one) is one of `who`'s.
    [[nodiscard]] bool owns(Friend who, const velbric::ui::SequenceNode& piece) const;
    /// Whether `piece` is a top rather than a hat.
    [[nodiscard]] bool isTop(const velbric::ui::SequenceNode& piece) const;
    [[nodiscard]] bool isPiece(const velbric::core::Node& node) const;
    [[nodiscard]] std::int32_t stateOf(Friend who) const;
    /// Shows `state` on `who`, its pictures loaded first where they are not.
    void show(Friend who, std::int32_t state, std::int32_t loops);
    /// The atlases of the three friends' poses in `theme`'s costume: each costume's poses lie
    /// apart from the rest.
    [[nodiscard]] std::vector<velbric::assets::TextureAtlas*> posesOf(int theme) const;
    /// Lets the other costumes' poses go and reads `theme`'s on the workers, for when the first
    /// friend is dressed.
    void readPosesOf(int theme);
    /// Every friend shows one of `states`.
    template <class... S>
    [[nodiscard]] bool all(S... states) const
    {
        for (Friend who : kFriends) {
            const std::int32_t s = stateOf(who);
            if (((s != states) && ...)) {
                return false;
            }
        }
        return true;
    }

    /// A fresh top or hat of `who` showing the theme chosen.
    [[nodiscard]] base::Ref<velbric::ui::SequenceNode> piece(Friend who, bool top) const;
    /// The friend under the point (scene units), in the order Mippo, Bommi, the bird; none.
    [[nodiscard]] velbric::core::Node* friendAt(velbric::display::Point at) const;
    /// The box under the point, in the order small, medium, large; none.
    [[nodiscard]] velbric::core::Node* boxAt(velbric::display::Point at) const;
    /// The friend whose box `box` is.
    [[nodiscard]] Friend ownerOf(const velbric::core::Node& box) const;

    /// Shows the boxes and slides them in from the right: large, medium, small.
    void bringBoxes();
    void hideBoxes();
    [[nodiscard]] bool boxesShown() const;

    [[nodiscard]] activitydata_layouts::layout_S_main& main() const { return _main; }

private:
    void layOut();
    /// Moves `node` to `y` over `seconds` on its own animator, smoothly; `done` at the end.
    void slideY(velbric::core::Node& node, float y, double seconds, std::function<void()> done = {});

    const base::Object& _owner;
    ActivityData& _data;
    activitydata_layouts::layout_S_main& _main;
    velbric::ui::AnimationNode* _hat = nullptr;
    int _theme = 0;
    std::array<float, 3> _boxX{};
};

}  // namespace units::unit13::activity
