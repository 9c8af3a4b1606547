#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/PictureChanges.h"
#include "platform/VideoPicture.h"
#include "render/Texture.h"

namespace render {

/// How a planar picture's Y, U and V values map to RGB: the matrix of the standard the picture
/// was made for, and whether its values use the limited (16..235, 16..240) or the full range.
enum class YuvMatrix : std::uint8_t { Bt601, Bt709 };
struct YuvColors {
    YuvMatrix matrix = YuvMatrix::Bt601;
    bool fullRange = false;
};

/// A texture of planar 4:2:0 pictures (video): Y at full size and U and V at half size (rounded
/// up), each a single-channel GL texture, converted to RGB by its own fragment program when drawn.
/// Pictures may be smaller than the texture and go into its top-left corner (a video in a
/// power-of-two texture). Uploads reuse the GL textures and, once the first picture is on the GPU,
/// allocate nothing. Owned like any texture, by whoever shows the picture.
///
/// On software GL, running the conversion for every pixel of every frame drawn costs more than
/// the rest of the frame; there the decoder converts each picture once, and `uploadRgb` puts it
/// into one RGBA texture that draws as a plain picture (`pictureFormat()` says which to ask for).
class YuvTexture : public ConcreteTexture, public TextureShading {
public:
    /// `width` x `height` is the Y plane's size in pixels.
    YuvTexture(int width, int height, TextureOptions options = {});
    ~YuvTexture() override;

    /// Replaces the picture with one of `width` x `height` pixels, rows tightly packed, U and V of
    /// ((width + 1) / 2) x ((height + 1) / 2); what lies beyond the texture's size is left out.
    /// Kept until a GPU context is current when there is none.
    void uploadPlanes(int width, int height, std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
                      std::span<const std::uint8_t> v, YuvColors colors = {});
    /// Replaces the picture with one already converted: opaque RGBA rows, tightly packed, cut to
    /// the texture's size. From then on the texture draws without its fragment program, until
    /// planes come again. Needs the GPU context.
    /// `changedCells` (one flag a cell of `platform::PictureChanges`) may say where the picture
    /// differs from the one the texture holds: only rectangles around those cells are sent, and
    /// none when nothing changed. Used only when the texture holds a converted picture of the
    /// same size; the caller vouches that it is the one the cells were found against.
    void uploadRgb(int width, int height, std::span<const std::uint8_t> rgba,
                   std::span<const std::uint8_t> changedCells = {});
    /// The same, taking the pixels: where the painter has an uploader, the picture goes on its
    /// worker (the first one into the texture itself, made there; later ones into a second
    /// texture while this one is drawn) and is shown from a later `settle`; while one is on its
    /// way, the next waits here, and a newer one replaces it (their changed cells add up). `rgba`
    /// gets back the buffer of an earlier picture, or none.
    void uploadRgb(int width, int height, std::vector<std::uint8_t>& rgba,
                   std::span<const std::uint8_t> changedCells = {});
    /// Shows the picture that the worker was sending if it is there, and sends the one waiting
    /// behind it; a picture still on its way keeps the one shown, without waiting for the worker.
    /// Called in each frame before a new picture is looked for.
    void settle();
    /// Waits until the last picture given is shown (for tests and leaving).
    void settleAll();
    /// Whether a picture has been given and stands in the texture (or waits for a context): until
    /// then the texture has nothing to show, and whoever shows it keeps it hidden.
    [[nodiscard]] bool showsPicture() const noexcept { return _given; }
    /// The pictures to ask a stream for under the current painter: RGBA on software GL, where
    /// converting once per picture is cheaper than once per frame drawn, planes elsewhere.
    [[nodiscard]] static platform::PictureFormat pictureFormat();
    [[nodiscard]] YuvColors colors() const noexcept { return _colors; }
    [[nodiscard]] static int chromaSize(int size) noexcept { return (size + 1) / 2; }
    /// The GPU memory of a picture's three planes, in bytes, and of one converted to RGBA.
    [[nodiscard]] static std::int64_t planeBytes(int width, int height) noexcept;
    [[nodiscard]] static std::int64_t rgbaBytes(int width, int height) noexcept;

    [[nodiscard]] TextureShading* shading() noexcept override { return _rgb ? nullptr : this; }
    [[nodiscard]] bool opaque() const noexcept override { return true; }
    [[nodiscard]] const char* fragmentSource() const noexcept override;
    void bind(unsigned program, bool smooth) override;

protected:
    void onDispose() override;

private:
    void ensurePlanes();
    void dropPlanes() noexcept;
    /// Counts what the texture holds on the GPU now: its planes, its RGBA texture or both. Until
    /// either is made, it counts the form its pictures will come in.
    void recount() noexcept;
    void send(int width, int height, std::span<const std::uint8_t> y, std::span<const std::uint8_t> u,
              std::span<const std::uint8_t> v);
    /// Sends a rectangle of a converted picture of `width` x `height`, with the edges repeated
    /// beyond a picture smaller than the texture.
    void sendArea(int width, int height, std::span<const std::uint8_t> rgba,
                  const platform::PictureChanges::Area& area);
    /// Counts a change of a `width` x `height` picture in `areas` only.
    void changedIn(int width, int height, std::span<const platform::PictureChanges::Area> areas);
    /// Checks a converted picture's size against its pixels.
    void checkRgb(int width, int height, std::size_t bytes) const;
    /// Forgets the second texture, deleting it when it was made under the current painter.
    void dropBack();
    /// Takes in what the worker finished, waiting for it with `wait`; false while it is still on its way.
    bool finishSent(bool wait);
    /// Whether a picture is on its way under the current painter.
    [[nodiscard]] bool sending() const noexcept;
    /// Sends a picture, here or on the worker (none on its way).
    void sendPicture(int width, int height, std::vector<std::uint8_t>& rgba,
                     std::span<const std::uint8_t> changedCells);
    /// Keeps a picture given while another is on its way, in place of one kept before.
    void hold(int width, int height, std::vector<std::uint8_t>& rgba, std::span<const std::uint8_t> changedCells);
    struct Sending;
    struct Held {
        int width = 0;
        int height = 0;
        bool all = true;  // Else it differs from the picture before it in `cells`.
        std::vector<std::uint8_t> pixels;
        std::vector<std::uint8_t> cells;
    };

    std::array<unsigned, 3> _planes{};
    std::uint64_t _planeGeneration = 0;  // The painter under which `_planes` were made.
    YuvColors _colors;
    bool _rgb = false;                                   // The last picture came converted, in the RGBA texture.
    std::vector<std::uint8_t> _edge;                     // A column of the picture's right edge, repeated.
    std::vector<platform::PictureChanges::Area> _areas;  // Of the last picture sent in part.
    std::vector<TextureArea> _changedAreas;              // The same, as the texture's pixels.
    int _shownWidth;                                     // Of the last picture; the whole texture before the first.
    int _shownHeight;
    // With an uploader: the second texture, which its worker fills while the first is drawn, and
    // the picture on its way there (or the last one that arrived, its buffer spent).
    std::shared_ptr<Sending> _sending;
    unsigned _back = 0;
    std::uint64_t _backGeneration = 0;
    std::vector<std::uint8_t> _frontCells;  // Where the shown picture differs from the back's.
    bool _frontAll = true;                  // Or all of it.
    std::optional<Held> _held;              // Given while another was on its way.
    std::vector<std::uint8_t> _spare;       // A spent buffer, for the next picture held.
    bool _given = false;
    // A picture waiting for a context.
    std::array<std::vector<std::uint8_t>, 3> _pending;
    int _pendingWidth = 0;
    int _pendingHeight = 0;
};

}  // namespace render
