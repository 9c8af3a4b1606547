/*
 * Runs the screen on which a child turns through stored journal pages, records a voice for one and
 * hears it back. The sheets form a ring in one node group whose last node is the sheet in view; a
 * turn clips that sheet, moves an edge strip across, then reorders the group. Touches and the hint
 * scripts both start turns, and update carries them to endTurn, which points the recorder at the
 * new sheet's feeling. One script holds the tutorial and spoken replies, the other the idle hints.
 * micStop is the common way out of countdown, recording and playback, and nearly every change of
 * screen passes through it.
 */
#include "units/unit4/journal/JournalPages.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "units/shared/CountdownFrames.h"
#include "units/shared/VideoScreen.h"
#include "units/shared/game/RunRecord.h"
#include "units/unit4/journal/Journal.h"
#include "units/unit4/journal/JournalUtil.h"
#include "units/unit4/journal/Scenario.h"
#include "velbric/assets/Audio.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/AnimationNode.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/SequenceNode.h"

namespace units::unit4::journal {

using velbric::core::Node;
using velbric::core::NodeGroup;
using velbric::display::Point;
using velbric::ui::Button;
using Mode = common::CommonLayout;
namespace media = shared::media;

namespace {

constexpr float kWidth = 1024;
constexpr float kHeight = 768;
constexpr float kBorderStretch = 0.7F;
// Touches at x <= 56 or x >= 968 turn a sheet at once, without a drag.
constexpr float kCornerWidth = 56;  // the strip at each side of the screen that turns a sheet
constexpr float kHandY = 500;
constexpr float kHandBehind = 50;
constexpr double kBeepAfter = 0.1;
constexpr double kClapAfter = 0.5;
constexpr int kClaps = 4;
constexpr double kMusicFade = 1;
constexpr double kPlayVolume = 0.5;
constexpr float kSkipX = 180;  // clear of the index button
constexpr double kPause = 0.5;
constexpr double kHandLate = 1;  // the hand comes onto the index button a second into its line
constexpr double kHandTravel = 0.5;
// Must stay longer than a whole turn, which takes 1 / kTurnSpeed, about 0.67 s: changePage ignores
// a call while a turn runs, so an earlier turn back would be dropped and the book left on the
// other sheet.
constexpr double kDemoBack = 1;   // the demonstration turns back a second after it set out
constexpr double kDemoTouch = 2;  // and the book takes touches again a second after that
constexpr double kFirstWait = 7;
constexpr double kFirstWaitLong = 10;
constexpr double kLaterWait = 30;
constexpr std::size_t kAllPages = 14;

// Hands out a reference, so that onFadedIn can raise the counter in the record itself.
shared::game::RunRecord& tutorialRecord()
{
    return shared::game::RunRecord::of(4, "journal-book");
}

/// The edge of a turning sheet: a strip of the sheet's border, standing to the left of the
/// group's origin so that the group's scale stretches it away from the sheet.
base::Ref<NodeGroup> sheetEdge(JournalExtendedData& data)
{
    auto group = base::make<NodeGroup>();
    auto strip = base::make<velbric::ui::AnimationNode>(data.animation_jp_sheet_border());
    strip->setScaleX(0.06F);
    // The strip stands 128 units left of the group's origin, so the group's x is not where the
    // strip is seen. At scale 1.7 the strip is 217.6 units from the origin, and at scale -1 it
    // lies 128 units to the right.
    strip->setPosition(-100 - 28, kHeight / 2);
    group->addNode(strip);
    group->setTouchable(false);
    return group;
}

// Lifts a wipe's clipping by setting a rectangle much larger than the screen: it begins one screen
// to the left and above and is three screens wide and high.
void unclip(Node& node)
{
    node.clipping().setTo(-kWidth, -kHeight, 3 * kWidth, 3 * kHeight);
}

}  // namespace

JournalPages::JournalPages() : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE) {}

JournalPages::JournalPages(base::Ref<JournalExtendedData> data, Feeling* feeling, bool fromTrigger, bool isNew)
    : units::unit4::KidoraScene(nullptr, false, ONREMOVE_DISPOSE),
      _data(std::move(data)),
      _feeling(feeling),
      _fromTrigger(fromTrigger),
      _isNew(isNew)
{
    if (_feeling == nullptr) {
        // The newest stored page.
        for (Feeling& f : _data->feelings()) {
            // The strict comparison keeps the earlier feeling when two pages have the same time.
            // The stable sort in arrangeBook settles such a tie the same way.
            if (f.page().exists() && (_feeling == nullptr || f.page().time() > _feeling->page().time())) {
                _feeling = &f;
            }
        }
    }
    // Counted once here and not again while the scene lives. The tutorial and the hints choose
    // their line about the index button by this number.
    _completed =
        static_cast<int>(std::ranges::count_if(_data->feelings(), [](const Feeling& f) { return f.page().exists(); }));
    // Read while the white fade hides the change: the backdrop, the sheets and the microphone's
    // tab, the button back with the hand, and for each stored page Mippo's pose on its cover and
    // the stickers it shows. The 3-2-1 comes with the booth's pictures, held only while it counts.
    std::vector<std::string> atlases{"journalpages", "pb_scenario_screen_05", "index"};
    // Only feelings with a stored page get sheets, so the atlases of the others are left out.
    for (const Feeling& f : _data->feelings()) {
        if (!f.page().exists()) {
            continue;
        }
        atlases.push_back(JournalExtendedData::poseAtlas(f));
        _data->addStickerAtlases(f.page(), atlases);
    }
    _pictures = ScreenPictures(*_data, atlases);
}

unsigned JournalPages::tutorials()
{
    return tutorialRecord().counter;
}

bool JournalPages::guiding() const
{
    return _tutorial && _tutorial->playing();
}

bool JournalPages::hinting() const
{
    return _timeout && _timeout->playing();
}

// Builds the screen in an order the later steps rely on: pictures before the layout that draws
// them, sheets before showTools asks for the top one, and both scripts before makeRecorders, whose
// callbacks restart the hints.
void JournalPages::onAddedToStage()
{
    commonKit().loadResources();
    _pictures.load();
    _main = _data->layout_journalpages();
    // The 3-2-1 shows the booth's pictures, which come only for a countdown: put on the stage
    // with them, the hidden numbers would draw them in at once.
    _countdown = _main->byId<velbric::ui::AnimationNode>("countdown");
    _countdown->setAnimation(nullptr);
    addNode(_main);
    _index = _data->indexButton();
    _main->addNode(_index);
    _tools = _main->byId<Button>("tools");
    _pages = _main->byId<NodeGroup>("pages");
    _mic = _main->byId<JournalMic>("mic");
    _bommi = _main->byId<velbric::ui::SequenceNode>("bommi");
    _hand = _main->byId<velbric::ui::AnimationNode>("hand");
    arrangeBook();

    _borderNext = sheetEdge(*_data);
    _borderNext->setX(kBorderNextX);
    _borderPrev = sheetEdge(*_data);
    _borderPrev->setX(kBorderPrevX);
    // Mirrored, because this edge travels to the right. At rest its strip would stand at -100 +
    // 128 = 28, on the screen, so it is kept transparent until drawWipe needs it.
    _borderPrev->setScaleX(-1);
    _borderPrev->setAlpha(0);
    // Both edges go just above the group of sheets, in _main and not in _pages: sheets, top and
    // below cast each node of _pages to JournalPage.
    _main->addNodeAt(_borderNext, _main->getNodeIndex(*_pages) + 1);
    _main->addNodeAt(_borderPrev, _main->getNodeIndex(*_pages) + 1);
    _hand->setVisible(false);
    _countdown->setVisible(false);
    _mic->setData(*this, *_data);
    _bommi->setSequenceListener(this);
    _bommi->setTouchable(false);
    _bommi->setState(kNone);

    _commonLayout = commonData().layout_all();
    _commonLayout->setMode(Mode::MODE_HELP);
    addNode(_commonLayout);
    _commonLayout->setButtonsListener(this);
    _commonLayout->skip_top_left()->setX(kSkipX);
    _tutorial = base::make<common::Script>(this, _commonLayout);
    _timeout = base::make<common::Script>(this, _commonLayout);
    setTouchInternalListener(true);
    setButtonsListener(this);
    makeRecorders();
    // Probed after makeRecorders has set the callbacks, so that the answer about access finds
    // onAllowed in place.
    if (_recorder) {
        _recorder->probe();
    }
    showTools();
    units::unit4::KidoraScene::onAddedToStage();
}

// Makes two sheets for each stored page and stacks them so that walking down the group from its
// last node gives the reading order.
void JournalPages::arrangeBook()
{
    std::vector<Feeling*> newest;
    for (Feeling& f : _data->feelings()) {
        if (f.page().exists()) {
            newest.push_back(&f);
        }
    }
    std::stable_sort(newest.begin(), newest.end(),
                     [](const Feeling* a, const Feeling* b) { return a->page().time() > b->page().time(); });
    // From the top down: the shown page, then the older ones, then round to the newer ones; each
    // page with its cover above it.
    const auto shown = std::find(newest.begin(), newest.end(), _feeling);
    // With pages C, B, A from newest to oldest and B shown, the order becomes B, A, C. If the
    // feeling has no stored page, the order stays newest first.
    std::rotate(newest.begin(), shown == newest.end() ? newest.begin() : shown, newest.end());
    for (Feeling* f : newest) {
        auto cover = base::make<JournalPageCover>(*_data, *f);
        auto page = base::make<JournalPage>(*_data, *f);
        // Each sheet goes in at the bottom, so the first one added ends on top. For B and then A
        // the group reads, from the bottom: A's page, A's cover, B's page, B's cover.
        for (const auto& sheet : {base::Ref<JournalPage>(cover), base::Ref<JournalPage>(page)}) {
            sheet->setVisible(false);
            _pages->addNodeAt(sheet, 0);
        }
    }
    // The cover on top goes to the bottom, which leaves its page in view. As the book is a ring,
    // turning back from that page still reaches the cover.
    if (_fromTrigger && _pages->nodeCount() > 1) {
        _pages->getNodeAt(_pages->nodeCount() - 1).moveToGroup(*_pages, 0);  // The page itself first.
    }
    top().setVisible(true);
    top().onActivate();
}

std::vector<JournalPage*> JournalPages::sheets() const
{
    std::vector<JournalPage*> out;
    for (int i = 0; i < _pages->nodeCount(); ++i) {
        out.push_back(static_cast<JournalPage*>(&_pages->getNodeAt(i)));
    }
    return out;
}

// The last node is drawn over the others and counts as the sheet in view. The group must not be
// empty, which holds while at least one page is stored.
JournalPage& JournalPages::top() const
{
    return static_cast<JournalPage&>(_pages->getNodeAt(_pages->nodeCount() - 1));
}

// A positive direction gives the sheet right beneath the top one, a negative one the bottom sheet,
// which closes the ring. With fewer than two sheets there is nothing to turn to and the result is
// null.
JournalPage* JournalPages::below(int direction) const
{
    const int n = _pages->nodeCount();
    if (n < 2) {
        return nullptr;
    }
    return static_cast<JournalPage*>(&_pages->getNodeAt(direction > 0 ? n - 2 : 0));
}

// Lays the hints first and then chooses what speaks: hints alone on a cover, the tutorial the
// first time a page is on top, the feeling's own line for a new page. The last two start the hints
// themselves when they end.
void JournalPages::onFadedIn()
{
    setTouchable(true);
    top().onInteractive();
    setupTimeout();
    if (top().cover()) {
        startHints();
    } else if (tutorialRecord().counter == 0) {
        // Counted before it plays, so a tutorial that is skipped or cut short by leaving does not
        // come again.
        ++tutorialRecord().counter;
        playTutorial(false);
    } else if (_isNew) {
        // No reset is needed here, since setupTimeout has just emptied this script.
        _tutorial->audio(_feeling->fc1()).onFinish([this] { startHints(); }).onSkip([this] { startHints(); }).play();
    } else {
        startHints();
    }
}

// Delays go first, so that no late callback reaches a recorder or node being taken down. The
// recorder goes before the scripts, because micStop starts the hints again and the loop below must
// stop them.
void JournalPages::onDispose()
{
    _delays.cancelAll();
    if (_recorder) {
        micStop(false);
        _recorder->stopListening();
        _recorder->release();
        _recorder = nullptr;
    }
    for (const auto& script : {_tutorial, _timeout}) {
        if (script) {
            script->stop(true, false);
        }
    }
    // A scene that was never put on the stage has no countdown node, nor the recorder and scripts
    // tested above.
    if (_countdown) {
        shared::stopCountdown(*_countdown);
        dropCountdown();
    }
    _pictures.release();
    units::unit4::KidoraScene::onDispose();
    shared::stopMedia(media::kAnimations | media::kAnimators | media::kEffects | media::kVoices | media::kVideos);
}

void JournalPages::showTools()
{
    const bool page = !top().cover();
    _tools->setVisible(page);
    _mic->setVisible(page);
}

// Turning.

void JournalPages::changePage(int direction, bool demo)
{
    if (_running) {
        return;
    }
    _pageUp = &top();
    _pageDown = below(direction);
    if (_pageDown == nullptr) {
        return;
    }
    _direction = direction;
    _demo = demo;
    if (!demo) {
        _pageUp->onDeactivate();
        _pageDown->onActivate();
    }
    // The sheet to turn back to lies at the bottom. Bringing it to the front and then the current
    // one over it puts it right beneath, ready to be uncovered.
    if (direction < 0) {
        _pageDown->toFront();
        _pageUp->toFront();
    }
    _running = true;
    _fraction = 0;
    drawWipe(0);
    _data->audio_sfx_pagemove()->play();
    shared::skipNextFrame();
}

// Draws the turn at p, from 0 (not begun) to 1 (done). It serves both the finger's drag and the
// timed turn, so the two look alike where one passes into the other.
void JournalPages::drawWipe(double p)
{
    _pageUp->setVisible(true);
    _pageDown->setVisible(true);
    // At p = 0.5 the edge has moved 562 units: the next edge stands at 1124 - 562 = 562, the
    // previous one at -100 + 562 = 462, and both are stretched to 1.35.
    const auto moved = static_cast<float>(std::floor(kBorderNextX * p));
    const auto stretch = static_cast<float>(1 + kBorderStretch * p);
    if (_direction > 0) {
        const float x = kBorderNextX - moved;
        _borderNext->setX(x);
        _borderNext->setScaleX(stretch);
        // The current sheet keeps only what lies left of the edge, and the sheet beneath shows on
        // the right. The width is held at zero or more.
        _pageUp->clipping().setTo(0, 0, std::max(x, 0.0F), kHeight);
    } else {
        const float x = kBorderPrevX + moved;
        _borderPrev->setX(x);
        _borderPrev->setScaleX(-stretch);
        _borderPrev->setAlpha(1);
        // Turning back keeps what lies right of the edge. The 2000 only has to reach past the
        // screen's right side.
        _pageUp->clipping().setTo(x, 0, 2000, kHeight);
    }
}

// Also sets _direction to 0, which turning() reports, so a caller that still needs the direction
// must use it first.
void JournalPages::undoWipe(bool hideBelow)
{
    if (_pageUp != nullptr) {
        unclip(*_pageUp);
        if (hideBelow && _pageDown != nullptr && _pageDown != _pageUp) {
            _pageDown->setVisible(false);
        }
    }
    _borderNext->setX(kBorderNextX);
    _borderNext->setScaleX(1);
    _borderPrev->setX(kBorderPrevX);
    _borderPrev->setScaleX(-1);
    _borderPrev->setAlpha(0);
    _direction = 0;
    _fraction = 0;
}

// Settles the order of the sheets and moves what belongs to the shown feeling, the recorder and
// the microphone's buttons, over to the new sheet. A demonstration gets this too, but stops before
// touches and hints, which its script looks after.
void JournalPages::endTurn()
{
    unclip(*_pageUp);
    // Read before undoWipe clears the direction. Going forward, the old sheet moves to the bottom
    // of the ring; going back, it stays right beneath the new top.
    if (_direction > 0) {
        _pageUp->moveToGroup(*_pages, 0);
    }
    _pageUp->setVisible(false);
    _pageDown->toFront();
    _pageDown->setVisible(true);
    _feeling = &_pageDown->feeling();
    undoWipe(false);
    _running = false;
    _hand->setVisible(false);
    makeRecorders();
    resetMic();
    showTools();
    if (_demo) {
        _demo = false;
        return;
    }
    setTouchable(true);
    setupTimeout();
    startHints();
    _pageDown->onInteractive();
    shared::skipNextFrame();
}

void JournalPages::update(double seconds)
{
    _delays.advance(seconds);
    if (_recorder && _recorder->recording()) {
        _mic->setLevel(_recorder->level());
        // When the recorder reports that its time is up, the recording ends as if the child had
        // pressed stop, and so is kept.
        if (_recorder->update(seconds)) {
            micStop(true);
        }
    }
    if (!_running) {
        return;
    }
    // A whole turn takes about 0.67 s. One taken over from a drag of 100 units begins at 100 /
    // 1024, about 0.1, and needs some 0.6 s more. The cap at 1 keeps the edge from running past
    // its end.
    _fraction = std::min(1.0, _fraction + kTurnSpeed * seconds);
    drawWipe(_fraction);
    const Node& border = _direction > 0 ? *_borderNext : *_borderPrev;
    _hand->setVisible(true);
    _hand->setScaleX(_direction > 0 ? 1 : -1);
    // The hand trails the edge by 50 units on the side the sheet has yet to uncover, and is
    // mirrored for a turn back.
    _hand->setPosition(border.x() + (_direction > 0 ? -kHandBehind : kHandBehind), kHandY);
    if (_fraction >= 1) {
        endTurn();
    }
}

// The child.

void JournalPages::onTouchEvent(velbric::core::TouchEvent& event)
{
    const velbric::core::Touch& touch = event.touch();
    const Point at{touch.globalX(), touch.globalY()};
    if (touch.isBegan()) {
        // The buttons answer their own touches.
        for (const Node* button : {static_cast<const Node*>(_index.get()), static_cast<const Node*>(_tools.get()),
                                   static_cast<const Node*>(_mic.get())}) {
            if (button->visible() && button->getBounds(this).contains(at)) {
                return;
            }
        }
        afterTouch();
        if (_running) {
            return;
        }
        if (at.x >= kWidth - kCornerWidth || at.x <= kCornerWidth) {
            micStop(false);
            // Touches are taken away before the turn, and endTurn gives them back. If no turn
            // began, endTurn will not come, so they are given back here.
            setTouchable(false);
            changePage(at.x <= kCornerWidth ? -1 : 1);
            if (!_running) {
                setTouchable(true);
            }
            return;
        }
        micStop(false);
        _dragStart = at;
        _dragging = false;
        return;
    }
    if (!_dragStart || _running) {
        return;
    }
    const float d = std::trunc(at.x - _dragStart->x);
    if (touch.isMoved()) {
        if (!_dragging && std::abs(d) >= kDragStart) {
            _dragging = true;
        }
        if (!_dragging) {
            return;
        }
        // Coming back within 20 units of the start drops the swipe, and lifting the finger there
        // counts as a press.
        if (std::abs(d) < kDragStart) {
            undoWipe(true);
            _dragging = false;
            return;
        }
        const int direction = d < 0 ? 1 : -1;
        if (direction != _direction) {
            undoWipe(true);
        }
        _direction = direction;
        _pageUp = &top();
        _pageDown = below(direction);
        if (_pageDown == nullptr) {
            _direction = 0;
            return;
        }
        drawWipe(std::abs(d) / kWidth);
        if (std::abs(d) >= kDragCommit) {
            // During the drag the sheet from the bottom could be seen where it was, since those in
            // between are hidden. From here on it has to lie right beneath the top one.
            if (direction < 0) {
                _pageDown->toFront();
                _pageUp->toFront();
            }
            // The timed turn goes on from where the finger left the edge, so nothing jumps.
            _fraction = std::abs(d) / kWidth;
            _running = true;
            _pageUp->onDeactivate();
            _pageDown->onActivate();
            setTouchable(false);
            _dragStart.reset();
            _dragging = false;
            _data->audio_sfx_pagemove()->play();
            shared::skipNextFrame();
        }
    } else if (touch.isEnded()) {
        undoWipe(true);
        if (!_dragging) {
            top().onPressed(at.x, at.y);
        }
        _dragStart.reset();
        _dragging = false;
    }
}

// Ignores presses once the scene is leaving, so that a second press cannot open another screen.
void JournalPages::onActionEvent(const velbric::ui::ActionEvent& event)
{
    Button* button = event.button();
    if (button == nullptr || leaving()) {
        return;
    }
    if (button == _index.get()) {
        micStop(false);
        open("index", [this] { return base::make<Journal>(_data); });
    } else if (button == _tools.get()) {
        micStop(false);
        stopHints();
        setTouchable(false);
        // Kept from the moment of the press, so the editor opens for this feeling however _feeling
        // may change while the line plays.
        Feeling* feeling = _feeling;
        _tutorial->reset()
            .audio(_data->audio_mvo_fc_changesomething())
            .onFinish([this, feeling] {
                // Touches stay off while the editor opens and come back only if it cannot be read,
                // as the book then stays.
                if (open("editor", [this, feeling] { return Scenario::editor(_data, *feeling, false); }) ==
                    Opened::CannotBeRead) {
                    setTouchable(true);
                }
            })
            .play();
    } else if (button->tag() == commonData().tag_common_help()) {
        micStop(false);
        if (top().cover()) {
            stopHints();
            auto& s = _tutorial->reset();
            coverHelp(s);
            s.onFinish([this] { startHints(); }).play();
        } else {
            playTutorial(true);
        }
    } else if (button->tag() == commonData().tag_common_skip()) {
        _timeout->skip(false);
        _tutorial->skip();
    }
}

// Guidance.

void JournalPages::afterTouch()
{
    if (_tutorial->playing()) {
        // Cut short as by skip; what the skip would lay on the same timeline does not play.
        _tutorial->skip(false);
        _tutorial->reset();
    }
    if (!_tutorial->playing() && _bommi->stateIndex() < 0) {
        restartHints();
    }
}

// Locks the book and the help button, then walks the hand over tools, microphone, name and index
// button. Both ways out, finish and skip, must call free, or the book would stay locked.
void JournalPages::playTutorial(bool fromHelp)
{
    shared::stopMedia(media::kVoices);
    stopHints();
    _commonLayout->setMode(Mode::MODE_SKIP_HELP);
    _main->setTouchable(false);
    _commonLayout->help()->setTouchable(false);
    auto& s = _tutorial->reset();
    if (!fromHelp) {
        s.audio(_feeling->fc1());
    }
    s.handTarget(_tools).handVisible().audio(_data->audio_vo_fc_tapheretochange()).wait(kPause);
    micHint(s);
    s.wait(kPause).handTarget(base::ref(&top().text())).audio(_data->audio_vo_fc_taponfeeling()).wait(kPause);
    const auto back = static_cast<std::size_t>(_completed) >= kAllPages ? _data->audio_vo_fc_tapheretogoback()
                                                                        : _data->audio_vo_fc_tapherenewpage();
    // The line runs beside the steps that follow. For a line of 4 s the hand sets out after 1 s
    // and the last wait is 3 s, so the script ends with the voice; a line under 1 s gives no
    // negative wait.
    s.async()
        .audio(back)
        .wait(kHandLate)
        .async()
        .handTarget(_index, kHandTravel)
        .wait(std::max(0.0, back->duration() - kHandLate));
    const auto free = [this] {
        _commonLayout->setMode(Mode::MODE_HELP);
        _main->setTouchable(true);
        _commonLayout->help()->setTouchable(true);
    };
    s.onFinish([this, free] {
        free();
        startHints();
    });
    s.onSkip([this, free, fromHelp] {
        free();
        if (fromHelp) {
            startHints();
            return;
        }
        // Skipping the tutorial that came by itself shows where help is found. A child who asked
        // for it by the help button knows that already and goes straight to the hints.
        auto& help = _tutorial->reset();
        help.call([this] { setTouchable(false); })
            .handHelp()
            .handInverted(true)
            .handVisible()
            .audio(_data->audio_vo_if_you_need_help())
            .handInvisible()
            .handInverted(false)
            .call([this] { setTouchable(true); })
            .onFinish([this] { startHints(); })
            .play();
    });
    s.play();
}

// Adds its steps to a script without clearing or playing it, so the tutorial and the hints can
// share it. It leaves the hand in view, and the caller hides it if need be.
void JournalPages::micHint(common::Script& s)
{
    const auto record = _data->audio_vo_fc_recordyourselfthisfeeling();
    const double half = record->duration() / 2;
    s.handTarget(base::ref(&_mic->rec()))
        .handVisible()
        .audio(record)
        .wait(kPause)
        .handTarget(base::ref(&_mic->stop()))
        .async()
        .audio(_data->audio_vo_fc_stopplayback())
        .wait(half)
        .handTarget(base::ref(&_mic->play()))
        .wait(half);
}

// Only lays the steps out; startHints or restartHints must follow for them to play.
void JournalPages::setupTimeout()
{
    _tutorial->reset();
    layCycle(false);
}

void JournalPages::hintBegin(common::Script& s)
{
    s.layout(Mode::MODE_SKIP_HELP).call([this] {
        _main->setTouchable(false);
        _commonLayout->help()->setTouchable(false);
    });
}

void JournalPages::hintEnd(common::Script& s)
{
    s.layout(Mode::MODE_HELP).call([this] {
        _main->setTouchable(true);
        _commonLayout->help()->setTouchable(true);
    });
}

// For a line of 5 s the turns start at 0 and 1 s, touches return at 2 s and the last wait is 3 s.
// The second turn leads back to the same sheet, because the first put it at the bottom of the
// ring.
void JournalPages::demoSwipe(common::Script& s, const base::Ref<velbric::assets::Audio>& line)
{
    s.call([this] { setTouchable(false); })
        .async()
        .audio(line)
        .call([this] { changePage(1, true); })
        .wait(kDemoBack)
        .call([this] { changePage(-1, true); })
        .wait(kDemoTouch - kDemoBack)
        .call([this] { setTouchable(true); })
        .wait(std::max(0.0, line->duration() - kDemoTouch));
}

void JournalPages::coverHelp(common::Script& s)
{
    demoSwipe(s, _data->audio_vo_fg_swipetoseeotherpages());
    s.handTarget(_index).handVisible().audio(_data->audio_vo_fg_tapheretogoback()).handInvisible();
}

// Lays one round of hints for the sheet on top at this moment, so it has to be laid again after a
// turn or when a recording appears. The later rounds wait 30 s before each hint.
void JournalPages::layCycle(bool later)
{
    auto& s = _timeout->reset();
    const double wait = later ? kLaterWait : kFirstWait;
    if (top().cover()) {
        s.wait(wait);
        demoSwipe(s, _data->audio_vo_fg_swipetoseeotherpages());
        s.wait(later ? kLaterWait : kFirstWaitLong)
            .handTarget(_index)
            .handVisible()
            .audio(_data->audio_vo_fg_tapheretogoback())
            .handInvisible();
    } else {
        const bool recorded = _mic->play().enabled();
        if (!recorded) {
            s.wait(wait);
            hintBegin(s);
            micHint(s);
            s.handInvisible();
            hintEnd(s);
        }
        // In the first round a page without a recording has its hints after 7, 10 and 30 s of
        // waiting. With a recording the microphone's hint falls away and the other two wait 7 and
        // 10 s.
        s.wait(later ? kLaterWait : (recorded ? kFirstWait : kFirstWaitLong));
        hintBegin(s);
        const auto line = _completed == 1 ? _data->audio_vo_fc_tapherenewpage()
                          : static_cast<std::size_t>(_completed) >= kAllPages
                              ? _data->audio_vo_fc_tapheretogoback()
                              : _data->audio_vo_fc_tapheretogobackornewpage();
        // The hand comes onto the index button a second into the line and stays to its end.
        s.async()
            .audio(line)
            .wait(kHandLate)
            .handTarget(_index)
            .handVisible()
            .wait(std::max(0.0, line->duration() - kHandLate))
            .handInvisible();
        // With a single stored page there is no other page to swipe to, so that line is left out.
        if (_completed > 1) {
            demoSwipe(s, _data->audio_vo_fc_orswipetoseeotherpages());
        }
        hintEnd(s);
        s.wait(later ? kLaterWait : (recorded ? kFirstWaitLong : kLaterWait));
        hintBegin(s);
        s.handTarget(_tools).handVisible().audio(_data->audio_vo_fc_tapheretochange()).handInvisible();
        hintEnd(s);
        // A skip can fall between hintBegin and hintEnd or inside the swipe, when touches, the
        // book and the help button are off. All three are given back before a new first round
        // begins.
        s.onSkip([this] {
            setTouchable(true);
            _commonLayout->setMode(Mode::MODE_HELP);
            _main->setTouchable(true);
            _commonLayout->help()->setTouchable(true);
            setupTimeout();
            startHints();
        });
    }
    // Each round lays the next, so the hints go on until something stops them.
    s.onFinish([this] {
        layCycle(true);
        startHints();
    });
}

void JournalPages::startHints()
{
    _timeout->play(false, false);
}

void JournalPages::stopHints()
{
    _timeout->stop(false);
}

void JournalPages::restartHints()
{
    _timeout->stop(false);  // The hand hides and the hint's line stops.
    _timeout->play(false, false);
}

// The microphone.

void JournalPages::makeRecorders()
{
    if (_recorder) {
        // The page turned: the same microphone, with the access it was given, records for it.
        _recorder->open(_feeling->page().audioFile());
        resetMic();
        return;
    }
    _recorder = std::make_unique<shared::Recorder>(this, _feeling->page().audioFile());
    _recorder->onAllowed([this] {
        _micAllowed = true;
        resetMic();
    });
    _recorder->onPlayed([this] {
        _recorder->close();
        resetMic();
        // Playback cleared the friend away, so he has to come in before he claps.
        setFriend(kClapIn);
        restartHints();
    });
    resetMic();
}

// Recording is offered only with access to the microphone, playing only when a recording exists,
// and stop is off because nothing runs.
void JournalPages::resetMic()
{
    _mic->reset(_micAllowed, false, _recorder && _recorder->exists());
}

// Covers both stages before a recording: the get-ready line, while _ready holds the id of its
// delay, and the 3-2-1 after it.
bool JournalPages::countingDown() const
{
    return _ready != 0 || shared::countdownRuns(*_countdown);
}

// Goes through three stages: the get-ready line, the 3-2-1 and the recording. Until the recording
// begins, micStop can still call it off by cancelling the delay or the countdown.
void JournalPages::micRecord()
{
    if (!_micAllowed || _recorder->recording() || countingDown()) {
        return;
    }
    stopHints();
    shared::stopMedia(media::kVoices);
    _tutorial->reset();
    const unsigned which = JournalUtil::nextOfThree("journal-getready");
    const auto line = which == 0   ? _data->audio_vo_fc_getready_a()
                      : which == 1 ? _data->audio_vo_fc_getready_b()
                                   : _data->audio_vo_fc_getready_c();
    line->play();
    _countdownPictures = ScreenPictures(*_data, {"photobooth"});  // Read while the line plays.
    _ready = _delays.after(line->duration(), [this] {
        _ready = 0;
        startRecording();
    });
    _data->audio_musica_activity()->stop(kMusicFade);
    // Remembered because the music may still count as playing during its fade; micStop would
    // otherwise take it for running music and not bring it back.
    _musicFading = true;
    setFriend(kListenIn);
    _mic->reset(false, true, false);
}

void JournalPages::startRecording()
{
    _countdownPictures.load();
    _countdown->setAnimation(_data->animation_pb_countdown());
    _countdown->setVisible(true);
    // The numbers are taken off before the recorder starts, so their pictures are not held during
    // the recording.
    shared::playCountdown(*_countdown, this, [this] {
        dropCountdown();
        _recorder->start();
    });
    _data->audio_vo_sm_321_countdown()->play();
    _data->audio_sfx_buttons_countdown()->play();
}

// Can be called when no countdown was shown, as micStop does each time it gets this far. The
// pictures are let go in every case, since micRecord prepares them before the numbers appear.
void JournalPages::dropCountdown()
{
    if (_countdown->animation() != nullptr) {
        _countdown->setVisible(false);
        _countdown->setAnimation(nullptr);  // Drawn no more: its pictures can go.
    }
    _countdownPictures.release();
}

void JournalPages::micStop(bool user)
{
    if (!_micAllowed || !_recorder) {
        return;
    }
    const auto stopLines = [this] {
        for (const auto& line :
             {_data->audio_vo_fc_getready_a(), _data->audio_vo_fc_getready_b(), _data->audio_vo_fc_getready_c(),
              _data->audio_vo_sm_321_countdown(), _data->audio_sfx_buttons_countdown()}) {
            line->stop();
        }
    };
    // A state below zero means the friend is not on the screen, so there is no leaving to show.
    const bool hasFriend = _bommi->stateIndex() >= 0;
    if (_recorder->recording()) {
        shared::stopCountdown(*_countdown);
        stopLines();
        const shared::Recorder::Take take = _recorder->finish(user);
        if (user) {
            shared::skipNextFrame();
            _data->audio_sfx_beep()->playDelayed(kBeepAfter);
            // An empty take is applauded like a saved one. Only a take with sound in it that was
            // not saved goes without.
            if (take.saved || take.bytes.empty()) {
                _delays.after(kClapAfter, [this] {
                    // He is already there from listening, so he goes straight to clapping without
                    // coming in first.
                    setFriend(kClapIdle, kClaps);
                    _data->audio_sfx_applause_bommi()->play();
                });
            } else {
                setFriend(kListenOut);  // Refused by the storage: the saver's alert, and no applause.
            }
        } else {
            setFriend(hasFriend ? kListenOut : kNone);
        }
    } else if (countingDown()) {
        // The delay is cancelled and its id cleared together, or countingDown would go on
        // answering yes and micRecord would refuse to start.
        _delays.cancel(_ready);
        _ready = 0;
        shared::stopCountdown(*_countdown);
        setFriend(hasFriend ? kListenOut : kNone);
        stopLines();
    } else {
        const std::int32_t now = _bommi->stateIndex();
        setFriend(now == kListenIdle ? kListenOut : now == kClapIdle ? kClapOut : kNone);
        stopLines();
        _recorder->stopPlayback();
    }
    dropCountdown();
    // Read before resetMic changes the button, to notice that a first recording has just appeared.
    const bool couldPlay = _mic->play().enabled();
    resetMic();
    if (!couldPlay && _mic->play().enabled()) {
        setupTimeout();  // The record hint has done its work.
    }
    auto music = _data->audio_musica_activity();
    if (_musicFading || !music->playing()) {
        music->stop();
        music->play(-1, false, kMusicFade);
    }
    _musicFading = false;
    restartHints();
    shared::skipNextFrame();
}

// Asks only for a recording, not for access to the microphone, so a kept one plays without it.
// When it ends, the onPlayed callback from makeRecorders closes the recorder and starts the hints
// again.
void JournalPages::micPlay()
{
    if (!_recorder || !_recorder->exists()) {
        return;
    }
    stopHints();
    _tutorial->reset();
    _recorder->play(kPlayVolume);
    _mic->reset(_micAllowed, true, false);
    setFriend(kNone);
}

void JournalPages::setFriend(std::int32_t state, std::int32_t loops)
{
    _bommi->setState(state, loops);
}

// Moves the friend on when a part of his sequence ends: coming in leads to listening, which lasts
// until micStop changes it; clapping in leads to four rounds of applause, then out. After either
// way out he is gone.
void JournalPages::onSequenceEvent(const velbric::assets::SequenceEvent& event)
{
    if (event.type() != velbric::assets::SequenceEvent::FINISH) {
        return;
    }
    switch (_bommi->stateIndex()) {
        case kListenIn:
            setFriend(kListenIdle, -1);
            break;
        case kClapIn:
            setFriend(kClapIdle, kClaps);
            _data->audio_sfx_applause_bommi()->play();
            break;
        case kClapIdle:
            setFriend(kClapOut);
            break;
        case kListenOut:
        case kClapOut:
            setFriend(kNone);
            break;
        default:
            break;
    }
}

void JournalPages::onActivated()
{
    top().activateVideo();
}

// Leaving the foreground drops a countdown or an unfinished recording, as any end but the stop
// button or the time limit does.
void JournalPages::onDeactivated()
{
    micStop(false);
}

}  // namespace units::unit4::journal
