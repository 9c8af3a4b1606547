/*
 * Keeps one story page as live nodes, a group of stickers with a drawing above it, and converts
 * between those nodes and a plain `StoryRecord`. The constructor decodes the record and `load`
 * builds nodes from it; `record` walks the nodes back and `save` encodes the result. Ids are
 * looked up in the catalogue, so nothing is loaded without one. `_placePieces` weakly remembers
 * the current place's nodes: `load` and `setPlace` fill it, `record` saves it as a flag, and the
 * next `setPlace` uses it to clear the scenery.
 */
#include "units/shared/storymaker/Story.h"

#include <algorithm>
#include <charconv>

#include "base/Error.h"
#include "base/Log.h"
#include "kidora/Kidora.h"
#include "kidora/WorkSaver.h"
#include "render/Bitmap.h"
#include "render/Painter.h"
#include "units/shared/storymaker/Drawing.h"
#include "units/shared/storymaker/StickerNode.h"
#include "units/shared/storymaker/data/StoryMakerExtendedData.h"
#include "velbric/assets/Audio.h"
#include "velbric/display/Sprite.h"

namespace units::shared::storymaker {

namespace {

/// The story as last saved: what the saver still keeps for it, else its file.
std::optional<StoryRecord> readStory(const std::string& path)
{
    // The saver's copy comes first because it holds a save that storage refused, so the file on
    // disk is older or absent.
    if (kidora::Kidora* game = kidora::Kidora::instance()) {
        if (const std::vector<std::uint8_t>* kept = game->saver().kept(path)) {
            return StoryFile::decode(*kept);
        }
    }
    return StoryFile::read(path);
}

}  // namespace

Story::Story() : Story(std::string(), nullptr, false) {}
Story::~Story() = default;

Story::Story(std::string file, base::Ref<data::StoryMakerExtendedData> catalogue, bool editable)
    : _file(std::move(file)),
      _catalogue(std::move(catalogue)),
      _editable(editable),
      _pieces(base::make<velbric::core::NodeGroup>()),
      _drawing(base::make<Drawing>(editable ? Drawing::Mode::Live : Drawing::Mode::Still))
{
    addNode(_pieces);
    addNode(_drawing);
    _drawing->setTouchable(false);  // Touches reach the stickers under the paint.
    if (_file.empty() || !_catalogue) {
        return;
    }
    try {
        // Decoding ends before `load` adds its first node, so a malformed file leaves no
        // half-built page. A missing file gives no record and leaves `_damaged` false.
        if (const std::optional<StoryRecord> record = readStory(_file)) {
            load(*record);
        }
    } catch (const base::Error& e) {
        // One damaged story must not take the gallery with it: it shows as an empty page.
        _damaged = true;
        base::log::warning(std::string("Story.Story(): ") + e.what());
    }
}

// Sets `_place` directly, since `setPlace` would lay the place's pieces again beside those the
// record lists. Pieces and strokes skipped here are not on the page, so the next `save` writes the
// story without them.
void Story::load(const StoryRecord& record)
{
    const auto& places = _catalogue->places();
    if (record.placeId) {
        _place = _catalogue->findPlace(*record.placeId);
    }
    // A position counts only if the place there has no id. With index 3 saved and a place with an
    // id now standing at 3, the page gets no place rather than the wrong one.
    if (!_place && record.placeIndex >= 0 && static_cast<std::size_t>(record.placeIndex) < places.size() &&
        !places[static_cast<std::size_t>(record.placeIndex)]->id()) {
        _place = places[static_cast<std::size_t>(record.placeIndex)];  // Places without ids go by position.
    }
    if (_place) {
        const auto it = std::ranges::find(places, _place);
        _placeIndex = it == places.end() ? -1 : static_cast<std::int32_t>(it - places.begin());
    }
    for (const PieceRecord& p : record.pieces) {
        base::Ref<data::Sticker> sticker = _catalogue->findSticker(p.sticker);
        if (!sticker) {
            continue;  // The unit no longer has it: the rest of the story still shows.
        }
        auto node = base::make<StickerNode>(sticker);
        node->setPosition(p.x, p.y);
        node->setScaleX(p.scaleX);
        node->setTouchable(p.touchable);
        _pieces->addNode(node);
        if (p.ofPlace) {
            // Also the scenery of a starter's place, which is no place of the catalogue: a change
            // of place must take it away, or the new place would lie hidden behind it.
            _placePieces.emplace_back(node.get());
        }
    }
    if (record.starterLine) {
        _storyStarter = base::cast<velbric::assets::Audio>(_catalogue->getAudioById(*record.starterLine, false, true));
    }
    std::vector<Stroke> strokes;
    strokes.reserve(record.strokes.size());
    for (const StrokeRecord& s : record.strokes) {
        if (s.paint > static_cast<std::uint8_t>(Paint::Eraser)) {
            continue;  // A paint of a later program.
        }
        strokes.push_back({.paint = static_cast<Paint>(s.paint), .width = s.width, .points = s.points});
    }
    _drawing->setStrokes(std::move(strokes));
}

void Story::setStoryStarter(base::Ref<velbric::assets::Audio> line)
{
    _storyStarter = std::move(line);
}

void Story::setBackground(base::Ref<data::Place> background)
{
    setPlace(std::move(background));
}

void Story::setPlace(base::Ref<data::Place> place)
{
    // The former place's fixed pieces go; a sticker of the dock among them (a starter's
    // characters and props) stays with the child's own.
    for (const base::Weak<StickerNode>& piece : _placePieces) {
        // A piece that is gone, or that now hangs under another parent, is left alone.
        if (StickerNode* node = piece.peek();
            node != nullptr && node->parent() == _pieces.get() && !isDockSticker(*node)) {
            node->removeFromParent(true);
        }
    }
    // A dock sticker that stayed is forgotten here, so from now on it is saved as the child's own
    // and survives later changes of place.
    _placePieces.clear();
    _place = std::move(place);
    _placeIndex = -1;
    if (!_place) {
        return;
    }
    if (_catalogue) {
        const auto& places = _catalogue->places();
        const auto it = std::ranges::find(places, _place);
        _placeIndex = it == places.end() ? -1 : static_cast<std::int32_t>(it - places.begin());
    }
    addPieces(*_place, 0);
}

// Each piece goes one position further, which keeps the place's own order: three pieces from 0
// take 0, 1 and 2, and a sticker that was at 0 moves to 3.
void Story::addPieces(const data::Place& place, int at)
{
    for (const base::Ref<data::Sticker>& piece : place.pieces()) {
        auto node = base::make<StickerNode>(piece);
        _pieces->addNodeAt(node, at++);
        _placePieces.emplace_back(node.get());
    }
}

// Compares ids. Without a catalogue no sticker counts as the dock's, so `setPlace` removes each
// former piece still on the page.
bool Story::isDockSticker(const StickerNode& node) const
{
    if (!_catalogue) {
        return false;
    }
    const auto same = [&node](const base::Ref<data::Sticker>& s) { return s->id() == node.idSticker(); };
    return std::ranges::any_of(_catalogue->characters(), same) || std::ranges::any_of(_catalogue->props(), same);
}

std::optional<int> Story::placeId() const
{
    if (!_place) {
        return std::nullopt;
    }
    // The whole id must be a number that fits an int: "7b" stops at the b and gives none, without
    // falling back to the position.
    if (const std::optional<std::string>& id = _place->id()) {
        int n = 0;
        const auto [end, error] = std::from_chars(id->data(), id->data() + id->size(), n);
        if (error == std::errc() && end == id->data() + id->size()) {
            return n;
        }
        return std::nullopt;
    }
    if (_placeIndex >= 0) {
        return _placeIndex;
    }
    return std::nullopt;
}

void Story::addSticker(StickerNode& node)
{
    // The group owns its nodes, so this reference keeps the sticker alive between leaving one
    // group and joining the other.
    base::Ref<StickerNode> keep = base::ref(&node);
    node.removeFromParent(false);
    _pieces->addNode(keep);
}

void Story::draw(const render::Point& from, const render::Point& to, Paint paint)
{
    _drawing->segment(from, to, paint);
}

void Story::endStroke()
{
    _drawing->endStroke();
}

StoryRecord Story::record() const
{
    StoryRecord r;
    if (_place) {
        r.placeId = _place->id();
        r.placeIndex = _placeIndex;
    }
    for (int i = 0; i < _pieces->nodeCount(); ++i) {
        const auto* node = dynamic_cast<const StickerNode*>(&_pieces->getNodeAt(i));
        // `load` finds stickers by id, so a node without one could not be restored.
        if (node == nullptr || node->idSticker().empty()) {
            continue;
        }
        const bool ofPlace =
            std::ranges::any_of(_placePieces, [node](const base::Weak<StickerNode>& p) { return p.peek() == node; });
        r.pieces.push_back({.sticker = node->idSticker(),
                            .x = node->x(),
                            .y = node->y(),
                            .scaleX = node->scaleX(),
                            .touchable = node->touchable(),
                            .ofPlace = ofPlace});
    }
    if (_storyStarter) {
        r.starterLine = _storyStarter->id();
    }
    for (const Stroke& s : _drawing->strokes()) {
        r.strokes.push_back({.paint = static_cast<std::uint8_t>(s.paint), .width = s.width, .points = s.points});
    }
    return r;
}

bool Story::save()
{
    if (!_editable) {
        throw base::Error("Story.save()", "Page is only shown", _file);
    }
    if (kidora::Kidora* game = kidora::Kidora::instance()) {
        // False means the saver holds these bytes; `readStory` takes them from there when the page
        // is built again.
        return game->saver().save(_file, StoryFile::encode(record()));
    }
    StoryFile::write(_file, record());
    return true;
}

void Story::onDispose()
{
    // Only lets go of shared objects: the catalogue, its place and the line are not disposed with
    // the page.
    _placePieces.clear();
    _storyStarter = nullptr;
    _place = nullptr;
    _catalogue = nullptr;
    NodeGroup::onDispose();
}

base::Ref<render::Bitmap> Story::picture() const
{
    render::Painter* painter = render::Painter::current();
    // Callers must expect a null picture: drawing needs a GPU, a stage and a current painter.
    if (getGpu() == nullptr || stage() == nullptr || painter == nullptr) {
        return {};
    }
    return painter->drawToBitmap(*getGpu(), static_cast<int>(Drawing::kPageWidth),
                                 static_cast<int>(Drawing::kPageHeight), 0xFFFFFFFF);
}

}  // namespace units::shared::storymaker
