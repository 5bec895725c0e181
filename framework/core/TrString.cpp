/*
 * Holds a text as context, source text and arguments, and builds the shown string only on request.
 * translate() looks the source text up through QCoreApplication, while untranslated() skips that
 * lookup. Placeholders are filled in substitute(), which renders a nested TrString argument in the
 * same mode as the text around it.
 */
#include "core/TrString.h"

#include <QCoreApplication>

namespace {

[[maybe_unused]] const int trStringMetaTypeId = qRegisterMetaType<TrString>("TrString");

QString substitute(QString text, const QList<QVariant>& args, bool translated)
{
    for (const QVariant& argument : args) {
        QString rendering;
        if (argument.canConvert<TrString>())
            rendering = translated ? argument.value<TrString>().translate() : argument.value<TrString>().untranslated();
        else
            rendering = argument.toString();
        // Each call fills the lowest-numbered placeholder left, so list order decides: "%2 of %1"
        // with 3 and 7 becomes "7 of 3".
        text = text.arg(rendering, 0, QLatin1Char(' '));
    }
    return text;
}

} // namespace

TrString::TrString(const QString& context, const QString& sourceText, const QList<QVariant>& args)
    : context(context)
    , sourceText(sourceText)
    , args(args)
{
}

TrString::TrString(const char* context, const char* sourceText, const QList<QVariant>& args)
    : context(QString::fromUtf8(context))
    , sourceText(QString::fromUtf8(sourceText))
    , args(args)
{
}

// Changes the object itself, while the const overloads leave it alone and return an extended copy.
TrString& TrString::arg(const QVariant& value) &
{
    args.append(value);
    return *this;
}

TrString TrString::arg(const QVariant& value) const&&
{
    TrString copy = *this;
    copy.args.append(value);
    return copy;
}

TrString TrString::arg(const QVariant& value) const&
{
    TrString copy = *this;
    copy.args.append(value);
    return copy;
}

QString TrString::translate(int n) const
{
    if (context.isEmpty())
        return sourceText;
    const QByteArray ctx = context.toUtf8();
    const QByteArray src = sourceText.toUtf8();
    const QString text = QCoreApplication::translate(ctx.constData(), src.constData(), nullptr, n);
    return substitute(text, args, true);
}

QString TrString::untranslated() const
{
    return substitute(sourceText, args, false);
}
