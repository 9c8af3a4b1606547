#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/Ref.h"
#include "render/Geometry.h"
#include "units/shared/storymaker/StoryFile.h"
#include "velbric/core/NodeGroup.h"

namespace render {
class Bitmap;
}

namespace velbric::assets {
class Audio;
}

namespace units::shared::storymaker {

namespace data {
class Place;
class StoryMakerExtendedData;
}  // namespace data

class Drawing;
class StickerNode;
enum class Paint : std::uint8_t;

/// One story: a page of 1024 x 768 units (origin at the top left) holding a place, the stickers
/// the child laid over it, a freehand drawing above them, and the spoken line of the starter
/// that began it. Reads its story file when built and writes it on `save`.
///
/// The page has two children: `pieces()`, a group of every `StickerNode` on the page in drawing
/// order (the place's pieces and the child's stickers alike; moving one to the front or taking
/// it away happens inside that group), and above it `drawing()`. A file that cannot be read
/// gives an empty page (and `damaged()`); a sticker or place that the catalogue no longer has is
/// left out. Pages are made by the scene that shows them and disposed with it; the page keeps
/// the catalogue but never disposes it.
class Story : public velbric::core::NodeGroup {
    VELBRIC_NODE(Story, "units.shared.storymaker::Story")
public:
    Story();
    ~Story() override;
    /// `editable`: the page may be changed and saved (make-a-story, the editor); a page built
    /// without it is only shown (the gallery) and refuses to save.
    Story(std::string file, base::Ref<data::StoryMakerExtendedData> catalogue, bool editable = false);

    [[nodiscard]] const std::string& file() const { return _file; }
    [[nodiscard]] bool editable() const { return _editable; }
    /// Whether the file existed but could not be read: the page shows empty, and saving it
    /// writes what the child makes of it from there.
    [[nodiscard]] bool damaged() const { return _damaged; }

    [[nodiscard]] const base::Ref<velbric::assets::Audio>& storyStarter() const { return _storyStarter; }
    void setStoryStarter(base::Ref<velbric::assets::Audio> line);

    /// The page's place. Setting one takes the former place's pieces off the page (where they
    /// stand now) and lays the new place's pieces under everything else; the child's own
    /// stickers and the drawing stay. Plays nothing.
    void setPlace(base::Ref<data::Place> place);
    void setBackground(base::Ref<data::Place> background);
    [[nodiscard]] const base::Ref<data::Place>& place() const { return _place; }
    /// The place's number: its own id read as a number ("02" is 2) when it has one, else its
    /// position in the catalogue's places; none for a starter's place or no place.
    [[nodiscard]] std::optional<int> placeId() const;

    /// Takes a sticker dropped from the editor's drag layer onto the page, in front of every
    /// piece, at the same coordinates and facing (drag layer and page share the scene's origin).
    void addSticker(StickerNode& node);
    /// Paints one segment from `from` to `to` (page units; the points are copied) with a
    /// pencil's colour or the eraser, joining the segment before it in one stroke.
    void draw(const render::Point& from, const render::Point& to, Paint paint);
    /// Ends the stroke under way, so the next `draw` begins a new one.
    void endStroke();

    [[nodiscard]] velbric::core::NodeGroup& pieces() const { return *_pieces; }
    [[nodiscard]] Drawing& drawing() const { return *_drawing; }

    /// The page as it stands, as the file would hold it.
    [[nodiscard]] StoryRecord record() const;
    /// The whole page at full size on white, 1024 x 768, whatever the page's own scale and the
    /// screen's size (the engine's node picture is cut to the screen, which loses the right and
    /// bottom of the page on a screen smaller than the page). None while the page is not on stage.
    [[nodiscard]] base::Ref<render::Bitmap> picture() const;
    /// Writes the page to its file, whether or not it is on stage, through the application's
    /// saver: true when it is on disk; false when storage refused it, the grown-up was told, and
    /// the saver keeps it until storage takes it (without an application object, the failure
    /// throws `base::Error`). Throws `base::Error` on a page that is only shown.
    bool save();

protected:
    void onDispose() override;

private:
    void load(const StoryRecord& record);
    void addPieces(const data::Place& place, int at);
    [[nodiscard]] bool isDockSticker(const StickerNode& node) const;

    std::string _file;
    base::Ref<data::StoryMakerExtendedData> _catalogue;
    bool _editable = false;
    bool _damaged = false;
    base::Ref<data::Place> _place;
    std::int32_t _placeIndex = -1;
    /// The pieces that the current place laid down, while they are on the page.
    std::vector<base::Weak<StickerNode>> _placePieces;
    base::Ref<velbric::assets::Audio> _storyStarter;
    base::Ref<velbric::core::NodeGroup> _pieces;
    base::Ref<Drawing> _drawing;
};

}  // namespace units::shared::storymaker
