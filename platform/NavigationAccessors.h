#pragma once

#include "platform/NavigationValue.h"

#include <string_view>

// What a navigation backend reads from and writes to the program it drives: properties named as
// the navigation model names them ("view.affine", "view.extents", ...). A result of 0 is success,
// anything else one of the error results below.
class NavigationAccessors
{
public:
    static constexpr long Success = 0;
    static constexpr long NotPermitted = 0x80040001L;
    static constexpr long NotSupported = 0x80040028L;
    static constexpr long NoDataAvailable = 0x80040078L;

    virtual ~NavigationAccessors() = default;

    virtual long readProperty(std::string_view name, NavigationValue& value) = 0;
    virtual long writeProperty(std::string_view name, const NavigationValue& value) = 0;
};
