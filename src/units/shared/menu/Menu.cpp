#include "units/shared/menu/Menu.h"

#include <filesystem>
#include <system_error>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "platform/Browser.h"
#include "platform/Device.h"
#include "render/Mesh.h"
#include "units/shared/menu/MenuMemory.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/VideoManager.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/math/MathUtil.h"
#include "velbric/ui/GpuDisplayObjectNode.h"
#include "velbric/ui/ImageNode.h"

#if __has_include("kidora/menu/Menu.h")
#include "kidora/menu/Menu.h"
#define KIDORA_UNIT_MENU_HAS_CATALOGUE 1
#endif
#if __has_include("kidora/common/CommonMainData.h")
#include "kidora/common/CommonMainData.h"
#define KIDORA_UNIT_MENU_HAS_COMMON_MAIN 1
#endif

namespace units::shared::menu {

using velbric::animator::Keyframe;
using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::assets::VideoEvent;
namespace fs = std::filesystem;

namespace {

constexpr const char* kAnimacion = "animacion";
constexpr const char* kLoopIndicar = "loop_indicar";
constexpr const char* kLoopOpciones = "loop_opciones";
constexpr float kTermsY = 745;
constexpr float kTermsX = 20;
constexpr int kTermsHitWidth = 140;
constexpr int kTermsHitHeight = 20;
constexpr float kReturnX = 15;
constexpr float kReturnY = 15;
constexpr double kIntroLineFade = 1;
constexpr double kDocumentMusicFade = 1;
constexpr float kDimmedAlpha = 0.35F;

kidora::KidoraConfig& config()
{
    kidora::Kidora* kidora = kidora::Kidora::instance();
    if (kidora == nullptr) {
        throw base::NullReference("Menu.config()", "No application object");
    }
    return kidora->config();
}

/// A one-shot delay on the frame clock, dropped with `owner`.
template <class F>
base::Ref<velbric::animator::Animator> after(double seconds, const base::Object* owner, F&& fn)
{
    auto delay = base::make<velbric::animator::Animator>();
    delay->addScript(seconds, owner, std::forward<F>(fn)).play();
    return delay;
}

}  // namespace

Menu::Menu(const MenuRow& row, bool intro, base::Ref<velbric::core::SceneData> data, CommonFactory makeCommon)
    : UnitScene(makeCommon, std::move(data), false, ONREMOVE_STOP_DISPOSE), _row(row), _intro(intro)
{
    // The white cover of the intro replay, hidden until then.
    _fade = base::make<velbric::ui::GpuDisplayObjectNode>(base::make<render::Quad>(1024, 768, 0xFFFFFF));
    _fade->setVisible(false);
}

// ---------------------------------------------------------------------------------------------
// Screen and films

void Menu::onAddedToStage()
{
    assemble();
}

base::Ref<velbric::core::Node> Menu::tagged(std::string_view tag) const
{
    return _menu ? _menu->getNodeByTag(tag) : nullptr;
}

void Menu::assemble()
{
    setVisible(true);
    _videoNode = base::make<velbric::core::NodeGroup>();
    addNode(_videoNode);
    addNode(_fade);

    commonKit().loadResources();
    sceneData()->loadResources();
    fillContent(_content);

    _menu = _content.menuLayout();
    addNode(_menu);
    _mainSide = tagged("main_rotation");
    _optionsSide = base::cast<velbric::core::NodeGroup>(tagged("options_rotation"));
    if (!_mainSide || !_optionsSide) {
        throw base::Error("Menu.onAddedToStage()", "Menu layout without its two sides", sceneData()->file());
    }
    _optionsSide->setRotation(180);
    _optionsSide->setVisible(false);
    _machine = tagged(_row.machineTag);

    if (auto locale = base::cast<velbric::ui::Button>(tagged("locale"))) {
        if (_row.language == LanguageButton::Shown) {
            locale->setVisible(true);
        } else if (_row.language == LanguageButton::Hidden) {
            locale->setVisible(false);
        }
        locale->setSelected(isLocaleSpanish());
    }
    if (auto audio = base::cast<velbric::ui::Button>(tagged("audio"))) {
        audio->setSelected(config().audio());
    }
    base::Ref<velbric::ui::Button> back = _content.backButton();
    back->setX(back->x() - _optionsSide->x());
    _optionsSide->addNode(back);

    auto arm = [this](std::string_view tag) {
        _fourth = base::cast<velbric::ui::SequenceNode>(tagged(tag));
        if (_fourth) {
            _fourth->setState(0);
            _fourth->setTouchListener(this);
            _fourth->setSequenceListener(this);
        }
    };
    auto show = [this](std::string_view tag, bool visible) {
        if (auto node = tagged(tag)) {
            node->setVisible(visible);
        }
    };
    switch (_row.fourth) {
        case FourthButton::Jingle:
            arm("song");
            break;
        case FourthButton::Placeholder:
            show("extra", false);
            arm("extra_fake");
            show("extra_fake", true);
            break;
        case FourthButton::Extra:
            show("extra", true);
            arm("extra_fake");
            show("extra_fake", false);
            break;
        case FourthButton::Activity:
            break;
    }
    for (std::string_view tag : _row.hiddenTags) {
        if (!tag.empty()) {
            show(tag, false);
        }
    }
    // A button whose activity is not built yet is dimmed and takes no touches.
    for (const ActivityButton& activity : _content.activities) {
        if (activity.make == nullptr) {
            if (auto button = tagged(activity.tag)) {
                button->setAlpha(kDimmedAlpha);
                button->setTouchable(false);
            }
        }
    }
    _journalPopup = tagged("journal_popup");
    if (_journalPopup) {
        _journalPopup->setVisible(false);
    }

    _viewer = base::make<DocumentViewer>(_content.backControl());
    addNode(_viewer->overlay());
    setButtonsListener(this);
    addFadeImage();

    startFirstVideo();

    // In the menu's language in every unit, also where the menu has no language switch.
    _termsOfUse = base::make<velbric::ui::Label>(isLocaleEnglish() ? std::string("Terms of use")
                                                                   : std::string("Condiciones de uso"));
    _termsOfUse->setFont(_content.termsFont);
    _termsOfUse->setPosition(kTermsX, kTermsY);
    _termsOfUseButton = velbric::ui::Button::createPlainButton(kTermsHitWidth, kTermsHitHeight, 0xFF0000, 0);
    _termsOfUseButton->setTag(TAG_TERMS_OF_USE);
    _termsOfUseButton->setActionListener(this);
    _termsOfUseButton->setPosition(_row.termsHitX, kTermsY);
    _menu->addNode(_termsOfUseButton);
    addNode(_termsOfUse);
    if (_row.followsLocale) {
        followLocale();
    }

    setTouchListener(this);
    _timeout = MAX_IDLE_TIME;

    _returnButton = makeReturnButton();
    if (_row.returnOnClick) {
        _returnButton->setActionListener(this);
    } else {
        _returnButton->setTouchListener(this);
    }
    _menu->addNode(_returnButton);

    // A film that never says it is running must not leave a white, dead menu.
    _revealTimer = after(REVEAL_TIMEOUT, this, [this] { startReveal(); });
}

void Menu::startFirstVideo()
{
    if (_intro) {
        _video = _content.intro;
        playSection(kAnimacion, *_video, 0);
        return;
    }
    const auto& idle = _content.idleVideos;
    if (idle.empty()) {
        throw base::Error("Menu.onAddedToStage()", "No idle video", sceneData()->file());
    }
    const int count = static_cast<int>(idle.size());
    int index = velbric::math::MathUtil::random(0, count - 1);
    const int last = MenuMemory::lastIdleVideo(_row.unit);
    if (last >= 0 && index == last) {
        index = (index + 1) % count;
    }
    MenuMemory::setLastIdleVideo(_row.unit, index);
    _video = idle[static_cast<std::size_t>(index)];
    playSection(std::nullopt, *_video, -1);
}

void Menu::playSection(std::optional<std::string> section, velbric::assets::VideoTexture& video, std::int32_t loops)
{
    video.setListener(this);
    if (video.file() != _actualVideo) {
        _actualVideo = video.file();
        _videoNode->removeNodes(true);
        velbric::assets::VideoManager::stop();
    }
    video.playSection(std::move(section), loops);
    auto node = base::make<velbric::ui::TextureNode>();
    video.setContainer(node.get());
    _videoNode->addNode(node);
}

void Menu::startReveal()
{
    if (_faded || _leaving) {
        return;
    }
    _faded = true;
    if (_revealTimer) {
        _revealTimer->stop();
        _revealTimer = nullptr;
    }
    _pending = after(REVEAL_DELAY, this, [this] { kidora::KidoraScene::onAddedToStage(); });
}

void Menu::onFadedIn()
{
    setTouchable(true);
    _optionsSide->setVisible(true);
    if (!_intro) {
        playWordMachineFlash();
    }
    _intro = false;
    if (config().audio()) {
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
    if (event.video() != _content.intro.get() || _leaving) {
        return;
    }
    if (type == VideoEvent::NS_METADATA && _content.introLine && !_content.introLine->playing()) {
        _content.introLine->play(0, false);
    } else if (type == VideoEvent::SECTION_END && event.section() && event.section()->name() == kAnimacion) {
        if (_row.introLineFades && _content.introLine) {
            _content.introLine->stop(kIntroLineFade);
        }
        const bool mainShown = _optionsSide->rotation() != 0;
        playSection(mainShown ? kLoopIndicar : kLoopOpciones, *_content.intro, -1);
    }
}

void Menu::onActivated()
{
    if (_faded || !_video) {
        return;
    }
    _video->stop(true);
    if (_video == _content.intro) {
        playSection(kAnimacion, *_video, 0);
    } else {
        playSection(std::nullopt, *_video, -1);
    }
}

void Menu::update(double elapsed)
{
    if (_credits) {
        _credits->update(elapsed);
    }
    if (_timeout > 0) {
        _timeout -= elapsed;
        if (_timeout <= 0 && _video && !_video->paused()) {
            _video->pause(true);
            _idlePaused = true;
        }
    }
}

void Menu::restartIdle()
{
    _timeout = MAX_IDLE_TIME;
    if (_idlePaused && _video) {
        _video->pause(false);
    }
    _idlePaused = false;
}

void Menu::playWordMachineFlash()
{
    stopWordMachineFlash();
    if (!_machine) {
        return;
    }
    auto& animator = _machine->animator();
    for (velbric::animator::Property* p : {&animator.scaleX(), &animator.scaleY()}) {
        p->addKeyframe(0, 1, Keyframe::CONSTANT);
        p->addKeyframe(2.0, 1, Keyframe::CONSTANT);
        p->addKeyframe(2.2, 0.75);
        p->addKeyframe(2.5, 1);
        p->addKeyframe(2.7, 0.75);
        p->addKeyframe(3.0, 1);
        p->addKeyframe(3.2, 0.85);
        p->addKeyframe(3.5, 1);
    }
    animator.addScript(30, this, [this] { playWordMachineFlash(); });
    animator.play();
}

void Menu::stopWordMachineFlash()
{
    if (!_machine) {
        return;
    }
    _machine->animator().reset();
    _machine->setScale(1);
}

// ---------------------------------------------------------------------------------------------
// Input

void Menu::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    if (button == nullptr || _leaving) {
        return;
    }
    restartIdle();
    const std::string& tag = button->tag();
    if (_gate) {
        // The gate is modal: only its own buttons, and a back press, reach it.
        if (tag == TAG_COMMON_BACK || tag == TAG_OPTIONS) {
            closeGate();
        } else if (int slot = _gate->slotOf(button); slot != 0) {
            setTouchable(false);
            _gate->choose(slot, this, [this](bool right) { answered(right); });
        }
        return;
    }
    if (_row.returnOnClick && button == _returnButton.get()) {
        leaveForCatalogue();
        return;
    }
    if (const ActivityButton* activity = activityOf(tag)) {
        choose(*activity);
    } else if (tag == "privacy") {
        openDocument(_content.privacyFile.get());
    } else if (tag == TAG_TERMS_OF_USE) {
        openDocument(_content.termsFile.get());
    } else if (tag == _content.homeGuideTag) {
        openGuide(_content.homeGuideLine.get(), _content.homeGuideFile.get());
    } else if (tag == _content.schoolGuideTag) {
        openGuide(_content.schoolGuideLine.get(), _content.schoolGuideFile.get());
    } else if (tag == "audio") {
        switchAudio(button->selected());
    } else if (tag == "locale") {
        switchLanguage(button->selected());
    } else if (tag == "journal_trash" || tag == "journal_confirm" || tag == "journal_cancel") {
        journal(tag);
    } else if (tag == _content.linkTag) {
        linkClicked();
    } else if (tag == "credits") {
        openCredits();
    } else if (tag == TAG_OPTIONS || tag == TAG_COMMON_BACK) {
        backDispatch(tag == TAG_OPTIONS);
    }
}

void Menu::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    velbric::core::Node* node = event.node();
    if (!_row.returnOnClick && _returnButton && node == _returnButton.get()) {
        if (touch.isEnded()) {
            leaveForCatalogue();
        }
        return;
    }
    if (_fourth && node == _fourth.get() && touch.isBegan() && !_gate) {
        _fourth->setState(1, 1);
        if (_content.fourthLine) {
            _content.fourthLine->play();
        }
    }
    if (touch.isEnded() && touchable()) {
        restartIdle();
    }
}

void Menu::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (!_fourth || event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr ||
        event.state()->index() != 1) {
        return;
    }
    _fourth->setState(0);
    if (!_row.placeholderLinePlaysOn && _content.fourthLine) {
        _content.fourthLine->stop();
    }
}

void Menu::onBack()
{
    if (!touchable() || _leaving) {
        return;
    }
    if (_gate || _viewer->shown() || _credits || _side == Side::Grownups) {
        backDispatch(false);
    } else if (_side == Side::Main) {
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
    if (activity.make == nullptr || _next) {
        return;
    }
    _next = activity.make();  // may throw: the menu then stays as it was
    resetFourth();
    AudioManager::stop(AudioType::VOICE);
    stopWordMachineFlash();
    setTouchable(false);
    speak(*activity.line);
}

void Menu::resetFourth()
{
    if (!_fourth || _row.fourth == FourthButton::Extra) {
        return;
    }
    _fourth->setState(0);
    if (_content.fourthLine) {
        _content.fourthLine->stop();
    }
}

void Menu::speak(velbric::assets::Audio& line)
{
    line.setListener(this);
    // A line that cannot play at all must not leave the menu waiting untouchable.
    if (!base::log::guarded("Menu.speak()", [&] { line.play(); })) {
        lineEnded(&line);
    }
}

void Menu::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() == velbric::assets::AudioEvent::STOP || event.type() == velbric::assets::AudioEvent::FINISH) {
        lineEnded(event.audio());
    }
}

void Menu::lineEnded(const velbric::assets::Audio* line)
{
    if (line != nullptr && line == _content.linkLine.get()) {
        openGate();
    } else if (_next && !_leaving) {
        gotoScene(_next);
    }
}

void Menu::leaveForCatalogue()
{
    if (_leaving) {
        return;
    }
    if (base::Ref<kidora::KidoraScene> catalogue = makeCatalogue()) {
        gotoScene(std::move(catalogue));
    }
}

void Menu::gotoScene(base::Ref<kidora::KidoraScene> next)
{
    if (!_leaving) {
        _leaving = true;
        if (_pending) {
            _pending->stop();
        }
        if (_video) {
            _video->setListener(nullptr);
            _video->pause(true);
        }
        if (_content.music) {
            _content.music->stop(MUSIC_FADE_OUT);
        }
        if (_viewer && _viewer->shown()) {
            _viewer->close(false);
        }
    }
    kidora::KidoraScene::gotoScene(std::move(next));
}

// ---------------------------------------------------------------------------------------------
// Grown-ups' side

void Menu::backDispatch(bool options)
{
    if (_gate) {
        closeGate();
    } else if (_viewer->shown()) {
        closeDocument();
    } else if (_credits) {
        closeCredits();
    } else if (options && _side == Side::Main) {
        flipOut();
    } else if (!options && _side == Side::Grownups) {
        flipBack();
    }
}

void Menu::flipOut()
{
    _side = Side::TurningOut;
    auto& main = _mainSide->animator();
    main.reset();
    main.rotation().addKeyframe(0, 0).addKeyframe(FLIP_TIME, -180);
    main.play();
    _returnButton->setVisible(false);
    auto& options = _optionsSide->animator();
    options.reset();
    options.rotation().addKeyframe(0, 180).addKeyframe(FLIP_TIME, 0);
    options.play();
    auto& scene = animator();
    scene.reset();
    scene.touchable().addKeyframe(0, false, Keyframe::CONSTANT).addKeyframe(FLIP_TIME, true, Keyframe::CONSTANT);
    scene.addFinishScript(this, [this] { _side = Side::Grownups; });
    scene.play();
    if (_row.flipSilences == FlipSilences::Always) {
        AudioManager::stop(AudioType::VOICE);
    }
    stopWordMachineFlash();
    if (_video == _content.intro) {
        AudioManager::stop(AudioType::VOICE);
        playSection(kLoopOpciones, *_content.intro, -1);
    }
    if (_content.grownupsLine) {
        _content.grownupsLine->play();
    }
}

void Menu::flipBack()
{
    _side = Side::TurningBack;
    auto& main = _mainSide->animator();
    main.reset();
    main.rotation()
        .addKeyframe(0, -180)
        .addKeyframe(0.2, -180, Keyframe::CONSTANT)
        .addKeyframe(0.2 + FLIP_TIME, 0, Keyframe::SMOOTH);
    main.addFinishScript(this, [this] {
        _returnButton->setVisible(true);
        _side = Side::Main;
    });
    main.play();
    auto& options = _optionsSide->animator();
    options.reset();
    options.rotation().addKeyframe(0, 0).addKeyframe(FLIP_TIME, 180);
    options.play();
    auto& scene = animator();
    scene.reset();
    scene.touchable().addKeyframe(0, false, Keyframe::CONSTANT).addKeyframe(FLIP_TIME, true, Keyframe::CONSTANT);
    if (_intro) {
        replayIntro();
    } else {
        scene.addFinishScript(this, [this] {
            playWordMachineFlash();
            if (_video == _content.intro) {
                auto section = _video->section();
                if (!section || section->name() != kAnimacion) {
                    playSection(kLoopIndicar, *_content.intro, -1);
                }
            }
            if (game() != nullptr) {
                game()->skipNextFrame();
            }
        });
    }
    scene.play();
}

void Menu::replayIntro()
{
    _fade->setVisible(true);
    auto& cover = _fade->animator();
    cover.reset();
    cover.alpha()
        .addKeyframe(0, 0, Keyframe::CONSTANT)
        .addKeyframe(1.19, 1, Keyframe::LINEAR)
        .addKeyframe(1.2, 1, Keyframe::CONSTANT)
        .addKeyframe(2.2, 0, Keyframe::LINEAR);
    cover.addScript(1.2, this, [this] {
        if (_video) {
            _video->setListener(nullptr);
            _video->stop(true);
        }
        _video = _content.intro;
        playSection(kAnimacion, *_video, 0);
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

void Menu::switchAudio(bool on)
{
    config().setAudio(on);
    config().save();
    AudioManager::mute(!on, AudioType::MUSIC);
    if (on) {
        startMusic(0);
    } else if (_content.music) {
        _content.music->stop();
    }
}

void Menu::switchLanguage(bool spanish)
{
    const std::string locale = spanish ? "es" : "en";
    config().setLocale(locale);
    if (game() != nullptr) {
        game()->setLocale(locale);
    }
    config().save();
    sceneData()->reloadLocale(locale);
    if (_content.languageLine) {
        _content.languageLine->play();
    }
    _intro = true;
    followLocale();
}

void Menu::followLocale()
{
    const bool english = isLocaleEnglish();
    if (auto privacy = base::cast<velbric::ui::Button>(tagged("privacy")); privacy && _content.privacyEs) {
        auto normal = english ? _content.privacyEn : _content.privacyEs;
        auto pressed = english ? _content.privacyEnTapped : _content.privacyEsTapped;
        privacy->setIcon(normal());
        privacy->setSelectedIcon(normal());
        privacy->setPressedIcon(pressed());
        privacy->setPressedSelectedIcon(pressed());
    }
    _termsOfUse->setText(english ? std::string("Terms of use") : std::string("Condiciones de uso"));
}

void Menu::journal(std::string_view tag)
{
    if (!_journalPopup || _row.journalFolder.empty()) {
        return;
    }
    if (tag == "journal_trash") {
        _journalPopup->setVisible(true);
        if (_content.eraseQuestion) {
            _content.eraseQuestion->play();
        }
        return;
    }
    if (_content.eraseQuestion) {
        _content.eraseQuestion->stop();
    }
    if (tag == "journal_cancel") {
        _journalPopup->setVisible(false);
        return;
    }
    const fs::path folder = fs::path(platform::device().storage().storageFolder()) / std::string(_row.journalFolder);
    std::error_code error;
    fs::remove_all(folder, error);
    if (fs::exists(folder)) {
        // Nothing is confirmed that did not happen: the pages are still there.
        base::log::warning("The journal could not be erased: " + folder.string());
        _journalPopup->setVisible(false);
        return;
    }
    setTouchable(false);
    double seconds = 0;
    if (_content.eraseConfirmation) {
        _content.eraseConfirmation->play();
        seconds = _content.eraseConfirmation->duration();
    }
    _pending = after(seconds, this, [this] {
        _journalPopup->setVisible(false);
        setTouchable(true);
    });
}

// ---------------------------------------------------------------------------------------------
// Documents, credits and the gate

void Menu::pauseForOverlay()
{
    if (_video && !_video->paused()) {
        _video->pause(true);
    }
    _overlayPaused = true;
    _idlePaused = false;
}

void Menu::resumeFromOverlay()
{
    _overlayPaused = false;
    if (_video) {
        _video->pause(false);
    }
}

void Menu::openGuide(velbric::assets::Audio* line, velbric::assets::Asset* file)
{
    setTouchable(false);
    double seconds = 0;
    if (line != nullptr && base::log::guarded("Menu.openGuide()", [&] { line->play(); })) {
        seconds = line->duration();
    }
    _pending = after(seconds, this, [this, file] { openDocument(file); });
}

void Menu::openDocument(velbric::assets::Asset* file)
{
    setTouchable(true);
    pauseForOverlay();
    if (_content.music) {
        _content.music->stop(kDocumentMusicFade);
    }
    const bool opened = base::log::guarded("Menu.openPDF()", [&] {
        if (file == nullptr) {
            throw base::NullReference("Menu.openPDF()", "No document");
        }
        _viewer->open(file->file());
    });
    if (!opened) {
        closeDocument();
    }
}

void Menu::closeDocument()
{
    _viewer->close(_row.overlayFades);
    resumeFromOverlay();
    startMusic(kDocumentMusicFade);
}

void Menu::openCredits()
{
    setTouchable(false);
    double seconds = 0;
    if (_content.creditsLine && base::log::guarded("Menu.openCredits()", [&] { _content.creditsLine->play(); })) {
        seconds = _content.creditsLine->duration();
    }
    _credits = base::make<Credits>(_content, _row.creditsColour);
    if (auto back = _credits->back()) {
        back->setActionListener(this);
    }
    _pending = after(seconds, this, [this] {
        setTouchable(true);
        pauseForOverlay();
        _menu->setVisible(false);
        _videoNode->setVisible(false);
        addNodeAt(_credits, 0);
    });
}

void Menu::closeCredits()
{
    _menu->setVisible(true);
    _videoNode->setVisible(true);
    _credits->removeFromParent(true);
    _credits = nullptr;
    resumeFromOverlay();
}

void Menu::linkClicked()
{
    if (!_content.linkLine) {
        openGate();
        return;
    }
    setTouchable(false);
    speak(*_content.linkLine);
}

void Menu::openGate()
{
    setTouchable(true);
    if (_gate) {
        return;  // one gate at a time
    }
    _gate = base::make<ParentalGate>(_content.parentalLayout(), _content.backButton());
    for (const auto& button : _gate->answerButtons()) {
        button->setActionListener(this);
    }
    if (auto back = _gate->layout()->byTag<velbric::ui::Button>(TAG_COMMON_BACK)) {
        back->setActionListener(this);
    }
    addNode(_gate->layout());
}

void Menu::closeGate()
{
    if (_gate) {
        _gate->close();
        _gate = nullptr;
    }
}

void Menu::answered(bool right)
{
    setTouchable(true);
    closeGate();
    if (!right) {
        return;
    }
    const std::string& url = MenuMemory::partnerUrl();
    if (url.empty()) {
        openDocument(_content.homeGuideFile.get());
    } else {
        base::log::guarded("Menu.openPartner()", [&] { platform::openInBrowser(url); });
    }
}

base::Ref<kidora::KidoraScene> Menu::makeCatalogue()
{
#ifdef KIDORA_UNIT_MENU_HAS_CATALOGUE
    return base::make<kidora::menu::Menu>(false);
#else
    return nullptr;
#endif
}

base::Ref<velbric::ui::Button> Menu::makeReturnButton()
{
#ifdef KIDORA_UNIT_MENU_HAS_COMMON_MAIN
    base::Ref<velbric::ui::Button> button = kidora::common::CommonMainData::getInstance().reference_return_main();
    button->setPosition(kReturnX, kReturnY);
    return button;
#else
    // The unit kit's home button, in its own corner, stands in for the launcher's return button.
    base::Ref<velbric::ui::Button> button = _content.homeButton();
    button->setTag("common_return");
    return button;
#endif
}

void Menu::onDispose()
{
    _pending = nullptr;
    _revealTimer = nullptr;
    if (_viewer) {
        _viewer->dispose();
    }
    _gate = nullptr;
    _credits = nullptr;
    _next = nullptr;
    _content = MenuContent();
    UnitScene::onDispose();
}

}  // namespace units::shared::menu
