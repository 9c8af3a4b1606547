#pragma once

#include <cstddef>
#include <string>

#include "base/Ref.h"
#include "units/unit9/activity/shapestickers/Solids.h"
#include "units/unit9/common/Kit.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"

namespace velbric::ui {
class AnimationNode;
}

namespace units::unit9::activity::shapestickers {

class ShapeStickers;

/// The solid that the child covers with stickers, one class for the four (its row of `kSolids`
/// says what differs). It stands large in a three-quarter view, over it a patterned picture of
/// each face for each kind, a glow round the face to cover next and a shine round the whole. It
/// judges a dropped sticker: the flat sticker of the glowing face covers it in the chosen kind,
/// any other is wrong. Covered whole, it shines and wiggles, then hands the end to the scene. Its
/// help carries a faint copy of the right sticker from the tray to the glowing face and back.
/// A copy of the node of the scene's shapes that carries the solid's tag; owned by the screen.
class Shape : public velbric::core::NodeGroup {
    VELBRIC_NODE(Shape, "units.unit9.activity.shapestickers::Shape")
public:
    /// Seconds: a face's sticker pops on; the help's glide each way and its rest on the face; the
    /// shine and wiggle of a covered solid before its end.
    static constexpr double kCover = 0.25;
    static constexpr double kHelpGlide = 1;
    static constexpr double kHelpRest = 0.5;
    static constexpr double kShowOff = 3;
    static constexpr float kGhostAlpha = 0.6f;

    Shape() = default;

    void init(ShapeStickers& scene, base::Ref<common::CommonLayout> layout);
    /// Judges a sticker dropped on the solid; its tag is its flat shape's name. Tells the scene.
    void chekSticker(const velbric::core::Node& sticker);
    /// The kind of stickers from now on; the faces already covered keep theirs.
    void selectCube(const std::string& kind, int face = 0);
    /// The position in the covering order of the face to cover next; the face count once covered.
    [[nodiscard]] unsigned getNextFace() const { return static_cast<unsigned>(_covered); }
    void helpButton();
    void showComplete();
    /// Uncovers every face; the first glows again.
    void reset();
    void stopTutorial();

    [[nodiscard]] const SolidStickers& solid() const { return *_solid; }
    [[nodiscard]] bool complete() const { return _covered >= _solid->faceCount; }
    [[nodiscard]] const std::string& kind() const { return _kind; }
    /// The solid's picture, on which stickers are dropped.
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& picture() const { return _picture; }
    /// The picture of face `face` (in the covering order) in `kind`, and its glow.
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> facePicture(std::size_t face, const std::string& kind) const;
    [[nodiscard]] base::Ref<velbric::ui::AnimationNode> glow(std::size_t face) const;
    /// The middle of a face, in the coordinates of `space`.
    [[nodiscard]] velbric::display::Point faceCentre(std::size_t face, const velbric::core::Node& space) const;
    [[nodiscard]] const base::Ref<velbric::ui::AnimationNode>& ghost() const { return _ghost; }

protected:
    void onDispose() override;

private:
    void showGlow();
    void endHelp();

    base::Weak<ShapeStickers> _scene;
    base::Ref<common::CommonLayout> _layout;
    const SolidStickers* _solid = &kSolids[0];
    base::Ref<velbric::ui::AnimationNode> _picture;
    base::Ref<velbric::ui::AnimationNode> _shine;
    base::Ref<velbric::ui::AnimationNode> _ghost;
    std::string _kind;
    std::size_t _covered = 0;
};

}  // namespace units::unit9::activity::shapestickers
