/*
 * Turns error values into readable text and owns the registry that maps codes to messages.
 * toString(), toUntranslatedString() and toHtml() format one error through formatMessage(), then
 * append its details recursively, one indent deeper. formatMessage() looks the text up by code,
 * fills its placeholders with substitutionPass(), and runs a second pass for arguments that found
 * no placeholder. A code that is not in the registry when it is formatted shows its name instead.
 */
#include "core/Error.h"

#include "core/SoftAssert.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

[[maybe_unused]] const int errorMetaTypeId = qRegisterMetaType<Error>("Error");

const QString unknownError = QStringLiteral("Unknown error.");

QString render(const QVariant& argument, bool untranslated)
{
    if (argument.canConvert<TrString>()) {
        const TrString text = argument.value<TrString>();
        return untranslated ? text.untranslated() : text.translate();
    }
    return argument.toString();
}

bool isLink(const QString& rendering, QUrl* urlOut)
{
    const QUrl url = QUrl::fromUserInput(rendering, QString());
    if (!url.isValid() || rendering.contains(QLatin1Char('"')))
        return false;
    // fromUserInput guesses http for a bare name: photo.png comes back as a web address although
    // the text names no scheme, so it is refused. An absolute path becomes a file URL and passes.
    if (url.scheme().startsWith(QLatin1String("http")) && !rendering.startsWith(QLatin1String("http")))
        return false;
    *urlOut = url;
    return true;
}

// Fills the placeholders of text from args; consumed arguments become invalid variants.
// In the HTML form every argument text is escaped: arguments carry file names, scene data and
// server texts, which must never become markup of the message.
void substitutionPass(QString& text, QList<QVariant>& args, int format)
{
    static const QRegularExpression placeholder(QStringLiteral("%[0-9]"));
    const bool html = format & Error::Html;
    const bool untranslated = format & Error::Untranslated;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString rendering = render(args[i], untranslated);
        QUrl url;
        const bool link = isLink(rendering, &url);
        if (link && !rendering.isEmpty() && text.contains(rendering))
            text.replace(rendering, QLatin1Char('%') + QString::number(i));
        // Goes on instead of stopping, because a later link argument that already stands in the
        // text puts a placeholder back.
        if (!text.contains(placeholder))
            continue;
        QString replacement;
        if (html && link) {
            QString name = url.fileName(QUrl::FullyDecoded);
            if (name.isEmpty())
                name = rendering;
            replacement = QStringLiteral("<a href=\"%0\">%1</a>").arg(rendering.toHtmlEscaped(), name.toHtmlEscaped());
        } else if (html) {
            replacement = rendering.toHtmlEscaped();
        } else {
            replacement = rendering;
        }
        const QString before = text;
        // arg fills the lowest numbered placeholder left, so arguments are used in list order: the
        // first goes to %0, the second to %1. An unchanged text leaves the argument for the
        // caller.
        text = text.arg(replacement, 0, QLatin1Char(' '));
        if (text != before)
            args[i] = QVariant();
    }
}

} // namespace

ErrorMessageRegistry& getErrorMessageRegistry()
{
    // Built on first use, so static initialisers in other source files can register in whatever
    // order they run.
    static ErrorMessageRegistry registry;
    return registry;
}

Error::Error(Code code, const QList<QVariant>& args)
    : m_kind(Failure)
    , m_code(code)
    , m_args(args)
{
}

Error::Error(int kind, Code code, const QList<QVariant>& args)
    : m_kind(kind)
    , m_code(code)
    , m_args(args)
{
}

// The first detail decides the kind: a list led by a cancelled error makes this one cancelled too,
// whatever follows. An empty list gives Failure.
Error::Error(Code code, const QList<Error>& details)
    : m_kind(details.isEmpty() ? int(Failure) : details.first().kind())
    , m_code(code)
    , m_details(details)
{
}

Error::Error(int kind, Code code, const QList<Error>& details)
    : m_kind(kind)
    , m_code(code)
    , m_details(details)
{
}

Error::Code Error::_registerErrorMessage(const char* code, const TrString& message)
{
    ErrorMessageRegistry& registry = getErrorMessageRegistry();
    SOFT_ASSERT(getErrorMessageRegistry().find(code) == getErrorMessageRegistry().end(),
                "Duplicate error codes registered!");
    // Code keeps the pointer and no copy, so the text must live as long as the registry, as a
    // literal does.
    registry.insert_or_assign(Code(code), message);
    return Code(code);
}

QString Error::registeredMessagesJson()
{
    QJsonObject object;
    for (const auto& [code, message] : getErrorMessageRegistry())
        object.insert(code.isNull() ? unknownError : QString::fromUtf8(code.text()), message.translate());
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

void Error::addDetail(const Error& detail)
{
    // The kind is untouched: a default Error given details still answers false to isSet().
    m_details.append(detail);
}

void Error::wrap(Code code, const QList<QVariant>& args)
{
    // A set error moves down one level whole, with its own details, and its kind stays on the
    // outer one. An unset error gets the new code and arguments but stays unset.
    if (m_kind != NoError) {
        Error inner = *this;
        m_details = {inner};
    }
    m_code = code;
    m_args = args;
}

QString Error::codeName() const
{
    return m_code.isNull() ? unknownError : QString::fromUtf8(m_code.text());
}

QString Error::message() const
{
    return formatMessage(PlainText);
}

QString Error::messageHtml() const
{
    return formatMessage(Html);
}

QString Error::formatMessage(int format) const
{
    QString text;
    const ErrorMessageRegistry& registry = getErrorMessageRegistry();
    const auto found = m_code.isNull() ? registry.end() : registry.find(m_code);
    if (found == registry.end() && m_kind == Cancelled && m_code.isNull()) {
        // A bare cancellation (a stopped recovery, a dropped resource) is no unknown failure.
        const TrString canceled("ErrorMessage", QT_TRANSLATE_NOOP("ErrorMessage", "Canceled."));
        text = (format & Untranslated) ? canceled.untranslated() : canceled.translate();
    } else if (found == registry.end()) {
        text = codeName();
    }
    else
        text = (format & Untranslated) ? found->second.untranslated() : found->second.translate();

    QList<QVariant> args = m_args;
    substitutionPass(text, args, format);
    // Closes the gaps so that the leftovers count from 0 like the placeholders made below:
    // "Invalid resource." with a and b becomes "Invalid resource. (%0, %1)", then "Invalid
    // resource. (a, b)".
    args.removeIf([](const QVariant& v) { return !v.isValid(); });

    if (!args.isEmpty()) {
        const bool parenthesised = !text.isEmpty();
        if (parenthesised)
            text += QStringLiteral(" (");
        QStringList placeholders;
        for (qsizetype i = 0; i < args.size(); ++i)
            placeholders.append(QLatin1Char('%') + QString::number(i));
        text += placeholders.join(QStringLiteral(", "));
        if (parenthesised)
            text += QLatin1Char(')');
        substitutionPass(text, args, format);
    }

    // Done before the span is added, while the text still starts with the message.
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    if (format & Html)
        text = QStringLiteral("<span>") + text + QStringLiteral("</span>");
    return text;
}

QString Error::toString() const
{
    QString text = formatMessage(PlainText);
    // With c inside b inside a, b yields c behind one tab, and the replace here makes that two
    // tabs under a.
    for (const Error& detail : m_details)
        text += QStringLiteral("\n\t") + detail.toString().replace(QStringLiteral("\n\t"), QStringLiteral("\n\t\t"));
    return text;
}

QString Error::toUntranslatedString() const
{
    QString text = formatMessage(Untranslated);
    for (const Error& detail : m_details)
        text += QStringLiteral("\n\t") + detail.toUntranslatedString().replace(QStringLiteral("\n\t"), QStringLiteral("\n\t\t"));
    return text;
}

QString Error::toHtml() const
{
    static const QString indent = QStringLiteral("<br>        ");
    static const QString deeper = QStringLiteral("<br>                ");
    QString text = formatMessage(Html);
    // deeper begins with indent, so a line already two steps in matches as well and gains one more
    // step.
    for (const Error& detail : m_details)
        text += indent + detail.toHtml().replace(indent, deeper);
    return text;
}
