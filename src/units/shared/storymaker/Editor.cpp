#include "units/shared/storymaker/Editor.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "units/shared/common/Script.h"
#include "units/shared/storymaker/PlaceNode.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/Place.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "units/shared/storymaker/dock/StripTab.h"
#include "velbric/animator/Animator.h"
#include "velbric/animator/AnimatorManager.h"
#include "velbric/assets/AnimationManager.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioManager.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker {

using velbric::assets::AudioManager;
using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;

namespace {

std::map<int, EditorMemory>& memories()
{
    static std::map<int, EditorMemory> all;
    return all;
}

constexpr std::int32_t kConstant = velbric::animator::Keyframe::CONSTANT;

/// A one-shot timer of the game clock that runs `fn` after `seconds`.
template <class F>
base::Ref<velbric::animator::Animator> after(const base::Object* owner, double seconds, F&& fn)
{
    auto timer = base::make<velbric::animator::Animator>();
    timer->addScript(seconds, owner, std::forward<F>(fn));
    timer->play();
    return timer;
}

void cancel(base::Ref<velbric::animator::Animator>& timer)
{
    if (timer) {
        timer->stop(true);
        timer = nullptr;
    }
}

}  // namespace

EditorMemory& EditorMemory::of(int unit)
{
    return memories()[unit];
}

void EditorMemory::resetAll()
{
    memories().clear();
}

Editor::Editor(const StoryMakerRow& row, Catalogue data, std::string file)
    : UnitScene(row.common, nullptr, false, ONREMOVE_DISPOSE), _row(row), _data(std::move(data)), _file(std::move(file))
{
    if (!_data) {
        throw base::ArgumentError("Editor()", "no catalogue");
    }
    if (velbric::core::Capabilities::microphone()) {
        _micRecorder = base::make<velbric::media::MicRecorder>(recordingOf(_file));
        _allowedListener = _micRecorder->addEventListener(velbric::media::MicRecorder::ALLOWED_ACCESS, this,
                                                          [this] { onMicrophoneAllowedAccess(); });
        _finishListener = _micRecorder->addEventListener(velbric::media::MicRecorder::AUDIO_FINISH, this,
                                                         [this] { onMicPlayFinish(true); });
    }
}

Editor::~Editor() = default;

// ---------------------------------------------------------------------------------------------
// Sounds and nodes

velbric::core::SceneData& Editor::scene() const
{
    return dock::sceneDataOf(*_data);
}

velbric::assets::Audio& Editor::sound(std::string_view a, std::string_view b) const
{
    return dock::soundOf(scene(), a, b.empty() ? a : b);
}

std::string_view Editor::firstKindTag() const
{
    return editionB() ? "sticker_friend" : "character";
}

std::string_view Editor::secondKindTag() const
{
    return editionB() ? "sticker_thing" : "prop";
}

void Editor::showCornerButtons(bool back, bool help)
{
    if (_back) {
        _back->setVisible(back);
    }
    if (_help) {
        _help->setVisible(help);
    }
}

std::int32_t Editor::nowMs() const
{
    const velbric::core::Game* game = velbric::core::Game::instance();
    return game != nullptr ? static_cast<std::int32_t>(std::max(1.0, game->time() * 1000)) : 1;
}

bool Editor::helpWindowOpen() const
{
    return _helpTime != 0 && nowMs() - _helpTime < kHelpWindow;
}

// ---------------------------------------------------------------------------------------------
// Going on stage and the opening

void Editor::onAddedToStage()
{
    commonKit().loadResources();
    _story = base::make<Story>(_file, _data, true);
    addNode(_story);
    _layout = base::cast<NodeGroup>(scene().getLayoutById("editor"));
    if (!_layout) {
        throw base::Error("Editor.onAddedToStage(): no editor layout");
    }
    addNode(_layout);
    _countdown = _layout->byTag<velbric::ui::AnimationNode>("countdown");
    if (_countdown) {
        _countdown->setVisible(false);
    }
    _mippo = _layout->byTag<velbric::ui::SequenceNode>("mippo");
    if (_mippo) {
        _mippo->setSequenceListener(this);
        _mippo->setTouchable(false);
        _mippo->setVisible(false);
    }
    if (editionB()) {
        addNode(commonKit().getReferenceById("back"));
        addNode(commonKit().getReferenceById("help"));
    } else {
        addNode(commonKit().getLayoutById("back_and_help"));
    }
    _back = byTag<velbric::ui::Button>("common_back");
    _help = byTag<velbric::ui::Button>("common_help");
    for (velbric::ui::Button* button : {_back.get(), _help.get()}) {
        if (button != nullptr) {
            button->setActionListener(this);
        }
    }
    setTouchInternalListener(true);
    _dock = _layout->byTag<dock::Dock>("dock");
    if (!_dock) {
        throw base::Error("Editor.onAddedToStage(): no dock in the editor layout");
    }
    _dock->setData(*this, *_data);
    _drawTab = base::Ref<dock::DrawTab>(&_dock->drawTab());
    _dragLayer = base::make<NodeGroup>();
    addNode(_dragLayer);

    _dock->setVisible(false);
    _story->setTouchable(false);
    showCornerButtons(false, false);

    if (_micRecorder) {
        addFadeImage();
        _micRecorder->checkPermissions();
        setVisible(false);
        auto entrance = base::make<velbric::animator::Animator>();
        entrance->addScript(1, this, [this] { KidoraScene::onAddedToStage(); });
        entrance->play();
    } else {
        KidoraScene::onAddedToStage();
    }
}

void Editor::onFadedIn()
{
    _openingLine = _story->storyStarter();
    if (_openingLine || (_micAllowed && recordingExists())) {
        if (_openingLine) {
            _openingLine->setListener(this);
            _openingLine->play();
            if (_openingLine->tag() == "starter_01") {
                _story->setStoryStarter(nullptr);  // The blank page speaks only at its first opening.
            }
        } else {
            _micRecorder->playAudioFile(1);
        }
        showCornerButtons(true, false);
    } else {
        _dock->setVisible(true);
        _story->setTouchable(true);
        startEditing();
    }
    startIdleTimer();
}

void Editor::startIdleTimer()
{
    cancel(_timeout);
    _timeout = base::make<velbric::animator::Animator>();
    _timeout->addScript(kIdleTime, this, [this] { setTimeout(); });
    _timeout->play();
}

void Editor::update(double elapsed)
{
    if (_dock) {
        _dock->update(elapsed);
    }
    if (_micAllowed && _recordTime >= 0 && _micRecorder) {
        const platform::Microphone* mic = _micRecorder->mic();
        _dock->micTab().setLevel(mic != nullptr ? mic->activity() / 100.0 : 0);
        _micRecorder->saveFrame();
        _recordTime += elapsed;
        if (_recordTime >= RECORD_TIME) {
            micStop(true);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Touches

void Editor::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_timeout) {
        _timeout->restart();
    }
    if (_leaving || event.touchCount() == 0) {
        return;
    }
    if (_tutorialLayer) {
        return;  // The cover takes every touch; in the letterbox bands too.
    }
    if (routeHelp(event)) {
        return;
    }
    if (&_dock->getSelectedTab() == _drawTab.get()) {
        routeDrawing(event);
    } else {
        routeDragging(event);
    }
}

bool Editor::routeHelp(const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (!touch.isBegan() || touch.node() == nullptr) {
        return false;
    }
    const auto onHelp = [&] {
        for (Node* node = touch.node(); node != nullptr; node = node->parent()) {
            if (node == _help.get()) {
                return true;
            }
        }
        return false;
    }();
    if (!helpWindowOpen()) {
        if (onHelp && _help && _help->visible()) {
            _helpTime = nowMs();
            sound("vo_sm_tapforhelp").play();
            return true;
        }
        return false;
    }
    _helpTime = 0;
    if (onHelp) {
        setTutorial(TUTORIAL_NONE);
        return true;
    }
    if (auto* strip = dynamic_cast<dock::StripTab*>(&_dock->getSelectedTab())) {
        strip->stopRollover();
    }
    if (_dock->visible() && _dock->touchable()) {
        // On the dock: what the dock's hit test finds there, what the touch began on (a
        // thumbnail that its strip has just made untouchable for the rest of the touch), or the
        // tray between two thumbnails, where nothing takes touches.
        bool onDock = false;
        for (Node* node = touch.node(); node != nullptr && !onDock; node = node->parent()) {
            onDock = node == _dock.get();
        }
        const velbric::display::Rectangle tray = _dock->getSelectedTab().getBounds(this);
        const bool onTray = touch.globalX() >= tray.x && touch.globalX() < tray.x + tray.width &&
                            touch.globalY() >= tray.y && touch.globalY() < tray.y + tray.height;
        if (onDock || onTray || _dock->hitTest(touch.getLocation(*_dock)) != nullptr) {
            setTutorial(helpTutorialOfSelectedTab());
            return true;
        }
    }
    if (auto* sticker = dynamic_cast<StickerNode*>(touch.node()); sticker != nullptr && sticker->sticker()) {
        if (sticker->sticker()->tag() == firstKindTag()) {
            setTutorial(TUTORIAL_FRIENDS_SCENE);
            return true;
        }
        if (sticker->sticker()->tag() == secondKindTag()) {
            setTutorial(TUTORIAL_THINGS_SCENE);
            return true;
        }
    }
    return false;
}

std::int32_t Editor::helpTutorialOfSelectedTab() const
{
    switch (_dock->selectedIndex()) {
        case dock::Dock::FIRST_STICKERS:
            return TUTORIAL_FRIENDS;
        case dock::Dock::SECOND_STICKERS:
            return TUTORIAL_THINGS;
        case dock::Dock::PLACES:
            return TUTORIAL_PLACES;
        case dock::Dock::MIC:
            return TUTORIAL_RECORDING;
        default:
            return TUTORIAL_DRAWING;
    }
}

void Editor::routeDrawing(const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        const float x = touch.globalX();
        const float y = touch.globalY();
        const bool onButton = dynamic_cast<velbric::ui::Button*>(touch.node()) != nullptr;
        if (!onButton && (y <= 600 || (y <= 670 && x >= 310 && x <= 815))) {
            _drawing = true;
            _story->endStroke();
        }
    } else if (touch.isMoved() && _drawing) {
        sound("sfx_pencil_loop", "sfx_common_pencil_loop").play(0, false);
    } else if (touch.isEnded()) {
        if (_drawing) {
            _story->endStroke();
        }
        _drawing = false;
        sound("sfx_pencil_loop", "sfx_common_pencil_loop").stop();
    }
    if (_drawing) {
        _drawPoint0 = {touch.previousGlobalX(), touch.previousGlobalY()};
        _drawPoint1 = {touch.globalX(), touch.globalY()};
        _story->draw(_drawPoint0, _drawPoint1, _drawTab->getColor());
        _drawed = true;
    }
}

void Editor::routeDragging(const velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    if (touch.isBegan()) {
        auto* sticker = dynamic_cast<StickerNode*>(touch.node());
        if (sticker != nullptr && sticker->touchable() && sticker->sticker() && sticker->parent() != nullptr &&
            (sticker->sticker()->tag() == firstKindTag() || sticker->sticker()->tag() == secondKindTag())) {
            updateDrag(event, base::Ref<Node>(sticker));
            _dragOfPage = true;
        }
    } else if (_dragNode && _dragOfPage) {
        updateDrag(event);  // A copy pulled out of the dock is moved by its tab alone.
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging

void Editor::updateDrag(const velbric::core::TouchEvent& event, base::Ref<Node> node)
{
    const velbric::core::Touch& touch = event.touch();
    if (node) {
        _dragNode = node;
        _dragOfPage = false;
        if (node->parent() == nullptr) {
            _dragLayer->addNode(node);
            if (dynamic_cast<StickerNode*>(node.get()) != nullptr) {
                node->setPosition(touch.globalX(), touch.globalY());
            } else {
                node->setScale(kPlacePreviewScale);
                node->setPosition(touch.globalX() - 1024 * kPlacePreviewScale / 2,
                                  touch.globalY() - 768 * kPlacePreviewScale / 2);
            }
        }
        node->toFront();
        _dragTimestamp = touch.isBegan() ? 0 : touch.timestamp();
        _dragDeleteInc = {0, 0};
        _dragSampled = true;
        _dragDeleteTimestamp = 0;
    }
    if (!_dragNode) {
        return;
    }
    Node& dragged = *_dragNode;
    const float dx = touch.globalX() - touch.previousGlobalX();
    const float dy = touch.globalY() - touch.previousGlobalY();
    dragged.setPosition(dragged.x() + dx, dragged.y() + dy);
    if (auto* sticker = dynamic_cast<StickerNode*>(&dragged);
        sticker != nullptr && sticker->sticker() && sticker->sticker()->flippable()) {
        if (dx < 0) {
            sticker->setScaleX(-std::abs(sticker->scaleX()));
        } else if (dx > 1) {
            sticker->setScaleX(std::abs(sticker->scaleX()));
        }
    }
    // Bounds in the scene's design units, measured once; the zones test them before the shift.
    const velbric::display::Rectangle b = dragged.getBounds(this);
    if (b.x < 0) {
        dragged.setX(dragged.x() - b.x);
    } else if (b.x + b.width >= 1024) {
        dragged.setX(dragged.x() - (b.x + b.width - 1024));
    }
    if (b.y < 0) {
        dragged.setY(dragged.y() - b.y);
    } else if (b.y + b.height >= 768) {
        dragged.setY(dragged.y() - (b.y + b.height - 768));
    }
    const bool corner = (b.width < 90 || b.height < 90) && b.y < 60 && (b.x < 55 || b.x + b.width > 965);
    const bool lowerDock = b.y + b.height > 670;
    const bool shoulders = 600 - b.y < 50 && (b.x + b.width - 50 < 310 || b.x + 50 > 815);
    dragged.setAlpha(corner || lowerDock || shoulders ? 0.5f : 1.0f);

    if (touch.isMoved() && touch.timestamp() - _dragTimestamp >= kFlickDelay) {
        _dragDeleteInc = {dx, dy};
        _dragDeleteTimestamp = touch.timestamp();
    }
    if (!touch.isEnded()) {
        return;
    }
    base::Ref<Node> keep = _dragNode;
    _dragNode = nullptr;
    _dragSampled = false;
    bool flying = false;
    if (dragged.alpha() >= 1) {
        const double dt = touch.timestamp() - _dragDeleteTimestamp;
        const float d2 = _dragDeleteInc.x * _dragDeleteInc.x + _dragDeleteInc.y * _dragDeleteInc.y;
        if (dt > DELETE_TIMESTAMP || d2 < DELETE_DISTANCE2) {
            dropDragged(dragged);
        } else {
            flick(dragged);
            flying = true;
        }
    } else {
        dragged.removeFromParent(true);
    }
    // The drag layer keeps only what flies off.
    for (int i = _dragLayer->nodeCount() - 1; i >= 0; --i) {
        Node& child = _dragLayer->getNodeAt(i);
        if (!(flying && &child == &dragged) && !(child.hasAnimator() && child.animator().playing())) {
            _dragLayer->removeNodeAt(i, true);
        }
    }
}

void Editor::dropDragged(Node& node)
{
    node.setPosition(std::trunc(node.x()), std::trunc(node.y()));
    if (auto* sticker = dynamic_cast<StickerNode*>(&node)) {
        if (sticker->parent() == _dragLayer.get()) {
            _story->addSticker(*sticker);
        }
        sticker->animate();
        return;
    }
    if (auto* place = dynamic_cast<PlaceNode*>(&node); place != nullptr && place->place()) {
        _story->setPlace(place->place());
        place->place()->playAudio();
    }
}

void Editor::flick(Node& node)
{
    node.setTouchable(false);
    // A flying sticker is no longer the page's: saving now must not keep it.
    if (node.parent() != _dragLayer.get()) {
        node.moveToGroup(*_dragLayer);
    }
    const float length = std::sqrt(_dragDeleteInc.x * _dragDeleteInc.x + _dragDeleteInc.y * _dragDeleteInc.y);
    const float tx = node.x() + _dragDeleteInc.x / length * DELETE_FADE_DISTANCE;
    const float ty = node.y() + _dragDeleteInc.y / length * DELETE_FADE_DISTANCE;
    velbric::core::NodeAnimator& flight = node.animator();
    flight.reset();
    flight.moveTo(tx, ty, DELETE_FADE_SPEED);
    flight.fadeOut(0, flight.duration());
    base::Weak<Node> weak(&node);
    flight.addFinishScript(this, [weak] {
        if (Node* n = weak.peek()) {
            n->removeFromParent(true);
        }
    });
    flight.play();
}

// ---------------------------------------------------------------------------------------------
// Recording

bool Editor::recordingExists() const
{
    return _micRecorder && _micRecorder->isAudioFileExists();
}

void Editor::resetMicTab()
{
    _dock->micTab().reset(_micAllowed, false, _micAllowed && recordingExists());
}

void Editor::onMicrophoneAllowedAccess()
{
    _micAllowed = true;
    resetMicTab();
}

void Editor::mippoLeave()
{
    if (!_mippo) {
        return;
    }
    if (_mippo->state() != nullptr && _mippo->stateIndex() >= 0) {
        _mippo->setState(MIPPO_LISTENING_DOWN);
    } else {
        _mippo->setState(-1);
    }
}

void Editor::stopCountdown()
{
    if (!_countdown) {
        return;
    }
    _countdown->stop();
    _countdown->setVisible(false);
    if (_countdown->hasAnimator()) {
        _countdown->animator().reset();
    }
}

void Editor::micRecord()
{
    cancel(_tutorialAnimator);
    if (!_micAllowed || _recordTime != -1) {
        return;
    }
    AudioManager::stop(AudioType::VOICE);
    static constexpr std::array<std::string_view, 3> kReady{"vo_sm_ready1a", "vo_sm_ready1b", "vo_sm_ready1c"};
    velbric::assets::Audio& line = sound(kReady.at(static_cast<std::size_t>(_ready)));
    line.setListener(this);
    line.play();
    _ready = (_ready + 1) % 3;
    _recorded = true;
    sound("music_storymaker").stop(1);
    _musicFadingOut = true;
    if (_mippo) {
        if (_mippo->visible()) {
            _mippo->setState(MIPPO_LISTENING, 0);
        } else {
            _mippo->setState(MIPPO_LISTENING_UP);
        }
        _mippo->setVisible(true);
    }
}

void Editor::micStop(bool user)
{
    if (!_micRecorder) {
        return;
    }
    if (!_micAllowed) {
        // Without access only the opening's playback can run; it never outlives what stops it.
        // Mippo, whom the recording tab's prompts may have called up, goes down again.
        _micRecorder->stopAudioFile();
        _micRecorder->clear();
        mippoLeave();
        return;
    }
    const auto stopLines = [this] {
        for (std::string_view id : {"vo_sm_ready1a", "vo_sm_ready1b", "vo_sm_ready1c", "vo_sm_321_countdown"}) {
            sound(id).stop();
        }
        sound("sfx_buttons_countdown", "sfx_common_buttons_countdown").stop();
    };
    if (_recordTime >= 0) {
        _recordTime = -1;
        stopCountdown();
        stopLines();
        _micRecorder->stopRecorder();
        _micRecorder->clear();
        if (user) {
            if (velbric::core::Game* game = velbric::core::Game::instance()) {
                game->skipNextFrame();
            }
            sound("sfx_beep", "sfx_common_beep").playDelayed(0.1);
            if (_mippo && _mippo->visible()) {
                _mippoClappingRecord = true;
                _mippo->setState(MIPPO_CLAPPING);
                sound("sfx_mippo_clapping", "sfx_common_mippo_clapping").play();
            } else if (_mippo) {
                _mippo->setState(-1);
            }
        } else {
            mippoLeave();
        }
    } else if (_countdown && _countdown->visible()) {
        stopCountdown();
        mippoLeave();
        stopLines();
    } else {
        mippoLeave();
        for (std::string_view id : {"vo_sm_ready1a", "vo_sm_ready1b", "vo_sm_ready1c"}) {
            sound(id).stop();
        }
        _micRecorder->stopAudioFile();
        _micRecorder->clear();
    }
    resetMicTab();
    velbric::assets::Audio& music = sound("music_storymaker");
    if (_musicFadingOut && music.playing()) {
        music.stop();  // A fade-out under way would end the music after the fade-in began.
    }
    _musicFadingOut = false;
    music.play(-1, false, 1);
}

void Editor::micPlay()
{
    mippoLeave();
    if (!_micAllowed) {
        return;
    }
    _story->setTouchable(false);
    _dock->setTouchable(false);
    velbric::core::NodeAnimator& slide = _dock->animator();
    slide.reset();
    slide.moveTo(0, kDockDownY, kDockSpeed);
    slide.addFinishScript(this, [this] {
        if (_micRecorder && recordingExists()) {
            _micRecorder->playAudioFile(0.5);
        }
        _dock->setTouchable(true);
    });
    slide.play();
    showCornerButtons(_back && _back->visible(), false);
}

void Editor::onMicPlayFinish(bool withEvent)
{
    if (_leaving) {
        return;
    }
    setTouchable(true);
    _story->setTouchable(true);
    if (_micRecorder) {
        _micRecorder->clear();
    }
    const bool sliding = _dock->hasAnimator() && _dock->animator().playing();
    if (!_dock->visible() || (_dock->y() > 0 && !sliding)) {
        _dock->micTab().reset(_micAllowed, false, recordingExists());
        _dock->setPosition(0, kDockDownY);
        _dock->setVisible(true);
        velbric::core::NodeAnimator& slide = _dock->animator();
        slide.reset();
        slide.moveTo(0, 0, kDockSpeed);
        slide.play();
    }
    if (withEvent) {
        if (_mippo) {
            _mippoClappingRecord = false;
            _mippo->setVisible(true);
            _mippo->setState(MIPPO_CLAPPING_UP);
        }
        sound("sfx_mippo_subida_clapping", "sfx_common_mippo_subida_clapping").play();
        setTouchable(false);
        return;
    }
    startEditing();
}

void Editor::startEditing()
{
    EditorMemory& memory = EditorMemory::of(_row.unit);
    if (memory.tutorialIntro) {
        memory.tutorialIntro = false;
        setTutorial(TUTORIAL_INTRO);
    } else {
        setTutorial(TUTORIAL_NONE);
    }
}

void Editor::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH || _leaving) {
        return;
    }
    velbric::assets::Audio* audio = event.audio();
    const std::string_view id = audio != nullptr ? std::string_view(audio->id()) : std::string_view{};
    if (id == "vo_sm_ready1a" || id == "vo_sm_ready1b" || id == "vo_sm_ready1c") {
        if (!_countdown) {
            return;
        }
        velbric::core::NodeAnimator& count = _countdown->animator();
        count.reset();
        count.addScript(0, this, [this] { _countdown->seekAndStop(2); });
        count.addScript(1, this, [this] { _countdown->seekAndStop(1); });
        count.addScript(2, this, [this] { _countdown->seekAndStop(0); });
        count.alpha().addKeyframe(0, 1).addKeyframe(1, 0).addKeyframe(1.001, 1).addKeyframe(2, 0).addKeyframe(2.001, 1);
        count.alpha().addKeyframe(3, 0);
        count.visible().addKeyframe(0, true, kConstant).addKeyframe(3, false, kConstant);
        count.addFinishScript(this, [this] {
            _recordTime = 0;
            if (_micRecorder) {
                _micRecorder->startRecorder();
            }
        });
        count.play();
        _countdown->setVisible(true);
        sound("vo_sm_321_countdown").play();
        sound("sfx_buttons_countdown", "sfx_common_buttons_countdown").play();
        return;
    }
    if (audio != nullptr && audio == _openingLine.get()) {
        if (recordingExists()) {
            _micRecorder->playAudioFile(1);
        } else {
            onMicPlayFinish(false);
        }
    }
}

void Editor::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr || !_mippo || _leaving) {
        return;
    }
    switch (event.state()->index()) {
        case MIPPO_LISTENING_UP:
            _mippo->setState(MIPPO_LISTENING, -1);
            break;
        case MIPPO_CLAPPING_UP:
            _mippo->setState(MIPPO_CLAPPING);
            break;
        case MIPPO_CLAPPING:
            _mippo->setState(MIPPO_CLAPPING_DOWN);
            break;
        case MIPPO_LISTENING_DOWN:
            _mippo->setState(-1);
            _mippo->setVisible(false);
            break;
        case MIPPO_CLAPPING_DOWN:
            if (_mippoClappingRecord) {
                sound("vo_sm_play_again_promt").play();
                velbric::ui::Button& play = _dock->micTab().play();
                play.animator().stop(true);
                play.animator().blink(0, 0.3, 0.1, 4).play();
            } else {
                onMicPlayFinish(false);
            }
            _mippo->setState(-1);
            _mippo->setVisible(false);
            break;
        default:
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// Buttons and tabs

void Editor::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    if (button == nullptr || _leaving) {
        return;
    }
    if (button->tag() == "common_back") {
        leave();
    } else if (button->tag() == "common_skip") {
        setTutorial(_tutorial == TUTORIAL_INTRO ? TUTORIAL_INTRO_SKIP : TUTORIAL_NONE);
    }
}

void Editor::leave()
{
    _leaving = true;
    // What the recording tab has under way ends now: a countdown must not start a recording
    // (and empty the old one) while the scene fades out.
    micStop(false);
    setTouchable(false);
    velbric::core::NodeAnimator& own = animator();
    own.reset();
    own.addScript(0.3, this, [this] {
        setTouchable(true);
        velbric::assets::AnimationManager::stop();
        velbric::animator::AnimatorManager::stop();
        AudioManager::stop(AudioType::FX | AudioType::VOICE);
        if (_row.landing) {
            gotoScene(_row.landing(_data));
        }
    });
    own.play();
}

void Editor::onTabSelected(dock::Tab& tab, dock::Tab& /*previous*/)
{
    micStop(false);
    cancel(_tutorialAnimator);
    if (helpWindowOpen() || _tutorialLayer || _leaving) {
        return;
    }
    AudioManager::stop(AudioType::VOICE);
    const std::string& tag = tab.tag();
    if (tag == "tab_characters" || tag == "tab_friends") {
        sound("vo_sm_tab_friends").play();
    } else if (tag == "tab_props" || tag == "tab_things") {
        sound("vo_sm_tab_things").play();
    } else if (tag == "tab_backgrounds" || tag == "tab_places") {
        startTabTutorial(TUTORIAL_PLACES, &EditorMemory::tutorialPlaces);
    } else if (tag == "tab_draw") {
        startTabTutorial(TUTORIAL_DRAWING, &EditorMemory::tutorialDrawing);
    } else if (tag == "tab_mic") {
        if (EditorMemory::of(_row.unit).tutorialRecording) {
            startTabTutorial(TUTORIAL_RECORDING, &EditorMemory::tutorialRecording);
        } else {
            sound("vo_sm_tab_record").play();
            startRecordingPrompts();
        }
    }
}

void Editor::startTabTutorial(std::int32_t tutorial, bool EditorMemory::*flag)
{
    const std::string_view line = tutorial == TUTORIAL_PLACES    ? "vo_sm_tab_places"
                                  : tutorial == TUTORIAL_DRAWING ? "vo_sm_tab_draw"
                                                                 : "vo_sm_tab_record";
    velbric::assets::Audio& audio = sound(line);
    audio.play();
    if (!(EditorMemory::of(_row.unit).*flag)) {
        return;
    }
    _tutorialAnimator = after(this, audio.duration(), [this, tutorial, flag] {
        EditorMemory::of(_row.unit).*flag = false;
        setTutorial(tutorial);
    });
}

void Editor::startRecordingPrompts()
{
    if (_mippo) {
        _mippo->setVisible(true);
        _mippo->setState(MIPPO_LISTENING_UP);
    }
    sound("vo_sm_recordingprompt").playDelayed(2);
    _tutorialAnimator = after(this, 32, [this] {
        if (_timeout) {
            _timeout->restart();
        }
        sound("vo_sm_mic_button_promt").play();
        velbric::ui::Button& rec = _dock->micTab().rec();
        rec.animator().stop(true);
        rec.animator().blink(0, 0.3, 0.1, 4).play();
        _tutorialAnimator = after(this, 15, [this] { setTutorial(TUTORIAL_RECORDING); });
    });
}

// ---------------------------------------------------------------------------------------------
// Deactivation and disposal

void Editor::onDeactivated()
{
    if (!_timeout || _leaving) {
        return;
    }
    micStop(false);
    onMicPlayFinish(false);
    base::log::guarded("Editor.onDeactivated()", [this] { _story->save(); });
}

void Editor::onDispose()
{
    if (_micRecorder) {
        _micRecorder->removeEventListener(_allowedListener);
        _micRecorder->removeEventListener(_finishListener);
    }
    _leaving = true;
    if (_story && _dock) {
        base::log::guarded("Editor.dispose()", [this] {
            micStop(false);
            _story->save();
        });
    }
    cancel(_timeout);
    cancel(_tutorialAnimator);
    if (_tutorialScript) {
        _tutorialScript->dispose();
        _tutorialScript = nullptr;
    }
    if (_micRecorder) {
        _micRecorder->dispose();
        _micRecorder = nullptr;
    }
    UnitScene::onDispose();
}

}  // namespace units::shared::storymaker
