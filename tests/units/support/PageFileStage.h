#pragma once

// What the tests of the children's stored pages (the journal's and the notebooks') share: a
// storage folder of the test's own, a page's photo pixels that no packing can guess, bytes laid
// down as a damaged or killed save leaves them, every cut of a good file refused, and a save the
// storage refuses leaving the old page.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Error.h"
#include "base/Log.h"
#include "support/RefusingStorage.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace units_testing {

class PageFileStage : public testing_support::EngineTest {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// The pages' folder, `name` in the test's storage.
    explicit PageFileStage(const std::string& name) : folder(scratch / name) {}

    /// `count` opaque pixels, each unlike its neighbours.
    [[nodiscard]] static std::vector<std::uint32_t> patternPixels(std::size_t count)
    {
        std::vector<std::uint32_t> out(count);
        for (std::size_t i = 0; i < count; ++i) {
            out[i] = 0xFF000000U | static_cast<std::uint32_t>(i * 2654435761U >> 8);
        }
        return out;
    }
    /// Lays `bytes` down at `path` as they stand.
    static void write(const std::filesystem::path& path, const Bytes& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    /// `decode` refuses every cut of `good`: its first 64 lengths one by one, then every `stride`,
    /// and the last `tail` bytes taken off one by one.
    static void expectCutsRefused(const std::function<void(std::span<const std::uint8_t>)>& decode, const Bytes& good,
                                  std::size_t stride, std::size_t tail)
    {
        for (std::size_t n = 0; n < good.size(); n += (n < 64 ? 1 : stride)) {
            EXPECT_THROW(decode({good.data(), n}), base::Error) << n;
        }
        for (std::size_t back = 1; back < tail; ++back) {
            EXPECT_THROW(decode({good.data(), good.size() - back}), base::Error) << back;
        }
    }
    /// For a storage that is read-only, then full: `save` fails with one error that names `page`,
    /// and `kept` finds the page as it was.
    void expectRefusedSavesKeepTheOld(std::string_view page, const std::function<bool()>& save,
                                      const std::function<void()>& kept)
    {
        using testing_support::RefusingStorage;
        for (const RefusingStorage::Kind refusal : {RefusingStorage::Kind::ReadOnly, RefusingStorage::Kind::Full}) {
            SCOPED_TRACE(RefusingStorage::name(refusal));
            std::vector<std::string> errors;
            base::log::setErrorHook([&errors](std::string_view text) { errors.emplace_back(text); });
            {
                RefusingStorage refusing(refusal, folder);
                if (!refusing.held()) {
                    GTEST_SKIP() << "this file system cannot be made read-only here";
                }
                EXPECT_FALSE(save());
            }
            base::log::setErrorHook(
                [](std::string_view text) { ADD_FAILURE() << "caught error: " << std::string(text); });
            ASSERT_EQ(errors.size(), 1U);
            EXPECT_NE(errors[0].find(page), std::string::npos) << errors[0];
            kept();
        }
    }

    testing_support::ScratchFolder scratch{"pagefile"};
    std::filesystem::path folder;
};

}  // namespace units_testing
