/*
 * Computes SHA-256 over input that arrives in pieces. add() counts the bytes, tops up a partly
 * filled buffer and sends full 64-byte blocks to block(), which folds them into the state; the
 * tail waits in the buffer for the next call. hex() sends the padding through the same add() and
 * prints the state, so it changes the object and must come once, last. ofFile() feeds the same
 * path from disk.
 */
#include "base/Sha256.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <memory>
#include <vector>

namespace base {
namespace {

constexpr std::array<std::uint32_t, 64> kRounds{
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

}  // namespace

Sha256::Sha256()
    : _state{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}
{
}

void Sha256::block(const std::uint8_t* data)
{
    std::array<std::uint32_t, 64> w{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Words are big-endian whatever the machine: bytes 61 62 63 80 give 0x61626380.
        w[i] = (std::uint32_t{data[i * 4]} << 24U) | (std::uint32_t{data[i * 4 + 1]} << 16U) |
               (std::uint32_t{data[i * 4 + 2]} << 8U) | std::uint32_t{data[i * 4 + 3]};
    }
    // Each word mixes four earlier ones, the nearest two back, so they must be filled in rising
    // order.
    for (std::size_t i = 16; i < 64; ++i) {
        const std::uint32_t s0 = std::rotr(w[i - 15], 7) ^ std::rotr(w[i - 15], 18) ^ (w[i - 15] >> 3U);
        const std::uint32_t s1 = std::rotr(w[i - 2], 17) ^ std::rotr(w[i - 2], 19) ^ (w[i - 2] >> 10U);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    auto [a, b, c, d, e, f, g, h] = _state;
    for (std::size_t i = 0; i < 64; ++i) {
        const std::uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choose + kRounds[i] + w[i];
        const std::uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        // The order matters: each line reads the register that the next one overwrites.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    const std::array<std::uint32_t, 8> add{a, b, c, d, e, f, g, h};
    for (std::size_t i = 0; i < 8; ++i) {
        _state[i] += add[i];
    }
}

void Sha256::add(std::span<const std::uint8_t> bytes)
{
    _length += bytes.size();
    std::size_t at = 0;
    if (_buffered > 0) {
        // With 60 bytes buffered and 10 arriving, take is 4: the block is hashed and the other 6
        // go to the front of the buffer.
        const std::size_t take = std::min(bytes.size(), _buffer.size() - _buffered);
        std::copy_n(bytes.data(), take, _buffer.data() + _buffered);
        _buffered += take;
        at = take;
        if (_buffered < _buffer.size()) {
            return;
        }
        block(_buffer.data());
        _buffered = 0;
    }
    for (; at + 64 <= bytes.size(); at += 64) {
        block(bytes.data() + at);
    }
    // Fewer than 64 bytes are left here, so they fit.
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.end(), _buffer.begin());
    _buffered = bytes.size() - at;
}

void Sha256::add(std::string_view bytes)
{
    add(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::hex()
{
    // Taken before the padding, because add() counts padding bytes into _length too.
    const std::uint64_t bits = _length * 8;
    const std::uint8_t one = 0x80;
    add(std::span(&one, 1));
    const std::array<std::uint8_t, 64> zeros{};
    // Zeros fill up to byte 56 of a block, leaving 8 for the length. A 3-byte message has 4 bytes
    // buffered and gets 52 zeros; a 60-byte one has 61, too many for this block, and gets 59 to
    // reach byte 56 of the next.
    const std::size_t pad = (_buffered <= 56 ? 56 : 120) - _buffered;
    add(std::span(zeros.data(), pad));
    std::array<std::uint8_t, 8> length{};
    for (std::size_t i = 0; i < 8; ++i) {
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    add(length);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(64);
    for (const std::uint32_t word : _state) {
        for (int shift = 28; shift >= 0; shift -= 4) {
            out.push_back(kDigits[(word >> static_cast<unsigned>(shift)) & 0xFU]);
        }
    }
    return out;
}

std::string Sha256::ofFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        return {};
    }
    Sha256 sha;
    std::vector<std::uint8_t> buffer(std::size_t{256} * 1024);
    for (;;) {
        const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), file.get());
        sha.add(std::span(buffer.data(), n));
        // A short read means the end or a failure, which ferror() tells apart below. A file that
        // exactly fills the buffer takes one more read, of 0 bytes, which adds nothing.
        if (n < buffer.size()) {
            break;
        }
    }
    return std::ferror(file.get()) != 0 ? std::string() : sha.hex();
}

}  // namespace base
