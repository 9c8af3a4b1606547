#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "units/shared/notebook/NotebookPageFile.h"

namespace velbric::display {
class BitmapData;
}

namespace units::shared::notebook {

/// The stored page of one notebook topic: the child's photo, drawing and recording, kept in the
/// notebook's folder as `<tag>.page` (a `NotebookPageFile`). A page that is missing, damaged or
/// written by a program we do not know shows as an empty page: it is said on standard error, the
/// file and the other pages are left as they are. A page with nothing made on it is not stored
/// and does not count as made. Owned by its topic's record.
class SensePage {
public:
    /// `folder` is the notebook's folder; `tag` the topic's.
    SensePage(std::string folder, std::string tag);
    ~SensePage();
    SensePage(SensePage&&) noexcept;
    SensePage& operator=(SensePage&&) noexcept;

    /// The topic has a stored page (asked of the storage each time: an erase shows at once).
    [[nodiscard]] bool exists() const;
    /// Brings the stored page into memory, or an empty page.
    void load();
    /// Stores the page through the work saver; returns whether the storage holds it as it is now.
    /// An empty page stores nothing, and takes away a page that was read whole and then emptied by
    /// the child. When the storage refuses (read-only, full), the page on disk before stays, and
    /// the saver says so with its alert and keeps the new page in memory, where it reads and
    /// counts as saved.
    bool save();
    /// Lets go of what the page holds in memory.
    void dispose();

    [[nodiscard]] const base::Ref<velbric::display::BitmapData>& photo() const noexcept { return _photo; }
    void setPhoto(base::Ref<velbric::display::BitmapData> photo);
    /// The drawing, as the stamps of the board's brush in the order laid.
    [[nodiscard]] const std::vector<PageStamp>& draw() const noexcept { return _draw; }
    void setDraw(std::vector<PageStamp> stamps) { _draw = std::move(stamps); }
    /// The recorder's file of the child's voice; empty for none.
    [[nodiscard]] const std::vector<std::uint8_t>& recording() const noexcept { return _recording; }
    void setRecording(std::vector<std::uint8_t> bytes) { _recording = std::move(bytes); }
    /// Nothing has been made on the page in memory.
    [[nodiscard]] bool empty() const noexcept;

    /// Where the page is kept.
    [[nodiscard]] std::string file() const;
    [[nodiscard]] const std::string& tag() const noexcept { return _tag; }

private:
    std::string _folder;
    std::string _tag;
    /// The stored page was read whole by the last `load`.
    bool _readWhole = false;
    base::Ref<velbric::display::BitmapData> _photo;
    std::vector<PageStamp> _draw;
    std::vector<std::uint8_t> _recording;
};

}  // namespace units::shared::notebook
