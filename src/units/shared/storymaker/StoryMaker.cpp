#include "units/shared/storymaker/StoryMaker.h"

#include <array>
#include <span>
#include <string_view>

#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/StoryLoadingData.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/Audio.h"
#include "velbric/assets/AudioEvent.h"
#include "velbric/assets/AudioSequence.h"
#include "velbric/assets/TextureAtlas.h"
#include "velbric/ui/ActionEvent.h"
#include "velbric/ui/Button.h"

namespace units::shared::storymaker {

using velbric::assets::AudioEvent;

namespace {

constexpr double kMusicVolume = 0.5;
constexpr double kGlowBlur = 40;
/// The greeting of a visit's first landing, and the help button's lines.
constexpr std::array<std::string_view, 4> kGreeting{"vo_sm_makingstoriesisfun", "vo_sm_whatwould", "vo_sm_makeastory",
                                                    "vo_sm_seeyourstories"};
constexpr std::array<std::string_view, 2> kHelp{"vo_sm_tapmakestory", "vo_sm_tapseestories"};

}  // namespace

StoryMaker::StoryMaker(const StoryMakerRow& row, Catalogue data) : StoryScene(row, std::move(data)) {}

void StoryMaker::onAddedToStage()
{
    const bool first = !_data;  // The first entry: the catalogue is still to load.
    if (first) {
        // The loading screen's picture first: read on a worker while the kit and the music load.
        _data = _row.catalogue();
        _loadingPictures = base::make<kidora::StoryLoadingData>();
        _loadingPicture =
            base::cast<velbric::assets::Animation>(_loadingPictures->getAnimationById(loadingPictureId(_row.unit)));
        if (_loadingPicture) {
            _loadingPicture->prefetch();
        }
    }
    commonKit().loadResources();
    if (first) {
        base::Ref<velbric::assets::Audio> music = audio("music_storymaker");
        music->loadResources();
        music->play(-1);
        music->setVolume(kMusicVolume);
        _greet = true;
        // Behind the loading screen only what the landing shows: its interface atlas, the fonts
        // and the sounds. The scenery, friends and things wait for the child's choice of a story
        // (`readLaterPictures`): read and held, they took 24 to 59 MiB that the landing never draws.
        std::vector<velbric::core::SceneData::AssetRef> later;
        if (const auto shown = _data->getAtlasById(kInterfaceAtlas, true)) {
            shown->prefetch();  // First, so that it is read while the dots fade in.
            for (const auto& atlas : _data->getAtlases()) {
                if (atlas != shown) {
                    _later.push_back(atlas);
                    later.emplace_back(atlas);
                }
            }
        }
        kidora::Kidora::instance()->loadResourcesAsynchronously(*_data, std::move(_loadingPicture), true,
                                                                later.empty() ? nullptr : &later, true);
        return;  // The loading screen calls onLoadComplete.
    }
    // Back from a story: what the scenes before loaded for it goes until a story is chosen again.
    if (const auto shown = _data->getAtlasById(kInterfaceAtlas, true)) {
        for (const auto& atlas : _data->getAtlases()) {
            if (atlas != shown) {
                atlas->unloadResources();
                _later.push_back(atlas);
            }
        }
    }
    stopMedia(media::kScreen);
    audio("music_storymaker")->play(-1, false);  // Music the editor stopped while recording starts again.
    onLoadComplete();
}

std::string StoryMaker::loadingPictureId(int unit)
{
    return "storymaker_" + std::to_string(unit);
}

void StoryMaker::onLoadComplete()
{
    addNode(_data->getLayoutById("landing"));
    addCornerButtons(Corner::Home);
    setButtonsListener(this);
    tidyStories(_row);
    StoryListing listing = listStories(_row);
    _stories = std::move(listing.stories);
    _storyFile = std::move(listing.nextFile);
    // The glows that its lines light are made over the frames of the fade-in: made in the frame
    // in which a line starts, each cost 13 to 28 ms on software GL, a hitch as the voice speaks.
    for (const char* tag : {"makestory", "mystories"}) {
        if (auto node = getNodeByTag(tag)) {
            prepareGlow(*node, kGlowBlur);
        }
    }
    if (_greet) {
        // Decoded on workers while the landing comes out of white: each line then starts within
        // a frame, and the frame that lights a button for its line draws only the glow.
        for (const auto& lines :
             {std::span<const std::string_view>(kGreeting), std::span<const std::string_view>(kHelp)}) {
            for (const std::string_view id : lines) {
                audio(id)->decodeAside();
            }
        }
    }
    KidoraScene::onAddedToStage();
}

void StoryMaker::update(double /*seconds*/)
{
    if (_reading) {
        loadLaterPictures(false);
    }
}

void StoryMaker::readLaterPictures()
{
    _reading = true;
    for (const auto& atlas : _later) {
        atlas->prefetch();
    }
}

bool StoryMaker::loadLaterPictures(bool all)
{
    while (!_later.empty()) {
        // Read on workers since the child chose. Each atlas goes to the GPU on the renderer's
        // upload worker as its reading ends, one a frame, so that no frame of the leaving copies
        // them; the rest at once as the next scene is made, which waits for their reading. The
        // white fade to it gives the upload worker time before its first frame draws them.
        base::Ref<velbric::assets::TextureAtlas> atlas = _later.front();
        if (!all && !atlas->read()) {
            return true;
        }
        _later.erase(_later.begin());
        if (!base::log::guarded("StoryMaker.loadLaterPictures(): " + atlas->toString() + " - " + _data->file(),
                                [&] { atlas->loadResourcesAside(); })) {
            // Without them no story can be made or shown: back to the catalogue, which says that
            // the unit has to be downloaded again.
            _later.clear();
            kidora::Kidora::instance()->leaveForCatalogue(
                std::string(className()) + " cannot be shown: its pictures could not be read - " + atlas->file());
            return false;
        }
        if (!all) {
            return true;  // One atlas a frame.
        }
    }
    return true;
}

void StoryMaker::onFadedIn()
{
    if (_greet) {
        _greet = false;
        playSequence(kGreeting);
    }
    startHelpTimer();
}

void StoryMaker::onActionEvent(const velbric::ui::ActionEvent& event)
{
    for (const char* tag : {"makestory", "mystories"}) {
        if (auto node = getNodeByTag(tag)) {
            unglow(*node);
        }
    }
    stopSequence();
    const std::string& tag = event.button()->tag();
    if (tag == "makestory" || tag == "mystories") {
        readLaterPictures();
    }
    // A scene of stories draws the scenery and the stickers at once: none is made without them.
    if (tag == "makestory") {
        leaveSoon([this] { return loadLaterPictures(true) ? _row.makeStory(_data, _stories, _storyFile) : nullptr; });
    } else if (tag == "mystories") {
        leaveSoon([this] { return loadLaterPictures(true) ? _row.myStories(_data, _stories, _storyFile) : nullptr; });
    } else if (tag == "common_home") {
        _disposeData = true;
        leaveToMenu();
    } else if (tag == "common_help") {
        playSequence(kHelp);
        restartHelpTimer();
    }
}

void StoryMaker::onAudioEvent(const AudioEvent& event)
{
    const std::string& id = event.audio()->id();
    const char* tag = nullptr;
    if (id == "vo_sm_makeastory" || id == "vo_sm_tapmakestory") {
        tag = "makestory";
    } else if (id == "vo_sm_seeyourstories" || id == "vo_sm_tapseestories") {
        tag = "mystories";
    }
    auto node = tag != nullptr ? getNodeByTag(tag) : nullptr;
    if (!node) {
        return;
    }
    if (event.type() == AudioEvent::PLAY) {
        glow(*node, kGlowBlur);
    } else {
        unglow(*node);
    }
}

void StoryMaker::onDispose()
{
    _later.clear();
    StoryScene::onDispose();
    if (_loadingPictures) {
        _loadingPictures->dispose();  // The loading screen has long gone: the scene took touches first.
        _loadingPictures = nullptr;
    }
    if (_disposeData && _data) {
        stopMedia(media::kAnimations | media::kAnimators | media::kSounds);
        _data->dispose();
        _data = nullptr;
    }
}

}  // namespace units::shared::storymaker
