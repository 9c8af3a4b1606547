#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/menu/Credits.h"
#include "units/shared/menu/DocumentViewer.h"
#include "units/shared/menu/MenuContent.h"
#include "units/shared/menu/MenuRow.h"
#include "units/shared/menu/ParentalGate.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioListener.h"
#include "velbric/assets/SequenceEvent.h"
#include "velbric/assets/VideoEvent.h"
#include "velbric/assets/VideoListener.h"
#include "velbric/ui/ActionListener.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/Label.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::menu {

/// The hub of a unit: a background video under the unit's menu layout, whose main side opens
/// the unit's activities and whose grown-ups' side (turned in by a 2 s flip) holds the audio and
/// language switches, the guides and legal documents, the credits, the journal erase and the
/// partner link behind its gate. The catalogue opens it in its intro form (the intro film first);
/// every activity returns to its plain form (an idle film, never the last one twice). One design
/// for all 15 units: what differs is the unit's row, its scene files and its activity table,
/// which the unit's `UnitMenu` hands in. The game owns the current menu; the menu owns its
/// bindings (its scene data), its common kit and everything it shows.
class Menu : public UnitScene,
             public velbric::ui::ActionListener,
             public velbric::assets::AudioListener,
             public velbric::assets::VideoListener,
             public velbric::assets::SequenceListener {
public:
    /// Seconds without a touch after which the background video pauses.
    static constexpr double MAX_IDLE_TIME = 180;
    /// Seconds after which a menu whose film says nothing is revealed anyway.
    static constexpr double REVEAL_TIMEOUT = 3;
    static constexpr double REVEAL_DELAY = 0.2;
    static constexpr double FLIP_TIME = 2;
    static constexpr double MUSIC_FADE_OUT = 0.5;
    static constexpr const char* TAG_TERMS_OF_USE = "terms_of_use";
    static constexpr const char* TAG_COMMON_BACK = "common_back";
    static constexpr const char* TAG_OPTIONS = "options";

    /// Whether the menu's sides stand still or turn.
    enum class Side : std::uint8_t { Main, TurningOut, Grownups, TurningBack };

    [[nodiscard]] const MenuRow& row() const noexcept { return _row; }
    [[nodiscard]] bool intro() const noexcept { return _intro; }
    [[nodiscard]] bool revealed() const noexcept { return _faded; }
    [[nodiscard]] Side side() const noexcept { return _side; }
    [[nodiscard]] velbric::assets::VideoTexture* video() const noexcept { return _video.get(); }
    [[nodiscard]] double idleTime() const noexcept { return _timeout; }
    [[nodiscard]] Credits* credits() const noexcept { return _credits.get(); }
    [[nodiscard]] ParentalGate* gate() const noexcept { return _gate.get(); }
    [[nodiscard]] DocumentViewer* viewer() const noexcept { return _viewer.get(); }
    [[nodiscard]] kidora::KidoraScene* next() const noexcept { return _next.get(); }
    [[nodiscard]] velbric::ui::Button* returnButton() const noexcept { return _returnButton.get(); }
    [[nodiscard]] const MenuContent& content() const noexcept { return _content; }

    /// Shows `video` in the video layer and plays `section` (none: the whole film) with `loops`.
    void playSection(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops = 0);
    /// The machine button's squeeze every 30 s; stopping leaves it at scale 1.
    void playWordMachineFlash();
    void stopWordMachineFlash();

    /// Every switch out of the menu: silences it, closes a document, then the white fade.
    void gotoScene(base::Ref<kidora::KidoraScene> next);

    void update(double elapsed) override;
    void onActivated() override;
    /// The hardware Back key: on the main side it leaves for the catalogue, elsewhere it presses
    /// the back button that is up (gate, document, credits, then the grown-ups' side).
    void onBack() override;

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onVideoEvent(const velbric::assets::VideoEvent& event) override;
    /// As the listener of the stage, the return button and the fourth button.
    void onTouchEvent(velbric::core::TouchEvent& event) override;
    void onSequenceEvent(const velbric::assets::SequenceEvent& event) override;

protected:
    /// The unit's `UnitMenu` makes its bindings and its kit and fills `content` from them.
    Menu(const MenuRow& row, bool intro, base::Ref<velbric::core::SceneData> data, CommonFactory makeCommon);
    virtual void fillContent(MenuContent& content) = 0;
    /// Makes the catalogue to return to.
    virtual base::Ref<kidora::KidoraScene> makeCatalogue();
    /// Makes the return-to-catalogue button (the launcher's own).
    virtual base::Ref<velbric::ui::Button> makeReturnButton();

    void onAddedToStage() override;
    void onFadedIn() override;
    void onDispose() override;

private:
    // Screen and films.
    void assemble();
    void startFirstVideo();
    void startReveal();
    void restartIdle();
    [[nodiscard]] base::Ref<velbric::core::Node> tagged(std::string_view tag) const;

    // Activities and the way home.
    [[nodiscard]] const ActivityButton* activityOf(std::string_view tag) const;
    void choose(const ActivityButton& activity);
    void speak(velbric::assets::Audio& line);
    void lineEnded(const velbric::assets::Audio* line);
    void leaveForCatalogue();
    void resetFourth();

    // Grown-ups' side.
    void backDispatch(bool options);
    void flipOut();
    void flipBack();
    void replayIntro();
    void switchAudio(bool on);
    void switchLanguage(bool spanish);
    void followLocale();
    void journal(std::string_view tag);
    void startMusic(double fade);

    // Documents, credits, gate.
    void openGuide(velbric::assets::Audio* line, velbric::assets::Asset* file);
    void openDocument(velbric::assets::Asset* file);
    void closeDocument();
    void openCredits();
    void closeCredits();
    void linkClicked();
    void openGate();
    void closeGate();
    void answered(bool right);
    void pauseForOverlay();
    void resumeFromOverlay();

    const MenuRow& _row;
    MenuContent _content;
    bool _intro = false;
    bool _faded = false;
    bool _leaving = false;
    Side _side = Side::Main;
    base::Ref<velbric::assets::VideoTexture> _video;
    std::string _actualVideo;
    base::Ref<velbric::core::NodeGroup> _videoNode;
    base::Ref<velbric::core::Node> _fade;
    base::Ref<velbric::core::NodeGroup> _menu;
    base::Ref<velbric::core::Node> _mainSide;
    base::Ref<velbric::core::NodeGroup> _optionsSide;
    base::Ref<velbric::core::Node> _machine;
    base::Ref<velbric::ui::Button> _returnButton;
    double _timeout = 0;
    bool _idlePaused = false;
    bool _overlayPaused = false;
    base::Ref<velbric::ui::Label> _termsOfUse;
    base::Ref<velbric::assets::Font> _termsFont;
    base::Ref<velbric::ui::Button> _termsOfUseButton;
    base::Ref<velbric::ui::SequenceNode> _fourth;
    base::Ref<velbric::core::Node> _journalPopup;
    base::Ref<kidora::KidoraScene> _next;
    base::Ref<Credits> _credits;
    base::Ref<ParentalGate> _gate;
    base::Ref<DocumentViewer> _viewer;
    base::Ref<velbric::animator::Animator> _pending;  ///< a delayed guide or credits opening
    base::Ref<velbric::animator::Animator> _revealTimer;
};

}  // namespace units::shared::menu
