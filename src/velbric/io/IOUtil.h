#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "velbric/io/ByteArray.h"
#include "velbric/io/FileStream.h"

namespace velbric::io {

/// How a block of a file is stored. The numbers are the codes that picture files carry.
enum class Compression : std::uint8_t {
    None = 0,
    Deflate = 1,  ///< raw DEFLATE (RFC 1951), no zlib or gzip wrapper
    Lzma = 2,     ///< stand-alone LZMA: 5 property bytes, uint64 little-endian size, stream
};

/// The engine's one way of reading file contents into memory: a whole file, or a length-prefixed
/// stretch of an open file, optionally decompressed. Stateless; results belong to the caller.
///
/// Everything read may come from a download, so nothing is trusted: a length beyond the end of the
/// file fails before anything is allocated, and a compressed block inflates to at most `limit`
/// bytes (a block that would grow beyond it fails with a clear error instead of exhausting memory).
class IOUtil {
public:
    /// The default cap of an inflated block: one 4096 x 4096 page of 32-bit pixels.
    static constexpr std::size_t kDefaultInflateLimit = std::size_t{64} << 20;

    /// The whole of `file`, decompressed as asked.
    static ByteArray readFile(const std::string& file, Compression compression = Compression::None,
                              std::size_t limit = kDefaultInflateLimit);
    /// `length` bytes of `fs` from its position (0: everything to the end), decompressed as asked;
    /// the stream is left just after them. The buffer returned is positioned at its start.
    /// `expected`, where the caller knows it, is the size the inflated block should come to: its
    /// buffer is made that large at once instead of grown (a block of another size still reads).
    static ByteArray readFileBytes(FileStream& fs, std::size_t length, Compression compression = Compression::None,
                                   std::size_t limit = kDefaultInflateLimit, std::size_t expected = 0);

    /// Decompresses a block held in memory; `source` names it in errors; `expected` as above.
    static std::vector<std::uint8_t> decompress(std::span<const std::uint8_t> block, Compression compression,
                                                std::size_t limit, std::string_view source, std::size_t expected = 0);

    /// Raw DEFLATE of `block` (what `decompress` with `Compression::Deflate` reads back).
    static std::vector<std::uint8_t> deflate(std::span<const std::uint8_t> block);

    /// The compression of a picture file's code byte; any code but 0, 1 and 2 gives false.
    static bool compressionFromCode(std::uint8_t code, Compression& out) noexcept;

    /// Resolves `relative` (a path read from a file) against `folder` and checks that the result
    /// stays inside `root`: absolute paths, backslashes, NUL bytes and ".." steps that climb out
    /// of `root` throw `base::ArgumentError` naming `source`. An empty `root` means `folder`.
    static std::string resolveInside(const std::string& folder, std::string_view relative, const std::string& root,
                                     std::string_view source);
    /// The folder that holds `file` ("." for a bare name).
    static std::string folderOf(const std::string& file);
};

}  // namespace velbric::io
