/*
 * Checks how pictures leave the program: as PNG bytes, as files in the user's pictures folder and
 * as jobs for the print system. Each test runs in a scratch folder that serves as the home, with
 * the environment pointed at it before the test and put back after. Shell scripts placed first in
 * PATH answer in place of the print commands and record what they were given. The library and
 * printer tests use the encoder again to know what size the resulting file must have.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/PhotoLibrary.h"
#include "platform/Printer.h"
#include "platform/sdl/CupsPrinter.h"
#include "platform/sdl/XdgPhotoLibrary.h"
#include "support/ScratchFolder.h"
#include "support/Testing.h"

namespace {

namespace fs = std::filesystem;

// Byte i is i * 7 modulo 256, so byte 40 is 280 - 256 = 24. The pattern repeats only after 256
// bytes, which makes the short rows used here differ from one another, and a swapped or shifted
// row is noticed.
platform::Pixels picture(int w, int h)
{
    platform::Pixels p{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < p.rgba.size(); ++i) {
        p.rgba[i] = static_cast<std::uint8_t>(i * 7);
    }
    return p;
}

// PNG stores its numbers with the highest byte first, so the bytes 0, 0, 0, 5 read as 5. The
// caller must make sure that four bytes exist at this place.
std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

/// A scratch home with its own settings, and a PATH whose first folder holds stand-ins for
/// the print system's commands.
class PicturesTest : public testing_support::EngineTest {
public:
    void SetUp() override
    {
        EngineTest::SetUp();
        fs::create_directories(root / "bin");
        fs::create_directories(root / "config");
        // Taken before the variables are changed, in the order TearDown reads them back; the new
        // PATH is also built from the third.
        saved = {env("HOME"), env("XDG_CONFIG_HOME"), env("PATH")};
        ::setenv("HOME", root.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        ::setenv("PATH", ((root / "bin").string() + ":" + saved[2]).c_str(), 1);
    }
    void TearDown() override
    {
        ::setenv("HOME", saved[0].c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", saved[1].c_str(), 1);
        ::setenv("PATH", saved[2].c_str(), 1);
        EngineTest::TearDown();
    }
    // An unset variable becomes an empty string, since a std::string must not be built from a null
    // pointer. The value is copied because a later setenv may invalidate the pointer.
    static std::string env(const char* name)
    {
        const char* v = std::getenv(name);
        return v != nullptr ? v : "";
    }
    void script(const std::string& name, const std::string& body)
    {
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable. Writing the same name again replaces the earlier script.
        std::ofstream(root / "bin" / name) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(root / "bin" / name, fs::perms::owner_all);
    }

    testing_support::ScratchFolder root{"pictures"};
    std::vector<std::string> saved;
};

TEST_F(PicturesTest, EncodesAPngThatHoldsThePixels)
{
    const platform::Pixels p = picture(5, 3);
    const std::vector<std::uint8_t> png = platform::encodePng(p);
    // The signature takes 8 bytes, the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // and any further chunk at least 12. The fixed offsets below rely on this.
    ASSERT_GT(png.size(), 8u + 25 + 12);
    EXPECT_EQ(std::vector<std::uint8_t>(png.begin(), png.begin() + 8),
              (std::vector<std::uint8_t>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
    // The width follows the signature and the header's length and type: 8 + 4 + 4 = 16. The height
    // is the next four bytes.
    EXPECT_EQ(be32(png, 16), 5u);
    EXPECT_EQ(be32(png, 20), 3u);
    // The picture's rows come back out of the one data chunk, each after its filter byte.
    const std::size_t idat = 8 + 25;
    // A chunk starts with the length of its data, then its type, so the compressed bytes begin 8
    // further on, at 41.
    const std::uint32_t n = be32(png, idat);
    std::vector<std::uint8_t> raw(std::size_t{3} * (5 * 4 + 1));
    // In and out: uncompress takes the room available, 63 bytes, and leaves the number it wrote.
    uLongf size = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &size, png.data() + idat + 8, n), Z_OK);
    ASSERT_EQ(size, raw.size());
    for (std::ptrdiff_t y = 0; y < 3; ++y) {
        const auto row = raw.begin() + y * 21;  // a filter byte, then the row's five pixels
        EXPECT_EQ(*row, 0);
        // Rows start every 21 bytes in the unpacked data but every 20 in the picture, because the
        // picture has no filter bytes.
        EXPECT_TRUE(std::equal(row + 1, row + 21, p.rgba.begin() + y * 20));
    }
    // A 4 by 4 picture needs 64 bytes and has none, so it must be refused and not read beyond its
    // end.
    EXPECT_THROW((void)platform::encodePng(platform::Pixels{4, 4, {}}), std::exception);
}

TEST_F(PicturesTest, TheDesktopLibraryWritesIntoThePicturesFolder)
{
    std::ofstream(root / "config" / "user-dirs.dirs") << "# user folders\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    platform::sdl::XdgPhotoLibrary library;
    // The $HOME in the settings file has to be resolved to the scratch home. The folder is asked
    // for again after that file is removed, so its answer must follow the file and not be
    // remembered.
    EXPECT_EQ(platform::sdl::XdgPhotoLibrary::folder(), (root / "Bilder" / "Kidora").string());
    const std::string first = library.add(picture(4, 2));
    const std::string second = library.add(picture(4, 2));
    EXPECT_NE(first, second);  // Two in the same second keep apart.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root / "Bilder" / "Kidora")) {
        names.push_back(e.path().filename().string());
    }
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::ranges::sort(names);
    std::vector<std::string> expected{first, second};
    std::ranges::sort(expected);
    EXPECT_EQ(names, expected);  // Nothing half-written is left.
    EXPECT_EQ(fs::file_size(root / "Bilder" / "Kidora" / first), platform::encodePng(picture(4, 2)).size());

    fs::remove(root / "config" / "user-dirs.dirs");
    EXPECT_EQ(platform::sdl::XdgPhotoLibrary::folder(), (root / "Pictures" / "Kidora").string());
}

TEST_F(PicturesTest, PrintsThroughTheDesktopPrintSystemOnlyWhenItHasAPrinter)
{
    // One printer object serves all the checks below while the command behind it changes, so
    // available() has to ask anew at each call.
    platform::sdl::CupsPrinter none(root.path().string());
    script("lpstat", "exit 0");  // Running, but no destination.
    EXPECT_FALSE(none.available());
    script("lpstat", "echo 'lpstat: scheduler not responding' >&2; exit 1");
    EXPECT_FALSE(none.available());
    // The rest of PATH is still searched, so a machine with the real command could answer; the
    // check is made only where that is absent.
    fs::remove(root / "bin" / "lpstat");
    if (!fs::exists("/usr/bin/lpstat")) {
        EXPECT_FALSE(none.available());  // No print system at all.
    }

    script("lpstat", "echo office_laser");
    script("lp", "for a in \"$@\"; do echo \"$a\"; done > \"$HOME/args\"; cp \"$8\" \"$HOME/job.png\"");
    {
        platform::sdl::CupsPrinter printer(root.path().string());
        EXPECT_TRUE(printer.available());
        printer.print(picture(6, 4), platform::Printer::Orientation::Landscape);
    }  // Waits for the job.
    std::ifstream args(root / "args");
    std::vector<std::string> got;
    for (std::string line; std::getline(args, line);) {
        got.push_back(line);
    }
    // Must hold before got[7] is used below. The title contains a space and still counts as one
    // argument, so it has to reach the command unsplit.
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 7),
              (std::vector<std::string>{"-s", "-t", "Kidora story", "-o", "landscape", "-o", "fit-to-page"}));
    EXPECT_EQ(fs::file_size(root / "job.png"), platform::encodePng(picture(6, 4)).size());
    EXPECT_FALSE(fs::exists(got[7]));  // The spooled file is removed.
}

}  // namespace
