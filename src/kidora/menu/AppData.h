#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kidora::menu {

/// One unit of the catalogue: its picture's frame (in the icon pictures and the card's large
/// picture), its title, the store identifier of its former standalone app and the size of its
/// download. A row of the first page's unit table; immutable.
class AppData {
public:
    AppData(std::uint32_t iconFrame, std::string name, std::string bundleID, std::uint32_t appSize)
        : _iconFrame(iconFrame), _name(std::move(name)), _bundleID(std::move(bundleID)), _appSize(appSize)
    {
    }

    [[nodiscard]] std::uint32_t iconFrame() const { return _iconFrame; }
    /// The title; a line break where the icon shows it on two lines.
    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::string& bundleID() const { return _bundleID; }
    /// Megabytes, rounded up; 0 while the size is not known.
    [[nodiscard]] std::uint32_t appSize() const { return _appSize; }

private:
    std::uint32_t _iconFrame;
    std::string _name;
    std::string _bundleID;
    std::uint32_t _appSize;
};

/// The fixed part of a unit's row, in unit order: its title in English and in Spanish, each with
/// a line break where the icon shows it on two lines, and the store identifier.
struct AppRow {
    const char* name;
    const char* spanishName;
    const char* bundleID;
};

constexpr std::array<AppRow, 15> kApps{{
    {"People at\nWork", "Los oficios", "com.mippo.kidora.peopleatwork"},
    {"Movement", "El\nmovimiento", "com.mippo.kidora.movement"},
    {"Weather\nand Clothes", "El tiempo\ny la ropa", "com.mippo.kidora.weather"},
    {"Colors", "Los colores", "com.mippo.kidora.colors"},
    {"Feelings", "Los\nsentimientos", "com.mippo.kidora.feelings"},
    {"Friendship", "La amistad", "com.mippo.kidora.friendship"},
    {"Five Senses", "Los cinco\nsentidos", "com.mippo.kidora.fivesenses"},
    {"Daily Routine", "La rutina\ndiaria", "com.mippo.kidora.dailyroutine"},
    {"Flat Shapes", "Las figuras\nplanas", "com.mippo.kidora.flatshapes"},
    {"Solid Shapes", "Los cuerpos\ngeom\u00e9tricos", "com.mippo.kidora.solidshapes"},
    {"Patterns", "Los patrones", "com.mippo.kidora.patterns"},
    {"Counting", "Contar", "com.mippo.kidora.counting"},
    {"Adding One", "Sumar uno", "com.mippo.kidora.addingone"},
    {"Sizes and Sorting", "Tama\u00f1os\ny orden", "com.mippo.kidora.sizes"},
    {"Comparing", "Comparar", "com.mippo.kidora.comparing"},
}};

}  // namespace kidora::menu
