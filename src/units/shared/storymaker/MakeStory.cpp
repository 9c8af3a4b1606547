#include "units/shared/storymaker/MakeStory.h"

#include "units/shared/storymaker/LayeredButton.h"
#include "units/shared/storymaker/Story.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/core/NodeClipping.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

using velbric::assets::AudioEvent;

namespace {

constexpr float kStarterScale = 0.23f;
constexpr double kGlowBlur = 20;

}  // namespace

MakeStory::MakeStory(const StoryMakerRow& row, Catalogue data, StoryList stories, std::string storyFile)
    : StoryScene(row, std::move(data)), _stories(std::move(stories)), _storyFile(std::move(storyFile))
{
}

LayeredButton* MakeStory::layered(std::size_t index) const
{
    return index < _buttons.size() ? dynamic_cast<LayeredButton*>(_buttons[index]->parent()) : nullptr;
}

void MakeStory::onAddedToStage()
{
    commonKit().loadResources();
    auto layout = base::cast<velbric::core::NodeGroup>(_data->getLayoutById("makestory"));
    addNode(layout);
    addCornerButtons(Corner::Back);  // Above the layout, whose scenery fills the whole page.
    // The last button of the layout is the blank page's: collected last child first.
    for (const base::Ref<velbric::core::Node>& node : layout->getNodesByTag("makestory_button", true, true)) {
        if (auto button = base::cast<velbric::ui::Button>(node)) {
            _buttons.push_back(button);
        }
    }
    setButtonsListener(this);
    const auto& starters = _data->storyStarters();
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        LayeredButton* frame = layered(i);
        if (frame == nullptr) {
            continue;
        }
        if (i >= starters.size() || (i != 0 && starters[i]->stickers().empty())) {
            frame->setVisible(false);  // The scene file gives this starter nothing to begin with.
            continue;
        }
        auto picture = base::cast<velbric::core::NodeGroup>(starters[i]->reference()->duplicate());
        if (_row.clipsStarters()) {
            picture->clipping().setTo(0, 0, 1024, 768);  // What lies beyond the page stays off the button.
        }
        picture->setScale(kStarterScale);
        frame->visual()->addNode(picture);
    }
    // The glows that the invitation lights are made over the frames of the fade-in, in the order
    // it lights them (the starters, then the blank page): made in the frame its first line
    // started in, the five starters' halos and pictures were some fifty draw calls of one frame.
    for (std::size_t n = 1; n <= _buttons.size(); ++n) {
        LayeredButton* frame = layered(n % _buttons.size());
        if (frame != nullptr && frame->visible()) {
            prepareGlow(*frame, kGlowBlur);
        }
    }
    KidoraScene::onAddedToStage();
}

void MakeStory::onFadedIn()
{
    playSequence({"vo_sm_choosestory", "vo_sm_tapblankpagemakestory"});
    startHelpTimer();
}

void MakeStory::onAudioEvent(const AudioEvent& event)
{
    const std::string& id = event.audio()->id();
    std::size_t first = 0;
    std::size_t last = 0;
    if (id == "vo_sm_choosestory" || id == "vo_sm_taponeofthese") {
        first = 1;
        last = 6;
    } else if (id == "vo_sm_tapblankpagemakestory" || id == "vo_sm_tapblankpage") {
        first = 0;
        last = 1;
    }
    for (std::size_t i = first; i < last; ++i) {
        if (LayeredButton* frame = layered(i)) {
            if (event.type() == AudioEvent::PLAY) {
                glow(*frame, kGlowBlur);
            } else {
                unglow(*frame);
            }
        }
    }
}

void MakeStory::onActionEvent(const velbric::ui::ActionEvent& event)
{
    for (std::size_t i = 0; i < _buttons.size(); ++i) {
        if (LayeredButton* frame = layered(i)) {
            unglow(*frame);
        }
    }
    stopSequence();
    velbric::ui::Button* button = event.button();
    const std::string& tag = button->tag();
    if (tag == "makestory_button") {
        for (std::size_t i = 0; i < _buttons.size(); ++i) {
            if (_buttons[i].get() == button) {
                writeStory(i);
                leaveSoon([this] { return _row.editor(_data, _storyFile); });
                return;
            }
        }
    } else if (tag == "common_back") {
        leaveSoon([this] { return _row.landing(_data); });
    } else if (tag == "common_help") {
        playSequence({"vo_sm_taponeofthese", "vo_sm_tapblankpage"});
        restartHelpTimer();
    }
}

void MakeStory::writeStory(std::size_t index)
{
    const base::Ref<data::StoryStarter>& starter = base::at(_data->storyStarters(), index, "storyStarters");
    auto story = base::make<Story>(_storyFile, _data, true);
    story->setStoryStarter(starter->audio());
    story->setPlace(base::make<data::Place>(starter->stickers()));
    const bool stored = story->save();
    story->dispose();
    // Only once the new story is on disk does the oldest make room for it: while storage
    // refuses it, it is kept in memory, and the landing trims the oldest once it has landed.
    if (!stored) {
        return;
    }
    std::size_t total = _stories.size() + 1;
    for (std::size_t i = _stories.size(); total > kMaxStories && i > 0; --i, --total) {
        removeStory(_stories[i - 1]);
    }
}

}  // namespace units::shared::storymaker
