#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/Ref.h"
#include "units/shared/UnitScene.h"
#include "units/shared/game/Delays.h"
#include "units/shared/menu/FourthPlace.h"
#include "units/shared/menu/JournalErase.h"
#include "units/shared/menu/MachineFlash.h"
#include "units/shared/menu/MenuContent.h"
#include "units/shared/menu/MenuFilm.h"
#include "units/shared/menu/MenuOverlays.h"
#include "units/shared/menu/MenuRow.h"
#include "units/shared/menu/MenuSettings.h"
#include "units/shared/menu/SideFlip.h"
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
///
/// The menu builds its screen, picks its films, routes touches and clicks, and opens the
/// activities and the way home; its parts do the rest: the film layer (`MenuFilm`), the turn of
/// the sides (`SideFlip`), the overlays (`MenuOverlays`), the journal erase (`JournalErase`), the
/// machine button's squeeze (`MachineFlash`), the jingle or placeholder in the fourth place
/// (`FourthPlace`) and the sound and language switches (`MenuSettings`).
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
    /// The intro film's sections: the film itself, then its loops pointing at the main side and
    /// at the grown-ups' side.
    static constexpr const char* ANIMACION = "animacion";
    static constexpr const char* LOOP_INDICAR = "loop_indicar";
    static constexpr const char* LOOP_OPCIONES = "loop_opciones";

    using Side = SideFlip::Side;

    [[nodiscard]] const MenuRow& row() const noexcept { return _row; }
    [[nodiscard]] bool intro() const noexcept { return _intro; }
    [[nodiscard]] bool revealed() const noexcept { return _faded; }
    [[nodiscard]] Side side() const noexcept { return _flip.side(); }
    [[nodiscard]] velbric::assets::VideoTexture* video() const noexcept { return _film.current(); }
    [[nodiscard]] double idleTime() const noexcept { return _film.idleTime(); }
    [[nodiscard]] Credits* credits() const noexcept { return _overlays.credits(); }
    [[nodiscard]] ParentalGate* gate() const noexcept { return _overlays.gate(); }
    [[nodiscard]] DocumentViewer* viewer() const noexcept { return _overlays.viewer(); }
    [[nodiscard]] kidora::KidoraScene* next() const noexcept { return _next.get(); }
    [[nodiscard]] velbric::ui::Button* returnButton() const noexcept { return _returnButton.get(); }
    [[nodiscard]] const MenuContent& content() const noexcept { return _content; }

    /// Shows `video` in the video layer and plays `section` (none: the whole film) with `loops`.
    void playSection(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops = 0);
    /// The machine button's squeeze every 30 s; stopping leaves it at scale 1.
    void playWordMachineFlash();
    void stopWordMachineFlash();

    /// The menu's waits (a guide's or the credits' opening, the erase's confirmation, the
    /// reveal), stepped with its frames and cancelled as it leaves.
    [[nodiscard]] game::Delays& delays() { return _delays; }
    /// The unit's music at its volume, faded in over `fade` seconds.
    void startMusic(double fade);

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
    /// Every switch out of the menu: the pending step stops, the film lets go, the music fades
    /// out and an open document closes; nothing else is stopped, the white fade covers it.
    void beforeLeaving() override;

private:
    // Screen and films.
    void assemble();
    /// Loads what the menu file holds, less the overlays' pages, which load while shown.
    void loadMenuResources();
    void startFirstVideo();
    void startReveal();
    [[nodiscard]] base::Ref<velbric::core::Node> tagged(std::string_view tag) const;

    // Activities and the way home.
    [[nodiscard]] const ActivityButton* activityOf(std::string_view tag) const;
    void choose(const ActivityButton& activity);
    void speak(velbric::assets::Audio& line);
    void lineEnded(const velbric::assets::Audio* line);
    void leaveForCatalogue();

    // Grown-ups' side.
    void backDispatch(bool options);
    void replayIntro();
    /// The intro's first section has ended: its loop for the side that shows follows.
    void introEnded(velbric::assets::VideoTexture& film);
    void linkClicked();

    const MenuRow& _row;
    MenuContent _content;
    bool _intro = false;
    bool _faded = false;
    MenuFilm _film;
    SideFlip _flip;
    MenuOverlays _overlays;
    JournalErase _journal;
    MachineFlash _flash;
    FourthPlace _fourth;
    MenuSettings _settings;
    base::Ref<velbric::core::Node> _fade;
    base::Ref<velbric::core::NodeGroup> _menu;
    base::Ref<velbric::core::NodeGroup> _optionsSide;
    base::Ref<velbric::ui::Button> _returnButton;
    base::Ref<velbric::ui::Label> _termsOfUse;
    base::Ref<velbric::assets::Font> _termsFont;
    base::Ref<velbric::ui::Button> _termsOfUseButton;
    base::Ref<kidora::KidoraScene> _next;
    game::Delays _delays{*this};
    game::Delays::Id _revealTimer = 0;
};

}  // namespace units::shared::menu
