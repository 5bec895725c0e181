#pragma once

#include "core/TrString.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>

// An error value: a registered code whose catalogued message describes it, the arguments of that
// message and the errors that caused it. Fallible operations return it (or a Result carrying it)
// instead of throwing.
class Error
{
public:
    // The identity of one registered code; equal only to the same registered code.
    class Code
    {
    public:
        constexpr Code() = default;
        constexpr explicit Code(const char* text)
            : m_text(text)
        {
        }
        const char* text() const { return m_text; }
        bool isNull() const { return m_text == nullptr; }
        bool operator==(const Code& other) const { return m_text == other.m_text; }
        bool operator!=(const Code& other) const { return m_text != other.m_text; }

    private:
        const char* m_text = nullptr;
    };

    enum Kind : int {
        NoError = 0,
        Inaccessible = 1,
        Recoverable = 2,
        Cancelled = 3,
        Failure = 4,
    };

    // Bits of formatMessage's format argument.
    enum MessageFormat : int {
        PlainText = 0,
        Html = 1,
        Untranslated = 2,
    };

    Error() = default;
    Error(Code code, const QList<QVariant>& args = {});
    Error(int kind, Code code, const QList<QVariant>& args = {});
    Error(Code code, const QList<Error>& details);
    Error(int kind, Code code, const QList<Error>& details);

    static Code _registerErrorMessage(const char* code, const TrString& message);
    static QString registeredMessagesJson();

    void addDetail(const Error& detail);
    void wrap(Code code, const QList<QVariant>& args = {});

    int kind() const { return m_kind; }
    bool isSet() const { return m_kind != NoError; }
    bool isCancelled() const { return m_kind == Cancelled; }
    Code code() const { return m_code; }
    QString codeName() const;
    const QList<QVariant>& args() const { return m_args; }
    const QList<Error>& details() const { return m_details; }

    QString message() const;
    QString messageHtml() const;
    QString toString() const;
    QString toUntranslatedString() const;
    QString toHtml() const;
    QString formatMessage(int format) const;

private:
    int m_kind = NoError;
    Code m_code;
    QList<QVariant> m_args;
    QList<Error> m_details;
};

Q_DECLARE_METATYPE(Error)

// Orders codes by identity, the address of their registered text: a code built elsewhere from the
// same characters is another key and finds no message.
struct ErrorCodeIdentityLess
{
    using is_transparent = void;
    bool operator()(Error::Code a, Error::Code b) const { return std::less<const char*>()(a.text(), b.text()); }
    bool operator()(const char* a, Error::Code b) const { return std::less<const char*>()(a, b.text()); }
    bool operator()(Error::Code a, const char* b) const { return std::less<const char*>()(a.text(), b); }
};

// Registered messages by code; filled by static initialisers before main runs, only read later.
using ErrorMessageRegistry = std::map<Error::Code, TrString, ErrorCodeIdentityLess>;
ErrorMessageRegistry& getErrorMessageRegistry();
