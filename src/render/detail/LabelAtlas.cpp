/*
 * Packs small RGBA rasters into shared page textures. LabelAtlas::place looks for room on the
 * pages of the current painter generation, adds a page when there is none, uploads the pixels with
 * a border and returns a LabelTexture for the part inside it. Disposing that texture gives the
 * place back to its Page, which joins free spans again, and the sheet goes with its last raster.
 * The list of sheets is shared by all of this without a lock, so it must be used from one thread.
 */
#include "render/detail/LabelAtlas.h"

#include <algorithm>
#include <memory>

#include "render/Painter.h"

namespace render::detail {
namespace {

constexpr int kShelfStep = 8;  // Shelf heights are rounded up to this, so like rasters share.

/// A page's texture and its places, under the painter it was made for.
struct Sheet {
    base::Ref<ConcreteTexture> texture;
    LabelAtlas::Page places;
    // Compared in place(), so that a new raster never lands on a page made under another
    // generation.
    std::uint64_t generation;
};

// Held by pointer, because each LabelTexture keeps the address of its Sheet, which must not move
// as the list grows.
std::vector<std::unique_ptr<Sheet>>& sheets()
{
    // Never destroyed: rasters freed late in the program's exit still give their places back.
    static auto* all = new std::vector<std::unique_ptr<Sheet>>();
    return *all;
}

// Takes the place with its border, as Page::take gave it. The sheet may be destroyed on return, so
// the caller must not use it again.
void giveBack(Sheet* sheet, int x, int y, int width)
{
    sheet->places.give(x, y, width);
    if (sheet->places.used() > 0) {
        return;
    }
    auto& all = sheets();
    const auto it = std::find_if(all.begin(), all.end(), [&](const auto& s) { return s.get() == sheet; });
    if (it != all.end()) {
        // Erasing destroys the sheet and its reference; this one keeps the texture alive until it
        // is disposed.
        const base::Ref<ConcreteTexture> texture = sheet->texture;
        all.erase(it);
        texture->dispose();
    }
}

/// A raster's place on a page: the region inside its transparent border, measured in the
/// raster's own points.
class LabelTexture : public SubTexture {
public:
    LabelTexture(Sheet* sheet, int x, int y, int width, int height, float scale)
        : SubTexture(sheet->texture, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                                      static_cast<float>(height)}),
          _sheet(sheet),
          _scale(scale)
    {
    }
    ~LabelTexture() override
    {
        // An explicit dispose has already given the place back, and doing so twice would free a
        // span that may belong to another raster.
        if (!disposed()) {
            LabelTexture::onDispose();
        }
    }

    // The region is in page pixels: 60 of them at scale 2 are 30 points.
    [[nodiscard]] float width() const override { return region().width / _scale; }
    [[nodiscard]] float height() const override { return region().height / _scale; }
    [[nodiscard]] float scale() const override { return _scale; }

protected:
    void onDispose() override
    {
        if (_sheet != nullptr) {
            // Undoes the one-pixel border: a raster 50 wide took 52, starting one pixel further
            // left and up. The height is not needed, since a shelf is found by its y.
            giveBack(_sheet, static_cast<int>(region().x) - 1, static_cast<int>(region().y) - 1,
                     static_cast<int>(region().width) + 2);
            _sheet = nullptr;
        }
        SubTexture::onDispose();
    }

private:
    Sheet* _sheet;
    float _scale;
};

}  // namespace

base::Ref<Texture> LabelAtlas::place(int width, int height, float scale, std::span<const std::uint8_t> rgba)
{
    const int w = width + 2;
    const int h = height + 2;
    // The limits include the border, so the largest raster accepted is 254 x 94. Too few bytes for
    // the size also give null.
    if (Painter::current() == nullptr || width <= 0 || height <= 0 || w > kMaxWidth || h > kMaxHeight ||
        rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        return nullptr;
    }
    const std::uint64_t generation = Painter::currentGeneration();
    Sheet* sheet = nullptr;
    int x = 0;
    int y = 0;
    for (const auto& s : sheets()) {
        if (s->generation == generation && s->places.take(w, h, x, y)) {
            sheet = s.get();
            break;
        }
    }
    if (sheet == nullptr) {
        auto made = std::make_unique<Sheet>(
            Sheet{base::make<ConcreteTexture>(kPageWidth, kPageHeight, TextureOptions{.premultipliedAlpha = true}),
                  Page(kPageWidth, kPageHeight), generation});
        // Cannot fail: the largest place allowed is smaller than an empty page.
        made->places.take(w, h, x, y);
        sheet = made.get();
        sheets().push_back(std::move(made));
    }
    // The place may hold an earlier raster: the border is written with the pixels. It repeats
    // their edge, so a smoothed edge samples what a texture of its own would give (clamped).
    std::vector<std::uint8_t> bordered(static_cast<std::size_t>(w) * h * 4);
    const auto row = static_cast<std::size_t>(width) * 4;
    const auto out = static_cast<std::size_t>(w) * 4;
    for (int r = 0; r < h; ++r) {
        // Rows 0 and 1 both read the raster's first row, and the last two both read its last.
        const int from = std::clamp(r - 1, 0, height - 1);
        const auto* in = rgba.data() + static_cast<std::size_t>(from) * row;
        std::uint8_t* line = bordered.data() + static_cast<std::size_t>(r) * out;
        // First pixel, whole row, last pixel: a row A B is written as A A B B.
        std::copy_n(in, 4, line);
        std::copy_n(in, row, line + 4);
        std::copy_n(in + row - 4, 4, line + 4 + row);
    }
    sheet->texture->uploadRegion(x, y, w, h, bordered);
    return base::make<LabelTexture>(sheet, x + 1, y + 1, width, height, scale);
}

int LabelAtlas::pages() noexcept
{
    return static_cast<int>(sheets().size());
}

// Sets `x` and `y` only on success.
bool LabelAtlas::Page::take(int width, int height, int& x, int& y)
{
    if (width > _width) {
        return false;
    }
    const int rounded = (height + kShelfStep - 1) / kShelfStep * kShelfStep;
    // Cuts the place from the left end of the first span wide enough. A span used up is removed,
    // so no empty ones remain in the list.
    const auto fits = [&](Shelf& shelf) {
        for (auto span = shelf.free.begin(); span != shelf.free.end(); ++span) {
            if (span->width >= width) {
                x = span->x;
                y = shelf.y;
                span->x += width;
                span->width -= width;
                if (span->width == 0) {
                    shelf.free.erase(span);
                }
                ++_used;
                return true;
            }
        }
        return false;
    };
    // A shelf of this height first, then a new one, then any empty shelf tall enough.
    for (Shelf& shelf : _shelves) {
        if (shelf.height == rounded && fits(shelf)) {
            return true;
        }
    }
    if (_top + rounded <= _height) {
        _shelves.push_back({_top, rounded, {{0, _width}}});
        _top += rounded;
        // A new shelf is one span of the full width, and wider requests were refused above, so
        // this succeeds.
        return fits(_shelves.back());
    }
    for (Shelf& shelf : _shelves) {
        // Relies on give() joining neighbours: a shelf with nothing on it is again a single span.
        const bool empty = shelf.free.size() == 1 && shelf.free.front().width == _width;
        if (empty && shelf.height >= height && fits(shelf)) {
            return true;
        }
    }
    return false;
}

void LabelAtlas::Page::give(int x, int y, int width)
{
    const auto shelf = std::find_if(_shelves.begin(), _shelves.end(), [&](const Shelf& s) { return s.y == y; });
    if (shelf == _shelves.end()) {
        return;
    }
    --_used;
    auto& free = shelf->free;
    auto at = std::lower_bound(free.begin(), free.end(), x, [](const Span& s, int v) { return s.x < v; });
    at = free.insert(at, {x, width});
    // Joins to the right, then to the left. With 0-100 and 152-512 free, giving back 100-152 makes
    // 100-512 and then 0-512, an empty shelf.
    if (std::next(at) != free.end() && at->x + at->width == std::next(at)->x) {
        at->width += std::next(at)->width;
        free.erase(std::next(at));
    }
    if (at != free.begin() && std::prev(at)->x + std::prev(at)->width == at->x) {
        std::prev(at)->width += at->width;
        free.erase(at);
    }
    // Empty shelves at the bottom give their height back.
    while (!_shelves.empty() && _shelves.back().free.size() == 1 && _shelves.back().free.front().width == _width) {
        // Repeats upwards, as removing the last shelf may uncover another that was emptied
        // earlier. Empty shelves between used ones stay, so that no place in use moves.
        _top = _shelves.back().y;
        _shelves.pop_back();
    }
}

}  // namespace render::detail
