#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Ref.h"
#include "units/unit3/KidoraScene.h"
#include "units/unit3/colorremote/ColorRemoteData.h"
#include "units/unit3/common/Color.h"
#include "velbric/animator/AnimatorGroup.h"
#include "velbric/assets/AnimationListener.h"
#include "velbric/assets/SequenceListener.h"
#include "velbric/core/NodeGroup.h"
#include "velbric/ui/ActionListener.h"

namespace velbric::ui {
class AnimationNode;
class Button;
class ButtonGroup;
class SequenceNode;
}  // namespace velbric::ui

namespace units::unit3::colorremote {

class RemoteLesson;

/// Unit 3's colour remote. Mippo pulls out a remote of twelve colour buttons and three tones
/// (light, dark, neon); a tap on Mippo, Okki or the remote's ball puts it away and Mippo zaps Okki
/// into the chosen shade, and Okki reacts. A tap on Drakko zaps Okki back to red. The scene is one
/// state machine (`setState`, `nextState`); its lesson, help and idle hints are `RemoteLesson`'s,
/// which drives it through the same calls.
class ColorRemote : public KidoraScene,
                    public velbric::ui::ActionListener,
                    public velbric::assets::AnimationListener,
                    public velbric::assets::SequenceListener {
    VELBRIC_NODE(ColorRemote, "units.unit3.colorremote::ColorRemote")
public:
    static constexpr int STATE_IDLE = 0;
    static constexpr int STATE_IDLE_REMOTE = 1;
    static constexpr int STATE_SHOW_REMOTE = 2;
    static constexpr int STATE_HIDE_REMOTE = 3;
    static constexpr int STATE_MIPPO_USE_REMOTE = 4;
    static constexpr int STATE_DRAKKO_USE_REMOTE = 5;
    static constexpr int STATE_OKKI_MIPPOCHC_REACTION = 6;
    static constexpr int STATE_OKKI_MIPPOCHC_REACTION_HAPPY = 7;
    static constexpr int STATE_OKKI_DRAKKOCHC_REACTION = 8;

    /// The remote's colours in button order, and the position in the scene's sound table of each
    /// one's name in each tone (-1: that tone does not exist).
    static const std::array<const common::Color*, 12> COLORS;
    static constexpr std::array<int, 12> AUDIOS_COLOR_REGULAR{2, 49, 45, 42, 44, 18, 47, 17, 43, 3, 46, 19};
    static constexpr std::array<int, 12> AUDIOS_COLOR_LIGHT{20, 32, 29, 26, 28, 24, 31, 23, 27, 21, 30, 25};
    static constexpr std::array<int, 12> AUDIOS_COLOR_DARK{4, 16, 13, 10, 12, 8, 15, 7, 11, 5, 14, 9};
    static constexpr std::array<int, 12> AUDIOS_COLOR_NEON{33, 41, 39, 36, 38, 35, 40, -1, 37, -1, -1, -1};
    static constexpr std::array<int, 4> OKKI_MIPPOCHC_REACTION_STATES{4, 5, 6, 7};
    static constexpr std::array<int, 4> OKKI_DRAKKOCHC_REACTION_STATES_LAUGH{13, 14, 15, 16};
    static constexpr std::array<int, 4> OKKI_DRAKKOCHC_REACTION_STATES_ANGRY{9, 10, 11, 12};

    ColorRemote();
    ~ColorRemote() override;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAnimationEvent(const velbric::assets::AnimationEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void update(double seconds) override;
    /// In a lesson the Back key skips it (home is hidden there); in free play it presses home.
    void onBack() override;

    /// Brightens each channel by 64, held at 255: the glow of a shade in the neon look.
    [[nodiscard]] static std::uint32_t getNeonGlowColor(std::uint32_t color);

    // What the scene stands at, for its tests.
    [[nodiscard]] int state() const { return _state; }
    [[nodiscard]] std::uint32_t color() const { return _color; }
    [[nodiscard]] int colorIndex() const { return _colorIndex; }
    [[nodiscard]] std::uint32_t okkiColor() const;
    [[nodiscard]] bool okkiNeonLook() const;
    [[nodiscard]] bool remoteOut() const;
    [[nodiscard]] bool built() const { return _okki != nullptr; }
    [[nodiscard]] RemoteLesson& lesson() const { return *_lesson; }
    [[nodiscard]] velbric::ui::Button* colorButton(int index) const;
    [[nodiscard]] velbric::core::NodeGroup* colorHolder(int index) const;

protected:
    void beforeLoading() override;  // The tune starts under the loading screen.
    void onLoaded() override;
    void onFadedIn() override;
    void beforeLeaving() override;
    void onDispose() override;

private:
    friend class RemoteLesson;

    enum class Tone { Regular, Light, Dark, Neon };

    void setState(int state, int next = -1);
    void setOkkiState(int state, int loops = 0);
    /// The states Okki may react with after `okkiState` (a zap); none after the others.
    [[nodiscard]] std::vector<int> reactionsAfter(int okkiState) const;
    /// Starts reading on workers the pictures of the zap `zap`, which shows when its ray reaches
    /// Okki, and of the reactions that it may bring.
    void readReactionsAhead(int zap);
    /// Okki's atlases that his four layers draw in `states`, each once.
    [[nodiscard]] std::vector<velbric::assets::TextureAtlas*> okkiAtlasesOf(const std::vector<int>& states) const;
    void nextState(bool interrupt);
    void stepState();
    void refreshRemote(bool resetTone = false);
    void chooseTone(velbric::ui::Button& toggle);
    void chooseColor();
    void bringRemoteOut();
    void startRays(std::vector<base::Ref<velbric::ui::AnimationNode>>& rays, std::uint32_t tint);
    static void stopRays(std::vector<base::Ref<velbric::ui::AnimationNode>>& rays, bool hide);
    void lookNeon(bool neon, std::uint32_t tint);
    void enableDrakko();
    [[nodiscard]] Tone tone() const;
    [[nodiscard]] bool neonOn() const;
    [[nodiscard]] bool backgroundNeon() const;
    [[nodiscard]] int drawReaction(const std::array<int, 4>& table, int remembered) const;
    [[nodiscard]] std::uint32_t shadeOf(int index, Tone tone) const;

    base::Ref<ColorRemoteData> _data;
    std::unique_ptr<RemoteLesson> _lesson;
    int _state = STATE_IDLE;
    double _touchTime = -1;
    base::Ref<velbric::animator::AnimatorGroup> _animatorGroup;

    base::Ref<velbric::core::NodeGroup> _okki;
    base::Ref<velbric::ui::SequenceNode> _okkiGhost, _okkiMask, _okkiNeon, _okkiNeonGhost;
    int _okkiIdleState = 0;
    int _okkiMippoReactionState = -1;
    int _okkiDrakkoReactionState = -1;
    base::Ref<velbric::ui::SequenceNode> _mippo, _drakko;
    std::vector<base::Ref<velbric::ui::AnimationNode>> _mippoRays, _drakkoRays;
    bool _drakkoTappable = false;
    base::Ref<velbric::core::Node> _backgroundNeon;
    base::Ref<velbric::core::NodeGroup> _remote, _remoteBall, _remoteButtons;
    base::Ref<velbric::core::Node> _remoteBackgroundNeon;
    base::Ref<velbric::ui::AnimationNode> _remoteBallMask, _remoteBallNeon;
    base::Ref<velbric::ui::ButtonGroup> _remoteButtonsGroup;
    std::vector<base::Ref<velbric::core::NodeGroup>> _holders;  // colour order: holder k is colour k
    base::Ref<velbric::ui::Button> _light, _dark, _neon;
    std::uint32_t _color = 0;
    int _colorIndex = -1;
    std::vector<base::Ref<velbric::assets::TextureAtlas>> _okkiAtlases;
};

}  // namespace units::unit3::colorremote
