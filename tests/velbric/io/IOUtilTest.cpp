/*
 * Exercises reading typed values, plain and compressed blocks, and whole files, and resolving
 * relative paths within a folder. Payloads come from counting() and are packed by the test
 * helpers, so each result can be compared with the bytes that went in. A FileStream keeps its
 * position between calls, so blocks must be read in the order they were written. Damaged,
 * oversized and escaping input has to end in an exception of the expected type, in many cases with
 * a message naming its source.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Error.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"
#include "velbric/io/IOUtil.h"
#include "velbric/support/ByteWriter.h"

namespace {

using test_files::ByteWriter;
using velbric::io::ByteArray;
using velbric::io::Compression;
using velbric::io::FileStream;
using velbric::io::IOUtil;

class IOUtilTest : public testing_support::EngineTest {
protected:
    testing_support::ScratchFolder dir;
};

// Makes a payload that does not simply repeat. i * 7 alone would repeat every 256 bytes; adding i
// / 251 shifts it, so byte 0 is 0 while byte 256 is (1792 + 1) mod 256 = 1. A block read from the
// wrong place is thus likely to show.
std::vector<std::uint8_t> counting(std::size_t n)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i) {
        v[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    }
    return v;
}

TEST_F(IOUtilTest, ReadsTypedBigEndianValuesAndStopsAtTheEnd)
{
    ByteWriter w;
    // The values have their top bit set where it matters: 200 and 0xBEEF must not come back
    // negative, and -3 must not come back as 253. The 7 is there to be read as a second boolean.
    // The accented letter takes two bytes in UTF-8, so the string's length in bytes is 6, not 5.
    w.u8(200).i8(-3).u16(0xBEEF).i16(-2).u32(0xDEADBEEF).i32(-5).f32(1.5F).boolean(true).u8(7).str("héllo");
    ByteArray b(w.data());
    EXPECT_EQ(b.readUint8(), 200);
    EXPECT_EQ(b.readInt8(), -3);
    EXPECT_EQ(b.readUint16(), 0xBEEF);
    EXPECT_EQ(b.readInt16(), -2);
    EXPECT_EQ(b.readUint32(), 0xDEADBEEFU);
    EXPECT_EQ(b.readInt32(), -5);
    EXPECT_FLOAT_EQ(b.readFloat32(), 1.5F);
    EXPECT_TRUE(b.readBool());
    EXPECT_TRUE(b.readBool());  // any non-zero byte
    EXPECT_EQ(b.readString(), "héllo");
    EXPECT_EQ(b.bytesAvailable(), 0U);
    EXPECT_THROW(b.readUint8(), base::RangeError);

    // A string whose length runs past the data fails without reading.
    ByteArray shortString(ByteWriter().u16(50).u8('a').data());
    EXPECT_THROW(shortString.readString(), base::RangeError);
}

TEST_F(IOUtilTest, ReadsBlocksOfAnOpenFile)
{
    const auto payload = counting(5000);
    ByteWriter w;
    // Layout: one byte, 5000 plain bytes, the deflated block, then the LZMA block up to the end of
    // the file.
    w.u8(9).bytes(payload).bytes(test_files::deflateRaw(payload)).bytes(test_files::lzmaAlone(payload));
    // The deflated block lies in mid file, so its reader must be told the compressed length, not
    // the 5000 bytes it expands to.
    const auto deflated = test_files::deflateRaw(payload).size();
    const auto file = dir.write("blocks.bin", w);

    FileStream fs(file);
    EXPECT_EQ(fs.readUint8(), 9);
    EXPECT_EQ(IOUtil::readFileBytes(fs, payload.size()).bytes(), payload);
    ByteArray inflated = IOUtil::readFileBytes(fs, deflated, Compression::Deflate);
    // The result is ready to read from its start, although the stream has moved on.
    EXPECT_EQ(inflated.position(), 0U);
    EXPECT_EQ(inflated.bytes(), payload);
    // Length 0: everything to the end.
    EXPECT_EQ(IOUtil::readFileBytes(fs, 0, Compression::Lzma).bytes(), payload);
    EXPECT_EQ(fs.bytesAvailable(), 0U);
}

// The size a caller expects only sizes the first buffer: a block that comes out larger or smaller
// still reads whole, and the cap still holds.
TEST_F(IOUtilTest, ExpectedSizeIsOnlyAHint)
{
    const auto payload = counting(300000);  // Past the first guess of a buffer, so a short hint must grow.
    const std::pair<Compression, std::vector<std::uint8_t>> blocks[] = {
        {Compression::Deflate, test_files::deflateRaw(payload)}, {Compression::Lzma, test_files::lzmaAlone(payload)}};
    for (const auto& [compression, block] : blocks) {
        // The hints are exact, far too small, a third and double: 300000, 1, 100000 and 600000.
        // None may change the result.
        for (const std::size_t expected : {payload.size(), std::size_t{1}, payload.size() / 3, payload.size() * 2}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(compression)) + " expecting " + std::to_string(expected));
            EXPECT_EQ(IOUtil::decompress(block, compression, IOUtil::kDefaultInflateLimit, "block", expected), payload);
        }
        // The limit is 299999 for 300000 bytes, while the hint gives the true size. The hint must
        // not raise the limit.
        EXPECT_THROW(IOUtil::decompress(block, compression, payload.size() - 1, "block", payload.size()),
                     base::RangeError);
    }
}

TEST_F(IOUtilTest, WholeFilesAndEmptyFiles)
{
    const auto payload = counting(100);
    EXPECT_EQ(IOUtil::readFile(dir.write("a.dat", test_files::deflateRaw(payload)), Compression::Deflate).bytes(),
              payload);
    EXPECT_EQ(IOUtil::readFile(dir.write("empty.dat", std::vector<std::uint8_t>{})).length(), 0U);
    EXPECT_THROW(IOUtil::readFile(dir.file("missing.dat")), base::Error);
}

TEST_F(IOUtilTest, RefusesBadBlocks)
{
    const auto payload = counting(3000);
    auto deflated = test_files::deflateRaw(payload);
    auto truncated = deflated;
    // Half a valid block: the data starts well and then runs out, which has to be reported
    // differently from corrupt data.
    truncated.resize(truncated.size() / 2);
    auto lzma = test_files::lzmaAlone(payload);
    auto lzmaTruncated = lzma;
    lzmaTruncated.resize(lzma.size() / 2);
    // In raw DEFLATE the low three bits of the first byte are the header; 0xFF selects the
    // reserved block type 3, so decoding fails at once.
    std::vector<std::uint8_t> garbage{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    // 4 MiB of zeros deflate to a few KiB: a block that would flood memory.
    const auto bomb = test_files::deflateRaw(std::vector<std::uint8_t>(std::size_t{4} << 20, 0));
    const auto lzmaBomb = test_files::lzmaAlone(std::vector<std::uint8_t>(std::size_t{4} << 20, 0));

    // A null message marks a block that must decode to payload; otherwise the error text must
    // contain message.
    struct Case {
        const char* name;
        std::vector<std::uint8_t> block;
        Compression compression;
        std::size_t limit;
        const char* message;
    };
    // The over-the-cap cases expand to 4194304 bytes against a limit of 1048576. The last two have
    // a limit of exactly 3000, the payload's size, which must still pass: the limit is inclusive.
    const std::vector<Case> cases{
        {"truncated deflate", truncated, Compression::Deflate, IOUtil::kDefaultInflateLimit, "Truncated"},
        {"corrupt deflate", garbage, Compression::Deflate, IOUtil::kDefaultInflateLimit, "Corrupt"},
        {"truncated lzma", lzmaTruncated, Compression::Lzma, IOUtil::kDefaultInflateLimit, "Truncated"},
        {"corrupt lzma", garbage, Compression::Lzma, IOUtil::kDefaultInflateLimit, "compressed data"},
        {"deflate over the cap", bomb, Compression::Deflate, 1 << 20, "exceeds the limit"},
        {"lzma over the cap", lzmaBomb, Compression::Lzma, 1 << 20, "exceeds the limit"},
        {"deflate exactly at the cap", deflated, Compression::Deflate, payload.size(), nullptr},
        {"lzma exactly at the cap", lzma, Compression::Lzma, payload.size(), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same name is reused in each round, so one check can look for "block.bin" in the
        // error. The stream below closes at the end of the round, before the next write.
        const auto file = dir.write("block.bin", c.block);
        FileStream fs(file);
        if (c.message == nullptr) {
            EXPECT_EQ(IOUtil::readFileBytes(fs, 0, c.compression, c.limit).bytes(), payload);
            continue;
        }
        try {
            IOUtil::readFileBytes(fs, 0, c.compression, c.limit);
            ADD_FAILURE() << "no error";
        } catch (const base::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("block.bin"), std::string::npos) << e.what();
        }
    }

    // A length beyond the end fails before allocating.
    FileStream fs(dir.write("short.bin", counting(10)));
    // One byte more than the file holds; the next line asks for 1 TiB.
    EXPECT_THROW(IOUtil::readFileBytes(fs, 11), base::RangeError);
    EXPECT_THROW(IOUtil::readFileBytes(fs, std::size_t{1} << 40), base::RangeError);
}

TEST_F(IOUtilTest, PathsStayInsideTheirFolder)
{
    EXPECT_EQ(IOUtil::resolveInside("d/menu", "a.atlas", "d", "x"), "d/menu/a.atlas");
    // The third argument is the boundary, not the starting folder: ".." may climb out of d/menu
    // because d/common is still inside d.
    EXPECT_EQ(IOUtil::resolveInside("d/menu", "../common/a.atlas", "d", "x"), "d/common/a.atlas");
    EXPECT_EQ(IOUtil::resolveInside("d/menu", "sub/./b.png", "", "x"), "d/menu/sub/b.png");
    // Here the boundary is d/menu itself. "a/../../x" resolves to d/x, outside it, although it
    // begins by going down. "." and "sub/.." lead to the folder itself and not to a file in it,
    // and a backslash is refused outright.
    for (const char* bad : {"../x.png", "../../etc/passwd", "/etc/passwd", "a/../../x", "a\\b", "", ".", "sub/.."}) {
        SCOPED_TRACE(bad);
        try {
            IOUtil::resolveInside("d/menu", bad, "d/menu", "scene.dat");
            ADD_FAILURE() << "accepted";
        } catch (const base::ArgumentError& e) {
            EXPECT_NE(std::string(e.what()).find("scene.dat"), std::string::npos);
        }
    }
    // The length 3 is given because the constructor would otherwise stop at the zero byte and pass
    // a harmless "a".
    EXPECT_THROW(IOUtil::resolveInside("d", std::string("a\0b", 3), "d", "x"), base::ArgumentError);
}

}  // namespace
