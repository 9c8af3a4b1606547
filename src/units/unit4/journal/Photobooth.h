#pragma once

#include <cstdint>

#include "base/Ref.h"
#include "units/shared/CameraCountdown.h"
#include "units/shared/game/Delays.h"
#include "units/unit4/KidoraScene.h"
#include "units/unit4/common/Kit.h"
#include "units/unit4/journal/JournalExtendedData.h"
#include "units/unit4/journal/ScreenPictures.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::assets {
class VideoTexture;
}
namespace velbric::display {
class BitmapData;
}
namespace velbric::ui {
class AnimationNode;
class Button;
class ImageNode;
class Label;
class SequenceNode;
class TextureNode;
class WebcamNode;
}  // namespace velbric::ui

namespace units::unit4::journal {

/// The photo booth, where the child makes the photo of a new page. On the left Mippo acts the
/// feeling in his film and is photographed with a white flash; the caption says the feeling's
/// name in both languages; Bommi holds the camera. Then the live picture of the front camera
/// shows in its frame; a tap on Bommi (or a wait) counts 3-2-1 and takes a snapshot in place of
/// the live picture. The checkmark keeps it for the page and opens the page editor, Bommi takes
/// another, and the turn button swaps to the other camera. Without a camera the snapshot is a
/// friendly blank picture and the booth goes on. The first visit of a run is guided all the way;
/// later ones guide the start and then leave the child free, with idle hints. Made by the index
/// with the journal's content, which it hands on.
class Photobooth : public units::unit4::KidoraScene,
                   public velbric::ui::ActionListener,
                   public velbric::assets::SequenceListener,
                   public velbric::assets::VideoListener {
    VELBRIC_NODE(Photobooth, "units.unit4.journal::Photobooth")
public:
    /// What the booth is doing; `Skipping` while the skip hint plays.
    enum class State : std::int8_t {
        Skipping = -1,
        Opening = 1,       // the opening line
        FirstActs = 21,    // first visit: Mippo acts and is photographed
        FirstNames = 23,   // the name in both languages while Bommi comes in
        FirstTurn = 24,    // your-turn line, the camera shows
        FirstYouAre = 25,  // the you-are line
        FirstWait = 26,    // waiting for a tap on Bommi
        FirstShoot = 27,   // countdown and shot
        FirstKeep = 29,    // snapshot shown, guided keep
        HelpShoot = 41,    // help while no picture waits
        HelpKeep = 42,     // help while a picture waits
        LaterActs = 51,    // later visits: Mippo acts and is photographed
        LaterIntro = 53,   // Bommi comes in
        LaterYouAre = 54,  // the camera shows, the you-are line
        LaterWait = 55,    // waiting for a tap on Bommi
        LaterShoot = 61,   // countdown and shot
        LaterShown = 63,   // snapshot shown
        Free = 70,
        HintShoot = 71,  // idle hint: take a picture, or go back
        HintKeep = 72,   // idle hint: keep the picture, or go back
    };
    /// Bommi's states, in the order of his sequence.
    enum BommiState : std::int32_t {
        kIntro = 0,
        kFrontIdle = 1,
        kFrontReady = 2,
        kFrontShot = 3,
        kTurnBack = 4,
        kBackIdle = 5,
        kBackReady = 6,
        kBackShot = 7,
        kTurnFront = 8,
        kAttention = 9,
    };

    static constexpr float kPreviewX = 762;  // the live picture's top centre
    static constexpr float kPreviewY = 107;
    static constexpr float kPreviewScale = 0.91F;
    static constexpr int kShotWidth = 480;
    static constexpr int kShotHeight = 360;
    static constexpr float kFilmX = 32;
    static constexpr float kFilmY = 80;
    static constexpr int kFilmWidth = 458;
    static constexpr int kFilmHeight = 385;
    static constexpr double kFirstIdle = 7;
    static constexpr double kLaterIdle = 30;
    static constexpr double kWaitForTap = 10;

    /// An empty copy, as the node classes make one; never shown.
    Photobooth();
    /// `fromIndex`: a new page, whose stickers and drawing start empty.
    Photobooth(base::Ref<JournalExtendedData> data, Feeling& feeling, bool fromIndex);

    void update(double seconds) override;
    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;
    void onActivated() override;

    // What the booth stands at, for its tests.
    [[nodiscard]] State state() const noexcept { return _state; }
    [[nodiscard]] Feeling& feeling() const noexcept { return *_feeling; }
    [[nodiscard]] velbric::ui::SequenceNode& bommi() const { return *_bommi; }
    [[nodiscard]] bool bommiFront() const noexcept { return _bommiFront; }
    [[nodiscard]] velbric::ui::TextureNode& mippo() const { return *_mippo; }
    [[nodiscard]] velbric::assets::VideoTexture& film() const { return *_video; }
    [[nodiscard]] velbric::ui::AnimationNode& countdown() const { return *_countdown; }
    [[nodiscard]] velbric::ui::Button& checkmark() const { return *_checkmark; }
    [[nodiscard]] velbric::ui::Button& reverse() const { return *_reverse; }
    [[nodiscard]] velbric::ui::Button& index() const { return *_index; }
    [[nodiscard]] velbric::ui::TextureNode& photo() const { return *_photo; }
    [[nodiscard]] velbric::ui::Label& caption() const { return *_caption; }
    [[nodiscard]] velbric::ui::WebcamNode* preview() const { return _camera.preview(); }
    [[nodiscard]] const base::Ref<velbric::display::BitmapData>& snapshot() const noexcept { return _snapshot; }
    [[nodiscard]] common::CommonLayout& commonLayout() const { return *_commonLayout; }
    [[nodiscard]] const base::Ref<JournalExtendedData>& data() const noexcept { return _data; }
    /// Visits of the booth in this run that reached the opening line.
    [[nodiscard]] static unsigned visits();

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    void build();
    void setState(State state);
    void onTimeout();
    void keep();
    void turnCamera();
    void skipTutorial();
    void takeSnapshot();
    void startCountdown(State next);
    void prepareShot();
    void showCamera(bool withReverse);
    /// A tap on Mippo: the countdown ends, the booth is free, and his film's friend says the name.
    void touchMippo();
    void sayNameAgain();
    void cancelNameAgain();
    void setBommi(std::int32_t state, std::int32_t loops = 0);
    void bommiIdle();
    void bommiReady();
    [[nodiscard]] bool bommiIn(std::int32_t state) const;
    [[nodiscard]] double actingLength() const;
    void setSceneTouchable(bool touchable);

    base::Ref<JournalExtendedData> _data;
    ScreenPictures _pictures;  // What this screen draws of the journal's atlases.
    Feeling* _feeling = nullptr;
    bool _fromIndex = false;
    State _state = State::Opening;
    bool _bommiFront = true;
    bool _shotThisVisit = false;
    double _idleWait = kFirstIdle;
    base::Ref<common::CommonLayout> _commonLayout;
    base::Ref<velbric::core::NodeGroup> _main;
    base::Ref<velbric::core::NodeGroup> _layout;
    base::Ref<velbric::ui::Button> _index;
    base::Ref<velbric::core::NodeGroup> _mippoContainer;
    base::Ref<velbric::ui::TextureNode> _mippo;
    base::Ref<velbric::ui::ImageNode> _mippoFlash;
    base::Ref<velbric::ui::ImageNode> _flash;
    base::Ref<velbric::ui::SequenceNode> _bommi;
    base::Ref<velbric::core::Node> _photoframe;
    base::Ref<velbric::ui::Button> _reverse;
    base::Ref<velbric::ui::Button> _checkmark;
    base::Ref<velbric::ui::AnimationNode> _countdown;
    base::Ref<velbric::ui::Label> _caption;
    base::Ref<velbric::ui::TextureNode> _photo;
    base::Ref<velbric::display::BitmapData> _snapshot;
    base::Ref<velbric::assets::VideoTexture> _video;
    base::Ref<common::Script> _tutorial;
    base::Ref<common::Script> _timeout;
    base::Ref<common::Script> _changeText;  // Mippo's name said again at a tap on him
    shared::CameraCountdown _camera{this};
    shared::game::Delays _delays{*this};
    shared::game::Delays::Id _turnDone = 0;
    shared::game::Delays::Id _backInFront = 0;
};

}  // namespace units::unit4::journal
