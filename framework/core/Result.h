#pragma once

#include "core/Error.h"

#include <utility>

// The value type of operations that return nothing but may fail.
struct EmptyResultType
{
};

// A value of T or the Error that prevented it; successful exactly when the error is empty.
template <typename T>
class Result
{
public:
    Result()
        : m_value()
    {
    }
    Result(const T& value)
        : m_value(value)
    {
    }
    Result(T&& value)
        : m_value(std::move(value))
    {
    }
    Result(const Error& error)
        : m_value()
        , m_error(error)
    {
    }

    bool isOk() const { return m_error.kind() == Error::NoError; }
    bool hasError() const { return !isOk(); }
    explicit operator bool() const { return isOk(); }

    const T& value() const& { return m_value; }
    T& value() & { return m_value; }
    T&& value() && { return std::move(m_value); }
    const Error& error() const { return m_error; }
    Error& error() { return m_error; }

private:
    T m_value;
    Error m_error;
};

using EmptyResult = Result<EmptyResultType>;
