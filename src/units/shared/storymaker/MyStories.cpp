/*
 * Builds a strip of story pages and turns touches, buttons and voice events into its behaviour.
 * onAddedToStage lays out the strip, then onFadedIn starts the voices and, with more than one
 * page, the swipe hint. From then on _page names the page shown or being scrolled to, _dragX tells
 * whether a swipe is under way, and _scrolling shuts touches out until the strip rests. Voice
 * events return through onAudioEvent, which switches the glows, ends the hint and, with no
 * stories, moves on to make-a-story.
 */
#include "units/shared/storymaker/MyStories.h"

#include <cmath>

#include "kidora/menu/Permissions.h"
#include "platform/PhotoLibrary.h"
#include "platform/Printer.h"
#include "render/Bitmap.h"
#include "units/shared/UnitScene.h"
#include "units/shared/storymaker/LayeredButton.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/assets/AudioType.h"
#include "velbric/core/Capabilities.h"
#include "velbric/core/NodeAnimator.h"
#include "velbric/core/Touch.h"
#include "velbric/core/TouchEvent.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"

namespace units::shared::storymaker {

using velbric::assets::AudioEvent;
using velbric::core::Capabilities;

namespace {

constexpr float kPageWidth = 1024;
// addPage is called in steps of this number, while the layout decides how many frames a page has,
// so the two must agree: with five frames a story would be left out, with seven one would show
// twice.
constexpr std::size_t kPerPage = 6;
constexpr float kDotSpacing = 60;
constexpr float kDotsY = 700;
constexpr double kPageGlowBlur = 20;
constexpr double kToggleGlowBlur = 10;

Story* storyOf(const velbric::ui::Button& button)
{
    // Gives null when the user object is of another type or the thumbnail is gone, so the caller
    // must check.
    const auto* weak = std::any_cast<base::Weak<Story>>(&button.userObject());
    return weak != nullptr ? weak->peek() : nullptr;
}

}  // namespace

MyStories::MyStories(const StoryMakerRow& row, Catalogue data, StoryList stories, std::string storyFile)
    : StoryScene(row, std::move(data)),
      _stories(std::move(stories)),
      _storyFile(std::move(storyFile)),
      _pageButtonGroup(base::make<velbric::ui::ButtonGroup>())
{
}

int MyStories::pageCount() const
{
    // Stays 0 with no stories, as the empty page shown then is not put on the strip.
    return _viewport ? _viewport->nodeCount() : 0;
}

std::vector<base::Ref<Story>> MyStories::thumbnails() const
{
    std::vector<base::Ref<Story>> out;
    if (_viewport) {
        for (const base::Ref<velbric::core::Node>& node : _viewport->getNodesByClass<Story>()) {
            out.push_back(base::cast<Story>(node));
        }
    }
    return out;
}

void MyStories::onAddedToStage()
{
    commonKit().loadResources();
    addNode(_data->getLayoutById("mystories"));
    addCornerButtons(Corner::Back);  // Above the layout, whose scenery fills the whole page.
    _viewport = base::make<velbric::core::NodeGroup>();
    // The strip has to be on stage before addPage hangs pages on it, because the frames' picture
    // layers exist only once a page is on stage.
    addNode(_viewport);
    _export = byTag<velbric::ui::Button>("export");
    _print = byTag<velbric::ui::Button>("print");
    if (!_stories.empty()) {
        for (std::size_t first = 0; first < _stories.size(); first += kPerPage) {
            addPage(first);
        }
    } else {
        _export->setVisible(false);
        _print->setVisible(false);
        if (auto help = getNodeByTag("common_help")) {
            help->setVisible(false);
        }
        auto empty = _data->getReferenceById("mystories_page");
        empty->setTouchable(false);
        addNode(empty);
    }
    // Android prints nothing; a desktop prints only when it has a printer to print on.
    if (Capabilities::aNDROID() || (!Capabilities::iOS() && !platform::canPrint())) {
        _print->setVisible(false);
    }
    if (pageCount() >= 2) {
        setTouchInternalListener(true);
        addDots();
    }
    setButtonsListener(this);
    KidoraScene::onAddedToStage();
}

void MyStories::addPage(std::size_t first)
{
    auto page = base::cast<velbric::core::NodeGroup>(_data->getReferenceById("mystories_page"));
    page->setX(kPageWidth * static_cast<float>(_viewport->nodeCount()));
    _viewport->addNode(page);  // On stage now: the frames' picture layers exist.
    std::size_t index = first;
    for (const base::Ref<velbric::core::Node>& node : page->getNodesByTag("mystories_button", true, true)) {
        auto* frame = dynamic_cast<LayeredButton*>(node->parent());
        if (frame == nullptr) {
            continue;
        }
        // With 8 stories the second page starts at index 6: two frames take stories 6 and 7, and
        // the rest go untouchable.
        if (index >= _stories.size()) {
            frame->setTouchable(false);  // An empty frame: seen, but it does nothing.
            continue;
        }
        auto story = base::make<Story>(_stories[index], _data);
        story->setScale(kThumbnailScale);
        // The frame's visual holds the thumbnail; the button gets only a weak link, which storyOf
        // reads at a tap.
        node->setUserObject(base::Weak<Story>(story.get()));
        frame->visual()->addNode(story);
        ++index;
    }
}

void MyStories::addDots()
{
    const int n = pageCount();
    _pageButtonGroup = base::make<velbric::ui::ButtonGroup>();
    auto dots = base::make<velbric::core::NodeGroup>();
    addNode(dots);
    for (int i = 0; i < n; ++i) {
        auto dot = base::cast<velbric::ui::Button>(_data->getReferenceById("mystories_page_button"));
        dot->setX(-kDotSpacing * static_cast<float>(n - i));
        // onActionEvent reads this back as an int. The dots join the group in page order, so the
        // group's index is the page number too.
        dot->setUserObject(i);
        dots->addNode(dot);
        _pageButtonGroup->add(dot.get());
    }
    _pageButtonGroup->setSelectedIndex(0);
    dots->setPosition(kPageWidth - std::floor(dots->width() / 2), kDotsY);
}

void MyStories::onFadedIn()
{
    // onHelpTimeout plays this line directly, not in a sequence, so the scene must be its listener
    // for the glow to follow it.
    audio("vo_sm_seestoryagain")->setListener(this);
    if (_stories.empty()) {
        playSequence({"vo_sm_nosavedstories"});
    } else if (_stories.size() <= kPerPage) {
        playSequence({"vo_sm_seestoryagain"});
    } else {
        playSequence({"vo_sm_swipeformore"});
        // The hand shows the swipe: page 0 slides a little and the edge of page 1 shows.
        _mippoHand = commonKit().getReferenceById("tutorial_mippo_hand");
        _mippoHand->setPosition(512, 384);
        _mippoHand->setRotation(60);
        // Hand and strip both travel 100 units to the left at 50 a second after the same
        // half-second wait, so they move together for 2 seconds and uncover 100 units of page 1.
        _mippoHand->animator().nomove(0.5).moveTo(412, 384, 50).play();
        _viewport->animator().nomove(0.5).moveTo(-100, 0, 50).play();
        addNode(_mippoHand);
    }
    startHelpTimer();
}

void MyStories::onHelpTimeout()
{
    audio("vo_sm_seestoryagain")->play();
}

void MyStories::endSwipeHint()
{
    // The hand doubles as the mark that the hint is running: without it the strip must not be
    // thrown back to page 0.
    if (!_mippoHand) {
        return;
    }
    _viewport->animator().stop();
    _viewport->animator().clear();
    _viewport->setX(0);
    _mippoHand->removeFromParent(true);
    _mippoHand = nullptr;
}

void MyStories::glowPage(bool on)
{
    // Only the page in _page is touched, so a glow must be taken off before _page changes, or the
    // old page's frames would keep it. The help line can play with no stories too, hence the first
    // check.
    if (_stories.empty() || !_viewport || _page >= _viewport->nodeCount()) {
        return;
    }
    auto& page = static_cast<velbric::core::NodeGroup&>(_viewport->getNodeAt(_page));
    for (int i = 0; i < page.nodeCount(); ++i) {
        if (dynamic_cast<LayeredButton*>(&page.getNodeAt(i)) == nullptr) {
            continue;  // The tape on the photos does not glow.
        }
        if (on) {
            glow(page.getNodeAt(i), kPageGlowBlur);
        } else {
            unglow(page.getNodeAt(i));
        }
    }
}

void MyStories::glowToggles(bool on)
{
    if (on) {
        glow(*_export, kToggleGlowBlur);
        glow(*_print, kToggleGlowBlur);
    } else {
        unglow(*_export);
        unglow(*_print);
    }
}

void MyStories::onTouchEvent(velbric::core::TouchEvent& event)
{
    if (_scrolling || departing() || event.touchCount() == 0) {
        return;
    }
    const velbric::core::Touch& touch = event.touch();
    // A thumbnail is let through so that a swipe can start on it. Any other button cancels the
    // swipe, and with _dragXBegan at -1 later moves cannot start one until a new touch begins.
    if (auto* button = dynamic_cast<velbric::ui::Button*>(touch.node());
        button != nullptr && button->tag() != "mystories_button") {
        _dragX = -1;
        _dragXBegan = -1;
        return;
    }
    audio("vo_sm_seestoryagain")->stop();
    stopSequence();
    const int n = pageCount();
    // The strip follows only once the swipe is recognised, and stays between the first and last
    // page: with three pages, from -2048 to 0.
    if (_dragX != -1) {
        const float x = _viewport->x() + touch.globalX() - touch.previousGlobalX();
        _viewport->setX(std::clamp(x, -kPageWidth * static_cast<float>(n - 1), 0.0f));
    }
    if (touch.isBegan()) {
        _dragX = -1;
        _dragXBegan = touch.globalX();
    } else if (touch.isMoved()) {
        if (_dragX == -1) {
            // Keeps an unsteady tap from moving the strip: from 500, a touch at 575 is not yet a
            // swipe, one at 576 is.
            if (_dragXBegan != -1 && std::abs(touch.globalX() - _dragXBegan) > kDragThreshold) {
                _dragX = touch.globalX();
            }
        } else {
            // Keeps the position before the latest move, so that at the end d tells which way the
            // finger was last going, not how far the whole swipe went.
            _dragX = touch.previousGlobalX();
        }
    } else if (touch.isEnded() && _dragX != -1) {
        const float d = touch.globalX() - _dragX;
        int target = _page;
        for (int i = 0; i < n; ++i) {
            const float left = _viewport->x() + kPageWidth * static_cast<float>(i);
            const float right = left + kPageWidth;
            // A leftward end picks the first page whose left edge is at 0 or beyond, a rightward
            // one the first whose right edge is. With the strip at -300, page 0 ends and page 1
            // starts at 724: going left picks page 1, going right page 0.
            if ((d <= 0 && left >= 0) || (d > 0 && right >= 0)) {
                target = i;
                break;
            }
        }
        _dragX = -1;
        scrollToPage(target);
    }
    restartHelpTimer();
}

void MyStories::scrollToPage(int page)
{
    _page = page;
    _scrolling = true;
    // Touch stays off until onScrollToPage turns it on again, so that method must run on every
    // path, even when there is no distance to cover.
    setTouchable(false);
    auto& animator = _viewport->animator();
    animator.stop();
    animator.clear();
    const float target = -kPageWidth * static_cast<float>(page);
    if (_viewport->x() == target && _viewport->y() == 0) {
        onScrollToPage();  // Already there: done in this very step.
        return;
    }
    animator.moveTo(target, 0, kScrollSpeed).addSyncScript(this, [this] { onScrollToPage(); }).play();
}

void MyStories::onScrollToPage()
{
    _pageButtonGroup->setSelectedIndex(_page);
    _scrolling = false;
    setTouchable(true);
}

void MyStories::onActionEvent(const velbric::ui::ActionEvent& event)
{
    restartHelpTimer();
    shared::stopMedia(shared::media::kVoices);
    if (_dragX != -1) {
        return;  // The release of a swipe that ended on a thumbnail.
    }
    if (!_stories.empty()) {
        glowPage(false);
        glowToggles(false);
    }
    velbric::ui::Button* button = event.button();
    const std::string& tag = button->tag();
    if (tag == "mystories_button") {
        Story* story = storyOf(*button);
        if (story == nullptr) {
            return;
        }
        if (_export->selected() || _print->selected()) {
            shareOrPrint(*story);
            return;
        }
        // Copied into the lambda, so that opening the editor does not depend on the thumbnail
        // still being there.
        const std::string file = story->file();
        leaveSoon([this, file] { return _row.editor(_data, file); });
    } else if (tag == "mystories_page_button") {
        if (const auto* page = std::any_cast<int>(&button->userObject())) {
            scrollToPage(*page);
        }
    } else if (tag == "export" || tag == "print") {
        velbric::ui::Button& other = tag == "export" ? *_print : *_export;
        if (button->selected()) {
            audio(tag == "export" ? "vo_sm_tapsharestory" : "vo_sm_tapprintstory")->play();
        }
        other.setSelected(false);
        audio(tag == "export" ? "vo_sm_tapprintstory" : "vo_sm_tapsharestory")->stop();
        audio("vo_sm_seestoryagain")->stop();
        stopSequence();
    } else if (tag == "common_back") {
        leaveSoon([this] { return _row.landing(_data); });
    } else if (tag == "common_help") {
        audio("vo_sm_seestoryagain")->stop();
        audio("vo_sm_tapsharestory")->stop();
        audio("vo_sm_tapprintstory")->stop();
        playSequence({"vo_sm_seestoryagain", "vo_sm_printshare"});
        restartHelpTimer();
    }
}

void MyStories::shareOrPrint(Story& story)
{
    base::Ref<render::Bitmap> bitmap = story.picture();
    if (!bitmap) {
        return;  // Nothing can draw (no GL context): nothing to save or print.
    }
    platform::Pixels picture{bitmap->width(), bitmap->height(),
                             std::vector<std::uint8_t>(bitmap->rgba().begin(), bitmap->rgba().end())};
    const bool share = _export->selected();
    if (share) {
        // Cleared before the permission check, so the toggle goes off even if the picture cannot
        // be saved.
        _export->setSelected(false);
        const bool allowed = !Capabilities::aNDROID() ||
                             kidora::menu::Permissions::status({kidora::menu::Permissions::kStorage}) == "authorised";
        if (allowed && platform::canAddToPhotoLibrary()) {
            platform::addToPhotoLibrary(picture);
        }
        return;
    }
    if (!Capabilities::aNDROID()) {
        platform::printPicture(picture, platform::Printer::Orientation::Landscape);
    }
    _print->setSelected(false);
}

void MyStories::onAudioEvent(const AudioEvent& event)
{
    const std::string& id = event.audio()->id();
    // Any type but PLAY counts as the line having stopped, so the glows and the swipe hint end
    // however the line ends.
    const bool play = event.type() == AudioEvent::PLAY;
    if (id == "vo_sm_nosavedstories") {
        if (event.type() == AudioEvent::FINISH && !departing()) {
            open("make a story", [this] { return _row.makeStory(_data, _stories, _storyFile); });
        }
    } else if (id == "vo_sm_seestoryagain") {
        glowPage(play);
        if (!play) {
            event.audio()->setListener(this);  // A sequence that played it took it over.
        }
    } else if (id == "vo_sm_swipeformore") {
        if (!play) {
            endSwipeHint();
        }
    } else if (id == "vo_sm_printshare") {
        glowToggles(play);
    }
}

}  // namespace units::shared::storymaker
