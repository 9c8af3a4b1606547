#pragma once

#include <array>
#include <cstdint>

namespace units::unit3::common {

/// One colour of unit 3's palette: its regular value (24-bit RGB), its light, dark and neon shades
/// (0 where it has none) and the two colours it is mixed from (none for the colours of their own).
/// The games tell colours apart by their regular value. Immutable; the fifteen named colours are
/// the only ones.
class Color {
public:
    constexpr Color(std::uint32_t regular, std::uint32_t light = 0, std::uint32_t dark = 0, std::uint32_t neon = 0,
                    const Color* mix1 = nullptr, const Color* mix2 = nullptr) noexcept
        : _regular(regular), _light(light), _dark(dark), _neon(neon), _mix1(mix1), _mix2(mix2)
    {
    }

    [[nodiscard]] constexpr std::uint32_t regular() const noexcept { return _regular; }
    [[nodiscard]] constexpr std::uint32_t light() const noexcept { return _light; }
    [[nodiscard]] constexpr std::uint32_t dark() const noexcept { return _dark; }
    [[nodiscard]] constexpr std::uint32_t neon() const noexcept { return _neon; }
    [[nodiscard]] constexpr const Color* mix1() const noexcept { return _mix1; }
    [[nodiscard]] constexpr const Color* mix2() const noexcept { return _mix2; }
    [[nodiscard]] constexpr bool operator==(const Color& other) const noexcept { return _regular == other._regular; }

    /// A value from its three channels, each 0 to 255.
    [[nodiscard]] static constexpr std::uint32_t rgb2hex(std::uint32_t r, std::uint32_t g, std::uint32_t b) noexcept
    {
        return (r << 16) | (g << 8) | b;
    }

    static const Color WHITE;
    static const Color BLACK;
    static const Color FALSE_BLACK;
    static const Color GRAY;
    static const Color RED;
    static const Color BLUE;
    static const Color YELLOW;
    static const Color ORANGE;
    static const Color GREEN;
    static const Color PURPLE;
    static const Color BROWN;
    static const Color TAN;
    static const Color TURQUOISE;
    static const Color PINK;
    static const Color LAVENDER;

    /// All fifteen, in the order they are built (each colour's mix parts come before it).
    static const std::array<const Color*, 15> ALL;

private:
    std::uint32_t _regular;
    std::uint32_t _light;
    std::uint32_t _dark;
    std::uint32_t _neon;
    const Color* _mix1;
    const Color* _mix2;
};

inline constexpr Color Color::WHITE{0xFFFFFF};
inline constexpr Color Color::BLACK{0x000000};
inline constexpr Color Color::FALSE_BLACK{0x464646};
inline constexpr Color Color::GRAY{0x878787, 0xC8C8C8, 0x646464, 0, &WHITE, &FALSE_BLACK};
inline constexpr Color Color::RED{0xFF0000, 0xFF9494, 0xB30000, 0xFF0000};
inline constexpr Color Color::BLUE{0x0084FF, 0x67B6FF, 0x006BCF, 0x00AEFF};
inline constexpr Color Color::YELLOW{0xFFF200, 0xFFFA9C, 0xE9D000, 0xFCFF00};
inline constexpr Color Color::ORANGE{0xFF8A00, 0xFFAB51, 0xDA7600, 0xFF8A00, &RED, &YELLOW};
inline constexpr Color Color::GREEN{0x50D400, 0xA4FF54, 0x3DA100, 0x84FF00, &BLUE, &YELLOW};
inline constexpr Color Color::PURPLE{0x9200FF, 0xB98FFF, 0x7400CB, 0xA200FF, &BLUE, &RED};
inline constexpr Color Color::BROWN{0x865C26, 0xAA7837, 0x6C430E, 0, &YELLOW, &PURPLE};
inline constexpr Color Color::TAN{0xD3A76D, 0xEECB9E, 0xB48A52, 0, &BROWN, &WHITE};
inline constexpr Color Color::TURQUOISE{0x00D8D0, 0x99FFFB, 0x00AFA8, 0x00FFD8, &GREEN, &BLUE};
inline constexpr Color Color::PINK{0xFF86C5, 0xFFA7D5, 0xD55E9C, 0xFF00A8, &RED, &WHITE};
inline constexpr Color Color::LAVENDER{0xC1B1FF, 0xDBD1FF, 0x9F9BE6, 0, &WHITE, &PURPLE};

inline constexpr std::array<const Color*, 15> Color::ALL{&WHITE, &BLACK,  &FALSE_BLACK, &GRAY,  &RED,
                                                         &BLUE,  &YELLOW, &ORANGE,      &GREEN, &PURPLE,
                                                         &BROWN, &TAN,    &TURQUOISE,   &PINK,  &LAVENDER};

}  // namespace units::unit3::common
