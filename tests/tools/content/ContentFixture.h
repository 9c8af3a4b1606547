#pragma once

// Shared helpers of the content compiler's tests: a scratch data folder written from strings,
// a compile into it, and a reader of the bytes the compiler writes.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "Bytes.h"
#include "Compiler.h"
#include "support/ScratchFolder.h"

namespace content_test {

class ContentTest : public ::testing::Test {
protected:
    void SetUp() override;

    /// Writes data/<path> with `text`.
    void write(const std::string& path, const std::string& text);
    content::CompileOptions options() const;
    content::CompileReport compile(bool bindingsOnly = false);
    /// The error message of a compile that must fail ("" when it succeeded).
    std::string compileError();

    testing_support::ScratchFolder _root{"content-test"};
    std::filesystem::path _data = _root / "data", _out = _root / "out", _generated = _root / "generated",
                          _cache = _root / "cache";
};

/// Reads big-endian numbers and strings from bytes, as the engine's readers do.
class Reader {
public:
    explicit Reader(content::Bytes bytes) : _b(std::move(bytes)) {}
    unsigned u8() { return _b.at(_p++); }
    int i8() { return static_cast<std::int8_t>(u8()); }
    unsigned u16()
    {
        unsigned v = u8() << 8;
        return v | u8();
    }
    int i16() { return static_cast<std::int16_t>(u16()); }
    std::uint32_t u32()
    {
        std::uint32_t v = u16() << 16;
        return v | u16();
    }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32()
    {
        auto v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    std::string str()
    {
        auto n = u16();
        std::string s(reinterpret_cast<const char*>(&_b.at(_p)), n);
        _p += n;
        return s;
    }
    content::Bytes bytes(size_t n)
    {
        content::Bytes out(_b.begin() + static_cast<long>(_p), _b.begin() + static_cast<long>(_p + n));
        _p += n;
        return out;
    }
    void skip(size_t n) { _p += n; }
    bool atEnd() const { return _p == _b.size(); }

private:
    content::Bytes _b;
    size_t _p = 0;
};

}  // namespace content_test
