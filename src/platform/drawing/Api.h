#pragma once

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <glib-object.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

namespace platform::drawing {

/// The functions of the drawing and text libraries (cairo, pango, fontconfig and the glib they
/// are built on) that the renderer, the documents and the driver call. They are not linked: with
/// the libraries they use in turn they are some thirty libraries, and a linked library is loaded
/// and bound at every start, before the first picture, which draws no text. They are opened the
/// first time something is drawn or set in type (`api()`), or ahead of that (`preload()`,
/// platform/drawing/Libraries.h). A header of the callers' .cpp files only.
struct Api {
    // libcairo
    decltype(&::cairo_arc) cairo_arc;
    decltype(&::cairo_close_path) cairo_close_path;
    decltype(&::cairo_create) cairo_create;
    decltype(&::cairo_curve_to) cairo_curve_to;
    decltype(&::cairo_destroy) cairo_destroy;
    decltype(&::cairo_fill_preserve) cairo_fill_preserve;
    decltype(&::cairo_image_surface_create) cairo_image_surface_create;
    decltype(&::cairo_image_surface_get_data) cairo_image_surface_get_data;
    decltype(&::cairo_image_surface_get_height) cairo_image_surface_get_height;
    decltype(&::cairo_image_surface_get_stride) cairo_image_surface_get_stride;
    decltype(&::cairo_image_surface_get_width) cairo_image_surface_get_width;
    decltype(&::cairo_line_to) cairo_line_to;
    decltype(&::cairo_move_to) cairo_move_to;
    decltype(&::cairo_new_path) cairo_new_path;
    decltype(&::cairo_new_sub_path) cairo_new_sub_path;
    decltype(&::cairo_paint) cairo_paint;
    decltype(&::cairo_pattern_add_color_stop_rgba) cairo_pattern_add_color_stop_rgba;
    decltype(&::cairo_pattern_create_linear) cairo_pattern_create_linear;
    decltype(&::cairo_pattern_create_radial) cairo_pattern_create_radial;
    decltype(&::cairo_pattern_destroy) cairo_pattern_destroy;
    decltype(&::cairo_rectangle) cairo_rectangle;
    decltype(&::cairo_restore) cairo_restore;
    decltype(&::cairo_save) cairo_save;
    decltype(&::cairo_scale) cairo_scale;
    decltype(&::cairo_set_line_cap) cairo_set_line_cap;
    decltype(&::cairo_set_line_join) cairo_set_line_join;
    decltype(&::cairo_set_line_width) cairo_set_line_width;
    decltype(&::cairo_set_operator) cairo_set_operator;
    decltype(&::cairo_set_source) cairo_set_source;
    decltype(&::cairo_set_source_rgb) cairo_set_source_rgb;
    decltype(&::cairo_set_source_rgba) cairo_set_source_rgba;
    decltype(&::cairo_set_source_surface) cairo_set_source_surface;
    decltype(&::cairo_status_to_string) cairo_status_to_string;
    decltype(&::cairo_stroke_preserve) cairo_stroke_preserve;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy;
    decltype(&::cairo_surface_flush) cairo_surface_flush;
    decltype(&::cairo_surface_mark_dirty) cairo_surface_mark_dirty;
    decltype(&::cairo_surface_write_to_png) cairo_surface_write_to_png;
    decltype(&::cairo_translate) cairo_translate;
    // libpango
    decltype(&::pango_font_description_free) pango_font_description_free;
    decltype(&::pango_font_description_new) pango_font_description_new;
    decltype(&::pango_font_description_set_absolute_size) pango_font_description_set_absolute_size;
    decltype(&::pango_font_description_set_family) pango_font_description_set_family;
    decltype(&::pango_font_description_set_style) pango_font_description_set_style;
    decltype(&::pango_font_description_set_weight) pango_font_description_set_weight;
    decltype(&::pango_layout_get_pixel_extents) pango_layout_get_pixel_extents;
    decltype(&::pango_layout_set_alignment) pango_layout_set_alignment;
    decltype(&::pango_layout_set_font_description) pango_layout_set_font_description;
    decltype(&::pango_layout_set_markup) pango_layout_set_markup;
    decltype(&::pango_layout_set_spacing) pango_layout_set_spacing;
    decltype(&::pango_layout_set_text) pango_layout_set_text;
    decltype(&::pango_layout_set_width) pango_layout_set_width;
    decltype(&::pango_layout_set_wrap) pango_layout_set_wrap;
    // libpangocairo
    decltype(&::pango_cairo_create_layout) pango_cairo_create_layout;
    decltype(&::pango_cairo_font_map_get_default) pango_cairo_font_map_get_default;
    decltype(&::pango_cairo_show_layout) pango_cairo_show_layout;
    // libpangoft2
    decltype(&::pango_fc_font_map_config_changed) pango_fc_font_map_config_changed;
    decltype(&::pango_fc_font_map_get_type) pango_fc_font_map_get_type;
    // libfontconfig
    decltype(&::FcConfigAppFontAddFile) FcConfigAppFontAddFile;
    decltype(&::FcConfigGetCurrent) FcConfigGetCurrent;
    decltype(&::FcFontList) FcFontList;
    decltype(&::FcFontSetDestroy) FcFontSetDestroy;
    decltype(&::FcObjectSetBuild) FcObjectSetBuild;
    decltype(&::FcObjectSetDestroy) FcObjectSetDestroy;
    decltype(&::FcPatternAddString) FcPatternAddString;
    decltype(&::FcPatternCreate) FcPatternCreate;
    decltype(&::FcPatternDestroy) FcPatternDestroy;
    // libglib
    decltype(&::g_error_free) g_error_free;
    decltype(&::g_filename_to_uri) g_filename_to_uri;
    decltype(&::g_free) g_free;
    // libgobject
    decltype(&::g_object_unref) g_object_unref;
    decltype(&::g_type_check_instance_is_a) g_type_check_instance_is_a;
};

/// The table, with the libraries opened the first time it is asked for (on any thread; the others
/// wait). Throws `base::Error` "SharedLibrary.open(): Cannot load - ..." at every call when a
/// library or one of its functions is missing.
const Api& api();

}  // namespace platform::drawing
