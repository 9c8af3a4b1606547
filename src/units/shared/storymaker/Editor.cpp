/*
 * Runs the story-editing scene: it puts the page, dock and corner buttons on stage and hands
 * touches, sound ends, button presses and tab changes to helpers for dragging, recording and
 * tutorials. After the fade-in an opening line or an earlier recording plays, or editing begins at
 * once; later sound and sequence events carry the recording on. A touch passes the tutorial cover
 * and the help logic before it reaches drawing or dragging, chosen by the selected tab. The
 * departing flag makes the handlers ignore events while the scene leaves, and is taken back if the
 * next scene cannot be read.
 */
#include "units/shared/storymaker/Editor.h"

#include <algorithm>
#include <utility>

#include "base/Error.h"
#include "base/Log.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/Sticker.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "units/shared/storymaker/dock/Dock.h"
#include "units/shared/storymaker/dock/DrawTab.h"
#include "units/shared/storymaker/dock/MicTab.h"
#include "units/shared/storymaker/dock/Sounds.h"
#include "units/shared/storymaker/dock/StripTab.h"
#include "velbric/animator/Animator.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioType.h"
#include "velbric/assets/SequenceState.h"
#include "velbric/core/Game.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/media/MicRecorder.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::shared::storymaker {

using velbric::assets::AudioType;
using velbric::core::Node;
using velbric::core::NodeGroup;

Editor::Editor(const StoryMakerRow& row, Catalogue data, std::string file)
    : UnitScene(row.unit, row.common, nullptr, false, ONREMOVE_DISPOSE),
      _row(row),
      _data(std::move(data)),
      _file(std::move(file)),
      _drag(*this),
      _recording(*this, [this] { startEditing(); }),
      _tutorials(*this)
{
    // Tests the member because the parameter has been moved from. scene() dereferences the
    // catalogue, so a null one must stop here.
    if (!_data) {
        throw base::ArgumentError("Editor()", "no catalogue");
    }
    _recording.openRecorder(_file);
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
    // The two editions tag their stickers differently. Help and dragging both compare against
    // these tags, so they must match those in the catalogue.
    return editionB() ? "sticker_friend" : "character";
}

std::string_view Editor::secondKindTag() const
{
    return editionB() ? "sticker_thing" : "prop";
}

void Editor::showCornerButtons(bool back, bool help)
{
    // The buttons are looked up by tag when the scene goes on stage, so either may be null here.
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
    // Never below 1, because a help time of 0 means that the window is closed: a clock at 0.0004 s
    // gives 1, not 0.
    return game != nullptr ? static_cast<std::int32_t>(std::max(1.0, game->time() * 1000)) : 1;
}

bool Editor::helpWindowOpen() const
{
    // The zero test comes first; without it, a closed window would look open during the first
    // kHelpWindow milliseconds of the game's clock.
    return _helpTime != 0 && nowMs() - _helpTime < kHelpWindow;
}

// ---------------------------------------------------------------------------------------------
// Going on stage and the opening

void Editor::onAddedToStage()
{
    // Loaded before the corner buttons are fetched from the same kit further down.
    commonKit().loadResources();
    _story = base::make<Story>(_file, _data, true);
    addNode(_story);
    _layout = base::cast<NodeGroup>(scene().getLayoutById("editor"));
    if (!_layout) {
        throw base::Error("Editor.onAddedToStage(): no editor layout");
    }
    addNode(_layout);
    // The countdown and mippo are optional in the layout: either may be null, and is passed on to
    // the recording as it is.
    auto countdown = _layout->byTag<velbric::ui::AnimationNode>("countdown");
    if (countdown) {
        countdown->setVisible(false);
    }
    auto mippo = _layout->byTag<velbric::ui::SequenceNode>("mippo");
    if (mippo) {
        // This listener is what brings mippo's finished states to onSequenceEvent().
        mippo->setSequenceListener(this);
        mippo->setTouchable(false);
        mippo->setVisible(false);
    }
    _recording.setStage(countdown, mippo);
    if (editionB()) {
        addNode(commonKit().getReferenceById("back"));
        addNode(commonKit().getReferenceById("help"));
    } else {
        addNode(commonKit().getLayoutById("back_and_help"));
    }
    // Looked up only now, after the kit's nodes have been added, since the search runs through
    // this scene.
    _back = byTag<velbric::ui::Button>("common_back");
    _help = byTag<velbric::ui::Button>("common_help");
    for (velbric::ui::Button* button : {_back.get(), _help.get()}) {
        if (button != nullptr) {
            button->setActionListener(this);
        }
    }
    setTouchInternalListener(true);
    // Unlike the other layout parts the dock is required: the touch routing uses it without a null
    // check.
    _dock = _layout->byTag<dock::Dock>("dock");
    if (!_dock) {
        throw base::Error("Editor.onAddedToStage(): no dock in the editor layout");
    }
    _dock->setData(*this, *_data);
    _drawTab = base::Ref<dock::DrawTab>(&_dock->drawTab());
    addNode(base::ref(&_drag.layer()));

    // Editing stays shut until onFadedIn() finds nothing to play, or the end of the opening leads
    // on to it.
    _dock->setVisible(false);
    _story->setTouchable(false);
    showCornerButtons(false, false);

    // With a recorder and a microphone the permission check comes first and the entrance follows
    // from a script. Each branch leads to the base's onAddedToStage() once, so a change must not
    // make both run.
    if (auto* recorder = _recording.recorder(); recorder != nullptr && _recording.microphone()) {
        addFadeImage();
        recorder->checkPermissions();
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
    // The story's own opening line goes before an earlier recording; when both exist,
    // onAudioEvent() starts the recording as the line ends.
    _openingLine = _story->storyStarter();
    if (_openingLine || _recording.recordingExists()) {
        if (_openingLine) {
            _openingLine->setListener(this);
            _openingLine->play();
            if (_openingLine->tag() == "starter_01") {
                _story->setStoryStarter(nullptr);  // The blank page speaks only at its first opening.
            }
        } else {
            _recording.playOpening();
        }
        // Help stays hidden during the opening, so routeHelp() cannot open its window by a tap on
        // it.
        showCornerButtons(true, false);
    } else {
        _dock->setVisible(true);
        _story->setTouchable(true);
        startEditing();
    }
    // Started on each path, including while an opening still plays.
    _tutorials.startIdleTimer();
}

void Editor::update(double elapsed)
{
    _tutorials.advance(elapsed);
    if (_dock) {
        _dock->update(elapsed);
    }
    _recording.update(elapsed);
}

// ---------------------------------------------------------------------------------------------
// Touches

void Editor::onTouchEvent(velbric::core::TouchEvent& event)
{
    // Comes before the early returns, so even a touch that is then ignored counts as activity.
    _tutorials.restartIdle();
    if (_departing || event.touchCount() == 0) {
        return;
    }
    if (_tutorials.layer() != nullptr) {
        return;  // The cover takes every touch; in the letterbox bands too.
    }
    // Goes before the tabs, so that a touch which picks a help topic neither draws nor lifts a
    // sticker.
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
    // Only the start of a touch can choose help; its moves and its end pass on to the selected
    // tab.
    if (!touch.isBegan() || touch.node() == nullptr) {
        return false;
    }
    // Climbs the parents because the touch may have landed on a part inside the button.
    const auto onHelp = [&] {
        for (Node* node = touch.node(); node != nullptr; node = node->parent()) {
            if (node == _help.get()) {
                return true;
            }
        }
        return false;
    }();
    // Help takes two taps: the first, on the visible button, stores the time and asks for a topic;
    // the second, within the window, picks one.
    if (!helpWindowOpen()) {
        if (onHelp && _help && _help->visible()) {
            _helpTime = nowMs();
            sound("vo_sm_tapforhelp").play();
            return true;
        }
        return false;
    }
    // Closed before the second tap is judged, so one opening serves one tap wherever it lands.
    _helpTime = 0;
    // A second tap on the help button itself calls the help off.
    if (onHelp) {
        _tutorials.set(TUTORIAL_NONE);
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
        // The left and top edges count as inside, the right and bottom ones do not: a tray at x
        // 100 with width 50 takes 100 but not 150.
        const bool onTray = touch.globalX() >= tray.x && touch.globalX() < tray.x + tray.width &&
                            touch.globalY() >= tray.y && touch.globalY() < tray.y + tray.height;
        if (onDock || onTray || _dock->hitTest(touch.getLocation(*_dock)) != nullptr) {
            _tutorials.set(helpTutorialOfSelectedTab());
            return true;
        }
    }
    // Stickers of other tags, and the bare page, fall through to false, so that tap still reaches
    // the selected tab.
    if (auto* sticker = dynamic_cast<StickerNode*>(touch.node()); sticker != nullptr && sticker->sticker()) {
        if (sticker->sticker()->tag() == firstKindTag()) {
            _tutorials.set(TUTORIAL_FRIENDS_SCENE);
            return true;
        }
        if (sticker->sticker()->tag() == secondKindTag()) {
            _tutorials.set(TUTORIAL_THINGS_SCENE);
            return true;
        }
    }
    return false;
}

std::int32_t Editor::helpTutorialOfSelectedTab() const
{
    // The default serves the drawing tab and also any index not named above.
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
        // Drawing starts anywhere down to y 600, and from there to 670 only between x 310 and 815:
        // (500, 650) draws, (200, 650) does not. Only the start is tested, so a line may run on
        // beyond these limits.
        if (!onButton && (y <= 600 || (y <= 670 && x >= 310 && x <= 815))) {
            _drawing = true;
            // Closes the stroke under way, so the new touch does not carry on an older line.
            _story->endStroke();
        }
    } else if (touch.isMoved() && _drawing) {
        sound("sfx_pencil_loop", "sfx_common_pencil_loop").play(0, false);
    } else if (touch.isEnded()) {
        if (_drawing) {
            _story->endStroke();
        }
        // Cleared before the drawing step below, so lifting the finger adds no piece.
        _drawing = false;
        sound("sfx_pencil_loop", "sfx_common_pencil_loop").stop();
    }
    if (_drawing) {
        // Each piece runs from the touch's previous position to its present one, so successive
        // moves join into one line. The start of a touch draws too.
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
        // Only the two sticker kinds that sit on a parent and accept touches can be lifted; the
        // null checks must stay ahead of the tag comparisons.
        if (sticker != nullptr && sticker->touchable() && sticker->sticker() && sticker->parent() != nullptr &&
            (sticker->sticker()->tag() == firstKindTag() || sticker->sticker()->tag() == secondKindTag())) {
            _drag.pickUp(event, base::Ref<Node>(sticker));
        }
    } else if (_drag.pageDragUnderWay()) {
        _drag.follow(event);  // A copy pulled out of the dock is moved by its tab alone.
    }
}

void Editor::updateDrag(const velbric::core::TouchEvent& event, const base::Ref<Node>& node)
{
    // Takes the node to move from the caller, while the touch routing above follows the drag
    // already under way.
    _drag.follow(event, node);
}

// ---------------------------------------------------------------------------------------------
// Dragging

// ---------------------------------------------------------------------------------------------
// Recording

void Editor::micRecord()
{
    // Prompts still waiting could otherwise speak while the child records.
    _tutorials.cancelTabPrompts();
    _recording.record();
}

void Editor::micStop(bool user)
{
    _recording.stop(user);
}

void Editor::micPlay()
{
    // Help is hidden only if playback really began. The back button is given its present state, so
    // it does not change.
    if (_recording.play()) {
        showCornerButtons(_back && _back->visible(), false);
    }
}

void Editor::startEditing()
{
    EditorMemory& memory = EditorMemory::of(_row.unit);
    // The flag is cleared before the intro starts, so a later call, such as the one after a
    // recording, goes straight to no tutorial.
    if (memory.tutorialIntro) {
        memory.tutorialIntro = false;
        _tutorials.set(TUTORIAL_INTRO);
    } else {
        _tutorials.set(TUTORIAL_NONE);
    }
}

void Editor::onAudioEvent(const velbric::assets::AudioEvent& event)
{
    if (event.type() != velbric::assets::AudioEvent::FINISH || _departing) {
        return;
    }
    velbric::assets::Audio* audio = event.audio();
    const std::string_view id = audio != nullptr ? std::string_view(audio->id()) : std::string_view{};
    // Any of the three ready lines moves the recording on, so they are known by id; the opening
    // line below is known by its object.
    if (id == "vo_sm_ready1a" || id == "vo_sm_ready1b" || id == "vo_sm_ready1c") {
        _recording.readyLineEnded();
        return;
    }
    // The null test matters: without it an event with no audio would equal an opening line that
    // was never set.
    if (audio != nullptr && audio == _openingLine.get()) {
        if (_recording.recordingExists()) {
            _recording.playOpening();
        } else {
            // With no recording to follow the line, the end of playback is reported directly, so
            // the opening does not stall.
            _recording.playbackFinished(false);
        }
    }
}

void Editor::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    // The state must be checked here because its index is read below.
    if (event.type() != velbric::assets::SequenceEvent::FINISH || event.state() == nullptr || _departing) {
        return;
    }
    _recording.mippoStateEnded(event.state()->index());
}

// ---------------------------------------------------------------------------------------------
// Buttons and tabs

void Editor::onActionEvent(const velbric::ui::ActionEvent& event)
{
    velbric::ui::Button* button = event.button();
    if (button == nullptr || _departing) {
        return;
    }
    if (button->tag() == "common_back") {
        leave();
    } else if (button->tag() == "common_skip") {
        // Skipping the intro has a closing state of its own; skipping another tutorial simply ends
        // it.
        _tutorials.set(_tutorials.current() == TUTORIAL_INTRO ? TUTORIAL_INTRO_SKIP : TUTORIAL_NONE);
    }
}

void Editor::leave()
{
    // Set before anything is stopped, so the handlers ignore sound and sequence ends that the
    // stopping may cause.
    _departing = true;
    // What the recording tab has under way ends now: a countdown must not start a recording
    // (and empty the old one) while the scene fades out.
    micStop(false);
    setTouchable(false);
    velbric::core::NodeAnimator& own = animator();
    own.reset();
    own.addScript(0.3, this, [this] {
        // Touches return before the next scene is tried, because this one stays in use if that
        // scene's files cannot be read.
        setTouchable(true);
        if (_row.landing && open("landing", [this] { return _row.landing(_data); }) == Opened::CannotBeRead) {
            _departing = false;  // Its files cannot be read: the story stays on the page.
        }
    });
    own.play();
}

void Editor::onTabSelected(dock::Tab& tab, dock::Tab& /*previous*/)
{
    // Done on each tab change, before the checks below, which hold back only the tab's spoken line
    // or tutorial.
    micStop(false);
    _tutorials.cancelTabPrompts();
    // While the help window is open a tap on a tab picks a help topic, and the tab's own line
    // would talk over it.
    if (helpWindowOpen() || _tutorials.layer() != nullptr || _departing) {
        return;
    }
    // Silences running voices first, so that two tabs chosen quickly do not speak at once.
    shared::stopMedia(shared::media::kVoices);
    const std::string& tag = tab.tag();
    // Each tab is matched under two tag names, and both lead to the same line.
    if (tag == "tab_characters" || tag == "tab_friends") {
        sound("vo_sm_tab_friends").play();
    } else if (tag == "tab_props" || tag == "tab_things") {
        sound("vo_sm_tab_things").play();
    } else if (tag == "tab_backgrounds" || tag == "tab_places") {
        // The flag goes along as a pointer to member, so one function can serve the memory of
        // several tabs.
        _tutorials.startTab(TUTORIAL_PLACES, &EditorMemory::tutorialPlaces);
    } else if (tag == "tab_draw") {
        _tutorials.startTab(TUTORIAL_DRAWING, &EditorMemory::tutorialDrawing);
    } else if (tag == "tab_mic" && _recording.microphone()) {
        // Without a microphone nothing asks the child to record: the tab only plays the
        // story's earlier recording.
        if (EditorMemory::of(_row.unit).tutorialRecording) {
            _tutorials.startTab(TUTORIAL_RECORDING, &EditorMemory::tutorialRecording);
        } else {
            // Once the recording tutorial's flag is down, a short line and timed prompts take its
            // place; micRecord() and the next tab change cancel those prompts.
            sound("vo_sm_tab_record").play();
            _tutorials.startRecordingPrompts();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Deactivation and disposal

void Editor::onDeactivated()
{
    // Nothing is stopped or saved unless the idle timer is counting, which onFadedIn() starts.
    if (!_tutorials.idleCounting() || _departing) {
        return;
    }
    // Recording and playback are ended before the story is saved.
    micStop(false);
    _recording.playbackFinished(false);
    base::log::guarded("Editor.onDeactivated()", [this] { _story->save(); });
}

void Editor::onDispose()
{
    // Listening ends first, so the micStop() below does not report back into a scene that is going
    // away.
    _recording.stopListening();
    _departing = true;
    // Both exist only if onAddedToStage() got as far as the dock; a scene disposed of earlier has
    // no story to save.
    if (_story && _dock) {
        base::log::guarded("Editor.dispose()", [this] {
            micStop(false);
            _story->save();
        });
    }
    // The helpers let go before the base disposes the scene, since they work on its nodes.
    _tutorials.release();
    _recording.release();
    UnitScene::onDispose();
}

}  // namespace units::shared::storymaker
