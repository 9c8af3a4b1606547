/*
 * Fills the Api table with function pointers looked up by name at run time, so that callers reach
 * cairo, pango, fontconfig and glib without linking them. Both entry points, api and preload, hand
 * the same openLibraries to SharedLibrary, which decides when it runs. A new function needs a
 * member in Api and a KIDORA_BIND line here under the library that exports it.
 */
#include "platform/drawing/Libraries.h"

#include "platform/SharedLibrary.h"
#include "platform/drawing/Api.h"

namespace platform::drawing {
namespace {

/// Opens the libraries, by the sonames that the build found beside the headers it compiled
/// against, and takes their functions.
Api openLibraries()
{
    // All seven libraries are opened before a function is taken, so a missing one ends the call
    // before the table exists. These handles are locals while the table keeps bare pointers, which
    // can be called only as long as the libraries stay loaded.
    const SharedLibrary cairo(KIDORA_SONAME_CAIRO);
    const SharedLibrary pango(KIDORA_SONAME_PANGO_1_0);
    const SharedLibrary pangocairo(KIDORA_SONAME_PANGOCAIRO_1_0);
    const SharedLibrary pangoft2(KIDORA_SONAME_PANGOFT2_1_0);
    const SharedLibrary fontconfig(KIDORA_SONAME_FONTCONFIG);
    const SharedLibrary glib(KIDORA_SONAME_GLIB_2_0);
    const SharedLibrary gobject(KIDORA_SONAME_GOBJECT_2_0);
    // The braces set each pointer to null, so a member of Api without a KIDORA_BIND line stays
    // null and calling through it crashes.
    Api a{};
// For cairo_arc this becomes a.cairo_arc = (cairo).function<decltype(::cairo_arc)>("cairo_arc").
// One name gives the member, the type and the string, so they cannot drift apart, and a misspelt
// name does not compile. decltype only reads the declaration, which leaves no reference for the
// linker to resolve.
#define KIDORA_BIND(library, name) a.name = (library).function<decltype(::name)>(#name)
    KIDORA_BIND(cairo, cairo_arc);
    KIDORA_BIND(cairo, cairo_close_path);
    KIDORA_BIND(cairo, cairo_create);
    KIDORA_BIND(cairo, cairo_curve_to);
    KIDORA_BIND(cairo, cairo_destroy);
    KIDORA_BIND(cairo, cairo_fill_preserve);
    KIDORA_BIND(cairo, cairo_image_surface_create);
    KIDORA_BIND(cairo, cairo_image_surface_get_data);
    KIDORA_BIND(cairo, cairo_image_surface_get_height);
    KIDORA_BIND(cairo, cairo_image_surface_get_stride);
    KIDORA_BIND(cairo, cairo_image_surface_get_width);
    KIDORA_BIND(cairo, cairo_line_to);
    KIDORA_BIND(cairo, cairo_move_to);
    KIDORA_BIND(cairo, cairo_new_path);
    KIDORA_BIND(cairo, cairo_new_sub_path);
    KIDORA_BIND(cairo, cairo_paint);
    KIDORA_BIND(cairo, cairo_pattern_add_color_stop_rgba);
    KIDORA_BIND(cairo, cairo_pattern_create_linear);
    KIDORA_BIND(cairo, cairo_pattern_create_radial);
    KIDORA_BIND(cairo, cairo_pattern_destroy);
    KIDORA_BIND(cairo, cairo_rectangle);
    KIDORA_BIND(cairo, cairo_restore);
    KIDORA_BIND(cairo, cairo_save);
    KIDORA_BIND(cairo, cairo_scale);
    KIDORA_BIND(cairo, cairo_set_line_cap);
    KIDORA_BIND(cairo, cairo_set_line_join);
    KIDORA_BIND(cairo, cairo_set_line_width);
    KIDORA_BIND(cairo, cairo_set_operator);
    KIDORA_BIND(cairo, cairo_set_source);
    KIDORA_BIND(cairo, cairo_set_source_rgb);
    KIDORA_BIND(cairo, cairo_set_source_rgba);
    KIDORA_BIND(cairo, cairo_set_source_surface);
    KIDORA_BIND(cairo, cairo_status_to_string);
    KIDORA_BIND(cairo, cairo_stroke_preserve);
    KIDORA_BIND(cairo, cairo_surface_destroy);
    KIDORA_BIND(cairo, cairo_surface_flush);
    KIDORA_BIND(cairo, cairo_surface_mark_dirty);
    KIDORA_BIND(cairo, cairo_surface_write_to_png);
    KIDORA_BIND(cairo, cairo_translate);
    KIDORA_BIND(pango, pango_font_description_free);
    KIDORA_BIND(pango, pango_font_description_new);
    KIDORA_BIND(pango, pango_font_description_set_absolute_size);
    KIDORA_BIND(pango, pango_font_description_set_family);
    KIDORA_BIND(pango, pango_font_description_set_style);
    KIDORA_BIND(pango, pango_font_description_set_weight);
    KIDORA_BIND(pango, pango_layout_get_pixel_extents);
    KIDORA_BIND(pango, pango_layout_set_alignment);
    KIDORA_BIND(pango, pango_layout_set_font_description);
    KIDORA_BIND(pango, pango_layout_set_markup);
    KIDORA_BIND(pango, pango_layout_set_spacing);
    KIDORA_BIND(pango, pango_layout_set_text);
    KIDORA_BIND(pango, pango_layout_set_width);
    KIDORA_BIND(pango, pango_layout_set_wrap);
    KIDORA_BIND(pangocairo, pango_cairo_create_layout);
    KIDORA_BIND(pangocairo, pango_cairo_font_map_get_default);
    KIDORA_BIND(pangocairo, pango_cairo_show_layout);
    // The pango_fc functions are exported by pangoft2, not by pango itself, despite their prefix.
    KIDORA_BIND(pangoft2, pango_fc_font_map_config_changed);
    KIDORA_BIND(pangoft2, pango_fc_font_map_get_type);
    KIDORA_BIND(fontconfig, FcConfigAppFontAddFile);
    KIDORA_BIND(fontconfig, FcConfigGetCurrent);
    // Takes a pattern and an object set and returns a font set; each of the three has its own
    // destroy function, bound here too.
    KIDORA_BIND(fontconfig, FcFontList);
    KIDORA_BIND(fontconfig, FcFontSetDestroy);
    KIDORA_BIND(fontconfig, FcObjectSetBuild);
    KIDORA_BIND(fontconfig, FcObjectSetDestroy);
    KIDORA_BIND(fontconfig, FcPatternAddString);
    KIDORA_BIND(fontconfig, FcPatternCreate);
    KIDORA_BIND(fontconfig, FcPatternDestroy);
    // g_filename_to_uri returns a string to release with g_free and reports failure in a GError to
    // release with g_error_free, so the three are needed together.
    KIDORA_BIND(glib, g_error_free);
    KIDORA_BIND(glib, g_filename_to_uri);
    KIDORA_BIND(glib, g_free);
    KIDORA_BIND(gobject, g_object_unref);
    // GObject's type-check macros expand to calls of this function, so it is needed even where no
    // caller spells its name.
    KIDORA_BIND(gobject, g_type_check_instance_is_a);
#undef KIDORA_BIND
    return a;
}

}  // namespace

// The opener is a template argument, fixed at compile time; preload must name the same one for its
// work to count here.
const Api& api()
{
    return SharedLibrary::opened<&openLibraries>();
}

// Hands back no table: callers still get it through api.
void preload()
{
    SharedLibrary::openAhead<&openLibraries>();
}

}  // namespace platform::drawing
