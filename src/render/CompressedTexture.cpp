/*
 * Reads a DXT1 picture from a small file format, checks it, and turns it into a GL texture the
 * first time it is drawn. Parsing and construction touch no GL: the blocks stay in memory, and
 * binding the shading uploads them when the current painter generation has no texture yet. The
 * upload passes the blocks on unchanged or, where the GL lacks the format, decodes them to 16-bit
 * pixels first. Because the blocks are kept until disposal, a new generation can upload them
 * again. GL names are tied to the generation they were made under, and are deleted only while it
 * is current.
 */
#include "render/CompressedTexture.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

#include "base/Error.h"
#include "render/Painter.h"
#include "render/detail/Drawer.h"

namespace render {

namespace {

constexpr unsigned kDxt1Rgb = 0x83F0;  // COMPRESSED_RGB_S3TC_DXT1_EXT
// Signature 4, version 1, format 1, width 2, height 2 and length 4 bytes add up to 14.
constexpr std::size_t kHeader = 14;

// The painter's textured program, sampling one texture: the blocks or their decoded pixels.
const char* const kFragment = R"(
precision mediump float;
varying vec4 v_color;
varying vec2 v_uv;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_uv) * v_color; }
)";

// Reads a big-endian number by shifting in a byte at a time: 0x01, 0x00 gives 256. There is no
// bounds check, so the caller must know that the bytes exist.
std::uint32_t be(std::span<const std::uint8_t> b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// Each 4 x 4 block takes 8 bytes, so 8 x 8 pixels need 2 * 2 * 8 = 32. The divisions drop
// remainders, which is why callers also test that both sides are multiples of 4.
std::int64_t blockBytes(int width, int height)
{
    return static_cast<std::int64_t>(width / 4) * (height / 4) * 8;
}

}  // namespace

base::Ref<CompressedTexture> CompressedTexture::fromFile(std::span<const std::uint8_t> bytes, TextureOptions options)
{
    return fromBlocks(read(bytes), options);
}

base::Ref<CompressedTexture> CompressedTexture::fromBlocks(Blocks blocks, TextureOptions options)
{
    return base::make<CompressedTexture>(blocks.width, blocks.height, std::move(blocks.blocks), options);
}

CompressedTexture::Blocks CompressedTexture::read(std::span<const std::uint8_t> bytes)
{
    // The size test comes first, so the signature and header reads below stay inside the data.
    if (bytes.size() < kHeader || std::memcmp(bytes.data(), "KTEX", 4) != 0) {
        throw base::Error("CompressedTexture.fromFile()", "Not a compressed texture");
    }
    if (bytes[4] != 1 || bytes[5] != kFormatDxt1) {
        throw base::Error("CompressedTexture.fromFile()", "Unknown version or format",
                          std::to_string(bytes[4]) + ", " + std::to_string(bytes[5]));
    }
    const int width = static_cast<int>(be(bytes, 6, 2));
    const int height = static_cast<int>(be(bytes, 8, 2));
    const std::uint32_t length = be(bytes, 10, 4);
    // The stored length must agree with the size exactly, while bytes after the blocks are
    // tolerated and ignored. The subtraction cannot wrap, since at least a whole header is known
    // to be there.
    if (width <= 0 || height <= 0 || width % 4 != 0 || height % 4 != 0 || width > 4096 || height > 4096 ||
        length != blockBytes(width, height) || bytes.size() - kHeader < length) {
        throw base::Error("CompressedTexture.fromFile()", "Bad size",
                          std::to_string(width) + " x " + std::to_string(height) + ", " + std::to_string(length));
    }
    return {.width = width,
            .height = height,
            .blocks = std::vector<std::uint8_t>(bytes.begin() + kHeader, bytes.begin() + kHeader + length)};
}

// The base is initialised before the members, so the size is read from the parameter before its
// contents move into the field. The check is repeated here because blocks can arrive without
// passing through the file reader.
CompressedTexture::CompressedTexture(int width, int height, std::vector<std::uint8_t> blocks, TextureOptions options)
    : ConcreteTexture(width, height, options, static_cast<std::int64_t>(blocks.size())), _blocks(std::move(blocks))
{
    if (static_cast<std::int64_t>(_blocks.size()) != blockBytes(width, height) || width % 4 != 0 || height % 4 != 0) {
        throw base::ArgumentError("CompressedTexture()", "Blocks do not fill the size",
                                  std::to_string(width) + " x " + std::to_string(height));
    }
}

CompressedTexture::~CompressedTexture()
{
    // A disposed texture has already dropped its GL name.
    if (!disposed()) {
        drop();
    }
}

void CompressedTexture::onDispose()
{
    drop();
    _blocks.clear();
    _blocks.shrink_to_fit();
    ConcreteTexture::onDispose();
}

void CompressedTexture::drop() noexcept
{
    // A name from an earlier generation is only forgotten: in the current context the same number
    // could belong to another texture.
    if (_gl != 0 && _generation == Painter::currentGeneration()) {
        detail::finishDrawer();  // Not while the drawer may draw from it.
        glDeleteTextures(1, &_gl);
    }
    _gl = 0;
}

// The answer is cached in statics shared by all textures and asked again when the generation
// changes. A null extension string counts as no support.
bool CompressedTexture::gpuDecodes()
{
    static std::uint64_t askedUnder = 0;
    static bool answer = false;
    const std::uint64_t generation = Painter::currentGeneration();
    if (askedUnder != generation) {
        askedUnder = generation;
        const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        const std::string list = extensions != nullptr ? extensions : "";
        answer = list.find("GL_EXT_texture_compression_s3tc") != std::string::npos ||
                 list.find("GL_EXT_texture_compression_dxt1") != std::string::npos ||
                 list.find("GL_ANGLE_texture_compression_dxt1") != std::string::npos;
    }
    return answer;
}

// Expands each block into 16 pixels. A block holds two 5:6:5 colours, then sixteen 2-bit indices
// into a palette of four. The input must hold 8 bytes for every block; this is not checked here.
void CompressedTexture::decode(int width, int height, std::span<const std::uint8_t> blocks,
                               std::vector<std::uint16_t>& out)
{
    out.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto rgb = [](std::uint16_t c, int& r, int& g, int& b) { r = (c >> 11) & 31, g = (c >> 5) & 63, b = c & 31; };
    std::size_t at = 0;
    for (int by = 0; by < height; by += 4) {
        for (int bx = 0; bx < width; bx += 4, at += 8) {
            const auto c0 = static_cast<std::uint16_t>(blocks[at] | (blocks[at + 1] << 8));
            const auto c1 = static_cast<std::uint16_t>(blocks[at + 2] | (blocks[at + 3] << 8));
            int r0 = 0, g0 = 0, b0 = 0, r1 = 0, g1 = 0, b1 = 0;
            rgb(c0, r0, g0, b0);
            rgb(c1, r1, g1, b1);
            std::uint16_t palette[4] = {c0, c1, 0, 0};
            auto pack = [](int r, int g, int b) { return static_cast<std::uint16_t>((r << 11) | (g << 5) | b); };
            // The order of the two colours selects the mode. With c0 = 0xF800 (red 31) and c1 =
            // 0x001F (blue 31), c0 is larger, so the blends are red 20, blue 10 and red 10, blue
            // 20. Otherwise there is one halfway blend, and the fourth entry is black.
            if (c0 > c1) {
                palette[2] = pack((2 * r0 + r1) / 3, (2 * g0 + g1) / 3, (2 * b0 + b1) / 3);
                palette[3] = pack((r0 + 2 * r1) / 3, (g0 + 2 * g1) / 3, (b0 + 2 * b1) / 3);
            } else {
                palette[2] = pack((r0 + r1) / 2, (g0 + g1) / 2, (b0 + b1) / 2);
                palette[3] = 0;  // Transparent black in DXT1; drawn opaque, as black.
            }
            // The last byte is widened before its shift, as it would otherwise reach the sign bit
            // of an int.
            const std::uint32_t indices = blocks[at + 4] | (blocks[at + 5] << 8) | (blocks[at + 6] << 16) |
                                          (static_cast<std::uint32_t>(blocks[at + 7]) << 24);
            for (int py = 0; py < 4; ++py) {
                for (int px = 0; px < 4; ++px) {
                    // Pixels run row by row from the lowest bits: px = 1, py = 2 uses the two bits
                    // from bit 18.
                    const int i = (indices >> (2 * (py * 4 + px))) & 3;
                    out[static_cast<std::size_t>(by + py) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(bx + px)] = palette[i];
                }
            }
        }
    }
}

void CompressedTexture::ensureUploaded()
{
    const std::uint64_t generation = Painter::currentGeneration();
    if (_gl != 0 && _generation == generation) {
        return;
    }
    // A name left from an older generation is overwritten without deletion.
    _generation = generation;
    glGenTextures(1, &_gl);
    glBindTexture(GL_TEXTURE_2D, _gl);
    // OpenGL ES 2 needs clamping for sizes that are not powers of two, which multiples of 4 such
    // as 12 allow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (gpuDecodes()) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, kDxt1Rgb, nativeWidth(), nativeHeight(), 0,
                               static_cast<GLsizei>(_blocks.size()), _blocks.data());
        setBytes(static_cast<std::int64_t>(_blocks.size()));
    } else {
        std::vector<std::uint16_t> pixels;
        decode(nativeWidth(), nativeHeight(), _blocks, pixels);
        // Rows are tightly packed 2-byte pixels. The GL default of 4 is put back afterwards for
        // other uploads.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 2);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, nativeWidth(), nativeHeight(), 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
                     pixels.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        // Decoded pixels take 2 bytes each, four times the size of the blocks, so the accounted
        // size is corrected.
        setBytes(static_cast<std::int64_t>(pixels.size()) * 2);
    }
}

const char* CompressedTexture::Shading::fragmentSource() const noexcept
{
    return kFragment;
}

void CompressedTexture::Shading::bind(unsigned program, bool smooth)
{
    _texture.ensureUploaded();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _texture._gl);
    // The filters are set on every bind because smoothing can differ between draws. They are also
    // required: the GL default for minifying expects mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
}

}  // namespace render
