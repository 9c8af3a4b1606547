#pragma once

#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryScene.h"
#include "velbric/ui/Button.h"
#include "velbric/ui/ButtonGroup.h"

namespace units::shared::storymaker {

class Story;

/// The gallery: the unit's saved stories as live thumbnails (the pages themselves at 0.24), six
/// to a page, the pages side by side on a strip that the child swipes or pages by dots. A tap on a
/// thumbnail opens the story in the editor; with the share toggle on it saves the page's picture
/// to the photo library, with the print toggle on it prints it. With no story the gallery says so
/// and hands over to make-a-story. Back returns to a new landing scene. Owned by the game while
/// current; each unit names its own subclass.
class MyStories : public StoryScene {
public:
    MyStories(const StoryMakerRow& row, Catalogue data, StoryList stories, std::string storyFile);

    void onActionEvent(const velbric::ui::ActionEvent& event) override;
    void onAudioEvent(const velbric::assets::AudioEvent& event) override;
    void onTouchEvent(velbric::core::TouchEvent& event) override;

    /// A horizontal movement of more than this many units makes a touch a swipe.
    static constexpr float kDragThreshold = 75;
    /// Units a second of a scroll to a page.
    static constexpr double kScrollSpeed = 1500;
    static constexpr float kThumbnailScale = 0.24f;

    [[nodiscard]] int page() const { return _page; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] velbric::core::NodeGroup& viewport() const { return *_viewport; }
    /// Every thumbnail page, in the order of the story list.
    [[nodiscard]] std::vector<base::Ref<Story>> thumbnails() const;
    [[nodiscard]] velbric::ui::Button* shareToggle() const { return _export.get(); }
    [[nodiscard]] velbric::ui::Button* printToggle() const { return _print.get(); }

protected:
    void onAddedToStage() override;
    void onFadedIn() override;
    void onHelpTimeout() override;

private:
    void addPage(std::size_t first);
    void addDots();
    void scrollToPage(int page);
    void onScrollToPage();
    void endSwipeHint();
    void glowPage(bool on);
    void glowToggles(bool on);
    /// The page's picture to the photo library or the printer, as the toggles say.
    void shareOrPrint(Story& story);

    StoryList _stories;
    std::string _storyFile;
    base::Ref<velbric::core::NodeGroup> _viewport;
    int _page = 0;
    float _dragX = -1;
    float _dragXBegan = -1;
    base::Ref<velbric::ui::Button> _export;
    base::Ref<velbric::ui::Button> _print;
    base::Ref<velbric::core::Node> _mippoHand;
    base::Ref<velbric::ui::ButtonGroup> _pageButtonGroup;
    bool _scrolling = false;
};

}  // namespace units::shared::storymaker
