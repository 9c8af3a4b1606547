#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ref.h"
#include "velbric/assets/TextureAtlas.h"

namespace units::unit4::journal {

class JournalExtendedData;

/// The atlases that one journal screen draws, so that each screen holds only its own pictures
/// on the GPU. Made with its screen, which is made as the screen before it leaves: the pages
/// not loaded yet are read on the workers, and each atlas read is sent to the GPU on the upload
/// worker, while the white fade hides the change; `load` takes the rest as the screen is built.
/// When the screen goes they are released, but for those that another screen made meanwhile
/// (the next one) draws too. How many screens hold each atlas is counted in the journal's
/// content, which all its screens share. Owned by its screen; released by `release` or at the
/// latest when it is destroyed.
class ScreenPictures {
public:
    ScreenPictures() = default;
    /// Holds the atlases named (ids of the journal's scene file) and starts reading those not loaded.
    ScreenPictures(JournalExtendedData& data, const std::vector<std::string>& atlases);
    ScreenPictures(JournalExtendedData& data, std::initializer_list<std::string_view> atlases)
        : ScreenPictures(data, std::vector<std::string>(atlases.begin(), atlases.end()))
    {
    }
    ScreenPictures(ScreenPictures&& other) noexcept;
    ScreenPictures& operator=(ScreenPictures&& other) noexcept;
    ScreenPictures(const ScreenPictures&) = delete;
    ScreenPictures& operator=(const ScreenPictures&) = delete;
    ~ScreenPictures() { release(); }

    /// Seconds between two looks at the pages being read, to send those read to the GPU.
    static constexpr double kWatch = 1.0 / 30;

    /// Loads the atlases held that are not loaded, their pages sent to the GPU aside.
    void load();
    /// Lets the atlases go; those that no other screen holds are unloaded. Once only.
    void release();

    /// The atlases held, in the order named.
    [[nodiscard]] const std::vector<base::Ref<velbric::assets::TextureAtlas>>& atlases() const noexcept
    {
        return _atlases;
    }

private:
    void stopWatching();

    base::Ref<JournalExtendedData> _data;
    std::vector<base::Ref<velbric::assets::TextureAtlas>> _atlases;
    std::uint64_t _watch = 0;  // The timer that sends the pages read to the GPU; 0 when none.
};

}  // namespace units::unit4::journal
