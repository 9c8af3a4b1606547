#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/storymaker/StoryFile.h"

namespace velbric::display {
class BitmapData;
}

namespace units::unit4::journal {

/// The stored page of one feeling: the child's snapshot, the three stickers, the drawing and the
/// voice, kept in the journal folder as `<tag>.page` (a `PageFile`) and `<tag>.audio` (a
/// recording). A page that is missing, damaged or written by a program we do not know shows as
/// an empty page: it is said on standard error and the other pages are untouched. Owned by its
/// feeling's record.
class FeelingPage {
public:
    static constexpr std::size_t kStickers = 3;

    /// `folder` is the journal folder; `tag` the feeling's.
    FeelingPage(std::string folder, std::string tag);
    ~FeelingPage();
    FeelingPage(FeelingPage&&) noexcept;
    FeelingPage& operator=(FeelingPage&&) noexcept;

    /// Reads the stored page; afterwards `exists` and `time` hold.
    void load();
    [[nodiscard]] bool exists() const noexcept { return _exists; }
    /// The stamp of the last save: a later save has a larger one, a page never stored has 0.
    [[nodiscard]] std::uint64_t time() const noexcept { return _time; }

    [[nodiscard]] const base::Ref<velbric::display::BitmapData>& photo() const noexcept { return _photo; }
    void setPhoto(base::Ref<velbric::display::BitmapData> photo);
    /// The animation id of the sticker in box `index` (0 to 2); none for an empty box.
    [[nodiscard]] const std::optional<std::string>& sticker(std::size_t index) const;
    void setSticker(std::size_t index, std::optional<std::string> sticker);
    [[nodiscard]] const std::vector<shared::storymaker::StrokeRecord>& draw() const noexcept { return _draw; }
    void setDraw(std::vector<shared::storymaker::StrokeRecord> strokes) { _draw = std::move(strokes); }
    /// Empties the stickers and the drawing, as a page started anew.
    void clearDecoration();

    /// Where the page's voice recording is kept.
    [[nodiscard]] std::string audioFile() const;
    /// Where the page itself is kept.
    [[nodiscard]] std::string file() const;
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }

    /// Stores the page under `stamp` (see `nextStamp`) through the work saver. True when it is on
    /// disk; when the storage refuses (read-only, full), the page on disk before stays, the saver
    /// says so with its alert and keeps the new page in memory (it then reads and counts as
    /// saved), and false comes back.
    bool save(std::uint64_t stamp);
    /// Lets go of the snapshot and the decoration held in memory.
    void dispose();

    /// The stamp for the next save: above every stored page's.
    [[nodiscard]] static std::uint64_t nextStamp(std::span<const FeelingPage* const> pages);

private:
    std::string _folder;
    std::string _tag;
    bool _exists = false;
    std::uint64_t _time = 0;
    base::Ref<velbric::display::BitmapData> _photo;
    std::array<std::optional<std::string>, kStickers> _stickers;
    std::vector<shared::storymaker::StrokeRecord> _draw;
};

}  // namespace units::unit4::journal
