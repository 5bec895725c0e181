#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// A user-facing text kept untranslated until it is shown, so that a change of language
// reaches every place that shows it again.
class TrString
{
public:
    TrString() = default;
    TrString(const QString& context, const QString& sourceText, const QList<QVariant>& args = {});
    TrString(const char* context, const char* sourceText, const QList<QVariant>& args = {});

    // Appends one argument for the next placeholder.
    TrString& arg(const QVariant& value) &;
    TrString arg(const QVariant& value) const&&;
    TrString arg(const QVariant& value) const&;

    QString translate(int n = -1) const;
    QString untranslated() const;
    bool isEmpty() const { return sourceText.isEmpty(); }

    bool operator==(const TrString& other) const = default;

    QString context;
    QString sourceText;
    QList<QVariant> args;
};

Q_DECLARE_METATYPE(TrString)

// Tr("Context", "Text") reads like QObject::tr at the call site.
inline TrString Tr(const char* context, const char* sourceText, const QList<QVariant>& args = {})
{
    return TrString(context, sourceText, args);
}
