#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "base/Ref.h"
#include "render/Texture.h"

namespace render {

/// An opaque picture kept as S3TC (DXT1) blocks, read straight from a compressed-texture file:
/// handed to the GPU as it is where the GL offers S3TC, else decoded here once into 16-bit colour.
/// Drawn without blending. Owned by the display objects that show it.
///
/// The file: "KTEX", a version byte (1), a format byte (1: DXT1), width and height (16 bits each,
/// big-endian, multiples of 4), the length of the blocks (32 bits, big-endian), the blocks (8 bytes
/// for each 4 x 4 pixels, rows of blocks from the top).
class CompressedTexture : public ConcreteTexture {
public:
    static constexpr std::uint8_t kFormatDxt1 = 1;

    /// A file's picture as read: its size in pixels and its blocks.
    struct Blocks {
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> blocks;
    };

    /// Reads a file's bytes; a short, mislabelled or oversized file throws `base::Error`.
    static base::Ref<CompressedTexture> fromFile(std::span<const std::uint8_t> bytes, TextureOptions options = {});
    /// The same without making the texture: it touches no GL nor any engine object, so a worker
    /// may read a file so and hand the blocks over (`fromBlocks`).
    static Blocks read(std::span<const std::uint8_t> bytes);
    static base::Ref<CompressedTexture> fromBlocks(Blocks blocks, TextureOptions options = {});
    CompressedTexture(int width, int height, std::vector<std::uint8_t> blocks, TextureOptions options = {});
    ~CompressedTexture() override;

    /// Whether the current context takes S3TC blocks (asked once a painter).
    [[nodiscard]] static bool gpuDecodes();
    /// Decodes DXT1 blocks into RGB 5:6:5 pixels, rows from the top.
    static void decode(int width, int height, std::span<const std::uint8_t> blocks, std::vector<std::uint16_t>& out);

    [[nodiscard]] TextureShading* shading() noexcept override { return &_shading; }
    [[nodiscard]] bool opaque() const noexcept override { return true; }

protected:
    void onDispose() override;

private:
    class Shading : public TextureShading {
    public:
        explicit Shading(CompressedTexture& texture) : _texture(texture) {}
        [[nodiscard]] const char* fragmentSource() const noexcept override;
        void bind(unsigned program, bool smooth) override;

    private:
        CompressedTexture& _texture;
    };
    void ensureUploaded();
    void drop() noexcept;

    std::vector<std::uint8_t> _blocks;
    Shading _shading{*this};
    unsigned _gl = 0;
    std::uint64_t _generation = 0;
};

}  // namespace render
