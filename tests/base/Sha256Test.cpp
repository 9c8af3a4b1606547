/*
 * Checks SHA-256 against known digests, feeding each text once whole and once in pieces of uneven
 * length, which must give the same result.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Sha256.h"

namespace {

TEST(Sha256Test, KnownDigestsWhateverThePieces)
{
    struct Case {
        std::string text;
        const char* digest;
    };
    const std::string million(1000000, 'a');
    for (const Case& c : {Case{"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                          Case{"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                          // 56 bytes: the length no longer fits the block it ends in.
                          Case{"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                               "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                          Case{million, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"}}) {
        SCOPED_TRACE(c.text.size());
        base::Sha256 whole;
        whole.add(c.text);
        EXPECT_EQ(whole.hex(), c.digest);
        base::Sha256 pieces;
        // The pieces are 1, 14, 27, 40, 53, 66, 79, 92, 105, then 21 bytes long and so on, both
        // below and above the 64 bytes of a block. The empty text adds no piece at all.
        for (std::size_t at = 0, step = 1; at < c.text.size(); at += step, step = step % 97 + 13) {
            pieces.add(std::string_view(c.text).substr(at, step));
        }
        EXPECT_EQ(pieces.hex(), c.digest);
    }
}

}  // namespace
