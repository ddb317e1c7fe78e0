#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace tekvora::app {

/// A failure as the user sees it: the German text, and the number where a failure is numbered
/// (backup and restore codes, for example); 0 otherwise.
struct Error
{
    QString text;
    int code = 0;
};

/// Shorthand for `return app::failure(texts::x);` in any function returning a Result.
inline Error failure(QString text, int code = 0)
{
    return Error{std::move(text), code};
}

/// The outcome of logic that can fail: a value, or an Error. This is the one way logic reports a
/// failure: it returns it instead of showing a message, and the caller (window, command line, test)
/// decides how to tell the user. app::UserPrompt is for questions, never for failures.
template<typename T = void>
class [[nodiscard]] Result
{
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return *m_value; }
    T &value() & { return *m_value; }
    T &&value() && { return std::move(*m_value); }
    T valueOr(T fallback) const { return m_value ? *m_value : std::move(fallback); }

    const Error &error() const { return m_error; }
    const QString &errorText() const { return m_error.text; }
    int errorCode() const { return m_error.code; }

private:
    std::optional<T> m_value;
    Error m_error;
};

template<>
class [[nodiscard]] Result<void>
{
public:
    Result() = default;
    Result(Error error) : m_failed(true), m_error(std::move(error)) {}

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }

    const Error &error() const { return m_error; }
    const QString &errorText() const { return m_error.text; }
    int errorCode() const { return m_error.code; }

private:
    bool m_failed = false;
    Error m_error;
};

} // namespace tekvora::app
