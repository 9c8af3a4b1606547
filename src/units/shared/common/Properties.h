#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Object.h"
#include "base/Ref.h"
#include "platform/Device.h"

namespace render {
class Container;
class DisplayObject;
class TextField;
class TouchEvent;
}  // namespace render

namespace units::shared::common {

/// How a game describes one of its tunable values: the text of its row, its bounds (numbers
/// written as text, empty for none), the level it belongs to ("level1" ... or none: every
/// level), and the step of the minus and plus buttons (0 or less: 1 for whole numbers, 0.1 else).
struct Info {
    std::string label;
    std::string min;
    std::string max;
    std::optional<std::string> tag;
    double inc = 0;
};

/// The base of a game's tunable constants, and the debug tuning panel in which they are read and
/// changed before a level starts. A game derives its `PropertiesGame` from it, gives each value a
/// public field with its default, and declares it once in its constructor:
///
///     class PropertiesGame : public Properties {
///     public:
///         std::int32_t _round = 1;
///         double _speed = 2.5;
///         PropertiesGame()
///         {
///             tunable("_round", _round, {.label = "Round", .min = "1", .max = "8"});
///             tunable("_speed", _speed, {.label = "Speed", .min = "0.5", .tag = "level2", .inc = 0.5});
///         }
///     };
///
/// The games open the panel only while the debug facade is on, which the shipped program never
/// is; the declared defaults are the values in force. The panel is a white full screen above the
/// game, in screen pixels, and takes every touch while it shows. Owned by its game.
class Properties : public base::Object {
public:
    /// The kinds of value the panel edits; any other type shows only its name.
    enum class Type : std::uint8_t { Int, UInt, Real, Boolean, Other };

    Properties();
    ~Properties() override;

    /// Opens the panel over the game with the current values: every field when `tag` is none,
    /// else those of that tag and the untagged ones, under a title (when the tag is not empty).
    /// `listener` runs once, when the panel is closed.
    void show(std::optional<std::string> tag = std::nullopt, std::function<void()> listener = {});
    void show(std::function<void()> listener) { show(std::nullopt, std::move(listener)); }
    [[nodiscard]] bool showing() const { return _root != nullptr; }

    /// "{name: value, ...}" of every field, sorted by name.
    [[nodiscard]] std::string toString() const;

    // Panel geometry, screen pixels.
    static constexpr float kRowTop = 50;
    static constexpr float kRowHeight = 60;
    static constexpr float kTitleY = 20;
    static constexpr float kCloseX = 980;
    static constexpr float kCloseY = 40;
    static constexpr float kLabelSize = 25;
    static constexpr float kValueSize = 30;
    /// The first repeat of a held button comes after this many milliseconds; each next one after
    /// two thirds of the one before, until they come at once and the step grows by 1 %.
    static constexpr double kRepeatStart = 1000;

    // What tests and tools read of an open panel.
    struct Row {
        std::string name;
        float y = 0;
        render::DisplayObject* less = nullptr;
        render::DisplayObject* more = nullptr;
        render::DisplayObject* disc = nullptr;
        render::TextField* value = nullptr;
    };
    [[nodiscard]] const std::vector<Row>& rows() const { return _rows; }
    [[nodiscard]] render::TextField* title() const { return _title; }
    [[nodiscard]] render::DisplayObject* closeButton() const { return _close; }
    /// The width of the label column, pixels.
    [[nodiscard]] float labelColumn() const { return _labelColumn; }

protected:
    /// A panel never outlives its tunables: disposing them closes it (without the listener).
    void onDispose() override;

    // Declarations of the tunable fields; each name once.
    void tunable(std::string name, std::int32_t& field, Info info = {});
    void tunable(std::string name, std::uint32_t& field, Info info = {});
    void tunable(std::string name, double& field, Info info = {});
    void tunable(std::string name, bool& field, Info info = {});
    /// A field of another type: listed with its type's name, not editable.
    void tunable(std::string name, std::string typeName, std::function<std::string()> text, Info info = {});

private:
    struct Field {
        std::string name;
        Type type;
        std::string typeName;
        Info info;
        void* value;
        std::function<std::string()> text;
    };
    void declare(Field field);
    [[nodiscard]] const Field* find(std::string_view name) const;
    [[nodiscard]] std::vector<const Field*> sorted() const;
    [[nodiscard]] static std::string valueText(const Field& field);
    [[nodiscard]] static std::string plainText(const Field& field);
    [[nodiscard]] static double read(const Field& field);
    static void write(const Field& field, double value);

    void changeValue(std::size_t row, bool increment);
    void onTouch(render::TouchEvent& event);
    void stopRepeat();
    void close();
    /// Takes the panel off the screen and gives the game its touches back.
    void dismiss();
    [[nodiscard]] static base::Ref<render::DisplayObject> createBaseButton(unsigned radius);

    std::vector<Field> _fields;
    // The open panel.
    base::Ref<render::Container> _root;
    std::vector<Row> _rows;
    std::vector<const Field*> _rowFields;
    render::TextField* _title = nullptr;
    render::DisplayObject* _close = nullptr;
    float _labelColumn = 0;
    std::function<void()> _listener;
    // The repeat of a held button.
    platform::Timers::Id _idInterval = 0;
    bool _repeating = false;
    double _timeInterval = kRepeatStart;
    double _timeMultiply = 1;
};

}  // namespace units::shared::common
