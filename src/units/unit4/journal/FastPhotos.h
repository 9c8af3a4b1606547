#pragma once

#include <cstdint>
#include <vector>

#include "base/Ref.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/Delays.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/display/Geometry.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class Animation;
class VideoTexture;
}  // namespace velbric::assets
namespace velbric::ui {
class AnimationNode;
class Button;
class ImageNode;
class TextureNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// Fast photos with Okki: the game names four different feelings one after another, Mippo shows
/// each as a pose, the child makes the same face into the front camera and Okki takes a snapshot
/// into a film strip. After the fourth shot the four strips lie across the screen; a tap on one
/// says its feeling in both languages, a tap on Okki plays another series and the bad-photo
/// button goes back to the start. Nothing is stored: the snapshots live as long as their series.
/// Without a camera each snapshot is the friendly blank picture and the game goes on. Made by
/// the index with the journal's content, which it hands back.
class FastPhotos : public units::unit4::KidoraScene,
                   public velbric::ui::ActionListener,
                   public velbric::assets::VideoListener {
    VELBRIC_NODE(FastPhotos, "units.unit4.journal::FastPhotos")
public:
    enum class State : std::uint8_t { Introduction, Positioning, TakePhotos, ShowPhotos };

    static constexpr int kShots = 4;
    /// The strips of a series as they lie after the fourth shot.
    static constexpr float kStripX = 24;
    static constexpr float kStripStep = 254;
    static constexpr float kStripY = 74;
    static constexpr float kStripScale = 0.66F;
    /// The live picture (mirrored) and each snapshot, pixels and units.
    static constexpr int kShotWidth = 256;
    static constexpr int kShotHeight = 194;
    static constexpr float kPreviewX = 716;  // its left edge
    static constexpr float kPreviewY = 436;
    /// The big film frame while shooting: its top left, with the snapshot's window at
    /// (kShotInFrameX, kShotInFrameY) inside it, right over the live picture.
    static constexpr float kFrameX = 686;
    static constexpr float kFrameY = 73;
    static constexpr float kShotInFrameX = 30;
    static constexpr float kShotInFrameY = 363;
    /// Mippo's pose, standing in the frame's upper window.
    static constexpr float kPoseX = 844;
    static constexpr float kPoseY = 405;  // his feet
    /// Okki's film, its top left and size.
    static constexpr float kOkkiX = 28;
    static constexpr float kOkkiY = 360;
    static constexpr float kOkkiWidth = 458;
    static constexpr float kOkkiHeight = 386;
    /// Okki looking at the photos.
    static constexpr float kLookingX = 350;
    static constexpr float kLookingY = 720;  // his feet
    /// Seconds after a feeling's word before its shot, and between a shot and the next word.
    static constexpr double kAfterWord = 1;
    static constexpr double kBetweenShots = 2;
    static constexpr double kShutterAfter = 0.3;

    /// An empty copy, as the node classes make one; never shown.
    FastPhotos();
    explicit FastPhotos(base::Ref<JournalExtendedData> data);

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;

    // What the game stands at, for its tests.
    [[nodiscard]] State state() const noexcept { return _state; }
    /// The feelings of the current series, in shooting order.
    [[nodiscard]] const std::vector<Feeling*>& series() const noexcept { return _series; }
    /// The strips of the current series, in shooting order.
    [[nodiscard]] const std::vector<base::Ref<velbric::core::NodeGroup>>& strips() const noexcept { return _strips; }
    [[nodiscard]] velbric::ui::Button& index() const { return *_index; }
    [[nodiscard]] velbric::ui::Button& badPhoto() const { return *_badPhoto; }
    [[nodiscard]] velbric::ui::AnimationNode& looking() const { return *_looking; }
    [[nodiscard]] velbric::ui::AnimationNode& mippo() const { return *_mippo; }
    [[nodiscard]] velbric::ui::WebcamNode* preview() const { return _camera.preview(); }
    [[nodiscard]] const base::Ref<JournalExtendedData>& data() const noexcept { return _data; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] bool hinting() const;
    [[nodiscard]] bool guiding() const;
    /// Where a tap lands on Okki's film.
    [[nodiscard]] static velbric::display::Point okkiCentre()
    {
        return {kOkkiX + kOkkiWidth / 2, kOkkiY + kOkkiHeight / 2};
    }

protected:
    void onAddedToStage() override;
    void onDispose() override;

private:
    void build();
    void setState(State state);
    void clearSeries();
    void nextFeeling();
    void takePhoto();
    void showPhotos();
    /// The idle hints of the state, first cycle (7 s, 10 s) then the later one (30 s, 30 s) for ever.
    void startLadder(bool later = false);
    void stopLadder();
    void positioningHelp();
    void showPhotosHelp();
    [[nodiscard]] base::Ref<velbric::assets::Animation> pose(const Feeling& feeling) const;
    [[nodiscard]] bool onOkki(velbric::display::Point at) const;

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;  // What this screen draws of the journal's atlases.
    State _state = State::Introduction;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::Button> _index;
    base::Ref<velbric::ui::Button> _badPhoto;
    base::Ref<velbric::core::NodeGroup> _okkiContainer;
    base::Ref<velbric::ui::TextureNode> _okki;
    base::Ref<velbric::assets::VideoTexture> _video;
    base::Ref<velbric::ui::AnimationNode> _looking;
    base::Ref<velbric::ui::AnimationNode> _mippo;
    base::Ref<velbric::ui::AnimationNode> _filmstrip;
    base::Ref<velbric::ui::ImageNode> _flash;
    std::vector<base::Ref<velbric::core::NodeGroup>> _strips;
    std::vector<Feeling*> _series;
    bool _fromShowPhotos = false;
    bool _ladderStopped = false;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _timeout;
    shared::CameraCountdown _camera{this};
    shared::game::Delays _delays{*this};
};

}  // namespace units::unit4::journal
