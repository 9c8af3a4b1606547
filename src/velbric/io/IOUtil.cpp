/*
 * Reads files or stretches of an open stream into memory, inflates and deflates blocks, and
 * resolves paths that were read from files. File reads go through `readFileBytes`, which hands
 * compressed data to `decompress`; that picks the raw DEFLATE or the LZMA loop. Both loops decode
 * into a buffer that grows by doubling but never past the caller's limit. Path resolution works on
 * the text of the paths alone and does not touch the disk.
 */
#include "velbric/io/IOUtil.h"

#include <lzma.h>
#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include "base/Error.h"

namespace velbric::io {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kChunk = std::size_t{256} << 10;

[[noreturn]] void overLimit(std::string_view source, std::size_t limit)
{
    throw base::RangeError("IOUtil.decompress()", "Inflated data exceeds the limit",
                           std::string(source) + " - more than " + std::to_string(limit) + " bytes");
}

/// The first size of an inflated block's buffer: what the caller expects it to come to, or a
/// guess that it grows from.
std::size_t firstSize(std::size_t compressed, std::size_t limit, std::size_t expected)
{
    // With nothing expected, 1,000 compressed bytes start at the 256 KiB floor and 100 KiB start
    // at 400 KiB. The limit caps both the guess and the caller's expectation.
    return std::min(limit, expected > 0 ? expected : std::max(kChunk, compressed * 4));
}

std::vector<std::uint8_t> inflateRaw(std::span<const std::uint8_t> block, std::size_t limit, std::string_view source,
                                     std::size_t expected)
{
    z_stream z{};
    // Negative window bits tell zlib that the block is raw DEFLATE, with no header or checksum
    // around it.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) {
        throw base::Error("IOUtil.decompress()", "Cannot start inflating", source);
    }
    // Made at the size expected where the caller knows it (a picture's pixels), else grown by
    // doubling up to the limit: each step fills and copies the whole buffer again.
    std::vector<std::uint8_t> out(firstSize(block.size(), limit, expected));
    z.next_in = const_cast<Bytef*>(block.data());
    z.avail_in = static_cast<uInt>(block.size());
    std::size_t produced = 0;
    int rc = Z_OK;
    while (true) {
        // Room is made only once the buffer is full, so the `inflate` call below has output space
        // on every pass.
        if (produced == out.size()) {
            if (out.size() >= limit) {
                // The output is full: the stream must end here without producing more.
                std::uint8_t probe = 0;
                // One spare byte lets the decoder reach its end marker after the last real byte. A
                // block of exactly `limit` bytes passes because the probe stays unused; a block
                // with one byte more writes into it and is refused.
                z.next_out = &probe;
                z.avail_out = 1;
                rc = inflate(&z, Z_NO_FLUSH);
                if (rc == Z_STREAM_END && z.avail_out == 1) {
                    break;
                }
                inflateEnd(&z);
                overLimit(source, limit);
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        z.next_out = out.data() + produced;
        z.avail_out = static_cast<uInt>(out.size() - produced);
        rc = inflate(&z, Z_NO_FLUSH);
        // `avail_out` is what `inflate` left unused, so the rest of the buffer is filled. With
        // 262,144 bytes of room and 62,144 left over, 200,000 have been produced.
        produced = out.size() - z.avail_out;
        if (rc == Z_STREAM_END) {
            break;
        }
        // `Z_BUF_ERROR` means that no progress was possible. Output space was just provided, so
        // with the input used up as well the stream stopped before its end marker.
        if (rc == Z_BUF_ERROR && z.avail_in == 0) {
            inflateEnd(&z);
            throw base::Error("IOUtil.decompress()", "Truncated compressed data", source);
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            inflateEnd(&z);
            throw base::Error("IOUtil.decompress()", "Corrupt compressed data", source);
        }
    }
    inflateEnd(&z);
    // The buffer may be larger than the data, after a guess or a doubling, so it is cut to what
    // was decoded.
    out.resize(produced);
    return out;
}

std::vector<std::uint8_t> inflateLzma(std::span<const std::uint8_t> block, std::size_t limit, std::string_view source,
                                      std::size_t expected)
{
    // The header holds the size after decoding: refuse a block that claims more than the limit,
    // and make the buffer that large at once.
    if (block.size() >= 13) {
        std::uint64_t size = 0;
        for (int i = 0; i < 8; ++i) {
            // Bytes 5 to 12 hold the size, lowest byte first: 00 00 01 followed by five zeros
            // gives 1 << 16, or 65,536.
            size |= std::uint64_t{block[5 + i]} << (8 * i);
        }
        // A size field of all ones is the format's mark for an unknown size, so it is neither
        // refused nor used to size the buffer; the loop below enforces the limit instead.
        if (size != UINT64_MAX && size > limit) {
            overLimit(source, limit);
        }
        // The size in the header replaces the caller's expectation. It is already known to be
        // within the limit, so the cast and the allocation stay bounded.
        if (size != UINT64_MAX && size > 0) {
            expected = static_cast<std::size_t>(size);
        }
    }
    lzma_stream z = LZMA_STREAM_INIT;
    // The decoder's own memory (the dictionary) is bounded too.
    if (lzma_alone_decoder(&z, std::uint64_t{256} << 20) != LZMA_OK) {
        throw base::Error("IOUtil.decompress()", "Cannot start decoding LZMA", source);
    }
    std::vector<std::uint8_t> out(firstSize(block.size(), limit, expected));
    z.next_in = block.data();
    z.avail_in = block.size();
    std::size_t produced = 0;
    while (true) {
        if (produced == out.size()) {
            if (out.size() >= limit) {
                std::uint8_t probe = 0;
                z.next_out = &probe;
                z.avail_out = 1;
                // The same one-byte probe as for DEFLATE: the stream may end here, but may not
                // produce another byte.
                const lzma_ret rc = lzma_code(&z, LZMA_FINISH);
                if (rc == LZMA_STREAM_END && z.avail_out == 1) {
                    break;
                }
                lzma_end(&z);
                overLimit(source, limit);
            }
            out.resize(std::min(limit, out.size() * 2));
        }
        z.next_out = out.data() + produced;
        z.avail_out = out.size() - produced;
        // `LZMA_FINISH` is right from the first call because the whole block is already in
        // `avail_in`.
        const lzma_ret rc = lzma_code(&z, LZMA_FINISH);
        produced = out.size() - z.avail_out;
        if (rc == LZMA_STREAM_END) {
            break;
        }
        // This also covers a first call without progress. liblzma reports `LZMA_BUF_ERROR` only
        // when such a call is repeated, so a truncated block goes round once more and then fails
        // below.
        if (rc == LZMA_OK) {
            continue;
        }
        // From here on every path throws, so the decoder is released once for all of them.
        lzma_end(&z);
        if (rc == LZMA_BUF_ERROR) {
            throw base::Error("IOUtil.decompress()", "Truncated compressed data", source);
        }
        // The dictionary size is taken from the block's own properties, so running over the memory
        // cap counts as a range error and not as corrupt data.
        if (rc == LZMA_MEMLIMIT_ERROR || rc == LZMA_MEM_ERROR) {
            throw base::RangeError("IOUtil.decompress()", "LZMA dictionary too large", source);
        }
        throw base::Error("IOUtil.decompress()", "Corrupt compressed data", source);
    }
    lzma_end(&z);
    out.resize(produced);
    return out;
}

}  // namespace

ByteArray IOUtil::readFile(const std::string& file, Compression compression, std::size_t limit)
{
    FileStream fs(file);
    ByteArray result = readFileBytes(fs, fs.size(), compression, limit);
    fs.close();
    return result;
}

ByteArray IOUtil::readFileBytes(FileStream& fs, std::size_t length, Compression compression, std::size_t limit,
                                std::size_t expected)
{
    if (length == 0) {
        length = fs.bytesAvailable();
    }
    // readBytes checks the length against the stream before anything is allocated.
    if (length > fs.bytesAvailable()) {
        throw base::RangeError(
            "IOUtil.readFileBytes()", "Length beyond the end of the file",
            fs.path() + " - " + std::to_string(length) + " bytes, " + std::to_string(fs.bytesAvailable()) + " left");
    }
    std::vector<std::uint8_t> bytes(length);
    fs.readBytes(bytes);
    // `limit` and `expected` matter only for compressed data; a plain read is bounded by the bytes
    // left in the file.
    if (compression != Compression::None) {
        bytes = decompress(bytes, compression, limit, fs.path(), expected);
    }
    return ByteArray(std::move(bytes), fs.path());
}

std::vector<std::uint8_t> IOUtil::deflate(std::span<const std::uint8_t> block)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw base::Error("IOUtil.deflate()", "Cannot start deflating");
    }
    // `deflateBound` needs the initialised stream and gives the worst-case size, which is what
    // lets a single `Z_FINISH` call complete the block.
    std::vector<std::uint8_t> out(deflateBound(&z, static_cast<uLong>(block.size())));
    z.next_in = const_cast<Bytef*>(block.data());
    z.avail_in = static_cast<uInt>(block.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    // The `::` selects zlib's function; the plain name would find this member.
    const int rc = ::deflate(&z, Z_FINISH);
    out.resize(out.size() - z.avail_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) {
        throw base::Error("IOUtil.deflate()", "Cannot deflate");
    }
    return out;
}

std::vector<std::uint8_t> IOUtil::decompress(std::span<const std::uint8_t> block, Compression compression,
                                             std::size_t limit, std::string_view source, std::size_t expected)
{
    switch (compression) {
        case Compression::None:
            if (block.size() > limit) {
                overLimit(source, limit);
            }
            // An uncompressed block is copied, so the result does not depend on the caller's
            // memory.
            return {block.begin(), block.end()};
        case Compression::Deflate:
            return inflateRaw(block, limit, source, expected);
        case Compression::Lzma:
            return inflateLzma(block, limit, source, expected);
    }
    // Reached only by a value outside the enumerators, such as one cast from an unchecked number.
    throw base::ArgumentError("IOUtil.decompress()", "Invalid compression method", source);
}

bool IOUtil::compressionFromCode(std::uint8_t code, Compression& out) noexcept
{
    // The codes are the enumerator values, so the cast below is valid once this check has passed.
    // `out` is left as it was when the code is refused.
    if (code > 2) {
        return false;
    }
    out = static_cast<Compression>(code);
    return true;
}

std::string IOUtil::resolveInside(const std::string& folder, std::string_view relative, const std::string& root,
                                  std::string_view source)
{
    // Throws on every call, so each check below ends the function when it fails.
    auto refuse = [&](const char* what) -> void {
        throw base::ArgumentError("IOUtil.resolveInside()", what, std::string(source) + " - " + std::string(relative));
    };
    if (relative.empty()) {
        refuse("Empty path");
    }
    if (relative.find('\0') != std::string_view::npos) {
        refuse("Path holds a NUL byte");
    }
    if (relative.find('\\') != std::string_view::npos) {
        refuse("Path holds a backslash");
    }
    const fs::path rel{std::string(relative)};
    if (rel.is_absolute() || relative.front() == '/' || rel.has_root_name()) {
        refuse("Absolute path");
    }
    const fs::path base = fs::path(folder).lexically_normal();
    const fs::path top = fs::path(root.empty() ? folder : root).lexically_normal();
    // With folder `units/a`, relative `../b/x` and root `units`, this gives `units/b/x`, which is
    // `b/x` seen from the root and is accepted. With an empty root the top is `units/a`, the same
    // path becomes `../b/x`, and it is refused.
    const fs::path joined = (base / rel).lexically_normal();
    const fs::path inside = joined.lexically_relative(top);
    // The relative form is empty when the two paths cannot be compared, for example when only one
    // of them is absolute. Comparing the first component, not the first characters, still admits a
    // file named `..x`.
    if (inside.empty() || *inside.begin() == "..") {
        refuse("Path leaves its folder");
    }
    // A path such as `x/..` stays inside but comes back to the root itself, which is no file.
    if (inside == ".") {
        refuse("Path names its folder");
    }
    return joined.string();
}

std::string IOUtil::folderOf(const std::string& file)
{
    const fs::path parent = fs::path(file).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

}  // namespace velbric::io
