#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "units/unit4/journal/Feeling.h"
#include "units/unit4/journal/JournalData.h"

namespace units::unit4::journal {

/// The journal's content and what it knows of the fourteen feelings: the scene file's bindings,
/// with a record per feeling (in the order of the file's tags) and the narration of each sticker.
/// One is made when the child opens the journal from the unit menu and is handed from screen to
/// screen; the index releases it, pages first, when the child goes home.
class JournalExtendedData : public JournalData {
public:
    /// `folder` is the journal folder in private storage; empty: the device's own.
    explicit JournalExtendedData(std::optional<std::string> locale = std::nullopt, bool load = true,
                                 std::string folder = {});

    [[nodiscard]] std::vector<Feeling>& feelings() noexcept { return _feelings; }
    [[nodiscard]] const std::vector<Feeling>& feelings() const noexcept { return _feelings; }
    /// The record of `tag`; none for a tag of no feeling.
    [[nodiscard]] Feeling* getFeeling(std::string_view tag);
    /// The narration of a sticker ("sticker_angry_01"); throws `base::Error` for a name that is
    /// not one of the 48 stickers.
    [[nodiscard]] base::Ref<velbric::assets::Audio> getStickerAudio(std::string_view sticker) const;
    /// The atlas of Mippo's pose of `feeling` ("pose_happy"), which its page's cover shows.
    [[nodiscard]] static std::string poseAtlas(const Feeling& feeling);
    /// The atlas of `feeling`'s stickers ("stickers_happy"); none for a feeling without any.
    [[nodiscard]] std::optional<std::string> stickerAtlas(const Feeling& feeling) const;
    /// Adds to `atlases` those that the stickers stored on `page` are drawn from, each once: a
    /// stored page may name any sticker, not only its feeling's. A name the file lacks adds none.
    void addStickerAtlases(const FeelingPage& page, std::vector<std::string>& atlases) const;
    /// The button back to the index (a fresh copy of `reference_button_index`), tagged as its
    /// screen's return button so that the Back key presses it as a tap does. Return rather than
    /// back: the common overlay that the photo booth adds before it holds a hidden home and back
    /// of its own, and the Back key tries only the first button of each tag.
    [[nodiscard]] base::Ref<journaldata_layouts::Button> indexButton() const;
    /// The journal folder in the device's private storage.
    [[nodiscard]] static std::string deviceFolder();

    /// Counts one more screen that draws `atlas` (see `ScreenPictures`).
    void holdPicture(const velbric::assets::TextureAtlas& atlas) { ++_pictureHolds[&atlas]; }
    /// Counts one screen less; true when no screen holds `atlas` any more.
    bool releasePicture(const velbric::assets::TextureAtlas& atlas);
    /// How many screens hold `atlas` now.
    [[nodiscard]] int pictureHolds(const velbric::assets::TextureAtlas& atlas) const;

    void onDispose() override;

private:
    std::vector<Feeling> _feelings;
    std::unordered_map<const velbric::assets::TextureAtlas*, int> _pictureHolds;
};

}  // namespace units::unit4::journal
