/*
 * Fills one record per feeling from the scene file's tags, strings and audio, then answers lookups
 * on those records, on sticker narration and on the atlases a page needs. The constructor does the
 * filling once, and the pointers getFeeling hands out lead straight into that list. Beside it runs
 * a separate count of the screens holding each atlas, raised by holdPicture and lowered by
 * releasePicture. Disposal drops the counts and quiets the records before the base class disposes
 * of its own part.
 */
#include "units/unit4/journal/JournalExtendedData.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>

#include "base/Error.h"
#include "kidora/WorkSaver.h"
#include "kidora/common/CommonMainBindings.h"
#include "platform/Device.h"
#include "velbric/assets/Animation.h"
#include "velbric/assets/TextureAtlas.h"

namespace units::unit4::journal {

namespace {

using velbric::assets::Audio;

/// The moments of each feeling's four stickers, in the order of their numbers; grouchy and shy
/// have none.
struct StickerMoments {
    // Compared with the middle of a sticker name, the "angry" of "sticker_angry_01".
    std::string_view feeling;
    // Index 0 answers "_01" and index 3 answers "_04", so the order here decides which narration a
    // sticker gets.
    std::array<std::string_view, 4> moments;
};

// Each word is the tail of an audio id after "vo_ft_st_", so it must be spelled as the id is,
// "vistingdoctor" included; tidying the spelling would make the lookup ask for another id.
constexpr std::array kStickerMoments{
    StickerMoments{"angry", {"fightingovertoy", "blocktowersfalling", "runningoutoffood", "crayonsbreaking"}},
    StickerMoments{"brave", {"doingstuntstricks", "vistingdoctor", "touchingbugs", "pretendingsuperhero"}},
    StickerMoments{"delighted", {"buildingblocktower", "rainbow", "cuteanimal", "drawingpicture"}},
    StickerMoments{"embarrassed", {"makingmess", "fallingdownmessy", "spillingfood", "fallingdownhurt"}},
    StickerMoments{"excited", {"watchingbabyanimals", "birthday", "rocket", "magictricks"}},
    StickerMoments{"happy", {"balloons", "playingwithpets", "buildingasandcastle", "makingasnowman"}},
    StickerMoments{"kind", {"holdingdooropen", "sharingthings", "helpingcleanup", "helpingfriendshurt"}},
    StickerMoments{"lonely", {"playingbymyself", "noonetoplaywith", "beingleftout", "sayinggoodbye"}},
    StickerMoments{"proud", {"tyingmyshoes", "finishingpuzzle", "winningaward", "doingagoodjob"}},
    StickerMoments{"sad", {"losingaballoon", "stayingindoors", "brokentoy", "losingicecream"}},
    StickerMoments{"scared", {"monster", "bug", "thunderlightning", "beinguphigh"}},
    StickerMoments{"worried", {"sickpet", "beingsick", "missingschoolbus", "losingtoy"}},
};

/// The spelling of a feeling's name in the ids of Mippo's name and of its page line, where the
/// file keeps an older spelling of "embarrassed".
std::string mippoSpelling(const std::string& tag)
{
    // One "s" fewer, giving "mvo_embarrased_en"; other tags pass through unchanged.
    return tag == "embarrassed" ? std::string("embarrased") : tag;
}
std::string pageSpelling(const std::string& tag)
{
    // Here an "r" is dropped instead, giving "vo_fc_thisisembarassed", so the two helpers can't be
    // merged.
    return tag == "embarrassed" ? std::string("embarassed") : tag;
}

}  // namespace

base::Ref<journaldata_layouts::Button> JournalExtendedData::indexButton() const
{
    auto button = reference_button_index();
    button->setTag(kidora::common::CommonMainBindings::TAG_COMMON_RETURN);
    return button;
}

std::string JournalExtendedData::deviceFolder()
{
    return (std::filesystem::path(platform::device().storage().storageFolder()) / "unit4.journal").string();
}

JournalExtendedData::JournalExtendedData(std::optional<std::string> locale, bool load, std::string folder)
    : JournalData(std::move(locale), load)
{
    // Without loading there are no tags to read, so the list stays empty, getFeeling finds nothing
    // and the journal folder is left untouched.
    if (!load) {
        return;
    }
    if (folder.empty()) {
        folder = deviceFolder();
    }
    // Made as the journal opens: what saves that never ended left goes first, with the scratch
    // recording that older versions took a page's voice into.
    kidora::WorkSaver::tidy(folder, [](std::string_view name) { return name == "recording.audio"; });
    const auto audio = [this](const std::string& id) { return base::cast<Audio>(getAudioById(id)); };
    const auto& strings = getStrings();
    const auto& tags = getTags();
    // Room for every record up front, so none is moved while the list is being filled.
    _feelings.reserve(tags.size());
    // Counts by index because the position also finds the names: tag 3 takes strings 6 and 7. The
    // strings must therefore hold at least two entries per tag, in the same order.
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::string& tag = tags[i];
        const Feeling::Lines lines{.voEn = audio("vo_" + tag + "_en"),
                                   .voEs = audio("vo_" + tag + "_es"),
                                   .mvoEn = audio("mvo_" + mippoSpelling(tag) + "_en"),
                                   .mvoEs = audio("mvo_" + mippoSpelling(tag) + "_es"),
                                   .cvoEn = audio("cvo_" + tag + "_en"),
                                   .cvoEs = audio("cvo_" + tag + "_es"),
                                   .fc1 = audio("vo_fc_thisis" + pageSpelling(tag))};
        // The names come in pairs in the file's strings, English then Spanish, in the tags' order.
        _feelings.emplace_back(tag, strings.at(2 * i), strings.at(2 * i + 1), lines, folder);
    }
}

// Compares the tags one by one. The result points into `_feelings`, so it holds only while this
// object lives and the list is not resized.
Feeling* JournalExtendedData::getFeeling(std::string_view tag)
{
    for (Feeling& feeling : _feelings) {
        if (feeling.tag() == tag) {
            return &feeling;
        }
    }
    return nullptr;
}

// Splits the name into feeling and number and looks both up in the table. "sticker_sad_03" loses
// its prefix to leave "sad_03", which splits into "sad" and "_03"; that is index 2 of the sad row,
// so the audio id becomes "vo_ft_st_brokentoy".
base::Ref<Audio> JournalExtendedData::getStickerAudio(std::string_view sticker) const
{
    constexpr std::string_view kPrefix = "sticker_";
    // The prefix has 8 characters and the number 3, so a name needs at least 12 to leave one for
    // the feeling. This also keeps `rest.size() - 3` below from wrapping around.
    if (sticker.starts_with(kPrefix) && sticker.size() > kPrefix.size() + 3) {
        const std::string_view rest = sticker.substr(kPrefix.size());
        const std::string_view feeling = rest.substr(0, rest.size() - 3);
        const std::string_view number = rest.substr(rest.size() - 3);
        for (const StickerMoments& row : kStickerMoments) {
            // The row's feeling is tested in the loop condition, so a row for another feeling runs
            // no steps at all.
            for (std::size_t n = 0; row.feeling == feeling && n < row.moments.size(); ++n) {
                if (number == std::array<std::string_view, 4>{"_01", "_02", "_03", "_04"}[n]) {
                    return base::cast<Audio>(getAudioById("vo_ft_st_" + std::string(row.moments[n])));
                }
            }
        }
    }
    // Reached for a wrong prefix, a number such as "_05", and feelings without a row, such as shy.
    throw base::Error("JournalExtendedData.getStickerAudio()", "sticker audio not found", sticker);
}

std::string JournalExtendedData::poseAtlas(const Feeling& feeling)
{
    return "pose_" + feeling.tag();
}

std::optional<std::string> JournalExtendedData::stickerAtlas(const Feeling& feeling) const
{
    std::string id = "stickers_" + feeling.tag();
    // Asks the scene file rather than kStickerMoments, so the answer follows the atlases that are
    // really there.
    if (!getAtlasById(id, true)) {
        return std::nullopt;
    }
    return id;
}

// Appends without clearing, so a caller can gather the atlases of several pages in one list.
void JournalExtendedData::addStickerAtlases(const FeelingPage& page, std::vector<std::string>& atlases) const
{
    for (std::size_t i = 0; i < FeelingPage::kStickers; ++i) {
        const auto& name = page.sticker(i);
        if (!name) {
            continue;
        }
        const auto animation = base::cast<velbric::assets::Animation>(getAnimationById(*name, false, true));
        const auto* atlas = animation ? animation->atlas() : nullptr;
        // Compares ids with everything already in the list, including entries the caller put
        // there. Three stickers drawn from two atlases add at most two ids.
        if (atlas != nullptr && std::ranges::find(atlases, atlas->id()) == atlases.end()) {
            atlases.push_back(atlas->id());
        }
    }
}

// With two holds, the first call leaves one and returns false; the second reaches zero, forgets
// the atlas and returns true. An atlas nobody held also returns true.
bool JournalExtendedData::releasePicture(const velbric::assets::TextureAtlas& atlas)
{
    const auto held = _pictureHolds.find(&atlas);
    // The end test has to come first, since the second half both reads the entry and lowers its
    // count.
    if (held == _pictureHolds.end() || --held->second <= 0) {
        if (held != _pictureHolds.end()) {
            // The key is a plain address; left behind, it could later match a different atlas
            // created at the same place.
            _pictureHolds.erase(held);
        }
        return true;
    }
    return false;
}

int JournalExtendedData::pictureHolds(const velbric::assets::TextureAtlas& atlas) const
{
    // Uses find because indexing would insert a zero entry for each atlas asked about.
    const auto held = _pictureHolds.find(&atlas);
    return held == _pictureHolds.end() ? 0 : held->second;
}

void JournalExtendedData::onDispose()
{
    _pictureHolds.clear();
    for (Feeling& feeling : _feelings) {
        // Stops the feeling's playback before its page goes, and both before the base class, whose
        // audio the records were built with.
        feeling.stopPairs();
        feeling.page().dispose();
    }
    JournalData::onDispose();
}

}  // namespace units::unit4::journal
