#pragma once

#include <array>
#include <variant>

// A box of a navigation property: its minimum and its maximum corner as (x, y, z).
struct NavigationBox
{
    std::array<double, 3> min{};
    std::array<double, 3> max{};
};

// A 4 x 4 matrix of a navigation property, row by row with the translation in the last row
// (elements 12 to 14).
using NavigationMatrix = std::array<double, 16>;

// The value of one navigation property as the accessors read or write it.
using NavigationValue = std::variant<std::monostate, bool, long, double, NavigationMatrix, NavigationBox>;
