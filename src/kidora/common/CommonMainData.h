#pragma once

#include "base/Ref.h"
#include "kidora/common/CommonMainBindings.h"

namespace kidora::common {

/// The launcher's own common scene (data/common/common.dat of the application folder, never a
/// unit's copy): the corner buttons and the hand as the units have them, and the return-to-
/// catalogue button `return_main` (tag "common_return") that every unit menu shows, so that it
/// looks the same in all fifteen units and comes with the application rather than a download.
/// One instance for the run, made at the first `getInstance()` in the game's locale of that
/// moment, with its pictures and sounds loaded; the copies it hands out belong to their callers.
class CommonMainData final : public CommonMainBindings {
public:
    /// The one instance, read at the first call. A read that fails throws to the caller and
    /// leaves no instance, so the next call reads again.
    [[nodiscard]] static CommonMainData& getInstance();

    /// Releases the instance at the end of the run (the application object's disposal does), so
    /// that nothing of it outlives the engine; the next `getInstance()` reads the file again.
    static void release();

    /// Reads the file; once it is read, the first object made becomes the instance.
    CommonMainData();
    ~CommonMainData() override;

private:
    static inline base::Ref<CommonMainData> _instance;
};

}  // namespace kidora::common
