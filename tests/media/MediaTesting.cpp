// Releases the font and drawing libraries' process-wide caches once the media tests end, so that the leak
// checker sees only what the renderers themselves keep.

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

namespace {

class ReleaseLibraryCaches : public ::testing::Environment {
public:
    void TearDown() override
    {
        pango_cairo_font_map_set_default(nullptr);
        cairo_debug_reset_static_data();
        FcFini();
    }
};

const auto* const release = ::testing::AddGlobalTestEnvironment(new ReleaseLibraryCaches);

}  // namespace
