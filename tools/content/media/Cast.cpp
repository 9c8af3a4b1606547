// Drawing the cast: loads a figure's SVG, poses its parts with Cairo transforms and draws the shared faces.

#include "Cast.h"

#include <librsvg/rsvg.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>

namespace content::media {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kEyesWidth = 1.2;     // a mask's width over the face's
constexpr double kSleeveShare = 0.55;  // how much of an arm, from the shoulder, a sleeve covers

// ------------------------------------------------------------------------------------------------ the figures

constexpr std::array kCast{"mippo", "bommi", "drakko", "okki", "rufa", "tamsel", "dozy", "chick", "martian", "person"};

// Colours in the SVG sources that a tint or a person's look replaces.
constexpr const char* kTintMain = "#9a72e0";
// Recolouring is a plain, case-sensitive text search, so a source has to write these colours
// exactly like this, in lower case with six digits. A colour spelt in another way keeps what the
// drawing gives it.
constexpr const char* kTintShade = "#7a55c4";
constexpr const char* kMartianMain = "#7fd36b";
constexpr const char* kMartianShade = "#5fb84e";
constexpr const char* kSkin = "#f2c09a";
constexpr const char* kSkinShade = "#dfa67e";
constexpr const char* kHair = "#6b4226";
constexpr const char* kHairShade = "#4e2f1a";
constexpr const char* kShirt = "#4aa3df";
constexpr const char* kShirtShade = "#3585bd";
constexpr const char* kTrousers = "#3d5a80";

// Indexed by the skin digit of a look minus one. The second entry equals kSkin, so the default
// skin 2 leaves the main tone as drawn.
constexpr std::array kSkins{"#fde3cf", "#f2c09a", "#dba27a", "#b9794f", "#8d5a3b", "#603d29"};

// The name is what a look writes after the underscore, as in "bun_red".
struct HairColour {
    const char* name;
    const char* colour;
};
constexpr std::array kHairColours{HairColour{"black", "#2e2428"}, HairColour{"brown", "#6b4226"},
                                  HairColour{"blonde", "#e9c46a"}, HairColour{"red", "#c8552e"},
                                  HairColour{"grey", "#b9b9c4"}};
// The name also picks the SVG groups hair_<style> and hair_back_<style>; a style without such a
// group simply draws no hair there.
constexpr std::array kHairStyles{"short", "curly", "long", "bun", "bald"};

/// A person's job: clothes colours and which outfit and hat groups of the SVG to draw.
struct Job {
    const char* name;
    const char* shirt;
    const char* trousers;
    bool outfit;  // the SVG has a group outfit_<name>
    bool hat;     // the SVG has a group hat_<name>
};
constexpr std::array kJobs{
    Job{"casual", "#4aa3df", "#3d5a80", false, false},   Job{"doctor", "#f4f7fb", "#5f8fb4", true, false},
    Job{"chef", "#ffffff", "#3b3b48", true, true},       Job{"firefighter", "#e2553f", "#2f3440", true, true},
    Job{"builder", "#ffb53d", "#3d5a80", true, true},    Job{"farmer", "#d94f4f", "#4f7fbf", true, true},
    Job{"teacher", "#8bc34a", "#5b4a7a", false, false},  Job{"police", "#3a5fa8", "#27325a", true, true},
    Job{"painter", "#ffffff", "#e0e6ee", true, true},    Job{"pilot", "#f4f7fb", "#26334d", true, true},
    Job{"mail", "#9cc3ea", "#2f4a7a", true, true},       Job{"guard", "#3d4a5c", "#2f3440", true, true},
    Job{"sanitation", "#3e9a5c", "#2e6b43", true, true}, Job{"driver", "#5f7fa6", "#2f3a4c", true, true},
    Job{"paramedic", "#2e8b7a", "#26334d", true, false},
};

// A group of the SVG that can be drawn on its own. The joint is in the drawing's coordinates and
// stays at (0, 0) when the group has no data-pivot.
struct Part {
    std::string id;
    double px = 0, py = 0;  // joint
};

/// A rectangle of the figure's drawing that a top's cell is stretched over.
struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

// A recoloured SVG together with the places read from its data attributes, all in the drawing's
// own coordinates. The defaults stand where an attribute is missing. It owns the librsvg handle
// and would release it twice if copied, so it is kept behind a unique_ptr.
struct Figure {
    RsvgHandle* handle = nullptr;
    // The figure's height runs from top down to ground. drawCast() divides by their difference, so
    // a source must not give both the same value.
    double top = 0, ground = 240, width = 200;
    std::map<std::string, Part> parts;
    double faceX = 100, faceY = 80, faceW = 70, mouthY = 100, mouthX = 100;
    double hatX = 100, hatY = 30, hatW = 70;
    double handX = 0, handY = 0;
    std::optional<Box> chest;            // where a top's torso goes, in the body's frame
    std::map<std::string, Box> sleeves;  // where its sleeves go, by arm, in the arm's frame
    // Figures other than the person keep these two; the groups they name are skipped when the
    // drawing has none.
    std::string hair = "short";
    std::string job = "casual";
    bool has(const std::string& id) const { return parts.count(id) > 0; }
    ~Figure()
    {
        if (handle != nullptr) {
            g_object_unref(handle);
        }
    }
};

std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw MediaError("Cast source missing - " + file.string());
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search goes on behind the text just put in, so a replacement that contains `from` can't
// loop. `from` must not be empty.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Multiplies each channel of a #rrggbb colour and cuts off the fraction: "#9a72e0" at 0.8 turns
// 154, 114, 224 into 123, 91, 179, which is "#7b5bb3". The clamp keeps a factor above 1 from
// running over two digits. The text after the # must be hexadecimal, or std::stoul throws.
std::string shade(const std::string& hex, double factor)
{
    unsigned v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
    auto ch = [&](int shift) { return static_cast<unsigned>(std::clamp(((v >> shift) & 0xff) * factor, 0.0, 255.0)); };
    // Room for the #, six digits and the closing zero.
    char out[8];
    std::snprintf(out, sizeof out, "#%02x%02x%02x", ch(16), ch(8), ch(0));
    return out;
}

bool isColour(const std::string& s)
{
    return std::regex_match(s, std::regex("#[0-9a-fA-F]{6}"));
}

// Reads numbers parted by white space and stops at the first thing that isn't one, so "10,20"
// gives just 10. Callers check how many they got, and an attribute that is missing or badly
// written falls back to its default that way.
std::vector<double> numbers(const std::string& text)
{
    std::vector<double> out;
    std::istringstream in(text);
    double v;
    while (in >> v) {
        out.push_back(v);
    }
    return out;
}

// Works in three passes over one text: recolour it, hand it to librsvg, then scan it with regular
// expressions for the joints and places librsvg doesn't report. The colours have to be replaced
// before the handle is made, because the handle draws from the text it was given.
std::unique_ptr<Figure> loadFigure(const CastPose& pose, const RenderOptions& options)
{
    if (std::find(kCast.begin(), kCast.end(), pose.cast) == kCast.end()) {
        throw MediaError("Unknown cast member - " + pose.cast);
    }
    std::string svg = readText(options.dataDir / "cast" / (pose.cast + ".svg"));
    auto figure = std::make_unique<Figure>();
    if (!pose.tint.empty()) {
        if (!isColour(pose.tint)) {
            throw MediaError("A tint is written #rrggbb - " + pose.tint);
        }
        replaceAll(svg, kTintMain, pose.tint);
        replaceAll(svg, kTintShade, shade(pose.tint, 0.8));
        replaceAll(svg, kMartianMain, pose.tint);
        replaceAll(svg, kMartianShade, shade(pose.tint, 0.8));
    }
    if (pose.cast == "person") {
        // A look is "skin:hair:job", such as "4:bun_red:chef". Fields left off the end keep these
        // defaults, since getline() leaves its string alone once the input has run out, so "3"
        // alone is skin 3 with short brown hair. A field that is there but empty, as in "3::chef",
        // replaces the default and is refused below.
        std::string skin = "2", hair = "short_brown", job = "casual";
        if (!pose.look.empty()) {
            std::istringstream in(pose.look);
            std::getline(in, skin, ':');
            std::getline(in, hair, ':');
            std::getline(in, job, ':');
        }
        // Exactly one digit is accepted: '4' becomes index 3, while "12" or an empty field becomes
        // -1 and is refused.
        int s = skin.size() == 1 && skin[0] >= '1' && skin[0] <= '6' ? skin[0] - '1' : -1;
        if (s < 0) {
            throw MediaError("A person's skin is 1 to 6 - " + pose.look);
        }
        // Each pass searches the text left by the ones before it. A colour put in here must
        // therefore not equal one still to be replaced further down, or it would be changed a
        // second time; keep that in mind when adding skins, hair colours or jobs.
        replaceAll(svg, kSkinShade, shade(kSkins[static_cast<std::size_t>(s)], 0.88));
        replaceAll(svg, kSkin, kSkins[static_cast<std::size_t>(s)]);
        // Split at the first underscore: "curly_red" is style curly and colour red, and "curly"
        // alone is brown.
        std::string style = hair.substr(0, hair.find('_'));
        std::string colour = hair.find('_') == std::string::npos ? "brown" : hair.substr(hair.find('_') + 1);
        auto hc = std::find_if(kHairColours.begin(), kHairColours.end(),
                               [&](const HairColour& h) { return colour == h.name; });
        if (std::find(kHairStyles.begin(), kHairStyles.end(), style) == kHairStyles.end() || hc == kHairColours.end()) {
            throw MediaError("Unknown hair - " + hair +
                             " (style short, curly, long, bun or bald; colour black, "
                             "brown, blonde, red or grey)");
        }
        replaceAll(svg, kHairShade, shade(hc->colour, 0.75));
        replaceAll(svg, kHair, hc->colour);
        auto j = std::find_if(kJobs.begin(), kJobs.end(), [&](const Job& x) { return job == x.name; });
        if (j == kJobs.end()) {
            throw MediaError("Unknown job - " + job);
        }
        replaceAll(svg, kShirtShade, shade(j->shirt, 0.85));
        replaceAll(svg, kShirt, j->shirt);
        replaceAll(svg, kTrousers, j->trousers);
        figure->hair = style;
        figure->job = job;
    }
    GError* error = nullptr;
    figure->handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (figure->handle == nullptr) {
        // The message belongs to the error, so it is copied before the error is cleared.
        std::string why = error != nullptr ? error->message : "unreadable";
        g_clear_error(&error);
        throw MediaError("Cast source unreadable - " + pose.cast + ": " + why);
    }
    std::smatch m;
    // Gives the value of an attribute inside one tag, or an empty text, which numbers() turns into
    // an empty list. Values must stand in double quotes.
    auto attr = [](const std::string& tag, const char* name) {
        std::smatch a;
        std::regex re(std::string(name) + "=\"([^\"]*)\"");
        return std::regex_search(tag, a, re) ? a[1].str() : std::string();
    };
    std::regex rootRe("<svg[^>]*>");
    if (std::regex_search(svg, m, rootRe)) {
        std::string tag = m[0];
        auto top = numbers(attr(tag, "data-top")), ground = numbers(attr(tag, "data-ground"));
        // Of the four viewBox numbers only the width is used; the lower edge comes from the ground
        // line instead.
        auto box = numbers(attr(tag, "viewBox"));
        figure->top = top.empty() ? 0 : top[0];
        figure->ground = ground.empty() ? 240 : ground[0];
        figure->width = box.size() == 4 ? box[2] : 200;
    }
    // Finds the opening tag of each group whose id consists of lower-case letters and underscores.
    // A group with a digit, a capital or a hyphen in its id is not registered, so drawPart() will
    // not draw it.
    std::regex groupRe("<g\\s[^>]*id=\"([a-z_]+)\"[^>]*>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), groupRe); it != std::sregex_iterator(); ++it) {
        std::string tag = (*it)[0], id = (*it)[1];
        Part part{.id = id};
        auto pivot = numbers(attr(tag, "data-pivot"));
        if (pivot.size() == 2) {
            part.px = pivot[0];
            part.py = pivot[1];
        }
        // Centre x and y, width, the mouth's y and, as an optional fifth number, the mouth's x.
        // With four numbers the mouth sits straight below the middle of the face.
        if (auto f = numbers(attr(tag, "data-face")); f.size() >= 4) {
            figure->faceX = f[0];
            figure->faceY = f[1];
            figure->faceW = f[2];
            figure->mouthY = f[3];
            figure->mouthX = f.size() > 4 ? f[4] : f[0];
        }
        if (auto h = numbers(attr(tag, "data-hat")); h.size() == 3) {
            figure->hatX = h[0];
            figure->hatY = h[1];
            figure->hatW = h[2];
        }
        // Any group may carry this, and the last one found wins. drawCast() uses the point inside
        // the right arm's transform, so it has to be given for the arm at rest.
        if (auto h = numbers(attr(tag, "data-hand")); h.size() == 2) {
            figure->handX = h[0];
            figure->handY = h[1];
        }
        if (auto b = numbers(attr(tag, "data-shirt")); b.size() == 4) {
            figure->chest = Box{b[0], b[1], b[2], b[3]};
        }
        // Filed under the group's id, which is how drawCast() looks it up while it draws that
        // limb.
        if (auto b = numbers(attr(tag, "data-sleeve")); b.size() == 4) {
            figure->sleeves[id] = Box{b[0], b[1], b[2], b[3]};
        }
        figure->parts[id] = part;
    }
    // drawCast() fetches these two without checking, while the other parts are optional.
    for (const char* needed : {"body", "head"}) {
        if (!figure->has(needed)) {
            throw MediaError(std::string("Cast source lacks its ") + needed + " - " + pose.cast);
        }
    }
    // Without boxes of its own, a top covers the body's drawing and the upper part of each arm.
    auto inked = [&](const std::string& id) -> std::optional<Box> {
        // This has to match the viewport in drawPart(); with another one the measured boxes would
        // not lie where the parts are drawn.
        RsvgRectangle viewport{0, 0, figure->width, figure->ground + 8}, ink{}, logical{};
        std::string ref = "#" + id;
        GError* error = nullptr;
        if (!figure->has(id) ||
            !rsvg_handle_get_geometry_for_layer(figure->handle, ref.c_str(), &viewport, &ink, &logical, &error)) {
            g_clear_error(&error);
            return std::nullopt;
        }
        return Box{logical.x, logical.y, logical.width, logical.height};  // the shapes, without their strokes
    };
    if (!figure->chest) {
        // Can still come out empty when the body can't be measured. drawCast() complains about
        // that only when a top is asked for.
        figure->chest = inked("body");
    }
    for (const char* arm : {"arm_l", "arm_r"}) {
        if (!figure->sleeves.contains(arm)) {
            if (auto box = inked(arm)) {
                // An arm drawn 60 high gets a sleeve box 33 high, starting at the arm's upper
                // edge.
                box->h *= kSleeveShare;
                figure->sleeves[arm] = *box;
            }
        }
    }
    return figure;
}

// Returns the figure for this look, loading it on first use. A load that throws stores nothing, so
// the next call tries again. Entries live as long as their thread, and a source edited meanwhile
// is not read anew.
Figure& figureFor(const CastPose& pose, const RenderOptions& options)
{
    // Handles are not shared between threads; each keeps its own.
    thread_local std::map<std::string, std::unique_ptr<Figure>> figures;
    // Everything that changes the SVG text or where it comes from belongs in the key. Face, motion
    // and time are left out because they act only while drawing; a new option used by loadFigure()
    // would have to be added.
    std::string key = options.dataDir.string() + "|" + pose.cast + "|" + pose.tint + "|" + pose.look;
    auto it = figures.find(key);
    if (it == figures.end()) {
        it = figures.emplace(key, loadFigure(pose, options)).first;
    }
    return *it->second;
}

// Quietly skips a group the figure lacks, which lets drawCast() ask for hats, outfits and hair by
// name without knowing the figure. A part that fails to render is left out in the same way.
void drawPart(cairo_t* cr, const Figure& f, const std::string& id)
{
    if (!f.has(id)) {
        return;
    }
    RsvgRectangle viewport{0, 0, f.width, f.ground + 8};
    std::string ref = "#" + id;
    GError* error = nullptr;
    // The viewport is the document's own box, so parts land at their SVG coordinates.
    if (!rsvg_handle_render_layer(f.handle, cr, ref.c_str(), &viewport, &error)) {
        g_clear_error(&error);
    }
}

// Cairo applies the transform set last first, so a point is moved until the joint is at the
// origin, turned, and moved back: the joint itself stays where it was. With y pointing down,
// positive degrees turn clockwise, or the other way in a mirrored figure.
void rotateAbout(cairo_t* cr, double x, double y, double degrees)
{
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * kDeg);
    cairo_translate(cr, -x, -y);
}

// An extra picture (a hat, a held thing) drawn `width` wide with its bottom centre (or its centre) at (x, y).
// It is drawn upright into a picture of its own at the size it shows, then placed with the figure's transform:
// librsvg is never handed a turned context.
void drawProp(cairo_t* cr, const std::string& svg, double x, double y, double width, bool centred,
              const RenderOptions& options)
{
    // One prop file with the pictures made from it so far, keyed by pixel size such as "35x18". It
    // owns them all through raw pointers, so copying is ruled out.
    struct Loaded {
        RsvgHandle* handle = nullptr;
        std::map<std::string, cairo_surface_t*> pictures;
        Loaded() = default;
        Loaded(const Loaded&) = delete;
        Loaded& operator=(const Loaded&) = delete;
        ~Loaded()
        {
            for (auto& [size, picture] : pictures) {
                cairo_surface_destroy(picture);
            }
            if (handle != nullptr) {
                g_object_unref(handle);
            }
        }
    };
    thread_local std::map<std::string, Loaded> props;
    // A relative name is looked up in the data folder, an absolute one is taken as it is.
    std::filesystem::path file =
        std::filesystem::path(svg).is_absolute() ? std::filesystem::path(svg) : options.dataDir / svg;
    auto it = props.find(file.string());
    if (it == props.end()) {
        GError* error = nullptr;
        RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &error);
        if (h == nullptr) {
            g_clear_error(&error);
            throw MediaError("Picture missing - " + file.string());
        }
        // The entry is made only after the file has loaded, so a failure leaves no empty entry
        // behind. It is built in place because it can't be copied.
        it = props.try_emplace(file.string()).first;
        it->second.handle = h;
    }
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(it->second.handle, &w, &h) || w <= 0 || h <= 0) {
        // Only the proportion of the two matters from here on, so a drawing without a usable size
        // of its own is treated as square.
        w = h = 100;
    }
    double height = width * h / w;
    // Sends a horizontal line of the prop's width through the current transform and measures its
    // length in device pixels, which stays right however the arm or head is turned or mirrored. A
    // width of 70 at scale 0.5 gives 35 pixels; a drawing half as high as wide then becomes 35 x
    // 18, since 17.5 is rounded up.
    double dx = width, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    double pixels = std::max(1.0, std::ceil(std::hypot(dx, dy)));  // the width it shows at
    int pw = static_cast<int>(pixels), ph = static_cast<int>(std::max(1.0, std::ceil(pixels * h / w)));
    std::string key = std::to_string(pw) + "x" + std::to_string(ph);
    // A reference into the map: a size not seen before starts as null, and assigning to it below
    // also stores the picture for later frames.
    cairo_surface_t*& picture = it->second.pictures[key];
    if (picture == nullptr) {
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_t* pcr = cairo_create(picture);
        RsvgRectangle box{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
        GError* error = nullptr;
        rsvg_handle_render_document(it->second.handle, pcr, &box, &error);
        g_clear_error(&error);
        cairo_destroy(pcr);
    }
    cairo_save(cr);
    // (x, y) is the middle of a centred prop; otherwise it is the middle of the lower edge, so
    // that a hat rests on its point.
    cairo_translate(cr, x - width / 2, centred ? y - height / 2 : y - height);
    // Turns picture pixels back into drawing units. Dividing by the rounded sizes makes the prop
    // exactly `width` wide in spite of the rounding.
    cairo_scale(cr, width / pw, height / ph);
    cairo_set_source_surface(cr, picture, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A top (a shirt, a jacket, a cape) is one SVG of 200 x 100 in three cells side by side, so that the
// whole drawing shows it laid flat: the left sleeve (group `sleeve_l`, x 0 to 50), the torso
// (`torso`, x 50 to 150) and the right sleeve (`sleeve_r`, x 150 to 200). Each cell is stretched over
// the figure's box for it, the torso in the body's frame and each sleeve in its arm's, so the top
// leans, breathes and swings with the pose on every figure.
struct Top {
    RsvgHandle* handle = nullptr;
    // Whether the drawing has the sleeve groups. They are optional, so a cape can consist of a
    // torso alone.
    bool sleeveL = false, sleeveR = false;
    Top() = default;
    Top(const Top&) = delete;
    Top& operator=(const Top&) = delete;
    ~Top()
    {
        if (handle != nullptr) {
            g_object_unref(handle);
        }
    }
};

// A column of the top's drawing, which uses the full height of 100.
struct Cell {
    const char* group;
    double x, width;
};
constexpr Cell kSleeveL{"sleeve_l", 0, 50}, kTorso{"torso", 50, 100}, kSleeveR{"sleeve_r", 150, 50};
constexpr double kTopWidth = 200, kTopHeight = 100;

// Loads a top once per thread and file. The reference stays good while further tops are added,
// because a std::map doesn't move its elements; drawCast() relies on that when it keeps the
// address.
const Top& topFor(const std::string& svg, const RenderOptions& options)
{
    thread_local std::map<std::string, Top> tops;
    std::filesystem::path file =
        std::filesystem::path(svg).is_absolute() ? std::filesystem::path(svg) : options.dataDir / svg;
    auto it = tops.find(file.string());
    if (it != tops.end()) {
        return it->second;
    }
    std::string text = readText(file);
    // Looks for the id as plain text with double quotes, so single quotes in a source would make a
    // group count as absent.
    auto has = [&](const char* id) { return text.find(std::string("id=\"") + id + "\"") != std::string::npos; };
    if (!has("torso")) {
        throw MediaError("A top needs its group torso - " + file.string());
    }
    GError* error = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    if (h == nullptr) {
        std::string why = error != nullptr ? error->message : "unreadable";
        g_clear_error(&error);
        throw MediaError("Top unreadable - " + file.string() + ": " + why);
    }
    Top& top = tops[file.string()];
    top.handle = h;
    top.sleeveL = has("sleeve_l");
    top.sleeveR = has("sleeve_r");
    return top;
}

// Read the transforms from the last to the first: the cell's left edge goes to 0, the cell is
// scaled to the box, and the result moves to the box's corner. With the torso cell and a box at
// (60, 90) of 80 x 70, the corner (150, 100) becomes (100, 100), then (80, 70), then (140, 160),
// the box's lower right. Width and height scale separately, so a top is stretched rather than
// fitted.
void drawTopCell(cairo_t* cr, const Top& top, const Cell& cell, const Box& box)
{
    cairo_save(cr);
    cairo_translate(cr, box.x, box.y);
    cairo_scale(cr, box.w / cell.width, box.h / kTopHeight);
    cairo_translate(cr, -cell.x, 0);
    RsvgRectangle viewport{0, 0, kTopWidth, kTopHeight};
    std::string ref = std::string("#") + cell.group;
    GError* error = nullptr;
    if (!rsvg_handle_render_layer(top.handle, cr, ref.c_str(), &viewport, &error)) {
        g_clear_error(&error);
    }
    cairo_restore(cr);
}

/// Whether a worn thing asks to sit over the eyes (a mask, glasses: `data-fit="eyes"` on its root)
/// rather than on top of the head.
bool wornOnEyes(const std::string& svg, const RenderOptions& options)
{
    thread_local std::map<std::string, bool> seen;
    std::filesystem::path file =
        std::filesystem::path(svg).is_absolute() ? std::filesystem::path(svg) : options.dataDir / svg;
    auto it = seen.find(file.string());
    if (it == seen.end()) {
        std::string text = readText(file);
        std::smatch root;
        // Just the root tag is examined, so the same text deeper in the drawing has no effect. The
        // answer is remembered per file to spare reading it for each frame.
        bool eyes = std::regex_search(text, root, std::regex("<svg[^>]*>")) &&
                    root[0].str().find("data-fit=\"eyes\"") != std::string::npos;
        it = seen.emplace(file.string(), eyes).first;
    }
    return it->second;
}

// -------------------------------------------------------------------------------------------------- the faces

enum class Eyes { Round, Happy, Half, Wide, Sparkle, Down, Soft, Aside };
enum class Brows { None, Raised, Angry, Worried, Low, Determined };
enum class Mouth { Smile, Open, Frown, Small, Flat, Wavy, Little, Pout, Grin };

// One row of the table below: a face is a mix of eye, brow and mouth shapes plus cheeks and drops.
// A new mood made of existing shapes needs only a row there; a new shape needs its case in the
// drawing functions as well.
struct Face {
    const char* name;
    Eyes eyes;
    Brows brows;
    Mouth mouth;
    double blush;  // 0..1; above 1 the cheeks flush, wider and redder
    bool tear;
    bool sweat;
    int revision = 0;  // raised when the face is drawn otherwise: see faceRevision()
};

constexpr std::array kFaces{
    Face{"happy", Eyes::Round, Brows::None, Mouth::Smile, 0.45, false, false},
    Face{"sad", Eyes::Down, Brows::Worried, Mouth::Frown, 0, true, false},
    Face{"angry", Eyes::Round, Brows::Angry, Mouth::Pout, 0.2, false, false},
    Face{"scared", Eyes::Wide, Brows::Worried, Mouth::Small, 0, false, true},
    Face{"shy", Eyes::Aside, Brows::Raised, Mouth::Little, 1.0, false, false, 1},
    Face{"brave", Eyes::Round, Brows::Determined, Mouth::Grin, 0.2, false, false},
    Face{"proud", Eyes::Happy, Brows::Raised, Mouth::Grin, 0.35, false, false},
    Face{"excited", Eyes::Sparkle, Brows::Raised, Mouth::Open, 0.45, false, false},
    Face{"delighted", Eyes::Happy, Brows::Raised, Mouth::Open, 0.7, false, false},
    Face{"embarrassed", Eyes::Down, Brows::Worried, Mouth::Wavy, 1.8, false, true, 1},
    Face{"grouchy", Eyes::Half, Brows::Low, Mouth::Pout, 0, false, false},
    Face{"kind", Eyes::Soft, Brows::None, Mouth::Smile, 0.6, false, false},
    Face{"lonely", Eyes::Down, Brows::Worried, Mouth::Little, 0, false, false},
    Face{"worried", Eyes::Round, Brows::Worried, Mouth::Wavy, 0, false, true},
};

// Throws for an unknown name, unlike faceRevision(), which answers 0.
const Face& findFace(const std::string& name)
{
    for (const Face& f : kFaces) {
        if (name == f.name) {
            return f;
        }
    }
    throw MediaError("Unknown face - " + name);
}

// Sets the dark line colour and nothing else. Call it again after drawing in another colour, since
// stroke() uses whatever source is current.
void ink(cairo_t* cr)
{
    cairo_set_source_rgb(cr, 0.17, 0.13, 0.2);
}

// Strokes the current path with round ends and uses it up, so the next shape starts from an empty
// path.
void stroke(cairo_t* cr, double width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Draws one eye around (x, y). `s` is the face's width, to which all sizes are proportional: a
// face 70 wide has an eye radius of 6.65. `closed` runs from 0, open, to 1, shut, and `left` is
// the side of the picture.
void drawEye(cairo_t* cr, const Face& face, double x, double y, double s, double closed, bool left)
{
    double r = 0.095 * s;
    // Past the halfway point a blink is a single downward curve. Happy eyes are drawn as an arch
    // already and keep it through the blink.
    if (closed > 0.5 && face.eyes != Eyes::Happy) {
        ink(cr);
        cairo_move_to(cr, x - r, y);
        cairo_curve_to(cr, x - r * 0.5, y + r * 0.7, x + r * 0.5, y + r * 0.7, x + r, y);
        stroke(cr, 0.03 * s);
        return;
    }
    switch (face.eyes) {
        case Eyes::Happy:
            ink(cr);
            cairo_move_to(cr, x - r, y + r * 0.35);
            cairo_curve_to(cr, x - r * 0.5, y - r * 0.9, x + r * 0.5, y - r * 0.9, x + r, y + r * 0.35);
            stroke(cr, 0.032 * s);
            return;
        case Eyes::Soft:
            ink(cr);
            cairo_move_to(cr, x - r, y);
            cairo_curve_to(cr, x - r * 0.5, y - r * 0.55, x + r * 0.5, y - r * 0.55, x + r, y);
            stroke(cr, 0.03 * s);
            // With y pointing down, the angles from 0 to pi cover the lower half: a half disc
            // hanging under the lid.
            cairo_arc(cr, x, y + r * 0.05, r * 0.55, 0, kPi);
            cairo_fill(cr);
            return;
        default:
            break;
    }
    double rr = face.eyes == Eyes::Wide ? r * 1.15 : r;
    double dx = 0;
    // Wide eyes stare out of their whites; a shy glance looks down and away, its pupil low in a
    // corner of the white.
    if (face.eyes == Eyes::Wide || face.eyes == Eyes::Aside) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_arc(cr, x, y, rr * (face.eyes == Eyes::Wide ? 1.35 : 1.2), 0, 2 * kPi);
        cairo_fill_preserve(cr);
        ink(cr);
        cairo_set_line_width(cr, 0.02 * s);
        cairo_stroke(cr);
        // Taken from the radius before it shrinks to 0.7, and with the same sign for both eyes, so
        // that they glance in one direction instead of crossing.
        dx = face.eyes == Eyes::Aside ? rr * 0.45 : 0;
        rr *= 0.7;
    }
    double dy = face.eyes == Eyes::Down ? r * 0.3 : face.eyes == Eyes::Aside ? r * 0.4 : 0;
    x += dx;
    ink(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y + dy);
    // A blink flattens the pupil from 1.12 of its width when open to 1.12 x 0.55 = 0.616 at half
    // closed, after which the curve above takes over. The factor 0.9 keeps the scale above zero,
    // which Cairo can't work with.
    cairo_scale(cr, 1, 1.12 * (1 - closed * 0.9));
    cairo_arc(cr, 0, 0, rr, 0, 2 * kPi);
    // The path keeps its shape when the scale is undone; restoring before the fill leaves the
    // position and scale of what follows untouched.
    cairo_restore(cr);
    cairo_fill(cr);
    // The highlights don't shrink with the pupil, so they are dropped before the eye gets too
    // narrow to hold them.
    if (closed < 0.4) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        // Relative to the pupil's middle the main highlight sits at -0.18 of its radius in the
        // left eye and +0.42 in the right.
        double hx = x + (left ? -0.3 : 0.3) * rr + 0.12 * rr, hy = y + dy - 0.38 * rr;
        cairo_arc(cr, hx, hy, rr * 0.34, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_arc(cr, x - 0.3 * rr, y + dy + 0.35 * rr, rr * 0.14, 0, 2 * kPi);
        cairo_fill(cr);
        if (face.eyes == Eyes::Sparkle) {
            cairo_arc(cr, x + 0.35 * rr, y + dy + 0.3 * rr, rr * 0.2, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
    if (face.eyes == Eyes::Half) {
        // A heavy lid over the top half of the eye.
        ink(cr);
        cairo_move_to(cr, x - rr * 1.25, y - rr * 0.05);
        cairo_line_to(cr, x + rr * 1.25, y - rr * 0.05);
        stroke(cr, 0.032 * s);
    }
}

void drawBrow(cairo_t* cr, const Face& face, double x, double y, double s, bool left)
{
    if (face.brows == Brows::None) {
        return;
    }
    // `lift` moves the whole brow, `inner` and `outer` its two ends; negative is up. An angry brow
    // on a face 70 wide ends 4.9 above the eye's centre at the inner end and 11.2 at the outer
    // one, so it slopes down towards the nose.
    double w = 0.09 * s, inner = 0, outer = 0, lift = -0.15 * s;
    switch (face.brows) {
        case Brows::Raised:
            lift = -0.19 * s;
            break;
        case Brows::Angry:
            inner = 0.06 * s, outer = -0.03 * s, lift = -0.13 * s;
            break;
        case Brows::Worried:
            inner = -0.05 * s, outer = 0.02 * s, lift = -0.16 * s;
            break;
        case Brows::Low:
            lift = -0.11 * s;
            break;
        case Brows::Determined:
            inner = 0.035 * s, outer = -0.01 * s, lift = -0.15 * s;
            break;
        case Brows::None:
            break;
    }
    double dir = left ? 1 : -1;  // towards the middle of the face
    ink(cr);
    cairo_move_to(cr, x - dir * w, y + lift + outer);
    cairo_line_to(cr, x + dir * w, y + lift + inner);
    stroke(cr, 0.042 * s);
}

// Draws the open, speaking mouth when `open` exceeds 0.05 or the face has its mouth open by
// nature, and the face's own line otherwise. The small threshold keeps a nearly shut mouth from
// flickering into a thin slit.
void drawMouth(cairo_t* cr, const Face& face, double x, double y, double s, double open)
{
    double w = 0.16 * s;  // big enough to read across a room
    if (open > 0.05 || face.mouth == Mouth::Open) {
        // A face that is open-mouthed by nature never closes below 0.75, whatever the motion says.
        double o = std::max(open, face.mouth == Mouth::Open ? 0.75 : 0.0);
        // Cheerful faces speak with a wide D shape and the others with a narrower ellipse, so the
        // mood still shows while the mouth moves.
        bool glad = face.mouth == Mouth::Open || face.mouth == Mouth::Smile || face.mouth == Mouth::Grin;
        double h = (0.04 + 0.11 * o) * s, ww = w * (glad ? 1.1 : 0.8);
        cairo_new_path(cr);
        if (glad) {
            // A D-shaped open smile.
            cairo_move_to(cr, x - ww, y - h * 0.2);
            cairo_curve_to(cr, x - ww * 0.3, y - h * 0.35, x + ww * 0.3, y - h * 0.35, x + ww, y - h * 0.2);
            cairo_curve_to(cr, x + ww * 0.9, y + h, x - ww * 0.9, y + h, x - ww, y - h * 0.2);
        } else {
            cairo_save(cr);
            cairo_translate(cr, x, y + h * 0.2);
            cairo_scale(cr, ww, h * 0.6);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
        }
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 0.55, 0.17, 0.24);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        // The clip confines the pink circle, whose centre lies near the mouth's lower edge, to the
        // mouth's shape. The surrounding save and restore take the clip away again.
        cairo_clip_preserve(cr);
        cairo_set_source_rgb(cr, 1, 0.55, 0.62);
        cairo_new_path(cr);
        cairo_arc(cr, x, y + h * 0.95, ww * 0.62, 0, 2 * kPi);
        cairo_fill(cr);
        cairo_restore(cr);
        ink(cr);
        stroke(cr, 0.028 * s);
        return;
    }
    ink(cr);
    // The cases only lay down a path; the one stroke after the switch draws it in ink.
    switch (face.mouth) {
        case Mouth::Smile:
            cairo_move_to(cr, x - w, y - 0.02 * s);
            cairo_curve_to(cr, x - w * 0.4, y + 0.075 * s, x + w * 0.4, y + 0.075 * s, x + w, y - 0.02 * s);
            break;
        case Mouth::Grin:
            cairo_move_to(cr, x - w * 1.15, y - 0.035 * s);
            cairo_curve_to(cr, x - w * 0.4, y + 0.09 * s, x + w * 0.4, y + 0.09 * s, x + w * 1.15, y - 0.035 * s);
            break;
        case Mouth::Little:
            cairo_move_to(cr, x - w * 0.45, y);
            cairo_curve_to(cr, x - w * 0.2, y + 0.03 * s, x + w * 0.2, y + 0.03 * s, x + w * 0.45, y);
            break;
        case Mouth::Frown:
            cairo_move_to(cr, x - w * 0.8, y + 0.04 * s);
            cairo_curve_to(cr, x - w * 0.3, y - 0.035 * s, x + w * 0.3, y - 0.035 * s, x + w * 0.8, y + 0.04 * s);
            break;
        case Mouth::Pout:
            cairo_move_to(cr, x - w * 0.6, y + 0.025 * s);
            cairo_curve_to(cr, x - w * 0.2, y - 0.015 * s, x + w * 0.2, y - 0.015 * s, x + w * 0.6, y + 0.025 * s);
            break;
        case Mouth::Flat:
            cairo_move_to(cr, x - w * 0.6, y);
            cairo_line_to(cr, x + w * 0.6, y);
            break;
        case Mouth::Wavy:
            cairo_move_to(cr, x - w * 0.8, y + 0.01 * s);
            cairo_curve_to(cr, x - w * 0.5, y - 0.03 * s, x - w * 0.2, y - 0.03 * s, x, y + 0.005 * s);
            cairo_curve_to(cr, x + w * 0.2, y + 0.035 * s, x + w * 0.5, y + 0.035 * s, x + w * 0.8, y - 0.01 * s);
            break;
        case Mouth::Small:
            cairo_save(cr);
            cairo_translate(cr, x, y + 0.01 * s);
            cairo_scale(cr, 0.045 * s, 0.055 * s);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_set_source_rgb(cr, 0.55, 0.17, 0.24);
            cairo_fill_preserve(cr);
            // The fill changed the colour, so ink is set again for the outline; the path was
            // preserved for that.
            ink(cr);
            break;
        // Dealt with by the open-mouth branch above; named here so that the switch covers each
        // value.
        case Mouth::Open:
            break;
    }
    stroke(cr, 0.038 * s);
}

// Draws the face into the head's frame. The cheeks come first so that eyes and mouth lie over
// them, and the tear and sweat drops come last. The mouth has a place of its own, since a figure
// may set it apart from the middle of the face.
void drawFace(cairo_t* cr, const Figure& f, const Face& face, const Pose& pose)
{
    double s = f.faceW, x = f.faceX, y = f.faceY;
    double eyeDx = 0.22 * s;
    if (face.blush > 0) {
        // A flush (above 1) is redder and spreads over the cheeks, so that it reads on any colour.
        const double flush = std::max(1.0, face.blush);
        if (face.blush > 1) {
            cairo_set_source_rgba(cr, 0.95, 0.2, 0.25, std::min(0.8, 0.18 + 0.32 * face.blush));
        } else {
            cairo_set_source_rgba(cr, 1, 0.42, 0.5, 0.18 + 0.32 * face.blush);
        }
        for (double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, x + side * (eyeDx + 0.07 * s), y + 0.13 * s);
            cairo_scale(cr, 0.085 * s * flush, 0.05 * s * flush);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            cairo_fill(cr);
        }
    }
    double closed = pose.eyesClosed;
    drawEye(cr, face, x - eyeDx, y, s, closed, true);
    drawEye(cr, face, x + eyeDx, y, s, closed, false);
    drawBrow(cr, face, x - eyeDx, y, s, true);
    drawBrow(cr, face, x + eyeDx, y, s, false);
    drawMouth(cr, face, f.mouthX, f.mouthY, s, pose.mouth);
    if (face.tear) {
        double tx = x - eyeDx - 0.02 * s, ty = y + 0.12 * s;
        cairo_move_to(cr, tx, ty - 0.05 * s);
        cairo_curve_to(cr, tx + 0.04 * s, ty + 0.02 * s, tx + 0.03 * s, ty + 0.06 * s, tx, ty + 0.06 * s);
        cairo_curve_to(cr, tx - 0.03 * s, ty + 0.06 * s, tx - 0.04 * s, ty + 0.02 * s, tx, ty - 0.05 * s);
        cairo_set_source_rgb(cr, 0.45, 0.75, 1);
        cairo_fill(cr);
    }
    if (face.sweat) {
        double tx = x + eyeDx + 0.2 * s, ty = y - 0.16 * s;
        cairo_move_to(cr, tx, ty - 0.06 * s);
        cairo_curve_to(cr, tx + 0.045 * s, ty + 0.02 * s, tx + 0.035 * s, ty + 0.06 * s, tx, ty + 0.06 * s);
        cairo_curve_to(cr, tx - 0.035 * s, ty + 0.06 * s, tx - 0.045 * s, ty + 0.02 * s, tx, ty - 0.06 * s);
        cairo_set_source_rgb(cr, 0.6, 0.85, 1);
        cairo_fill_preserve(cr);
        cairo_set_source_rgb(cr, 0.35, 0.6, 0.85);
        cairo_set_line_width(cr, 0.015 * s);
        cairo_stroke(cr);
    }
}

void drawZ(cairo_t* cr, double x, double y, double size, double alpha)
{
    cairo_set_source_rgba(cr, 0.35, 0.45, 0.85, alpha);
    cairo_move_to(cr, x - size / 2, y - size / 2);
    cairo_line_to(cr, x + size / 2, y - size / 2);
    cairo_line_to(cr, x - size / 2, y + size / 2);
    cairo_line_to(cr, x + size / 2, y + size / 2);
    stroke(cr, size * 0.22);
}

}  // namespace

std::vector<std::string> castNames()
{
    return {kCast.begin(), kCast.end()};
}

std::vector<std::string> faces()
{
    std::vector<std::string> names;
    names.reserve(std::size(kFaces));
    for (const Face& f : kFaces) {
        names.emplace_back(f.name);
    }
    return names;
}

// An unknown face gives 0, the same as one that was never raised, so this can't serve to test
// whether a face exists.
int faceRevision(const std::string& face)
{
    for (const Face& f : kFaces) {
        if (face == f.name) {
            return f.revision;
        }
    }
    return 0;
}

// Draws the figure standing on (x, y), the point on the ground below its middle, with `height`
// measured from the drawing's top line to its ground line; a hat or a raised arm may reach beyond.
// Frames are nested: the whole figure, then the body, then the head or an arm, so that each part
// follows the one it hangs on.
void drawCast(cairo_t* cr, const CastPose& cast, double height, double x, double y, const RenderOptions& options)
{
    const Face& face = findFace(cast.face);
    Pose p = motionPose(cast.motion, cast.time);
    // A negative mouth leaves the opening to the motion; a value from 0 up replaces it and is
    // limited to 1.
    if (cast.mouth >= 0) {
        p.mouth = std::clamp(cast.mouth, 0.0, 1.0);
    }
    Figure& f = figureFor(cast, options);
    const Top* top = nullptr;
    if (!cast.top.empty()) {
        top = &topFor(cast.top, options);
        if (!f.chest) {
            throw MediaError("No place for a top on " + cast.cast);
        }
    }
    // A drawing from 0 to 240 shown 120 high gets the scale 0.5.
    double scale = height / (f.ground - f.top), cx = f.width / 2;

    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, cast.mirrored ? -scale : scale, scale);
    // Brings the bottom centre of the drawing to (x, y). The motion's offset is in drawing units
    // and so grows with the figure, and it is mirrored along with it.
    cairo_translate(cr, -cx + p.rootX, -f.ground + p.rootY);

    const Part& body = f.parts.at("body");
    // Turns everything, legs included, about the body's joint, whereas the tilt below spares the
    // legs.
    rotateAbout(cr, body.px, body.py, p.pitch);
    // Squashes towards the ground and leans about the body's joint. At a squash of 0.9 a point 100
    // above the ground comes down to 90 while the ground stays put. Each part that rides on the
    // body calls this inside its own save, so the effect isn't applied twice.
    auto bodyFrame = [&] {
        cairo_translate(cr, cx, f.ground);
        cairo_scale(cr, 1, p.squash);
        cairo_translate(cr, -cx, -f.ground);
        rotateAbout(cr, body.px, body.py, p.tilt);
    };
    auto limb = [&](const std::string& id, double angle, double lift, bool withBody) {
        if (!f.has(id)) {
            return;
        }
        cairo_save(cr);
        if (withBody) {
            bodyFrame();
        }
        const Part& part = f.parts.at(id);
        // As p.side goes from 0 to 1 the joint slides to the figure's middle line: with the middle
        // at 100, a joint at 60 moves by 40 at full strength. A positive lift raises the limb,
        // since y points down.
        cairo_translate(cr, (cx - part.px) * p.side, -lift);
        rotateAbout(cr, part.px, part.py, angle);
        drawPart(cr, f, id);
        // Drawn while the arm's transform still applies, so the sleeve swings with the arm.
        // Without a sleeve group in the top the arm stays bare.
        if (auto sleeve = f.sleeves.find(id); top != nullptr && sleeve != f.sleeves.end()) {
            if (id == "arm_l" && top->sleeveL) {
                drawTopCell(cr, *top, kSleeveL, sleeve->second);
            } else if (id == "arm_r" && top->sleeveR) {
                drawTopCell(cr, *top, kSleeveR, sleeve->second);
            }
        }
        // Comes after the arm and sleeve and so lies over them. On a face 70 wide a held thing of
        // size 1 is 52.5 wide.
        if (id == "arm_r" && !cast.held.empty()) {
            drawProp(cr, cast.held, f.handX, f.handY, f.faceW * 0.75 * cast.heldSize, true, options);
        }
        cairo_restore(cr);
    };

    // Back to front: tail, legs, body and clothes, head with its face and hat, then the arms.
    limb("tail", p.tail, 0, true);
    limb("leg_l", p.legL, p.liftL, false);
    // Right limbs take the opposite sign, so equal angles in a pose spread both sides evenly.
    limb("leg_r", -p.legR, p.liftR, false);
    cairo_save(cr);
    bodyFrame();
    drawPart(cr, f, "body");
    drawPart(cr, f, "outfit_" + f.job);
    if (top != nullptr) {
        drawTopCell(cr, *top, kTorso, *f.chest);
    }
    // Nested inside the body's frame, so the head leans and squashes with the body before its own
    // nod and tilt are added.
    cairo_save(cr);
    cairo_translate(cr, 0, p.headY);
    const Part& head = f.parts.at("head");
    rotateAbout(cr, head.px, head.py, p.headTilt);
    // Back hair lies behind the head, while the fringe goes over the face and hats over the hair;
    // changing this order changes what covers what.
    drawPart(cr, f, "hair_back_" + f.hair);
    drawPart(cr, f, "head");
    drawFace(cr, f, face, p);
    drawPart(cr, f, "hair_" + f.hair);
    drawPart(cr, f, "hat_" + f.job);
    if (!cast.hat.empty()) {
        if (wornOnEyes(cast.hat, options)) {
            drawProp(cr, cast.hat, f.faceX, f.faceY, f.faceW * kEyesWidth, true, options);
        } else {
            drawProp(cr, cast.hat, f.hatX, f.hatY, f.hatW, false, options);
        }
    }
    cairo_restore(cr);
    cairo_restore(cr);
    limb("arm_l", p.armL, 0, true);
    limb("arm_r", -p.armR, 0, true);

    if (p.sleeping) {
        // A cycle lasts 2.4 seconds, and the three letters are a third of it apart: at 0.6 s they
        // stand at 0.25, 0.58 and 0.92 of their way. Each rises, drifts outwards and grows as it
        // goes, and the sine fades it in and out, so its jump back to the start isn't seen.
        double phase = std::fmod(cast.time, 2.4) / 2.4;
        for (int k = 0; k < 3; ++k) {
            double u = std::fmod(phase + k / 3.0, 1.0);
            drawZ(cr, f.faceX + f.faceW * (0.55 + 0.35 * u), f.faceY - f.faceW * (0.45 + 0.7 * u),
                  f.faceW * (0.12 + 0.1 * u), std::sin(u * kPi));
        }
    }
    cairo_restore(cr);
}

// Draws one pose on a transparent picture of its own, somewhat larger than the figure. At height
// 100 the picture is 140 x 150 and the feet stand at (70, 138), 12 above the lower edge.
Image renderCast(const CastPose& pose, double height, const RenderOptions& options)
{
    if (height < 8) {
        throw MediaError("A cast picture needs a height of 8 pixels or more");
    }
    // Room for raised arms, jumps and a wide stance around the standing figure.
    int w = static_cast<int>(std::ceil(height * 1.4)), h = static_cast<int>(std::ceil(height * 1.5));
    double margin = std::ceil(height * 0.12);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    try {
        drawCast(cr, pose, height, w / 2.0, h - margin, options);
    } catch (...) {
        // drawCast() throws for unknown names and missing files, props among them, which it loads
        // in the middle of drawing. Both Cairo objects are released here before the error goes on
        // to the caller.
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        throw;
    }
    cairo_destroy(cr);
    // Cairo requires this before the pixels are read directly, so that pending drawing is in them.
    cairo_surface_flush(surface);
    // Rows are `stride` bytes apart, which is the step to use from row to row. The pixels stay in
    // Cairo's ARGB32 form: native byte order with the colours already multiplied by alpha.
    Image image{.width = w, .height = h, .stride = cairo_image_surface_get_stride(surface), .pixels = {}};
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // The data belongs to the surface, so it is copied out before the surface is destroyed.
    image.pixels.assign(data, data + static_cast<std::size_t>(image.stride) * static_cast<std::size_t>(h));
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace content::media
