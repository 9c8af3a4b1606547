/*
 * Keeps a registry of tunable values and shows them in a full-screen panel where they can be
 * changed by touch. Each declaration stores a field's address and a type tag; reading and writing
 * go through that tag, so a press changes the game's own variable at once. Opening the panel
 * builds one row per chosen field and records the row's touchable objects, which the touch handler
 * compares with the target of a press. A held button reschedules itself through a timer until a
 * release or the end of the panel cancels it. Every way of closing meets in one teardown, which
 * also returns the touches to the game.
 */
#include "units/shared/common/Properties.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "base/Error.h"
#include "render/Canvas.h"
#include "render/Container.h"
#include "render/Filter.h"
#include "render/Stage.h"
#include "render/TextField.h"
#include "render/Touch.h"
#include "velbric/core/Game.h"
#include "velbric/core/Viewport.h"

namespace units::shared::common {

namespace {

constexpr render::Color kInk = 0x599ED5;
constexpr render::Color kFaceRim = 0xC2E3F5;
constexpr render::Color kFaceInner = 0x00C0E5;
constexpr render::Color kRing = 0x00B6D9;
constexpr render::Color kBorder = 0xCCCCCC;
constexpr render::Color kRed = 0xFF0000;
constexpr float kPi = 3.14159265358979f;

render::TextFormat format(float size, render::Color color, bool bold, render::TextAlign align)
{
    render::TextFormat f;
    f.size = size;
    f.color = color;
    f.bold = bold;
    f.align = align;
    f.verticalAlign = render::TextVerticalAlign::Center;
    return f;
}

/// A text field sized to its text, taking no touches.
base::Ref<render::TextField> fitted(const std::string& text, const render::TextFormat& f)
{
    // The field starts far wider than a label needs, so that the text can be measured on one line,
    // and is then cut down to what was measured. Bounds starting at 2 with a width of 95.3 give
    // ceil(97.3) + 2 = 100.
    auto field = base::make<render::TextField>(2000, f.size * 2, text, f);
    field->setWordWrap(false);
    const auto bounds = field->textBounds();
    field->setBoxSize(std::ceil(bounds.x + bounds.width) + 2, std::ceil(bounds.y + bounds.height) + 2);
    field->setTouchable(false);
    return field;
}

base::Ref<render::Filter> shadow()
{
    return base::make<render::DropShadowFilter>(2, kPi / 2, 0x000000, 1, 2);
}

/// A number read from a bound's text; none for an empty or unreadable text.
std::optional<double> bound(const std::string& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    // Reading stops at the first character that is not part of a number, so "8px" gives 8. Only a
    // text with no number at its start leaves `end` at the beginning and counts as no bound.
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return std::nullopt;
    }
    return value;
}

/// A real's whole part wrapped into 32 bits, as whole-number fields store what they are given.
std::uint32_t wrap32(double value)
{
    // NaN and the infinities have no whole part to wrap, and casting them to an integer would be
    // undefined.
    if (!std::isfinite(value)) {
        return 0;
    }
    // The fraction goes first, then whole turns of 2^32: 5.9 gives 5 and 4294967297 gives 1. A
    // negative rest is lifted by one turn, so -1 becomes 4294967295, which an Int field reads back
    // as -1.
    double m = std::fmod(std::trunc(value), 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<std::uint32_t>(m);
}

}  // namespace

Properties::Properties() = default;

// Closes a panel that is still open. After a disposal this finds no root and leaves the game's
// touch state alone.
Properties::~Properties()
{
    dismiss();
}

void Properties::onDispose()
{
    // The listener is dropped, not called: disposal is not a close by the user, and what the
    // listener captured should not be kept any longer.
    _listener = nullptr;
    dismiss();
    base::Object::onDispose();
}

// Names are the key of a field, so a second declaration of one throws before anything is stored.
// An empty label falls back to the name.
void Properties::declare(Field field)
{
    if (find(field.name) != nullptr) {
        throw base::ArgumentError("Properties.tunable()", "Field declared twice", field.name);
    }
    if (field.info.label.empty()) {
        field.info.label = field.name;
    }
    // Growing the vector may move its elements. The pointers handed out by find() and sorted(),
    // and those kept in `_rowFields`, therefore hold only as long as nothing more is declared;
    // declare everything before the panel opens.
    _fields.push_back(std::move(field));
}

// Only the address is kept, so the variable must live as long as this object and must not move.
// The type tag has to match the pointer's real type, because read() and write() cast by it alone.
void Properties::tunable(std::string name, std::int32_t& field, Info info)
{
    declare({.name = std::move(name), .type = Type::Int, .typeName = "int", .info = std::move(info), .value = &field});
}

void Properties::tunable(std::string name, std::uint32_t& field, Info info)
{
    declare(
        {.name = std::move(name), .type = Type::UInt, .typeName = "uint", .info = std::move(info), .value = &field});
}

void Properties::tunable(std::string name, double& field, Info info)
{
    declare(
        {.name = std::move(name), .type = Type::Real, .typeName = "Number", .info = std::move(info), .value = &field});
}

void Properties::tunable(std::string name, bool& field, Info info)
{
    declare({.name = std::move(name),
             .type = Type::Boolean,
             .typeName = "Boolean",
             .info = std::move(info),
             .value = &field});
}

// There is no address to edit here. The function is called anew each time the text is wanted, so
// it gives the value of that moment.
void Properties::tunable(std::string name, std::string typeName, std::function<std::string()> text, Info info)
{
    declare({.name = std::move(name),
             .type = Type::Other,
             .typeName = std::move(typeName),
             .info = std::move(info),
             .value = nullptr,
             .text = std::move(text)});
}

const Properties::Field* Properties::find(std::string_view name) const
{
    for (const auto& f : _fields) {
        if (f.name == name) {
            return &f;
        }
    }
    return nullptr;
}

// The order is that of plain string comparison, in which capitals come before small letters. The
// pointers lead into `_fields` and are not copies.
std::vector<const Properties::Field*> Properties::sorted() const
{
    std::vector<const Field*> out;
    for (const auto& f : _fields) {
        out.push_back(&f);
    }
    std::stable_sort(out.begin(), out.end(), [](const Field* a, const Field* b) { return a->name < b->name; });
    return out;
}

// A double holds every 32-bit integer exactly, so one number type can carry all editable values
// without loss. Booleans read as 1 or 0, and a field of another type gives 0 without its null
// address being touched.
double Properties::read(const Field& field)
{
    switch (field.type) {
        case Type::Int:
            return *static_cast<std::int32_t*>(field.value);
        case Type::UInt:
            return *static_cast<std::uint32_t*>(field.value);
        case Type::Real:
            return *static_cast<double*>(field.value);
        case Type::Boolean:
            return *static_cast<bool*>(field.value) ? 1 : 0;
        case Type::Other:
            break;
    }
    return 0;
}

// Whole-number fields lose the fraction and wrap around instead of overflowing: 2147483648 written
// to an Int field gives -2147483648. No bounds are applied here; changeValue() has done that
// before it calls.
void Properties::write(const Field& field, double value)
{
    switch (field.type) {
        case Type::Int:
            *static_cast<std::int32_t*>(field.value) = static_cast<std::int32_t>(wrap32(value));
            break;
        case Type::UInt:
            *static_cast<std::uint32_t*>(field.value) = wrap32(value);
            break;
        case Type::Real:
            *static_cast<double*>(field.value) = value;
            break;
        case Type::Boolean:
            *static_cast<bool*>(field.value) = value != 0;
            break;
        case Type::Other:
            break;
    }
}

std::string Properties::valueText(const Field& field)
{
    if (field.type == Type::Int) {
        return std::to_string(*static_cast<std::int32_t*>(field.value));
    }
    return fmt::format("{:.3f}", read(field));
}

std::string Properties::plainText(const Field& field)
{
    switch (field.type) {
        case Type::Int:
            return std::to_string(*static_cast<std::int32_t*>(field.value));
        case Type::UInt:
            return std::to_string(*static_cast<std::uint32_t*>(field.value));
        case Type::Real:
            return fmt::format("{}", *static_cast<double*>(field.value));  // The shortest form that reads back.
        case Type::Boolean:
            return *static_cast<bool*>(field.value) ? "true" : "false";
        case Type::Other:
            return field.text ? field.text() : "";
    }
    return {};
}

// Two fields `_speed` = 2.5 and `_round` = 1 give "{_round: 1, _speed: 2.5}"; without fields the
// result is "{}".
std::string Properties::toString() const
{
    std::string out = "{";
    bool first = true;
    for (const Field* f : sorted()) {
        out += (first ? "" : ", ") + f->name + ": " + plainText(*f);
        first = false;
    }
    return out + "}";
}

// The circles are drawn around the origin, so a position given to the button is that of its
// centre. The inner face is 4 smaller than the rim: radius 20 leaves a face of 16, which is why
// the radius must be above 4.
base::Ref<render::DisplayObject> Properties::createBaseButton(unsigned radius)
{
    const auto r = static_cast<float>(radius);
    auto face = base::make<render::Canvas>();
    face->beginFill(kFaceRim);
    face->drawCircle(0, 0, r);
    face->endFill();
    face->beginRadialFill(0, 0, r - 4, {{.ratio = 0, .color = kFaceInner}, {.ratio = 1, .color = 0x000000}});
    face->drawCircle(0, 0, r - 4);
    face->endFill();
    face->setFilter(shadow());
    return face;
}

void Properties::show(std::optional<std::string> tag, std::function<void()> listener)
{
    auto* game = velbric::core::Game::instance();
    if (game == nullptr || game->gpuStage() == nullptr) {
        throw base::Error("Properties.show()", "No game on stage");
    }
    // A panel that is already open is closed in full first, so its own listener runs before the
    // new one is stored.
    if (showing()) {
        close();
    }
    _timeInterval = kRepeatStart;
    _timeMultiply = 1;
    _listener = std::move(listener);
    _root = base::make<render::Container>();
    _rows.clear();
    _rowFields.clear();
    _title = nullptr;

    if (tag && !tag->empty()) {
        std::string upper = *tag;
        // The character is taken as unsigned because toupper() is undefined for negative values
        // other than EOF.
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        auto title = fitted(upper, format(kLabelSize, kInk, true, render::TextAlign::Left));
        title->setPosition(512 - title->boxWidth() / 2, kTitleY);
        _title = title.get();
        // The title is a child of the root like the rows, so it takes up the first place in the
        // row count below.
        _root->addChild(title);
    }

    // The label column is as wide as the widest label of all fields, whatever the filter.
    float widest = 0;
    for (const auto& f : _fields) {
        widest = std::max(
            widest, fitted(f.info.label, format(kLabelSize, kInk, true, render::TextAlign::Left))->textBounds().width);
    }
    // The column is cut to a whole pixel, and the other parts of a row are placed from it. A
    // widest label of 123.4 gives 133: the minus button is centred at 203, the value box runs from
    // 233 to 383 and the plus button is centred at 413, with 10 pixels between box and buttons.
    const float L = std::floor(widest + 10);
    _labelColumn = L;

    for (const Field* f : sorted()) {
        // A field is left out only when both sides name a tag and the two differ. Asking for
        // "level2" keeps the "level2" fields and the untagged ones and skips those of "level1".
        if (tag && f->info.tag && *f->info.tag != *tag) {
            continue;
        }
        // The child count of the root serves as the row number. Without a title the first row
        // stands at 50; with one it stands at 50 + 60 * 1 = 110. Adding anything else to the root
        // before this loop ends would push the rows down.
        Row row{.name = f->name, .y = kRowTop + kRowHeight * static_cast<float>(_root->numChildren())};
        auto container = base::make<render::Container>();
        container->setPosition(0, row.y);
        auto label = fitted(f->info.label, format(kLabelSize, kInk, true, render::TextAlign::Left));
        label->setPosition(20, 0);
        container->addChild(label);
        switch (f->type) {
            case Type::Int:
            case Type::UInt:
            case Type::Real: {
                auto less = createBaseButton(20);
                less->setPosition(L + 70, 20);
                auto bar = base::make<render::Canvas>();
                bar->beginFill(0xFFFFFF);
                bar->drawRectangle(-10, -3, 20, 6);
                bar->endFill();
                // The sign lies over the button and must let the press through, since onTouch()
                // looks for the button itself as the target.
                bar->setTouchable(false);
                bar->setPosition(L + 70, 20);
                auto box = base::make<render::Canvas>();
                box->lineStyle(1, kBorder);
                box->drawRectangle(L + 100, 0, 150, 40);
                box->setTouchable(false);
                auto value = base::make<render::TextField>(150, 40, valueText(*f),
                                                           format(kValueSize, kInk, false, render::TextAlign::Center));
                value->setPosition(L + 100, 0);
                value->setTouchable(false);
                auto more = createBaseButton(20);
                more->setPosition(L + 280, 20);
                auto plus = base::make<render::Canvas>();
                plus->beginFill(0xFFFFFF);
                plus->drawRectangle(-10, -3, 20, 6);
                plus->drawRectangle(-3, -10, 6, 20);
                plus->endFill();
                plus->setTouchable(false);
                plus->setPosition(L + 280, 20);
                // These are plain pointers to objects that the root's tree keeps alive. They must
                // not be used after dismiss(), which clears the rows together with the root.
                row.less = less.get();
                row.more = more.get();
                row.value = value.get();
                for (auto& o : std::vector<base::Ref<render::DisplayObject>>{less, bar, box, value, more, plus}) {
                    container->addChild(o);
                }
                break;
            }
            case Type::Boolean: {
                auto ring = base::make<render::Canvas>();
                ring->lineStyle(2, kRing);
                ring->drawCircle(0, 0, 20);
                ring->setPosition(L + 70, 20);
                ring->setFilter(shadow());
                auto disc = base::make<render::Canvas>();
                disc->beginRadialFill(0, 0, 15, {{.ratio = 0, .color = kFaceInner}, {.ratio = 1, .color = 0x000000}});
                disc->drawCircle(0, 0, 15);
                disc->endFill();
                disc->setPosition(L + 70, 20);
                disc->setFilter(shadow());
                // Off is shown by alpha 0 and not by removing the disc, so the same object stays
                // in `row.disc` for onTouch() to compare with and to switch.
                disc->setAlpha(read(*f) != 0 ? 1 : 0);
                row.disc = disc.get();
                container->addChild(ring);
                container->addChild(disc);
                break;
            }
            case Type::Other: {
                auto type = fitted("(" + f->typeName + ")", format(kLabelSize, kRed, true, render::TextAlign::Left));
                type->setPosition(L + 40, 0);
                container->addChild(type);
                break;
            }
        }
        // Both lists grow together, so one index finds a row and its field. onTouch() and
        // changeValue() rely on that.
        _rows.push_back(row);
        _rowFields.push_back(f);
        _root->addChild(container);
    }

    // The close button: a face with a white cross turned into an x.
    auto close = base::make<render::Container>();
    close->addChild(createBaseButton(30));
    auto cross = base::make<render::Canvas>();
    cross->beginFill(0xFFFFFF);
    cross->drawRectangle(-17, -4, 34, 8);
    cross->drawRectangle(-4, -17, 8, 34);
    cross->endFill();
    cross->setTouchable(false);
    close->addChild(cross);
    close->setPosition(kCloseX, kCloseY);
    close->setRotation(kPi / 4);
    _close = close.get();
    _root->addChild(close);

    // The white background under everything, as large as the screen.
    const auto& viewport = game->viewport();
    auto background = base::make<render::Canvas>();
    background->beginFill(0xFFFFFF);
    background->drawRectangle(0, 0, static_cast<float>(viewport.width()), static_cast<float>(viewport.height()));
    background->endFill();
    // The background goes in last but at the bottom. Added earlier, it would have counted as a
    // child and moved every row down by 60.
    _root->addChildAt(background, 0);

    _root->addTouchHandler(this, [this](render::TouchEvent& e) { onTouch(e); });
    game->gpuStage()->addChild(_root);
    game->setTouchable(false);  // The game takes no touch while the panel shows.
}

void Properties::onTouch(render::TouchEvent& event)
{
    if (!_root) {
        return;
    }
    for (const render::Touch* touch : event.touches()) {
        if (touch->phase() == render::TouchPhase::Began) {
            const render::DisplayObject* target = touch->target();
            for (std::size_t i = 0; i < _rows.size(); ++i) {
                const Row& row = _rows[i];
                if (target == row.less || target == row.more) {
                    // A second press can come while the first button is still held. Its timer has
                    // to be cancelled first, because changeValue() overwrites the stored id and
                    // the old repeat could then no longer be stopped.
                    stopRepeat();
                    changeValue(i, target == row.more);
                } else if (target == row.disc && row.disc != nullptr) {
                    const Field& f = *_rowFields[i];
                    write(f, read(f) != 0 ? 0 : 1);
                    row.disc->setAlpha(read(f) != 0 ? 1 : 0);
                }
            }
        } else if (touch->phase() == render::TouchPhase::Ended) {
            // The release of any finger ends the repeat and sets the pace back, so the next press
            // starts slowly again.
            stopRepeat();
            _timeInterval = kRepeatStart;
            _timeMultiply = 1;
            // A release over the close button closes, wherever the press began.
            const auto* hit = _root->hitTest(_root->globalToLocal({touch->globalX(), touch->globalY()}));
            // The hit is usually a part of the button, its face, and not the container kept in
            // `_close`, so the search climbs through the parents.
            for (const auto* o = hit; o != nullptr; o = o->parent()) {
                if (o == _close) {
                    close();
                    // Closing has emptied `_root` and the rows, so the remaining touches of this
                    // event must not be looked at.
                    return;
                }
            }
        }
    }
}

// Makes one step and sets the timer for the next, which calls this method again with the same row
// and direction. The chain runs until stopRepeat() cancels the pending timer.
void Properties::changeValue(std::size_t rowIndex, bool increment)
{
    if (!_root || rowIndex >= _rows.size()) {
        return;
    }
    const Field& f = *_rowFields[rowIndex];
    const double base = f.info.inc > 0 ? f.info.inc : (f.type == Type::Int ? 1.0 : 0.1);
    const double step = base * _timeMultiply;
    const double v = read(f);
    if (increment) {
        const auto max = bound(f.info.max);
        // Only the bound in the direction of the step is checked, and a step that would pass it
        // lands on it: 7.8 + 0.5 with a maximum of 8 gives 8. The minus side mirrors this with the
        // minimum.
        write(f, !max || v + step <= *max ? v + step : *max);
    } else {
        const auto min = bound(f.info.min);
        write(f, !min || v - step >= *min ? v - step : *min);
    }
    _rows[rowIndex].value->setText(valueText(f));
    // The interval shrinks before it is used, so the first repeat comes after 1000 / 1.5, about
    // 667 ms, and the next after about 444. The 18th call brings it under one millisecond, after
    // some two seconds in all. From then on the wait is zero and the step grows instead, doubling
    // in about 70 calls.
    if (std::trunc(_timeInterval) > 0) {
        _timeInterval /= 1.5;
    } else {
        _timeInterval = 0;
        _timeMultiply *= 1.01;
    }
    // The interval is kept in milliseconds and the timer is given seconds.
    _idInterval = platform::device().timers().after(
        _timeInterval / 1000, base::Task(this, [this, rowIndex, increment] { changeValue(rowIndex, increment); }));
    _repeating = true;
}

void Properties::stopRepeat()
{
    // The flag tells whether there is a timer to cancel, so this can be called at any time, also
    // twice in a row.
    if (_repeating) {
        platform::device().timers().cancel(_idInterval);
        _repeating = false;
    }
}

void Properties::close()
{
    dismiss();
    // The listener is moved out before it runs. It may call show() again, which stores a new
    // listener, and that must neither replace the function being run nor be cleared afterwards.
    auto listener = std::move(_listener);
    _listener = nullptr;
    if (listener) {
        listener();
    }
}

void Properties::dismiss()
{
    stopRepeat();
    _timeInterval = kRepeatStart;
    _timeMultiply = 1;
    // Without an open panel the game is left as it is; it may have been made untouchable for
    // another reason.
    if (!_root) {
        return;
    }
    // The member is emptied before the tree is taken down, so showing() is already false and
    // onTouch() returns early if anything calls back during the removal.
    auto root = std::move(_root);
    _root = nullptr;
    _rows.clear();
    _rowFields.clear();
    _title = nullptr;
    _close = nullptr;
    root->removeFromParent(true);
    // The panel can outlast the game instance, in which case there is nothing to give the touches
    // back to.
    if (auto* game = velbric::core::Game::instance()) {
        game->setTouchable(true);
    }
}

}  // namespace units::shared::common
