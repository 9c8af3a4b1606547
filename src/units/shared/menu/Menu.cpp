/*
 * Runs a unit's menu from its first film to the change to another scene. assemble() builds the
 * screen; the base class's entrance then waits for news of a film or a timeout, and onFadedIn()
 * opens the menu to touches. Clicks are told apart by tag and passed to helpers for overlays,
 * settings, journal and flip, which work on the same content, film and delays. A chosen activity's
 * scene waits in _next while its line plays, and lineEnded() then leaves for it.
 */
#include "units/shared/menu/Menu.h"

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/LoadingScreen.h"
#include "kidora/common/CommonMainData.h"
#include "kidora/menu/Menu.h"
#include "render/Mesh.h"
#include "units/shared/UnitScene.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/ImageNode.h"

namespace units::shared::menu {

using velbric::animator::Keyframe;
using velbric::assets::AudioType;
using velbric::assets::VideoEvent;

namespace {

constexpr float kTermsY = 745;
constexpr float kTermsX = 20;
constexpr int kTermsHitWidth = 140;
constexpr int kTermsHitHeight = 20;
constexpr float kReturnX = 15;
constexpr float kReturnY = 15;
constexpr double kIntroLineFade = 1;
constexpr float kDimmedAlpha = 0.35F;

}  // namespace

// The helpers receive this menu while it is still being built, so their constructors may keep the
// reference but must not call through it yet.
Menu::Menu(const MenuRow& row, bool intro, base::Ref<velbric::core::SceneData> data, CommonFactory makeCommon)
    : UnitScene(row.unit, makeCommon, std::move(data), false, ONREMOVE_STOP_DISPOSE),
      _row(row),
      _intro(intro),
      _film(*this),
      _flip(*this, [this] { replayIntro(); }),
      _overlays(*this, _film),
      _journal(*this),
      _flash(*this),
      _fourth(*this),
      _settings(*this)
{
    setLeavingStops(0);
    // The white cover of the intro replay, hidden until then.
    _fade = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024, 768, 0xFFFFFF));
    _fade->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Screen and films

void Menu::onAddedToStage()
{
    // The base class's own step is not called here; startReveal() calls it later, when there is
    // something to show.
    assemble();
}

base::Ref<velbric::core::Node> Menu::tagged(std::string_view tag) const
{
    // Null until assemble() has set the layout, and callers also test for a tag that the layout
    // lacks.
    return _menu ? _menu->getNodeByTag(tag) : nullptr;
}

void Menu::loadMenuResources()
{
    // The gate's and the credits' pages wait until they are shown.
    std::vector<base::Ref<velbric::assets::TextureAtlas>> atlases;
    for (const auto& atlas : sceneData()->getAtlases()) {
        if (atlas != _content.parentalAtlas && atlas != _content.creditsAtlas) {
            atlases.push_back(atlas);
        }
    }
    for (const auto& atlas : atlases) {
        atlas->prefetch();  // Read side by side while the first ones upload.
    }
    for (const auto& atlas : atlases) {
        atlas->loadResources();
    }
    sceneData()->loadResources(false);
}

void Menu::assemble()
{
    setVisible(true);
    addNode(base::ref(&_film.layer()));
    // Registered before startFirstVideo() below, so the end of the first intro already finds its
    // handler.
    _film.layer().onSectionEnd(ANIMACION, [this](velbric::assets::VideoTexture& film) { introEnded(film); });
    // Added between the film layer and the menu, so the white hides the film while the menu's
    // nodes stay in front of it.
    addNode(_fade);

    commonKit().loadResources();
    // Must run before loadMenuResources(), which compares against the content's atlases to know
    // which ones to leave for later.
    fillContent(_content);
    loadMenuResources();

    _menu = _content.menuLayout();
    addNode(_menu);
    auto mainSide = tagged("main_rotation");
    _optionsSide = base::cast<velbric::core::NodeGroup>(tagged("options_rotation"));
    if (!mainSide || !_optionsSide) {
        throw base::Error("Menu.onAddedToStage()", "Menu layout without its two sides", sceneData()->file());
    }
    _flip.setSides(mainSide, _optionsSide);
    // The options side starts turned away. introEnded() relies on this angle: any rotation other
    // than 0 means that the main side is showing.
    _optionsSide->setRotation(180);
    _optionsSide->setVisible(false);
    _flash.setButton(tagged(_row.machineTag));

    base::Ref<velbric::ui::Button> back = _content.backButton();
    // The button moves from stage coordinates into those of the options side, so that side's x is
    // taken off: 40 with the side at 512 becomes -472.
    back->setX(back->x() - _optionsSide->x());
    _optionsSide->addNode(back);

    _fourth.attach(*_menu);
    auto show = [this](std::string_view tag, bool visible) {
        if (auto node = tagged(tag)) {
            node->setVisible(visible);
        }
    };
    for (std::string_view tag : _row.hiddenTags) {
        if (!tag.empty()) {
            show(tag, false);
        }
    }
    // A button whose activity is not built yet is dimmed and takes no touches.
    for (const ActivityButton& activity : _content.activities) {
        // The button stays visible, and choose() ignores a null maker as well, should a click
        // arrive all the same.
        if (activity.make == nullptr) {
            if (auto button = tagged(activity.tag)) {
                button->setAlpha(kDimmedAlpha);
                button->setTouchable(false);
            }
        }
    }
    _journal.setPopup(tagged("journal_popup"));

    _overlays.attach(*_menu);
    setButtonsListener(this);
    addFadeImage();

    startFirstVideo();

    // In the menu's language in every unit, also where the menu has no language switch.
    _termsOfUse = base::make<velbric::ui::Label>(MenuSettings::termsOfUse(isLocaleEnglish()));
    _termsOfUse->setFont(_content.termsFont);
    _termsOfUse->setPosition(kTermsX, kTermsY);
    // The label has no listener; this plain button takes the clicks for it, at the same height but
    // with an x of its own from the row, and carries the tag that onActionEvent() looks for.
    _termsOfUseButton = velbric::ui::Button::createPlainButton(kTermsHitWidth, kTermsHitHeight, 0xFF0000, 0);
    _termsOfUseButton->setTag(TAG_TERMS_OF_USE);
    _termsOfUseButton->setActionListener(this);
    _termsOfUseButton->setPosition(_row.termsHitX, kTermsY);
    _menu->addNode(_termsOfUseButton);
    addNode(_termsOfUse);
    _settings.attach(*_menu, _termsOfUse);
    if (_row.followsLocale) {
        _settings.followLocale();
    }

    setTouchListener(this);
    _film.restartIdle();

    _returnButton = makeReturnButton();
    // The button reports either as a click to onActionEvent() or as a touch to onTouchEvent().
    // Both methods test the same flag, so the three places have to change together.
    if (_row.returnOnClick) {
        _returnButton->setActionListener(this);
    } else {
        _returnButton->setTouchListener(this);
    }
    _menu->addNode(_returnButton);

    // A film that never says it is running must not leave a white, dead menu.
    _revealTimer = _delays.after(REVEAL_TIMEOUT, [this] { startReveal(); });
}

void Menu::startFirstVideo()
{
    if (_intro) {
        playSection(ANIMACION, *_content.intro, 0);
        return;
    }
    const auto& idle = _content.idleVideos;
    if (idle.empty()) {
        throw base::Error("Menu.onAddedToStage()", "No idle video", sceneData()->file());
    }
    const int count = static_cast<int>(idle.size());
    // The draw includes both ends, hence count - 1. If it hits the film shown last time, the next
    // one is taken: with 3 films and 2 as the last, a draw of 2 becomes (2 + 1) % 3 = 0. A single
    // film simply repeats, and a negative memory means there is nothing to avoid.
    int index = velbric::math::MathUtil::random(0, count - 1);
    const int last = MenuMemory::lastIdleVideo(_row.unit);
    if (last >= 0 && index == last) {
        index = (index + 1) % count;
    }
    MenuMemory::setLastIdleVideo(_row.unit, index);
    playSection(std::nullopt, *idle[static_cast<std::size_t>(index)], -1);
}

void Menu::playSection(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops)
{
    _film.play(std::move(section), video, loops);
}

void Menu::startReveal()
{
    // Film news and the timeout can both arrive here; _faded lets only the first through, so the
    // entrance runs once.
    if (_faded || leaving()) {
        return;
    }
    _faded = true;
    _delays.cancel(_revealTimer);
    _delays.after(REVEAL_DELAY, [this] { kidora::KidoraScene::onAddedToStage(); });
}

void Menu::onFadedIn()
{
    setTouchable(true);
    _optionsSide->setVisible(true);
    // Read before the flag is cleared below: when the menu opens with its intro, the machine
    // button does not start flashing here.
    if (!_intro) {
        playWordMachineFlash();
    }
    _intro = false;
    if (MenuSettings::config().audio()) {
        startMusic(0);
    }
}

void Menu::startMusic(double fade)
{
    if (_content.music) {
        _content.music->setVolume(_row.musicVolume);
        _content.music->play(-1, true, fade);
    }
}

void Menu::onVideoEvent(const VideoEvent& event)
{
    const std::int32_t type = event.type();
    // The first news of a film (or of its failure) reveals the menu.
    if (!_faded && (type == VideoEvent::NS_METADATA || type == VideoEvent::STOP || type == VideoEvent::FINISH)) {
        startReveal();
    }
    // What follows concerns the intro film only; idle films have no spoken line to start.
    if (event.video() != _content.intro.get() || leaving()) {
        return;
    }
    // The line starts with the film's first news rather than with the request to play, so that the
    // two run together. The test for playing keeps repeated news from starting it over.
    if (type == VideoEvent::NS_METADATA && _content.introLine && !_content.introLine->playing()) {
        _content.introLine->play(0, false);
    }
}

void Menu::introEnded(velbric::assets::VideoTexture& film)
{
    // A section with this name could end in another film, and only the intro has the loops asked
    // for below.
    if (&film != _content.intro.get() || leaving()) {
        return;
    }
    if (_row.introLineFades && _content.introLine) {
        _content.introLine->stop(kIntroLineFade);
    }
    // The loop has to suit the side in view, as the user may have turned the menu while the intro
    // was running.
    const bool mainShown = _optionsSide->rotation() != 0;
    playSection(mainShown ? LOOP_INDICAR : LOOP_OPCIONES, *_content.intro, -1);
}

void Menu::onActivated()
{
    velbric::assets::VideoTexture* film = _film.current();
    // Matters only before the reveal: a film interrupted then may never send the news that
    // startReveal() waits for, so it is started again from the beginning.
    if (_faded || film == nullptr) {
        return;
    }
    film->stop(true);
    if (film == _content.intro.get()) {
        playSection(ANIMACION, *film, 0);
    } else {
        // The same idle film again, without a new draw, so the remembered index stays right.
        playSection(std::nullopt, *film, -1);
    }
}

void Menu::update(double elapsed)
{
    // The delays move on only through this call, among them the reveal and the journal's
    // unlocking.
    _delays.advance(elapsed);
    if (auto* credits = _overlays.credits()) {
        credits->update(elapsed);
    }
    _film.update(elapsed);
}

void Menu::playWordMachineFlash()
{
    _flash.play();
}

void Menu::stopWordMachineFlash()
{
    _flash.stop();
}

// ---------------------------------------------------------------------------------------------
// Input

void Menu::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    if (button == nullptr || leaving()) {
        return;
    }
    // Comes before the sorting by tag, so a click that goes to the gate also counts as activity.
    _film.restartIdle();
    const std::string& tag = button->tag();
    // While the gate is open it gets every click, and the buttons behind it do nothing.
    if (_overlays.gate() != nullptr) {
        _overlays.gateClicked(tag, *button);
        return;
    }
    if (_row.returnOnClick && button == _returnButton.get()) {
        leaveForCatalogue();
        return;
    }
    // Activities are looked up first, so an activity's tag wins over a fixed tag of the same name.
    if (const ActivityButton* activity = activityOf(tag)) {
        choose(*activity);
    } else if (tag == "privacy") {
        _overlays.openDocument(_content.privacyFile.get());
    } else if (tag == TAG_TERMS_OF_USE) {
        _overlays.openDocument(_content.termsFile.get());
    } else if (tag == _content.homeGuideTag) {
        _overlays.openGuide(_content.homeGuideLine.get(), _content.homeGuideFile.get());
    } else if (tag == _content.schoolGuideTag) {
        _overlays.openGuide(_content.schoolGuideLine.get(), _content.schoolGuideFile.get());
    } else if (tag == "audio") {
        _settings.switchAudio(button->selected());
    } else if (tag == "locale") {
        _settings.switchLanguage(button->selected());
        // Marks the intro as due again; replayIntro() clears the mark once the film has started.
        _intro = true;
    } else if (tag == "journal_trash" || tag == "journal_confirm" || tag == "journal_cancel") {
        _journal.press(tag);
    } else if (tag == _content.linkTag) {
        linkClicked();
    } else if (tag == "credits") {
        _overlays.openCredits();
    } else if (tag == TAG_OPTIONS || tag == TAG_COMMON_BACK) {
        backDispatch(tag == TAG_OPTIONS);
    }
}

void Menu::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    velbric::core::Node* node = event.node();
    if (!_row.returnOnClick && _returnButton && node == _returnButton.get()) {
        // Only lifting the finger leaves, but every phase of a touch on this button ends here and
        // goes no further.
        if (touch.isEnded()) {
            leaveForCatalogue();
        }
        return;
    }
    // holds() is false when nothing is armed, which is what allows touched() to use its node
    // unchecked.
    if (_fourth.holds(node) && touch.isBegan() && _overlays.gate() == nullptr) {
        _fourth.touched();
    }
    if (touch.isEnded() && touchable()) {
        _film.restartIdle();
    }
}

void Menu::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    _fourth.sequenceEvent(event);
}

void Menu::onBack()
{
    if (!touchable() || leaving()) {
        return;
    }
    // An open overlay or the grown-ups' side is closed first, and only a bare main side leaves the
    // menu. When side() is neither of the two, the press is ignored.
    if (_overlays.anyOpen() || side() == Side::Grownups) {
        backDispatch(false);
    } else if (side() == Side::Main) {
        leaveForCatalogue();
    }
}

// ---------------------------------------------------------------------------------------------
// Activities and the way home

const ActivityButton* Menu::activityOf(std::string_view tag) const
{
    for (const ActivityButton& a : _content.activities) {
        if (a.tag == tag) {
            return &a;
        }
    }
    return nullptr;
}

void Menu::choose(const ActivityButton& activity)
{
    // A scene already in _next means that a choice is under way, so a second click cannot replace
    // it.
    if (activity.make == nullptr || _next) {
        return;
    }
    // Made before anything is silenced or locked, so a failure leaves nothing to undo.
    _next = makeScreen(activity.tag, activity.make);
    if (!_next) {
        return;  // Its files cannot be read: the menu stays as it was, and says so.
    }
    // Read while the button's line plays and the screen turns white, for an activity that loads
    // behind the dancing party; the switch drops it if the activity does not.
    kidora::LoadingScreen::readAhead();
    _fourth.reset();
    // Has to come before speak(), or it could cut off the activity's own line too.
    shared::stopMedia(shared::media::kVoices);
    stopWordMachineFlash();
    setTouchable(false);
    if (activity.line) {
        speak(*activity.line);
    } else {
        lineEnded(nullptr);  // A button that says nothing opens its activity at once.
    }
}

void Menu::speak(velbric::assets::Audio& line)
{
    // The end of the line comes back through onAudioEvent() to lineEnded(), which decides what
    // opens.
    line.setListener(this);
    // A line that cannot play at all must not leave the menu waiting untouchable.
    if (!base::log::guarded("Menu.speak()", [&] { line.play(); })) {
        lineEnded(&line);
    }
}

void Menu::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    // A line that is cut short counts like one that ends, so the menu does not go on waiting for
    // it.
    if (event.type() == velbric::assets::AudioEvent::STOP || event.type() == velbric::assets::AudioEvent::FINISH) {
        lineEnded(event.audio());
    }
}

void Menu::lineEnded(const velbric::assets::Audio* line)
{
    // The null test is needed: a silent activity button passes null, which would equal a missing
    // link line and open the gate instead of the activity.
    if (line != nullptr && line == _content.linkLine.get()) {
        _overlays.openGate();
    } else if (_next && !leaving()) {
        leaveFor(_next);
    }
}

void Menu::leaveForCatalogue()
{
    if (leaving()) {
        return;
    }
    // Without a catalogue scene the menu simply stays.
    if (base::Ref<kidora::KidoraScene> catalogue = makeCatalogue()) {
        leaveFor(std::move(catalogue));
    }
}

void Menu::beforeLeaving()
{
    // Pending callbacks hold this menu and would otherwise still act on it during the change of
    // scene.
    _delays.cancelAll();
    if (auto* film = _film.current()) {
        // Taken off before the pause, so that nothing the film reports from now on reaches the
        // menu.
        film->setListener(nullptr);
        film->pause(true);
    }
    if (_content.music) {
        _content.music->stop(MUSIC_FADE_OUT);
    }
    if (auto* viewer = _overlays.viewer(); viewer != nullptr && viewer->shown()) {
        // Without the fade, so the document and its copy go at once and no animation runs into the
        // change.
        viewer->close(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Grown-ups' side

void Menu::backDispatch(bool options)
{
    // An open overlay uses up the request; the sides turn only when there was none to close.
    if (_overlays.closeTop()) {
        return;
    }
    if (options && side() == Side::Main) {
        _flip.out();
    } else if (!options && side() == Side::Grownups) {
        _flip.back();
    }
}

void Menu::replayIntro()
{
    _fade->setVisible(true);
    auto& cover = _fade->animator();
    cover.reset();
    // The cover is fully white at 1.19 s, holds until the script at 1.2 s has changed the film
    // unseen, and is clear again at 2.2 s.
    cover.alpha()
        .addKeyframe(0, 0, Keyframe::CONSTANT)
        .addKeyframe(1.19, 1, Keyframe::LINEAR)
        .addKeyframe(1.2, 1, Keyframe::CONSTANT)
        .addKeyframe(2.2, 0, Keyframe::LINEAR);
    cover.addScript(1.2, this, [this] {
        if (auto* film = _film.current()) {
            // Without this the stop below would be reported to the menu like any other film event.
            film->setListener(nullptr);
            film->stop(true);
        }
        playSection(ANIMACION, *_content.intro, 0);
        if (_content.introLine) {
            _content.introLine->playDelayed(0.2, 0, false);
        }
        _intro = false;
        if (game() != nullptr) {
            game()->skipNextFrame();
        }
    });
    cover.addFinishScript(this, [this] { _fade->setVisible(false); });
    cover.play();
}

// ---------------------------------------------------------------------------------------------
// The partner link and the way out

void Menu::linkClicked()
{
    // With no line to wait for, the gate opens directly and the menu is not locked.
    if (!_content.linkLine) {
        _overlays.openGate();
        return;
    }
    setTouchable(false);
    speak(*_content.linkLine);
}

base::Ref<kidora::KidoraScene> Menu::makeCatalogue()
{
    return base::make<kidora::menu::Menu>(false);
}

base::Ref<velbric::ui::Button> Menu::makeReturnButton()
{
    base::Ref<velbric::ui::Button> button = kidora::common::CommonMainData::getInstance().reference_return_main();
    button->setPosition(kReturnX, kReturnY);
    return button;
}

void Menu::onDispose()
{
    // Delays go first because their callbacks use the members cleared below. The overlays were
    // handed plain pointers into the content, so they are released before it is emptied, and the
    // base class comes last.
    _delays.cancelAll();
    _overlays.release();
    _next = nullptr;
    _content = MenuContent();
    UnitScene::onDispose();
}

}  // namespace units::shared::menu
